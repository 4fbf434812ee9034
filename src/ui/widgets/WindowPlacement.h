#pragma once
// Where the windows open: centred on the main window the first time, where the
// user left them afterwards (in this run or an earlier one), and always wholly
// on a screen, whatever monitors came or went since.
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QMainWindow;
class QScreen;
class QWidget;

namespace korsec::ui {

// The frame rectangle a window of FRAME size opens at. REMEMBERED, where the
// user left the window (its size included), is kept where it still meets
// AVAILABLE; otherwise the window is centred on PARENTFRAME (on AVAILABLE when
// there is no parent to centre on). Either way the result lies wholly inside
// AVAILABLE, the screen's area without its panels: a window larger than the
// screen is cut down to it, its title bar at the top-left corner.
QRect PlaceWindow(QSize frame, QRect parentFrame, QRect available, std::optional<QRect> remembered);

// Where the window kept under KEY was left (its frame), if anywhere.
std::optional<QRect> LoadWindowPlace(const QString& key);
void SaveWindowPlace(const QString& key, QRect frame);

// Keeps WINDOW placed: each time it is shown after being hidden it opens where
// it was left, wholly on the screen it was left on, or, when that screen is
// gone or it was never left anywhere, centred on the window it belongs to and
// wholly on that window's screen. Each time it is hidden its place is kept
// under KEY. A window of fixed size keeps its size; another takes the size it
// was left at, as far as its controls allow. The keeper is a child of OWNER
// and stops with it.
class WindowPlaceKeeper : public QObject {
    Q_OBJECT
  public:
    WindowPlaceKeeper(QWidget* window, QString key, QObject* owner);

    QWidget* Window() const { return window_; }
    // Keeps the window's place now (the program ends with it open).
    void Save() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Place();

    QWidget* window_;
    QString key_;
};

// Keeps the main window's size, place and toolbar each time it is hidden (the
// program ends), with the places of the windows still open beside it: those
// whose keepers OWNER holds too.
class MainWindowKeeper : public QObject {
    Q_OBJECT
  public:
    MainWindowKeeper(QMainWindow* main, QObject* owner);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMainWindow* main_;
};

// The main window's size, place and toolbar as the user left them; false when
// there is nothing kept (the first run) or the kept geometry is unreadable.
bool RestoreMainWindow(QMainWindow& main);
void SaveMainWindow(const QMainWindow& main);
bool HasKeptMainWindow();

// VIEW, a window's chart, 3-D view or table, takes the room the window gains:
// it grows both ways from MINIMUM.
void LetGrow(QWidget* view, QSize minimum);

// The edit boxes of WINDOW stay wide enough for a number of ten digits
// however small the window is made.
void KeepEditsReadable(QWidget* window);

// The first run: WINDOW centred on SCREEN's available area and, where it is
// larger, cut down to it.
void PlaceOnScreen(QWidget& window, const QScreen* screen);

} // namespace korsec::ui
