#pragma once

#include <QKeySequence>

class QAbstractButton;
class QWidget;

namespace korsec::ui {

// The keys a tool window answers as a dialog does: Escape and the platform's
// Close key (Ctrl+W / Ctrl+F4) close it. Escape only acts when no control
// of the window took the key itself (an open cell editor keeps it).
void CloseOnEscape(QWidget* window);

// Enter or Return that no control of WINDOW took runs BUTTON, the window's
// main command, as a dialog's default button does.
void RunOnEnter(QWidget* window, QAbstractButton* button);

// The platform's KEY (Print: Ctrl+P) runs BUTTON while WINDOW is active.
void ClickOnKey(QWidget* window, QKeySequence::StandardKey key, QAbstractButton* button);

} // namespace korsec::ui
