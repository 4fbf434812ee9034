#pragma once
// The program's windows: each is created once at start-up, in the order of
// this list, lives until the program ends and is shown modeless on demand.
// The main window's buttons and menus show a window by its identity; a window
// not built yet answers "<caption> is not available yet." instead.
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class QObject;
class QString;
class QWidget;

namespace korsec::ui {

// In creation order; the main window is the first.
enum class WindowId {
    Main,
    TypicalBuilder,
    Analysis,
    Material,
    DisplaySetting,
    RebarDiameter,
    MoveRebars,
    GeneralSetting,
    LoadCombinations,
    PrinterSetting,
    AddRebarLine,
    About,
    SteelBuilder,
    ExportData,
    Splash, // shown by the start-up alone, before the others exist
    MPhi,
    Surface,
    CompositeBuilder,
    ProjectInformation, // the project block of the printed reports
    SectionProperties,  // a window no command opens; not built
};
constexpr std::size_t WINDOW_COUNT = static_cast<std::size_t>(WindowId::SectionProperties) + 1;

// The window's title ("Build Typical Section"); empty for the splash.
const char* WindowCaption(WindowId id);

// The name the window's place and size are kept under in the settings: its
// caption's letters and digits ("BuildTypicalSection").
QString WindowPlaceKey(WindowId id);

class WindowHost {
public:
    // Creates every window that exists, after the main window, as top-level
    // windows owned by it. The main window takes the size and place the user
    // left it at; the others open where they were left, or centred on it.
    WindowHost(QWidget& main, SectionModel& model, Notifier& notifier);
    ~WindowHost();

    // Shows the window modeless and brings it to the front; its controls keep
    // their contents from the last showing.
    void Show(WindowId id);

    // The window, or nullptr while it is not built.
    QWidget* Window(WindowId id) const { return windows_[static_cast<std::size_t>(id)]; }

    // The windows as they were created, the main window first.
    const std::vector<WindowId>& CreationOrder() const { return created_; }

private:
    Notifier& notifier_;
    std::array<QWidget*, WINDOW_COUNT> windows_{};
    std::vector<WindowId> created_;
    std::unique_ptr<QObject> placeKeepers_; // stop keeping places before the windows go
};

} // namespace korsec::ui
