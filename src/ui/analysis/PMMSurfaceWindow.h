#pragma once
// "Gen PMM Surface": the P-M-M interaction surface of the meshed section as
// text and as a wire frame that the mouse turns, pans and zooms.
//
// "Run" computes the six P-M curves off the window's thread, on a copy of the
// section taken when the button is pressed, with its own P-M analysis; the
// window stays painted and shows how many curves are done. When all six are
// there they become the window's curves, their text replaces the memo and
// "Draw" follows; a run that stops with a message keeps the previous curves,
// text and picture. Messages of the computation are shown when it ends.
#include "analysis/PMMRun.h"
#include "analysis/PMMSurface.h"
#include "model/SectionModel.h"
#include "ui/widgets/ChartBox.h"
#include "ui/widgets/OutOfDateBanner.h"
#include "util/Notifier.h"

#include <QWidget>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWheelEvent;

namespace korsec::ui {


class PMMSurfaceWindow : public QWidget {
    Q_OBJECT
  public:
    PMMSurfaceWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);
    // Stops a run after the curve it is computing and waits for it.
    ~PMMSurfaceWindow() override;

    // The picture's size when the window opens, and that of "Save Image".
    static constexpr int IMAGE_WIDTH = 614, IMAGE_HEIGHT = 517;

    // The controls as they stand.
    PMMSurfaceForm Form() const;
    const PMMSurface& Surface() const { return surface_; }
    bool IsRunning() const { return job_ != nullptr; }

    QPushButton* runButton() const { return button1_; }
    QPushButton* drawButton() const { return button2_; }
    QPushButton* saveImageButton() const { return button3_; }
    QPushButton* saveTextButton() const { return button4_; }
    QPushButton* saveMeshButton() const { return saveMesh_; }
    QLineEdit* scaleEdit(int axis) const { return scale_[static_cast<size_t>(axis)]; } // 0 X, 1 Y, 2 Z
    QPlainTextEdit* memo() const { return memo1_; }
    ChartBox* image() const { return image1_; }
    QProgressBar* progress() const { return progress_; }
    OutOfDateBanner* banner() const { return banner_; }

  public slots:
    void Button1Click();  // "Run"
    void Button2Click();  // "Draw"
    void Button3Click();  // "Save Image"
    void Button4Click();  // "Save Text"
    void SaveMeshClick(); // "Save Mesh"

    void Image1MouseDown(Qt::MouseButton button, int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(Qt::MouseButton button, int x, int y);
    void FormMouseWheelDown();
    void FormMouseWheelUp();

  signals:
    // A run ended, with its result taken over or its message shown.
    void RunFinished();

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    struct RunJob;
    QWidget* BuildControls();
    void StartRun();
    void RunProgress(int curvesDone);
    void RunDone();
    void DRAW_STRU(); // the picture again from the nodes where they stand
    void PictureResized(QSize size);
    // The surface as the picture shows it, drawn at SIZE: the view of the
    // picture on screen, scaled so that what it shows fits.
    void PaintSurface(QPainter& p, QSize size) const;

    SectionModel& model_;
    Notifier& notifier_;
    PMMSurface surface_;
    std::unique_ptr<RunJob> job_;
    std::thread worker_;
    WheelNotches wheel_;

    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
    QPushButton* button3_ = nullptr;
    QPushButton* button4_ = nullptr;
    QPushButton* saveMesh_ = nullptr;
    std::array<QLineEdit*, 3> scale_{};
    QPlainTextEdit* memo1_ = nullptr;
    ChartBox* image1_ = nullptr;
    QSize viewSize_; // the picture's size the view was laid out for
    QProgressBar* progress_ = nullptr;
    OutOfDateBanner* banner_ = nullptr;
};

} // namespace korsec::ui
