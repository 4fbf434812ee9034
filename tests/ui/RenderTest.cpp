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

int CountColour(const QImage& img, QColor c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

QString Out(const char* name) { return QString::fromStdString(test::OutputPath(name)); }

} // namespace

class RenderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    void namesAreShownAsTheyWereMeant_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("ULS-1") << QString("ULS-1");
        QTest::newRow("UTF-8") << QByteArray("B\xc3\xa9ton \xe2\x82\xac") << QString::fromUtf16(u"B\u00e9ton \u20ac");
        QTest::newRow("Windows-1252") << QByteArray("B\xe9ton \x80") << QString::fromUtf16(u"B\u00e9ton \u20ac");
    }

    void namesAreShownAsTheyWereMeant()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(DisplayString(bytes.toStdString()), shown);
    }

    void pmScalesOfTheExampleRange()
    {
        PMCurveData c = SampleCurve(1234, -2100, 7250, 30);
        const PMScales sc = PMChartScales(c);
        QVERIFY(sc.ok);
        QCOMPARE(sc.Mlim, 1500.0);
        QCOMPARE(sc.Pbot, -3000.0);
        QCOMPARE(sc.Ptop, 8000.0);
        const std::vector<std::string> f = GridLabels(sc.Pbot, sc.Ptop);
        QCOMPARE(f, (std::vector<std::string>{"-3000", "-1625", "-250", "1125", "2500", "3875", "5250", "6625", "8000"}));
        QCOMPARE(GridLabels(-1500, 1500)[1], std::string("-1125"));
        c.M[5] = 1500; // a largest moment of exactly 1500 keeps Mlim at 1500
        QCOMPARE(PMChartScales(c).Mlim, 1500.0);
        PMCurveData flat;
        flat.N = 1;
        flat.P.assign(5, 0);
        flat.M.assign(5, 0);
        QVERIFY(!PMChartScales(flat).ok);
    }

    void pmChartWithLoads()
    {
        SectionModel m;
        StartUp(m);
        m.NFORCE = 3;
        m.FORCES = {{}, {-3000, 400, 0, "A", 0}, {-500, 0, 0, "B", 0}, {-6000, 0, 900, "C", 0}};
        QImage img(534, 439, QImage::Format_RGB32);
        QPainter p(&img);
        // Critical marking without a member check: no blue circle.
        DrawPMChart(p, {}, SampleCurve(1234, -2100, 7250, 30), 0, m, {true, true});
        p.end();
        img.save(Out("pm-chart.png"));
        QVERIFY(CountColour(img, QColor(255, 0, 0)) > 300); // the curve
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
        MMCurveData c;
        c.N = 24;
        for (int j = 0; j <= 24; ++j) {
            const double t = 2 * M_PI * j / 24;
            c.MX.push_back(800 * std::cos(t));
            c.MY.push_back(1300 * std::sin(t));
        }
        QImage img(534, 439, QImage::Format_RGB32);
        QPainter p(&img);
        DrawMMChart(p, {}, c, 1000, m, {});
        p.end();
        img.save(Out("mm-chart.png"));
        QVERIFY(CountColour(img, QColor(255, 0, 0)) > 300);

        QImage empty(534, 439, QImage::Format_RGB32);
        QPainter pe(&empty);
        DrawPMChart(pe, {}, PMCurveData{}, 0, m, {true, true});
        pe.end();
        empty.save(Out("pm-chart-empty.png"));
        QCOMPARE(CountColour(empty, QColor(255, 0, 0)), 0);
    }

    void sectionPictureFitsTheOutlineNotTheBars()
    {
        SectionModel m;
        StartUp(m);
        OpenSection(m, test::SourcePath("examples/square400.sec"));
        double scr = 0, mx = 0, my = 0;
        CALC_POLY_ZONE_IMAGE(m, 400, 300, scr, mx, my);
        QCOMPARE(scr, 0.75);
        m.NCONC_POINT = 0;
        m.NSTEELPOLY = 1;
        m.STEEL_POLYS.resize(2);
        m.STEEL_POLYS[1].NPOINT = 4;
        m.STEEL_POLYS[1].PT = {{0, 0}, {200, 0}, {200, 100}, {0, 100}, {}};
        m.BARS[1] = {5000, 5000, 25};
        CALC_POLY_ZONE_IMAGE(m, 400, 300, scr, mx, my);
        QCOMPARE(scr, 2.0);
        QCOMPARE(mx, 100.0);
        QImage img(534, 439, QImage::Format_RGB32);
        QPainter p(&img);
        OpenSection(m, test::SourcePath("examples/square400.sec"));
        DrawSectionPicture(p, m, 0, 0, 534, 439);
        p.end();
        img.save(Out("section-picture.png"));
        QVERIFY(CountColour(img, QColor(255, 251, 240)) > 50000);
        QVERIFY(CountColour(img, QColor(255, 0, 0)) > 50);
    }

    void mphiChartAndSurface()
    {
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
        for (size_t r = 0; r < 6; ++r)
            for (int i = 1; i <= 22; ++i) {
                const double t = 2 * M_PI * (i - 1) / 21, a = 30.0 * static_cast<double>(r) * M_PI / 180;
                s.curves.P[r][static_cast<size_t>(i)] = 2000 - 5000 * std::cos(t);
                s.curves.MX[r][static_cast<size_t>(i)] = 1000 * std::sin(t) * std::sin(a);
                s.curves.MY[r][static_cast<size_t>(i)] = 1000 * std::sin(t) * std::cos(a);
            }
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
        const auto inked = [](const QImage& img, int x0, int x1) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = x0 + 3; x < x1 - 3; ++x)
                    n += img.pixelColor(x, y).lightness() < 160;
            return n;
        };
        for (int k = 0; k < 15; ++k)
            QVERIFY2(inked(typical, static_cast<int>(222.866 * k), static_cast<int>(222.866 * (k + 1))) > 200,
                     qPrintable(QString("typical panel %1").arg(k)));
        for (int k = 0; k < 10; ++k)
            QVERIFY2(inked(steel, static_cast<int>(226.3 * k), static_cast<int>(226.3 * (k + 1))) > 200,
                     qPrintable(QString("steel panel %1").arg(k)));
    }
};

QTEST_MAIN(RenderTest)
#include "RenderTest.moc"
