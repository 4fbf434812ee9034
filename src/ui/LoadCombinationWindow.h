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
#include "analysis/LoadCombinations.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QWidget>

#include <array>
#include <memory>

class QLineEdit;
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

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct CheckJob;
    QWidget* BuildMinimums();
    QWidget* BuildCritical();
    QWidget* BuildButtons();
    MemberCheckForm Form() const;
    void UPDATE_FORCE_TABLE();
    void SHOW_FORCE_DATA();
    void ShowTable(const ForceTable& table);
    void ShowCritical();
    void StartCheck();
    void FinishCheck();
    void SetChecking(bool on);

    SectionModel& model_;
    Notifier& notifier_;
    QWidget* main_;
    std::shared_ptr<CheckJob> job_;
    QThread* worker_ = nullptr;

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
};

// True when the member check of A would read the same section as that of B:
// the same fibers, check points, outline kind and combinations (load
// fractions aside).
bool SameCheckInputs(const SectionModel& a, const SectionModel& b);

} // namespace korsec::ui
