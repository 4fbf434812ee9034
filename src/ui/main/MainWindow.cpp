#include "ui/main/MainWindow.h"

#include "model/Geometry.h"
#include "render/SectionView.h"
#include "ui/rebars/RebarDialog.h"
#include "ui/widgets/StatusPanels.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace korsec::ui {

// The date of this version, in the title and in the About window.
const char* const VERSION_DATE = "2021-11-04";
const char* const MAIN_CAPTION = "KOR Section v1.0 (2021-11-04)";
const char* const APPLICATION_TITLE = "KOR Section v1.0";
const char* const UNTITLED_NAME = "Untitled";

SectionCanvas::SectionCanvas(SectionModel& model, QWidget* parent) : PictureBox(parent), model_(model)
{
    setMouseTracking(true); // the cursor position shows without a button held
    setFocusPolicy(Qt::ClickFocus);
}

// The view is laid out on the canvas, as the view fit is: the section is
// centred in what the user sees, and pixels count from its top-left corner.
render::ViewTransform SectionCanvas::View() const
{
    return render::ViewTransform(model_, width(), height());
}

void SectionCanvas::Redraw()
{
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        try {
            render::DRAW_STRU(p, model_, View());
        } catch (const std::exception&) {
            // A view zoomed past the pixel range: the picture stops where it got to.
        }
    }
    SetBuffer(std::move(image));
}

void SectionCanvas::paintEvent(QPaintEvent* event)
{
    PictureBox::paintEvent(event);
    QPainter p(this);
    if (model_.OP_MODE == 13) {
        // The band inverts what lies under it, dotted, over the picture.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        const int left = std::min(model_.BAND_X0, model_.BAND_X1);
        const int top = std::min(model_.BAND_Y0, model_.BAND_Y1);
        const int right = std::max(model_.BAND_X0, model_.BAND_X1);
        const int bottom = std::max(model_.BAND_Y0, model_.BAND_Y1);
        p.drawRect(left, top, right - left, bottom - top);
    }
}

// A canvas of a new size (the window resized or maximised) is fitted again.
void SectionCanvas::resizeEvent(QResizeEvent*)
{
    CALC_POLY_ZONE(model_, width(), height());
    Redraw();
}

MainWindow::MainWindow(SectionModel& model, Notifier& notifier, QWidget* parent)
    : QMainWindow(parent), model_(model), notifier_(notifier), canvas_(new SectionCanvas(model, this)),
      dialogs_(std::make_unique<QtFileDialogs>()), cad_(std::make_unique<NoCadAutomation>()),
      undoStack_(new QUndoStack(this))
{
    FormCreate();
    undoStack_->setUndoLimit(UNDO_LIMIT);
    connect(undoStack_, &QUndoStack::cleanChanged, this, &MainWindow::ShowModified);
    BuildToolBar();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(canvas_, 1);
    row->addWidget(BuildCommandPanel());
    column->addLayout(row, 1);
    column->addWidget(BuildStatusBars());
    setCentralWidget(central);
    BuildMenus();
    SetFile(QString());
    StartHistory();
    resize(1139, 777);
    DRAW_STRU();
    windows_ = std::make_unique<WindowHost>(*this, model_, notifier_);
    ConnectRebarDialogs();
    AcceptDroppedFiles();
    RestoreKeptSettings();
    connect(canvas_, &SectionCanvas::MouseDown, this, &MainWindow::FormMouseDown);
    connect(canvas_, &SectionCanvas::MouseMove, this, &MainWindow::FormMouseMove);
    connect(canvas_, &SectionCanvas::MouseUp, this, &MainWindow::FormMouseUp);
    connect(canvas_, &SectionCanvas::WheelDown, this, &MainWindow::FormMouseWheelDown);
    connect(canvas_, &SectionCanvas::WheelUp, this, &MainWindow::FormMouseWheelUp);
}

// The rebar dialogs change the bars on their own; the main window redraws
// and marks the section unsaved.
void MainWindow::ConnectRebarDialogs()
{
    for (const WindowId id : {WindowId::RebarDiameter, WindowId::MoveRebars, WindowId::AddRebarLine})
        if (auto* w = qobject_cast<RebarDialog*>(windows_->Window(id)))
            connect(w, &RebarDialog::Changed, this, [this](const QString& what) { ModelChanged(what); });
}

MainWindow::~MainWindow()
{
    FormDestroy();
}

// Materials, display flags, mesh size and step counts as a new run has them.
void MainWindow::FormCreate()
{
    StartUp(model_);
}

// The line buffers go with the window.
void MainWindow::FormDestroy()
{
    model_.SEC_LINES.clear();
    model_.DXF_LINES.clear();
}

void MainWindow::ModelChanged(const QString& what, bool fitsView)
{
    SectionEdited(model_);
    ShowEdit();
    PushStep(what, fitsView);
}

void MainWindow::ShowEdit()
{
    OutlineAreaRatio(model_);
    ShowPropertyBoxes();
    upperStatus_->SetMessage(QString()); // "Meshed again" spoke of a mesh the edit has dropped
    DRAW_STRU();
    emit SectionChanged(SectionChange::Edited);
}

// ---- Undo ------------------------------------------------------------------

GradeChoice MainWindow::Grades() const
{
    return {ConcreteGrade()->currentIndex(), RebarGrade()->currentIndex(), SteelGrade()->currentIndex()};
}

void MainWindow::StartHistory()
{
    undoStack_->clear();
    KeepSection();
    ShowModified();
}

void MainWindow::KeepSection()
{
    section_ = std::make_shared<const SectionSnapshot>(CaptureSection(model_, Grades()));
}

void MainWindow::PushStep(const QString& what, bool fitsView)
{
    if (restoring_)
        return;
    auto after = std::make_shared<const SectionSnapshot>(CaptureSection(model_, Grades()));
    if (section_ && SameSection(*section_, *after))
        return; // a command that changed nothing (a refused value) is no step
    auto* step = new SectionStep(what, section_, after, fitsView,
                                 [this](const SnapshotPtr& section, bool fit) { ShowStep(section, fit); });
    section_ = std::move(after);
    undoStack_->push(step);
    ShowModified();
}

void MainWindow::ShowStep(const SnapshotPtr& section, bool fitsView)
{
    const bool meshBack = section->MESH_KEPT && !section_->MESH_KEPT;
    restoring_ = true;
    RestoreSection(model_, *section);
    section_ = section;
    for (size_t i = 0; i < gradeBoxes_.size(); ++i) {
        const QSignalBlocker quiet(gradeBoxes_[i]); // the grade is restored, not chosen again
        gradeBoxes_[i]->setCurrentIndex(section->GRADES[i]);
    }
    if (fitsView)
        Guarded([&] {
            CALC_STEEL_SECTION_AREA(model_);
            const WindowSize size = CanvasSize();
            CALC_POLY_ZONE(model_, size.width, size.height);
        });
    ShowEdit();
    restoring_ = false;
    emit SectionRestored();
    if (meshBack)
        MeshIfChanged(); // undoing "Delete All Mesh" (or an import over a meshed section) shows the mesh again
}

bool MainWindow::IsModified() const
{
    return modified_ || !undoStack_->isClean();
}

void MainWindow::ShowModified()
{
    setWindowModified(IsModified());
}

void MainWindow::LoadsChanged()
{
    SetModified(true);
    emit SectionChanged(SectionChange::Loads);
}

void MainWindow::ProjectInfoChanged()
{
    SetModified(true);
}

void MainWindow::SectionReplaced()
{
    ++model_.SECTION_REV;
    model_.MESH_REV = 0;
    ClearCheckResults(model_); // the combinations may stay; their load fractions were another section's
    OutlineAreaRatio(model_);
    if (model_.NCONC_POINT > 0 || model_.NSTEELPOLY > 0 || model_.NBAR > 0)
        ShowPropertyBoxes();
    else
        ClearPropertyBoxes();
    upperStatus_->SetMessage(QString());
    DRAW_STRU();
    emit SectionChanged(SectionChange::Replaced);
}

void MainWindow::ShowStartupSection(const QString& path)
{
    SetFile(path);
    SectionReplaced();
    StartHistory();
    ToolButton10Click(); // the view fitted to the window, as Open fits it
}

void MainWindow::DRAW_STRU()
{
    canvas_->Redraw();
    lowerStatus_->SetText(3, QString::number(model_.NFIB));
    lowerStatus_->SetText(5, QString::number(model_.NCONC_POINT));
    lowerStatus_->SetText(7, QString::number(model_.NBAR));
    lowerStatus_->SetText(9, QString::number(model_.NSEL_BAR));
    lowerStatus_->SetText(11, QString::number(model_.NSTEELPOLY));
}

// Unsaved changes are offered for saving first; Cancel keeps the window open.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (MaySetAside())
        event->accept();
    else
        event->ignore();
}

} // namespace korsec::ui
