#include "ui/settings/MaterialWindow.h"

#include "ui/widgets/HandlerGuard.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/Tips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace korsec::ui {

namespace {

constexpr int PICTURE = 120;

// A reinforced-concrete section: grey concrete, red bars round its edge.
QPixmap ConcretePicture()
{
    QPixmap pixmap(PICTURE, PICTURE);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(15, 15, 90, 90);
    p.setBrush(QColor(220, 30, 30));
    for (int i = 0; i < 4; ++i) {
        const int at = 27 + i * 22;
        for (const QPoint c : {QPoint(at, 27), QPoint(at, 93), QPoint(27, at), QPoint(93, at)})
            p.drawEllipse(c, 5, 5);
    }
    return pixmap;
}

// A rolled steel I-section.
QPixmap SteelPicture()
{
    QPixmap pixmap(PICTURE, PICTURE);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(70, 110, 160));
    const QPolygon shape({{20, 15}, {100, 15}, {100, 29}, {66, 29}, {66, 91}, {100, 91}, {100, 105},
                          {20, 105}, {20, 91}, {54, 91}, {54, 29}, {20, 29}});
    p.drawPolygon(shape);
    return pixmap;
}

QLabel* Picture(const QPixmap& pixmap, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setFixedSize(PICTURE, PICTURE);
    return label;
}

} // namespace

MaterialWindow::MaterialWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : QWidget(main, Qt::Window), model_(model), notifier_(notifier)
{
    setWindowTitle(material_dialog::CAPTION);

    typeBox_ = new QComboBox(this);
    typeBox_->addItems({"Concrete", "Steel"});
    gradeBox_ = new QComboBox(this);

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel("Material Type", this), 0, 0);
    boxes->addWidget(typeBox_, 0, 1);
    boxes->addWidget(new QLabel("Material Name", this), 1, 0);
    boxes->addWidget(gradeBox_, 1, 1);

    auto* group = new QGroupBox("Material Setting", this);
    auto* fields = new QGridLayout(group);
    const MaterialDialog initial;
    const char* texts[5] = {"Material Name", initial.label2.c_str(), initial.label3.c_str(), initial.label4.c_str(),
                            initial.label5.c_str()};
    for (int i = 0; i < 5; ++i) {
        labels_[static_cast<size_t>(i)] = new QLabel(texts[i], group);
        edits_[static_cast<size_t>(i)] = new QLineEdit(group);
        fields->addWidget(labels_[static_cast<size_t>(i)], i, 0);
        fields->addWidget(edits_[static_cast<size_t>(i)], i, 1);
    }
    SetTips({
        {typeBox_, "Kind of material shown: concrete or steel"},
        {gradeBox_, "Grade whose values are shown and modified"},
        {edits_[0], "Name of the grade"},
        {edits_[1], "Elastic modulus E, MPa"},
        {edits_[2], "Yield stress (fc of concrete, fy of steel), MPa"},
        {edits_[3], "Strain at the yield stress eps_0, a strain (0.002 = 2 ‰)"},
        {edits_[4], "Ultimate strain eps_cu, a strain (0.0035 = 3.5 ‰)"},
    });
    edits_[0]->setReadOnly(true);
    edits_[0]->setEnabled(false);

    concretePicture_ = Picture(ConcretePicture(), this);
    steelPicture_ = Picture(SteelPicture(), this);
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(concretePicture_);
    pictures->addWidget(steelPicture_);
    pictures->addStretch();

    modify_ = new QPushButton("Modify", this);
    auto* close = new QPushButton("Close", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(modify_);
    buttons->addWidget(close);

    auto* left = new QVBoxLayout;
    left->addLayout(boxes);
    left->addWidget(group);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(pictures);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(typeBox_, &QComboBox::currentIndexChanged, this, &MaterialWindow::ComboBox1Change);
    connect(gradeBox_, &QComboBox::currentIndexChanged, this, &MaterialWindow::ComboBox2Change);
    connect(modify_, &QPushButton::clicked, this, &MaterialWindow::Button1Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    material_dialog::FormShow(form_, model_);
    ToWidgets();

    // An undone "Modify" shows the grade values it had put back.
    if (auto* window = qobject_cast<MainWindow*>(main))
        connect(window, &MainWindow::SectionRestored, this, [this] {
            if (!isVisible())
                return;
            FromWidgets();
            material_dialog::ComboBox2Change(form_, model_); // the same grade, its restored values
            ToWidgets();
        });
}

void MaterialWindow::showEvent(QShowEvent* event)
{
    FromWidgets();
    material_dialog::FormShow(form_, model_);
    ToWidgets();
    QWidget::showEvent(event);
}

void MaterialWindow::ComboBox1Change()
{
    FromWidgets();
    material_dialog::ComboBox1Change(form_, model_);
    ToWidgets();
}

void MaterialWindow::ComboBox2Change()
{
    FromWidgets();
    material_dialog::ComboBox2Change(form_, model_);
    ToWidgets();
}

void MaterialWindow::Button1Click()
{
    FromWidgets();
    RunGuarded(notifier_, [&] { material_dialog::Button1Click(form_, model_); });
    // Even a refused field leaves the ones before it changed.
    if (auto* main = qobject_cast<MainWindow*>(parentWidget()))
        main->ModelChanged("Material");
}

void MaterialWindow::FromWidgets()
{
    form_.typeIndex = typeBox_->currentIndex();
    form_.gradeIndex = gradeBox_->currentIndex();
    std::string* texts[5] = {&form_.edit1, &form_.edit2, &form_.edit3, &form_.edit4, &form_.edit5};
    for (size_t i = 0; i < 5; ++i)
        *texts[i] = edits_[i]->text().toStdString();
}

void MaterialWindow::ToWidgets()
{
    const QSignalBlocker blockType(typeBox_);
    const QSignalBlocker blockGrade(gradeBox_);
    typeBox_->setCurrentIndex(form_.typeIndex);
    QStringList items;
    for (const std::string& item : form_.gradeItems)
        items << QString::fromStdString(item);
    QStringList shown;
    for (int i = 0; i < gradeBox_->count(); ++i)
        shown << gradeBox_->itemText(i);
    if (shown != items) {
        gradeBox_->clear();
        gradeBox_->addItems(items);
    }
    gradeBox_->setCurrentIndex(form_.gradeIndex);

    const std::string* texts[5] = {&form_.edit1, &form_.edit2, &form_.edit3, &form_.edit4, &form_.edit5};
    for (size_t i = 0; i < 5; ++i)
        edits_[i]->setText(QString::fromStdString(*texts[i]));
    labels_[1]->setText(QString::fromStdString(form_.label2));
    labels_[2]->setText(QString::fromStdString(form_.label3));
    labels_[3]->setText(QString::fromStdString(form_.label4));
    labels_[4]->setText(QString::fromStdString(form_.label5));
    for (size_t i = 3; i < 5; ++i) {
        labels_[i]->setVisible(form_.strainVisible);
        edits_[i]->setVisible(form_.strainVisible);
    }
    concretePicture_->setVisible(form_.concretePicture);
    steelPicture_->setVisible(form_.steelPicture);
}

} // namespace korsec::ui
