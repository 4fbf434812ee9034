#include "ui/analysis/PMMSurfaceWindow.h"

#include "analysis/InteractionCurves.h"
#include "render/SurfaceAndMPhi.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/WindowKeys.h"
#include "ui/main/WindowHost.h"
#include "ui/widgets/Tips.h"
#include "ui/widgets/WindowPlacement.h"
#include "util/TextFile.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace korsec::ui {

namespace {

constexpr int CURVES = 6;
constexpr const char* IMAGE_FILTER = "Bitmap|*.bmp|PNG Image|*.png";
constexpr const char* TEXT_FILTER = "TextFile|*.txt";
constexpr const char* MESH_FILTER = "Wavefront OBJ|*.obj";

QString MemoText(const std::vector<std::string>& lines)
{
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    return text.join('\n');
}

std::vector<std::string> MemoLines(const QPlainTextEdit& memo)
{
    std::vector<std::string> lines;
    const QString text = memo.toPlainText();
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

FileDialogs& DialogsOf(QWidget* main)
{
    static QtFileDialogs desktop; // a window made without the main window
    auto* window = qobject_cast<MainWindow*>(main);
    return window ? window->Dialogs() : static_cast<FileDialogs&>(desktop);
}

// A run that the closing program stopped between two curves.
struct RunStopped {};

const char* const RUN_AGAIN = "Press \"Run\" again to save the surface of the section as it stands.";

} // namespace

// What a run works on: its own copy of the section and its own P-M analysis,
// so the window's thread and the run share nothing but this record, which
// the window reads only after the run has ended.
struct PMMSurfaceWindow::RunJob {
    explicit RunJob(const SectionModel& m) : model(m) {}
    SectionModel model;
    RecordingNotifier notifier; // answers Yes; nothing in the P-M analysis asks
    InteractionCurves pm{notifier};
    PMMCurves curves;
    std::exception_ptr error;
    std::atomic<bool> stop{false};
};

PMMSurfaceWindow::PMMSurfaceWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : QWidget(main, Qt::Window), model_(model), notifier_(notifier)
{
    setWindowTitle(WindowCaption(WindowId::Surface));
    image1_ = new ChartBox(IMAGE_WIDTH, IMAGE_HEIGHT, main, notifier, this);
    viewSize_ = image1_->size();
    image1_->SetChart([this](QPainter& p, QSize size) { PaintSurface(p, size); });
    connect(image1_, &ChartBox::Resized, this, &PMMSurfaceWindow::PictureResized);
    connect(image1_, &PictureBox::MouseDown, this, &PMMSurfaceWindow::Image1MouseDown);
    connect(image1_, &PictureBox::MouseMove, this, &PMMSurfaceWindow::Image1MouseMove);
    connect(image1_, &PictureBox::MouseUp, this, &PMMSurfaceWindow::Image1MouseUp);
    connect(image1_, &PictureBox::WheelDown, this, &PMMSurfaceWindow::FormMouseWheelDown);
    connect(image1_, &PictureBox::WheelUp, this, &PMMSurfaceWindow::FormMouseWheelUp);

    LetGrow(image1_, QSize(IMAGE_WIDTH, IMAGE_HEIGHT)); // the 3-D view takes the room the window gains

    auto* row = new QHBoxLayout;
    row->addWidget(BuildControls());
    row->addWidget(image1_, 1);
    banner_ = new OutOfDateBanner(main, this, {memo1_, image1_}, [this] {
        surface_ = PMMSurface{};
        memo1_->clear();
        DRAW_STRU();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner_);
    layout->addLayout(row, 1);
    KeepEditsReadable(this);
    DRAW_STRU();
}

QWidget* PMMSurfaceWindow::BuildControls()
{
    const PMMSurfaceForm defaults;
    auto* controls = new QWidget(this);
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);

    auto* buttons = new QHBoxLayout;
    button1_ = new QPushButton("Run", controls);
    button2_ = new QPushButton("Draw", controls);
    RunOnEnter(this, button1_); // not while a run is going: the button is disabled then
    buttons->addWidget(button1_);
    buttons->addWidget(button2_);
    column->addLayout(buttons);

    progress_ = new QProgressBar(controls);
    progress_->setRange(0, CURVES);
    progress_->setFormat("P-M curve %v of %m");
    QSizePolicy keepRoom = progress_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(keepRoom);
    progress_->hide();
    column->addWidget(progress_);

    auto* group = new QGroupBox("View Scale", controls);
    auto* fields = new QGridLayout(group);
    const char* labels[3] = {"Scale in X-Dir", "Scale in Y-Dir", "Scale in Z-Dir"};
    const std::string texts[3] = {defaults.scaleXText, defaults.scaleYText, defaults.scaleZText};
    for (int i = 0; i < 3; ++i) {
        scale_[static_cast<size_t>(i)] = new QLineEdit(QString::fromStdString(texts[i]), group);
        fields->addWidget(new QLabel(labels[i], group), i, 0);
        fields->addWidget(scale_[static_cast<size_t>(i)], i, 1);
    }
    SetTips({
        {scale_[0], "Drawing scale of the X axis (moment Mxx), a factor without unit"},
        {scale_[1], "Drawing scale of the Y axis (moment Myy), a factor without unit"},
        {scale_[2], "Drawing scale of the Z axis (axial force P), a factor without unit"},
    });
    column->addWidget(group);

    column->addWidget(new QLabel("Text Output", controls));
    memo1_ = new QPlainTextEdit(controls);
    memo1_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo1_->setMinimumWidth(300);
    column->addWidget(memo1_, 1);

    auto* saves = new QHBoxLayout;
    button4_ = new QPushButton("Save Text", controls);
    button3_ = new QPushButton("Save Image", controls);
    saveMesh_ = new QPushButton("Save Mesh", controls);
    saves->addWidget(button4_);
    saves->addWidget(button3_);
    saves->addWidget(saveMesh_);
    column->addLayout(saves);

    connect(button1_, &QPushButton::clicked, this, &PMMSurfaceWindow::Button1Click);
    connect(button2_, &QPushButton::clicked, this, &PMMSurfaceWindow::Button2Click);
    connect(button3_, &QPushButton::clicked, this, &PMMSurfaceWindow::Button3Click);
    connect(button4_, &QPushButton::clicked, this, &PMMSurfaceWindow::Button4Click);
    connect(saveMesh_, &QPushButton::clicked, this, &PMMSurfaceWindow::SaveMeshClick);
    return controls;
}

PMMSurfaceWindow::~PMMSurfaceWindow()
{
    if (job_)
        job_->stop = true;
    if (worker_.joinable())
        worker_.join();
}

PMMSurfaceForm PMMSurfaceWindow::Form() const
{
    PMMSurfaceForm form;
    form.scaleXText = scale_[0]->text().toStdString();
    form.scaleYText = scale_[1]->text().toStdString();
    form.scaleZText = scale_[2]->text().toStdString();
    form.imageWidth = image1_->width();
    form.imageHeight = image1_->height();
    return form;
}

void PMMSurfaceWindow::Button1Click()
{
    if (!job_ && MeshIfChanged(parentWidget()))
        StartRun();
}

// The section kind is set on the section itself, as every P-M run does; the
// copy taken for the run carries it.
void PMMSurfaceWindow::StartRun()
{
    SetSectionKind(model_);
    job_ = std::make_unique<RunJob>(model_);
    button1_->setEnabled(false);
    button2_->setEnabled(false);
    progress_->setValue(0);
    progress_->show();
    RunJob* job = job_.get();
    worker_ = std::thread([this, job] {
        try {
            RunPMMCurves(job->model, job->pm, job->curves, [this, job](int done) {
                if (job->stop)
                    throw RunStopped{};
                QMetaObject::invokeMethod(
                    this, [this, done] { RunProgress(done); }, Qt::QueuedConnection);
            });
        } catch (const RunStopped&) {
            return;
        } catch (...) {
            job->error = std::current_exception();
        }
        if (!job->stop)
            QMetaObject::invokeMethod(
                this, [this] { RunDone(); }, Qt::QueuedConnection);
    });
}

void PMMSurfaceWindow::RunProgress(int curvesDone)
{
    progress_->setValue(curvesDone);
}

void PMMSurfaceWindow::RunDone()
{
    if (worker_.joinable())
        worker_.join();
    const std::unique_ptr<RunJob> job = std::move(job_);
    progress_->hide();
    button1_->setEnabled(true);
    button2_->setEnabled(true);
    for (const std::string& message : job->notifier.messages)
        notifier_.Message(message);
    RunGuarded(notifier_, [&] {
        if (job->error)
            std::rethrow_exception(job->error);
        surface_.curves = std::move(job->curves);
        memo1_->setPlainText(MemoText(GEN_PMM_CURVE_TEXT(surface_.curves)));
        PMMDrawClick(model_, surface_, Form());
        DRAW_STRU();
        banner_->SetCurrent();
        if (job->model.SECTION_REV != model_.SECTION_REV)
            banner_->Changed(SectionChange::Edited); // the section changed while the run went on
    });
    emit RunFinished();
}

// Refused before anything changes when there are no curves or they were
// computed for another step count: the picture keeps what it showed.
void PMMSurfaceWindow::Button2Click()
{
    RunGuarded(notifier_, [&] {
        PMMDrawClick(model_, surface_, Form());
        DRAW_STRU();
    });
}

void PMMSurfaceWindow::DRAW_STRU()
{
    CAL_NODE_POINT(surface_, image1_->width(), image1_->height());
    image1_->Redraw();
}

namespace {
// How much farther a view reaches per pixel on a picture of size TO than on
// one of size FROM, so that what FROM shows fits TO whole.
double ViewScale(QSize from, QSize to)
{
    if (to.width() <= 0 || to.height() <= 0)
        return 1;
    return std::max(static_cast<double>(from.width()) / to.width(), static_cast<double>(from.height()) / to.height());
}
} // namespace

// A picture grown with its window shows the surface larger, as far as both
// sides allow; a smaller one shows it smaller, still whole.
void PMMSurfaceWindow::PictureResized(QSize size)
{
    if (viewSize_.isValid() && size != viewSize_)
        surface_.view.z *= ViewScale(viewSize_, size);
    viewSize_ = size;
    CAL_NODE_POINT(surface_, size.width(), size.height());
}

void PMMSurfaceWindow::PaintSurface(QPainter& p, QSize size) const
{
    PMMSurface s = surface_;
    s.view.z *= ViewScale(image1_->size(), size);
    CAL_NODE_POINT(s, size.width(), size.height());
    render::DrawPMMSurface(p, s, size.width(), size.height());
}

// The format follows the name: ".png" gives a PNG picture, any other name a
// bitmap, written under the name exactly as chosen.
void PMMSurfaceWindow::Button3Click()
{
    if (banner_->Refuses(notifier_, RUN_AGAIN))
        return;
    const QString name = DialogsOf(parentWidget()).SaveFileName(this, IMAGE_FILTER);
    if (name.isEmpty())
        return;
    RunGuarded(notifier_, [&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const bool png = name.endsWith(".png", Qt::CaseInsensitive);
        image1_->Render({IMAGE_WIDTH, IMAGE_HEIGHT}).save(&buffer, png ? "PNG" : "BMP");
        WriteFileBytes(name.toStdString(), bytes.toStdString());
    });
}

// The memo's lines as they stand, with whatever the user typed into them.
void PMMSurfaceWindow::Button4Click()
{
    if (banner_->Refuses(notifier_, RUN_AGAIN))
        return;
    const QString name = DialogsOf(parentWidget()).SaveFileName(this, TEXT_FILTER);
    if (name.isEmpty())
        return;
    RunGuarded(notifier_, [&] { WriteTextLines(name.toStdString(), MemoLines(*memo1_)); });
}

// The drawn surface as triangles, the file the command line's "pmm --obj" writes.
void PMMSurfaceWindow::SaveMeshClick()
{
    if (banner_->Refuses(notifier_, RUN_AGAIN))
        return;
    if (surface_.NodeCount() <= 0) {
        notifier_.Message("There is no surface to save yet: press \"Run\" first.");
        return;
    }
    const QString name = DialogsOf(parentWidget()).SaveFileName(this, MESH_FILTER);
    if (name.isEmpty())
        return;
    RunGuarded(notifier_, [&] { WriteTextLines(name.toStdString(), PMMSurfaceObj(surface_)); });
}

void PMMSurfaceWindow::Image1MouseDown(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::LeftButton)
        PMMMouseDown(surface_, PMMButton::Left, x, y);
    else if (button == Qt::MiddleButton)
        PMMMouseDown(surface_, PMMButton::Middle, x, y);
    else if (button == Qt::RightButton)
        PMMMouseDown(surface_, PMMButton::Right, x, y);
}

void PMMSurfaceWindow::Image1MouseMove(int x, int y)
{
    if (PMMMouseMove(surface_, x, y, image1_->width(), image1_->height()))
        DRAW_STRU();
}

void PMMSurfaceWindow::Image1MouseUp(Qt::MouseButton, int x, int y)
{
    if (PMMMouseUp(surface_, x, y, image1_->width(), image1_->height()))
        DRAW_STRU();
}

void PMMSurfaceWindow::FormMouseWheelDown()
{
    PMMWheel(surface_, true);
    DRAW_STRU();
}

void PMMSurfaceWindow::FormMouseWheelUp()
{
    PMMWheel(surface_, false);
    DRAW_STRU();
}

// The wheel zooms anywhere over the window where no control takes it.
void PMMSurfaceWindow::wheelEvent(QWheelEvent* event)
{
    const int notches = wheel_.Turn(event->angleDelta().y());
    for (int i = 0; i < notches; ++i)
        FormMouseWheelUp();
    for (int i = 0; i > notches; --i)
        FormMouseWheelDown();
    event->accept();
}

} // namespace korsec::ui
