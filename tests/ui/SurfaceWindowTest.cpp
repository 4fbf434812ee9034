// "Gen PMM Surface" driven through its buttons, mouse and wheel on the
// example column meshed at 50.
#include "analysis/PMMRun.h"
#include "render/Canvas.h"
#include "support/MeshedColumn.h"
#include "ui/analysis/PMMSurfaceWindow.h"
#include "ui/widgets/PictureBox.h"
#include "util/TextFile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

using korsec::test::MeshedColumn;
using korsec::ui::PMMSurfaceWindow;
using korsec::ui::WindowId;

namespace {

constexpr int W = PMMSurfaceWindow::IMAGE_WIDTH, H = PMMSurfaceWindow::IMAGE_HEIGHT;
constexpr int RUN_TIMEOUT_MS = 600000;

QStringList Lines(const std::vector<std::string>& lines)
{
    QStringList text;
    for (const std::string& l : lines)
        text << QString::fromStdString(l);
    return text;
}

// Pixels of the surface's own blue (its ring lines).
int BluePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgb(0, 0, 255);
    return count;
}

// The column meshed at 50 with its surface window shown.
struct SurfaceFixture : MeshedColumn {
    explicit SurfaceFixture(int steps = 30) : w(Show<PMMSurfaceWindow>(WindowId::Surface)) { model.PM_NSTEP = steps; }
    // "Run" and wait until the window has the curves (or the message).
    void Run()
    {
        QSignalSpy finished(&w, &PMMSurfaceWindow::RunFinished);
        QTest::mouseClick(w.runButton(), Qt::LeftButton);
        QVERIFY(finished.wait(RUN_TIMEOUT_MS));
    }
    void Drag(Qt::MouseButton button, QPoint from, QPoint to) const
    {
        QWidget* image = w.image();
        QTest::mousePress(image, button, {}, from);
        QTest::mouseMove(image, (from + to) / 2);
        QTest::mouseMove(image, to);
        QTest::mouseRelease(image, button, {}, to);
    }
    void Wheel(QWidget* target, int notches) const
    {
        const QPointF at(50, 50);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    }
    PMMSurfaceWindow& w;
};

} // namespace

class SurfaceWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { korsec::render::InstallFontSubstitutes(); }

    // The window stays live during the run, counts the six curves, then shows
    // the core's text and the fitted wire frame of 372 nodes.
    void runComputesTextAndWireFrame()
    {
        SurfaceFixture f;
        QCOMPARE(f.w.windowTitle(), QString("Gen PMM Surface"));
        korsec::SectionModel copy = f.model;
        korsec::RecordingNotifier rn;
        korsec::InteractionCurves pm(rn);
        korsec::PMMSurface core;
        std::vector<std::string> memo;
        korsec::PMMRunClick(copy, pm, core, korsec::PMMSurfaceForm{}, memo);

        QSignalSpy progress(f.w.progress(), &QProgressBar::valueChanged);
        QSignalSpy finished(&f.w, &PMMSurfaceWindow::RunFinished);
        QTest::mouseClick(f.w.runButton(), Qt::LeftButton);
        // The click returned at once: the curves come while the window is painted.
        QVERIFY(f.w.IsRunning());
        QVERIFY(!f.w.runButton()->isEnabled() && !f.w.drawButton()->isEnabled());
        QVERIFY(f.w.progress()->isVisible());
        QVERIFY(finished.wait(RUN_TIMEOUT_MS));
        QVERIFY(!f.w.IsRunning() && f.w.runButton()->isEnabled() && !f.w.progress()->isVisible());
        QCOMPARE(progress.last().at(0).toInt(), 6);

        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
        QCOMPARE(f.w.memo()->toPlainText().split('\n'), Lines(memo));
        QCOMPARE(f.w.Surface().NodeCount(), 372);
        QCOMPARE(f.w.Surface().FrameCount(), 732);
        for (int i = 1; i <= 372; i += 37)
            QCOMPARE(f.w.Surface().nodes[size_t(i)].Z, core.nodes[size_t(i)].Z);
        QVERIFY(BluePixels(f.w.image()->Picture()) > 1000);
        f.w.image()->Picture().save(QString::fromStdString(korsec::test::OutputPath("pmm-surface-window.png")));
    }

    // Enter in a field starts the run; a second Enter during the run does
    // not start another.
    void enterStartsOneRun()
    {
        SurfaceFixture f;
        QLineEdit* edit = f.w.findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setFocus();
        QSignalSpy finished(&f.w, &PMMSurfaceWindow::RunFinished);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(f.w.IsRunning());
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(finished.wait(RUN_TIMEOUT_MS));
        QTest::qWait(200);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!f.w.IsRunning());
        QCOMPARE(f.w.Surface().NodeCount(), 372);
    }

    // Dragging with the left button turns the view by 180 degrees per picture
    // width and height; the picture follows.
    void leftDragRotates()
    {
        SurfaceFixture f(6);
        f.Run();
        const QImage start = f.w.image()->Picture();
        f.Drag(Qt::LeftButton, {100, 100}, {100 + 102, 100 + 86});
        QCOMPARE(f.w.Surface().view.alpha, 102.0 / W * 180);
        QCOMPARE(f.w.Surface().view.beta, 86.0 / H * 180);
        QCOMPARE(f.w.Surface().view.drag, 0);
        QVERIFY(f.w.image()->Picture() != start);
        // Half the width turns by 90 degrees; beyond 360 the angle starts at 0.
        const double alpha = f.w.Surface().view.alpha;
        for (int i = 0; i < 3; ++i)
            f.Drag(Qt::LeftButton, {1, 1}, {1 + W / 2, 1});
        QCOMPARE(f.w.Surface().view.alpha, alpha + 270);
        f.Drag(Qt::LeftButton, {1, 1}, {1 + W / 2, 1}); // +45 halfway, +45 past 360
        QCOMPARE(f.w.Surface().view.alpha, 0.0);
        QCOMPARE(f.w.Surface().view.beta, 86.0 / H * 180);
    }

    // The middle button pans (the picture follows the pointer); the right
    // button ends a drag; the wheel zooms by 0.95 a notch, also over the
    // window's free space.
    void panAndWheel()
    {
        SurfaceFixture f(6);
        f.Run();
        const double z = f.w.Surface().view.z, cx = f.w.Surface().view.cx, cy = f.w.Surface().view.cy;
        const int node = f.w.Surface().nodes[1].DX;
        f.Drag(Qt::MiddleButton, {300, 300}, {340, 290});
        QCOMPARE(f.w.Surface().view.cx, cx - 40 * z);
        QCOMPARE(f.w.Surface().view.cy, cy + 10 * z);
        QCOMPARE(f.w.Surface().nodes[1].DX, node + 40);

        QTest::mousePress(f.w.image(), Qt::LeftButton, {}, {10, 10});
        QTest::mousePress(f.w.image(), Qt::RightButton, {}, {10, 10});
        const double alpha = f.w.Surface().view.alpha;
        QTest::mouseMove(f.w.image(), {200, 200});
        QCOMPARE(f.w.Surface().view.alpha, alpha);

        const QImage before = f.w.image()->Picture();
        f.Wheel(f.w.image(), -2);
        QCOMPARE(f.w.Surface().view.z, z * 0.95 * 0.95);
        QVERIFY(f.w.image()->Picture() != before);
        f.Wheel(&f.w, 1);
        QCOMPARE(f.w.Surface().view.z, z * 0.95 * 0.95 / 0.95);
    }

    // "Save Text" writes the memo as it stands, "Save Image" the picture as a
    // bitmap or, by the name, a PNG, "Save Mesh" the command line's OBJ file.
    void savesReadBack()
    {
        SurfaceFixture f(6);
        f.Run();
        QTemporaryDir dir;
        const QString text = dir.filePath("surface.txt"), bmp = dir.filePath("surface.bmp"),
                      png = dir.filePath("surface.png"), obj = dir.filePath("surface.obj");
        f.w.memo()->appendPlainText("typed by the user");
        f.dialogs->saveNames = {text, bmp, png, obj};
        QTest::mouseClick(f.w.saveTextButton(), Qt::LeftButton);
        QTest::mouseClick(f.w.saveImageButton(), Qt::LeftButton);
        QTest::mouseClick(f.w.saveImageButton(), Qt::LeftButton);
        QTest::mouseClick(f.w.saveMeshButton(), Qt::LeftButton);
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
        QCOMPARE(f.dialogs->filters, (QStringList{"TextFile|*.txt", "Bitmap|*.bmp|PNG Image|*.png",
                                                  "Bitmap|*.bmp|PNG Image|*.png", "Wavefront OBJ|*.obj"}));

        const std::string saved = korsec::ReadFileBytes(text.toStdString());
        QCOMPARE(QString::fromStdString(saved), f.w.memo()->toPlainText().replace('\n', "\r\n") + "\r\n");
        QCOMPARE(korsec::ReadFileBytes(bmp.toStdString()).substr(0, 2), std::string("BM"));
        QCOMPARE(korsec::ReadFileBytes(png.toStdString()).substr(1, 3), std::string("PNG"));
        const QImage picture = f.w.image()->Picture();
        QCOMPARE(QImage(bmp).convertToFormat(QImage::Format_RGB32), picture);
        QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), picture);
        QCOMPARE(korsec::ReadTextLines(obj.toStdString()), korsec::PMMSurfaceObj(f.w.Surface()));
        QCOMPARE(f.w.Surface().NodeCount(), 12 * 7);

        // A cancelled dialog writes nothing.
        f.dialogs->filters.clear();
        QTest::mouseClick(f.w.saveTextButton(), Qt::LeftButton);
        QCOMPARE(f.dialogs->filters.size(), 1);
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
    }

    // "Draw" without curves for the step count in force says so and draws
    // nothing; a bad scale says so; the picture stays as it was.
    void drawRefusesWhatDoesNotMatch()
    {
        SurfaceFixture f(6);
        const QImage blank = f.w.image()->Picture();
        QTest::mouseClick(f.w.drawButton(), Qt::LeftButton);
        QCOMPARE(f.notifier.messages,
                 std::vector<std::string>{"There is no surface to draw yet: press \"Run\" first."});
        QCOMPARE(f.w.image()->Picture(), blank);
        QTest::mouseClick(f.w.saveMeshButton(), Qt::LeftButton);
        QCOMPARE(f.notifier.messages.back(), std::string("There is no surface to save yet: press \"Run\" first."));

        f.Run();
        const QImage drawn = f.w.image()->Picture();
        f.notifier.messages.clear();
        f.model.PM_NSTEP = 8; // as "General Setting " stores it
        QTest::mouseClick(f.w.drawButton(), Qt::LeftButton);
        QCOMPARE(f.notifier.messages.size(), size_t{1});
        QVERIFY(QString::fromStdString(f.notifier.messages[0]).contains("press \"Run\" again"));
        QCOMPARE(f.w.image()->Picture(), drawn);

        f.model.PM_NSTEP = 6;
        f.notifier.messages.clear();
        f.w.scaleEdit(1)->setText("2,O");
        QTest::mouseClick(f.w.drawButton(), Qt::LeftButton);
        QCOMPARE(f.notifier.messages,
                 std::vector<std::string>{"Scale in Y-Dir: '2,O' is not a valid floating point value"});
        QCOMPARE(f.w.image()->Picture(), drawn);

        // A scale of 2 in X draws the surface anew, fitted again.
        f.notifier.messages.clear();
        f.w.scaleEdit(1)->setText("1.0");
        f.w.scaleEdit(0)->setText("2.0");
        QTest::mouseClick(f.w.drawButton(), Qt::LeftButton);
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
        QCOMPARE(f.w.Surface().view.SX, 2.0);
        QVERIFY(f.w.image()->Picture() != drawn);
    }

    // A run that fails (the section is not meshed) says why; curves, text and
    // picture stay.
    void failedRunKeepsTheSurface()
    {
        SurfaceFixture f(6);
        f.Run();
        const QString text = f.w.memo()->toPlainText();
        const QImage drawn = f.w.image()->Picture();
        f.window.SpeedButton6Click(); // Delete All Mesh
        std::string refused;          // what the core says about the section as it now stands
        try {
            korsec::SectionModel copy = f.model;
            korsec::RecordingNotifier rn;
            korsec::InteractionCurves pm(rn);
            korsec::PMMCurves curves;
            korsec::RunPMMCurves(copy, pm, curves);
        } catch (const std::exception& e) {
            refused = e.what();
        }
        QVERIFY(!refused.empty());
        f.notifier.messages.clear();
        f.Run();
        QCOMPARE(f.notifier.messages, std::vector<std::string>{refused});
        QCOMPARE(f.w.memo()->toPlainText(), text);
        QCOMPARE(f.w.image()->Picture(), drawn);
        QCOMPARE(f.w.Surface().curves.n, 6);
        QVERIFY(f.w.runButton()->isEnabled());
    }
};

QTEST_MAIN(SurfaceWindowTest)
#include "SurfaceWindowTest.moc"
