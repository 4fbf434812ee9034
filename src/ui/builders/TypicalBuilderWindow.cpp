#include "ui/builders/TypicalBuilderWindow.h"

#include "render/BuilderSketches.h"
#include "ui/builders/BuilderWindowParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace korsec::ui {

namespace {

// The picture keeps the proportions of a panel of the strip (223 x 172).
const QSize IMAGE_SIZE(300, 231);

QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TypicalBuilderWindow::TypicalBuilderWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : ShapeBuilder(model, notifier, main, WindowId::TypicalBuilder, TYPICAL_SHAPE_ITEMS,
                   render::TypicalDiagramStrip(), IMAGE_SIZE)
{
    LayOut([this] {
        auto* middle = new QHBoxLayout;
        middle->addWidget(BuildReinforcement(), 1);
        middle->addWidget(BuildProperties(), 1);
        return middle;
    });
}

QWidget* TypicalBuilderWindow::BuildReinforcement()
{
    reinforcement_ = new QGroupBox("Reinforcement ", this);
    QSizePolicy policy = reinforcement_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    reinforcement_->setSizePolicy(policy);
    auto* grid = new QGridLayout(reinforcement_);
    grid->addWidget(NamedLabel("Label8", "Row", reinforcement_), 0, 1);
    grid->addWidget(NamedLabel("Label9", "Number", reinforcement_), 0, 2);
    grid->addWidget(NamedLabel("Label10", "Diameter", reinforcement_), 0, 3);
    label5_ = NamedLabel("Label5", {}, reinforcement_);
    label6_ = NamedLabel("Label6", {}, reinforcement_);
    label7_ = NamedLabel("Label7", {}, reinforcement_);
    // Rows of bar groups: caption, then the edits in their columns.
    const struct {
        QLabel* label;
        int row, number, dia; // edit numbers; 0 where the group has none
    } rows[] = {{label5_, 4, 5, 6}, {label6_, 7, 8, 9}, {label7_, 0, 10, 11}};
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(rows[r].label, r + 1, 0);
        const int numbers[] = {rows[r].row, rows[r].number, rows[r].dia};
        for (int c = 0; c < 3; ++c) {
            if (numbers[c] == 0)
                continue;
            const std::string name = "Edit" + std::to_string(numbers[c]);
            edits_[numbers[c]] = NamedEdit(name.c_str(), reinforcement_, 60);
            grid->addWidget(edits_[numbers[c]], r + 1, c + 1);
        }
    }
    grid->addWidget(NamedLabel("Label11", "Row Spacer", reinforcement_), 4, 0);
    edits_[12] = NamedEdit("Edit12", reinforcement_, 60);
    grid->addWidget(edits_[12], 4, 1);
    grid->setColumnMinimumWidth(0, 90);
    return reinforcement_;
}

QWidget* TypicalBuilderWindow::BuildProperties()
{
    auto* group = new QGroupBox("Section Properties", this);
    auto* grid = new QGridLayout(group);
    const struct {
        const char* label;
        const char* caption;
        int edit;
    } rows[] = {{"Label4", "Rebar Distance d1(mm)", 3},
                {"Label12", "Circle Section Mesh Num", 13},
                {"Label13", "Typical Rebar Diameter", 14},
                {"Label14", "Rotation Angle", 15}};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(NamedLabel(rows[r].label, rows[r].caption, group), r, 0);
        const std::string name = "Edit" + std::to_string(rows[r].edit);
        edits_[rows[r].edit] = NamedEdit(name.c_str(), group, 60);
        grid->addWidget(edits_[rows[r].edit], r, 1);
    }
    grid->setRowStretch(4, 1);
    return group;
}

void TypicalBuilderWindow::ShowControls()
{
    const TypicalSectionControls& c = builder_.controls;
    ShowShapeControls(c);
    for (size_t e = 3; e < edits_.size(); ++e)
        if (edits_[e])
            edits_[e]->setVisible(c.EditVisible[e]);
    label5_->setText(Text(c.Label5));
    label6_->setText(Text(c.Label6));
    label7_->setText(Text(c.Label7));
    reinforcement_->setVisible(c.ReinforcementVisible);
}

} // namespace korsec::ui
