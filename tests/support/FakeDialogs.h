#pragma once
// File questions answered by a window test instead of a person.
#include "ui/FileDialogs.h"

#include <QString>
#include <QStringList>

namespace korsec {

// Answers the windows' file questions from lists set up by the test.
struct FakeDialogs : ui::FileDialogs {
    QStringList openNames, saveNames; // taken from the front; empty: cancelled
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
    QString SaveFileName(QWidget*, const char* filter) override
    {
        filters << filter;
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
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
