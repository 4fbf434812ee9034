#pragma once
// "Project Information": the project block every printed report carries
// (project, job number, member, engineer, checker, date), entered once and
// kept with the section. Showing the window writes the section's texts into
// its edits; "OK" stores them (a change counts as unsaved, the results stay
// valid) and closes the window; "Cancel" closes it and keeps the texts as
// they were.
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace korsec::ui {

// The longest text an edit takes (the section file refuses far longer ones).
constexpr int MAX_PROJECT_EDIT = 200;

class ProjectInformationWindow : public QWidget {
    Q_OBJECT
  public:
    ProjectInformationWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

    enum Field { Project, JobNo, Member, Engineer, Checker, Date, FieldCount };
    QLineEdit* edit(Field f) const { return edits_[static_cast<size_t>(f)]; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QToolButton* todayButton() const { return today_; }

  public slots:
    void OkClick();
    void TodayClick(); // today's date, year first, into "Date"
    // The section's texts into the edits (on showing, and when another
    // section was opened or a new one started while the window is open).
    void ShowProjectInfo();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    SectionModel& model_;
    QWidget* main_;
    std::array<QLineEdit*, FieldCount> edits_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QToolButton* today_ = nullptr;
};

} // namespace korsec::ui
