// The charts on screen: drawn at the size their widget has, copied to the
// clipboard and saved as PNG and SVG from their context menu; the surface
// turned with the mouse stays whole and names its axes.
#include "render/Charts.h"
#include "analysis/PMMRun.h"
#include "render/Canvas.h"
#include "render/SectionPicture.h"
#include "render/SurfaceAndMPhi.h"
#include "support/AnalysisFixture.h"
#include "ui/analysis/MPhiWindow.h"
#include "ui/analysis/PMMSurfaceWindow.h"
#include "ui/widgets/ChartBox.h"
#include "ui/widgets/StatusPanels.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QtTest>

#include <functional>

using namespace korsec;
using korsec::test::Click;
using korsec::ui::ChartBox;
using korsec::ui::WindowId;

namespace {

constexpr int RUN_TIMEOUT_MS = 600000;

QImage Drawn(QSize size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    draw(p);
    return image;
}

// The P-M chart of the example column about X, as the window shows it.
struct PMChart : test::ColumnFixture {
    PMChart()
    {
        ui::AnalysisWindow& w = Show<ui::AnalysisWindow>(WindowId::Analysis);
        Click(w.runPMButton());
        RecordingNotifier rn;
        SectionModel ref = model;
        InteractionCurves c(rn);
        angle = RunPMAnalysis(ref, c, PMCurveForm{});
        curve = render::PMData(c);
    }
    ChartBox& Chart() { return *Analysis().chart(); }
    QImage Expected(QSize size) const
    {
        return Drawn(size, [&](QPainter& p) {
            render::DrawPMChart(p, {0, 0, size.width(), size.height(), 1}, curve, angle, model, {});
        });
    }
    double angle = 0;
    render::PMCurveData curve;
};

// Pixels that are not the white background, within RECT.
int Inked(const QImage& image, const QRect& rect)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

QRect BlueBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The surface window with the example's surface drawn.
struct SurfaceChart : test::MeshedColumn {
    SurfaceChart() : w(Show<ui::PMMSurfaceWindow>(WindowId::Surface))
    {
        model.PM_NSTEP = 6;
        QSignalSpy finished(&w, &ui::PMMSurfaceWindow::RunFinished);
        QTest::mouseClick(w.runButton(), Qt::LeftButton);
        finished.wait(RUN_TIMEOUT_MS);
    }
    // The left button turns the surface: a third of the picture's height
    // turns it by 60 degrees to show the axial forces.
    void Turn(QPoint from, QPoint to, int steps)
    {
        QWidget* image = w.image();
        QTest::mousePress(image, Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(image, from + (to - from) * i / steps);
        QTest::mouseRelease(image, Qt::LeftButton, {}, to);
    }
    bool NodesOnThePicture() const
    {
        const QSize size = w.image()->size();
        for (int i = 1; i <= w.Surface().NodeCount(); ++i) {
            const PMMNode& q = w.Surface().nodes[static_cast<size_t>(i)];
            if (!QRect(QPoint(0, 0), size).contains(q.DX, q.DY))
                return false;
        }
        return true;
    }
    ui::PMMSurfaceWindow& w;
};

} // namespace

class ChartsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { render::InstallFontSubstitutes(); }

    // A chart resized is drawn again at its new size, not stretched: it is
    // the chart the render routine draws at that size.
    void chartIsDrawnAtTheSizeOfItsWidget()
    {
        PMChart f;
        ChartBox& chart = f.Chart();
        QVERIFY(chart.width() >= 534 && chart.height() >= 439); // the standard chart, or the room the layout gives
        QCOMPARE(f.Analysis().Picture(), f.Expected(chart.size()));
        chart.setMinimumSize(1, 1); // smaller than the window lets it be, to draw it small too
        for (const QSize size : {QSize(800, 620), QSize(400, 300)}) {
            chart.resize(size);
            QCOMPARE(chart.Picture().size(), size * chart.devicePixelRatioF());
            QCOMPARE(chart.Picture(), f.Expected(size));
            QCOMPARE(chart.grab().toImage().convertToFormat(QImage::Format_RGB32), f.Expected(size));
        }
    }

    // The moment-curvature chart and the section picture follow their widget too.
    void everyChartFollowsItsWidget()
    {
        test::ColumnFixture f;
        ui::AnalysisWindow& a = f.Show<ui::AnalysisWindow>(WindowId::Analysis);
        Click(a.sectionImageButton());
        a.chart()->resize(700, 500);
        QCOMPARE(a.Picture(),
                 Drawn({700, 500}, [&](QPainter& p) { render::DrawSectionPicture(p, f.model, 0, 0, 700, 500); }));

        auto& m = f.Show<ui::MPhiWindow>(WindowId::MPhi);
        Click(m.runButton());
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});
        const QImage small = m.chart()->Picture();
        m.chart()->resize(760, 560);
        QCOMPARE(m.chart()->Picture().size(), QSize(760, 560));
        QCOMPARE(m.chart()->Render(small.size()), small);
        QVERIFY(Inked(m.chart()->Picture(), QRect(600, 100, 150, 400)) > 50); // the curve reaches the new room
    }

    // "Copy Chart" puts the chart as on screen on the clipboard.
    void copyPutsTheChartOnTheClipboard()
    {
        PMChart f;
        QApplication::clipboard()->clear();
        f.Chart().copyAction()->trigger();
        const QImage copied = QApplication::clipboard()->image();
        QCOMPARE(copied.size(), f.Chart().size());
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), f.Expected(f.Chart().size()));
    }

    // "Save Chart as PNG…" and "…SVG…" ask for the name through the program's
    // dialogs, write files that read back, and the status bar names them.
    void savesPngAndSvg()
    {
        PMChart f;
        const QString png = f.Temp("pm.png"), svg = f.Temp("pm");
        f.dialogs->saveNames = {png, svg};
        f.Chart().savePngAction()->trigger();
        QCOMPARE(f.dialogs->filters.takeFirst(), QString("PNG Image|*.png"));
        QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), f.Expected(f.Chart().size()));
        QCOMPARE(f.window.UpperStatus()->Message(), "Saved " + QDir::toNativeSeparators(png));

        f.Chart().saveSvgAction()->trigger();
        QCOMPARE(f.dialogs->filters.takeFirst(), QString("SVG Image|*.svg"));
        const QString written = svg + ".svg"; // the pattern's extension, as the dialog adds it
        const QString text = QString::fromStdString(test::FileText(written));
        QVERIFY(text.contains("<svg"));
        QVERIFY(text.contains("<text"));
        QSvgRenderer reader(written);
        QVERIFY(reader.isValid());
        QCOMPARE(reader.viewBox(), QRect(QPoint(0, 0), f.Chart().size()));
        QCOMPARE(f.window.UpperStatus()->Message(), "Saved " + QDir::toNativeSeparators(written));
        QCOMPARE(f.notifier.messages, std::vector<std::string>{});

        // Cancelled: nothing written, nothing said.
        f.window.UpperStatus()->SetMessage(QString());
        f.Chart().savePngAction()->trigger();
        QCOMPARE(f.window.UpperStatus()->Message(), QString());
    }

    // A file that cannot be written says why; the status bar does not claim it.
    void unwritableSaveSaysWhy()
    {
        PMChart f;
        f.dialogs->saveNames = {f.Temp("no-such-folder/pm.png")};
        f.Chart().savePngAction()->trigger();
        QCOMPARE(f.notifier.messages.size(), size_t{1});
        QVERIFY(!f.window.UpperStatus()->Message().startsWith("Saved"));
    }

    // The right button opens the chart's menu with its three commands.
    void contextMenuOffersCopyAndSaves()
    {
        PMChart f;
        ChartBox& chart = f.Chart();
        const QPoint at(100, 100);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, chart.mapToGlobal(at));
        QApplication::sendEvent(&chart, &e);
        QMenu* menu = nullptr;
        for (QMenu* m : chart.findChildren<QMenu*>())
            if (m->isVisible())
                menu = m;
        QVERIFY(menu);
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                texts << a->text();
        QCOMPARE(texts, (QStringList{"Copy Chart", "Save Chart as PNG…", "Save Chart as SVG…"}));
        menu->close();
    }

    // Turned with the mouse from the view "Run" leaves (along the P axis), the
    // surface stays whole on the picture at every move: its lines keep clear
    // of the edges, as after "Draw".
    void turnedSurfaceStaysWhole()
    {
        SurfaceChart f;
        QVERIFY(f.w.Surface().NodeCount() > 0);
        const QSize size = f.w.image()->size();
        const QPoint from(150, 400);
        f.Turn(from, from + QPoint(size.width() / 3, -size.height() / 3), 12);
        QVERIFY(f.NodesOnThePicture());
        const QRect dragged = BlueBox(f.w.image()->Picture());
        QVERIFY(QRect(2, 2, size.width() - 4, size.height() - 4).contains(dragged));

        QTest::mouseClick(f.w.drawButton(), Qt::LeftButton); // fitted to the turned view
        const QRect drawn = BlueBox(f.w.image()->Picture());
        QVERIFY(QRect(2, 2, size.width() - 4, size.height() - 4).contains(drawn));
        // Both show the whole surface: the same shape, at most as large as the fit.
        QVERIFY(dragged.width() <= drawn.width() + 2 && dragged.height() <= drawn.height() + 2);
        QVERIFY(std::abs(dragged.width() * drawn.height() - dragged.height() * drawn.width()) <
                0.05 * drawn.width() * drawn.height());
    }

    // The axes carry their titles and values: the SVG of the surface holds
    // them as text.
    void surfaceAxesCarryTitlesAndValues()
    {
        SurfaceChart f;
        const QPoint from(150, 400);
        f.Turn(from, from + QPoint(f.w.image()->width() / 3, -f.w.image()->height() / 3), 6);
        const QString svg = QDir::temp().filePath("korsec-charts-surface.svg");
        f.dialogs->saveNames = {svg};
        f.w.image()->saveSvgAction()->trigger();
        const QString text = QString::fromStdString(test::FileText(svg));
        QFile::remove(svg);
        for (const char* title : {"Myy [kNm]", "Mxx [kNm]", "P [kN]"})
            QVERIFY2(text.contains(QString(">%1</text>").arg(title)), title);
        const QRegularExpression value(">-?[0-9]+(\\.[0-9]+)?</text>");
        QVERIFY(text.count(value) >= 6);
    }

    // A surface window made larger shows the surface larger, still whole;
    // "Save Image" keeps its size.
    void surfaceGrowsWithItsPicture()
    {
        SurfaceChart f;
        const QRect before = BlueBox(f.w.image()->Picture());
        f.w.image()->resize(ui::PMMSurfaceWindow::IMAGE_WIDTH * 3 / 2, ui::PMMSurfaceWindow::IMAGE_HEIGHT * 3 / 2);
        const QImage grown = f.w.image()->Picture();
        QCOMPARE(grown.size(), f.w.image()->size());
        QVERIFY(f.NodesOnThePicture());
        const QRect after = BlueBox(grown);
        QVERIFY(after.width() > before.width() * 1.4);
        const QString bmp = QDir::temp().filePath("korsec-charts-surface.bmp");
        f.dialogs->saveNames = {bmp};
        QTest::mouseClick(f.w.saveImageButton(), Qt::LeftButton);
        QCOMPARE(QImage(bmp).size(), QSize(ui::PMMSurfaceWindow::IMAGE_WIDTH, ui::PMMSurfaceWindow::IMAGE_HEIGHT));
        QFile::remove(bmp);
    }
};

QTEST_MAIN(ChartsTest)
#include "ChartsTest.moc"
