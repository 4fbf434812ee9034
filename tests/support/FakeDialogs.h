#pragma once
// File questions answered by a window test instead of a person.
#include "ui/widgets/FileDialogs.h"

#include <QString>
#include <QStringList>

namespace korsec {

// Answers the windows' file questions from lists set up by the test.
struct FakeDialogs : ui::FileDialogs {
    QStringList openNames, saveNames; // taken from the front; empty: cancelled
    int saveFilter = 0;               // the filter pattern chosen with each save name
    Answer answer = Answer::Cancel;
    int saveQuestions = 0;
    bool swapMoments = false; // the answer to the load file's moment columns
    int swapQuestions = 0;
    QStringList filters;

    QString OpenFileName(QWidget*, const char* filter) override
    {
        filters << filter;
        return openNames.isEmpty() ? QString() : openNames.takeFirst();
    }
    // The name as typed: the dialogs' extension rule is applied to it as to
    // the desktop dialog's answer.
    SaveChoice ChooseSaveFile(QWidget*, const char* filter) override
    {
        filters << filter;
        return {saveNames.isEmpty() ? QString() : saveNames.takeFirst(), saveFilter};
    }
    Answer AskSaveChanges(QWidget*) override
    {
        ++saveQuestions;
        return answer;
    }
    bool AskSwapLoadMoments(QWidget*) override
    {
        ++swapQuestions;
        return swapMoments;
    }
};

} // namespace korsec
