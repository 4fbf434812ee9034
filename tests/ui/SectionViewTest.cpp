// The main window's picture: the view transform both ways, and DRAW_STRU of
// the example column, unmeshed and meshed, under the display flags.
#include "render/SectionView.h"
#include "mesh/MeshSection.h"
#include "model/SectionFile.h"
#include "render/Canvas.h"
#include "support/Paths.h"
#include "ui/main/MainWindow.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/Notifier.h"

#include <QImage>
#include <QtTest>

using namespace korsec;
using namespace korsec::render;

Q_DECLARE_METATYPE(QPoint)
Q_DECLARE_METATYPE(QPointF)

namespace {

const WindowSize OUTER{1139, 777};
const QSize CANVAS(860, 700);

SectionModel Column(const char* meshSize = nullptr)
{
    SectionModel m;
    StartUp(m);
    OpenSection(m, test::SourcePath("examples/column800x1000.sec"), OUTER);
    if (meshSize) {
        RecordingNotifier n;
        MeshSection(m, MeshSettings{meshSize, 0, 0, 0}, n, OUTER);
    }
    return m;
}

QImage Picture(const SectionModel& m)
{
    QImage img(CANVAS, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    DRAW_STRU(p, m, ViewTransform(m, OUTER.width, OUTER.height));
    return img;
}

QColor At(const QImage& img, QPoint pt)
{
    return img.pixelColor(pt);
}

// Pixels of the colour below the title texts.
int Count(const QImage& img, const QColor& c)
{
    int n = 0;
    for (int y = 100; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

// The first concrete triangle's centre, well inside the patch.
QPoint ConcreteFiberCentre(const SectionModel& m, const ViewTransform& v)
{
    for (int i = 1; i <= m.NFIB; ++i)
        if (m.FIBS[size_t(i)].SHAPE == 3 && m.FIBS[size_t(i)].TY == FIB_CONCRETE)
            return v.ToScreen(m.FIBS[size_t(i)].X, m.FIBS[size_t(i)].Y);
    return {};
}

} // namespace

class SectionViewTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    // W = 1139 and H = 777 put the centre on half pixels: 569.5 and 388.5.
    void transformRoundsHalvesToEven_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("section");
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("origin") << 1.0 << QPointF(0, 0) << QPoint(570, 388);
        QTest::newRow("half up") << 1.0 << QPointF(1, -1) << QPoint(570, 390);
        QTest::newRow("half down") << 1.0 << QPointF(-1, 1) << QPoint(568, 388);
        QTest::newRow("whole") << 1.0 << QPointF(0.5, -0.5) << QPoint(570, 389);
        QTest::newRow("scaled") << 0.25 << QPointF(100, 100) << QPoint(594, 364);
        QTest::newRow("scaled half") << 0.25 << QPointF(-2, 6) << QPoint(569, 387);
    }
    void transformRoundsHalvesToEven()
    {
        QFETCH(double, scale);
        QFETCH(QPointF, section);
        QFETCH(QPoint, pixel);
        ViewTransform v;
        v.W = 1139;
        v.H = 777;
        v.SCALE = scale;
        v.OX = 30;
        v.OY = -20;
        QCOMPARE(v.ToScreen(section.x(), section.y()), pixel);
        // The input frame is shifted by the section reference point.
        QCOMPARE(v.InputToScreen(section.x() + 30, section.y() - 20), pixel);
        // Back from the pixel and forth again lands on the same pixel.
        const QPointF back = v.FromScreen(pixel.x(), pixel.y());
        QCOMPARE(v.ToScreen(back.x(), back.y()), pixel);
        const QPointF input = v.FromScreenToInput(pixel.x(), pixel.y());
        QCOMPARE(input, back + QPointF(30, -20));
    }

    void inverseOfPixelsWithAnOffCentreView()
    {
        ViewTransform v;
        v.W = 1000;
        v.H = 800;
        v.CX = 125;
        v.CY = -40;
        v.SCALE = 0.5;
        QCOMPARE(v.FromScreen(500, 400), QPointF(125, -40));
        QCOMPARE(v.FromScreen(510, 390), QPointF(145, -20));
        for (int X : {0, 1, 499, 500, 999})
            for (int Y : {0, 399, 400, 799}) {
                const QPointF s = v.FromScreen(X, Y);
                QCOMPARE(v.ToScreen(s.x(), s.y()), QPoint(X, Y));
            }
        v.SCALE = 0;
        QVERIFY_THROWS_EXCEPTION(ArithmeticError, v.FromScreen(10, 10));
    }

    void meshedColumnShowsFibersBarsOutlineAndCentre()
    {
        SectionModel m = Column("100");
        QVERIFY(m.NFIB > 12);
        const ViewTransform v(m, OUTER.width, OUTER.height);
        QImage img = Picture(m);
        img.save(QString::fromStdString(test::OutputPath("section-view-meshed.png")));

        QCOMPARE(At(img, ConcreteFiberCentre(m, v)), YELLOW); // the centre dot
        QCOMPARE(At(img, ConcreteFiberCentre(m, v) + QPoint(4, 0)), NEAR_WHITE);
        QVERIFY(Count(img, LIGHT_GREY) > 1000); // patch edges
        const TBAR& bar = m.BARS[1];
        QCOMPARE(At(img, v.InputToScreen(bar.X, bar.Y)), RED); // the rebar fiber over the bar
        QCOMPARE(At(img, v.InputToScreen(-400, 0)), QColor(Qt::black));
        QCOMPARE(At(img, v.InputToScreen(0, 500)), QColor(Qt::black));
        const QPoint centre = v.ToScreen(0, 0);
        QCOMPARE(At(img, centre + QPoint(8, 0)), RED);
        QCOMPARE(At(img, centre + QPoint(0, -8)), RED);
        QVERIFY(Count(img, QColor(Qt::white)) > 0); // outside the section
        // The diameter label's yellow ground at the bar's lower right.
        const int r = RoundHalfEvenInt(bar.DB / 2 * v.SCALE);
        QCOMPARE(At(img, v.InputToScreen(bar.X, bar.Y) + QPoint(r, r + 1)), YELLOW);
    }

    // Without the mesh flag neither patches nor rebar fibers are drawn; the
    // centre dots still follow their own flag.
    void meshFlagOffKeepsTheCentreDots()
    {
        SectionModel m = Column("100");
        m.DISPLAY_FLAGS[3] = false;
        const ViewTransform v(m, OUTER.width, OUTER.height);
        const QImage img = Picture(m);
        QCOMPARE(Count(img, NEAR_WHITE), 0);
        QCOMPARE(Count(img, LIGHT_GREY), 0);
        QCOMPARE(At(img, ConcreteFiberCentre(m, v)), YELLOW);
        const TBAR& bar = m.BARS[1];
        QCOMPARE(At(img, v.InputToScreen(bar.X, bar.Y)), MAGENTA);

        m.DISPLAY_FLAGS[4] = false;
        QCOMPARE(At(Picture(m), ConcreteFiberCentre(m, v)), QColor(Qt::white));
    }

    // The dots are copied from one drawn disc; they are the pixels of discs
    // drawn in place.
    void centreDotsAreDiscsOfRadiusTwo()
    {
        SectionModel m = Column("100");
        for (int flag : {1, 2, 3, 5})
            m.DISPLAY_FLAGS[size_t(flag)] = false;
        const ViewTransform v(m, OUTER.width, OUTER.height);
        QImage expected(CANVAS, QImage::Format_RGB32);
        expected.fill(Qt::black);
        {
            QPainter p(&expected);
            DRAW_BLANK(p, OUTER.width, OUTER.height);
            p.setPen(YELLOW);
            p.setBrush(YELLOW);
            for (int i = 1; i <= m.NFIB; ++i)
                if (m.FIBS[size_t(i)].SHAPE == 3)
                    p.drawEllipse(v.ToScreen(m.FIBS[size_t(i)].X, m.FIBS[size_t(i)].Y), 2, 2);
            DRAW_AXES(p, v);
            DRAW_CENTER(p, v);
        }
        QCOMPARE(Picture(m), expected);
    }

    // The X and Y axes start at the reference point, the positive moment
    // vectors too: +Mxx along -X, +Myy along +Y, each with its words; the red
    // cross stays on top. A moved reference point takes them along.
    void axesAndMomentVectorsAtTheReferencePoint()
    {
        SectionModel m = Column();
        for (const QPointF& reference : {QPointF(0, 0), QPointF(250, -300)}) {
            m.SECTION_OX = reference.x();
            m.SECTION_OY = reference.y();
            const ViewTransform v(m, OUTER.width, OUTER.height);
            const QImage img = Picture(m);
            const QPoint c = v.ToScreen(0, 0);
            QCOMPARE(v.InputToScreen(reference.x(), reference.y()), c);
            QCOMPARE(At(img, c + QPoint(8, 0)), RED);
            QCOMPARE(At(img, c + QPoint(AXIS_LENGTH, 0)), AXIS_GREEN); // arrow tips
            QCOMPARE(At(img, c + QPoint(0, -AXIS_LENGTH)), AXIS_GREEN);
            QCOMPARE(At(img, c + QPoint(AXIS_LENGTH - 6, 3)), AXIS_GREEN);
            QCOMPARE(At(img, c + QPoint(-20, 0)), MOMENT_ORANGE);                       // +Mxx along -X
            QCOMPARE(At(img, c + QPoint(0, -20)), MOMENT_ORANGE);                       // +Myy along +Y
            QCOMPARE(At(img, c + QPoint(-MOMENT_VECTOR_LENGTH + 6, 3)), MOMENT_ORANGE); // two heads each
            QCOMPARE(At(img, c + QPoint(-MOMENT_VECTOR_LENGTH + 13, 3)), MOMENT_ORANGE);
            QCOMPARE(At(img, c + QPoint(3, -MOMENT_VECTOR_LENGTH + 6)), MOMENT_ORANGE);
            QCOMPARE(At(img, c + QPoint(3, -MOMENT_VECTOR_LENGTH + 13)), MOMENT_ORANGE);
            // The dash-dotted X axis beyond the cross, and nothing along -Y.
            int green = 0;
            for (int x = 12; x < AXIS_LENGTH - 8; ++x)
                green += At(img, c + QPoint(x, 0)) == AXIS_GREEN;
            QVERIFY(green > (AXIS_LENGTH - 20) / 2);
            QCOMPARE(At(img, c + QPoint(0, MOMENT_VECTOR_LENGTH / 2)), QColor(Qt::white));
        }
        // Without a section there is nothing to bend: no axes.
        SectionModel empty;
        StartUp(empty);
        QCOMPARE(Count(Picture(empty), AXIS_GREEN), 0);
        QCOMPARE(Count(Picture(empty), MOMENT_ORANGE), 0);
    }

    void unmeshedColumnShowsOnlyOutlineAndBars()
    {
        SectionModel m = Column();
        QCOMPARE(m.NFIB, 0);
        const ViewTransform v(m, OUTER.width, OUTER.height);
        const QImage img = Picture(m);
        for (const QColor& c : {NEAR_WHITE, LIGHT_GREY, AQUA, BLUE})
            QCOMPARE(Count(img, c), 0);
        for (int i = 1; i <= m.NBAR; ++i)
            QCOMPARE(At(img, v.InputToScreen(m.BARS[size_t(i)].X, m.BARS[size_t(i)].Y)), MAGENTA);
        QCOMPARE(At(img, v.InputToScreen(400, 0)), QColor(Qt::black));
        QCOMPARE(At(img, v.InputToScreen(0, 250)), QColor(Qt::white)); // inside, no fill

        // The outline flag and the bar flag take them away.
        m.DISPLAY_FLAGS[1] = false;
        m.DISPLAY_FLAGS[2] = false;
        const QImage bare = Picture(m);
        QCOMPARE(Count(bare, MAGENTA), 0);
        QCOMPARE(At(bare, v.InputToScreen(400, 0)), QColor(Qt::white));
    }

    void selectedBarsAreBlue()
    {
        SectionModel m = Column();
        AddSelectedBar(m, 3);
        const ViewTransform v(m, OUTER.width, OUTER.height);
        const QImage img = Picture(m);
        QCOMPARE(At(img, v.InputToScreen(m.BARS[3].X, m.BARS[3].Y)), BLUE);
        QCOMPARE(At(img, v.InputToScreen(m.BARS[4].X, m.BARS[4].Y)), MAGENTA);
    }

    // The window's canvas keeps the picture in its buffer and shows exactly it.
    void canvasShowsTheBufferedPicture()
    {
        SectionModel model;
        RecordingNotifier notifier;
        ui::MainWindow window(model, notifier);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        OpenSection(model, test::SourcePath("examples/column800x1000.sec"), window.CanvasSize());
        MeshSection(model, MeshSettings{"100", 0, 0, 0}, notifier, window.CanvasSize());
        window.DRAW_STRU();

        ui::SectionCanvas* canvas = window.canvas();
        QImage expected(canvas->size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            DRAW_STRU(p, model, ViewTransform(model, canvas->width(), canvas->height()));
        }
        QCOMPARE(canvas->Picture().convertToFormat(QImage::Format_RGB32), expected);
        const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown.save(QString::fromStdString(test::OutputPath("main-canvas-meshed.png")));
        QCOMPARE(shown, expected);
    }
};

QTEST_MAIN(SectionViewTest)
#include "SectionViewTest.moc"
