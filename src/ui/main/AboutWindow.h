#pragma once
// The about window: the product, its makers and its version, with a Close
// button. Opened from the Help menu; closing it only hides it.
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QStringList>
#include <QWidget>

#include <array>

class QLabel;

namespace korsec::ui {

extern const char* const ABOUT_CAPTION; // "About KOR Section"

class AboutWindow : public QWidget {
    Q_OBJECT
public:
    AboutWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

    // The five lines, top to bottom.
    QStringList Lines() const;

private:
    std::array<QLabel*, 5> lines_{};
};

} // namespace korsec::ui
