/*
 * Gives a window its keys in two ways. Escape and Enter go through an event filter on the window,
 * which acts only on presses the focused control let pass; the platform keys are window shortcuts
 * held by an action. The filters and actions are children of the window and go with it.
 */
#include "ui/widgets/WindowKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace korsec::ui {

namespace {

// Sees the key presses that reach the window itself, that is those its
// focused control passed on to its parents.
class WindowKeyFilter : public QObject {
  public:
    WindowKeyFilter(QWidget* window, int key, std::function<void()> run)
        : QObject(window), window_(window), key_(key), run_(std::move(run))
    {
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Asking for Return accepts the keypad's Enter too. The keypad sets a modifier of its own,
        // so the next test masks it out, while Ctrl+Enter and the like are still left alone.
        const bool wanted = key_ == Qt::Key_Return ? enter : key->key() == key_;
        if (!wanted || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        run_();
        return true;
    }

  private:
    QWidget* window_;
    int key_;
    std::function<void()> run_;
};

} // namespace

void CloseOnEscape(QWidget* window)
{
    window->installEventFilter(new WindowKeyFilter(window, Qt::Key_Escape, [window] { window->close(); }));
    auto* close = new QAction(window);
    close->setShortcuts(QKeySequence::Close);
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
}

void ClickOnKey(QWidget* window, QKeySequence::StandardKey key, QAbstractButton* button)
{
    auto* action = new QAction(window);
    action->setShortcuts(key);
    action->setShortcutContext(Qt::WindowShortcut);
    // The button as context ends the connection when it is destroyed, so the lambda never runs on
    // a deleted button.
    QObject::connect(action, &QAction::triggered, button, [button] {
        if (button->isEnabled())
            button->click();
    });
    window->addAction(action);
}

void RunOnEnter(QWidget* window, QAbstractButton* button)
{
    // The filter belongs to the window and can outlive the button; this pointer turns null when
    // the button goes, and the key then does nothing.
    QPointer<QAbstractButton> target(button);
    window->installEventFilter(new WindowKeyFilter(window, Qt::Key_Return, [target] {
        if (target && target->isEnabled())
            target->click();
    }));
}

} // namespace korsec::ui
