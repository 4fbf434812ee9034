// The main window's controls: toolbar, command panel, status bars, menus.
#include "ui/widgets/CommandIcons.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/StatusPanels.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace korsec::ui {

namespace {

using Handler = void (MainWindow::*)();

// One toolbar button; a null tip is a separator. The picture is the one of
// the menu item named `picture` (the tip unless told).
struct ToolEntry {
    const char* tip;
    const char* mark;
    QColor tile;
    Handler run;
    const char* picture = nullptr;
};

// "Select Rebar Fibers": a key no standard command takes on Linux, Windows or macOS.
const QKeySequence SELECT_REBARS_KEY(Qt::CTRL | Qt::SHIFT | Qt::Key_R);

const QColor FILE_TILE(70, 110, 180), WINDOW_TILE(90, 150, 90), VIEW_TILE(230, 230, 120), SECTION_TILE(200, 120, 60),
    DELETE_TILE(190, 50, 50), CAD_TILE(120, 80, 160), ANALYSIS_TILE(40, 140, 160), REBAR_TILE(230, 120, 200);

const std::vector<ToolEntry>& ToolEntries()
{
    static const std::vector<ToolEntry> entries = {
        {"New Section", "N", FILE_TILE, &MainWindow::ToolButton1Click},
        {"Open Section", "O", FILE_TILE, &MainWindow::ToolButton2Click},
        {"Save Section", "S", FILE_TILE, &MainWindow::ToolButton3Click},
        {"XTRACT export", "XT", FILE_TILE, &MainWindow::ToolButton4Click},
        {"Composite section", "CS", WINDOW_TILE, &MainWindow::ToolButton5Click},
        {"General Setting", "GS", WINDOW_TILE, &MainWindow::ToolButton6Click},
        {"Material Setting", "MT", WINDOW_TILE, &MainWindow::ToolButton7Click},
        {"Printer Setting", "PR", WINDOW_TILE, &MainWindow::ToolButton8Click},
        {nullptr, nullptr, {}, nullptr},
        {"Move view", "MV", VIEW_TILE, &MainWindow::ToolButton9Click},
        {"Fit", "FT", VIEW_TILE, &MainWindow::ToolButton10Click},
        {"Zoom in", "+", VIEW_TILE, &MainWindow::ToolButton11Click},
        {"Zoom out", "-", VIEW_TILE, &MainWindow::ToolButton12Click},
        {"Redraw", "RD", VIEW_TILE, &MainWindow::ToolButton13Click},
        {"Display Setting", "DP", WINDOW_TILE, &MainWindow::ToolButton14Click},
        {nullptr, nullptr, {}, nullptr},
        {"Build Typical Section", "TS", SECTION_TILE, &MainWindow::SpeedButton1Click},
        {"Build Steel Section", "SS", SECTION_TILE, &MainWindow::SpeedButton2Click},
        {"Mesh Section", "ME", SECTION_TILE, &MainWindow::SpeedButton4Click},
        {nullptr, nullptr, {}, nullptr},
        {"Delete All Section", "DA", DELETE_TILE, &MainWindow::SpeedButton5Click},
        {"Delete Steel Section", "DS", DELETE_TILE, &MainWindow::SpeedButton7Click},
        {"Delete All Mesh", "DM", DELETE_TILE, &MainWindow::SpeedButton6Click},
        {nullptr, nullptr, {}, nullptr},
        // This button has always run the direction alignment under the CAD
        // import's picture; its tip says what it does.
        {"Aligning Rebars Along Dir", "CAD", CAD_TILE, &MainWindow::SpeedButton15Click, "Import From AutoCAD"},
        {"Export DXF File", "EX", CAD_TILE, &MainWindow::SpeedButton19Click},
        {"Import DXF File", "IM", CAD_TILE, &MainWindow::SpeedButton18Click},
        {"P-M Curve Analysis", "PM", ANALYSIS_TILE, &MainWindow::SpeedButton3Click},
        {"M-Phi", "MΦ", ANALYSIS_TILE, &MainWindow::ToolButton25Click},
        {"PMM surface", "3D", ANALYSIS_TILE, &MainWindow::ToolButton26Click},
        {"Import Loading", "LD", ANALYSIS_TILE, &MainWindow::ToolButton27Click},
        {"Show Table", "TB", ANALYSIS_TILE, &MainWindow::ToolButton28Click},
        {nullptr, nullptr, {}, nullptr},
        {"Select Rebar Fibers", "SEL", REBAR_TILE, &MainWindow::SpeedButton8Click},
        {"Add Single Point Rebar", "+1", REBAR_TILE, &MainWindow::SpeedButton11Click},
        {"Add Along Line Rebar", "+L", REBAR_TILE, &MainWindow::SpeedButton12Click},
        {"Assign Rebar Properties", "ØD", REBAR_TILE, &MainWindow::SpeedButton9Click},
        {"Delete Selected Rebar", "DEL", REBAR_TILE, &MainWindow::SpeedButton10Click},
        {"Move/Replicate Rebars", "MR", REBAR_TILE, &MainWindow::SpeedButton16Click},
        {"Aligning Rebars along X", "AX", REBAR_TILE, &MainWindow::SpeedButton13Click},
        {"Aligning Rebars along Y", "AY", REBAR_TILE, &MainWindow::SpeedButton14Click},
        {"Aligning Rebars Along Dir", "AD", REBAR_TILE, &MainWindow::SpeedButton15Click},
    };
    return entries;
}

QLineEdit* ReadOnlyBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

} // namespace

void MainWindow::BuildToolBar()
{
    toolBar_ = addToolBar("Toolbar");
    toolBar_->setObjectName("ToolBar1");
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(ICON_SIZE, ICON_SIZE));
    int number = 0;
    for (const ToolEntry& e : ToolEntries()) {
        if (!e.tip) {
            toolBar_->addSeparator();
            continue;
        }
        const QString picture = e.picture ? e.picture : e.tip;
        if (!pictures_.contains(picture))
            pictures_.insert(picture, CommandIcon(QString::fromUtf8(e.mark), e.tile));
        auto* button = new QToolButton(toolBar_);
        button->setObjectName(QString("ToolButton%1").arg(++number));
        button->setIcon(pictures_.value(picture));
        button->setIconSize(QSize(ICON_SIZE, ICON_SIZE));
        button->setFixedSize(27, 26);
        button->setToolTip(e.tip);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, e.run);
        toolBar_->addWidget(button);
        toolButtons_.push_back(button);
    }
}

QPushButton* MainWindow::PanelButton(QWidget* page, int number, const char* caption, Handler handler)
{
    auto* button = new QPushButton(caption, page);
    button->setObjectName(QString("SpeedButton%1").arg(number));
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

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
    const char* const gradeLabels[] = {"Concrete Grade", "Rebar Grade", "Steel Grade"};
    for (int i = 0; i < 3; ++i) {
        gradeBoxes_[static_cast<size_t>(i)] = new QComboBox(setting);
        grid->addWidget(new QLabel(gradeLabels[i], setting), i, 0);
        grid->addWidget(gradeBoxes_[static_cast<size_t>(i)], i, 1);
    }
    // The grade library as it stands at start-up; the items stay fixed texts
    // afterwards, whatever names a section file brings.
    for (int k = 1; k <= model_.NCONCMAT; ++k)
        ConcreteGrade()->addItem(QString::fromStdString(model_.CONC_MATS[static_cast<size_t>(k)].NAME) + "\t");
    for (int k = 1; k <= model_.NSTEELMAT; ++k) {
        const QString name = QString::fromStdString(model_.STEEL_MATS[static_cast<size_t>(k)].NAME);
        RebarGrade()->addItem(name);
        SteelGrade()->addItem(name);
    }
    // Another grade makes the fibers' materials another section's.
    for (QComboBox* box : gradeBoxes_)
        connect(box, &QComboBox::currentIndexChanged, this, &MainWindow::ModelChanged);
    meshSize_ = new QLineEdit("100", setting);
    meshSize_->setObjectName("Edit1");
    grid->addWidget(new QLabel("Mesh Size", setting), 3, 0);
    grid->addWidget(meshSize_, 3, 1);
    column->addWidget(setting);

    auto* properties = new QGroupBox("Section Properties", page);
    auto* form = new QGridLayout(properties);
    const char* const propertyLabels[] = {"Section Area(mm2)", "Rebar Area(mm2)", "Steel Area(mm2)", "Rebar Ratio(%)",
                                          "Steel Ratio(%)"};
    for (int i = 0; i < 5; ++i) {
        propertyBoxes_[static_cast<size_t>(i)] = ReadOnlyBox(properties);
        form->addWidget(new QLabel(propertyLabels[i], properties), i, 0);
        form->addWidget(propertyBoxes_[static_cast<size_t>(i)], i, 1);
    }
    column->addWidget(properties);
    column->addStretch(1);
    return page;
}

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

QWidget* MainWindow::BuildCommandPanel()
{
    tabs_ = new QTabWidget;
    tabs_->setObjectName("PageControl1");
    tabs_->setFixedWidth(276);
    tabs_->addTab(BuildSectionPage(), "Section");
    tabs_->addTab(BuildRebarPage(), "Rebar");
    tabs_->addTab(BuildCadPage(), "CAD");
    return tabs_;
}

QWidget* MainWindow::BuildStatusBars()
{
    auto* bars = new QWidget;
    auto* column = new QVBoxLayout(bars);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    upperStatus_ = new StatusPanels({100, 250, 50, 100}, bars);
    upperStatus_->SetText(0, "Mouse Point");
    upperStatus_->SetText(2, "Timer");
    lowerStatus_ = new StatusPanels({100, 150, 100, 50, 100, 50, 100, 50, 100, 50, 80, 50}, bars);
    const char* const labels[] = {"Operation",     "Num of Fibers", "Points of Poly",
                                  "Num of Rebars", "Select Bars",   "SteelSec"};
    for (int i = 0; i < 6; ++i)
        lowerStatus_->SetText(2 * i, labels[i]);
    lowerStatus_->SetText(1, "None");
    column->addWidget(upperStatus_);
    column->addWidget(lowerStatus_);
    return bars;
}

namespace {

// The platform's keys for KEY, or FALLBACK where the platform binds none
// (Windows has no Save As or Quit key of its own).
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, const QKeySequence& fallback)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty())
        keys << fallback;
    return keys;
}

} // namespace

void MainWindow::BuildMenus()
{
    auto item = [this](QMenu* menu, const char* caption, Handler handler) {
        QAction* action = menu->addAction(pictures_.value(caption), caption);
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // Each menu's caption underlines a letter of its own: Alt+F opens File.
    QMenu* file = menuBar()->addMenu("&File");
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
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* define = menuBar()->addMenu("&Define");
    item(define, "Material Setting", &MainWindow::ToolButton7Click);
    item(define, "Display Setting", &MainWindow::ToolButton14Click);
    item(define, "General Setting", &MainWindow::ToolButton6Click);
    item(define, "Printer Setting", &MainWindow::ToolButton8Click);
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
        addAction(action);
    };
    key(QKeySequence::ZoomIn, &MainWindow::ToolButton11Click);
    key(QKeySequence::ZoomOut, &MainWindow::ToolButton12Click);
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(Qt::Key_F10);
    connect(menuKey, &QAction::triggered, this, [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });
    addAction(menuKey);
}

} // namespace korsec::ui
