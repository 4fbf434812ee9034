#include "ui/builders/BuilderWindowParts.h"

#include "ui/widgets/HandlerGuard.h"
#include "ui/main/MainWindow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

#include <exception>

namespace korsec::ui {

bool GenerateSection(SectionModel& model, Notifier& notifier, QWidget* main,
                     const std::function<void(SectionModel&, WindowSize)>& build)
{
    auto* window = qobject_cast<MainWindow*>(main);
    const WindowSize size = window ? window->CanvasSize() : WindowSize{};
    SectionModel built = model;
    try {
        build(built, size);
    } catch (const std::exception& e) {
        ShowError(notifier, e);
        return false;
    }
    if (window && !window->MaySetAside())
        return false;
    model = std::move(built);
    if (window)
        window->ModelChanged("Gen Section", true);
    return true;
}

void CopyTextsToControls(const QList<QLineEdit*>& edits, const FindText& find)
{
    for (const QLineEdit* e : edits)
        if (std::string* text = find(e->objectName().toStdString()))
            *text = e->text().toStdString();
}

void CopyTextsFromControls(const QList<QLineEdit*>& edits, const FindText& find)
{
    for (QLineEdit* e : edits)
        if (const std::string* text = find(e->objectName().toStdString()))
            e->setText(QString::fromStdString(*text));
}

QLineEdit* NamedEdit(const char* name, QWidget* parent, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    // A hidden edit keeps its place, so the window does not change its shape.
    QSizePolicy policy = e->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    e->setSizePolicy(policy);
    return e;
}

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QWidget* PicturePanel(QWidget* parent, QSize size, QLabel** image)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* label = new QLabel(panel);
    label->setObjectName("Image1");
    label->setFixedSize(size);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(label);
    *image = label;
    return panel;
}

QImage StretchedPanel(const QImage& strip, int left, int top, int right, int bottom, QSize size)
{
    const QRect source = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(strip.rect());
    return strip.copy(source).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace korsec::ui
