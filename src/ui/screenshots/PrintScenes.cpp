// The project information typed in, and the print preview of the figure
// report that then carries it in its title block.
#include "ui/screenshots/ScreenshotScenes.h"

#include "ui/analysis/AnalysisWindow.h"
#include "ui/analysis/ReportPreviewDialog.h"
#include "ui/main/MainWindow.h"
#include "ui/screenshots/Screenshots.h"
#include "ui/settings/ProjectInformationWindow.h"

#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>

#include <memory>

namespace korsec::ui {

namespace {

// Shows the preview without its modal loop, takes its picture and closes it.
class PreviewShot : public QtFileDialogs {
  public:
    explicit PreviewShot(QString dir) : dir_(std::move(dir)) {}
    ReportTarget PreviewReport(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override
    {
        ReportPreviewDialog preview(printer, paint, *this, parent);
        preview.show();
        SettleEvents();
        preview.preview()->fitInView();
        saved = SaveScreenshot(preview, dir_) && saved;
        return {};
    }
    bool saved = true;

  private:
    QString dir_;
};

bool ProjectInformationShot(MainWindow& main, const QString& dir)
{
    main.ShowWindow(WindowId::ProjectInformation);
    auto* w = qobject_cast<ProjectInformationWindow*>(main.windows().Window(WindowId::ProjectInformation));
    if (!w)
        return false;
    const char* const texts[] = {"Harbour Tower, Block B",      "J-2026/017", "Column C3, levels 1-4",
                                 "J\xC3\xBCrgen M\xC3\xBCller", "A. Chan",    "2026-12-18"};
    for (int f = 0; f < ProjectInformationWindow::FieldCount; ++f)
        w->edit(ProjectInformationWindow::Field(f))->setText(QString::fromUtf8(texts[f]));
    SettleEvents();
    const bool saved = SaveScreenshot(*w, dir, "filled");
    w->okButton()->click();
    return saved;
}

} // namespace

bool PrintScenes(MainWindow& main, const QString& dir)
{
    bool saved = ProjectInformationShot(main, dir);
    auto* analysis = FindAnalysisWindow(&main);
    if (!analysis)
        return false;
    auto owned = std::make_unique<PreviewShot>(dir);
    PreviewShot* shot = owned.get();
    main.SetFileDialogs(std::move(owned));
    analysis->printFigButton()->click();
    saved = shot->saved && saved;
    main.SetFileDialogs(std::make_unique<QtFileDialogs>());
    analysis->hide();
    return saved;
}

} // namespace korsec::ui
