#pragma once
// The questions the main window's file commands ask the user: which file to
// open or write, whether to save unsaved changes first, and how a load file's
// moment columns are meant. Behind an
// interface so the window tests answer them without a dialog.
#include <QString>

class QWidget;

namespace korsec::ui {

// "The section has unsaved changes. Save them first?"
extern const char* const SAVE_CHANGES_QUESTION;

// A filter as the program writes it ("SectionModel|*.sec", pairs of caption
// and pattern) as Qt's dialogs take it ("SectionModel (*.sec)").
QString QtFileFilter(const char* filter);

class FileDialogs {
  public:
    enum class Answer { Yes, No, Cancel };

    virtual ~FileDialogs() = default;
    // The chosen file, or an empty text when the user cancels.
    virtual QString OpenFileName(QWidget* parent, const char* filter) = 0;
    virtual QString SaveFileName(QWidget* parent, const char* filter) = 0;
    // Yes / No / Cancel on SAVE_CHANGES_QUESTION.
    virtual Answer AskSaveChanges(QWidget* parent) = 0;
    // LOAD_COLUMNS_QUESTION after a load file is read: true swaps its moment
    // columns. Unasked, the columns are read as the format says.
    virtual bool AskSwapLoadMoments(QWidget*) { return false; }
};

// The desktop's file dialogs and a message box.
class QtFileDialogs : public FileDialogs {
  public:
    QString OpenFileName(QWidget* parent, const char* filter) override;
    QString SaveFileName(QWidget* parent, const char* filter) override;
    Answer AskSaveChanges(QWidget* parent) override;
    bool AskSwapLoadMoments(QWidget* parent) override;
};

} // namespace korsec::ui
