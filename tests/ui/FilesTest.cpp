// The main window keeps its files as a desktop program does: the title names
// the file and marks unsaved changes, the status bar says what was written,
// and the File menu lists the files last used.
#include "model/SectionModel.h"
#include "support/FakeDialogs.h"
#include "support/Paths.h"
#include "support/TemporarySettings.h"
#include "support/UserInput.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/RecentFiles.h"
#include "ui/widgets/StatusPanels.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

using korsec::FakeDialogs;
using korsec::RecordingNotifier;
using korsec::SectionModel;
using korsec::ui::MainWindow;

namespace {

// Built during static initialization, before main creates the application object; a QString needs
// none, but nothing that does may be added here.
const QString COLUMN = QString::fromStdString(korsec::test::SourcePath("examples/column800x1000.sec"));
const QString DASH = QString::fromUtf8("\u2014");

// A main window whose dialogs and messages are under the test's control. A test fills the fake
// dialogs first and then triggers the action, since the action asks for its file name while it
// runs.
struct Fixture {
    Fixture() : window(model, notifier)
    {
        // The raw pointer is taken before the move because the window owns the fakes afterwards;
        // it must not be used once the window is gone.
        auto owned = std::make_unique<FakeDialogs>();
        dialogs = owned.get();
        window.SetFileDialogs(std::move(owned));
    }
    QAction* MenuItem(const QString& menu, const QString& item) const
    {
        return korsec::test::MenuItem(window, menu, item);
    }
    void Trigger(const QString& menu, const QString& item) const
    {
        QAction* a = MenuItem(menu, item);
        // QVERIFY2 leaves this helper before a missing item is dereferenced, but the calling test
        // runs on, so a later comparison may fail as well.
        QVERIFY2(a, qPrintable(item));
        a->trigger();
    }
    void Open(const QString& path)
    {
        // Assignment replaces names left from an earlier call, so repeated calls open just the
        // path given.
        dialogs->openNames = {path};
        Trigger("File", "Open Section");
    }
    // The recent entries as the submenu lists them (the paths they open).
    QStringList Recent() const
    {
        // The clear entry carries no data and is skipped along with separators, so an empty list
        // gives no paths although the menu still has an action.
        QStringList paths;
        for (QAction* a : window.RecentFilesMenu()->actions())
            if (!a->isSeparator() && a->data().isValid())
                paths << a->data().toString();
        return paths;
    }
    // Relies on the clear entry being the last action, which it is even with no recent files;
    // last() needs a menu that is not empty.
    QAction* ClearItem() const { return window.RecentFilesMenu()->actions().last(); }
    void EditSection() const
    {
        // The button is found by its caption. If the caption changes, nothing is clicked and the
        // section stays unmodified without an error here.
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == "Delete All Section")
                QTest::mouseClick(b, Qt::LeftButton); // answered Yes
    }

    // The model and notifier are declared before the window because its constructor takes them; in
    // this order they also outlive it.
    SectionModel model;
    RecordingNotifier notifier{true};
    MainWindow window;
    FakeDialogs* dialogs = nullptr;
};

// Copies of the example section under other names, in a folder of the test.
struct Copies {
    QString Make(const QString& name)
    {
        // QFile::copy does not overwrite, so a name used twice keeps its first copy. The canonical
        // path is asked for after copying, as it is empty for a file that does not exist.
        const QString path = QFileInfo(dir.filePath(name)).absoluteFilePath();
        QFile::copy(COLUMN, path);
        return QFileInfo(path).canonicalFilePath();
    }
    // Deletes the folder with its files when it goes out of scope, so a Copies object must outlive
    // the windows that open its paths.
    QTemporaryDir dir;
};

} // namespace

class FilesTest : public QObject {
    Q_OBJECT

    std::optional<korsec::test::TemporarySettings> settings_;

  private slots:
    // Runs before each test function and each data row, so no recent list leaks between tests,
    // while two fixtures within one test share the same settings.
    void init() { settings_.emplace(); }
    void cleanup() { settings_.reset(); }

    void titleNamesTheFileAndMarksUnsavedChanges()
    {
        Fixture f;
        // Qt returns the title with its [*] placeholder unresolved, so the text is the same
        // whether or not there are changes; the mark is checked through isWindowModified.
        QCOMPARE(f.window.windowTitle(), "Untitled[*] " + DASH + " KOR Section");
        QVERIFY(!f.window.isWindowModified());

        f.Open(COLUMN);
        QCOMPARE(f.window.windowTitle(), "column800x1000.sec[*] " + DASH + " KOR Section");
        QVERIFY(!f.window.isWindowModified());

        f.EditSection();
        QVERIFY(f.window.IsModified() && f.window.isWindowModified());

        QTemporaryDir dir;
        // The name is given without a suffix, and the title expected below shows that saving adds
        // .sec.
        f.dialogs->saveNames << dir.filePath("edited");
        f.Trigger("File", "Save Section As");
        QCOMPARE(f.window.windowTitle(), "edited.sec[*] " + DASH + " KOR Section");
        QVERIFY(!f.window.isWindowModified());

        f.Trigger("File", "New Section");
        QCOMPARE(f.window.windowTitle(), "Untitled[*] " + DASH + " KOR Section");
        QVERIFY(!f.window.isWindowModified());
    }

    // Every file the main window writes is named in the status bar after.
    void statusBarNamesTheFileWritten_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The last column is just the start of the message; the test appends the path, which is
        // known once its temporary folder exists.
        QTest::newRow("save as") << "File" << "Save Section As" << "copy.sec" << "Saved ";
        QTest::newRow("dxf export") << "CAD" << "Export DXF File" << "outline.dxf"
                                    << "Exported the section to the DXF file ";
    }
    void statusBarNamesTheFileWritten()
    {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(QString, message);
        Fixture f;
        f.Open(COLUMN);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        f.dialogs->saveNames << path;
        f.Trigger(menu, item);
        QVERIFY(QFile::exists(path));
        QCOMPARE(f.window.UpperStatus()->Message(), message + QDir::toNativeSeparators(path));
        // Success goes to the status bar alone; a message in the notifier would mean that
        // something was reported to the user.
        QVERIFY(f.notifier.messages.empty());
    }

    void saveAndXtractExportSayWhereTheyWrote()
    {
        Fixture f;
        Copies copies;
        // Save Section writes over the file that was opened, so a copy is used to leave the
        // example intact for other tests.
        const QString path = copies.Make("a.sec");
        f.Open(path);
        f.EditSection();
        f.Trigger("File", "Save Section"); // to the file it came from, without asking
        QCOMPARE(f.window.UpperStatus()->Message(), "Saved " + QDir::toNativeSeparators(path));

        const QString xtract = copies.dir.filePath("a.xtr");
        f.dialogs->saveNames << xtract;
        // The button is picked by position, so inserting one before it in the tool bar makes this
        // click another.
        f.window.ToolButtons()[3]->click(); // "XTRACT export"
        QCOMPARE(f.window.UpperStatus()->Message(),
                 "Exported the section to the XTRACT file " + QDir::toNativeSeparators(xtract));

        // A cancelled save writes nothing and says nothing.
        f.window.UpperStatus()->SetMessage(QString());
        // The export used up the one queued name, so the dialog has none to return and the save
        // counts as cancelled.
        f.Trigger("File", "Save Section As");
        QCOMPARE(f.window.UpperStatus()->Message(), QString());
    }

    // The list the menu shows, kept apart from the window.
    void recentListNewestFirstWithoutDuplicates()
    {
        using korsec::ui::WithRecentFile;
        Copies copies;
        const QString a = copies.Make("a.sec"), b = copies.Make("b.sec");
        QStringList list = WithRecentFile({}, a);
        list = WithRecentFile(list, b);
        QCOMPARE(list, QStringList({b, a}));
        // The same file written another way, or through a link, moves to the front.
        list = WithRecentFile(list, copies.dir.path() + "/./a.sec");
        QCOMPARE(list, QStringList({a, b}));
        QVERIFY(QFile::link(b, copies.dir.filePath("link.sec")));
        list = WithRecentFile(list, copies.dir.filePath("link.sec"));
        QCOMPARE(list, QStringList({b, a}));
        // Ten new files on top of b and a make twelve; the list keeps the newest eight, n9 down to
        // n2, and a and b drop off the end.
        for (int i = 0; i < 10; ++i)
            list = WithRecentFile(list, copies.Make(QString("n%1.sec").arg(i)));
        QCOMPARE(list.size(), korsec::ui::RECENT_FILE_COUNT);
        QCOMPARE(list.first(), copies.dir.filePath("n9.sec"));
        QCOMPARE(list.last(), copies.dir.filePath("n2.sec"));
        // n5 is among the eight kept, so removing it leaves seven.
        QCOMPARE(korsec::ui::WithoutRecentFile(list, copies.dir.filePath("n5.sec")).size(), 7);
    }

    void recentFilesMenuAfterOpeningAndSaving()
    {
        Copies copies;
        const QString a = copies.Make("a.sec"), b = copies.Make("b.sec");
        {
            // The block destroys this window before the next one is built, so the second can get
            // the list just from the stored settings.
            Fixture f;
            QVERIFY(f.Recent().isEmpty());
            QCOMPARE(f.ClearItem()->text(), QString("Clear Recent Files"));
            QVERIFY(!f.ClearItem()->isEnabled());

            f.Open(a);
            f.Open(b);
            QCOMPARE(f.Recent(), QStringList({b, a}));
            // The entry's text has a number as its keyboard shortcut and native separators, while
            // its data holds the plain path that Recent compares.
            QCOMPARE(f.window.RecentFilesMenu()->actions().first()->text(), "&1 " + QDir::toNativeSeparators(b));
            f.Open(a);
            QCOMPARE(f.Recent(), QStringList({a, b}));
            f.dialogs->saveNames << copies.dir.filePath("c.sec");
            f.Trigger("File", "Save Section As");
            QCOMPARE(f.Recent(), QStringList({copies.dir.filePath("c.sec"), a, b}));
        }
        {
            Fixture g; // the next run of the program finds the list again
            QCOMPARE(g.Recent(), QStringList({copies.dir.filePath("c.sec"), a, b}));
            // Three stored entries and ten opened files make thirteen, cut to eight: n9 to n2
            // stay, and c, a and b fall off.
            for (int i = 0; i < 10; ++i)
                g.Open(copies.Make(QString("n%1.sec").arg(i)));
            QCOMPARE(g.Recent().size(), 8);
            QCOMPARE(g.Recent().first(), copies.dir.filePath("n9.sec"));
            QVERIFY(g.ClearItem()->isEnabled());
            g.ClearItem()->trigger();
            QVERIFY(g.Recent().isEmpty());
            QVERIFY(!g.ClearItem()->isEnabled());
        }
        // A third window shows that clearing reached the settings and not merely the menu of the
        // second.
        QVERIFY(Fixture().Recent().isEmpty());
    }

    void choosingARecentEntryOpensIt()
    {
        Copies copies;
        const QString a = copies.Make("a.sec"), b = copies.Make("b.sec");
        Fixture f;
        f.Open(a);
        f.Open(b);
        // The list is b, a at this point, so index 1 is a. Opening it moves it to the front, and
        // index 1 then means b.
        f.window.RecentFilesMenu()->actions()[1]->trigger(); // "a.sec"
        QCOMPARE(f.window.FileName(), a);
        QVERIFY(f.model.NBAR > 0);
        QCOMPARE(f.Recent(), QStringList({a, b}));

        // Unsaved changes: the same question as Open; Cancel keeps the section.
        f.EditSection();
        f.dialogs->answer = FakeDialogs::Answer::Cancel;
        f.window.RecentFilesMenu()->actions()[1]->trigger(); // "b.sec"
        QCOMPARE(f.dialogs->saveQuestions, 1);
        QCOMPARE(f.window.FileName(), a);
        QVERIFY(f.window.IsModified());
        f.dialogs->answer = FakeDialogs::Answer::No;
        // The cancelled attempt left the order alone, so index 1 is still b. The question count
        // adds up over both attempts.
        f.window.RecentFilesMenu()->actions()[1]->trigger();
        QCOMPARE(f.dialogs->saveQuestions, 2);
        QCOMPARE(f.window.FileName(), b);
        QVERIFY(!f.window.IsModified() && f.model.NBAR > 0);

        // A file gone since: said so, taken off the list, the section stays.
        QVERIFY(QFile::remove(a));
        // Opening b made the order b, a, so index 1 is the file just removed. The actions are
        // fetched anew each time because the list changes between steps.
        f.window.RecentFilesMenu()->actions()[1]->trigger();
        QCOMPARE(f.window.FileName(), b);
        QCOMPARE(f.Recent(), QStringList({b}));
        // The count covers the whole test, so it also shows that the earlier opens and the
        // cancelled one reported nothing.
        QCOMPARE(f.notifier.messages.size(), size_t(1));
        QVERIFY(QString::fromStdString(f.notifier.messages[0]).contains(QDir::toNativeSeparators(a)));
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(FilesTest)
#include "FilesTest.moc"
