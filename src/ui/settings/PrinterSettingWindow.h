#pragma once
// "Printer Setting": the printer the reports print on. It starts as the
// program's default printer (a PDF file, A4 landscape, 1200 dpi); "Set
// Printer" opens the standard printer dialog on it, "Set Resolution = 1200"
// puts back its default settings at 1200 dpi, and "Check Printer DPI" shows
// its resolution.
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QPrinter>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace korsec::ui {

class PrinterSettingWindow : public QWidget {
    Q_OBJECT
public:
    PrinterSettingWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

    // The printer the reports print on, as set in this window.
    QPrinter& Printer() { return printer_; }

    QLineEdit* dpiEdit() const { return dpi_; }
    QPushButton* setPrinterButton() const { return setPrinter_; }
    QPushButton* resolutionButton() const { return resolution_; }
    QPushButton* checkDpiButton() const { return checkDpi_; }

public slots:
    void Button1Click(); // "CLOSE"
    void Button2Click(); // "Set Printer"
    void Button3Click(); // "Set Resolution = 1200"
    void Button4Click(); // "Check Printer DPI"

private:
    QPrinter printer_{QPrinter::HighResolution};
    QLineEdit* dpi_ = nullptr;
    QPushButton* setPrinter_ = nullptr;
    QPushButton* resolution_ = nullptr;
    QPushButton* checkDpi_ = nullptr;
};

} // namespace korsec::ui
