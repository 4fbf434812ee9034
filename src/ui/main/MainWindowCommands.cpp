// The main window's commands: each binds its controls to a core call.
#include "cad/CadImport.h"
#include "cad/DxfExport.h"
#include "cad/DxfImport.h"
#include "cad/XtractExport.h"
#include "mesh/MeshSection.h"
#include "model/Geometry.h"
#include "model/RebarEdit.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/RecentFiles.h"
#include "ui/widgets/StatusPanels.h"
#include "ui/widgets/WindowPlacement.h"
#include "util/Errors.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTextBrowser>
#include <QUndoStack>
#include <QUrl>

#include <exception>
#include <functional>

namespace korsec::ui {

WindowSize MainWindow::CanvasSize() const
{
    return {canvas_->width(), canvas_->height()};
}

bool MainWindow::Guarded(const std::function<void()>& command)
{
    return RunGuarded(notifier_, command);
}

void MainWindow::SetOperation(const QString& text)
{
    lowerStatus_->SetText(1, text);
}

// ---- File commands -------------------------------------------------------

// "column800x1000.sec[*] — KOR Section": the file's name without its folder,
// and the mark Qt shows in place of [*] while there are unsaved changes.
void MainWindow::SetFile(const QString& path)
{
    fileName_ = path;
    const QString name = path.isEmpty() ? QString(UNTITLED_NAME) : QFileInfo(path).fileName();
    setWindowTitle(name + QString::fromUtf8("[*] \u2014 KOR Section"));
    undoStack_->setClean(); // undoing back to this step clears the mark again
    SetModified(false);
    if (!path.isEmpty()) {
        SaveRecentFiles(WithRecentFile(LoadRecentFiles(), path));
        FillRecentFilesMenu();
    }
}

void MainWindow::SetModified(bool modified)
{
    modified_ = modified;
    ShowModified();
}

bool MainWindow::OpenPath(const QString& path)
{
    SectionModel opened = model_;
    try {
        OpenSection(opened, path.toStdString(), CanvasSize());
    } catch (const std::exception& e) {
        notifier_.Message(e.what());
        return false;
    }
    model_ = std::move(opened);
    SetFile(path);
    SectionReplaced();
    StartHistory();
    return true;
}

void MainWindow::FillRecentFilesMenu()
{
    if (!recentMenu_)
        return;
    recentMenu_->clear();
    const QStringList files = LoadRecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* entry = recentMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        entry->setData(path);
        connect(entry, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    recentMenu_->addSeparator();
    QAction* clear = recentMenu_->addAction("Clear Recent Files", this, &MainWindow::ClearRecentFiles);
    clear->setEnabled(!files.isEmpty());
}

void MainWindow::OpenRecentFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        SaveRecentFiles(WithoutRecentFile(LoadRecentFiles(), path));
        FillRecentFilesMenu();
        notifier_.Message("The file " + QDir::toNativeSeparators(path).toStdString() +
                          " no longer exists; it is taken off the Recent Files list.");
        return;
    }
    if (MaySetAside())
        OpenPath(path);
}

void MainWindow::ClearRecentFiles()
{
    SaveRecentFiles({});
    FillRecentFilesMenu();
}

bool MainWindow::MaySetAside()
{
    if (!IsModified())
        return true;
    switch (dialogs_->AskSaveChanges(this)) {
    case FileDialogs::Answer::Yes:
        return SaveCommand();
    case FileDialogs::Answer::No:
        return true;
    case FileDialogs::Answer::Cancel:
        break;
    }
    return false;
}

bool MainWindow::SaveTo(const QString& path)
{
    try {
        SaveSection(model_, path.toStdString());
    } catch (const std::exception& e) {
        notifier_.Message(e.what());
        return false;
    }
    SetFile(path);
    upperStatus_->SetMessage("Saved " + QDir::toNativeSeparators(path));
    return true;
}

bool MainWindow::SaveCommand()
{
    return fileName_.isEmpty() ? SaveAsCommand() : SaveTo(fileName_);
}

bool MainWindow::SaveAsCommand()
{
    const QString path = dialogs_->SaveFileName(this, SECTION_FILE_FILTER);
    return !path.isEmpty() && SaveTo(path);
}

void MainWindow::ToolButton1Click()
{
    if (!MaySetAside() || !NewSection(model_, notifier_))
        return;
    SetFile(QString());
    SectionReplaced();
    StartHistory();
}

// The file is read into a copy of the section, which replaces it only when
// the whole file was read: a file the reader refuses changes nothing.
void MainWindow::ToolButton2Click()
{
    if (!MaySetAside())
        return;
    const QString path = dialogs_->OpenFileName(this, SECTION_FILE_FILTER);
    if (!path.isEmpty())
        OpenPath(path);
}

void MainWindow::ToolButton3Click()
{
    SaveCommand();
}

void MainWindow::SaveAs1Click()
{
    SaveAsCommand();
}

void MainWindow::ToolButton4Click()
{
    const QString path = dialogs_->SaveFileName(this, XTRACT_FILE_FILTER);
    if (!path.isEmpty() && Guarded([&] { EXPORT_XTARCT_FILE(model_, path.toStdString()); }))
        upperStatus_->SetMessage("Exported the section to the XTRACT file " + QDir::toNativeSeparators(path));
}

// ---- Windows ---------------------------------------------------------------

void MainWindow::ToolButton5Click()
{
    ShowWindow(WindowId::CompositeBuilder);
}
void MainWindow::ToolButton6Click()
{
    ShowWindow(WindowId::GeneralSetting);
}
void MainWindow::ToolButton7Click()
{
    ShowWindow(WindowId::Material);
}
void MainWindow::ToolButton8Click()
{
    ShowWindow(WindowId::PrinterSetting);
}
void MainWindow::ToolButton14Click()
{
    ShowWindow(WindowId::DisplaySetting);
}
void MainWindow::ToolButton25Click()
{
    ShowWindow(WindowId::MPhi);
}
void MainWindow::ToolButton26Click()
{
    ShowWindow(WindowId::Surface);
}
void MainWindow::ToolButton27Click()
{
    ShowWindow(WindowId::LoadCombinations);
}
void MainWindow::ToolButton28Click()
{
    ShowWindow(WindowId::ExportData);
}
void MainWindow::Help1Click()
{
    if (!help_) {
        auto* page = new QTextBrowser(this);
        page->setWindowFlag(Qt::Window);
        page->setWindowTitle("KOR Section Help");
        page->setSource(QUrl("qrc:/help/help.html"));
        page->resize(560, 640);
        new WindowPlaceKeeper(page, "KORSectionHelp", page); // opens where it was left, or over the main window
        help_ = page;
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}
void MainWindow::SpeedButton1Click()
{
    ShowWindow(WindowId::TypicalBuilder);
}
void MainWindow::SpeedButton2Click()
{
    ShowWindow(WindowId::SteelBuilder);
}
void MainWindow::SpeedButton3Click()
{
    ShowWindow(WindowId::Analysis);
}

// ---- View ------------------------------------------------------------------

void MainWindow::ToolButton9Click()
{
    model_.OP_MODE = 2;
    SetOperation("Move View");
}

void MainWindow::ToolButton10Click()
{
    Guarded([&] {
        CALC_STEEL_SECTION_AREA(model_);
        const WindowSize size = CanvasSize();
        CALC_POLY_ZONE(model_, size.width, size.height);
    });
    DRAW_STRU();
}

void MainWindow::ToolButton11Click()
{
    model_.VIEW_SCALE *= 1.1;
    DRAW_STRU();
}

void MainWindow::ToolButton12Click()
{
    model_.VIEW_SCALE /= 1.1;
    DRAW_STRU();
}

void MainWindow::ToolButton13Click()
{
    DRAW_STRU();
}

// ---- Section ---------------------------------------------------------------

void MainWindow::ShowPropertyBoxes()
{
    const SectionPropertyTexts t = AreaRatioTexts(model_);
    const std::string* texts[] = {&t.sectionArea, &t.rebarArea, &t.steelArea, &t.rebarRatio, &t.steelRatio};
    for (size_t i = 0; i < propertyBoxes_.size(); ++i)
        propertyBoxes_[i]->setText(QString::fromStdString(*texts[i]));
}

void MainWindow::ClearPropertyBoxes()
{
    for (QLineEdit* box : propertyBoxes_)
        box->clear();
}

MeshSettings MainWindow::CurrentMeshSettings() const
{
    MeshSettings settings;
    settings.meshSizeText = meshSize_->text().toStdString();
    settings.concreteGradeItem = ConcreteGrade()->currentIndex();
    settings.rebarGradeItem = RebarGrade()->currentIndex();
    settings.steelGradeItem = SteelGrade()->currentIndex();
    return settings;
}

// Meshing clears the old mesh first, so the section has changed even when
// the mesh size is refused.
void MainWindow::SpeedButton4Click()
{
    try {
        MeshSection(model_, CurrentMeshSettings(), notifier_, CanvasSize());
        ShowPropertyBoxes();
    } catch (const std::exception& e) {
        ShowError(notifier_, e);
    }
    upperStatus_->SetMessage(QString());
    SetModified(true);
    KeepSection(); // a section meshed now is one "Delete All Mesh" can give back
    DRAW_STRU();
    emit SectionChanged(SectionChange::Meshed);
}

const char* const MESHED_AGAIN_MESSAGE = "Meshed again: the section changed since its last mesh";

bool MeshIfChanged(QWidget* main)
{
    auto* window = qobject_cast<MainWindow*>(main);
    return !window || window->MeshIfChanged();
}

bool MainWindow::MeshIfChanged()
{
    bool meshed = false;
    try {
        meshed = MeshAgainIfChanged(model_, CurrentMeshSettings(), notifier_, CanvasSize());
    } catch (const std::exception& e) {
        notifier_.Message(e.what());
        DRAW_STRU();
        return false;
    }
    if (meshed) {
        ShowPropertyBoxes();
        upperStatus_->SetMessage(MESHED_AGAIN_MESSAGE);
        DRAW_STRU();
        emit SectionChanged(SectionChange::Meshed);
    }
    return true;
}

// The deletes need no question: Undo gives the section back.
void MainWindow::SpeedButton5Click()
{
    CLEAR_MODEL(model_);
    ClearPropertyBoxes();
    ModelChanged("Delete All Section");
}

// The section stays as it was, so results stay current; without a mesh to
// keep, the analyses ask for one instead of meshing again.
void MainWindow::SpeedButton6Click()
{
    CLEAR_MESH(model_);
    model_.MESH_REV = 0;
    Guarded([&] {
        const WindowSize size = CanvasSize();
        CALC_POLY_ZONE(model_, size.width, size.height);
    });
    DRAW_STRU();
    PushStep("Delete All Mesh");
}

void MainWindow::SpeedButton7Click()
{
    DeleteSteelSectionReset(model_);
    ModelChanged("Delete Steel Section");
}

// ---- Rebar -----------------------------------------------------------------

// A rebar tool changes the bars (and empties the selection) or nothing.
void MainWindow::RunRebarTool(const QString& what, const std::function<bool()>& tool)
{
    bool changed = false;
    RunGuarded(notifier_, [&] { changed = tool(); });
    if (changed)
        ModelChanged(what);
}

void MainWindow::SpeedButton8Click()
{
    model_.OP_MODE = 12;
    model_.NSEL_BAR = 0;
    SetOperation("Select Rebars");
    DRAW_STRU();
}

void MainWindow::SpeedButton9Click()
{
    if (model_.NSEL_BAR > 0)
        ShowWindow(WindowId::RebarDiameter);
}

void MainWindow::SpeedButton10Click()
{
    if (model_.NSEL_BAR > 0)
        RunRebarTool("Delete Rebars", [this] {
            DELETE_REBARS(model_);
            return true;
        });
}

void MainWindow::SpeedButton11Click()
{
    model_.OP_MODE = 22;
}

void MainWindow::SpeedButton12Click()
{
    if (model_.NSEL_BAR == 2)
        ShowWindow(WindowId::AddRebarLine);
}

void MainWindow::SpeedButton13Click()
{
    if (model_.NSEL_BAR > 0)
        RunRebarTool("Align Rebars", [this] { return AlignRebarsAlongX(model_); });
}

void MainWindow::SpeedButton14Click()
{
    if (model_.NSEL_BAR > 0)
        RunRebarTool("Align Rebars", [this] { return AlignRebarsAlongY(model_); });
}

void MainWindow::SpeedButton15Click()
{
    if (model_.NSEL_BAR >= 3)
        RunRebarTool("Align Rebars", [this] { return AlignRebarsAlongDir(model_); });
}

void MainWindow::SpeedButton16Click()
{
    ShowWindow(WindowId::MoveRebars);
}

// ---- CAD -------------------------------------------------------------------

// A pick the import refuses (no CAD application running, a failed call, an
// object a section file cannot keep) leaves the section untouched and only
// the reason is shown.
void MainWindow::SpeedButton17Click()
{
    try {
        ImportFromCad(model_, *cad_, CanvasSize());
    } catch (const std::exception& e) {
        notifier_.Message(e.what());
        return;
    }
    SectionReplaced();
    PushStep("Import From CAD", true);
}

// A drawing the import refuses, as a whole or for one of its entities,
// leaves the section untouched and only the reason is shown; what the
// import says of a drawing it reads (parts left out, its units) is shown as
// it goes.
void MainWindow::SpeedButton18Click()
{
    if (!MaySetAside())
        return;
    const QString path = dialogs_->OpenFileName(this, DXF_FILE_FILTER);
    if (path.isEmpty())
        return;
    try {
        ImportDxfFile(model_, path.toStdString(), notifier_, CanvasSize());
    } catch (const std::exception& e) {
        notifier_.Message(e.what());
        return;
    }
    SectionReplaced();
    PushStep("Import DXF", true);
}

void MainWindow::SpeedButton19Click()
{
    const QString path = dialogs_->SaveFileName(this, DXF_FILE_FILTER);
    if (!path.isEmpty() && Guarded([&] { ExportDxfFile(model_, path.toStdString()); }))
        upperStatus_->SetMessage("Exported the section to the DXF file " + QDir::toNativeSeparators(path));
}

} // namespace korsec::ui
