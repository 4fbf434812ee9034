#include "ui/MainWindow.h"

#include "render/Canvas.h"

#include <QPaintEvent>
#include <QPainter>

namespace korsec::ui {

const char* const MAIN_CAPTION = "KOR Section v1.0 (2021-11-04)";
const char* const APPLICATION_TITLE = "KOR Section v1.0";

SectionCanvas::SectionCanvas(SectionModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SectionCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    render::DRAW_BLANK(p, width(), height());
}

MainWindow::MainWindow(SectionModel& model, QWidget* parent)
    : QMainWindow(parent), model_(model), canvas_(new SectionCanvas(model, this))
{
    setWindowTitle(MAIN_CAPTION);
    setCentralWidget(canvas_);
    resize(1139, 777);
}

} // namespace korsec::ui
