// The load-combination window's layout and its table commands.
#include "ui/analysis/LoadCombinationWindow.h"

#include "analysis/MomentConvention.h"
#include "render/PrintedReports.h"
#include "reports/LoadReportLines.h"
#include "ui/widgets/FormRows.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/widgets/WindowKeys.h"
#include "ui/main/MainWindow.h"
#include "ui/analysis/ReportPrinting.h"
#include "ui/main/WindowHost.h"
#include "ui/widgets/Tips.h"
#include "ui/widgets/WindowPlacement.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <QKeyEvent>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace korsec::ui {

namespace {

// Lays out the load-combination window and keeps its grid and the section model in step. Typed,
// pasted, added or deleted rows are written to the model first, and the affected grid rows are
// then written again from it. A refused text stays in its cell only, with its message stored under
// FaultRole, and blocks the member check until it is corrected. Grid rows count from 0 and
// combinations from 1, so grid row r shows combination r + 1. Code that writes cells blocks the
// table's signals, because each itemChanged is taken as an edit by the user.
const char* const CSV_FILTER = "CSV File|*.csv";
const char* const CHECK_AGAIN = "Press \"Check Member\" again first.";

const QColor OK_COLOUR(198, 239, 206), NG_COLOUR(255, 199, 206), RAISED_COLOUR(255, 235, 156),
    FAULT_COLOUR(255, 120, 120);

} // namespace

LoadCombinationWindow::LoadCombinationWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : QWidget(main, Qt::Window), model_(model), notifier_(notifier), main_(main)
{
    setWindowTitle(WindowCaption(WindowId::LoadCombinations));

    table_ = new QTableWidget(0, FC_COUNT, this);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(18);
    table_->horizontalHeader()->setDefaultSectionSize(75);
    table_->setMinimumWidth(35 + 130 + 5 * 75 + 24);
    table_->setEditTriggers(EditTriggers);
    // itemChanged also fires when the program sets a cell's text, colour or tip, so ShowTable,
    // ShowRow and MarkFault hold a QSignalBlocker while they write.
    connect(table_, &QTableWidget::itemChanged, this, &LoadCombinationWindow::CellEdited);
    table_->installEventFilter(this); // the paste shortcut; an open cell editor pastes into itself
    summary_ = new QLabel(this);
    read_ = new QLabel(this);
    read_->setWordWrap(true);
    note_ = new QLabel(this);
    note_->setStyleSheet("color: #b00000");
    note_->setWordWrap(true);

    auto* countRow = new QHBoxLayout;
    count_ = new QLineEdit("0", this);
    count_->setReadOnly(true);
    count_->setMaximumWidth(90);
    SetTip(count_, "Number of load combinations in the table");
    countRow->addWidget(new QLabel("Number of Load Comb", this));
    countRow->addWidget(count_);
    countRow->addStretch(1);
    // ShowTable also writes to count_, summary_ and note_, so these labels and the count field
    // must exist before this call.
    UPDATE_FORCE_TABLE(); // the header row alone

    auto* left = new QVBoxLayout;
    left->addLayout(countRow);
    left->addWidget(table_, 1);
    left->addWidget(summary_);
    left->addWidget(read_);
    left->addWidget(note_);

    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setValue(0);

    auto* right = new QVBoxLayout;
    right->addWidget(BuildMinimums());
    right->addWidget(BuildCritical());
    right->addWidget(BuildButtons());
    right->addWidget(progress_);
    right->addStretch(1);

    // The banner is given the group box around the critical fields, so BuildCritical must have
    // filled critical_ before this line.
    banner_ = new OutOfDateBanner(main, this, {table_, critical_[0]->parentWidget()}, [this] {
        UPDATE_FORCE_TABLE();
        for (QLineEdit* e : critical_)
            e->clear();
    }, true);
    // The left column was filled before the banner could be built, so the banner is inserted at
    // index 0 to sit above the count row.
    left->insertWidget(0, banner_);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    KeepEditsReadable(this);
    resize(980, 560);
}

// The fields start with the texts of a default MemberCheckForm. Their order P, MX, MY is the one
// Form() reads them back in; the field labelled Myy holds the MX minimum and the one labelled Mxx
// the MY minimum.
QWidget* LoadCombinationWindow::BuildMinimums()
{
    const MemberCheckForm defaults;
    auto* group = new QGroupBox("Min Axial  and Moment(for Iteration)", this);
    auto* grid = new QGridLayout(group);
    minimums_[0] = LabelledEdit(grid, 0, " P_min[kN]", QString::fromStdString(defaults.minPText), group);
    minimums_[1] = LabelledEdit(grid, 1, "Min Myy[kNm]", QString::fromStdString(defaults.minMxText), group);
    minimums_[2] = LabelledEdit(grid, 2, "Min Mxx[kNm]", QString::fromStdString(defaults.minMyText), group);
    SetTips({
        {minimums_[0], "Smallest axial force the check scales from: a smaller non-zero force is raised to it, kN"},
        {minimums_[1], "Smallest moment Myy the check scales from: a smaller non-zero moment is raised to it, kNm"},
        {minimums_[2], "Smallest moment Mxx the check scales from: a smaller non-zero moment is raised to it, kNm"},
    });
    return group;
}

QWidget* LoadCombinationWindow::BuildCritical()
{
    auto* group = new QGroupBox("Critical Load Comb", this);
    auto* grid = new QGridLayout(group);
    const char* labels[6] = {"Critical Load Comb", "Comb Name",       "Min Load Fraction",
                             "Axial Force P[kN]",  "Moment Myy[kNm]", "Moment Mxx[kNm]"};
    // The row number i is also the index into critical_, so the labels, the tips and the values
    // array in ShowCritical must keep the same order.
    for (int i = 0; i < 6; ++i) {
        critical_[static_cast<size_t>(i)] = LabelledEdit(grid, i, labels[i], QString(), group);
        critical_[static_cast<size_t>(i)]->setReadOnly(true);
    }
    SetTips({
        {critical_[0], "Number of the critical load combination of the last member check"},
        {critical_[1], "Name of the critical load combination"},
        {critical_[2], "Smallest capacity over demand of all combinations (below 1 the section fails)"},
        {critical_[3], "Axial force P of the critical combination, kN"},
        {critical_[4], "Moment Myy of the critical combination, kNm"},
        {critical_[5], "Moment Mxx of the critical combination, kNm"},
    });
    return group;
}

QWidget* LoadCombinationWindow::BuildButtons()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    import_ = new QPushButton("Import CSV File", box);
    export_ = new QPushButton("Export CSV File", box);
    check_ = new QPushButton("Check Member", box);
    refresh_ = new QPushButton("Refresh", box);
    clear_ = new QPushButton("Clear Table", box);
    print_ = new QPushButton("Print Report", box);
    addRow_ = new QPushButton("Add Row", box);
    deleteRows_ = new QPushButton("Delete Rows", box);
    auto* close = new QPushButton("Close", box);
    grid->addWidget(import_, 0, 0);
    grid->addWidget(export_, 0, 1);
    grid->addWidget(check_, 1, 0);
    grid->addWidget(refresh_, 1, 1);
    grid->addWidget(clear_, 2, 0);
    grid->addWidget(print_, 2, 1);
    grid->addWidget(addRow_, 3, 0);
    grid->addWidget(deleteRows_, 3, 1);
    grid->addWidget(close, 4, 1);
    connect(addRow_, &QPushButton::clicked, this, &LoadCombinationWindow::AddRow);
    connect(deleteRows_, &QPushButton::clicked, this, &LoadCombinationWindow::DeleteRows);
    connect(import_, &QPushButton::clicked, this, &LoadCombinationWindow::Button1Click);
    connect(export_, &QPushButton::clicked, this, &LoadCombinationWindow::Button6Click);
    connect(check_, &QPushButton::clicked, this, &LoadCombinationWindow::Button4Click);
    connect(refresh_, &QPushButton::clicked, this, &LoadCombinationWindow::Button3Click);
    connect(clear_, &QPushButton::clicked, this, &LoadCombinationWindow::Button2Click);
    connect(print_, &QPushButton::clicked, this, &LoadCombinationWindow::Button8Click);
    ClickOnKey(this, QKeySequence::Print, print_); // the window's one report
    connect(close, &QPushButton::clicked, this, &LoadCombinationWindow::Button5Click);
    return box;
}

// The paste shortcut on the table, as the table itself takes the copy shortcut.
bool LoadCombinationWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Qt first offers a key as ShortcutOverride; accepting it makes the key arrive here as an
    // ordinary KeyPress instead of triggering a shortcut elsewhere. Only the KeyPress pastes,
    // otherwise one press would paste twice.
    if (watched == table_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        event->accept();
        if (event->type() == QEvent::KeyPress)
            Paste();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LoadCombinationWindow::showEvent(QShowEvent* event)
{
    SHOW_FORCE_DATA();
    QWidget::showEvent(event);
}

// Gives the texts as typed, without converting them; a text that is no number is not noticed here.
MemberCheckForm LoadCombinationWindow::Form() const
{
    return {minimums_[0]->text().toStdString(), minimums_[1]->text().toStdString(), minimums_[2]->text().toStdString()};
}

void LoadCombinationWindow::UPDATE_FORCE_TABLE()
{
    ShowTable(korsec::UPDATE_FORCE_TABLE(model_, checkedWith_));
}

// Leaves the grid untouched when the free function returns no table. The korsec:: prefix is needed
// because the member of the same name hides that function.
void LoadCombinationWindow::SHOW_FORCE_DATA()
{
    if (const auto table = korsec::SHOW_FORCE_DATA(model_, checkedWith_))
        ShowTable(*table);
}

// Rebuilds the whole grid. rows[0] holds the headers while raised has no entry for them, so three
// combinations come as four rows: rows[2] goes to grid row 1 together with raised[1].
void LoadCombinationWindow::ShowTable(const ForceTable& table)
{
    const QSignalBlocker quiet(table_);
    count_->setText(QString::fromStdString(table.countText));
    table_->setUpdatesEnabled(false);
    // Deletes the cell items together with their fault marks, so ShowRow creates each cell anew
    // and no refused text survives a rebuild. The note is cleared below for the same reason.
    table_->clearContents();
    table_->setRowCount(static_cast<int>(table.rows.size()) - 1);
    QStringList headers;
    for (const std::string& h : table.rows[0])
        headers << QString::fromStdString(h);
    table_->setHorizontalHeaderLabels(headers);
    for (size_t r = 1; r < table.rows.size(); ++r)
        ShowRow(static_cast<int>(r - 1), table.rows[r], table.raised[r - 1]);
    table_->setColumnWidth(0, 35);
    table_->setColumnWidth(1, 130);
    // 75 pixels, or the header's width where its caption needs more ("LoadFraction").
    const QFontMetrics header = table_->horizontalHeader()->fontMetrics();
    // A caption 90 pixels wide gives a column of 104, while one of 50 pixels stays at 75.
    for (int c = 2; c < FC_COUNT; ++c)
        table_->setColumnWidth(c, std::max(75, header.horizontalAdvance(headers[c]) + 14));
    table_->setUpdatesEnabled(true);
    summary_->setText(QString::fromStdString(table.summary));
    note_->clear();
}

// One row's cells; a cell that holds a refused text keeps it and its mark.
void LoadCombinationWindow::ShowRow(int row, const std::array<std::string, FC_COUNT>& texts,
                                    const std::array<bool, 3>& raised)
{
    const QSignalBlocker quiet(table_);
    for (int c = 0; c < FC_COUNT; ++c) {
        QTableWidgetItem* item = table_->item(row, c);
        if (item && !item->data(FaultRole).toString().isEmpty())
            continue;
        if (!item) {
            item = new QTableWidgetItem;
            // Cells in columns that hold no input lose the editable flag when created; the edit
            // triggers apply to the whole table and could not tell the columns apart.
            if (!EditableForceColumn(c))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table_->setItem(row, c, item);
        }
        const QString text = QString::fromStdString(texts[static_cast<size_t>(c)]);
        item->setText(text);
        QColor back;
        QString tip;
        // "NG" and "failed" share one colour; other verdict texts, such as an empty one, get none.
        if (c == FC_VERDICT && (text == "OK" || text == "NG" || text == "failed"))
            back = text == "OK" ? OK_COLOUR : NG_COLOUR;
        // raised holds P, MX and MY in that order, so subtracting FC_P turns the column into its
        // index 0 to 2.
        if (c >= FC_P && c <= FC_MY && raised[static_cast<size_t>(c - FC_P)]) {
            back = RAISED_COLOUR;
            tip = "Raised to its minimum before solving (*): the load fraction is that of the raised load.";
        }
        // Items are reused when a row is refreshed, so an invalid QVariant is stored to remove a
        // colour left from before; the empty tip does the same for the tooltip.
        item->setData(Qt::BackgroundRole, back.isValid() ? QVariant(back) : QVariant());
        item->setToolTip(tip);
    }
}

// Writes one row again from the model, passing over cells that still hold a refused text. To have
// such a cell rewritten, clear its mark with MarkFault first.
void LoadCombinationWindow::RefreshRow(int row)
{
    std::array<bool, 3> raised{};
    const auto texts = ForceTableRow(model_, row + 1, checkedWith_, &raised);
    ShowRow(row, texts, raised);
}

// An empty fault removes the mark, its colour and its tip, but leaves note_ alone; the callers
// decide what the note says then. The item must already be in the table, since its row and column
// go into the message.
void LoadCombinationWindow::MarkFault(QTableWidgetItem* item, const std::string& fault)
{
    const QSignalBlocker quiet(table_);
    const QString message = QString::fromStdString(fault);
    item->setData(FaultRole, message);
    item->setData(Qt::BackgroundRole, fault.empty() ? QVariant() : QVariant(FAULT_COLOUR));
    item->setToolTip(message);
    if (!fault.empty())
        note_->setText(QString::fromStdString(CellFaultText(item->row() + 1, item->column(), fault)));
}

// A typed cell: taken when it converts (its row shown again, the result of a
// changed load cleared), else marked and the load left as it was.
void LoadCombinationWindow::CellEdited(QTableWidgetItem* item)
{
    if (!EditableForceColumn(item->column()))
        return;
    const CellEdit e = SetForceCell(model_, item->row() + 1, item->column(), item->text().toStdString());
    // The mark must be set or removed before RefreshRow, which would otherwise skip a cell just
    // corrected and leave the typed text in place of the model's.
    MarkFault(item, e.fault);
    if (!e.fault.empty())
        return;
    note_->setText(QString::fromStdString(FirstFault())); // the cells still refused
    RefreshRow(item->row());
    if (e.changed)
        LoadsChanged();
}

// The combinations changed: the critical combination is no longer known,
// the summary says what is left, and the section is changed.
void LoadCombinationWindow::LoadsChanged()
{
    for (QLineEdit* e : critical_)
        e->clear();
    count_->setText(QString::number(model_.NFORCE));
    summary_->setText(QString::fromStdString(CheckSummary(model_)));
    // The cast gives null when the window has no parent or one that is not a MainWindow; the
    // change is then shown here but reported nowhere.
    if (auto* main = qobject_cast<MainWindow*>(main_))
        main->LoadsChanged(); // the combinations are stored with the section, but are no geometry
}

// Searches row by row, then from the name to the MY column, so with refused cells in rows 5 and 2
// the one in row 2 is reported. Cells without an item are passed over.
std::string LoadCombinationWindow::FirstFault() const
{
    for (int r = 0; r < table_->rowCount(); ++r)
        for (int c = FC_NAME; c <= FC_MY; ++c)
            if (const QTableWidgetItem* item = table_->item(r, c)) {
                const QString fault = item->data(FaultRole).toString();
                if (!fault.isEmpty())
                    return CellFaultText(r + 1, c, fault.toStdString());
            }
    return "";
}

// Throws rather than returning a result. StartCheck calls it before it creates the job, so a
// refused cell leaves no check half started.
void LoadCombinationWindow::RequireSoundCells() const
{
    const std::string fault = FirstFault();
    if (!fault.empty())
        throw InputError(fault + ". Correct the marked cells before checking.");
}

void LoadCombinationWindow::AddRow()
{
    if (Checking())
        return;
    // Inserting at NFORCE + 1 appends: with 4 combinations the new one becomes number 5 and is
    // shown in grid row 4.
    InsertCombination(model_, model_.NFORCE + 1);
    const int row = table_->rowCount();
    table_->setRowCount(row + 1);
    // Growing the table creates no items; RefreshRow does, and scrollToItem below needs the name
    // cell's item.
    RefreshRow(row);
    table_->setCurrentCell(row, FC_NAME);
    table_->scrollToItem(table_->item(row, FC_NAME));
    LoadsChanged();
}

void LoadCombinationWindow::DeleteRows()
{
    if (Checking())
        return;
    // The set reduces several selected cells of one row to a single entry and keeps the rows in
    // ascending order, which the loops below rely on.
    std::set<int> rows;
    for (const QModelIndex& i : table_->selectionModel()->selectedIndexes())
        rows.insert(i.row());
    if (rows.empty() && table_->currentRow() >= 0)
        rows.insert(table_->currentRow());
    if (rows.empty())
        return;
    std::vector<int> numbers;
    for (int r : rows)
        numbers.push_back(r + 1);
    DeleteCombinations(model_, numbers);
    // Rows are removed from the bottom up so that the remaining indices stay valid: taking out row
    // 1 before row 3 would move row 3 to 2, and the wrong row would go.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r)
        table_->removeRow(*r);
    // Rows above the first deleted one keep their numbers and need no refresh. Refused texts below
    // have moved up with their items and stay marked.
    for (int r = *rows.begin(); r < table_->rowCount(); ++r)
        RefreshRow(r); // the numbers below move up
    LoadsChanged();
}

void LoadCombinationWindow::Paste()
{
    if (Checking())
        return;
    const auto cells = SplitPastedCells(QApplication::clipboard()->text().toStdString());
    if (cells.empty())
        return;
    int row = table_->currentRow(), column = table_->currentColumn();
    // Without a current cell the paste goes below the last row, starting at the name column.
    if (row < 0 || column < 0) {
        row = table_->rowCount();
        column = FC_NAME;
    }
    const std::vector<CellFault> faults = PasteForceCells(model_, row + 1, column, cells);
    // One past the last pasted row: three lines pasted at row 4 give 7, and a shorter table grows
    // to 7 rows.
    const int last = row + static_cast<int>(cells.size());
    if (table_->rowCount() < last)
        table_->setRowCount(last);
    for (int r = row; r < last; ++r) {
        // Old marks in the pasted rows are removed first, because RefreshRow would skip the marked
        // cells and go on showing their former text.
        for (int c = FC_NAME; c <= FC_MY; ++c)
            if (QTableWidgetItem* item = table_->item(r, c))
                MarkFault(item, "");
        RefreshRow(r);
    }
    note_->clear();
    // RefreshRow has just shown the model's values, so each refused text is put back into its cell
    // and marked. With the paste starting at row 4, a fault in combination 6 takes its text from
    // cells[1], the second pasted line. MarkFault rewrites the note each time, so the last fault
    // is the one it shows.
    for (const CellFault& f : faults) {
        QTableWidgetItem* item = table_->item(f.combination - 1, f.column);
        const QSignalBlocker quiet(table_);
        item->setText(QString::fromStdString(
            Trim(cells[static_cast<size_t>(f.combination - 1 - row)][static_cast<size_t>(f.column - column)])));
        MarkFault(item, f.message);
    }
    LoadsChanged();
}

void LoadCombinationWindow::ShowCritical()
{
    const auto texts = CriticalCombination(model_);
    if (!texts)
        return;
    // MX goes to the field labelled Myy and MY to the one labelled Mxx, as in the minimum fields.
    const std::string* values[6] = {&texts->index, &texts->combName, &texts->loadFraction,
                                    &texts->P,     &texts->MX,       &texts->MY};
    for (size_t i = 0; i < 6; ++i)
        critical_[i]->setText(QString::fromStdString(*values[i]));
}

// "Import CSV File": a file that stops at a bad line leaves the table as it
// was; the combinations read before that line are kept, as the import says.
// A file read whole is asked about its moment columns, and swapped on "Swap";
// the window then says the units and the column order it read.
void LoadCombinationWindow::Button1Click()
{
    auto* main = qobject_cast<MainWindow*>(main_);
    if (!main || Checking())
        return;
    const QString path = main->Dialogs().OpenFileName(this, CSV_FILTER);
    if (path.isEmpty())
        return;
    const int countBefore = model_.NFORCE;
    std::string read;
    const bool done = RunGuarded(notifier_, [&] {
        read = IMPORT_FORCE_CSV_FILE(model_, path.toStdString()).said;
        // The question is asked only when the section holds combinations after the import. The
        // swap changes the model before the table is rebuilt below, so the grid shows the swapped
        // moments.
        if (model_.NFORCE > 0 && main->Dialogs().AskSwapLoadMoments(this)) {
            SwapLoadMoments(model_);
            read += " Mx and My were then swapped.";
        }
    });
    if (done) {
        // The minimums kept here belong to the results of an earlier check, not to the loads just
        // read.
        checkedWith_.reset();
        read_->setText(QString::fromStdString(read));
        read_->setToolTip(path);
    }
    if (done || model_.NFORCE != countBefore)
        main->LoadsChanged(); // the combinations are stored with the section
    if (done)
        UPDATE_FORCE_TABLE();
}

void LoadCombinationWindow::Button6Click()
{
    // When the banner refuses, the export ends here, before a file name is asked for.
    if (banner_->Refuses(notifier_, CHECK_AGAIN))
        return;
    SaveTextLines(main_, this, notifier_, CSV_FILTER, [&] { return SAVE_FORCE_CSV_FILE(model_); });
}

void LoadCombinationWindow::Button3Click()
{
    SHOW_FORCE_DATA();
}

void LoadCombinationWindow::Button2Click()
{
    SHOW_FORCE_DATA();
}

void LoadCombinationWindow::Button5Click()
{
    close();
}

void LoadCombinationWindow::Button8Click()
{
    if (banner_->Refuses(notifier_, CHECK_AGAIN))
        return;
    // Declared outside both lambdas because the first fills it and the second draws from it; both
    // hold it by reference.
    LoadReport report;
    PrintReport(
        main_, this, notifier_,
        // The minimums of the results shown; before a check, those typed.
        [&] { report = LoadReportOf(model_, checkedWith_ ? *checkedWith_ : ReadMinimums(Form())); },
        [&](QPagedPaintDevice& device) { render::PrintLoadReport(device, report, model_.PROJECT_INFO); });
}

} // namespace korsec::ui
