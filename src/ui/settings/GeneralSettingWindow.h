#pragma once
// "General Setting ": the step counts of the P-M and Myy-Mzz analyses.
// Showing the window writes the counts in force into its edits; "Okay" stores
// the P-M count, then the Myy-Mzz count, and closes the window. A count that
// is refused is shown as a message and the window stays open.
#include "analysis/InteractionCurves.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace korsec::ui {

class GeneralSettingWindow : public QWidget {
    Q_OBJECT
public:
    GeneralSettingWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

    QLineEdit* pmStepsEdit() const { return edit1_; } // Edit1
    QLineEdit* mmStepsEdit() const { return edit2_; } // Edit2
    QPushButton* okayButton() const { return okay_; }

public slots:
    void Button1Click(); // "Okay"

protected:
    void showEvent(QShowEvent* event) override; // FormShow

private:
    SectionModel& model_;
    Notifier& notifier_;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QPushButton* okay_ = nullptr;
};

} // namespace korsec::ui
