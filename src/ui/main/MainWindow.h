#pragma once
// The main window: the section canvas, the toolbar, the three-tab command
// panel, the menus and the two status bars. Every command exists once, as
// the click handler of its panel button (or of its toolbar button where the
// panel has none); menu items and duplicate toolbar buttons call it.
#include "cad/CadAutomation.h"
#include "mesh/MeshSection.h"
#include "model/SectionFile.h"
#include "model/SectionModel.h"
#include "model/SectionSnapshot.h"
#include "render/SectionView.h"
#include "ui/widgets/FileDialogs.h"
#include "ui/widgets/OutOfDateBanner.h"
#include "ui/widgets/PictureBox.h"
#include "ui/main/UndoCommands.h"
#include "ui/main/WindowHost.h"
#include "util/Notifier.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QUndoStack;

namespace korsec::ui {

class StatusPanels;

extern const char* const MESHED_AGAIN_MESSAGE; // "Meshed again: the section changed since its last mesh"
extern const char* const VERSION_DATE;      // "2021-11-04"
extern const char* const MAIN_CAPTION;      // "KOR Section v1.0 (2021-11-04)"
extern const char* const APPLICATION_TITLE; // "KOR Section v1.0"
extern const char* const UNTITLED_NAME;     // "Untitled": a section never saved, in the title
constexpr int UNDO_LIMIT = 100;             // the steps the Edit menu can undo

// The drawing area of the main window. The picture is drawn into a back
// buffer when the section is redrawn or the canvas changes size; a paint only
// copies the buffer and puts the selection band (while one is dragged) on
// top. Mouse buttons, moves and wheel steps go to the main window, in pixels
// from the canvas's top-left corner.
class SectionCanvas : public PictureBox {
    Q_OBJECT
  public:
    explicit SectionCanvas(SectionModel& model, QWidget* parent = nullptr);

    // Draws the whole picture again into the back buffer and shows it.
    void Redraw();
    // The view the picture is drawn in and the mouse picks in.
    render::ViewTransform View() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    SectionModel& model_;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Puts the model in its start-up state, then creates the other windows.
    MainWindow(SectionModel& model, Notifier& notifier, QWidget* parent = nullptr);
    ~MainWindow() override;
    SectionCanvas* canvas() const { return canvas_; }
    // The size the view is fitted to: the canvas's, not the window's.
    WindowSize CanvasSize() const;

    // What the buttons and menu items call to open a window.
    void ShowWindow(WindowId id) { windows_->Show(id); }
    const WindowHost& windows() const { return *windows_; }

    // The file and save-changes questions; tests put in their own answers.
    // The other windows ask theirs through Dialogs() too.
    void SetFileDialogs(std::unique_ptr<FileDialogs> dialogs) { dialogs_ = std::move(dialogs); }
    FileDialogs& Dialogs() const { return *dialogs_; }
    // Before the section is replaced (opened, built, imported): when it has
    // unsaved changes, asks whether to save them first. True to go on (saved
    // or discarded), false when the user cancels or the save failed.
    bool MaySetAside();
    // The CAD application the import connects to (none on this platform).
    void SetCadAutomation(std::unique_ptr<CadAutomation> cad) { cad_ = std::move(cad); }

    // A command or window changed the section (outlines, bars, grade choice
    // or grade values): a mesh made before goes, the property boxes follow,
    // the section is redrawn, and the result windows mark their results out
    // of date. The change becomes the undo step WHAT ("Add Rebars"), so the
    // section is unsaved until it is undone or saved; FITS_VIEW: the change
    // replaced the section and fitted the view, as undo and redo will.
    void ModelChanged(const QString& what = QStringLiteral("Edit Section"), bool fitsView = false);
    // The load combinations changed: unsaved, and the results that use them
    // are marked out of date; the mesh stays, as the section is the same.
    // Loads are no undo step: they stay unsaved until the next save.
    void LoadsChanged();
    // The section's changes, for the Edit menu's "Undo ..." and "Redo ...".
    QUndoStack* UndoStack() const { return undoStack_; }
    // The project information changed: unsaved; the section, its mesh and
    // every result stay as they are.
    void ProjectInfoChanged();
    // Before a command that reads the fibers: a section meshed before and
    // changed since is meshed again exactly as "Fiber Section Mesh" would,
    // with the "Mesh Size" and grade boxes as they stand, and the status bar
    // says so. False when that meshing failed (its message was shown). A
    // section never meshed is left to the command's own message.
    bool MeshIfChanged();
    // The file of `korsec FILE.sec` (empty: the open failed) was read into
    // the model before the window showed it.
    void ShowStartupSection(const QString& path);
    bool IsModified() const;
    // The file the section was last opened from or saved to; empty if none.
    const QString& FileName() const { return fileName_; }
    // The File menu's "Recent Files", newest first, then "Clear Recent Files".
    QMenu* RecentFilesMenu() const { return recentMenu_; }
    // "Recent Files": opens PATH as "Open Section" would, after the same
    // question about unsaved changes; a file gone since is taken off the list.
    void OpenRecentFile(const QString& path);
    void ClearRecentFiles();

    // The canvas redraw and the counts of the lower status bar.
    void DRAW_STRU();

    // Controls, for the window's own tests and the screenshots.
    const std::vector<QToolButton*>& ToolButtons() const { return toolButtons_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QTabWidget* CommandTabs() const { return tabs_; }
    QComboBox* ConcreteGrade() const { return gradeBoxes_[0]; }
    QComboBox* RebarGrade() const { return gradeBoxes_[1]; }
    QComboBox* SteelGrade() const { return gradeBoxes_[2]; }
    QLineEdit* MeshSizeEdit() const { return meshSize_; }
    // "Section Area(mm2)", "Rebar Area(mm2)", "Steel Area(mm2)", "Rebar Ratio(%)", "Steel Ratio(%)".
    const std::array<QLineEdit*, 5>& PropertyBoxes() const { return propertyBoxes_; }
    StatusPanels* UpperStatus() const { return upperStatus_; }
    StatusPanels* LowerStatus() const { return lowerStatus_; }

  signals:
    // Every change of the section or its loads, for the result windows.
    void SectionChanged(korsec::ui::SectionChange change);
    // Undo or redo put an earlier section back (after SectionChanged): a
    // window that shows grade values or bars shows them again.
    void SectionRestored();

  public slots:
    // Toolbar buttons without a panel button of their own.
    void ToolButton1Click();  // New
    void ToolButton2Click();  // Open
    void ToolButton3Click();  // Save
    void SaveAs1Click();      // Save As
    void ToolButton4Click();  // XTRACT export
    void ToolButton5Click();  // composite section builder
    void ToolButton6Click();  // general setting
    void ToolButton7Click();  // material
    void ToolButton8Click();  // printer setting
    void ToolButton9Click();  // move view
    void ToolButton10Click(); // fit
    void ToolButton11Click(); // zoom in
    void ToolButton12Click(); // zoom out
    void ToolButton13Click(); // redraw
    void ToolButton14Click(); // display setting
    void ToolButton25Click(); // moment-curvature window
    void ToolButton26Click(); // PMM surface window
    void ToolButton27Click(); // load combinations
    void ToolButton28Click(); // data tables
    void Help1Click();        // the help page shipped with the program

    // "Section" page.
    void SpeedButton1Click(); // Build Typical Section
    void SpeedButton2Click(); // Build Steel Section
    void SpeedButton3Click(); // Run PMM Analysis
    void SpeedButton4Click(); // Fiber Section Mesh
    void SpeedButton5Click(); // Delete All Section
    void SpeedButton6Click(); // Delete All Mesh
    void SpeedButton7Click(); // Delete Steel Section
    // "Rebar" page.
    void SpeedButton8Click();  // Select the Rebars
    void SpeedButton9Click();  // Assign Rebar Properties
    void SpeedButton10Click(); // Delete Selected Rebars
    void SpeedButton11Click(); // Add Single Point Rebar
    void SpeedButton12Click(); // Add Along Line Rebars
    void SpeedButton13Click(); // Aligning Rebars along X
    void SpeedButton14Click(); // Aligning Rebars along Y
    void SpeedButton15Click(); // Aligning Rebar along Dir
    void SpeedButton16Click(); // Move/Replicate Rebars
    // "CAD" page.
    void SpeedButton17Click(); // Import Section From CAD (2016)
    void SpeedButton18Click(); // Import From DXF File
    void SpeedButton19Click(); // Export to DXF File

    // The canvas's mouse and the window's keys: the operation modes 0 idle,
    // 1 panning, 2 move view, 12 selecting, 13 band dragged, 22 adding bars.
    void FormMouseDown(Qt::MouseButton button, int X, int Y);
    void FormMouseMove(int X, int Y);
    void FormMouseUp(Qt::MouseButton button, int X, int Y);
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    // True when the key ran a command (Delete: "Delete Selected Rebars").
    bool FormKeyDown(int key);

    // Runs a rebar tool on the selection; when it changed the bars, redraws
    // and makes the change the undo step WHAT.
    void RunRebarTool(const QString& what, const std::function<bool()>& tool);
    void ConnectRebarDialogs();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormCreate();
    void FormDestroy();
    // Layout.
    void BuildToolBar();
    QWidget* BuildCommandPanel();
    QWidget* BuildSectionPage();
    QWidget* BuildRebarPage();
    QWidget* BuildCadPage();
    QWidget* BuildStatusBars();
    void BuildMenus();
    void BuildToolBarStyleMenu();
    QPushButton* PanelButton(QWidget* page, int number, const char* caption, void (MainWindow::*handler)());

    // Commands.
    // The view as the canvas draws it now.
    render::ViewTransform View() const;
    void SelectInBand();
    void LeaveOperation(); // back to no mode with nothing selected
    // Runs a command; an error it throws is shown and the command ends there.
    // True when it ran to the end.
    bool Guarded(const std::function<void()>& command);
    // The section now belongs to PATH (empty: untitled) and has no unsaved
    // changes; a named file goes to the front of "Recent Files".
    void SetFile(const QString& path);
    // Unsaved changes outside the undo history (loads, a new mesh); the
    // title's mark shows them or an undo stack away from its saved step.
    void SetModified(bool modified);
    void ShowModified();
    // Open and New start a fresh history from the section as it stands.
    void StartHistory();
    // The section as it stands becomes the one the next step starts from
    // (after a change that is no step of its own, such as a new mesh).
    void KeepSection();
    GradeChoice Grades() const;
    // After a change to the section: the boxes, the picture, the result windows.
    void ShowEdit();
    // Makes the change since the last step an undo step WHAT; nothing when
    // the section is the same.
    void PushStep(const QString& what, bool fitsView = false);
    // Undo and redo: the snapshot goes back into the section and is shown
    // as a change; a mesh the step had removed is made again.
    void ShowStep(const SnapshotPtr& section, bool fitsView);
    // Reads PATH into the section; false (with the reader's message) when the
    // file was refused, and the section is unchanged.
    bool OpenPath(const QString& path);
    void FillRecentFilesMenu();
    bool SaveCommand();
    bool SaveAsCommand();
    bool SaveTo(const QString& path);
    void ShowPropertyBoxes();
    void ClearPropertyBoxes();
    // After New, Open or an import: nothing to keep current, the boxes and
    // the canvas show the new section and the result windows clear.
    void SectionReplaced();
    MeshSettings CurrentMeshSettings() const;
    void SetOperation(const QString& text);

    SectionModel& model_;
    Notifier& notifier_;
    SectionCanvas* canvas_;
    std::unique_ptr<WindowHost> windows_;
    std::unique_ptr<FileDialogs> dialogs_;
    std::unique_ptr<CadAutomation> cad_;
    bool modified_ = false; // loads or mesh changed since the save
    QString fileName_;
    QUndoStack* undoStack_ = nullptr;
    SnapshotPtr section_; // the section after the last step, open or new
    bool restoring_ = false;

    QHash<QString, QIcon> pictures_; // by the menu item that shares the picture
    QToolBar* toolBar_ = nullptr;
    std::vector<QToolButton*> toolButtons_;
    QTabWidget* tabs_ = nullptr;
    std::array<QComboBox*, 3> gradeBoxes_{};
    QLineEdit* meshSize_ = nullptr;
    std::array<QLineEdit*, 5> propertyBoxes_{};
    StatusPanels* upperStatus_ = nullptr;
    StatusPanels* lowerStatus_ = nullptr;
    QWidget* help_ = nullptr; // made on first use
    QMenu* recentMenu_ = nullptr;

    // ---- Files dropped on the window (MainWindowDrop.cpp) ----
  protected:
    // A section (.sec) opens as "Open" opens it, a drawing (.dxf) imports as
    // "Import From DXF File" does, a load file (.csv) goes into the load
    // combination window as its "Import CSV File" takes it; each asks its
    // usual questions. Anything else, and more than one file, is refused
    // with the reason in the status bar, and nothing changes.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The window and its edits take dropped files; none takes their text.
    void AcceptDroppedFiles();
    // Runs the command of PATH's kind as if its file question had been
    // answered with PATH.
    void OpenDroppedFile(const QString& path);

    // ---- Kept between runs (MainWindowKept.cpp) ----
    // The "Mesh Size" last typed, in the box from the start.
    void RestoreKeptSettings();
};

// MainWindow::MeshIfChanged of MAIN when it is the main window; true
// otherwise (a window tested on its own).
bool MeshIfChanged(QWidget* main);

} // namespace korsec::ui
