#pragma once
// "Import Column internal Force": the load combinations as a table, their CSV
// import and export, "Check Member" with its progress bar and the critical
// combination, and the printed load-combination report.
//
// The member check runs on a worker thread, so the window stays painted and
// its progress bar moves. The worker checks a copy of the section (fibers and
// combinations) with a copy of the analysis window's solver; the other
// windows may go on reading and editing the section meanwhile. When it ends,
// its load fractions, CRIT_FORCE, the strains it leaves and its messages are
// handed to the section and the solver on the window's thread, exactly as the
// check would have left them. If the fibers or combinations were changed in
// the meantime, the results no longer belong to them and are not kept.
// "Check Member" and "Import CSV File" are disabled while a check runs.
//
// An import says below the table the units and the column order the file
// was read in, as its header names them (HeaderUnits), and whether its
// moments were then swapped.
//
// The table is an editable grid: names and loads (kN, kNm) are typed into
// their cells, rows are added and deleted, and tab-separated rows pasted
// from a spreadsheet (the paste shortcut on the table). A text that is no
// number leaves the load as it was; its cell is marked with the message and
// the check is refused until it is corrected. A changed load clears its load
// fraction and verdict and the critical combination; every change of the
// combinations is a change of the section (they are saved with it).
#include "analysis/LoadCombinations.h"
#include "model/SectionModel.h"
#include "ui/widgets/OutOfDateBanner.h"
#include "util/Notifier.h"

#include <QAbstractItemView>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QTableWidgetItem;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;

namespace korsec::ui {

extern const char* const CHECK_DISCARDED_MESSAGE;

class LoadCombinationWindow : public QWidget {
    Q_OBJECT
  public:
    LoadCombinationWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);
    ~LoadCombinationWindow() override;

    // True while a member check runs.
    bool Checking() const { return job_ != nullptr; }

    // Controls, for the tests and the screenshots.
    QTableWidget* table() const { return table_; }
    QLineEdit* countEdit() const { return count_; }
    // " P_min[kN]", "Min Myy[kNm]" (the MX component), "Min Mxx[kNm]" (MY).
    QLineEdit* minimumEdit(int i) const { return minimums_[static_cast<size_t>(i)]; }
    // "Critical Load Comb", "Comb Name", "Min Load Fraction", "Axial Force P[kN]",
    // "Moment Myy[kNm]" (MX), "Moment Mxx[kNm]" (MY).
    QLineEdit* criticalEdit(int i) const { return critical_[static_cast<size_t>(i)]; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* checkButton() const { return check_; }
    QPushButton* refreshButton() const { return refresh_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* addRowButton() const { return addRow_; }
    QPushButton* deleteRowsButton() const { return deleteRows_; }
    // The check's summary line, the units and column order the last load
    // file was read in (its path as the tip), and the message of the last
    // refused cell.
    QLabel* summaryLabel() const { return summary_; }
    QLabel* readLabel() const { return read_; }
    QLabel* noteLabel() const { return note_; }

    // The data role of a cell's fault message (empty when the cell is sound).
    static constexpr int FaultRole = Qt::UserRole + 1;
    // How a cell is opened for typing (none while a check runs).
    static constexpr auto EditTriggers = QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed;
    OutOfDateBanner* banner() const { return banner_; }

  signals:
    // A member check has ended and its results are shown (or were discarded).
    void CheckFinished();

  public slots:
    void Button1Click(); // "Import CSV File"
    void Button6Click(); // "Export CSV File"
    void Button4Click(); // "Check Member"
    void Button3Click(); // "Refresh"
    void Button2Click(); // "Clear Table" (refreshes; it clears nothing)
    void Button8Click(); // "Print Report"
    void Button5Click(); // "Close"
    void AddRow();       // "Add Row": a new combination at the end
    void DeleteRows();   // "Delete Rows": the rows of the selected cells
    void Paste();        // the clipboard's rows from the current cell on

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct CheckJob;
    QWidget* BuildMinimums();
    QWidget* BuildCritical();
    QWidget* BuildButtons();
    MemberCheckForm Form() const;
    void UPDATE_FORCE_TABLE();
    void SHOW_FORCE_DATA();
    void ShowTable(const ForceTable& table);
    void ShowRow(int row, const std::array<std::string, FC_COUNT>& texts, const std::array<bool, 3>& raised);
    void RefreshRow(int row);
    void CellEdited(QTableWidgetItem* item);
    void MarkFault(QTableWidgetItem* item, const std::string& fault);
    void LoadsChanged();
    std::string FirstFault() const; // "" when every cell was taken
    void RequireSoundCells() const;
    void ShowCritical();
    void StartCheck();
    void FinishCheck();
    void SetChecking(bool on);

    SectionModel& model_;
    Notifier& notifier_;
    QWidget* main_;
    std::shared_ptr<CheckJob> job_;
    QThread* worker_ = nullptr;
    std::optional<CheckMinimums> checkedWith_; // the minimums of the results shown
    bool filling_ = false;                     // the table is being filled, not edited

    QTableWidget* table_ = nullptr;
    QLineEdit* count_ = nullptr;
    std::array<QLineEdit*, 3> minimums_{};
    std::array<QLineEdit*, 6> critical_{};
    QProgressBar* progress_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* addRow_ = nullptr;
    QPushButton* deleteRows_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* read_ = nullptr;
    QLabel* note_ = nullptr;
    OutOfDateBanner* banner_ = nullptr;
};

// True when the member check of A would read the same section as that of B:
// the same fibers, check points, outline kind and combinations (load
// fractions aside).
bool SameCheckInputs(const SectionModel& a, const SectionModel& b);

// What a member check said (SAID, in combination order) as the one message
// the window shows: "3 load combinations failed:" when FAILED is not 0, then
// a line for each thing said, the last lines of a long list counted
// ("… and 40 more.").
std::string CheckMessage(const std::vector<std::string>& said, long long failed);

} // namespace korsec::ui
