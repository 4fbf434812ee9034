/*
 * Builds the main window around a section model that it only refers to, so the model must outlive
 * it. The model is put in its start-up state before the host of the other windows is created, and
 * the Help menu opens a window through that host by its id. The destructor empties the model's
 * line buffers.
 */
#include "ui/MainWindow.h"

#include "render/Canvas.h"

#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>

namespace korsec::ui {

const char* const MAIN_CAPTION = "KOR Section v1.0 (2021-11-04)";
const char* const APPLICATION_TITLE = "KOR Section v1.0";

SectionCanvas::SectionCanvas(SectionModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    // Qt does not erase the background of an opaque widget, so paintEvent must cover its whole
    // width and height.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SectionCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    render::DRAW_BLANK(p, width(), height());
}

MainWindow::MainWindow(SectionModel& model, Notifier& notifier, QWidget* parent)
    : QMainWindow(parent), model_(model), notifier_(notifier), canvas_(new SectionCanvas(model, this))
{
    FormCreate();
    setWindowTitle(MAIN_CAPTION);
    setCentralWidget(canvas_);
    BuildMenus();
    resize(1139, 777);
    // Created last, so that the host receives a main window whose canvas and menus exist. The
    // menu's action uses windows_ only when triggered.
    windows_ = std::make_unique<WindowHost>(*this, model_, notifier_);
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

void MainWindow::BuildMenus()
{
    QMenu* help = menuBar()->addMenu("Help");
    help->addAction("About KOR-Section", this, [this] { ShowWindow(WindowId::About); });
}

} // namespace korsec::ui
