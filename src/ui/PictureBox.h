#pragma once
// A picture of fixed size in pixels, kept in a back buffer that the window
// draws into; a paint only copies the buffer. Mouse buttons, moves and wheel
// notches go to the window, in pixels from the picture's top-left corner.
#include <QImage>
#include <QWidget>

namespace korsec::ui {

class PictureBox : public QWidget {
    Q_OBJECT
  public:
    PictureBox(int width, int height, QWidget* parent = nullptr);

    // The back buffer: draw into it, then call update().
    QImage& Buffer() { return buffer_; }
    const QImage& Picture() const { return buffer_; }

  signals:
    void MouseDown(Qt::MouseButton button, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(Qt::MouseButton button, int x, int y);
    // One signal per wheel notch.
    void WheelDown();
    void WheelUp();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    QImage buffer_;
    int wheelRest_ = 0; // wheel turn short of a whole notch
};

} // namespace korsec::ui
