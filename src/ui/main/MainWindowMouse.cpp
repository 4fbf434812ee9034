// The canvas's mouse and the window's keys: panning, the selection band,
// adding bars by clicking, zooming with the wheel and the cursor position.
#include "model/RebarEdit.h"
#include "ui/main/MainWindow.h"
#include "ui/widgets/StatusPanels.h"
#include "util/Format.h"

#include <QKeyEvent>

#include <algorithm>
#include <vector>

namespace korsec::ui {

render::ViewTransform MainWindow::View() const
{
    return canvas_->View(); // the mouse picks in the picture's own view
}

void MainWindow::FormMouseDown(Qt::MouseButton button, int X, int Y)
{
    if (model_.OP_MODE == 2)
        model_.OP_MODE = 1;
    if (button == Qt::MiddleButton)
        model_.OP_MODE = 1;
    if (button == Qt::RightButton)
        LeaveOperation();
    if (model_.OP_MODE == 12) {
        model_.BAND_X0 = model_.BAND_X1 = X;
        model_.BAND_Y0 = model_.BAND_Y1 = Y;
        model_.OP_MODE = 13;
        canvas_->update();
    }
    model_.LAST_MX = X;
    model_.LAST_MY = Y;
}

void MainWindow::FormMouseMove(int X, int Y)
{
    if (model_.VIEW_SCALE != 0) {
        // Section-frame coordinates, rounded to whole millimetres; a view
        // zoomed out past whole numbers shows nothing.
        QString text;
        try {
            const QPointF at = View().FromScreen(X, Y);
            text = QString("X=%1,Y=%2[mm]")
                       .arg(QString::fromStdString(FormatF(double(RoundHalfEven(at.x())), 2)))
                       .arg(QString::fromStdString(FormatF(double(RoundHalfEven(at.y())), 2)));
        } catch (const std::exception&) {
        }
        upperStatus_->SetText(1, text);
        if (model_.OP_MODE == 1) {
            model_.VIEW_CX -= (X - model_.LAST_MX) / model_.VIEW_SCALE;
            model_.VIEW_CY += (Y - model_.LAST_MY) / model_.VIEW_SCALE;
            DRAW_STRU();
        }
    }
    if (model_.OP_MODE == 13) {
        model_.BAND_X1 = X;
        model_.BAND_Y1 = Y;
        canvas_->update();
    }
    model_.LAST_MX = X;
    model_.LAST_MY = Y;
}

void MainWindow::FormMouseUp(Qt::MouseButton, int X, int Y)
{
    if (model_.OP_MODE == 1)
        model_.OP_MODE = 2; // the window stays in move-view mode until a right click
    if (model_.OP_MODE == 13) {
        SelectInBand();
        model_.OP_MODE = 12; // a further band adds to the selection
    }
    if (model_.OP_MODE == 22) {
        // The bar goes exactly where the pointer is, without snapping.
        Guarded([&] {
            const QPointF at = View().FromScreenToInput(X, Y);
            ADD_SINGLE_REBAR(model_, at.x(), at.y(), 20);
            ModelChanged("Add Rebars");
        });
    }
    DRAW_STRU();
    model_.LAST_MX = X;
    model_.LAST_MY = Y;
}

// A right click or Escape ends the select, add or move-view mode and empties
// the selection.
void MainWindow::LeaveOperation()
{
    model_.OP_MODE = 0;
    model_.NSEL_BAR = 0;
    SetOperation("None");
}

// Appends, in bar order, each bar drawn inside the band and not selected yet:
// the left and top edges belong to the band, the right and bottom ones not.
void MainWindow::SelectInBand()
{
    const int left = std::min(model_.BAND_X0, model_.BAND_X1);
    const int right = std::max(model_.BAND_X0, model_.BAND_X1);
    const int top = std::min(model_.BAND_Y0, model_.BAND_Y1);
    const int bottom = std::max(model_.BAND_Y0, model_.BAND_Y1);
    const render::ViewTransform view = View();
    const int last = std::min(model_.NBAR, static_cast<int>(model_.BARS.size()) - 1);
    std::vector<int> inside;
    for (int i = 1; i <= last; ++i) {
        QPoint s;
        try {
            s = view.InputToScreen(model_.BARS[i].X, model_.BARS[i].Y);
        } catch (const std::exception&) {
            continue; // beyond the pixel range, so outside any band
        }
        if (left <= s.x() && s.x() < right && top <= s.y() && s.y() < bottom)
            inside.push_back(i);
    }
    Guarded([&] { AddSelectedBars(model_, inside, notifier_); });
}

void MainWindow::FormMouseWheelDown()
{
    ToolButton12Click();
}

void MainWindow::FormMouseWheelUp()
{
    ToolButton11Click();
}

bool MainWindow::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        LeaveOperation();
        DRAW_STRU();
        return true;
    }
    if (key != Qt::Key_Delete)
        return false;
    SpeedButton10Click();
    return true;
}

// Keys an edit or box of the window does not take itself reach the window.
void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (FormKeyDown(event->key()))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

} // namespace korsec::ui
