#include "ui/analysis/ReportPrinting.h"

#include "render/PrintedReports.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/main/MainWindow.h"
#include "ui/settings/PrinterSettingWindow.h"
#include "util/SafeWrite.h"
#include "util/TextFile.h"

#include <QPrinter>

namespace korsec::ui {

const char* const PDF_FILTER = "PDF File|*.pdf";
const char* const CURVE_CSV_FILTER = "csv_File|*.csv";

namespace {

// The printer of the "Printer Setting" window when a system printer was
// chosen there; nullptr while reports go to PDF files.
QPrinter* SystemPrinter(QWidget* main)
{
    auto* mainWindow = qobject_cast<MainWindow*>(main);
    if (!mainWindow)
        return nullptr;
    auto* setting = qobject_cast<PrinterSettingWindow*>(mainWindow->windows().Window(WindowId::PrinterSetting));
    if (!setting || setting->Printer().outputFormat() != QPrinter::NativeFormat)
        return nullptr;
    return &setting->Printer();
}

} // namespace

bool PrintReport(QWidget* main, QWidget* parent, Notifier& notifier, const std::function<void()>& prepare,
                 const std::function<void(QPagedPaintDevice&)>& print)
{
    if (QPrinter* printer = SystemPrinter(main))
        return RunGuarded(notifier, [&] {
            prepare();
            print(*printer);
        });
    auto* mainWindow = qobject_cast<MainWindow*>(main);
    if (!mainWindow)
        return false;
    const QString path = mainWindow->Dialogs().SaveFileName(parent, PDF_FILTER);
    if (path.isEmpty())
        return false;
    return RunGuarded(notifier, [&] {
        SafeWrite out(path.toStdString()); // a target that cannot be written stops before the analyses
        prepare();
        render::PrintToPdfFile(out, print);
    });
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
