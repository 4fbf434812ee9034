// What the main window keeps between runs of the program.
#include "ui/main/MainWindow.h"

#include "ui/widgets/KeptSettings.h"

#include <QLineEdit>

namespace korsec::ui {

// The "Mesh Size" box starts with the size last typed that meshes; a text the
// mesher would refuse is not kept. The picture is drawn again with the display
// switches the settings windows have restored meanwhile.
void MainWindow::RestoreKeptSettings()
{
    meshSize_->setText(KeptMeshSize(meshSize_->text()));
    connect(meshSize_, &QLineEdit::textEdited, this, [](const QString& text) { KeepMeshSize(text); });
    DRAW_STRU();
}

} // namespace korsec::ui
