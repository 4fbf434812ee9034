// The main window's controls: toolbar, command panel, status bars, menus.
#include "ui/widgets/CommandIcons.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/StatusPanels.h"
#include "ui/widgets/Tips.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace korsec::ui {

namespace {

using Handler = void (MainWindow::*)();

// One toolbar button: the command it runs, as its tooltip and the status
// bar name it, the short caption shown beside or under the icon on request,
// and its picture, which the menu item of the same command shares. A null
// command is a separator.
struct ToolEntry {
    // Also the key the picture is filed under in pictures_. A menu item gets its icon only when
    // its caption equals this text letter for letter, capitals included.
    const char* command;
    const char* caption;
    Pictogram picture;
    // A bare member pointer, taking no argument; BuildToolBar supplies the window when it connects
    // the action.
    Handler run;
};

// "Select Rebar Fibers": a key no standard command takes on Linux, Windows or macOS.
const QKeySequence SELECT_REBARS_KEY(Qt::CTRL | Qt::SHIFT | Qt::Key_R);

// The picture is only a filler: BuildToolBar skips an entry with a null command before it reads
// the other fields.
const ToolEntry SEPARATOR{nullptr, nullptr, Pictogram::NewSection, nullptr};

// The order of the rows is the order on the toolbar and also numbers the buttons, so a command put
// in the middle renames all the buttons after it. The table is built on the first call and shared
// by later ones.
const std::vector<ToolEntry>& ToolEntries()
{
    using P = Pictogram;
    static const std::vector<ToolEntry> entries = {
        {"New Section", "New", P::NewSection, &MainWindow::ToolButton1Click},
        {"Open Section", "Open", P::OpenSection, &MainWindow::ToolButton2Click},
        {"Save Section", "Save", P::SaveSection, &MainWindow::ToolButton3Click},
        {"Export XTRACT File", "XTRACT", P::XtractExport, &MainWindow::ToolButton4Click},
        {"Build Composite Section", "Composite", P::CompositeSection, &MainWindow::ToolButton5Click},
        {"General Setting", "General", P::GeneralSetting, &MainWindow::ToolButton6Click},
        {"Material Setting", "Material", P::Material, &MainWindow::ToolButton7Click},
        {"Printer Setting", "Printer", P::PrinterSetting, &MainWindow::ToolButton8Click},
        SEPARATOR,
        {"Move View", "Move", P::MoveView, &MainWindow::ToolButton9Click},
        {"Fit Section to Window", "Fit", P::Fit, &MainWindow::ToolButton10Click},
        {"Zoom In", "Zoom In", P::ZoomIn, &MainWindow::ToolButton11Click},
        {"Zoom Out", "Zoom Out", P::ZoomOut, &MainWindow::ToolButton12Click},
        {"Redraw", "Redraw", P::Redraw, &MainWindow::ToolButton13Click},
        {"Display Setting", "Display", P::DisplaySetting, &MainWindow::ToolButton14Click},
        SEPARATOR,
        {"Build Typical Section", "Typical", P::TypicalSection, &MainWindow::SpeedButton1Click},
        {"Build Steel Section", "Steel", P::SteelSection, &MainWindow::SpeedButton2Click},
        {"Mesh Section", "Mesh", P::Mesh, &MainWindow::SpeedButton4Click},
        SEPARATOR,
        {"Delete All Section", "Del Section", P::DeleteSection, &MainWindow::SpeedButton5Click},
        {"Delete Steel Section", "Del Steel", P::DeleteSteelSection, &MainWindow::SpeedButton7Click},
        {"Delete All Mesh", "Del Mesh", P::DeleteMesh, &MainWindow::SpeedButton6Click},
        SEPARATOR,
        // The CAD group's first button imports from the CAD application, as
        // its picture and its place say; the direction alignment is the rebar
        // group's last button.
        {"Import From AutoCAD", "From CAD", P::ImportFromCad, &MainWindow::SpeedButton17Click},
        {"Export DXF File", "Export DXF", P::ExportDxf, &MainWindow::SpeedButton19Click},
        {"Import DXF File", "Import DXF", P::ImportDxf, &MainWindow::SpeedButton18Click},
        {"P-M Curve Analysis", "P-M", P::PMAnalysis, &MainWindow::SpeedButton3Click},
        {"Section M-Phi Analysis", "M-Phi", P::MPhi, &MainWindow::ToolButton25Click},
        {"Gen PMM Surface", "Surface", P::Surface, &MainWindow::ToolButton26Click},
        {"Import Loading", "Loads", P::Loading, &MainWindow::ToolButton27Click},
        {"Show Table", "Tables", P::Tables, &MainWindow::ToolButton28Click},
        SEPARATOR,
        {"Select Rebar Fibers", "Select", P::SelectRebars, &MainWindow::SpeedButton8Click},
        {"Add Single Point Rebar", "Add Bar", P::AddRebar, &MainWindow::SpeedButton11Click},
        {"Add Along Line Rebar", "Add Line", P::AddRebarsAlongLine, &MainWindow::SpeedButton12Click},
        {"Assign Rebar Properties", "Diameter", P::AssignDiameter, &MainWindow::SpeedButton9Click},
        {"Delete Selected Rebar", "Del Bars", P::DeleteRebars, &MainWindow::SpeedButton10Click},
        {"Move/Replicate Rebars", "Move Bars", P::MoveRebars, &MainWindow::SpeedButton16Click},
        {"Aligning Rebars along X", "Align X", P::AlignX, &MainWindow::SpeedButton13Click},
        {"Aligning Rebars along Y", "Align Y", P::AlignY, &MainWindow::SpeedButton14Click},
        {"Aligning Rebars Along Dir", "Align Dir", P::AlignDirection, &MainWindow::SpeedButton15Click},
    };
    return entries;
}

// A page of the command panel scrolls when the window is too low for it, so
// that every command stays within reach.
QScrollArea* Scrolling(QWidget* page)
{
    // The area has no parent yet; the tab widget takes it in addTab, and the area in turn owns the
    // page from setWidget on.
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // Lets the page follow the width of the panel. Without it the page would stay at its own size,
    // whatever the room.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(page);
    return area;
}

// Read-only rather than disabled, so that the user can still select and copy the value.
QLineEdit* ReadOnlyBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

} // namespace

// Must run before BuildMenus: the menu items take their icons from pictures_, which is filled
// here, and BuildToolBarStyleMenu works on toolBar_.
void MainWindow::BuildToolBar()
{
    toolBar_ = addToolBar("Toolbar");
    // QMainWindow's saveState and restoreState recognise a toolbar by its object name, so the name
    // should stay the same from run to run.
    toolBar_->setObjectName("ToolBar1");
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(ICON_SIZE, ICON_SIZE));
    int number = 0;
    for (const ToolEntry& e : ToolEntries()) {
        if (!e.command) {
            toolBar_->addSeparator();
            // Leaves before the counter is raised, so separators take no number.
            continue;
        }
        pictures_.insert(e.command, CommandIcon(e.picture));
        auto* action = new QAction(pictures_.value(e.command), e.command, toolBar_);
        // Qt shows the icon text on the button when the style asks for text; the longer command
        // name stays the action's own text.
        action->setIconText(e.caption);
        action->setToolTip(e.command);
        action->setStatusTip(e.command);
        connect(action, &QAction::triggered, this, e.run);
        toolBar_->addAction(action);
        // The toolbar makes the button inside addAction, so it can be asked for only after that
        // call; before it, widgetForAction gives null.
        auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action));
        // Counts buttons from 1, not by handler: "Move View" follows eight commands and a
        // separator and becomes ToolButton9, while "Build Typical Section" becomes ToolButton15
        // although it runs SpeedButton1Click.
        button->setObjectName(QString("ToolButton%1").arg(++number));
        toolButtons_.push_back(button);
    }
}

// NUMBER only names the button and does not choose the handler, so a caller has to pass the two in
// step. The page owns the button; the caller still has to put it into a layout.
QPushButton* MainWindow::PanelButton(QWidget* page, int number, const char* caption, Handler handler)
{
    auto* button = new QPushButton(caption, page);
    button->setObjectName(QString("SpeedButton%1").arg(number));
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

// Creates the grade boxes, the mesh size box and the property boxes that the window keeps pointers
// to. The model's material lists must be filled before this runs, since the grade boxes are loaded
// from them once.
QWidget* MainWindow::BuildSectionPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(PanelButton(page, 1, "Build Typical Section", &MainWindow::SpeedButton1Click));
    column->addWidget(PanelButton(page, 2, "Build Steel Section", &MainWindow::SpeedButton2Click));
    column->addWidget(PanelButton(page, 3, "Run PMM Analysis", &MainWindow::SpeedButton3Click));
    column->addWidget(PanelButton(page, 4, "Fiber Section Mesh", &MainWindow::SpeedButton4Click));
    column->addWidget(PanelButton(page, 5, "Delete All Section", &MainWindow::SpeedButton5Click));
    column->addWidget(PanelButton(page, 6, "Delete All Mesh", &MainWindow::SpeedButton6Click));
    column->addWidget(PanelButton(page, 7, "Delete Steel Section", &MainWindow::SpeedButton7Click));

    auto* setting = new QGroupBox("Material and Mesh Setting", page);
    auto* grid = new QGridLayout(setting);
    // The position in this list is both the grid row and the index in gradeBoxes_: 0 concrete, 1
    // rebar, 2 steel. The same text is later handed to ModelChanged as the name of the change.
    const char* const gradeLabels[] = {"Concrete Grade", "Rebar Grade", "Steel Grade"};
    for (int i = 0; i < 3; ++i) {
        // All three boxes are created before the loops below add items to them.
        gradeBoxes_[static_cast<size_t>(i)] = new QComboBox(setting);
        grid->addWidget(new QLabel(gradeLabels[i], setting), i, 0);
        grid->addWidget(gradeBoxes_[static_cast<size_t>(i)], i, 1);
    }
    // The grade library as it stands at start-up; the items stay fixed texts
    // afterwards, whatever names a section file brings.
    for (int k = 1; k <= model_.NCONCMAT; ++k)
        ConcreteGrade()->addItem(QString::fromStdString(model_.CONC_MATS[static_cast<size_t>(k)].NAME) + "\t");
    // Materials count from 1 but box rows from 0, so material k stands in row k - 1: with three
    // steels, entries 1 to 3 fill rows 0 to 2. Filling comes before the boxes are connected,
    // because the first item added to an empty box moves its index from -1 to 0 and would call
    // ModelChanged while the window is still being built.
    for (int k = 1; k <= model_.NSTEELMAT; ++k) {
        // Bars and structural steel choose from the same list. These items are the bare names,
        // whereas the concrete items above end in a tab, which a comparison by text has to allow
        // for.
        const QString name = QString::fromStdString(model_.STEEL_MATS[static_cast<size_t>(k)].NAME);
        RebarGrade()->addItem(name);
        SteelGrade()->addItem(name);
    }
    // Another grade makes the fibers' materials another section's.
    for (int i = 0; i < 3; ++i)
        connect(gradeBoxes_[static_cast<size_t>(i)], &QComboBox::currentIndexChanged, this,
                [this, what = QString(gradeLabels[i])] { ModelChanged(what); });
    // The text for a first start; RestoreKeptSettings passes it to KeptMeshSize and puts the
    // answer in its place.
    meshSize_ = new QLineEdit("100", setting);
    meshSize_->setObjectName("Edit1");
    // Row 3 is the first one free below the three grade rows.
    grid->addWidget(new QLabel("Mesh Size", setting), 3, 0);
    grid->addWidget(meshSize_, 3, 1);
    column->addWidget(setting);

    auto* properties = new QGroupBox("Section Properties", page);
    auto* form = new QGridLayout(properties);
    // The order fixes the index in propertyBoxes_, and the tips at the end of this method rely on
    // it: box 0 is the section area, box 4 the steel ratio.
    const char* const propertyLabels[] = {"Section Area(mm2)", "Rebar Area(mm2)", "Steel Area(mm2)", "Rebar Ratio(%)",
                                          "Steel Ratio(%)"};
    for (int i = 0; i < 5; ++i) {
        propertyBoxes_[static_cast<size_t>(i)] = ReadOnlyBox(properties);
        form->addWidget(new QLabel(propertyLabels[i], properties), i, 0);
        form->addWidget(propertyBoxes_[static_cast<size_t>(i)], i, 1);
    }
    column->addWidget(properties);
    // Takes up the spare height, so the buttons and groups stay together at the top of a tall
    // panel.
    column->addStretch(1);
    // Comes last because the list copies the pointers as they stand now; each box must already
    // have been created.
    SetTips({
        {ConcreteGrade(), "Concrete grade of the concrete fibers, named by its cube strength in MPa"},
        {RebarGrade(), "Steel grade of the reinforcing bars (its values under Material Setting)"},
        {SteelGrade(), "Steel grade of the structural steel sections (its values under Material Setting)"},
        {meshSize_, "Target side of the mesh triangles, mm"},
        {propertyBoxes_[0], "Meshed concrete area, net of the structural steel, mm²"},
        {propertyBoxes_[1], "Total area of the reinforcing bars, mm²"},
        {propertyBoxes_[2], "Area of the structural steel, mm²"},
        {propertyBoxes_[3], "Bar area over the concrete area, %"},
        {propertyBoxes_[4], "Structural steel area over the concrete area, %"},
    });
    return page;
}

// These buttons run the same handlers as the toolbar and the Rebar menu. Their captions may
// differ, as "Select the Rebars" does from "Select Rebar Fibers", because a panel button looks up
// no picture by its caption.
QWidget* MainWindow::BuildRebarPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(PanelButton(page, 8, "Select the Rebars", &MainWindow::SpeedButton8Click));
    column->addWidget(PanelButton(page, 9, "Assign Rebar Properties", &MainWindow::SpeedButton9Click));
    column->addWidget(PanelButton(page, 10, "Delete Selected Rebars", &MainWindow::SpeedButton10Click));
    column->addWidget(PanelButton(page, 11, "Add Single Point Rebar", &MainWindow::SpeedButton11Click));
    column->addWidget(PanelButton(page, 12, "Add Along Line Rebars", &MainWindow::SpeedButton12Click));
    column->addWidget(PanelButton(page, 13, "Aligning Rebars along X", &MainWindow::SpeedButton13Click));
    column->addWidget(PanelButton(page, 14, "Aligning Rebars along Y", &MainWindow::SpeedButton14Click));
    column->addWidget(PanelButton(page, 15, "Aligning Rebar along Dir", &MainWindow::SpeedButton15Click));
    column->addWidget(PanelButton(page, 16, "Move/Replicate Rebars", &MainWindow::SpeedButton16Click));
    column->addStretch(1);
    return page;
}

// Import stands before export here, so the numbers run 17, 18, 19; the toolbar shows the same
// three commands in the order 17, 19, 18.
QWidget* MainWindow::BuildCadPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(PanelButton(page, 17, "Import Section From CAD (2016)", &MainWindow::SpeedButton17Click));
    column->addWidget(PanelButton(page, 18, "Import From DXF File", &MainWindow::SpeedButton18Click));
    column->addWidget(PanelButton(page, 19, "Export to DXF File", &MainWindow::SpeedButton19Click));
    column->addStretch(1);
    return page;
}

// Building the pages also sets the window's pointers to the boxes on them, so code that uses those
// boxes must wait until this has run. The panel is returned without a parent, for the caller to
// place.
QWidget* MainWindow::BuildCommandPanel()
{
    tabs_ = new QTabWidget;
    tabs_->setObjectName("PageControl1");
    // The pages have no horizontal scroll bar, so a caption too long for this width is cut off
    // rather than scrolled to.
    tabs_->setFixedWidth(276);
    tabs_->addTab(Scrolling(BuildSectionPage()), "Section");
    tabs_->addTab(Scrolling(BuildRebarPage()), "Rebar");
    tabs_->addTab(Scrolling(BuildCadPage()), "CAD");
    return tabs_;
}

// In both bars a panel with an even index holds a label and the odd one after it the value, so a
// new entry needs two widths and takes two indexes.
QWidget* MainWindow::BuildStatusBars()
{
    auto* bars = new QWidget;
    auto* column = new QVBoxLayout(bars);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Panel 1 is the wide one because FormMouseMove writes both coordinates into it.
    upperStatus_ = new StatusPanels({100, 250, 50, 100}, bars);
    upperStatus_->ShowTipsOf(this);
    upperStatus_->SetText(0, "Mouse Point");
    upperStatus_->SetText(2, "Timer");
    // Twelve widths make six pairs of label and value.
    lowerStatus_ = new StatusPanels({100, 150, 100, 50, 100, 50, 100, 50, 100, 50, 80, 50}, bars);
    const char* const labels[] = {"Operation",     "Num of Fibers", "Points of Poly",
                                  "Num of Rebars", "Select Bars",   "SteelSec"};
    // Label i goes to panel 2 * i: "Select Bars", i = 4, stands in panel 8 and its value in panel
    // 9.
    for (int i = 0; i < 6; ++i)
        lowerStatus_->SetText(2 * i, labels[i]);
    // The same word LeaveOperation sets when a mode ends, so the window starts out showing that no
    // operation is running.
    lowerStatus_->SetText(1, "None");
    column->addWidget(upperStatus_);
    column->addWidget(lowerStatus_);
    // The panels keep their widths; a window narrower than the bars cuts off
    // their right end rather than refusing to be made narrower.
    auto* clip = new QScrollArea;
    clip->setFrameShape(QFrame::NoFrame);
    // In a window wider than the bars they are stretched to fill it.
    clip->setWidgetResizable(true);
    clip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clip->setWidget(bars);
    // The height can be asked for only now that both bars are in the layout; earlier the hint
    // would not count them.
    clip->setFixedHeight(bars->sizeHint().height());
    // Ignored makes the main window's layout disregard the width this area would like, which is
    // what lets the window become narrower than the bars.
    clip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return clip;
}

namespace {

// The platform's keys for KEY, or FALLBACK where the platform binds none
// (Windows has no Save As or Quit key of its own).
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, const QKeySequence& fallback)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    // The fallback replaces an empty list and is never added to keys the platform has: where Save
    // As is unbound, the result is Ctrl+Shift+S alone.
    if (keys.isEmpty())
        keys << fallback;
    return keys;
}

} // namespace

// Needs pictures_ and toolBar_ from BuildToolBar, and undoStack_ already created.
void MainWindow::BuildMenus()
{
    // The caption is also the key into pictures_. One that no toolbar entry has, such as "Save
    // Section As", finds an empty icon and shows as text only. The action is returned so that a
    // caller can give it its keys.
    auto item = [this](QMenu* menu, const char* caption, Handler handler) {
        QAction* action = menu->addAction(pictures_.value(caption), caption);
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // Each menu's caption underlines a letter of its own: Alt+F opens File.
    QMenu* file = menuBar()->addMenu("&File");
    // The keys go on the menu's action only. The toolbar has a separate action for the same
    // command, and if both held the key Qt would find it ambiguous and trigger neither.
    item(file, "New Section", &MainWindow::ToolButton1Click)->setShortcuts(QKeySequence::New);
    item(file, "Open Section", &MainWindow::ToolButton2Click)->setShortcuts(QKeySequence::Open);
    item(file, "Save Section", &MainWindow::ToolButton3Click)->setShortcuts(QKeySequence::Save);
    item(file, "Save Section As", &MainWindow::SaveAs1Click)
        ->setShortcuts(StandardKeys(QKeySequence::SaveAs, QKeySequence("Ctrl+Shift+S")));
    recentMenu_ = file->addMenu("Recent Files");
    FillRecentFilesMenu();
    // "Close" ends the program (with the unsaved-changes question), so it
    // takes the platform's Quit key; Close (Ctrl+W) closes a tool window.
    QAction* quit = file->addAction("Close");
    quit->setShortcuts(StandardKeys(QKeySequence::Quit, QKeySequence("Ctrl+Q")));
    // Goes through the window's close event, which can still refuse, instead of quitting the
    // application outright.
    connect(quit, &QAction::triggered, this, &QWidget::close);

    // Undo and redo of the section's changes, named by the change: "Undo
    // Delete Rebars". Redo answers both keys engineers bring from their
    // platforms, Ctrl+Shift+Z and Ctrl+Y.
    QMenu* edit = menuBar()->addMenu("&Edit");
    // The stack itself renames this action, enables it and runs it, so it needs no handler and
    // does not go through item().
    QAction* undo = undoStack_->createUndoAction(this, "Undo");
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = undoStack_->createRedoAction(this, "Redo");
    // setShortcuts replaces the whole list, so the platform's own keys are fetched first and the
    // missing ones appended. Where Ctrl+Y is bound already, only Ctrl+Shift+Z can be added.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& k : {QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")})
        if (!redoKeys.contains(k))
            redoKeys << k;
    redo->setShortcuts(redoKeys);
    edit->addAction(undo);
    edit->addAction(redo);

    QMenu* define = menuBar()->addMenu("&Define");
    item(define, "Material Setting", &MainWindow::ToolButton7Click);
    item(define, "Display Setting", &MainWindow::ToolButton14Click);
    item(define, "General Setting", &MainWindow::ToolButton6Click);
    item(define, "Printer Setting", &MainWindow::ToolButton8Click);
    // ShowWindow needs an argument, which a Handler cannot carry, so this item is added with a
    // lambda and without a picture.
    define->addAction(QString::fromUtf8("Project Information\u2026"), this,
                      [this] { ShowWindow(WindowId::ProjectInformation); });

    QMenu* section = menuBar()->addMenu("&Section");
    item(section, "Build Typical Section", &MainWindow::SpeedButton1Click);
    item(section, "Build Steel Section", &MainWindow::SpeedButton2Click);
    item(section, "Mesh Section", &MainWindow::SpeedButton4Click);
    item(section, "Delete All Section", &MainWindow::SpeedButton5Click);
    item(section, "Delete All Mesh", &MainWindow::SpeedButton6Click);
    item(section, "Delete Steel Section", &MainWindow::SpeedButton7Click);

    QMenu* rebar = menuBar()->addMenu("&Rebar");
    item(rebar, "Select Rebar Fibers", &MainWindow::SpeedButton8Click)->setShortcut(SELECT_REBARS_KEY);
    item(rebar, "Assign Rebar Properties", &MainWindow::SpeedButton9Click)->setShortcut(QKeySequence("Ctrl+B"));
    item(rebar, "Add Single Point Rebar", &MainWindow::SpeedButton11Click);
    item(rebar, "Add Along Line Rebar", &MainWindow::SpeedButton12Click);
    item(rebar, "Delete Selected Rebar", &MainWindow::SpeedButton10Click);
    item(rebar, "Move/Replicate Rebars", &MainWindow::SpeedButton16Click);
    item(rebar, "Aligning Rebars along X", &MainWindow::SpeedButton13Click);
    item(rebar, "Aligning Rebars along Y", &MainWindow::SpeedButton14Click);
    item(rebar, "Aligning Rebars Along Dir", &MainWindow::SpeedButton15Click);

    QMenu* cad = menuBar()->addMenu("&CAD");
    item(cad, "Import From AutoCAD", &MainWindow::SpeedButton17Click);
    item(cad, "Import DXF File", &MainWindow::SpeedButton18Click);
    item(cad, "Export DXF File", &MainWindow::SpeedButton19Click);

    QMenu* analysis = menuBar()->addMenu("&Analysis");
    item(analysis, "P-M Curve Analysis", &MainWindow::SpeedButton3Click);
    item(analysis, "Import Loading", &MainWindow::ToolButton27Click);
    item(analysis, "Show Table", &MainWindow::ToolButton28Click);

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction("About KOR-Section", this, [this] { ShowWindow(WindowId::About); });
    item(help, "Help", &MainWindow::Help1Click)->setShortcuts(QKeySequence::HelpContents);

    // Keys without a menu item: zooming the picture, and F10 opening the
    // first menu where the platform does not do it itself.
    auto key = [this](QKeySequence::StandardKey keys, Handler handler) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        // An action reacts to its shortcut only once it belongs to a widget; being a child of the
        // window is not enough.
        addAction(action);
    };
    // The same handlers serve the mouse wheel, through FormMouseWheelUp and FormMouseWheelDown.
    key(QKeySequence::ZoomIn, &MainWindow::ToolButton11Click);
    key(QKeySequence::ZoomOut, &MainWindow::ToolButton12Click);
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(Qt::Key_F10);
    // The menu bar is read when the key is pressed, so menus inserted later are taken into
    // account; value(0) gives null, not an error, if there are none.
    connect(menuKey, &QAction::triggered, this, [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });
    addAction(menuKey);
    // Last, because it looks for the Define menu in order to put the View menu in front of it.
    BuildToolBarStyleMenu();
}

namespace {

// Under another key the style kept by earlier runs would no longer be found. QSettings() files it
// under the organisation and application names, which RunProgram sets before it creates the
// window.
const char* const TOOL_BUTTON_STYLE_KEY = "MainWindow/ToolButtonStyle";

struct ToolButtonStyleChoice {
    const char* caption;
    Qt::ToolButtonStyle style;
};
// Both the menu and the check of the kept value walk this table, so a style added here is offered
// and accepted without other changes. What is stored is Qt's number for the style, not the row, so
// the rows may be reordered.
const ToolButtonStyleChoice TOOL_BUTTON_STYLES[] = {{"Icons Only", Qt::ToolButtonIconOnly},
                                                    {"Text Beside Icons", Qt::ToolButtonTextBesideIcon},
                                                    {"Text Under Icons", Qt::ToolButtonTextUnderIcon}};

// The style kept from the last run; icons only when none was kept or the
// kept value is not one of the choices.
Qt::ToolButtonStyle KeptToolButtonStyle()
{
    // A stored 2 is Qt's text beside icons and is found in the table; a stored 1, text only, is
    // not, and ends as icons only. Text that is no number reads as 0, which is icons only too.
    const int kept = QSettings().value(TOOL_BUTTON_STYLE_KEY, int(Qt::ToolButtonIconOnly)).toInt();
    for (const ToolButtonStyleChoice& choice : TOOL_BUTTON_STYLES)
        if (int(choice.style) == kept)
            return choice.style;
    return Qt::ToolButtonIconOnly;
}

} // namespace

// The toolbar shows icons only, or the commands' captions beside or under
// them: a choice of the View menu and of the toolbar's own context menu,
// kept for the next run.
void MainWindow::BuildToolBarStyleMenu()
{
    auto* menu = new QMenu("&Toolbar", this);
    // An action group is exclusive unless told otherwise, so ticking one style clears the tick of
    // the last.
    auto* group = new QActionGroup(menu);
    const Qt::ToolButtonStyle kept = KeptToolButtonStyle();
    toolBar_->setToolButtonStyle(kept);
    for (const ToolButtonStyleChoice& choice : TOOL_BUTTON_STYLES) {
        QAction* action = menu->addAction(choice.caption);
        action->setCheckable(true);
        // setChecked does not emit triggered, so showing the kept style does not write it back to
        // the settings; for the same reason the toolbar had to be given its style directly above.
        action->setChecked(choice.style == kept);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, style = choice.style] {
            toolBar_->setToolButtonStyle(style);
            QSettings().setValue(TOOL_BUTTON_STYLE_KEY, int(style));
        });
    }
    // Turns a right click on the toolbar into the signal connected below; otherwise QMainWindow
    // would offer its own menu for showing and hiding toolbars.
    toolBar_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the toolbar's coordinates, whereas popup expects those of the
    // screen.
    connect(toolBar_, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(toolBar_->mapToGlobal(at)); });

    // The View menu stands before Define, as desktop programs have it.
    auto* view = new QMenu("&View", menuBar());
    // The same menu object as the context menu, so the ticks agree in both places.
    view->addMenu(menu);
    // Stays null if no menu bears exactly this text, ampersand included; insertMenu then puts View
    // at the end.
    QAction* before = nullptr;
    for (QAction* top : menuBar()->actions())
        if (top->text() == "&Define")
            before = top;
    menuBar()->insertMenu(before, view);
}

} // namespace korsec::ui
