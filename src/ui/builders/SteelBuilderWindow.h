#pragma once
// "Build Steel Section": ten structural steel shapes. "Gen Section" replaces
// the steel outlines by the shape and leaves the concrete and bars alone.
#include "builders/SteelSection.h"
#include "ui/builders/ShapeBuilderWindow.h"

namespace korsec::ui {

class SteelBuilderWindow : public ShapeBuilder<SteelSectionBuilder> {
    Q_OBJECT
  public:
    SteelBuilderWindow(SectionModel& model, Notifier& notifier, QWidget* main);

  protected:
    void ShowControls() override { ShowShapeControls(builder_.controls); }
};

} // namespace korsec::ui
