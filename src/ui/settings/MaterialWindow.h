#pragma once
// "Concrete and Steel Material": the values of any concrete or steel grade of
// the library, edited and stored with "Modify". The window copies its controls
// to the core's MaterialDialog, runs the dialog's command and shows the result.
#include "model/Materials.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korsec::ui {

class MaterialWindow : public QWidget {
    Q_OBJECT
public:
    MaterialWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

    QComboBox* typeBox() const { return typeBox_; }   // "Material Type"
    QComboBox* gradeBox() const { return gradeBox_; } // "Material Name"
    // Edit1 (name, read-only) ... Edit5 (eps_cu); index 0 is Edit1.
    QLineEdit* edit(int i) const { return edits_[static_cast<size_t>(i)]; }
    QLabel* label(int i) const { return labels_[static_cast<size_t>(i)]; }
    QPushButton* modifyButton() const { return modify_; }

public slots:
    void ComboBox1Change();
    void ComboBox2Change();
    void Button1Click(); // "Modify"

protected:
    void showEvent(QShowEvent* event) override; // FormShow

private:
    void FromWidgets();
    void ToWidgets();

    SectionModel& model_;
    Notifier& notifier_;
    MaterialDialog form_;
    QComboBox* typeBox_ = nullptr;
    QComboBox* gradeBox_ = nullptr;
    std::array<QLineEdit*, 5> edits_{};
    std::array<QLabel*, 5> labels_{};
    QLabel* concretePicture_ = nullptr;
    QLabel* steelPicture_ = nullptr;
    QPushButton* modify_ = nullptr;
};

} // namespace korsec::ui
