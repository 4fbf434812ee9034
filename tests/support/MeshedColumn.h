#pragma once
// The main window with examples/column800x1000.sec opened and meshed at 50
// through its own commands, and fake file dialogs; for the analysis windows'
// tests.
#include "support/FakeDialogs.h"
#include "support/Paths.h"
#include "ui/MainWindow.h"

#include <QLineEdit>

#include <memory>

namespace korsec::test {

struct MeshedColumn {
    MeshedColumn() : window(model, notifier)
    {
        auto owned = std::make_unique<FakeDialogs>();
        dialogs = owned.get();
        window.SetFileDialogs(std::move(owned));
        dialogs->openNames = {QString::fromStdString(SourcePath("examples/column800x1000.sec"))};
        window.ToolButton2Click(); // Open
        window.MeshSizeEdit()->setText("50");
        window.SpeedButton4Click(); // Fiber Section Mesh
        notifier.messages.clear();
        dialogs->filters.clear();
    }
    template <class W> W& Window(ui::WindowId id)
    {
        window.ShowWindow(id);
        return *static_cast<W*>(window.windows().Window(id));
    }

    SectionModel model;
    RecordingNotifier notifier;
    ui::MainWindow window;
    FakeDialogs* dialogs = nullptr;
};

} // namespace korsec::test
