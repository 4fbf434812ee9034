#pragma once
// The main window: the section canvas and, in time, every command.
#include "model/SectionModel.h"
#include "ui/WindowHost.h"
#include "util/Notifier.h"

#include <QMainWindow>
#include <QWidget>

#include <memory>

namespace korsec::ui {

extern const char* const MAIN_CAPTION; // "KOR Section v1.0 (2021-11-04)"
extern const char* const APPLICATION_TITLE; // "KOR Section v1.0"

// The drawing area of the main window.
class SectionCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SectionCanvas(SectionModel& model, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SectionModel& model_;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Puts the model in its start-up state, then creates the other windows.
    MainWindow(SectionModel& model, Notifier& notifier, QWidget* parent = nullptr);
    ~MainWindow() override;
    SectionCanvas* canvas() const { return canvas_; }

    // What the buttons and menu items call to open a window.
    void ShowWindow(WindowId id) { windows_->Show(id); }
    const WindowHost& windows() const { return *windows_; }

private:
    void FormCreate();
    void FormDestroy();
    void BuildMenus();

    SectionModel& model_;
    Notifier& notifier_;
    SectionCanvas* canvas_;
    std::unique_ptr<WindowHost> windows_;
};

} // namespace korsec::ui
