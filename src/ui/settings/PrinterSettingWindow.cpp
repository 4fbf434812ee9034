#include "ui/settings/PrinterSettingWindow.h"
#include "ui/main/WindowHost.h"
#include "ui/widgets/Tips.h"

#include "render/PrintedReports.h"
#include "ui/widgets/KeptSettings.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace korsec::ui {

const char* const NO_PRINTER_MESSAGE = "No printer is installed: reports are written as PDF files.";

bool ChoosePrinter(QPrinter& printer, QWidget* parent, const QStringList& desktopPrinters)
{
    const bool pdf = printer.outputFormat() != QPrinter::NativeFormat;
    if (pdf && desktopPrinters.isEmpty())
        return false;
    const QString pdfPath = printer.outputFileName();
    if (pdf)
        printer.setOutputFormat(QPrinter::NativeFormat);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        return true;
    if (pdf) { // cancelled: the PDF default as it was
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
    return false;
}

namespace {

// Where the default printer writes: "KOR Section report.pdf" among the user's
// documents (the home folder when there is no documents folder).
QString DefaultPdfPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath("KOR Section report.pdf");
}

} // namespace

PrinterSettingWindow::PrinterSettingWindow(SectionModel&, Notifier& notifier, QWidget* main)
    : QWidget(main, Qt::Window), notifier_(notifier), printers_([] { return QPrinterInfo::availablePrinterNames(); })
{
    setWindowTitle(WindowCaption(WindowId::PrinterSetting));
    render::SetUpReportPrinter(printer_, DefaultPdfPath());
    RestoreKeptPrinter(printer_); // as this window left it last time

    setPrinter_ = new QPushButton("Set Printer", this);
    resolution_ = new QPushButton("Set Resolution = 1200", this);
    checkDpi_ = new QPushButton("Check Printer DPI", this);
    auto* close = new QPushButton("CLOSE", this);
    dpi_ = new QLineEdit(this);
    dpi_->setReadOnly(true);
    dpi_->setStyleSheet("QLineEdit { background-color: yellow; }");
    SetTip(dpi_, "Resolution of the report printer, dots per inch (dpi)");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Set PDF Printer", this), 0, 0);
    grid->addWidget(setPrinter_, 0, 1);
    grid->addWidget(new QLabel("Set 1200 dpi", this), 1, 0);
    grid->addWidget(resolution_, 1, 1);
    grid->addWidget(new QLabel("DPI", this), 2, 0);
    grid->addWidget(dpi_, 2, 1);
    grid->addWidget(checkDpi_, 3, 1);
    grid->setColumnMinimumWidth(1, resolution_->sizeHint().width() + 24); // room around the longest caption
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(close, 0, Qt::AlignRight);

    connect(close, &QPushButton::clicked, this, &PrinterSettingWindow::Button1Click);
    connect(setPrinter_, &QPushButton::clicked, this, &PrinterSettingWindow::Button2Click);
    connect(resolution_, &QPushButton::clicked, this, &PrinterSettingWindow::Button3Click);
    connect(checkDpi_, &QPushButton::clicked, this, &PrinterSettingWindow::Button4Click);
}

void PrinterSettingWindow::Button1Click() { close(); }

void PrinterSettingWindow::Button2Click()
{
    // The dialog writes the chosen printer, paper and orientation into the
    // printer; without any printer the reports stay PDF files.
    const QStringList printers = printers_();
    if (printers.isEmpty() && printer_.outputFormat() != QPrinter::NativeFormat)
        notifier_.Message(NO_PRINTER_MESSAGE);
    else if (ChoosePrinter(printer_, this, printers))
        KeepPrinter(printer_);
}

void PrinterSettingWindow::Button3Click()
{
    render::ResetPrinterTo1200(printer_);
    KeepPrinter(printer_);
}

void PrinterSettingWindow::Button4Click() { dpi_->setText(QString::number(render::PrinterDpi(printer_))); }

} // namespace korsec::ui
