#include "ui/builders/ConfinedCoreGroup.h"

#include "ui/builders/BuilderWindowParts.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/Tips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace korsec::ui {

ConfinedCoreGroup::ConfinedCoreGroup(QWidget* parent, std::function<void(bool)> changed)
    : QGroupBox("Confinement", parent)
{
    setObjectName("ConfinedCoreGroup");
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    auto* grid = new QGridLayout(this);
    check_ = new QCheckBox("Confined core", this);
    check_->setObjectName("ConfineCheck");
    SetTip(check_, "Generate the confined core inside the ties, with Mander's confined concrete law");
    grid->addWidget(check_, 0, 0, 1, 2);
    const struct {
        const char* name;
        const char* caption;
        const char* tip;
    } rows[] = {{"TieDia", TIE_DIA_CAPTION, "Diameter of the tie bars, mm"},
                {"TieSpacing", TIE_SPACING_CAPTION, "Spacing of the ties along the member, mm"},
                {"TieFy", TIE_FY_CAPTION, "Yield strength of the tie steel, MPa"},
                {"TieLegsX", TIE_LEGS_X_CAPTION, "Tie legs crossing a cut of the core normal to x, a whole number"},
                {"TieLegsY", TIE_LEGS_Y_CAPTION, "Tie legs crossing a cut of the core normal to y, a whole number"}};
    for (int r = 0; r < 5; ++r) {
        auto* label = new QLabel(rows[r].caption, this);
        QSizePolicy keep = label->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        label->setSizePolicy(keep);
        edits_[r] = NamedEdit(rows[r].name, this, 60);
        SetTip(edits_[r], rows[r].tip);
        edits_[r]->setEnabled(false);
        grid->addWidget(label, r + 1, 0);
        grid->addWidget(edits_[r], r + 1, 1);
        if (r >= 3)
            legsLabel_[r - 3] = label;
    }
    connect(check_, &QCheckBox::toggled, this, [this, changed](bool on) {
        for (QLineEdit* e : edits_)
            e->setEnabled(on);
        if (changed)
            changed(on);
    });
}

bool ConfinedCoreGroup::Checked() const
{
    return check_->isChecked();
}

void ConfinedCoreGroup::ShowLegs(bool show)
{
    for (int i = 0; i < 2; ++i) {
        legsLabel_[i]->setVisible(show);
        edits_[3 + i]->setVisible(show);
    }
}

CoreGrades ChosenGrades(QWidget* main)
{
    CoreGrades g;
    if (auto* window = qobject_cast<MainWindow*>(main)) {
        g.concrete = window->ConcreteGrade()->currentIndex() + 1;
        g.rebar = window->RebarGrade()->currentIndex() + 1;
    }
    return g;
}

} // namespace korsec::ui
