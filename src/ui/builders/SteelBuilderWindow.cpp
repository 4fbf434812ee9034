#include "ui/builders/SteelBuilderWindow.h"

#include "render/BuilderSketches.h"

namespace korsec::ui {

// The picture keeps the proportions of a panel of the strip (226 x 172).
SteelBuilderWindow::SteelBuilderWindow(SectionModel& model, Notifier& notifier, QWidget* main)
    : ShapeBuilder(model, notifier, main, WindowId::SteelBuilder, STEEL_SHAPE_ITEMS, render::SteelDiagramStrip(),
                   QSize(300, 228))
{
    LayOut();
}

} // namespace korsec::ui
