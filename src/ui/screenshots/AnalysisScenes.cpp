// The analysis, load-combination and data-table windows after real runs on
// the example column: the loads beside it are imported and checked, the
// charts drawn with the load points and the critical circle, and a curve
// table shown, and the analysis window's mark of results the section no
// longer matches.
#include "ui/screenshots/ScreenshotScenes.h"

#include "ui/analysis/AnalysisWindow.h"
#include "ui/analysis/ExportDataWindow.h"
#include "ui/analysis/LoadCombinationWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/screenshots/Screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace korsec::ui {

namespace {

// Answers the one open question of the scene (the load file) and nothing else.
class SceneDialogs : public FileDialogs {
  public:
    explicit SceneDialogs(QString open) : open_(std::move(open)) {}
    QString OpenFileName(QWidget*, const char*) override { return std::exchange(open_, QString()); }
    SaveChoice ChooseSaveFile(QWidget*, const char*) override { return {}; }
    Answer AskSaveChanges(QWidget*) override { return Answer::Cancel; }

  private:
    QString open_;
};

bool Shot(QWidget& window, const QString& dir, const QString& variant)
{
    SettleEvents();
    return SaveScreenshot(window, dir, variant);
}

// Imports the example's loads and checks them, waiting for the check's end.
bool CheckLoads(MainWindow& main, LoadCombinationWindow& loads, const QString& dir)
{
    // The section came from the command line; its loads lie beside it.
    QString section = main.FileName();
    if (section.isEmpty() && QCoreApplication::arguments().size() > 1)
        section = QCoreApplication::arguments().back();
    const QString csv = QFileInfo(section).dir().filePath("column800x1000_loads.csv");
    main.SetFileDialogs(std::make_unique<SceneDialogs>(csv));
    main.ShowWindow(WindowId::LoadCombinations);
    loads.importButton()->click();
    main.SetFileDialogs(std::make_unique<QtFileDialogs>());
    QEventLoop wait;
    QObject::connect(&loads, &LoadCombinationWindow::CheckFinished, &wait, &QEventLoop::quit);
    QTimer::singleShot(60000, &wait, &QEventLoop::quit);
    loads.checkButton()->click();
    if (loads.Checking())
        wait.exec();
    const bool saved = Shot(loads, dir, "checked");
    loads.hide();
    return saved;
}

// The window made large, as on a big monitor: the chart takes the room.
bool ResizedShot(AnalysisWindow& analysis, const QString& dir)
{
    const QSize size = analysis.size();
    analysis.resize(1400, 900);
    analysis.runPMButton()->click();
    const bool saved = Shot(analysis, dir, "resized");
    analysis.resize(size);
    return saved;
}

bool AnalysisShots(MainWindow& main, AnalysisWindow& analysis, const QString& dir)
{
    main.ShowWindow(WindowId::Analysis);
    analysis.allLoadsBox()->setChecked(true);
    analysis.criticalLoadBox()->setChecked(true);
    analysis.curveItem(0)->click();
    analysis.runPMButton()->click();
    bool saved = Shot(analysis, dir, "pm");
    analysis.curveItem(1)->click();
    analysis.runPMButton()->click();
    saved = Shot(analysis, dir, "pm-myy") && saved;
    saved = ResizedShot(analysis, dir) && saved;
    analysis.curveItem(0)->click();
    analysis.runMMButton()->click();
    saved = Shot(analysis, dir, "mm") && saved;
    analysis.sectionImageButton()->click();
    saved = Shot(analysis, dir, "section") && saved;
    // Another rebar grade after the run: the curve and text are marked out of
    // date; the grade goes back and the next run meshes again.
    analysis.runPMButton()->click();
    const int grade = main.RebarGrade()->currentIndex();
    main.RebarGrade()->setCurrentIndex(grade + 1);
    saved = Shot(analysis, dir, "pm-out-of-date") && saved;
    main.RebarGrade()->setCurrentIndex(grade);
    analysis.hide();
    return saved;
}

bool TableShot(MainWindow& main, ExportDataWindow& tables, const QString& dir)
{
    main.ShowWindow(WindowId::ExportData);
    tables.tree()->setCurrentItem(tables.entry(10));
    tables.TreeView1Click();
    const bool saved = Shot(tables, dir, "pm-curve");
    tables.hide();
    return saved;
}

} // namespace

bool AnalysisScenes(MainWindow& main, const QString& dir)
{
    auto* analysis = qobject_cast<AnalysisWindow*>(main.windows().Window(WindowId::Analysis));
    auto* loads = qobject_cast<LoadCombinationWindow*>(main.windows().Window(WindowId::LoadCombinations));
    auto* tables = qobject_cast<ExportDataWindow*>(main.windows().Window(WindowId::ExportData));
    if (!analysis || !loads || !tables)
        return false;
    bool saved = CheckLoads(main, *loads, dir);
    saved = AnalysisShots(main, *analysis, dir) && saved;
    return TableShot(main, *tables, dir) && saved;
}

} // namespace korsec::ui
