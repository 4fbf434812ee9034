// "Export Data" on the example column meshed at 50 with its loads checked:
// every tree entry against the core's table, the CSV file and the workbooks
// read back, and the workbook handed to the desktop's application.
#include "ui/analysis/ExportDataWindow.h"
#include "analysis/LoadCombinations.h"
#include "render/Canvas.h"
#include "reports/DataTableCommands.h"
#include "support/AnalysisFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QTableWidget>
#include <QTreeWidget>

using namespace korsec;
using korsec::test::Click;
using korsec::test::Type;

namespace {

struct RecordingOpener : ui::DocumentOpener {
    explicit RecordingOpener(QStringList& opened, bool answer) : opened_(opened), answer_(answer) {}
    bool Open(const QString& path) override
    {
        opened_ << path;
        return answer_;
    }
    QStringList& opened_;
    bool answer_;
};

struct Fixture : test::ColumnFixture {
    explicit Fixture(bool viewer = true) : w(*qobject_cast<ui::ExportDataWindow*>(Window(ui::WindowId::ExportData)))
    {
        IMPORT_FORCE_CSV_FILE(model, test::Example("column800x1000_loads.csv").toStdString());
        RecordingNotifier rn;
        SectionSolver solver(rn);
        CheckMember(model, solver, MemberCheckForm{}, rn);
        w.SetDocumentOpener(std::make_unique<RecordingOpener>(opened, viewer));
        window.ShowWindow(ui::WindowId::ExportData);
    }
    void ClickEntry(int KI)
    {
        QTreeWidgetItem* item = w.entry(KI);
        w.tree()->scrollToItem(item);
        QTest::mouseClick(w.tree()->viewport(), Qt::LeftButton, {}, w.tree()->visualItemRect(item).center());
    }
    // The core's table KI on a copy of the section.
    TableGrid Core(int KI)
    {
        SectionModel ref = model;
        RecordingNotifier rn;
        InteractionCurves c(rn);
        TableGrid g;
        SHOW_TABLE(g, ref, c, Analysis().Edits(), KI);
        return g;
    }
    ui::ExportDataWindow& w;
    QStringList opened;
};

TableGrid Shown(const ui::ExportDataWindow& w)
{
    TableGrid g;
    const QTableWidget* t = w.table();
    std::vector<std::string> header;
    for (int c = 0; c < t->columnCount(); ++c)
        header.push_back(t->horizontalHeaderItem(c)->text().toStdString());
    g.cells.push_back(header);
    for (int r = 0; r < t->rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < t->columnCount(); ++c)
            row.push_back(t->item(r, c)->text().toStdString());
        g.cells.push_back(row);
    }
    return g;
}

// Every sheet of a workbook as "name" lines followed by its rows of cells,
// numbers shown with the decimals of their format; empty without openpyxl.
QStringList ReadWorkbook(const QString& path)
{
    const char* script = R"(
import openpyxl, sys
wb = openpyxl.load_workbook(sys.argv[1])
for ws in wb.worksheets:
    print('#' + ws.title)
    for row in ws.iter_rows():
        cells = []
        for c in row:
            v = c.value
            if isinstance(v, (int, float)):
                f = c.number_format
                d = len(f.split('.')[1]) if '.' in f else 0
                v = ('%.' + str(d) + 'f') % v
            cells.append('' if v is None else str(v))
        print(','.join(cells))
)";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return {};
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QStringList SheetLines(const std::string& name, const TableGrid& g)
{
    QStringList lines{"#" + QString::fromStdString(name)};
    for (const auto& row : g.cells) {
        QStringList cells;
        for (const std::string& cell : row)
            cells << QString::fromStdString(cell);
        lines << cells.join(',');
    }
    return lines;
}

bool HaveOpenpyxl()
{
    return QProcess::execute("/usr/bin/python3", {"-c", "import openpyxl"}) == 0;
}

} // namespace

class ExportDataWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { render::InstallFontSubstitutes(); }

    void everyEntryShowsTheCoreTable_data()
    {
        QTest::addColumn<int>("KI");
        for (int KI = 0; KI < TABLE_ENTRIES; ++KI)
            QTest::newRow(TableEntryText(KI)) << KI;
    }

    void everyEntryShowsTheCoreTable()
    {
        QFETCH(int, KI);
        Fixture f;
        QCOMPARE(f.w.captionLabel()->text(), QString("Information"));
        f.ClickEntry(KI);
        QCOMPARE(f.w.captionLabel()->text(), QString(TableEntryText(KI)));
        const TableGrid core = f.Core(KI);
        QCOMPARE(Shown(f.w).cells, core.cells);
        QCOMPARE(f.w.Grid().cells, core.cells);
        QVERIFY(f.notifier.messages.empty());
    }

    void exportCsvOfTheShownTable()
    {
        Fixture f;
        f.ClickEntry(3);
        f.dialogs->saveNames = {f.Temp("rebars.csv")};
        Click(f.w.exportCsvButton());
        QCOMPARE(test::FileText(f.Temp("rebars.csv")), test::CrLf(TableCsvLines(f.Core(3))));
        QVERIFY(test::FileText(f.Temp("rebars.csv")).starts_with("NUM,X,Y,Dia,\r\n"));
    }

    void exportAllTablesWritesAndOpensTheWorkbook()
    {
        Fixture f;
        Type(f.Analysis().momentAngleEdit(), "30");
        f.dialogs->saveNames = {f.Temp("all.xlsx")};
        Click(f.w.exportAllButton());
        QVERIFY(f.notifier.messages.empty());
        QCOMPARE(f.opened, QStringList{f.Temp("all.xlsx")});
        // The grid ends showing table 1 with its entry selected.
        QCOMPARE(f.w.tree()->currentItem(), f.w.entry(1));
        QCOMPARE(f.w.Grid().cells, f.Core(1).cells);
        if (!HaveOpenpyxl())
            QSKIP("python3-openpyxl is not installed: the workbook cannot be read back");
        SectionModel ref = f.model;
        RecordingNotifier rn;
        InteractionCurves c(rn);
        TableGrid g;
        QStringList expected;
        for (const WorkbookSheet& s : ExportAllTables(g, ref, c, f.Analysis().Edits()))
            expected << SheetLines(s.name, s.grid);
        expected << "#Sheet1";
        QCOMPARE(ReadWorkbook(f.Temp("all.xlsx")), expected);
    }

    void exportSelectedTable()
    {
        Fixture f(false); // no application opens workbooks here
        // Nothing selected: nothing asked, nothing written.
        Click(f.w.exportSelectedButton());
        QVERIFY(f.dialogs->filters.isEmpty());

        f.ClickEntry(8);
        f.dialogs->saveNames = {f.Temp("loading.xlsx")};
        Click(f.w.exportSelectedButton());
        QCOMPARE(f.dialogs->filters.back(), QString("Excel Workbook|*.xlsx"));
        QCOMPARE(f.notifier.messages,
                 std::vector<std::string>{ui::NoViewerMessage(f.Temp("loading.xlsx")).toStdString()});
        if (HaveOpenpyxl())
            QCOMPARE(ReadWorkbook(f.Temp("loading.xlsx")), SheetLines("Loading", f.Core(8)) << "#Sheet1");

        // A group entry: a workbook without tables.
        f.ClickEntry(5);
        f.dialogs->saveNames = {f.Temp("group.xlsx")};
        Click(f.w.exportSelectedButton());
        QVERIFY(QFile::exists(f.Temp("group.xlsx")));
        if (HaveOpenpyxl())
            QCOMPARE(ReadWorkbook(f.Temp("group.xlsx")), QStringList{"#Sheet1"});
    }

    // 1 048 576 combinations and the heading pass the last row a sheet holds:
    // the workbook is refused at once, with the words of the cell that would
    // pass it, before any table is shown again or any curve run.
    void aSheetOverTheLastRowIsRefusedBeforeTheWork()
    {
        Fixture f;
        f.ClickEntry(3);
        const TableGrid rebars = f.w.Grid();
        f.model.FORCES.resize(static_cast<size_t>(MAX_SHEET_ROWS) + 1, f.model.FORCES[1]);
        f.model.NFORCE = static_cast<int>(MAX_SHEET_ROWS);
        QVERIFY(f.Analysis().Curves().PM_P.empty()); // no curve has been run
        f.dialogs->saveNames = {f.Temp("rows.xlsx")};
        Click(f.w.exportAllButton());
        QCOMPARE(f.notifier.messages,
                 std::vector<std::string>{"Cannot create file \"" + f.Temp("rows.xlsx").toStdString() +
                                          "\". Cell A1048577 on sheet \"Loading\": Worksheet row or column index "
                                          "out of range."});
        QVERIFY(!QFile::exists(f.Temp("rows.xlsx")));
        QVERIFY(f.opened.isEmpty());
        QCOMPARE(f.w.Grid().cells, rebars.cells);
        QCOMPARE(f.w.tree()->currentItem(), f.w.entry(3));
        QVERIFY(f.Analysis().Curves().PM_P.empty());
    }

    void badAnalysisEditLeavesTheGridCleared()
    {
        Fixture f;
        f.ClickEntry(3);
        Type(f.Analysis().axialForceEdit(), "1k");
        f.ClickEntry(13);
        QCOMPARE(f.notifier.messages,
                 std::vector<std::string>{"Axial Force (kN): '1k' is not a valid floating point value"});
        QCOMPARE(Shown(f.w).cells, (std::vector<std::vector<std::string>>{{" ", " ", " "}}));
    }
};

QTEST_MAIN(ExportDataWindowTest)
#include "ExportDataWindowTest.moc"
