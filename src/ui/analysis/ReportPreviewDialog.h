#pragma once
// The print preview of a report: its pages as the printer of "Printer
// Setting" prints them, with page and zoom controls, "Print…" (the system
// printer dialog) and "Save PDF…" (a PDF file, the program's default when
// no printer is chosen). Closing it prints nothing.
#include "ui/widgets/FileDialogs.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace korsec::ui {

extern const char* const PREVIEW_CAPTION; // "Print Preview"

class ReportPreviewDialog : public QDialog {
    Q_OBJECT
  public:
    // PAINT draws the report's pages on the printer it is given; DIALOGS asks
    // for the PDF file.
    ReportPreviewDialog(QPrinter& printer, std::function<void(QPrinter&)> paint, FileDialogs& dialogs,
                        QWidget* parent = nullptr);

    // Where the user sent the report; None while the preview is open or
    // after it was closed.
    const ReportTarget& Target() const { return target_; }
    int PageCount() const;
    int CurrentPage() const;
    QPrintPreviewWidget* preview() const { return preview_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* pdfButton() const { return pdf_; }
    QPushButton* closeButton() const { return close_; }

  public slots:
    void PrintClick();   // "Print…": the system printer dialog, then print
    void SavePdfClick(); // "Save PDF…": a PDF file
    void ShowPage(int page);

  private:
    void Paint(QPrinter* printer);
    void ShowPageNumber();

    QPrinter& printer_;
    std::function<void(QPrinter&)> paint_;
    FileDialogs& dialogs_;
    ReportTarget target_;
    QString paintError_;
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace korsec::ui
