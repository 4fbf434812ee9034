#pragma once
// What the load-fraction solvers of the analysis windows share: the section
// read into contiguous arrays, the initial stiffness and its inverse, the
// correction step of the iteration with its guards, and the state a solve
// leaves behind. Each window's solver adds its own load and strain rules.
#include "analysis/FiberKernel.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace korsec {

// How many solves a run needed and how many of them iterated long.
struct SolveStats {
    long solves = 0;
    long iterations = 0;
    long over100 = 0;     // more than 100 iterations
    long unconverged = 0; // the 1000 iterations ran out
    void Add(int count, bool converged);
    void Merge(const SolveStats& o);
};

class SolverCore {
  public:
    // name appears in the messages ("the load-fraction solver").
    SolverCore(Notifier& notifier, const char* name) : notifier_(&notifier), name_(name) {}
    virtual ~SolverCore() = default;

    // Writes the last solve's strains and stresses into the fibers and check points.
    void LeaveState(SectionModel& m) const;

    // Within a batch (a curve, a member check, a run) the fibers do not
    // change: they are read and their stiffness formed once.
    void BeginBatch(const SectionModel& m);
    void EndBatch() { inBatch_ = false; }

    // The state of the last solve, as the window keeps it.
    matrx2 KK{4, 4};
    Vec3 LL{}, ABC{}, ABC2{}, SS{};
    SolveStats stats; // accumulates over solves; reset by the caller

    // Where the solver's messages go.
    void SetNotifier(Notifier& notifier) { notifier_ = &notifier; }
    Notifier& MessageTarget() const { return *notifier_; }

    // Takes over the state another solver's last solve left (not its fibers
    // or statistics), as if this solver had made that solve.
    void TakeLastSolve(const SolverCore& o);

    int lastIterations() const { return iterations_; }
    bool lastConverged() const { return converged_; }

    static constexpr double TOLERANCE = 0.0001;
    static constexpr int MAX_ITERATIONS = 1000;

  protected:
    virtual void ReadSection(const SectionModel& m);
    // Sets LL to the reference load (N, N mm, N mm), reads the section unless
    // a batch has, and inverts the stiffness into KK with the elastic plane in ABC.
    void StartSolve(const SectionModel& m, double N, double Mx, double My);
    void FinishSolve();
    // The strains of the check points under the plane ABC, into pointEps_.
    void CheckPointStrains();
    // One correction: the plane scaled by s, the section's resistance SS,
    // lambda = S'KL / L'KL and the corrected plane; returns lambda and sets
    // converged_ when the residual falls below TOLERANCE.
    double Correct(double s);
    void RequireFinite(double v, const char* what) const;
    // The residual (rN, rX, rY) with moments as forces at the section's reach.
    double BalancedResidual(double rN, double rX, double rY) const;
    void RequireTensionFibers() const;

    Notifier* notifier_;
    const char* name_;
    FiberArrays fibers_;
    std::vector<double> pointX_, pointY_, pointEps_; // check points and their last strains
    matrx2 stiffness_{4, 4};                         // before inversion
    bool inBatch_ = false;
    bool haveState_ = false;
    double planeA_ = 0, planeB_ = 0, planeC_ = 0; // last rescaled strain plane
    double lever_ = 1; // mm: the farthest check point from the reference point
    int iterations_ = 0;
    bool converged_ = false;
};

// Opens a batch on a solver for as long as it lives.
class SolverBatch {
  public:
    SolverBatch(SolverCore& s, const SectionModel& m) : s_(s) { s_.BeginBatch(m); }
    ~SolverBatch() { s_.EndBatch(); }
    SolverBatch(const SolverBatch&) = delete;
    SolverBatch& operator=(const SolverBatch&) = delete;

  private:
    SolverCore& s_;
};

// The independent solves of a curve (its points, its angles) on the cores
// available: solveOne(solver, i) for i = 0 .. count - 1, each writing its own
// results. Every solve starts afresh, so a point comes out as on one core. The
// indices are handed out in order; `main`, inside a batch, solves too, and
// each further core gets a copy of it whose messages are kept and passed on
// afterwards, from the calling thread. Then `main` holds the state of the
// solve of the last index and the statistics of all. When a solve fails,
// the points from the first failed index on are handed to discard and that
// index's error is thrown, as a run on one core would have stopped there.
template <class Solver>
void SolveOnCores(Solver& main, int count, const std::function<void(Solver&, int)>& solveOne,
                  const std::function<void(int first)>& discard)
{
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    const int workers = std::clamp(std::min(cores, count), 1, 8);
    std::atomic<int> next{0}, firstFailed{count};
    std::vector<std::exception_ptr> errors(static_cast<size_t>(std::max(count, 0)));
    std::vector<Solver> others(static_cast<size_t>(workers - 1), main);
    std::vector<RecordingNotifier> heard(others.size());
    std::vector<int> lastOf(static_cast<size_t>(workers), -1);
    const auto run = [&](Solver& s, int w) {
        for (int i = next++; i < count && i < firstFailed.load(); i = next++) {
            try {
                solveOne(s, i);
                lastOf[static_cast<size_t>(w)] = i;
            } catch (...) {
                errors[static_cast<size_t>(i)] = std::current_exception();
                int seen = firstFailed.load();
                while (i < seen && !firstFailed.compare_exchange_weak(seen, i)) {
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w) {
        Solver& s = others[static_cast<size_t>(w - 1)];
        s.stats = SolveStats{};
        s.SetNotifier(heard[static_cast<size_t>(w - 1)]);
        threads.emplace_back([&run, &s, w] { run(s, w); });
    }
    run(main, 0);
    for (std::thread& t : threads)
        t.join();
    for (int w = 1; w < workers; ++w) {
        const Solver& s = others[static_cast<size_t>(w - 1)];
        main.stats.Merge(s.stats);
        if (lastOf[static_cast<size_t>(w)] == count - 1)
            main.TakeLastSolve(s);
        for (const std::string& text : heard[static_cast<size_t>(w - 1)].messages)
            main.MessageTarget().Message(text);
    }
    if (firstFailed.load() < count) {
        discard(firstFailed.load());
        std::rethrow_exception(errors[static_cast<size_t>(firstFailed.load())]);
    }
}

} // namespace korsec
