#pragma once
// The questions the main window's file commands ask the user: which file to
// open or write, whether to save unsaved changes first, and how a load file's
// moment columns are meant. Behind an
// interface so the window tests answer them without a dialog.
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace korsec::ui {

// "The section has unsaved changes. Save them first?"
extern const char* const SAVE_CHANGES_QUESTION;

// A filter as the program writes it ("SectionModel|*.sec", pairs of caption
// and pattern) as Qt's dialogs take it ("SectionModel (*.sec)").
QString QtFileFilter(const char* filter);

// The extension of the pattern number INDEX (0 the first) of FILTER: "sec"
// for "*.sec", the first of a list ("*.jpg;*.jpeg"), none for "*.*" or an
// index the filter does not have.
QString FilterExtension(const char* filter, int index);

// NAME as typed into a save dialog with pattern INDEX of FILTER chosen: a file
// name without an extension gets the pattern's ("mycol" with
// "SectionModel|*.sec" is "mycol.sec"), so that Open finds the file; a name
// with an extension of its own is kept as typed.
QString WithFilterExtension(const QString& name, const char* filter, int index);

// Where a report goes once its preview was accepted.
struct ReportTarget {
    enum class Kind { None, PdfFile, Printer };
    Kind kind = Kind::None; // None: the preview was closed
    QString pdfPath;        // the file of PdfFile
};

class FileDialogs {
  public:
    enum class Answer { Yes, No, Cancel };

    virtual ~FileDialogs() = default;
    // The chosen file, or an empty text when the user cancels.
    virtual QString OpenFileName(QWidget* parent, const char* filter) = 0;
    // The same for a file to write, with WithFilterExtension applied.
    QString SaveFileName(QWidget* parent, const char* filter);
    // Yes / No / Cancel on SAVE_CHANGES_QUESTION.
    virtual Answer AskSaveChanges(QWidget* parent) = 0;
    // LOAD_COLUMNS_QUESTION after a load file is read: true swaps its moment
    // columns. Unasked, the columns are read as the format says.
    virtual bool AskSwapLoadMoments(QWidget*) { return false; }
    // Shows a report (PAINT draws its pages) as PRINTER would print it, and
    // returns where the user sends it: its Print opens the printer dialog on
    // PRINTER, its "Save PDF…" asks for a PDF file. Unasked (no preview),
    // a system printer prints and a PDF printer asks for its file.
    virtual ReportTarget PreviewReport(QWidget* parent, QPrinter& printer,
                                       const std::function<void(QPrinter&)>& paint);

  protected:
    // The name as the user chose it (empty when cancelled) and the number of
    // the filter pattern chosen, 0 the first.
    struct SaveChoice {
        QString name;
        int filter = 0;
    };
    virtual SaveChoice ChooseSaveFile(QWidget* parent, const char* filter) = 0;
};

// The desktop's file dialogs and a message box. Each kind of file (one
// filter) opens in the folder a file of its kind was last chosen in, kept
// between runs.
class QtFileDialogs : public FileDialogs {
  public:
    QString OpenFileName(QWidget* parent, const char* filter) override;
    Answer AskSaveChanges(QWidget* parent) override;
    bool AskSwapLoadMoments(QWidget* parent) override;
    // The print preview window (ReportPreviewDialog), modal.
    ReportTarget PreviewReport(QWidget* parent, QPrinter& printer,
                               const std::function<void(QPrinter&)>& paint) override;

  protected:
    // The dialog adds the extension itself as the name is accepted, so that
    // it asks before replacing the file that will really be written.
    SaveChoice ChooseSaveFile(QWidget* parent, const char* filter) override;
};

} // namespace korsec::ui
