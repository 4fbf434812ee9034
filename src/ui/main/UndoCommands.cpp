#include "ui/main/UndoCommands.h"

#include <utility>

namespace korsec::ui {

SectionStep::SectionStep(const QString& text, SnapshotPtr before, SnapshotPtr after, bool fitsView, Show show)
    : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)), fitsView_(fitsView),
      show_(std::move(show))
{
}

void SectionStep::undo()
{
    show_(before_, fitsView_);
}

void SectionStep::redo()
{
    if (!pushed_) {
        pushed_ = true;
        return;
    }
    show_(after_, fitsView_);
}

} // namespace korsec::ui
