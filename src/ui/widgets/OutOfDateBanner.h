#pragma once
// The line a result window shows above results that no longer belong to the
// section on screen, with those results greyed. The main window tells every
// banner of a change through MainWindow::SectionChanged; a banner marks its
// results out of date, or, for a new, opened or imported section, has the
// window clear them. A window says when its results are current again.
#include <QColor>
#include <QLabel>
#include <QList>
#include <QString>

#include <functional>

namespace korsec {
class Notifier;
}

namespace korsec::ui {

// What happened to the section, as the result windows hear of it.
enum class SectionChange {
    Edited,   // outlines, bars, grade choice or grade values
    Meshed,   // meshed again (other fibers for the same section)
    Loads,    // the load combinations
    Replaced, // New, Open, a DXF or CAD import: the old results are cleared
};

extern const char* const SECTION_CHANGED_TEXT; // "The section changed after these results were computed."
extern const char* const MESH_CHANGED_TEXT;    // "The section was meshed again after these results were computed."
extern const char* const LOADS_CHANGED_TEXT;   // "The load combinations changed after these results were computed."
extern const QColor GREYED_TEXT;               // the text of greyed memos and tables

class OutOfDateBanner : public QLabel {
    Q_OBJECT
  public:
    // MAIN: the main window the changes come from (none: the banner only
    // follows SetCurrent and Clear). GREYED: the widgets that show the
    // results. CLEAR: empties them for a replaced section. FOLLOWS_LOADS:
    // the results use the load combinations too.
    OutOfDateBanner(QWidget* main, QWidget* parent, QList<QWidget*> greyed, std::function<void()> clear,
                    bool followsLoads = false);

    // The results shown were just computed on the section as it stands.
    void SetCurrent();
    // The results are gone; nothing to mark until the next SetCurrent.
    void Clear();
    bool OutOfDate() const { return outOfDate_; }

    // For a command that would print or save the results shown: when they
    // are out of date it says so through NOTIFIER and returns true (the
    // command then stops).
    bool Refuses(Notifier& notifier, const char* again) const;

  public slots:
    void Changed(korsec::ui::SectionChange change);

  private:
    void Mark(bool outOfDate);

    QList<QWidget*> greyed_;
    std::function<void()> clear_;
    bool followsLoads_;
    bool hasResults_ = false;
    bool outOfDate_ = false;
};

} // namespace korsec::ui
