/*
 * Lets the user pick a steel shape, edit its dimensions and generate the section. The widgets only
 * mirror builder_.controls: a handler copies the edit texts in with TakeTexts, lets the builder
 * act, and a shape change or a reopening then copies the result back with ShowControls. Edits and
 * controls are paired by object name, so the names given in the constructor are part of the
 * contract.
 */
#include "ui/SteelBuilderWindow.h"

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

// The picture keeps the proportions of a panel of the strip (226 x 172).
const QSize IMAGE_SIZE(300, 228);

} // namespace

SteelBuilderWindow::SteelBuilderWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : QWidget(main, Qt::Window), model_(model), notifier_(notifier), main_(main), strip_(render::SteelDiagramStrip())
{
    setWindowTitle(WindowCaption(WindowId::SteelBuilder));
    combo_ = new QComboBox(this);
    combo_->setObjectName("ComboBox1");
    for (const char* item : STEEL_SHAPE_ITEMS)
        combo_->addItem(item);
    auto* shape = new QHBoxLayout;
    shape->addWidget(new QLabel("Section Shape", this));
    shape->addWidget(combo_, 1);

    auto* group = new QGroupBox("Section Dimension", this);
    auto* grid = new QGridLayout(group);
    // Labels and edits are numbered from 1 as in their object names; slot 0 of both arrays stays
    // null, and number i sits in grid row i - 1.
    for (int i = 1; i <= 7; ++i) {
        const std::string n = std::to_string(i);
        kLabels_[i] = NamedLabel(("KLabel" + n).c_str(), {}, group);
        kEdits_[i] = NamedEdit(("KEdit" + n).c_str(), group, 90);
        grid->addWidget(kLabels_[i], i - 1, 0);
        grid->addWidget(kEdits_[i], i - 1, 1);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(0, 150);

    auto* left = new QVBoxLayout;
    left->addLayout(shape);
    left->addWidget(group);
    left->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(PicturePanel(this, IMAGE_SIZE, &image_), 0, Qt::AlignTop);

    auto* gen = new QPushButton("Gen Section", this);
    gen->setObjectName("Button1");
    auto* close = new QPushButton("Close", this);
    close->setObjectName("Button2");
    connect(gen, &QPushButton::clicked, this, &SteelBuilderWindow::Button1Click);
    connect(close, &QPushButton::clicked, this, &SteelBuilderWindow::Button2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(gen);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    ShowControls();
    // Connected only now because adding the first item moves the combo's index from -1 to 0, which
    // would run ComboBox1Change before the edits exist.
    connect(combo_, &QComboBox::currentIndexChanged, this, &SteelBuilderWindow::ComboBox1Change);
}

void SteelBuilderWindow::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. FormShow would then replace dimensions the user has typed.
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

// Opening the window restores the current shape's captions and defaults.
void SteelBuilderWindow::FormShow()
{
    // The texts are taken first so that any control the builder leaves alone returns from
    // ShowControls as the user typed it.
    TakeTexts();
    RunGuarded(notifier_, [&] { builder_.FormShow(); });
    ShowControls();
}

void SteelBuilderWindow::ComboBox1Change()
{
    TakeTexts();
    builder_.controls.ComboBox1 = combo_->currentIndex();
    RunGuarded(notifier_, [&] { builder_.ComboBox1Change(); });
    ShowControls();
}

void SteelBuilderWindow::Button1Click()
{
    TakeTexts();
    builder_.controls.ComboBox1 = combo_->currentIndex();
    // The window closes only when GenerateSection reports success; otherwise it stays open with
    // the entries intact.
    if (GenerateSection(model_, notifier_, main_,
                        [&](SectionModel& m, WindowSize size) { builder_.Button1Click(m, size); }))
        close();
}

void SteelBuilderWindow::Button2Click()
{
    close();
}

void SteelBuilderWindow::TakeTexts()
{
    CopyTextsToControls(findChildren<QLineEdit*>(), [&](const std::string& n) { return builder_.controls.Find(n); });
}

void SteelBuilderWindow::ShowControls()
{
    SteelSectionControls& c = builder_.controls;
    CopyTextsFromControls(findChildren<QLineEdit*>(), [&](const std::string& n) { return c.Find(n); });
    for (size_t i = 1; i <= 7; ++i) {
        kLabels_[i]->setText(QString::fromStdString(c.KLabel[i]));
        // Only the edits are hidden. The label beside a hidden edit stays and shows whatever
        // caption the controls hold.
        kEdits_[i]->setVisible(c.KEditVisible[i]);
    }
    const StripPanel& s = c.Image1Source;
    // A panel without width keeps the previous picture. The target size follows the panel's
    // proportions: 172 * 300 / 226 is about 228.
    if (s.right > s.left)
        image_->setPixmap(QPixmap::fromImage(StretchedPanel(strip_, s.left, s.top, s.right, s.bottom, IMAGE_SIZE)));
    if (c.ComboBox1 >= 0 && combo_->currentIndex() != c.ComboBox1) {
        // Setting the index emits currentIndexChanged, which would re-enter ComboBox1Change from
        // within its own ShowControls call.
        const QSignalBlocker quiet(combo_);
        combo_->setCurrentIndex(c.ComboBox1);
    }
}

} // namespace korsec::ui
