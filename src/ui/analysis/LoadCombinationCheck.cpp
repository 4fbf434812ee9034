// "Check Member" on a worker thread: the worker checks a copy of the section
// with a copy of the analysis window's solver; the window's thread hands the
// outcome back to the section when the worker has ended.
#include "ui/analysis/LoadCombinationWindow.h"

#include "analysis/SectionSolver.h"
#include "ui/analysis/AnalysisWindow.h"
#include "ui/widgets/HandlerGuard.h"
#include "ui/main/MainWindow.h"
#include "util/Format.h"

#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>

#include <algorithm>
#include <exception>

namespace korsec::ui {

const char* const CHECK_DISCARDED_MESSAGE =
    "The section or its load combinations were changed while the member check ran; its results were not kept.";

struct LoadCombinationWindow::CheckJob {
    CheckJob(const SectionModel& m, const SectionSolver& s, MemberCheckForm f) : model(m), solver(s), form(std::move(f))
    {
        solver.SetNotifier(log);
    }
    RecordingNotifier log; // the check's messages, shown in order when it has ended
    SectionModel model;
    SectionSolver solver;
    MemberCheckForm form;
    std::exception_ptr error;
    int workers = 1;
};

namespace {

bool SameFiber(const TFIB& a, const TFIB& b)
{
    return a.X == b.X && a.Y == b.Y && a.X1 == b.X1 && a.Y1 == b.Y1 && a.AREA == b.AREA && a.DB == b.DB &&
           a.TY == b.TY && a.MAT == b.MAT && a.E == b.E && a.FC == b.FC && a.EPS_0 == b.EPS_0 && a.FY1 == b.FY1;
}

bool SameLoad(const TFORCE& a, const TFORCE& b)
{
    return a.P == b.P && a.MX == b.MX && a.MY == b.MY && a.COMB_NAME == b.COMB_NAME;
}

// The most lines of what a check said that one message shows.
constexpr size_t CHECK_MESSAGE_LINES = 12;

} // namespace

// One message for a whole check, however many combinations failed: a box per
// failure would have to be clicked away thousands of times.
std::string CheckMessage(const std::vector<std::string>& said, long long failed)
{
    std::string text;
    if (failed > 0)
        text = FormatD(failed) + (failed == 1 ? " load combination failed:" : " load combinations failed:");
    const size_t shown = said.size() > CHECK_MESSAGE_LINES ? CHECK_MESSAGE_LINES - 1 : said.size();
    for (size_t i = 0; i < shown; ++i)
        text += (text.empty() ? "" : "\n") + said[i];
    if (shown < said.size())
        text += "\n\u2026 and " + FormatD(static_cast<long long>(said.size() - shown)) + " more.";
    return text;
}

namespace {

long long FailedCount(const SectionModel& m)
{
    long long failed = 0;
    for (size_t i = 1; i < m.FORCES.size() && i <= static_cast<size_t>(std::max(m.NFORCE, 0)); ++i)
        failed += m.FORCES[i].CHECK == LoadCheck::Failed;
    return failed;
}

} // namespace

bool SameCheckInputs(const SectionModel& a, const SectionModel& b)
{
    if (a.NFORCE != b.NFORCE || a.NFIB != b.NFIB || a.NCFIB != b.NCFIB || (a.NCONC_POINT > 0) != (b.NCONC_POINT > 0))
        return false;
    if (a.FORCES.size() != b.FORCES.size() || a.FIBS.size() != b.FIBS.size() || a.CFIBS.size() != b.CFIBS.size())
        return false;
    for (size_t i = 1; i < a.FORCES.size(); ++i)
        if (!SameLoad(a.FORCES[i], b.FORCES[i]))
            return false;
    for (size_t i = 1; i < a.FIBS.size(); ++i)
        if (!SameFiber(a.FIBS[i], b.FIBS[i]))
            return false;
    for (size_t i = 1; i < a.CFIBS.size(); ++i)
        if (a.CFIBS[i].X != b.CFIBS[i].X || a.CFIBS[i].Y != b.CFIBS[i].Y)
            return false;
    return true;
}

LoadCombinationWindow::~LoadCombinationWindow()
{
    if (worker_)
        worker_->wait(); // the check cannot be interrupted; it reads only its own copy
}

// A press while a check runs does nothing: the button is disabled then, and
// a queued click finds the check still running.
void LoadCombinationWindow::Button4Click()
{
    if (Checking() || !MeshIfChanged(main_))
        return;
    RunGuarded(notifier_, [&] { StartCheck(); });
}

void LoadCombinationWindow::StartCheck()
{
    RequireSoundCells();
    AnalysisWindow* analysis = FindAnalysisWindow(main_);
    const SectionSolver fresh(notifier_);
    job_ = std::make_shared<CheckJob>(model_, analysis ? analysis->Curves().solver : fresh, Form());
    job_->workers = std::clamp(QThread::idealThreadCount(), 1, 4);
    std::shared_ptr<CheckJob> job = job_;
    worker_ = QThread::create([this, job] {
        int shown = -1;
        const ProgressFn progress = [this, &shown](int percent) {
            if (percent == shown)
                return;
            shown = percent;
            QMetaObject::invokeMethod(
                this, [this, percent] { progress_->setValue(percent); }, Qt::QueuedConnection);
        };
        try {
            CheckMember(job->model, job->solver, job->form, job->log, progress, job->workers);
        } catch (...) {
            job->error = std::current_exception();
        }
    });
    worker_->setParent(this); // the destructor waits for it first
    connect(worker_, &QThread::finished, this, &LoadCombinationWindow::FinishCheck);
    SetChecking(true);
    worker_->start();
}

void LoadCombinationWindow::FinishCheck()
{
    const std::shared_ptr<CheckJob> job = std::move(job_);
    worker_->wait();
    worker_->deleteLater();
    worker_ = nullptr;
    SetChecking(false);
    progress_->setValue(0);
    if (job->error)
        RunGuarded(notifier_, [&] { std::rethrow_exception(job->error); });
    else if (!SameCheckInputs(model_, job->model))
        notifier_.Message(CHECK_DISCARDED_MESSAGE);
    else {
        for (size_t i = 1; i < model_.FORCES.size(); ++i) {
            model_.FORCES[i].LOAD_FRACTION = job->model.FORCES[i].LOAD_FRACTION;
            model_.FORCES[i].CHECK = job->model.FORCES[i].CHECK;
        }
        checkedWith_ = ReadMinimums(job->form);
        model_.CRIT_FORCE = job->model.CRIT_FORCE;
        model_.CHECK_REV = model_.SECTION_REV;
        model_.SECTION_KIND = job->model.SECTION_KIND;
        job->solver.LeaveState(model_); // the strains of the last solve, as the check leaves them
        if (AnalysisWindow* analysis = FindAnalysisWindow(main_)) {
            Notifier* own = analysis->Curves().solver.notifier();
            analysis->Curves().solver = job->solver;
            analysis->Curves().solver.SetNotifier(*own);
        }
        if (!job->log.messages.empty())
            notifier_.Message(CheckMessage(job->log.messages, FailedCount(model_)));
        UPDATE_FORCE_TABLE();
        ShowCritical();
        banner_->SetCurrent();
    }
    emit CheckFinished();
}

// The loads cannot be edited while they are checked.
void LoadCombinationWindow::SetChecking(bool on)
{
    check_->setEnabled(!on);
    import_->setEnabled(!on);
    addRow_->setEnabled(!on);
    deleteRows_->setEnabled(!on);
    table_->setEditTriggers(on ? QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers)
                               : QAbstractItemView::EditTriggers(EditTriggers));
}

} // namespace korsec::ui
