#include "ui/widgets/ChartBox.h"

#include "ui/main/MainWindow.h"
#include "ui/widgets/FileDialogs.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/widgets/StatusPanels.h"
#include "util/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <utility>

namespace korsec::ui {

const char* const CHART_PNG_FILTER = "PNG Image|*.png";
const char* const CHART_SVG_FILTER = "SVG Image|*.svg";

namespace {

// Pixels per metre of a picture drawn RATIO pixels per screen pixel of 96 dpi,
// so that programs that read the resolution show it at its size on screen.
int DotsPerMeter(qreal ratio)
{
    return static_cast<int>(std::lround(96 * ratio / 0.0254));
}

} // namespace

ChartBox::ChartBox(int width, int height, QWidget* main, Notifier& notifier, QWidget* parent)
    : PictureBox(parent), preferred_(width, height), main_(main), notifier_(notifier)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resize(preferred_);
    copy_ = new QAction("Copy Chart", this);
    savePng_ = new QAction("Save Chart as PNG…", this);
    saveSvg_ = new QAction("Save Chart as SVG…", this);
    connect(copy_, &QAction::triggered, this, &ChartBox::CopyChart);
    connect(savePng_, &QAction::triggered, this, &ChartBox::SaveChartPng);
    connect(saveSvg_, &QAction::triggered, this, &ChartBox::SaveChartSvg);
    Redraw();
}

void ChartBox::SetChart(PaintChart paint)
{
    paint_ = std::move(paint);
    Redraw();
}

QImage ChartBox::Render(QSize size, qreal ratio) const
{
    const QSize pixels(std::max(1, static_cast<int>(std::lround(size.width() * ratio))),
                       std::max(1, static_cast<int>(std::lround(size.height() * ratio))));
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    if (paint_) {
        QPainter p(&image);
        paint_(p, size);
    }
    return image;
}

void ChartBox::Redraw()
{
    drawnRatio_ = devicePixelRatioF();
    SetBuffer(Render(size(), drawnRatio_));
}

// The window follows the new size first (a view fitted to it), then the
// chart is drawn at it.
void ChartBox::resizeEvent(QResizeEvent*)
{
    emit Resized(size());
    Redraw();
}

// A window moved to a screen of another scaling is drawn again for it.
void ChartBox::paintEvent(QPaintEvent* event)
{
    if (devicePixelRatioF() != drawnRatio_)
        Redraw();
    PictureBox::paintEvent(event);
}

QMenu* ChartBox::ContextMenu()
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(copy_);
    menu->addSeparator();
    menu->addAction(savePng_);
    menu->addAction(saveSvg_);
    return menu;
}

// The right button alone opens the menu; pressed to end a drag of another
// button, it only ends the drag.
void ChartBox::contextMenuEvent(QContextMenuEvent* event)
{
    const Qt::MouseButtons others = QApplication::mouseButtons() & ~Qt::MouseButtons(Qt::RightButton);
    if (others.toInt() != 0) {
        event->accept();
        return;
    }
    ContextMenu()->popup(event->globalPos());
    event->accept();
}

// The chart as on screen, at the screen's pixels.
void ChartBox::CopyChart()
{
    QApplication::clipboard()->setImage(Render(size(), devicePixelRatioF()));
}

void ChartBox::SaveChartPng()
{
    SaveChart(CHART_PNG_FILTER, [this] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const qreal ratio = devicePixelRatioF();
        QImage image = Render(size(), ratio);
        // Set after drawing: the painter takes the resolution for the fonts' size.
        image.setDotsPerMeterX(DotsPerMeter(ratio));
        image.setDotsPerMeterY(DotsPerMeter(ratio));
        image.save(&buffer, "PNG");
        return bytes;
    });
}

void ChartBox::SaveChartSvg()
{
    SaveChart(CHART_SVG_FILTER, [this] { return SvgBytes(); });
}

// Lines and text stay lines and text: the chart is painted on the SVG
// generator at its size on screen.
QByteArray ChartBox::SvgBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size());
    svg.setViewBox(QRect(QPoint(0, 0), size()));
    svg.setResolution(96);
    svg.setTitle(window()->windowTitle());
    svg.setDescription("Chart drawn by KOR Section");
    QPainter p(&svg);
    p.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
    if (paint_)
        paint_(p, size());
    p.end();
    return bytes;
}

// The file is written in one step under the name chosen; the status bar of
// the main window names it.
void ChartBox::SaveChart(const char* filter, const std::function<QByteArray()>& bytes)
{
    static QtFileDialogs desktop; // a chart outside the main window's family
    auto* mainWindow = qobject_cast<MainWindow*>(main_);
    FileDialogs& dialogs = mainWindow ? mainWindow->Dialogs() : static_cast<FileDialogs&>(desktop);
    const QString path = dialogs.SaveFileName(this, filter);
    if (path.isEmpty())
        return;
    const bool saved = RunGuarded(notifier_, [&] { WriteFileBytes(path.toStdString(), bytes().toStdString()); });
    if (saved && mainWindow)
        mainWindow->UpperStatus()->SetMessage("Saved " + QDir::toNativeSeparators(path));
}

} // namespace korsec::ui
