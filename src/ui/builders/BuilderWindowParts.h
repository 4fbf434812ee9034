#pragma once
// What the three section-builder windows share: the "Gen Section" sequence
// around the core builder, the copying of edit texts between the widgets and
// the core's control struct, and the picture panel.
#include "model/SectionFile.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QWidget;

namespace korsec::ui {

// "Gen Section": BUILD on a copy of the section, fitted to the main window's
// canvas. An input the builder refuses (a text that is not a number, a
// layout it cannot make) is shown and changes nothing: the section, its
// unsaved state and the questions stay as they were. A finished build is
// offered the main window's save-changes question (Cancel keeps the old
// section), then replaces the section and is redrawn. True when the section
// was built.
bool GenerateSection(SectionModel& model, Notifier& notifier, QWidget* main,
                     const std::function<void(SectionModel&, WindowSize)>& build);

// The edits among WINDOW's children whose object name FIND knows ("KEdit1",
// "Edit12" ...): their texts go into the struct and back.
using FindText = std::function<std::string*(const std::string& name)>;
void CopyTextsToControls(const QList<QLineEdit*>& edits, const FindText& find);
void CopyTextsFromControls(const QList<QLineEdit*>& edits, const FindText& find);

// An edit or label with its control name.
QLineEdit* NamedEdit(const char* name, QWidget* parent, int width = 70);
QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent);

// "Image1", a picture of SIZE, inside the sunken frame "Panel1".
QWidget* PicturePanel(QWidget* parent, QSize size, QLabel** image);

// RECT of STRIP (clipped to the strip) stretched onto an image of SIZE.
QImage StretchedPanel(const QImage& strip, int left, int top, int right, int bottom, QSize size);

} // namespace korsec::ui
