#include "ui/main/WindowHost.h"

#include "ui/main/AboutWindow.h"
#include "ui/rebars/AddRebarAlongLineWindow.h"
#include "ui/analysis/AnalysisWindow.h"
#include "ui/rebars/AssignRebarDiameterWindow.h"
#include "ui/builders/CompositeBuilderWindow.h"
#include "ui/settings/DisplaySettingWindow.h"
#include "ui/analysis/ExportDataWindow.h"
#include "ui/settings/GeneralSettingWindow.h"
#include "ui/analysis/LoadCombinationWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/settings/MaterialWindow.h"
#include "ui/rebars/MoveRebarsWindow.h"
#include "ui/analysis/MPhiWindow.h"
#include "ui/analysis/PMMSurfaceWindow.h"
#include "ui/settings/PrinterSettingWindow.h"
#include "ui/settings/ProjectInformationWindow.h"
#include "ui/builders/SteelBuilderWindow.h"
#include "ui/builders/TypicalBuilderWindow.h"
#include "ui/widgets/WindowKeys.h"
#include "ui/widgets/WindowPlacement.h"

#include <QMainWindow>
#include <QObject>
#include <QString>
#include <QWidget>

#include <string>

namespace korsec::ui {

namespace {

using MakeWindow = QWidget* (*)(SectionModel&, Notifier&, QWidget* main);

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
    {"Project Information", &Make<ProjectInformationWindow>},
    {"Section Properties", nullptr},
}};

} // namespace

const char* WindowCaption(WindowId id)
{
    return WINDOWS[static_cast<std::size_t>(id)].caption;
}

QString WindowPlaceKey(WindowId id)
{
    QString key;
    for (const QChar c : QString::fromUtf8(WindowCaption(id)))
        if (c.isLetterOrNumber())
            key += c;
    return key;
}

WindowHost::WindowHost(QWidget& main, SectionModel& model, Notifier& notifier)
    : notifier_(notifier), placeKeepers_(std::make_unique<QObject>())
{
    windows_[0] = &main;
    created_.push_back(WindowId::Main);
    if (auto* mainWindow = qobject_cast<QMainWindow*>(&main)) {
        RestoreMainWindow(*mainWindow);
        new MainWindowKeeper(mainWindow, placeKeepers_.get());
    }
    for (std::size_t i = 1; i < WINDOW_COUNT; ++i) {
        if (!WINDOWS[i].make)
            continue;
        QWidget* window = WINDOWS[i].make(model, notifier, &main);
        windows_[i] = window;
        CloseOnEscape(window);
        new WindowPlaceKeeper(window, WindowPlaceKey(static_cast<WindowId>(i)), placeKeepers_.get());
        created_.push_back(static_cast<WindowId>(i));
    }
}

WindowHost::~WindowHost() = default;

void WindowHost::Show(WindowId id)
{
    if (id == WindowId::Splash)
        return;
    QWidget* window = Window(id);
    if (!window) {
        notifier_.Message(std::string(WindowCaption(id)) + " is not available yet.");
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace korsec::ui
