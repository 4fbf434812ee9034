// Files dragged from a file manager onto the main window: a section opens, a
// drawing imports, a load file goes into the load combination window, each
// with the questions its own command asks; anything else is refused with the
// reason in the status bar.
#include "model/SectionModel.h"
#include "support/FakeDialogs.h"
#include "support/Paths.h"
#include "support/TemporarySettings.h"
#include "ui/analysis/LoadCombinationWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/WindowHost.h"
#include "ui/widgets/RecentFiles.h"
#include "ui/widgets/StatusPanels.h"

#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

using korsec::FakeDialogs;
using korsec::RecordingNotifier;
using korsec::SectionModel;
using korsec::ui::MainWindow;
using korsec::ui::WindowId;

namespace {

QString Example(const char* name)
{
    return QString::fromStdString(korsec::test::SourcePath(std::string("examples/") + name));
}

const QString COLUMN = Example("column800x1000.sec");
const QString SQUARE = Example("square400.sec");
const QString DRAWING = Example("composite-column.dxf");
const QString LOADS = Example("column800x1000_loads.csv");

// What a drop left: whether the window took the drag, and the action it took.
struct Dropped {
    bool entered = false;
    bool taken = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

struct Fixture {
    Fixture() : window(model, notifier)
    {
        auto owned = std::make_unique<FakeDialogs>();
        dialogs = owned.get();
        window.SetFileDialogs(std::move(owned));
    }
    // Drags URLS over the canvas and lets go, as from a file manager that
    // offers ACTIONS; the file is opened once the drop has ended.
    Dropped Drop(const QList<QUrl>& urls, Qt::DropActions actions = Qt::CopyAction)
    {
        QMimeData data;
        data.setUrls(urls);
        const QPointF at = QRectF(window.canvas()->rect()).center();
        QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.canvas(), &enter);
        Dropped d;
        d.entered = enter.isAccepted();
        if (!d.entered)
            return d;
        QDropEvent drop(at, actions, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.canvas(), &drop);
        d.taken = drop.isAccepted();
        d.action = drop.dropAction();
        QCoreApplication::processEvents();
        return d;
    }
    Dropped Drop(const QString& path) { return Drop({QUrl::fromLocalFile(path)}); }
    void Open(const QString& path)
    {
        dialogs->openNames = {path};
        window.ToolButton2Click();
    }
    // An edit that leaves the section unsaved.
    void Edit()
    {
        QTest::keyClick(window.ConcreteGrade(), Qt::Key_Down); // another grade: a change
        if (!window.IsModified())
            QTest::keyClick(window.ConcreteGrade(), Qt::Key_Up); // it was the last grade
        QVERIFY(window.IsModified());
    }
    QString Status() const { return window.UpperStatus()->Message(); }

    korsec::test::TemporarySettings settings; // the files opened go to the recent files
    SectionModel model;
    RecordingNotifier notifier{true};
    MainWindow window;
    FakeDialogs* dialogs = nullptr;
};

} // namespace

class DropTest : public QObject {
    Q_OBJECT

  private slots:
    // A section opens as "Open" opens it: the title names it and it heads
    // the recent files. The suffix is read in any case.
    void sectionOpensAsOpenDoes()
    {
        QTemporaryDir dir;
        const QString shouting = dir.filePath("COLUMN.SEC");
        QVERIFY(QFile::copy(COLUMN, shouting));
        for (const QString& path : {COLUMN, shouting}) {
            Fixture f;
            const Dropped d = f.Drop(path);
            QVERIFY(d.entered && d.taken);
            QCOMPARE(f.window.FileName(), path);
            QCOMPARE(f.model.NCONC_POINT, 4);
            QVERIFY(f.model.NBAR > 0);
            QVERIFY(!f.window.IsModified());
            QCOMPARE(korsec::ui::LoadRecentFiles().value(0), QFileInfo(path).canonicalFilePath());
            QVERIFY(f.dialogs->filters.isEmpty()); // no file dialog was shown
            QVERIFY(f.notifier.messages.empty());
        }
    }

    // Unsaved changes: the question of "Open" comes first. Cancel keeps the
    // section as it was; No opens the dropped file; Yes saves first.
    void unsavedChangesAreAskedAboutFirst()
    {
        Fixture f;
        f.Open(COLUMN);
        f.Edit();
        const int bars = f.model.NBAR;
        const int grade = f.window.ConcreteGrade()->currentIndex();

        f.dialogs->answer = FakeDialogs::Answer::Cancel;
        QVERIFY(f.Drop(SQUARE).taken);
        QCOMPARE(f.dialogs->saveQuestions, 1);
        QCOMPARE(f.window.FileName(), COLUMN);
        QCOMPARE(f.model.NBAR, bars);
        QCOMPARE(f.window.ConcreteGrade()->currentIndex(), grade); // the edit is still there
        QVERIFY(f.window.IsModified());

        // The dropped file answers only its own question: a later Open asks again.
        f.dialogs->answer = FakeDialogs::Answer::No;
        f.dialogs->openNames.clear();
        f.window.ToolButton2Click();
        QCOMPARE(f.window.FileName(), COLUMN);

        QTemporaryDir dir;
        const QString saved = dir.filePath("edited.sec");
        f.window.ToolButton1Click(); // New, the changes discarded
        f.Edit();
        f.dialogs->answer = FakeDialogs::Answer::Yes;
        f.dialogs->saveNames = {saved};
        QVERIFY(f.Drop(SQUARE).taken);
        QVERIFY(QFileInfo::exists(saved)); // the untitled section was saved where the user said
        QCOMPARE(f.window.FileName(), SQUARE);
        QVERIFY(!f.window.IsModified());
    }

    // A drawing imports as "Import From DXF File" does, after the same
    // question; the section is then unsaved.
    void drawingImports()
    {
        Fixture f;
        f.Open(COLUMN);
        f.Edit();
        f.dialogs->filters.clear();
        f.dialogs->answer = FakeDialogs::Answer::Cancel;
        f.Drop(DRAWING);
        QCOMPARE(f.dialogs->saveQuestions, 1);
        QCOMPARE(f.model.NSTEELPOLY, 0);

        f.dialogs->answer = FakeDialogs::Answer::No;
        QVERIFY(f.Drop(DRAWING).taken);
        QVERIFY(f.model.NSTEELPOLY > 0);
        QVERIFY(f.window.IsModified());
        QCOMPARE(f.window.LowerStatus()->Text(11), QString::number(f.model.NSTEELPOLY));
        QVERIFY(f.dialogs->filters.isEmpty()); // no file dialog was shown
    }

    // A load file goes into the load combination window, which is shown and
    // asks its question about the moment columns.
    void loadFileGoesIntoTheLoadWindow()
    {
        Fixture f;
        f.Open(COLUMN);
        auto* loads =
            qobject_cast<korsec::ui::LoadCombinationWindow*>(f.window.windows().Window(WindowId::LoadCombinations));
        QVERIFY(loads);
        QVERIFY(!loads->isVisible());
        QVERIFY(f.Drop(LOADS).taken);
        QVERIFY(loads->isVisible());
        QCOMPARE(f.model.NFORCE, 5);
        QCOMPARE(loads->table()->rowCount(), 5);
        QCOMPARE(loads->countEdit()->text(), QString("5"));
        QCOMPARE(f.dialogs->swapQuestions, 1);
        QCOMPARE(f.dialogs->saveQuestions, 0); // the section stays; nothing to set aside
        QCOMPARE(f.window.FileName(), COLUMN);
        QVERIFY(f.window.IsModified()); // the combinations are saved with the section
    }

    // Refused before anything is dropped: the reason is in the status bar,
    // and the section, its file and the dialogs are untouched.
    void othersAreRefusedWithTheReason_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("reason");
        QTemporaryDir* dir = new QTemporaryDir; // lives as long as the test program
        QFile text(dir->filePath("notes.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.close();
        QDir(dir->path()).mkdir("folder.sec");
        QTest::newRow("text file") << QList<QUrl>{QUrl::fromLocalFile(dir->filePath("notes.txt"))}
                                   << "Only a section (.sec), a drawing (.dxf) or a load file (.csv) can be "
                                      "dropped here; notes.txt is none of them.";
        QTest::newRow("no suffix") << QList<QUrl>{QUrl::fromLocalFile(dir->filePath("README"))}
                                   << "Only a section (.sec), a drawing (.dxf) or a load file (.csv) can be "
                                      "dropped here; README is none of them.";
        QTest::newRow("folder") << QList<QUrl>{QUrl::fromLocalFile(dir->filePath("folder.sec"))}
                                << "Only a section (.sec), a drawing (.dxf) or a load file (.csv) can be "
                                   "dropped here; folder.sec is none of them.";
        QTest::newRow("two sections") << QList<QUrl>{QUrl::fromLocalFile(COLUMN), QUrl::fromLocalFile(SQUARE)}
                                      << "Drop one file at a time: 2 files were dropped and none was opened.";
        QTest::newRow("web address") << QList<QUrl>{QUrl("https://example.com/column.sec")}
                                     << "Only files on this computer can be dropped here; "
                                        "https://example.com/column.sec is not one.";
        QTest::newRow("no files") << QList<QUrl>{}
                                  << "Only a section (.sec), a drawing (.dxf) or a load file (.csv) can be "
                                     "dropped here.";
    }

    void othersAreRefusedWithTheReason()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, reason);
        Fixture f;
        f.Open(COLUMN);
        f.Edit();
        const int bars = f.model.NBAR;
        const int grade = f.window.ConcreteGrade()->currentIndex();
        f.dialogs->filters.clear();

        const Dropped d = f.Drop(urls);
        QVERIFY(!d.entered);
        QCOMPARE(f.Status(), reason);
        QCOMPARE(f.window.FileName(), COLUMN);
        QCOMPARE(f.model.NBAR, bars);
        QVERIFY(f.window.IsModified());
        QCOMPARE(f.dialogs->saveQuestions, 0);
        QVERIFY(f.dialogs->filters.isEmpty());
        QVERIFY(f.notifier.messages.empty());
    }

    // A file manager that offers to move the file keeps it: the window
    // takes a copy (or a link), never the move.
    void dropNeverMovesTheFile()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath("column.sec");
        QVERIFY(QFile::copy(COLUMN, copy));
        Fixture f;
        Dropped d = f.Drop({QUrl::fromLocalFile(copy)}, Qt::MoveAction | Qt::CopyAction);
        QVERIFY(d.taken);
        QCOMPARE(d.action, Qt::CopyAction);
        QCOMPARE(f.window.FileName(), copy);

        d = f.Drop({QUrl::fromLocalFile(copy)}, Qt::MoveAction);
        QVERIFY(!d.entered);
        QVERIFY(QFileInfo::exists(copy));
    }

    // A file dropped on the "Mesh Size" box opens; its name is not typed in.
    void meshSizeBoxTakesNoDroppedText()
    {
        Fixture f;
        QVERIFY(!f.window.MeshSizeEdit()->acceptDrops());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(COLUMN)});
        const QPoint at = f.window.MeshSizeEdit()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.window.MeshSizeEdit(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.window.MeshSizeEdit(), &drop);
        QCoreApplication::processEvents();
        QCOMPARE(f.window.MeshSizeEdit()->text(), QString("100"));
        QCOMPARE(f.window.FileName(), COLUMN);
    }
};

QTEST_MAIN(DropTest)
#include "DropTest.moc"
