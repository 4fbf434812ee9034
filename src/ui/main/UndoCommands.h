#pragma once
// One undoable change of the section: the section before and after it, kept
// without the mesh. Consecutive steps share their snapshots (the section
// after one change is the section before the next), so a long history costs
// about one section per step.
#include "model/SectionSnapshot.h"

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <memory>

namespace korsec::ui {

using SnapshotPtr = std::shared_ptr<const SectionSnapshot>;

class SectionStep : public QUndoCommand {
  public:
    // SHOW puts a snapshot into the section and shows it as a change;
    // FITS_VIEW: the change replaced the section and fitted the view to it,
    // so undo and redo fit the view too.
    using Show = std::function<void(const SnapshotPtr& section, bool fitsView)>;
    SectionStep(const QString& text, SnapshotPtr before, SnapshotPtr after, bool fitsView, Show show);

    void undo() override;
    // The change was made before the step was pushed: the first redo, which
    // the undo stack runs on push, leaves the section alone.
    void redo() override;

    const SnapshotPtr& Before() const { return before_; }
    const SnapshotPtr& After() const { return after_; }

  private:
    SnapshotPtr before_;
    SnapshotPtr after_;
    bool fitsView_;
    Show show_;
    bool pushed_ = false;
};

} // namespace korsec::ui
