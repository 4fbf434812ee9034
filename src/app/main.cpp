// korsec: the desktop program.
#include "ui/main/Startup.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // QApplication takes the locale from the environment; numbers in files
    // and in the C library's formatting keep the period whatever it says.
    std::setlocale(LC_NUMERIC, "C");
    return korsec::ui::RunProgram(app);
}
