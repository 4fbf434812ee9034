#pragma once
// The main window with examples/column800x1000.sec opened and meshed at 50
// through its own commands, and fake file dialogs; for the analysis windows'
// tests.
#include "model/SectionModel.h"
#include "support/FakeDialogs.h"
#include "support/Paths.h"
#include "support/TemporarySettings.h"
#include "support/UserInput.h"
#include "ui/main/MainWindow.h"
#include "ui/main/WindowHost.h"

#include <QPushButton>
#include <QtTest>

#include <memory>
#include <string>

namespace korsec::test {

inline QString Example(const char* name)
{
    return QString::fromStdString(SourcePath(std::string("examples/") + name));
}

struct MeshedColumn {
    MeshedColumn() : window(model, notifier)
    {
        auto owned = std::make_unique<FakeDialogs>();
        dialogs = owned.get();
        window.SetFileDialogs(std::move(owned));
        dialogs->openNames = {Example("column800x1000.sec")};
        window.ToolButton2Click(); // Open
        Type(window.MeshSizeEdit(), "50");
        MainButton("Fiber Section Mesh");
        notifier.messages.clear();
        dialogs->filters.clear();
    }
    void MainButton(const QString& caption)
    {
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == caption && b->window() == &window)
                return Click(b);
        QFAIL(qPrintable(caption));
    }
    // The window ID as it stands (nullptr before it was first shown).
    QWidget* Window(ui::WindowId id) { return window.windows().Window(id); }
    // Shows the window ID from the main window.
    template <class W> W& Show(ui::WindowId id)
    {
        window.ShowWindow(id);
        return *static_cast<W*>(Window(id));
    }

    TemporarySettings settings; // the opened example goes to the recent files
    SectionModel model;
    RecordingNotifier notifier;
    ui::MainWindow window;
    FakeDialogs* dialogs = nullptr;
};

} // namespace korsec::test
