// The main window as the user first sees it.
#include "model/SectionModel.h"
#include "render/Canvas.h"
#include "support/Paths.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { korsec::render::InstallFontSubstitutes(); }

    void captionAndCanvas()
    {
        korsec::SectionModel model;
        korsec::StartUp(model);
        korsec::RecordingNotifier notifier;
        korsec::ui::MainWindow w(model, notifier);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("KOR Section v1.0 (2021-11-04)"));

        const QImage shot = w.canvas()->grab().toImage();
        shot.save(QString::fromStdString(korsec::test::OutputPath("main-window.png")));
        // White canvas with the title texts in the top-left corner.
        QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));
        int dark = 0;
        for (int y = 35; y < 100; ++y)
            for (int x = 10; x < 120; ++x)
                dark += shot.pixelColor(x, y).lightness() < 128;
        QVERIFY2(dark > 50, "the title texts are drawn");
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
