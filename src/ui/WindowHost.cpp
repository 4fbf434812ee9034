/*
 * Keeps one table of captions and factory functions, indexed by the numeric value of WindowId, and
 * builds the program's windows from it. The constructor makes every window that has a factory
 * once, with the main window as parent, without showing it; Show later looks the window up and
 * brings it to the front. Window classes fetch their titles through WindowCaption while they are
 * being constructed, so a caption lookup depends on the table alone and not on a finished host.
 */
#include "ui/WindowHost.h"

#include "ui/AboutWindow.h"
#include "ui/AddRebarAlongLineWindow.h"
#include "ui/AnalysisWindow.h"
#include "ui/AssignRebarDiameterWindow.h"
#include "ui/CompositeBuilderWindow.h"
#include "ui/DisplaySettingWindow.h"
#include "ui/ExportDataWindow.h"
#include "ui/GeneralSettingWindow.h"
#include "ui/LoadCombinationWindow.h"
#include "ui/MainWindow.h"
#include "ui/MaterialWindow.h"
#include "ui/MoveRebarsWindow.h"
#include "ui/MPhiWindow.h"
#include "ui/PMMSurfaceWindow.h"
#include "ui/PrinterSettingWindow.h"
#include "ui/SteelBuilderWindow.h"
#include "ui/TypicalBuilderWindow.h"

#include <QWidget>

#include <string>

namespace korsec::ui {

namespace {

using MakeWindow = QWidget* (*)(SectionModel&, Notifier&, QWidget* main);

// Gives every window class the same function type, so that the table can store it; W must derive
// from QWidget and take these three constructor arguments.
template <class W> QWidget* Make(SectionModel& model, Notifier& notifier, QWidget* main)
{
    return new W(model, notifier, main); // owned by the main window
}

struct WindowEntry {
    const char* caption;
    MakeWindow make; // nullptr: not built (yet)
};

// A window's entry takes its class's Make once the window exists.
const std::array<WindowEntry, WINDOW_COUNT> WINDOWS = {{
    {MAIN_CAPTION, nullptr},
    {"Build Typical Section", &Make<TypicalBuilderWindow>},
    {"P-M/Myy-Mzz Curve Analysis", &Make<AnalysisWindow>},
    {"Concrete and Steel Material", &Make<MaterialWindow>},
    {"Display Setting", &Make<DisplaySettingWindow>},
    {"Assign Rebar Diameter", &Make<AssignRebarDiameterWindow>},
    {"Move Rebars", &Make<MoveRebarsWindow>},
    {"General Setting ", &Make<GeneralSettingWindow>},
    {"Import Column internal Force", &Make<LoadCombinationWindow>},
    {"Printer Setting", &Make<PrinterSettingWindow>},
    {"Add Rebar From Start Point to End Point", &Make<AddRebarAlongLineWindow>},
    {ABOUT_CAPTION, &Make<AboutWindow>},
    {"Build Steel Section", &Make<SteelBuilderWindow>},
    {"Export Data", &Make<ExportDataWindow>},
    {"", nullptr},
    {"Section M-Phi Analysis", &Make<MPhiWindow>},
    {"Gen PMM Surface", &Make<PMMSurfaceWindow>},
    {"Build Composite Section", &Make<CompositeBuilderWindow>},
    {"Section Properties", nullptr},
}};

} // namespace

// The id is used as an index without a range check, so the order of the table rows must follow the
// values of WindowId.
const char* WindowCaption(WindowId id)
{
    return WINDOWS[static_cast<std::size_t>(id)].caption;
}

WindowHost::WindowHost(QWidget& main, SectionModel& model, Notifier& notifier) : notifier_(notifier)
{
    // The main window already exists and takes slot 0, which is why the loop below starts at 1.
    windows_[0] = &main;
    created_.push_back(WindowId::Main);
    for (std::size_t i = 1; i < WINDOW_COUNT; ++i) {
        if (!WINDOWS[i].make)
            continue;
        QWidget* window = WINDOWS[i].make(model, notifier, &main);
        windows_[i] = window;
        created_.push_back(static_cast<WindowId>(i));
    }
}

void WindowHost::Show(WindowId id)
{
    // Tested before the lookup, so that asking for the splash stays silent instead of giving the
    // "not available" message.
    if (id == WindowId::Splash)
        return;
    QWidget* window = Window(id);
    if (!window) {
        notifier_.Message(std::string(WindowCaption(id)) + " is not available yet.");
        return;
    }
    // show() alone does not bring forward a window that is already open behind others; raise()
    // restacks it and activateWindow() asks for the keyboard focus.
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace korsec::ui
