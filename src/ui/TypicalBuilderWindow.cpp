/*
 * Lets the user choose a typical section shape, enter its dimensions, reinforcement and
 * properties, and generate it into the model. The builder's controls hold the state: handlers copy
 * the edit texts into them, call the builder under a guard, then show captions, visibility,
 * picture and selection from them again. Generating skips that last step and closes the window on
 * success. Object names link each edit to its control, so a renamed widget loses its partner.
 */
#include "ui/TypicalBuilderWindow.h"

#include "render/BuilderSketches.h"
#include "ui/BuilderWindowParts.h"
#include "ui/HandlerGuard.h"
#include "ui/WindowHost.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace korsec::ui {

namespace {

// The picture keeps the proportions of a panel of the strip (223 x 172).
const QSize IMAGE_SIZE(300, 231);

QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// The three Build methods and PicturePanel must all run before ShowControls, which uses the
// labels, edits, group and picture they create without checking most of them for null.
TypicalBuilderWindow::TypicalBuilderWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : QWidget(main, Qt::Window), model_(model), notifier_(notifier), main_(main), strip_(render::TypicalDiagramStrip())
{
    setWindowTitle(WindowCaption(WindowId::TypicalBuilder));
    combo_ = new QComboBox(this);
    combo_->setObjectName("ComboBox1");
    for (const char* item : TYPICAL_SHAPE_ITEMS)
        combo_->addItem(item);
    auto* shape = new QHBoxLayout;
    shape->addWidget(new QLabel("Section Shape", this));
    shape->addWidget(combo_, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(shape);
    left->addWidget(BuildDimensions());
    left->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(PicturePanel(this, IMAGE_SIZE, &image_), 0, Qt::AlignTop);

    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildReinforcement(), 1);
    middle->addWidget(BuildProperties(), 1);

    auto* gen = new QPushButton("Gen Section", this);
    gen->setObjectName("Button1");
    auto* close = new QPushButton("Close", this);
    close->setObjectName("Button2");
    connect(gen, &QPushButton::clicked, this, &TypicalBuilderWindow::Button1Click);
    connect(close, &QPushButton::clicked, this, &TypicalBuilderWindow::Button2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(gen);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    ShowControls(); // the texts the window starts with, before any shape is chosen
    // Connected after the items are added and the first texts shown, so that neither of these
    // index changes runs ComboBox1Change during construction.
    connect(combo_, &QComboBox::currentIndexChanged, this, &TypicalBuilderWindow::ComboBox1Change);
}

QWidget* TypicalBuilderWindow::BuildDimensions()
{
    auto* group = new QGroupBox("Section Dimension", this);
    auto* grid = new QGridLayout(group);
    // Numbers start at 1 to match the object names KLabel1 to KLabel7 and KEdit1 to KEdit7; grid
    // rows start at 0, hence i - 1.
    for (int i = 1; i <= 7; ++i) {
        const std::string n = std::to_string(i);
        kLabels_[i] = NamedLabel(("KLabel" + n).c_str(), {}, group);
        kEdits_[i] = NamedEdit(("KEdit" + n).c_str(), group, 90);
        grid->addWidget(kLabels_[i], i - 1, 0);
        grid->addWidget(kEdits_[i], i - 1, 1);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(0, 150);
    return group;
}

QWidget* TypicalBuilderWindow::BuildReinforcement()
{
    reinforcement_ = new QGroupBox("Reinforcement ", this);
    QSizePolicy policy = reinforcement_->sizePolicy();
    // Shapes may hide this group. Keeping its space in the layout stops the properties group
    // beside it from spreading out and the window from shifting as shapes change.
    policy.setRetainSizeWhenHidden(true);
    reinforcement_->setSizePolicy(policy);
    auto* grid = new QGridLayout(reinforcement_);
    grid->addWidget(NamedLabel("Label8", "Row", reinforcement_), 0, 1);
    grid->addWidget(NamedLabel("Label9", "Number", reinforcement_), 0, 2);
    grid->addWidget(NamedLabel("Label10", "Diameter", reinforcement_), 0, 3);
    // These three captions start empty because they depend on the shape; ShowControls fills them
    // from the controls.
    label5_ = NamedLabel("Label5", {}, reinforcement_);
    label6_ = NamedLabel("Label6", {}, reinforcement_);
    label7_ = NamedLabel("Label7", {}, reinforcement_);
    // Rows of bar groups: caption, then the edits in their columns.
    const struct {
        QLabel* label;
        int row, number, dia; // edit numbers; 0 where the group has none
    } rows[] = {{label5_, 4, 5, 6}, {label6_, 7, 8, 9}, {label7_, 0, 10, 11}};
    // Grid row 0 holds the column heads, so group r goes to row r + 1. The first group puts Edit4,
    // Edit5 and Edit6 in columns 1 to 3; the third has no row edit, so its column 1 stays empty
    // and Edit10 and Edit11 go to columns 2 and 3.
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(rows[r].label, r + 1, 0);
        const int numbers[] = {rows[r].row, rows[r].number, rows[r].dia};
        for (int c = 0; c < 3; ++c) {
            if (numbers[c] == 0)
                continue;
            // The number serves twice, as the index into edits_ and as the end of the object name,
            // so the two cannot drift apart.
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
    // Edit numbers are not in sequence with the grid rows: Edit3 comes first, followed by Edit13
    // to Edit15. Together with the reinforcement group this makes edits 3 to 15, each created
    // once.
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
    // The empty row below the four entries takes up spare height, which keeps them together at the
    // top.
    grid->setRowStretch(4, 1);
    return group;
}

void TypicalBuilderWindow::showEvent(QShowEvent* event)
{
    // A show event from the window system, such as a restore from minimised, must not reset the
    // form to its defaults; only a show made by the program does.
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

// Opening the window restores the current shape's captions and defaults.
void TypicalBuilderWindow::FormShow()
{
    // Taking the texts before the builder acts keeps entries it does not reset; without this
    // ShowControls would write older values over them.
    TakeTexts();
    RunGuarded(notifier_, [&] { builder_.FormShow(); });
    ShowControls();
}

void TypicalBuilderWindow::ComboBox1Change()
{
    TakeTexts();
    // The combo is not a line edit, so TakeTexts misses it and its index is copied separately.
    // This must happen before the builder is called, as that call has no other word of the new
    // shape.
    builder_.controls.ComboBox1 = combo_->currentIndex();
    RunGuarded(notifier_, [&] { builder_.ComboBox1Change(); });
    ShowControls();
}

void TypicalBuilderWindow::Button1Click()
{
    TakeTexts();
    builder_.controls.ComboBox1 = combo_->currentIndex();
    // The builder works on the model and window size that GenerateSection hands to the callback.
    // On failure the window stays open, so the entries can be corrected and tried again.
    if (GenerateSection(model_, notifier_, main_,
                        [&](SectionModel& m, WindowSize size) { builder_.Button1Click(m, size); }))
        close();
}

void TypicalBuilderWindow::Button2Click()
{
    close();
}

// The edit texts as the user left them go into the core's controls.
void TypicalBuilderWindow::TakeTexts()
{
    CopyTextsToControls(findChildren<QLineEdit*>(), [&](const std::string& n) { return builder_.controls.Find(n); });
}

void TypicalBuilderWindow::ShowControls()
{
    TypicalSectionControls& c = builder_.controls;
    CopyTextsFromControls(findChildren<QLineEdit*>(), [&](const std::string& n) { return c.Find(n); });
    for (size_t i = 1; i <= 7; ++i) {
        kLabels_[i]->setText(Text(c.KLabel[i]));
        kEdits_[i]->setVisible(c.KEditVisible[i]);
    }
    // The numbering of these edits begins at 3, so the lower slots are passed over; the null test
    // skips a slot that has no edit.
    for (size_t e = 3; e < edits_.size(); ++e)
        if (edits_[e])
            edits_[e]->setVisible(c.EditVisible[e]);
    label5_->setText(Text(c.Label5));
    label6_->setText(Text(c.Label6));
    label7_->setText(Text(c.Label7));
    // Hiding the group also hides the edits in it, whatever their own flags were set to just
    // above.
    reinforcement_->setVisible(c.ReinforcementVisible);
    const StripPanel& s = c.Image1Source;
    // When the controls name no panel, right is not greater than left and the picture on display
    // stays. Panels are scaled in proportion: 172 * 300 / 223 is about 231.
    if (s.right > s.left)
        image_->setPixmap(QPixmap::fromImage(StretchedPanel(strip_, s.left, s.top, s.right, s.bottom, IMAGE_SIZE)));
    // An index of -1 in the controls clears the selection, so that picking even the first shape is
    // a change, from -1 to 0, and runs ComboBox1Change. The blocker keeps this update itself from
    // doing so.
    if (combo_->currentIndex() != c.ComboBox1) {
        const QSignalBlocker quiet(combo_);
        combo_->setCurrentIndex(c.ComboBox1);
    }
}

} // namespace korsec::ui
