#pragma once
// A chart on screen: drawn at the widget's own size and the screen's pixel
// ratio whenever it changes or the window resizes, so lines and text stay
// sharp at any scaling. The window hands it a routine that paints the chart
// on any painter at a given size; the same routine serves the clipboard, the
// PNG file and the SVG file of the context menu ("Copy Chart", "Save Chart
// as PNG…", "Save Chart as SVG…"). A saved chart is reported in the main
// window's status bar.
#include "ui/widgets/PictureBox.h"
#include "util/Notifier.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace korsec::ui {

extern const char* const CHART_PNG_FILTER; // "PNG Image|*.png"
extern const char* const CHART_SVG_FILTER; // "SVG Image|*.svg"

class ChartBox : public PictureBox {
    Q_OBJECT
  public:
    // Paints the whole chart, background included, into (0, 0) .. SIZE.
    using PaintChart = std::function<void(QPainter& p, QSize size)>;

    // A chart that asks for WIDTH x HEIGHT and takes what its layout gives;
    // MAIN is the main window (its file dialogs and status bar).
    ChartBox(int width, int height, QWidget* main, Notifier& notifier, QWidget* parent);

    // A new chart, drawn at once; an empty routine leaves the chart white.
    void SetChart(PaintChart paint);
    // Draws the chart again at the widget's size (the data behind it changed).
    void Redraw();
    bool HasChart() const { return static_cast<bool>(paint_); }

    // The chart at SIZE (device-independent pixels) with RATIO pixels each.
    QImage Render(QSize size, qreal ratio = 1) const;

    // The context menu's commands.
    void CopyChart();
    void SaveChartPng();
    void SaveChartSvg();
    QAction* copyAction() const { return copy_; }
    QAction* savePngAction() const { return savePng_; }
    QAction* saveSvgAction() const { return saveSvg_; }
    // The menu the right button opens (built on each opening).
    QMenu* ContextMenu();

    // The size asked for is also the least the layout gives, unless the
    // window sets a smaller minimum (setMinimumSize) for a tighter layout.
    QSize sizeHint() const override { return preferred_; }
    QSize minimumSizeHint() const override { return preferred_; }

  signals:
    // The widget has a new size; the chart is drawn at it when the window
    // has followed.
    void Resized(QSize size);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void SaveChart(const char* filter, const std::function<QByteArray()>& bytes);
    QByteArray SvgBytes() const;

    QSize preferred_;
    QWidget* main_;
    Notifier& notifier_;
    PaintChart paint_;
    qreal drawnRatio_ = 0;
    QAction* copy_ = nullptr;
    QAction* savePng_ = nullptr;
    QAction* saveSvg_ = nullptr;
};

} // namespace korsec::ui
