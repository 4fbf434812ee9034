// Charts and the section picture, drawn into images that are kept in the
// tests' output folder for a look.
#include "model/SectionFile.h"
#include "render/BuilderSketches.h"
#include "render/Canvas.h"
#include "render/Charts.h"
#include "render/DisplayString.h"
#include "render/SectionPicture.h"
#include "render/SurfaceAndMPhi.h"
#include "support/Paths.h"

#include <QImage>
#include <QtTest>

#include <cmath>

using namespace korsec;
using namespace korsec::render;

namespace {

// A closed P-M-like curve between the given extremes (points 1 .. 2N+2).
PMCurveData SampleCurve(double mmax, double pmin, double pmax, int N)
{
    // Slot 0 is unused, hence 2N+3 entries for 2N+2 points. The angle runs from 0 at point 1 to a
    // full turn at point 2N+2, so the last point falls on the first and closes the curve. Point 1
    // lies at pmin. With an odd number of steps no point falls at half a turn, so the highest
    // sampled P stays a little under pmax.
    PMCurveData c;
    c.N = N;
    c.P.assign(static_cast<size_t>(2 * N + 3), 0);
    c.M.assign(c.P.size(), 0);
    for (int i = 1; i <= 2 * N + 2; ++i) {
        const double t = 2 * M_PI * (i - 1) / (2 * N + 1);
        c.M[static_cast<size_t>(i)] = mmax * std::sin(t);
        c.P[static_cast<size_t>(i)] = (pmin + pmax) / 2 - (pmax - pmin) / 2 * std::cos(t);
    }
    return c;
}

// An elliptic Myy-Mzz contour of 800 by 1300 kNm, points 0 .. 24.
MMCurveData SampleContour()
{
    // Unlike the P-M curve this one counts from 0: N = 24 steps give 25 points, and point 24
    // returns to point 0.
    MMCurveData c;
    c.N = 24;
    for (int j = 0; j <= 24; ++j) {
        const double t = 2 * M_PI * j / 24;
        c.MX.push_back(800 * std::cos(t));
        c.MY.push_back(1300 * std::sin(t));
    }
    return c;
}

// Only exact matches count. Pixels blended with the background along a line's edge are left out,
// so the tests compare with loose lower bounds and not with exact numbers.
int CountColour(const QImage& img, QColor c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

// Turns a bare file name into a path in the tests' output folder, in the string type QImage::save
// takes.
QString Out(const char* name)
{
    return QString::fromStdString(test::OutputPath(name));
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name without it, which
// then runs once per row and reads its columns with QFETCH. Column names and types must agree
// between the two.
class RenderTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this once before all the other slots, so the font substitutes are in place
    // before any text is measured or drawn.
    void initTestCase() { InstallFontSubstitutes(); }

    void namesAreShownAsTheyWereMeant_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("ULS-1") << QString("ULS-1");
        // This row and the next hold the same name in two encodings and must show the same text.
        // The byte E9 followed by a plain "t" is not valid UTF-8, which is what tells the second
        // from the first.
        QTest::newRow("UTF-8") << QByteArray("B\xc3\xa9ton \xe2\x82\xac") << QString::fromUtf16(u"B\u00e9ton \u20ac");
        QTest::newRow("Windows-1252") << QByteArray("B\xe9ton \x80") << QString::fromUtf16(u"B\u00e9ton \u20ac");
    }

    void namesAreShownAsTheyWereMeant()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(DisplayString(bytes.toStdString()), shown);
    }

    void pmScalesAreTheCurvesExtent()
    {
        PMCurveData c = SampleCurve(1234, -2100, 7250, 30);
        const PMScales sc = PMChartScales(c);
        QVERIFY(sc.ok);
        // The expected maxima are taken from the samples, since no point falls exactly on 1234 or
        // 7250. Pmin can be a literal because point 1 sits on it: 2575 - 4675 = -2100.
        QCOMPARE(sc.Mlim, *std::max_element(c.M.begin(), c.M.end()));
        QCOMPARE(sc.Pmin, -2100.0);
        QCOMPARE(sc.Pmax, *std::max_element(c.P.begin(), c.P.end()));
        // All points at zero leave no extent to scale by, so the scales are reported as not ok. N
        // = 1 needs the 2N+3 = 5 entries given here.
        PMCurveData flat;
        flat.N = 1;
        flat.P.assign(5, 0);
        flat.M.assign(5, 0);
        QVERIFY(!PMChartScales(flat).ok);
        // A single NaN among otherwise good points is enough to reject the curve.
        c.M[3] = NAN;
        QVERIFY(!PMChartScales(c).ok);
    }

    // Round steps (1, 2 or 5 x 10^n) whose multiples enclose the range.
    void niceTicks_data()
    {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<int>("most");
        QTest::addColumn<double>("tickLo");
        QTest::addColumn<double>("tickHi");
        QTest::addColumn<double>("step");
        // Step 2000 gives 7 intervals from -4000 to 10000. Step 1000 would run from -3000 to 10000
        // in 13, too many even for the limit of 12 in the next row, so both rows expect the same
        // ticks.
        QTest::newRow("P of the example column") << -2356.0 << 9503.0 << 8 << -4000.0 << 10000.0 << 2000.0;
        QTest::newRow("the same with room for 12") << -2356.0 << 9503.0 << 12 << -4000.0 << 10000.0 << 2000.0;
        QTest::newRow("from 0") << 0.0 << 1340.0 << 8 << 0.0 << 1400.0 << 200.0;
        QTest::newRow("moments either side") << -1234.0 << 1234.0 << 8 << -1500.0 << 1500.0 << 500.0;
        // Step 0.1 would need 10 intervals, over the limit of 8, so 0.2 is taken and the ends move
        // out to 0.6. The next row allows 10 and gets the finer step.
        QTest::newRow("fractions") << -0.5 << 0.5 << 8 << -0.6 << 0.6 << 0.2;
        QTest::newRow("bounds on the steps") << -0.5 << 0.5 << 10 << -0.5 << 0.5 << 0.1;
        QTest::newRow("curvatures") << 0.0 << 0.0213 << 6 << 0.0 << 0.025 << 0.005;
        QTest::newRow("tiny") << 1e-9 << 3e-9 << 8 << 1e-9 << 3e-9 << 5e-10;
        // Bounds given the wrong way round yield the same ticks as the first row.
        QTest::newRow("reversed") << 9503.0 << -2356.0 << 8 << -4000.0 << 10000.0 << 2000.0;
        // A range of no width is widened about its value, so that there is still an axis to draw;
        // the row after does the same about zero.
        QTest::newRow("one value") << 5.0 << 5.0 << 8 << 4.4 << 5.6 << 0.2;
        QTest::newRow("zero") << 0.0 << 0.0 << 8 << -1.0 << 1.0 << 0.5;
        // A limit of 0 is treated as 2.
        QTest::newRow("two intervals at the least") << -1.0 << 1.0 << 0 << -1.0 << 1.0 << 1.0;
        // Bounds that are not finite fall back to a plain axis from 0 to 1 with one interval.
        QTest::newRow("not a number") << double(NAN) << 1.0 << 8 << 0.0 << 1.0 << 1.0;
        QTest::newRow("infinite") << 0.0 << double(INFINITY) << 8 << 0.0 << 1.0 << 1.0;
    }

    void niceTicks()
    {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(int, most);
        QFETCH(double, tickLo);
        QFETCH(double, tickHi);
        QFETCH(double, step);
        const Ticks t = NiceTicks(lo, hi, most);
        // The tolerance is relative, since a fixed one large enough for 10000 would accept
        // anything in the row around 1e-9. Where 0 is expected, the tolerance shrinks to
        // practically nothing.
        const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1e-300, std::fabs(b)); };
        QVERIFY2(near(t.lo, tickLo) && near(t.hi, tickHi) && near(t.step, step),
                 qPrintable(QString("%1 .. %2 step %3").arg(t.lo).arg(t.hi).arg(t.step)));
        QVERIFY(t.Intervals() <= std::max(2, most));
        // The last tick has to be the upper end exactly, so stepping from lo must not leave a
        // rounding remainder there.
        QCOMPARE(t.At(t.Intervals()), t.hi);
    }

    void tickLabels_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<QString>("label");
        // The number of decimals follows the step and not the value: step 2000 gives none, 0.2
        // gives one and 0.005 gives three.
        QTest::newRow("thousands") << -4000.0 << -4000.0 << 10000.0 << "-4000";
        QTest::newRow("tenths") << -0.6 << -0.6 << 0.6 << "-0.6";
        // In double arithmetic this sum is about 5.6e-17 and not 0; the label must still read as a
        // plain zero with the axis's one decimal.
        QTest::newRow("zero without sign") << 0.2 - 0.6 + 0.4 << -0.6 << 0.6 << "0.0";
        QTest::newRow("thousandths") << 0.015 << 0.0 << 0.025 << "0.015";
        QTest::newRow("tiny") << 1.5e-9 << 1e-9 << 3e-9 << "1.5E-009";
    }

    void tickLabels()
    {
        QFETCH(double, value);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(QString, label);
        // The ticks come from the same limit of 8 as most rows of niceTicks, so -0.6 .. 0.6 has
        // step 0.2 here as well.
        QCOMPARE(QString::fromStdString(TickLabel(value, NiceTicks(lo, hi, 8))), label);
    }

    // Labels 7 pixels a character keep their gap; a short axis takes fewer,
    // larger steps.
    void fittedTicksLeaveRoomForTheirLabels()
    {
        // A fixed width per character keeps the expected steps independent of the fonts installed.
        const auto width = [](const std::string& l) { return 7 * static_cast<int>(l.size()); };
        for (const int length : {120, 374, 4030})
            for (const auto& [lo, hi] : std::vector<std::pair<double, double>>{
                     {-2356, 9503}, {-1234, 1234}, {0, 0.0213}, {-45678, 123456}, {1e-9, 3e-9}}) {
                const Ticks t = FittedTicks(lo, hi, length, 8, width);
                int widest = 0;
                for (int k = 0; k <= t.Intervals(); ++k)
                    widest = std::max(widest, width(TickLabel(t.At(k), t)));
                // Every interval needs the widest label plus a gap of 8 pixels. Two intervals are
                // the least an axis can have, so there the labels may be tighter.
                QVERIFY2(
                    t.Intervals() == 2 || length >= t.Intervals() * (widest + 8),
                    qPrintable(
                        QString("%1 .. %2 on %3 px: %4 intervals").arg(lo).arg(hi).arg(length).arg(t.Intervals())));
                QVERIFY(t.lo <= lo && t.hi >= hi);
            }
        // Step 500 gives 6 intervals, and "-1500" is 35 pixels wide: 6 x 43 = 258 fits in 374 but
        // not in 120. On 120 pixels step 1000 still needs 4 x 43 = 172, so the axis goes to step
        // 2000 with 2 x 43 = 86.
        QCOMPARE(FittedTicks(-1234, 1234, 374, 8, width).step, 500.0);
        QCOMPARE(FittedTicks(-1234, 1234, 120, 8, width).step, 2000.0);
    }

    // On screen and on the printed page: the labels are round, lie outside
    // the plot area, where the curve is, and never on one another.
    void chartLabelsStayClearOfTheCurveAndEachOther_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("screen") << 1;
        QTest::newRow("printed") << 7;
    }

    void chartLabelsStayClearOfTheCurveAndEachOther()
    {
        QFETCH(int, scale);
        SectionModel m;
        StartUp(m);
        // The printed target is larger in pixels and has scale 7, which also multiplies the margin
        // handed to FitAxes below.
        const ChartTarget t{0, 0, scale == 1 ? 534 : 5150, scale == 1 ? 439 : 3720, scale};
        QImage img(t.W, t.H, QImage::Format_RGB32);
        if (scale != 1) { // the printer's resolution, so the font has its printed size
            // 47244 dots per metre are 1200 dots per inch. The resolution is set before the
            // painter is opened on the image.
            img.setDotsPerMeterX(47244);
            img.setDotsPerMeterY(47244);
        }
        QPainter p(&img);
        const PMCurveData c = SampleCurve(1234, -2356, 9503, 30);
        DrawPMChart(p, t, c, 0, m, {});
        // The axes are worked out a second time to learn where the labels went, so the ranges must
        // repeat the extremes of the curve above. This has to happen before p.end(), as both calls
        // measure text with the painter's font.
        const ChartAxes a = FitAxes(p, t, 80 * scale, -1234, 1234, -2356, 9503);
        const std::vector<TickLabelBox> labels = TickLabels(p.fontMetrics(), a);
        p.end();
        img.save(Out(scale == 1 ? "pm-chart-ticks.png" : "pm-chart-ticks-printed.png"));
        QStringList texts;
        for (size_t i = 0; i < labels.size(); ++i) {
            texts << labels[i].text;
            QVERIFY2(!labels[i].box.intersects(a.PlotArea()), qPrintable(labels[i].text));
            QVERIFY(QRect(0, 0, t.W, t.H).contains(labels[i].box));
            // Comparing each label with the earlier ones covers every pair once.
            for (size_t j = 0; j < i; ++j)
                QVERIFY2(!labels[i].box.intersects(labels[j].box), qPrintable(labels[i].text + " " + labels[j].text));
            // Red is the curve's colour, so one such pixel inside a label's box means that the
            // curve runs through the text.
            for (int y = labels[i].box.top(); y <= labels[i].box.bottom(); ++y)
                for (int x = labels[i].box.left(); x <= labels[i].box.right(); ++x)
                    QVERIFY(img.pixelColor(x, y) != QColor(255, 0, 0));
        }
        QVERIFY2(texts.contains("-2000") && texts.contains("10000") && texts.contains("0"),
                 qPrintable(texts.join(' ')));
        // Steps of 500, 1000 or 2000 all pass; a step of 200 would bring in labels such as 200 and
        // fail.
        for (const QString& l : texts)
            QVERIFY2(l.toInt() % 500 == 0, qPrintable(l));
    }

    void pmChartWithLoads()
    {
        SectionModel m;
        StartUp(m);
        m.NFORCE = 3;
        // Loads count from 1, so entry 0 is a blank and NFORCE is one less than the size of the
        // list.
        m.FORCES = {{}, {-3000, 400, 0, "A", 0}, {-500, 0, 0, "B", 0}, {-6000, 0, 900, "C", 0}};
        // QImage does not clear its pixels, so the colour counts below rely on the chart painting
        // its own background.
        QImage img(534, 439, QImage::Format_RGB32);
        QPainter p(&img);
        // Critical marking without a member check: no blue circle.
        DrawPMChart(p, {}, SampleCurve(1234, -2100, 7250, 30), 0, m, {true, true});
        p.end();
        img.save(Out("pm-chart.png"));
        QVERIFY(CountColour(img, QColor(255, 0, 0)) > 300); // the curve
        // Serves as the baseline for the second picture, which differs only in CRIT_FORCE. The
        // extra blue is then the critical mark, whatever else in the chart may be blue.
        const int blueWithout = CountColour(img, QColor(0, 0, 255));
        m.CRIT_FORCE = 3;
        QImage img2(534, 439, QImage::Format_RGB32);
        QPainter p2(&img2);
        DrawPMChart(p2, {}, SampleCurve(1234, -2100, 7250, 30), 0, m, {true, true});
        p2.end();
        img2.save(Out("pm-chart-critical.png"));
        QVERIFY(CountColour(img2, QColor(0, 0, 255)) > blueWithout + 10);
    }

    void mmChartAndEmptyChart()
    {
        SectionModel m;
        StartUp(m);
        const MMCurveData c = SampleContour();
        QImage img(534, 439, QImage::Format_RGB32);
        QPainter p(&img);
        DrawMMChart(p, {}, c, 1000, m, {});
        p.end();
        img.save(Out("mm-chart.png"));
        QVERIFY(CountColour(img, QColor(255, 0, 0)) > 300);

        QImage empty(534, 439, QImage::Format_RGB32);
        QPainter pe(&empty);
        // A curve without points must still give a picture, and no red at all even though both
        // kinds of load marks are asked for.
        DrawPMChart(pe, {}, PMCurveData{}, 0, m, {true, true});
        pe.end();
        empty.save(Out("pm-chart-empty.png"));
        QCOMPARE(CountColour(empty, QColor(255, 0, 0)), 0);
    }

    // A Myy-Mzz contour belongs to one axial force: a load is drawn on it only
    // when its own axial force lies within 5 % of the squash load (here
    // 20000 kN, so 1000 +- 1000 kN), and the legend says so.
    void mmChartDrawsOnlyTheLoadsOfItsAxialForce_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("critical");
        QTest::addColumn<QList<int>>("drawn");
        QTest::addColumn<bool>("criticalDrawn");
        QTest::addColumn<QStringList>("legend");
        const QString all = QString::fromUtf8("Loads at 1000 \u00b1 1000 kN (5 % of the squash load): 2 of 5");
        // Loads 2 and 5 have axial forces of 1500 and 1 kN, inside 0 .. 2000. The others, at 6000,
        // 2500 and -800 kN, lie outside.
        QTest::newRow("all") << true << 0 << QList<int>{2, 5} << false << QStringList{all};
        // Load 4 is critical but outside the band. The legend says that it is not drawn, so the
        // reader does not look for it in vain.
        QTest::newRow("critical outside")
            << false << 4 << QList<int>{} << false
            << QStringList{QString::fromUtf8("Critical WIND1 at -800 kN: outside 1000 \u00b1 1000 kN, not drawn")};
        QTest::newRow("both, critical within")
            << true << 2 << QList<int>{2, 5} << true
            << QStringList{all, QString::fromUtf8("Critical ULS2 at 1500 kN: within 1000 \u00b1 1000 kN")};
        // A critical number of 0 stands for no critical load, so nothing is drawn and the legend
        // stays empty.
        QTest::newRow("no check yet") << false << 0 << QList<int>{} << false << QStringList{};
    }

    void mmChartDrawsOnlyTheLoadsOfItsAxialForce()
    {
        QFETCH(bool, all);
        QFETCH(int, critical);
        QFETCH(QList<int>, drawn);
        QFETCH(bool, criticalDrawn);
        QFETCH(QStringList, legend);
        SectionModel m;
        StartUp(m);
        m.NFIB = 1;
        // Fibres count from 1 as well. The one fibre gives the squash load: 1e6 x 20 = 2e7 N =
        // 20000 kN, of which 5 % is the band of 1000 kN expected below.
        m.FIBS.resize(2);
        m.FIBS[1].TY = FIB_CONCRETE;
        m.FIBS[1].AREA = 1e6;
        m.FIBS[1].FC = 20;
        m.NFORCE = 5;
        // The first number is the axial force with the opposite sign to the chart's: -1500 is
        // shown as 1500 kN and 800 as -800 kN.
        m.FORCES = {{},
                    {-6000, 400, 0, "ULS1", 0},
                    {-1500, 300, 200, "ULS2", 0},
                    {-2500, 0, 600, "ULS3", 0},
                    {800, -300, 100, "WIND1", 0},
                    {-1, 100, -500, "G", 0}};
        m.CRIT_FORCE = critical;
        const MMLoadMarks marks = MMChartLoads(m, 1000, {all, true});
        QCOMPARE(marks.bandKN, 1000.0);
        QCOMPARE(QList<int>(marks.drawn.begin(), marks.drawn.end()), drawn);
        QCOMPARE(marks.criticalDrawn, criticalDrawn);
        QCOMPARE(marks.legend, legend);

        // Drawn: the critical circle is blue only when it is drawn.
        const MMCurveData c = SampleContour();
        // Draws the chart with the given marks and returns its blue pixels. Only the picture with
        // both marks on is kept, named after the data row with its spaces turned into hyphens.
        const auto blue = [&](LoadMarks lm) {
            QImage img(534, 439, QImage::Format_RGB32);
            QPainter p(&img);
            DrawMMChart(p, {}, c, 1000, m, lm);
            p.end();
            if (lm.all && lm.critical)
                img.save(
                    Out(qPrintable(QString("mm-chart-loads-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'))));
            return CountColour(img, QColor(0, 0, 255));
        };
        // The two pictures differ only in the request for the critical mark, so there must be more
        // blue exactly when the load lies within the band.
        QCOMPARE(blue({all, true}) > blue({all, false}), criticalDrawn);
    }

    void sectionPictureFitsTheOutlineNotTheBars()
    {
        SectionModel m;
        StartUp(m);
        OpenSection(m, test::SourcePath("examples/square400.sec"));
        double scr = 0, mx = 0, my = 0;
        CALC_POLY_ZONE_IMAGE(m, 400, 300, scr, mx, my);
        // The tighter direction decides: 300 pixels of height for 400 of section give 0.75, where
        // the width alone would allow 1.
        QCOMPARE(scr, 0.75);
        // Without concrete points the steel polygon is the outline. It measures 200 by 100, so 400
        // / 200 = 2 wins over 300 / 100 = 3, and the middle in X is 100.
        m.NCONC_POINT = 0;
        m.NSTEELPOLY = 1;
        m.STEEL_POLYS.resize(2);
        m.STEEL_POLYS[1].NPOINT = 4;
        m.STEEL_POLYS[1].PT = {{0, 0}, {200, 0}, {200, 100}, {0, 100}, {}};
        // If this far-off bar counted, the scale would drop below 400 / 5000 = 0.08.
        m.BARS[1] = {5000, 5000, 25};
        CALC_POLY_ZONE_IMAGE(m, 400, 300, scr, mx, my);
        QCOMPARE(scr, 2.0);
        QCOMPARE(mx, 100.0);
        QImage img(534, 439, QImage::Format_RGB32);
        QPainter p(&img);
        // The outline and bar 1 were altered above, so the example is opened again before it is
        // drawn.
        OpenSection(m, test::SourcePath("examples/square400.sec"));
        DrawSectionPicture(p, m, 0, 0, 534, 439);
        p.end();
        img.save(Out("section-picture.png"));
        QVERIFY(CountColour(img, QColor(255, 251, 240)) > 50000);
        QVERIFY(CountColour(img, QColor(255, 0, 0)) > 50);
    }

    void mphiChartAndSurface()
    {
        // Both lists start with the origin, and 20 points follow. The moment levels off towards
        // 1450 and reaches about 1440 at the last point, with a curvature of 0.018.
        std::vector<double> m{0}, phi{0};
        for (int i = 1; i <= 20; ++i) {
            phi.push_back(i * 0.0009);
            m.push_back(1450 * (1 - std::exp(-i / 4.0)));
        }
        QImage img(534, 439, QImage::Format_RGB32);
        QPainter p(&img);
        GEN_M_fai_CURVE_IMAGE(p, 534, 439, m, phi, 20, 0);
        p.end();
        img.save(Out("mphi-chart.png"));
        QVERIFY(CountColour(img, QColor(255, 0, 0)) > 300);

        PMMSurface s;
        SizePMMCurves(s.curves, 10);
        // Six curves at 0 to 150 degrees go all the way round, since each closed curve covers its
        // own direction and the opposite one. As in SampleCurve, the points run from 1 to 2N+2,
        // here 22 for N = 10, and the last meets the first.
        for (size_t r = 0; r < 6; ++r)
            for (int i = 1; i <= 22; ++i) {
                const double t = 2 * M_PI * (i - 1) / 21, a = 30.0 * static_cast<double>(r) * M_PI / 180;
                s.curves.P[r][static_cast<size_t>(i)] = 2000 - 5000 * std::cos(t);
                s.curves.MX[r][static_cast<size_t>(i)] = 1000 * std::sin(t) * std::sin(a);
                s.curves.MY[r][static_cast<size_t>(i)] = 1000 * std::sin(t) * std::cos(a);
            }
        // The surface is set up, dragged with the left button from (0, 0) to (60, 120) and zoomed
        // to fit, all without a painter. DrawPMMSurface then paints the state these calls leave in
        // s, so it has to come last.
        PMMDraw(s, "1.0", "1.0", "1.0", 10, 614, 517);
        PMMMouseDown(s, PMMButton::Left, 0, 0);
        PMMMouseUp(s, 60, 120, 614, 517);
        ZOOM_ALL(s, 614, 517);
        QImage surf(614, 517, QImage::Format_RGB32);
        QPainter ps(&surf);
        DrawPMMSurface(ps, s, 614, 517);
        ps.end();
        surf.save(Out("pmm-surface.png"));
        QVERIFY(CountColour(surf, QColor(0, 0, 255)) > 300);
        QVERIFY(CountColour(surf, QColor(255, 0, 0)) > 100);
    }

    void builderStripsHaveADrawingInEveryPanel()
    {
        const QImage typical = TypicalDiagramStrip(), steel = SteelDiagramStrip();
        typical.save(Out("typical-strip.png"));
        steel.save(Out("steel-strip.png"));
        QCOMPARE(typical.size(), QSize(3343, 172));
        QCOMPARE(steel.size(), QSize(2263, 172));
        // Counts the dark pixels of one panel, leaving out 3 pixels at either side so that lines
        // on or near a panel's border do not pass for a drawing.
        const auto inked = [](const QImage& img, int x0, int x1) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = x0 + 3; x < x1 - 3; ++x)
                    n += img.pixelColor(x, y).lightness() < 160;
            return n;
        };
        // The strip's 3343 pixels hold 15 panels of about 222.866, so the bounds are cut to whole
        // pixels for each panel, such as 222 to 445 for panel 1. Adding up a rounded width would
        // drift along the strip.
        for (int k = 0; k < 15; ++k)
            QVERIFY2(inked(typical, static_cast<int>(222.866 * k), static_cast<int>(222.866 * (k + 1))) > 200,
                     qPrintable(QString("typical panel %1").arg(k)));
        // Ten panels of 226.3 make up the 2263 pixels of the steel strip.
        for (int k = 0; k < 10; ++k)
            QVERIFY2(inked(steel, static_cast<int>(226.3 * k), static_cast<int>(226.3 * (k + 1))) > 200,
                     qPrintable(QString("steel panel %1").arg(k)));
    }
};

// Creates the application object before the tests run; fonts and text drawing in Qt depend on it.
QTEST_MAIN(RenderTest)
#include "RenderTest.moc"
