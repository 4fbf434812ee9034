// The load-combination window's layout and its table commands.
#include "ui/LoadCombinationWindow.h"

#include "analysis/MomentConvention.h"
#include "render/PrintedReports.h"
#include "reports/LoadReportLines.h"
#include "ui/FormRows.h"
#include "ui/HandlerGuard.h"
#include "ui/MainWindow.h"
#include "ui/ReportPrinting.h"
#include "ui/WindowHost.h"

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

namespace korsec::ui {

namespace {

// One filter string in "caption|pattern" form serves both the import and the export dialog.
const char* const CSV_FILTER = "CSV File|*.csv";

} // namespace

// table_ and count_ must exist before UPDATE_FORCE_TABLE runs below, because ShowTable writes to
// both without a null check. The critical edits and the buttons come later and are not touched by
// that first fill.
LoadCombinationWindow::LoadCombinationWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : QWidget(main, Qt::Window), model_(model), notifier_(notifier), main_(main)
{
    setWindowTitle(WindowCaption(WindowId::LoadCombinations));

    table_ = new QTableWidget(0, 6, this);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(18);
    table_->horizontalHeader()->setDefaultSectionSize(75);
    // The first two columns get 35 and 130 pixels in ShowTable and the other four at least 75
    // each, so the minimum is 35 + 130 + 300 + 24 = 489. Change these figures together with the
    // widths set there.
    table_->setMinimumWidth(35 + 130 + 4 * 75 + 24);

    auto* countRow = new QHBoxLayout;
    count_ = new QLineEdit("0", this);
    count_->setReadOnly(true);
    count_->setMaximumWidth(90);
    countRow->addWidget(new QLabel("Number of Load Comb", this));
    countRow->addWidget(count_);
    countRow->addStretch(1);
    UPDATE_FORCE_TABLE(); // the header row alone

    auto* left = new QVBoxLayout;
    left->addLayout(countRow);
    left->addWidget(table_, 1);

    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setValue(0);

    auto* right = new QVBoxLayout;
    right->addWidget(BuildMinimums());
    right->addWidget(BuildCritical());
    right->addWidget(BuildButtons());
    right->addWidget(progress_);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    resize(980, 560);
}

// The starting texts come from a default-constructed MemberCheckForm, so the defaults live in one
// place. The captions name the moments crosswise to the form: "Min Myy" holds minMxText and "Min
// Mxx" holds minMyText. Form() reads the edits back by the same indices.
QWidget* LoadCombinationWindow::BuildMinimums()
{
    const MemberCheckForm defaults;
    auto* group = new QGroupBox("Min Axial  and Moment(for Iteration)", this);
    auto* grid = new QGridLayout(group);
    minimums_[0] = LabelledEdit(grid, 0, " P_min[kN]", QString::fromStdString(defaults.minPText), group);
    minimums_[1] = LabelledEdit(grid, 1, "Min Myy[kNm]", QString::fromStdString(defaults.minMxText), group);
    minimums_[2] = LabelledEdit(grid, 2, "Min Mxx[kNm]", QString::fromStdString(defaults.minMyText), group);
    return group;
}

// The order of the labels must match the order of the values in ShowCritical, which fills these
// edits by index alone.
QWidget* LoadCombinationWindow::BuildCritical()
{
    auto* group = new QGroupBox("Critical Load Comb", this);
    auto* grid = new QGridLayout(group);
    const char* labels[6] = {"Critical Load Comb", "Comb Name",       "Min Load Fraction",
                             "Axial Force P[kN]",  "Moment Myy[kNm]", "Moment Mxx[kNm]"};
    for (int i = 0; i < 6; ++i) {
        critical_[static_cast<size_t>(i)] = LabelledEdit(grid, i, labels[i], QString(), group);
        critical_[static_cast<size_t>(i)]->setReadOnly(true);
    }
    return group;
}

// The buttons kept in members can be reached again after construction; Close is a local that lives
// on as a child of box.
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
    auto* close = new QPushButton("Close", box);
    grid->addWidget(import_, 0, 0);
    grid->addWidget(export_, 0, 1);
    grid->addWidget(check_, 1, 0);
    grid->addWidget(refresh_, 1, 1);
    grid->addWidget(clear_, 2, 0);
    grid->addWidget(print_, 2, 1);
    grid->addWidget(close, 3, 1);
    connect(import_, &QPushButton::clicked, this, &LoadCombinationWindow::Button1Click);
    connect(export_, &QPushButton::clicked, this, &LoadCombinationWindow::Button6Click);
    connect(check_, &QPushButton::clicked, this, &LoadCombinationWindow::Button4Click);
    connect(refresh_, &QPushButton::clicked, this, &LoadCombinationWindow::Button3Click);
    connect(clear_, &QPushButton::clicked, this, &LoadCombinationWindow::Button2Click);
    connect(print_, &QPushButton::clicked, this, &LoadCombinationWindow::Button8Click);
    connect(close, &QPushButton::clicked, this, &LoadCombinationWindow::Button5Click);
    return box;
}

// The table is read from the model again at every show event, spontaneous ones included, so
// combinations changed elsewhere appear when the window comes back.
void LoadCombinationWindow::showEvent(QShowEvent* event)
{
    SHOW_FORCE_DATA();
    QWidget::showEvent(event);
}

// The texts are passed on as typed, without any parsing. The order is P, MX, MY, although the
// second edit is captioned "Min Myy".
MemberCheckForm LoadCombinationWindow::Form() const
{
    return {minimums_[0]->text().toStdString(), minimums_[1]->text().toStdString(), minimums_[2]->text().toStdString()};
}

void LoadCombinationWindow::UPDATE_FORCE_TABLE()
{
    // The korsec:: prefix is needed: inside the class the bare name finds this member, which takes
    // no model.
    ShowTable(korsec::UPDATE_FORCE_TABLE(model_));
}

void LoadCombinationWindow::SHOW_FORCE_DATA()
{
    // When the core returns no table, the rows and the count already on display stay as they are.
    if (const auto table = korsec::SHOW_FORCE_DATA(model_))
        ShowTable(*table);
}

// Row 0 of the table holds the headers, so it must be present even when there are no combinations.
// Every row needs six cells, since the loops index them without checking.
void LoadCombinationWindow::ShowTable(const ForceTable& table)
{
    count_->setText(QString::fromStdString(table.countText));
    // Painting is held back until the rows, headers and widths are all in place, then switched on
    // again at the end; an early return in between would leave the table frozen.
    table_->setUpdatesEnabled(false);
    table_->clearContents();
    table_->setRowCount(static_cast<int>(table.rows.size()) - 1);
    QStringList headers;
    for (const std::string& h : table.rows[0])
        headers << QString::fromStdString(h);
    table_->setHorizontalHeaderLabels(headers);
    // Source row r lands in widget row r - 1: with four source rows the widget has three, and r =
    // 3 fills widget row 2. The widget owns the items it is given and deletes the earlier ones.
    for (size_t r = 1; r < table.rows.size(); ++r)
        for (size_t c = 0; c < 6; ++c)
            table_->setItem(static_cast<int>(r - 1), static_cast<int>(c),
                            new QTableWidgetItem(QString::fromStdString(table.rows[r][c])));
    table_->setColumnWidth(0, 35);
    table_->setColumnWidth(1, 130);
    // 75 pixels, or the header's width where its caption needs more ("LoadFraction").
    const QFontMetrics header = table_->horizontalHeader()->fontMetrics();
    // The 14 pixels are added to the caption before the comparison: a caption 50 pixels wide gives
    // 64 and the column stays at 75, one of 70 pixels gives 84.
    for (int c = 2; c < 6; ++c)
        table_->setColumnWidth(c, std::max(75, header.horizontalAdvance(headers[c]) + 14));
    table_->setUpdatesEnabled(true);
}

void LoadCombinationWindow::ShowCritical()
{
    // Without a critical combination the six edits keep their earlier texts.
    const auto texts = CriticalCombination(model_);
    if (!texts)
        return;
    // The pointers refer to strings inside texts, which outlives the loop. MX goes under "Moment
    // Myy" and MY under "Moment Mxx", as in BuildCritical.
    const std::string* values[6] = {&texts->index, &texts->combName, &texts->loadFraction,
                                    &texts->P,     &texts->MX,       &texts->MY};
    for (size_t i = 0; i < 6; ++i)
        critical_[i]->setText(QString::fromStdString(*values[i]));
}

// "Import CSV File": a file that stops at a bad line leaves the table as it
// was; the combinations read before that line are kept, as the import says.
// A file read whole is asked about its moment columns, and swapped on "Swap".
void LoadCombinationWindow::Button1Click()
{
    // The cast gives null when there is no parent or it is not a MainWindow, and the import needs
    // its dialogs. Checking() is tested here as well as through the disabled button because the
    // slot is public and can be called directly.
    auto* main = qobject_cast<MainWindow*>(main_);
    if (!main || Checking())
        return;
    const QString path = main->Dialogs().OpenFileName(this, CSV_FILTER);
    if (path.isEmpty())
        return;
    // Kept to detect an import that stopped part of the way. If the count was 3 and the stopped
    // import leaves 5, the main window is told of the change although done is false.
    const int countBefore = model_.NFORCE;
    // The swap question and the swap are inside the guard too, so an exception from either is
    // shown as a message and also counts as not done.
    const bool done = RunGuarded(notifier_, [&] {
        IMPORT_FORCE_CSV_FILE(model_, path.toStdString());
        if (model_.NFORCE > 0 && main->Dialogs().AskSwapLoadMoments(this))
            SwapLoadMoments(model_);
    });
    if (done || model_.NFORCE != countBefore)
        main->ModelChanged(); // the combinations are stored with the section
    if (done)
        UPDATE_FORCE_TABLE();
}

void LoadCombinationWindow::Button6Click()
{
    // The lines are made from the model, so text typed into the table's cells does not reach the
    // file.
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
    // The first callback fills both locals and the second draws from them, so they are declared
    // outside the two. They are captured by reference, so neither callback may be kept and called
    // after this method returns.
    std::vector<std::string> lines;
    CheckMinimums minimums;
    PrintReport(
        main_, this, notifier_,
        [&] {
            minimums = ReadMinimums(Form());
            lines = LoadReportLines(model_);
        },
        [&](QPagedPaintDevice& device) { render::PrintLoadReport(device, lines, minimums); });
}

} // namespace korsec::ui
