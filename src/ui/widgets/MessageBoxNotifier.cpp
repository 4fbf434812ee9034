/*
 * Blocks the caller with a modal box over whichever window is active at that moment; for a
 * question, only the Yes button gives true, so dismissing the box counts as No.
 */
#include "ui/widgets/MessageBoxNotifier.h"

#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QMessageBox>

namespace korsec::ui {

void MessageBoxNotifier::Message(const std::string& text)
{
    QMessageBox::information(QApplication::activeWindow(), APPLICATION_TITLE, QString::fromStdString(text));
}

bool MessageBoxNotifier::Ask(const std::string& question)
{
    return QMessageBox::question(QApplication::activeWindow(), APPLICATION_TITLE, QString::fromStdString(question),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace korsec::ui
