/*
 * Tracks whether the results beside the label still match the section, as two flags: results
 * present, and results out of date. SetCurrent and Clear set the first and remove the mark;
 * Changed sets the mark, and only while there are results. Mark alone writes the second flag, so
 * the flag, the label's visibility and the greying change together. Refuses reads that flag and
 * gives the label's text as its reason.
 */
#include "ui/widgets/OutOfDateBanner.h"

#include "ui/main/MainWindow.h"
#include "util/Notifier.h"

#include <QAbstractScrollArea>
#include <QGraphicsOpacityEffect>
#include <QPalette>

#include <string>

namespace korsec::ui {

const char* const SECTION_CHANGED_TEXT = "The section changed after these results were computed.";
const char* const MESH_CHANGED_TEXT = "The section was meshed again after these results were computed.";
const char* const LOADS_CHANGED_TEXT = "The load combinations changed after these results were computed.";
const QColor GREYED_TEXT(150, 150, 150);

OutOfDateBanner::OutOfDateBanner(QWidget* main, QWidget* parent, QList<QWidget*> greyed, std::function<void()> clear,
                                 bool followsLoads)
    : QLabel(parent), greyed_(std::move(greyed)), clear_(std::move(clear)), followsLoads_(followsLoads)
{
    setObjectName("OutOfDate");
    setWordWrap(true);
    setStyleSheet("QLabel { color: #a00000; background: #fff3c4; border: 1px solid #c8a000; padding: 2px; }");
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true); // the window keeps its shape when the line comes and goes
    setSizePolicy(policy);
    hide();
    // A null pointer or another kind of widget fails the cast and leaves the banner unconnected.
    if (auto* window = qobject_cast<MainWindow*>(main))
        connect(window, &MainWindow::SectionChanged, this, &OutOfDateBanner::Changed);
}

void OutOfDateBanner::SetCurrent()
{
    hasResults_ = true;
    Mark(false);
}

void OutOfDateBanner::Clear()
{
    hasResults_ = false;
    Mark(false);
}

void OutOfDateBanner::Changed(SectionChange change)
{
    if (change == SectionChange::Replaced) {
        if (clear_)
            clear_();
        // Runs after the callback, so the banner ends with no results marked even if the callback
        // calls SetCurrent.
        Clear();
        return;
    }
    // Without results there is nothing to mark, and a load change matters only to results that use
    // the loads. After Meshed, a later Edited leaves the meshing text until the mark is lifted.
    if (!hasResults_ || outOfDate_ || (change == SectionChange::Loads && !followsLoads_))
        return; // the first reason stays on the line
    setText(change == SectionChange::Edited  ? SECTION_CHANGED_TEXT
            : change == SectionChange::Meshed ? MESH_CHANGED_TEXT
                                              : LOADS_CHANGED_TEXT);
    Mark(true);
}

bool OutOfDateBanner::Refuses(Notifier& notifier, const char* again) const
{
    if (!outOfDate_)
        return false;
    notifier.Message(text().toStdString() + " " + again);
    return true;
}

void OutOfDateBanner::Mark(bool outOfDate)
{
    outOfDate_ = outOfDate;
    setVisible(outOfDate);
    for (QWidget* w : greyed_) {
        if (qobject_cast<QAbstractScrollArea*>(w)) {
            // Texts and tables grey their text; an effect would darken their viewport.
            QPalette palette;
            // Left as built, the palette sets no colours of its own, so the widget goes back to
            // the inherited ones.
            if (outOfDate) {
                palette = w->palette();
                palette.setColor(QPalette::Text, GREYED_TEXT);
            }
            w->setPalette(palette);
        } else if (outOfDate) {
            auto* faded = new QGraphicsOpacityEffect(w);
            faded->setOpacity(0.35);
            w->setGraphicsEffect(faded); // the widget owns it and drops the one before
        } else {
            w->setGraphicsEffect(nullptr);
        }
    }
}

} // namespace korsec::ui
