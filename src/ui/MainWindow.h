#pragma once
// The main window: the section canvas and, in time, every command.
#include "model/SectionModel.h"

#include <QMainWindow>
#include <QWidget>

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
    explicit MainWindow(SectionModel& model, QWidget* parent = nullptr);
    SectionCanvas* canvas() const { return canvas_; }

private:
    SectionModel& model_;
    SectionCanvas* canvas_;
};

} // namespace korsec::ui
