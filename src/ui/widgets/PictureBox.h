#pragma once
// A picture kept in a back buffer that the window draws into; a paint only
// copies the buffer. Mouse buttons, moves and wheel notches go to the window,
// in pixels from the picture's top-left corner. The section canvas grows
// with its window; the other pictures have a fixed size.
#include <QImage>
#include <QWidget>

namespace korsec::ui {

// A wheel's turn in whole notches of 120 eighths of a degree, up positive;
// what a finer wheel turns short of a notch waits for its next turn.
class WheelNotches {
  public:
    int Turn(int angleDelta)
    {
        rest_ += angleDelta;
        const int notches = rest_ / 120;
        rest_ -= notches * 120;
        return notches;
    }

  private:
    int rest_ = 0;
};

class PictureBox : public QWidget {
    Q_OBJECT
  public:
    // A picture of WIDTH x HEIGHT pixels.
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
    // A picture whose buffer the window sizes (SetBuffer).
    explicit PictureBox(QWidget* parent);
    void SetBuffer(QImage image);
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    QImage buffer_;
    WheelNotches wheel_;
};

} // namespace korsec::ui
