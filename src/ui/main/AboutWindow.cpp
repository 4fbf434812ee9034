#include "ui/main/AboutWindow.h"

#include "ui/main/MainWindow.h"
#include "ui/main/SplashWindow.h"
#include "util/Errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korsec::ui {

const char* const ABOUT_CAPTION = "About KOR Section";

namespace {

QFont PixelFont(const char* family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The splash picture, small; an unreadable picture leaves the panel empty.
QLabel* PicturePanel(QWidget* parent)
{
    auto* panel = new QLabel(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFixedSize(140, 140);
    try {
        const QImage picture = LoadSplashPicture();
        panel->setPixmap(QPixmap::fromImage(picture.copy(470, 40, 170, 200))
                             .scaled(136, 136, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        panel->setAlignment(Qt::AlignCenter);
    } catch (const FileError&) {
    }
    return panel;
}

} // namespace

AboutWindow::AboutWindow(SectionModel&, Notifier&, QWidget* main) : QWidget(main, Qt::Window)
{
    setWindowTitle(ABOUT_CAPTION);
    setFont(PixelFont("Tahoma", 11, false));
    setFixedSize(455, 268);

    const QString texts[5] = {QString(APPLICATION_TITLE).toLower(), "Developed by the KOR Section team",
                              "korsection@example.org", "www.example.org/korsection",
                              QString("version ") + VERSION_DATE};
    const QFont fonts[5] = {PixelFont("BankGothic Md BT", 27, false), PixelFont("Arial", 13, true),
                            PixelFont("Arial", 13, true), PixelFont("Arial", 13, true), font()};

    auto* group = new QGroupBox(ABOUT_CAPTION, this);
    auto* text = new QVBoxLayout;
    for (int i = 0; i < 5; ++i) {
        lines_[i] = new QLabel(texts[i], group);
        lines_[i]->setFont(fonts[i]);
        text->addWidget(lines_[i]);
    }
    auto* inside = new QHBoxLayout(group);
    inside->addLayout(text, 1);
    inside->addWidget(PicturePanel(group));

    auto* close = new QPushButton("Close", this);
    connect(close, &QPushButton::clicked, this, &QWidget::close); // Button1Click: hides it
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
}

QStringList AboutWindow::Lines() const
{
    QStringList lines;
    for (const QLabel* line : lines_)
        lines << line->text();
    return lines;
}

} // namespace korsec::ui
