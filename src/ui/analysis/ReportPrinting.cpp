#include "ui/analysis/ReportPrinting.h"

#include "render/PrintedReports.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/main/MainWindow.h"
#include "ui/settings/PrinterSettingWindow.h"
#include "util/SafeWrite.h"
#include "ui/widgets/StatusPanels.h"
#include "util/TextFile.h"

#include <QDir>
#include <QPrinter>

namespace korsec::ui {

const char* const PDF_FILTER = "PDF File|*.pdf";
const char* const CURVE_CSV_FILTER = "csv_File|*.csv";

namespace {

// The printer of the "Printer Setting" window: a PDF file unless a system
// printer was chosen there or in a preview's printer dialog.
QPrinter& ReportPrinter(MainWindow& main)
{
    auto* setting = qobject_cast<PrinterSettingWindow*>(main.windows().Window(WindowId::PrinterSetting));
    if (setting)
        return setting->Printer();
    static QPrinter fallback(QPrinter::HighResolution); // a main window without its setting window (never built so)
    render::SetUpReportPrinter(fallback, QString());
    return fallback;
}

} // namespace

bool PrintReport(QWidget* main, QWidget* parent, Notifier& notifier, const std::function<void()>& prepare,
                 const std::function<void(QPagedPaintDevice&)>& print)
{
    auto* mainWindow = qobject_cast<MainWindow*>(main);
    if (!mainWindow || !RunGuarded(notifier, prepare))
        return false;
    QPrinter& printer = ReportPrinter(*mainWindow);
    const ReportTarget target =
        mainWindow->Dialogs().PreviewReport(parent, printer, [&](QPrinter& device) { print(device); });
    switch (target.kind) {
    case ReportTarget::Kind::None:
        return false;
    case ReportTarget::Kind::Printer:
        if (!RunGuarded(notifier, [&] { print(printer); }))
            return false;
        // A printer that writes a file (the printer dialog's "Print to File") names it.
        mainWindow->UpperStatus()->SetMessage(printer.outputFormat() == QPrinter::NativeFormat
                                                  ? "Printed to " + printer.printerName()
                                                  : "Saved " + QDir::toNativeSeparators(printer.outputFileName()));
        return true;
    case ReportTarget::Kind::PdfFile:
        if (!RunGuarded(notifier, [&] {
                SafeWrite out(target.pdfPath.toStdString());
                render::PrintToPdfFile(out, print);
            }))
            return false;
        mainWindow->UpperStatus()->SetMessage("Saved " + QDir::toNativeSeparators(target.pdfPath));
        return true;
    }
    return false;
}

void SaveTextLines(QWidget* main, QWidget* parent, Notifier& notifier, const char* filter,
                   const std::function<std::vector<std::string>()>& lines)
{
    auto* mainWindow = qobject_cast<MainWindow*>(main);
    if (!mainWindow)
        return;
    const QString path = mainWindow->Dialogs().SaveFileName(parent, filter);
    if (path.isEmpty())
        return;
    RunGuarded(notifier, [&] { WriteTextLines(path.toStdString(), lines()); });
}

} // namespace korsec::ui
