#include "ui/screenshots/ScreenshotScenes.h"

#include "ui/main/MainWindow.h"
#include "ui/screenshots/Screenshots.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace korsec::ui {

namespace {

QMenu* EditMenu(MainWindow& main)
{
    for (QAction* top : main.menuBar()->actions())
        if (top->text() == "&Edit")
            return top->menu();
    return nullptr;
}

} // namespace

// A few changes (the rebars deleted, another concrete grade), the last one
// undone, and the Edit menu dropped down with "Undo ..." and "Redo ...".
bool EditMenuScene(MainWindow& main, const QString& dir)
{
    QMenu* edit = EditMenu(main);
    if (!edit)
        return false;
    const QSize size = main.canvas()->size();
    main.SpeedButton8Click(); // Select the Rebars
    main.FormMouseDown(Qt::LeftButton, 1, 1);
    main.FormMouseMove(size.width() - 2, size.height() - 2);
    main.FormMouseUp(Qt::LeftButton, size.width() - 2, size.height() - 2);
    main.FormKeyDown(Qt::Key_Delete);
    QComboBox* grade = main.ConcreteGrade();
    grade->setCurrentIndex((grade->currentIndex() + 1) % grade->count());
    main.UndoStack()->undo();
    SettleEvents();
    main.menuBar()->setActiveAction(edit->menuAction());
    SettleEvents();
    edit->setWindowTitle(main.windowTitle()); // named after the window it belongs to
    const bool saved = SaveScreenshot(*edit, dir, "edit-menu");
    edit->hide();
    SettleEvents();
    return saved;
}

} // namespace korsec::ui
