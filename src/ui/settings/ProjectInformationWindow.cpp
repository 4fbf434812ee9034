/*
 * Runs the whole form from one table: ROWS ties each Field value to a caption, a tip and a
 * TPROJECT member, and edits_ uses the same index. Texts go from the model to the edits in
 * ShowProjectInfo and come back only in OkClick, so typing or pressing "Today" changes nothing in
 * the model until then. A main window that is a MainWindow adds two links: its SectionChanged
 * signal refills the edits, and OkClick tells it of a changed block.
 */
#include "ui/settings/ProjectInformationWindow.h"

#include "render/DisplayString.h"
#include "ui/main/MainWindow.h"
#include "ui/main/WindowHost.h"
#include "ui/widgets/WindowKeys.h"
#include "ui/widgets/Tips.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korsec::ui {

namespace {

// The pointer to member lets one loop read or write any of the texts without naming them.
struct FieldRow {
    const char* caption;
    const char* tip;
    std::string TPROJECT::*text;
};

// The rows must stand in the order of enum Field, because the loops use its values as indices here
// and in edits_.
const FieldRow ROWS[ProjectInformationWindow::FieldCount] = {
    {"Project", "The project's name, as the reports' title block shows it", &TPROJECT::PROJECT},
    {"Job No.", "The job or file number of the project", &TPROJECT::JOB_NO},
    {"Member", "The member this section belongs to (e.g. column C3, levels 1-4)", &TPROJECT::MEMBER},
    {"Engineer", "Who prepared the calculation", &TPROJECT::ENGINEER},
    {"Checker", "Who checked the calculation", &TPROJECT::CHECKER},
    {"Date", "The calculation's date, as it is to be printed", &TPROJECT::DATE},
};

} // namespace

ProjectInformationWindow::ProjectInformationWindow(SectionModel& model, Notifier&, QWidget* main)
    : QWidget(main, Qt::Window), model_(model), main_(main)
{
    setWindowTitle(WindowCaption(WindowId::ProjectInformation));
    auto* form = new QFormLayout;
    for (int f = 0; f < FieldCount; ++f) {
        auto* e = new QLineEdit(this);
        // The limit counts UTF-16 units, while OkClick stores UTF-8: 200 units can become up to
        // 600 bytes.
        e->setMaxLength(MAX_PROJECT_EDIT);
        SetTip(e, QString(ROWS[f].tip) + "; printed on every report");
        e->setMinimumWidth(320);
        edits_[static_cast<size_t>(f)] = e;
        // For a plain edit the form makes the label and its buddy itself. The ampersand turns the
        // caption's first letter into the Alt key, so the first letters must stay distinct.
        if (f != Date) {
            form->addRow(QString("&") + ROWS[f].caption, e);
            continue;
        }
        today_ = new QToolButton(this);
        today_->setText("Today");
        SetTip(today_, "Today's date, year first (2026-12-18)");
        auto* row = new QHBoxLayout;
        row->addWidget(e, 1);
        row->addWidget(today_);
        auto* label = new QLabel(QString("&") + ROWS[f].caption, this); // Alt+D goes to the edit, not the button
        label->setBuddy(e);
        form->addRow(label, row);
    }
    ok_ = new QPushButton("OK", this);
    SetTip(ok_, "Keep these texts with the section and close the window (Enter)");
    cancel_ = new QPushButton("Cancel", this);
    SetTip(cancel_, "Close the window; the texts stay as they were (Esc)");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &ProjectInformationWindow::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    connect(today_, &QToolButton::clicked, this, &ProjectInformationWindow::TodayClick);
    RunOnEnter(this, ok_);
    if (auto* window = qobject_cast<MainWindow*>(main))
        connect(window, &MainWindow::SectionChanged, this, [this](SectionChange change) {
            // Other kinds of change leave the edits alone, so text being typed survives them.
            if (change == SectionChange::Replaced)
                ShowProjectInfo();
        });
}

void ProjectInformationWindow::showEvent(QShowEvent* event)
{
    // Refilling here drops what was typed before a "Cancel", which itself only closes the window.
    ShowProjectInfo();
    QWidget::showEvent(event);
}

void ProjectInformationWindow::ShowProjectInfo()
{
    for (int f = 0; f < FieldCount; ++f)
        edits_[static_cast<size_t>(f)]->setText(render::DisplayString(model_.PROJECT_INFO.*ROWS[f].text));
}

void ProjectInformationWindow::TodayClick()
{
    edit(Date)->setText(QDate::currentDate().toString(Qt::ISODate));
}

void ProjectInformationWindow::OkClick()
{
    TPROJECT info;
    for (int f = 0; f < FieldCount; ++f)
        info.*ROWS[f].text = edits_[static_cast<size_t>(f)]->text().toUtf8().toStdString();
    // Equal texts skip the notice, so "OK" without a change does not report one. The model is
    // written before the window is told, so it reads the new block.
    if (!(info == model_.PROJECT_INFO)) {
        model_.PROJECT_INFO = std::move(info);
        if (auto* window = qobject_cast<MainWindow*>(main_))
            window->ProjectInfoChanged();
    }
    close();
}

} // namespace korsec::ui
