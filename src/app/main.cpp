// korsec: the desktop program.
#include "model/SectionModel.h"
#include "render/Canvas.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QScreen>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // QApplication takes the locale from the environment; numbers in files
    // and in the C library's formatting keep the period whatever it says.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(korsec::ui::APPLICATION_TITLE);
    korsec::render::InstallFontSubstitutes();

    korsec::SectionModel model;
    korsec::StartUp(model);

    korsec::ui::MainWindow window(model);
    if (const QScreen* screen = QApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
