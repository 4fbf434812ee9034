// The file names of the window pictures taken by KORSEC_SCREENSHOTS runs.
#include "ui/screenshots/Screenshots.h"
#include "ui/main/WindowHost.h"

#include <QSet>
#include <QtTest>

using korsec::ui::ScreenshotName;

// Checks the naming rule in two ways: on fixed captions with their expected results, and on the
// captions of the real windows, where only usable and distinct names matter.
class ScreenshotNamesTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test pairs this with NameFromCaption by its name and runs that test once per row. Values
    // are streamed in the order of the columns.
    void NameFromCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("name");
        // Letters become lower case and each run of other characters becomes one dash, with none
        // at the ends: the blank and bracket in "v1.0 (2021" give the single dash of "0-2021".
        QTest::newRow("main") << "KOR Section v1.0 (2021-11-04)" << "" << "kor-section-v1-0-2021-11-04.png";
        QTest::newRow("main meshed") << "KOR Section v1.0 (2021-11-04)" << "meshed"
                                     << "kor-section-v1-0-2021-11-04-meshed.png";
        QTest::newRow("trailing blank") << "General Setting " << "" << "general-setting.png";
        QTest::newRow("slashes and dashes") << "P-M/Myy-Mzz Curve Analysis" << ""
                                            << "p-m-myy-mzz-curve-analysis.png";
        QTest::newRow("leading and doubled") << "  Move   Rebars" << "" << "move-rebars.png";
        QTest::newRow("variant is cleaned too") << "Display Setting" << "Zoom In!" << "display-setting-zoom-in.png";
        // A caption that cleans to nothing takes its joining dash with it, so the name does not
        // start with "-".
        QTest::newRow("no letters in caption") << " -- " << "meshed" << "meshed.png";
        // The File menu's pictures: opened from the empty window, and with the
        // opened file under "Recent Files".
        QTest::newRow("file menu of the window") << "Untitled[*] — KOR Section" << "file-menu"
                                                 << "untitled-kor-section-file-menu.png";
        QTest::newRow("file menu") << "" << "file-menu" << "file-menu.png";
        QTest::newRow("recent files") << "Recent Files" << "menu" << "recent-files-menu.png";
        QTest::newRow("toolbar") << "Toolbar" << "text-under-icons" << "toolbar-text-under-icons.png";
    }

    void NameFromCaption()
    {
        // QFETCH declares a local variable and finds its column by that same name, so the two must
        // match in spelling and type.
        QFETCH(QString, caption);
        QFETCH(QString, variant);
        QFETCH(QString, name);
        QCOMPARE(ScreenshotName(caption, variant), name);
    }

    // Two windows never write the same picture.
    void EveryWindowHasItsOwnName()
    {
        using korsec::ui::WindowId;
        QSet<QString> names;
        for (std::size_t i = 0; i < korsec::ui::WINDOW_COUNT; ++i) {
            const auto id = static_cast<WindowId>(i);
            if (id == WindowId::Splash)
                continue;
            // Compared after cleaning, so two captions that differ only in case or punctuation
            // count as a clash. A bare ".png" means the caption left nothing to name the file by.
            const QString name = ScreenshotName(korsec::ui::WindowCaption(id));
            QVERIFY2(name != ".png", korsec::ui::WindowCaption(id));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
        }
    }
};

QTEST_MAIN(ScreenshotNamesTest)
#include "ScreenshotNamesTest.moc"
