#pragma once
// The common ground of the rebar dialogs: each runs a core command on the
// selected bars, shows a refused number or position through the notifier,
// tells the main window when the bars changed and closes when the command
// says so.
#include "model/RebarEdit.h"
#include "model/SectionModel.h"
#include "ui/widgets/HandlerGuard.h"
#include "util/Notifier.h"

#include <QString>
#include <QWidget>

namespace korsec::ui {

class RebarDialog : public QWidget {
    Q_OBJECT
  public:
    RebarDialog(SectionModel& model, Notifier& notifier, QWidget* main) :
        QWidget(main, Qt::Window), model_(model), notifier_(notifier)
    {
    }

  signals:
    void Changed(const QString& what); // bars changed: the main window redraws; WHAT names the undo step

  protected:
    // Runs COMMAND (returning a RebarCommandResult), then says what it did;
    // a change is the undo step WHAT.
    template <class Command> void Run(const QString& what, Command command)
    {
        RebarCommandResult result;
        RunGuarded(notifier_, [&] { result = command(); });
        if (result.changed)
            emit Changed(what);
        if (result.close)
            close();
    }

    SectionModel& model_;
    Notifier& notifier_;
};

} // namespace korsec::ui
