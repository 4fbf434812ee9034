#include "ui/widgets/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace korsec::ui {

namespace {

const char* const PLACES_GROUP = "WindowPlaces/";
const char* const MAIN_GEOMETRY_KEY = "MainWindow/Geometry";
const char* const MAIN_STATE_KEY = "MainWindow/State";

// The window's frame is what the user sees; the widget's size is inside it.
QSize FrameMargins(const QWidget& window)
{
    return window.frameGeometry().size() - window.size();
}

bool HasFixedSize(const QWidget& window)
{
    return window.minimumSize() == window.maximumSize();
}

// Puts WINDOW's frame at PLACE; a window of fixed size keeps its size. The
// window is given the place inside its frame, which means the same on every
// platform whether the window is shown yet or not.
void MoveFrameTo(QWidget& window, const QRect& place)
{
    const QPoint inset = window.geometry().topLeft() - window.frameGeometry().topLeft();
    const QSize size = HasFixedSize(window) ? window.size() : place.size() - FrameMargins(window);
    window.setGeometry(QRect(place.topLeft() + inset, size));
}

} // namespace

QRect PlaceWindow(QSize frame, QRect parentFrame, QRect available, std::optional<QRect> remembered)
{
    if (remembered && !remembered->isValid())
        remembered.reset();
    QRect place;
    if (remembered && available.isValid() && remembered->intersects(available)) {
        place = *remembered;
    } else {
        // Never left anywhere, or left on a screen that is gone: centred on
        // the window it belongs to, as a new window opens.
        place = QRect(QPoint(0, 0), remembered ? remembered->size() : frame);
        const bool parentShown = parentFrame.isValid() && (!available.isValid() || parentFrame.intersects(available));
        place.moveCenter(parentShown ? parentFrame.center() : available.center());
    }
    if (!available.isValid())
        return place; // no screen to keep it on
    place.setWidth(std::min(place.width(), available.width()));
    place.setHeight(std::min(place.height(), available.height()));
    place.moveLeft(std::clamp(place.left(), available.left(), available.right() - place.width() + 1));
    place.moveTop(std::clamp(place.top(), available.top(), available.bottom() - place.height() + 1));
    return place;
}

std::optional<QRect> LoadWindowPlace(const QString& key)
{
    const QVariant value = QSettings().value(PLACES_GROUP + key);
    if (!value.isValid() || !value.canConvert<QRect>())
        return std::nullopt;
    const QRect place = value.toRect();
    if (!place.isValid())
        return std::nullopt;
    return place;
}

void SaveWindowPlace(const QString& key, QRect frame)
{
    QSettings().setValue(PLACES_GROUP + key, frame);
}

WindowPlaceKeeper::WindowPlaceKeeper(QWidget* window, QString key, QObject* owner)
    : QObject(owner), window_(window), key_(std::move(key))
{
    window_->installEventFilter(this);
}

void WindowPlaceKeeper::Save() const
{
    // A maximised or minimised window keeps the place it had before.
    if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    SaveWindowPlace(key_, window_->frameGeometry());
}

void WindowPlaceKeeper::Place()
{
    const QWidget* parent = window_->parentWidget() ? window_->parentWidget()->window() : nullptr;
    const QRect parentFrame = parent && parent->isVisible() ? parent->frameGeometry() : QRect();
    std::optional<QRect> remembered = LoadWindowPlace(key_);
    if (remembered) {
        // The size the window can take now: its controls may need more room
        // than they did when it was left.
        const QSize margins = FrameMargins(*window_);
        remembered->setSize(remembered->size()
                                .expandedTo(window_->minimumSize() + margins)
                                .boundedTo(window_->maximumSize() + margins));
    }
    // The screen the window was left on while it is still there, else the
    // screen of the window it belongs to.
    const QScreen* screen = remembered ? QGuiApplication::screenAt(remembered->center()) : nullptr;
    if (!screen)
        screen = parent ? parent->screen() : window_->screen();
    if (!screen)
        return;
    MoveFrameTo(*window_,
                PlaceWindow(window_->frameGeometry().size(), parentFrame, screen->availableGeometry(), remembered));
}

bool WindowPlaceKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous showings and hidings are the window system's (minimised,
    // restored): the window stays where it is.
    if (watched == window_ && !event->spontaneous()) {
        if (event->type() == QEvent::Show)
            Place();
        else if (event->type() == QEvent::Hide)
            Save();
    }
    return QObject::eventFilter(watched, event);
}

MainWindowKeeper::MainWindowKeeper(QMainWindow* main, QObject* owner) : QObject(owner), main_(main)
{
    main_->installEventFilter(this);
}

bool MainWindowKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == main_ && event->type() == QEvent::Hide && !event->spontaneous()) {
        SaveMainWindow(*main_);
        for (const WindowPlaceKeeper* keeper : parent()->findChildren<WindowPlaceKeeper*>())
            if (keeper->Window()->isVisible())
                keeper->Save();
    }
    return QObject::eventFilter(watched, event);
}

bool RestoreMainWindow(QMainWindow& main)
{
    QSettings settings;
    const QByteArray geometry = settings.value(MAIN_GEOMETRY_KEY).toByteArray();
    if (geometry.isEmpty())
        return false;
    if (!main.restoreGeometry(geometry)) {
        // Unreadable (another version wrote it): the next run starts afresh.
        settings.remove(MAIN_GEOMETRY_KEY);
        settings.remove(MAIN_STATE_KEY);
        return false;
    }
    main.restoreState(settings.value(MAIN_STATE_KEY).toByteArray());
    return true;
}

void SaveMainWindow(const QMainWindow& main)
{
    QSettings settings;
    settings.setValue(MAIN_GEOMETRY_KEY, main.saveGeometry());
    settings.setValue(MAIN_STATE_KEY, main.saveState());
}

bool HasKeptMainWindow()
{
    return QSettings().contains(MAIN_GEOMETRY_KEY);
}

void LetGrow(QWidget* view, QSize minimum)
{
    view->setMinimumSize(minimum);
    view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void KeepEditsReadable(QWidget* window)
{
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        const int readable = edit->fontMetrics().horizontalAdvance(QString(10, '0')) + 12; // the frame and margins
        if (edit->maximumWidth() >= readable)
            edit->setMinimumWidth(std::max(edit->minimumWidth(), readable));
    }
}

void PlaceOnScreen(QWidget& window, const QScreen* screen)
{
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    MoveFrameTo(window, PlaceWindow(window.frameGeometry().size(), QRect(), available, std::nullopt));
}

} // namespace korsec::ui
