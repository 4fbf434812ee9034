#pragma once
// "Printer Setting": the printer the reports print on. It starts as the
// program's default printer (a PDF file, A4 landscape, 1200 dpi); "Set
// Printer" opens the standard printer dialog on it, "Set Resolution = 1200"
// puts back its default settings at 1200 dpi, and "Check Printer DPI" shows
// its resolution.
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <QPrinter>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace korsec::ui {

extern const char* const NO_PRINTER_MESSAGE; // "No printer is installed: reports are written as PDF files."

// The system printer dialog on PRINTER. Where the desktop has printers it
// opens on the default one when PRINTER writes PDF files (some platforms'
// dialogs refuse a PDF printer), and a cancelled dialog leaves PRINTER as it
// was, PDF file and all. True when the user accepted a printer (or a file
// the dialog offers). False at once, PRINTER unchanged, when the desktop has
// no printer (DESKTOP_PRINTERS empty) and PRINTER writes PDF files.
bool ChoosePrinter(QPrinter& printer, QWidget* parent, const QStringList& desktopPrinters);

class PrinterSettingWindow : public QWidget {
    Q_OBJECT
public:
    PrinterSettingWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

    // The desktop's printers, as "Set Printer" asks for them; tests put in
    // their own list.
    void SetPrinterList(std::function<QStringList()> printers) { printers_ = std::move(printers); }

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
    Notifier& notifier_;
    std::function<QStringList()> printers_;
    QPrinter printer_{QPrinter::HighResolution};
    QLineEdit* dpi_ = nullptr;
    QPushButton* setPrinter_ = nullptr;
    QPushButton* resolution_ = nullptr;
    QPushButton* checkDpi_ = nullptr;
};

} // namespace korsec::ui
