/*
 * Shows one result table at a time, chosen in a tree, and exports it as CSV or as a workbook. The
 * commands fill grid_, and ShowGrid copies it into the table widget; exports of the shown table
 * read grid_, never the widget. Curves are computed on the analysis window's solver with its typed
 * edits, so that window has to exist for a table to be shown. The banner is marked current after a
 * successful run, and it can refuse an export when the section has changed since.
 */
#include "ui/analysis/ExportDataWindow.h"

#include "reports/DataTableCommands.h"
#include "ui/analysis/AnalysisWindow.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/main/MainWindow.h"
#include "ui/analysis/ReportPrinting.h"
#include "ui/main/WindowHost.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace korsec::ui {

const char* const WORKBOOK_FILTER = "Excel Workbook|*.xlsx";

namespace {
const char* const SHOW_AGAIN = "Press \"Show Table\" again to export the table of the section as it stands.";
}

// fromLocalFile is needed because a plain path is not a URL: in "C:/a.xlsx" the "C" would be read
// as the scheme. The result is false when the desktop could not open the file.
bool DesktopOpener::Open(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString NoViewerMessage(const QString& path)
{
    return QString("The workbook \"%1\" was written; no application to open it was found.").arg(path);
}

// Starts with the desktop opener, builds the tree and the table, and ends with a cleared grid, so
// the widget and grid_ agree before the first click.
ExportDataWindow::ExportDataWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : QWidget(main, Qt::Window), model_(model), notifier_(notifier), main_(main),
      opener_(std::make_unique<DesktopOpener>())
{
    setWindowTitle(WindowCaption(WindowId::ExportData));

    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    tree_->setMinimumWidth(220);
    BuildTree();
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Model Information", this));
    left->addWidget(tree_, 1);

    caption_ = new QLabel("Information", this);
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    table_ = new QTableWidget(this);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(18);
    table_->horizontalHeader()->setDefaultSectionSize(80);
    // The callback clears grid_ first and then redraws from it; clearing only the widget would
    // leave the old rows available to the exports.
    banner_ = new OutOfDateBanner(
        main, this, {table_},
        [this] {
            CLEAR_TABLE(grid_);
            ShowGrid();
        },
        true);
    auto* right = new QVBoxLayout;
    right->addWidget(banner_);
    right->addWidget(caption_);
    right->addWidget(table_, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);

    exportAll_ = new QPushButton("Export All Tables to Excel", this);
    exportSelected_ = new QPushButton("Export Selected Table to Excel", this);
    exportCsv_ = new QPushButton("Export CSV File", this);
    showTable_ = new QPushButton("Show Table", this);
    auto* close = new QPushButton("Close", this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {exportAll_, exportSelected_, exportCsv_, showTable_, close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // Only a click on an entry is connected, so a selection set by code, as in Button1Click, does
    // not start another run.
    connect(tree_, &QTreeWidget::itemClicked, this, &ExportDataWindow::TreeView1Click);
    connect(showTable_, &QPushButton::clicked, this, &ExportDataWindow::Button2Click);
    connect(exportCsv_, &QPushButton::clicked, this, &ExportDataWindow::Button4Click);
    connect(exportAll_, &QPushButton::clicked, this, &ExportDataWindow::Button1Click);
    connect(exportSelected_, &QPushButton::clicked, this, &ExportDataWindow::Button5Click);
    connect(close, &QPushButton::clicked, this, &ExportDataWindow::Button3Click);

    CLEAR_TABLE(grid_);
    ShowGrid();
    resize(900, 560);
}

// Groups and their entries in the order of the table index.
void ExportDataWindow::BuildTree()
{
    // The heading that the following entries hang under. It is null before the first group and
    // after a "Loading" entry that is not a group, so in both places the next entry has to be a
    // group: an item made without a parent would not appear in the tree.
    QTreeWidgetItem* group = nullptr;
    for (int KI = 0; KI < TABLE_ENTRIES; ++KI) {
        const QString text = TableEntryText(KI);
        QTreeWidgetItem* item;
        if (TableIsGroup(KI) || KI == 8) { // "Loading" stands at the top level as well
            item = new QTreeWidgetItem(tree_, {text});
            group = TableIsGroup(KI) ? item : nullptr;
        } else {
            item = new QTreeWidgetItem(group, {text});
        }
        // The slot number is the table index, which lets SelectedKI turn a tree item back into an
        // index and Button1Click reach an entry directly.
        entries_[static_cast<size_t>(KI)] = item;
    }
    tree_->expandAll();
}

// Finds the table index by comparing pointers with entries_. The current item of a Qt tree may be
// unselected, so isSelected() is tested too; otherwise an entry that is not highlighted would
// count as chosen.
std::optional<int> ExportDataWindow::SelectedKI() const
{
    const QTreeWidgetItem* current = tree_->currentItem();
    for (int KI = 0; KI < TABLE_ENTRIES; ++KI)
        if (current && entries_[static_cast<size_t>(KI)] == current && current->isSelected())
            return KI;
    return std::nullopt;
}

// Rebuilds the whole widget from grid_. Row 0 of the grid holds the headers, so grid row r goes to
// table row r - 1: a grid of 5 rows gives 4 table rows. Each row must have at least ColCount()
// cells, since they are indexed without a check.
void ExportDataWindow::ShowGrid()
{
    // Holds back repainting while the cells are filled; it has to be switched on again at the end
    // or the table would stay frozen.
    table_->setUpdatesEnabled(false);
    table_->clear();
    table_->setColumnCount(grid_.ColCount());
    // An empty grid would give -1 here; the limit turns that into 0 rows. The counts are set
    // before the headers and items, which need existing columns and rows.
    table_->setRowCount(std::max(0, grid_.RowCount() - 1));
    QStringList headers;
    // A grid without rows has no cells[0], so an empty list stands in for the headers.
    for (const std::string& h : grid_.cells.empty() ? std::vector<std::string>{} : grid_.cells[0])
        headers << QString::fromStdString(h);
    table_->setHorizontalHeaderLabels(headers);
    for (int r = 1; r < grid_.RowCount(); ++r)
        for (int c = 0; c < grid_.ColCount(); ++c)
            table_->setItem(r - 1, c,
                            new QTableWidgetItem(
                                QString::fromStdString(grid_.cells[static_cast<size_t>(r)][static_cast<size_t>(c)])));
    table_->setUpdatesEnabled(true);
}

void ExportDataWindow::TreeView1Click()
{
    // The caption follows the clicked entry even when the run started below fails or is refused.
    if (QTreeWidgetItem* item = tree_->currentItem())
        caption_->setText(item->text(0));
    Button2Click();
}

// "Show Table": the curve tables run their analyses on the analysis window,
// with its "Moment Angle" and "Axial Force (kN)"; an edit that is not a
// number leaves the grid cleared.
void ExportDataWindow::Button2Click()
{
    AnalysisWindow* analysis = FindAnalysisWindow(main_);
    const std::optional<int> KI = SelectedKI();
    if (!analysis) {
        CLEAR_TABLE(grid_);
        ShowGrid();
        return;
    }
    if (!MeshIfChanged(main_))
        return;
    // An absent selection is passed on as -1. ShowGrid runs whether or not the command succeeded,
    // so the widget matches what the command left in grid_, but only a success marks the table as
    // current.
    if (RunGuarded(notifier_,
                   [&] { SHOW_TABLE(grid_, model_, analysis->Curves(), analysis->Edits(), KI.value_or(-1)); }))
        banner_->SetCurrent();
    ShowGrid();
}

void ExportDataWindow::Button4Click()
{
    if (banner_->Refuses(notifier_, SHOW_AGAIN))
        return;
    // The lines are made from grid_ by the callback, so nothing is recomputed for the export.
    SaveTextLines(main_, this, notifier_, "CSV File|*.csv", [&] { return TableCsvLines(grid_); });
}

// "Export All Tables to Excel": every table shown once more, into one new
// workbook; the grid ends showing the first table with its entry selected.
void ExportDataWindow::Button1Click()
{
    auto* main = qobject_cast<MainWindow*>(main_);
    AnalysisWindow* analysis = FindAnalysisWindow(main_);
    // These tests come before the file dialog, so no name is asked for when the tables could not
    // be computed.
    if (!main || !analysis || !MeshIfChanged(main_))
        return;
    const QString path = main->Dialogs().SaveFileName(this, WORKBOOK_FILTER);
    if (path.isEmpty())
        return;
    // A workbook it could not write is refused before every table is computed.
    if (!RunGuarded(notifier_, [&] { CheckWorkbookTarget(path.toStdString(), AllTableRows(model_)); }))
        return;
    std::vector<WorkbookSheet> sheets;
    const bool shown =
        RunGuarded(notifier_, [&] { sheets = ExportAllTables(grid_, model_, analysis->Curves(), analysis->Edits()); });
    // Comes before the test of shown because a run that stops midway may already have changed
    // grid_.
    ShowGrid();
    if (!shown)
        return;
    banner_->SetCurrent();
    // Selecting the entry does not emit itemClicked, so the caption has to be set by hand and the
    // table is not computed again.
    tree_->setCurrentItem(entries_[1]);
    caption_->setText(entries_[1]->text(0));
    WriteAndOpen(path, sheets);
}

// "Export Selected Table to Excel": the grid as it stands, named for the
// selected entry; a group entry gives a workbook without tables, and with no
// entry selected nothing is written.
void ExportDataWindow::Button5Click()
{
    if (banner_->Refuses(notifier_, SHOW_AGAIN))
        return;
    auto* main = qobject_cast<MainWindow*>(main_);
    // Collected before the dialog opens, so an absent selection ends the command without asking
    // for a file name.
    const auto sheets = ExportSelectedTable(grid_, SelectedKI());
    if (!main || !sheets)
        return;
    const QString path = main->Dialogs().SaveFileName(this, WORKBOOK_FILTER);
    if (!path.isEmpty())
        WriteAndOpen(path, *sheets);
}

// Shared last step of both workbook exports. The file is opened only after a successful write;
// when no application opens it, the workbook stays on disk and the message gives its path.
void ExportDataWindow::WriteAndOpen(const QString& path, const std::vector<WorkbookSheet>& sheets)
{
    if (!RunGuarded(notifier_, [&] { WriteWorkbook(path.toStdString(), sheets, notifier_); }))
        return;
    if (!opener_->Open(path))
        notifier_.Message(NoViewerMessage(path).toStdString());
}

void ExportDataWindow::Button3Click()
{
    close();
}

} // namespace korsec::ui
