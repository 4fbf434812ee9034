#include "ui/analysis/ReportPreviewDialog.h"

#include "ui/analysis/ReportPrinting.h"
#include "ui/settings/PrinterSettingWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace korsec::ui {

const char* const PREVIEW_CAPTION = "Print Preview";

namespace {

QToolButton* ToolButton(QWidget* parent, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

} // namespace

ReportPreviewDialog::ReportPreviewDialog(QPrinter& printer, std::function<void(QPrinter&)> paint, FileDialogs& dialogs,
                                         QWidget* parent)
    : QDialog(parent), printer_(printer), paint_(std::move(paint)), dialogs_(dialogs)
{
    setWindowTitle(PREVIEW_CAPTION);
    preview_ = new QPrintPreviewWidget(&printer_, this);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewDialog::Paint);
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &ReportPreviewDialog::ShowPageNumber);

    auto* bar = new QHBoxLayout;
    auto* previous = ToolButton(this, "<", "Previous page (Page Up)");
    auto* next = ToolButton(this, ">", "Next page (Page Down)");
    pageLabel_ = new QLabel(this);
    auto* fitPage = ToolButton(this, "Fit Page", "Show the whole page");
    auto* fitWidth = ToolButton(this, "Fit Width", "Fill the window's width with the page");
    auto* zoomIn = ToolButton(this, "+", "Zoom in (Ctrl++)");
    auto* zoomOut = ToolButton(this, "-", "Zoom out (Ctrl+-)");
    previous->setShortcut(QKeySequence::MoveToPreviousPage);
    next->setShortcut(QKeySequence::MoveToNextPage);
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    print_ = new QPushButton(QString::fromUtf8("Print\u2026"), this);
    print_->setToolTip("Choose a printer in the printer dialog and print the report on it");
    pdf_ = new QPushButton(QString::fromUtf8("Save PDF\u2026"), this);
    pdf_->setToolTip("Write the report into a PDF file (A4 landscape, 1200 dpi)");
    close_ = new QPushButton("Close", this);
    close_->setToolTip("Close the preview without printing (Esc)");
    for (QWidget* w : std::initializer_list<QWidget*>{previous, pageLabel_, next, fitPage, fitWidth, zoomIn, zoomOut})
        bar->addWidget(w);
    bar->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{print_, pdf_, close_})
        bar->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(preview_, 1);

    // With the program's PDF default (no printer chosen) the PDF is the
    // button Enter presses; with a system printer, Print.
    (printer_.outputFormat() == QPrinter::NativeFormat ? print_ : pdf_)->setDefault(true);
    connect(previous, &QToolButton::clicked, this, [this] { ShowPage(CurrentPage() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { ShowPage(CurrentPage() + 1); });
    connect(fitPage, &QToolButton::clicked, preview_, &QPrintPreviewWidget::fitInView);
    connect(fitWidth, &QToolButton::clicked, preview_, &QPrintPreviewWidget::fitToWidth);
    connect(zoomIn, &QToolButton::clicked, preview_, [this] { preview_->zoomIn(); });
    connect(zoomOut, &QToolButton::clicked, preview_, [this] { preview_->zoomOut(); });
    connect(print_, &QPushButton::clicked, this, &ReportPreviewDialog::PrintClick);
    connect(pdf_, &QPushButton::clicked, this, &ReportPreviewDialog::SavePdfClick);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 760);
    preview_->updatePreview(); // the pages are there before the dialog shows
    preview_->fitInView();
}

int ReportPreviewDialog::PageCount() const
{
    return preview_->pageCount();
}

int ReportPreviewDialog::CurrentPage() const
{
    return preview_->currentPage();
}

void ReportPreviewDialog::ShowPage(int page)
{
    if (page >= 1 && page <= PageCount())
        preview_->setCurrentPage(page);
    ShowPageNumber();
}

void ReportPreviewDialog::ShowPageNumber()
{
    pageLabel_->setText(paintError_.isEmpty() ? QString("Page %1 of %2").arg(CurrentPage()).arg(PageCount())
                                              : paintError_);
}

// The preview paints again whenever it changes; a report that cannot be
// drawn says why in place of the page number (an error must not cross Qt's
// signal).
void ReportPreviewDialog::Paint(QPrinter* printer)
{
    try {
        paint_(*printer);
        paintError_.clear();
    } catch (const std::exception& e) {
        paintError_ = QString::fromUtf8(e.what());
    }
}

void ReportPreviewDialog::PrintClick()
{
    if (!ChoosePrinter(printer_, this, QPrinterInfo::availablePrinterNames())) {
        if (printer_.outputFormat() != QPrinter::NativeFormat && QPrinterInfo::availablePrinterNames().isEmpty())
            SavePdfClick(); // no printer at all: the PDF is the one way to print
        return;
    }
    if (printer_.outputFormat() == QPrinter::NativeFormat)
        target_ = {ReportTarget::Kind::Printer, {}};
    else
        target_ = {ReportTarget::Kind::PdfFile, printer_.outputFileName()};
    accept();
}

void ReportPreviewDialog::SavePdfClick()
{
    const QString path = dialogs_.SaveFileName(this, PDF_FILTER);
    if (path.isEmpty())
        return;
    target_ = {ReportTarget::Kind::PdfFile, path};
    accept();
}

// The FileDialogs' answers about reports live with the preview they show.

ReportTarget FileDialogs::PreviewReport(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>&)
{
    if (printer.outputFormat() == QPrinter::NativeFormat)
        return {ReportTarget::Kind::Printer, {}};
    const QString path = SaveFileName(parent, PDF_FILTER);
    if (path.isEmpty())
        return {};
    return {ReportTarget::Kind::PdfFile, path};
}

ReportTarget QtFileDialogs::PreviewReport(QWidget* parent, QPrinter& printer,
                                          const std::function<void(QPrinter&)>& paint)
{
    ReportPreviewDialog dialog(printer, paint, *this, parent);
    dialog.exec();
    return dialog.Target();
}

} // namespace korsec::ui
