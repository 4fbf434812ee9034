// The program at 200 % scaling: the charts and the section canvas keep a
// back buffer of twice their size in pixels, drawn at that resolution, so
// lines and text are as sharp as the screen allows.
#include "render/Canvas.h"
#include "render/Charts.h"
#include "support/AnalysisFixture.h"
#include "ui/widgets/ChartBox.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

using namespace korsec;
using korsec::test::Click;

class HighDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        render::InstallFontSubstitutes();
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    // The chart's buffer has two pixels per unit each way and is the chart
    // drawn on a painter of that ratio: at the logical size, in finer pixels.
    void chartBufferHasTwiceThePixels()
    {
        test::ColumnFixture f;
        auto& w = f.Show<ui::AnalysisWindow>(ui::WindowId::Analysis);
        Click(w.runPMButton());
        ui::ChartBox& chart = *w.chart();
        QCOMPARE(chart.devicePixelRatioF(), 2.0);
        const QImage& picture = chart.Picture();
        QCOMPARE(picture.size(), chart.size() * 2);
        QCOMPARE(picture.devicePixelRatio(), 2.0);

        RecordingNotifier rn;
        SectionModel ref = f.model;
        InteractionCurves c(rn);
        const double angle = RunPMAnalysis(ref, c, PMCurveForm{});
        QImage expected(chart.size() * 2, QImage::Format_RGB32);
        expected.setDevicePixelRatio(2);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            render::DrawPMChart(p, {0, 0, chart.width(), chart.height(), 1}, render::PMData(c), angle, ref, {});
        }
        QCOMPARE(picture, expected);

        chart.resize(600, 500);
        QCOMPARE(chart.Picture().size(), QSize(1200, 1000));
    }

    // Lines and text are drawn in device pixels: the picture has far fewer
    // in-between pixels than the same chart drawn at half the pixels and
    // scaled up, which blurs every edge.
    void chartLinesAreSharp()
    {
        test::ColumnFixture f;
        auto& w = f.Show<ui::AnalysisWindow>(ui::WindowId::Analysis);
        Click(w.runPMButton());
        const QImage sharp = w.chart()->Picture();
        const QImage blurred = w.chart()
                                   ->Render(w.chart()->size(), 1)
                                   .scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const auto between = [](const QImage& image) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    const int lo = std::min({c.red(), c.green(), c.blue()});
                    const int hi = std::max({c.red(), c.green(), c.blue()});
                    n += lo > 0 && hi < 255;
                }
            return n;
        };
        QVERIFY2(2 * between(sharp) < between(blurred),
                 qPrintable(QString("%1 %2").arg(between(sharp)).arg(between(blurred))));
    }

    // The section canvas of the main window: twice the pixels too.
    void canvasBufferHasTwiceThePixels()
    {
        test::MeshedColumn f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto* canvas = f.window.canvas();
        QCOMPARE(canvas->Picture().size(), canvas->size() * 2);
        QCOMPARE(canvas->Picture().devicePixelRatio(), 2.0);
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    HighDpiTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "HighDpiTest.moc"
