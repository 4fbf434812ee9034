/*
 * Copies the buffer to the widget on each paint and turns Qt's mouse and wheel events into
 * signals. Drawing into the buffer shows nothing until update() asks for a paint; SetBuffer does
 * that itself.
 */
#include "ui/widgets/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <utility>

namespace korsec::ui {

PictureBox::PictureBox(int width, int height, QWidget* parent)
    : QWidget(parent), buffer_(width, height, QImage::Format_RGB32)
{
    // The buffer covers the whole widget, so Qt need not erase the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(width, height);
    buffer_.fill(Qt::white);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetBuffer(QImage image)
{
    buffer_ = std::move(image);
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, buffer_);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), at.x(), at.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit MouseMove(at.x(), at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->button(), at.x(), at.y());
}

void PictureBox::wheelEvent(QWheelEvent* event)
{
    // With nothing left over, a turn of 300 sends two WheelUp and keeps 60; 60 more sends a third.
    // A negative count skips the first loop and runs the second.
    const int notches = wheel_.Turn(event->angleDelta().y());
    for (int i = 0; i < notches; ++i)
        emit WheelUp();
    for (int i = 0; i > notches; --i)
        emit WheelDown();
    event->accept();
}

} // namespace korsec::ui
