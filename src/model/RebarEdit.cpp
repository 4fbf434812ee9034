#include "model/RebarEdit.h"

#include "util/Errors.h"
#include "util/Format.h"

#include <climits>
#include <cmath>

namespace korsec {

namespace {

TBAR& Bar(SectionModel& m, int i)
{
    return m.BARS[static_cast<size_t>(i)];
}

// A computed position that overflowed would put an infinite bar in the model.
double Finite(double value)
{
    if (!std::isfinite(value))
        throw ArithmeticError("The new rebar position is not a finite number.");
    return value;
}

std::vector<TPOS> PositionsOf(SectionModel& m, const std::vector<int>& bars)
{
    std::vector<TPOS> positions;
    positions.reserve(bars.size());
    for (int i : bars)
        positions.push_back({Bar(m, i).X, Bar(m, i).Y});
    return positions;
}

// The bars of the selection shifted by (dx, dy), all checked before any is used.
std::vector<TPOS> Shifted(SectionModel& m, const std::vector<int>& bars, double dx, double dy)
{
    std::vector<TPOS> positions = PositionsOf(m, bars);
    for (TPOS& p : positions)
        p = {Finite(p.X + dx), Finite(p.Y + dy)};
    return positions;
}

} // namespace

void ADD_SINGLE_REBAR(SectionModel& m, double PX, double PY, double DB)
{
    if (m.NBAR >= INT_MAX - 1)
        throw InputError("The section cannot hold more rebars.");
    SetLength(m.BARS, m.NBAR + 1);
    ++m.NBAR;
    Bar(m, m.NBAR) = TBAR{PX, PY, DB, 0, 0};
}

bool DELETE_SINGLE_BAR(SectionModel& m, double PX, double PY)
{
    for (int i = 1; i <= m.NBAR; ++i) {
        if (Bar(m, i).X == PX && Bar(m, i).Y == PY) {
            Bar(m, i) = Bar(m, m.NBAR);
            --m.NBAR;
            SetLength(m.BARS, m.NBAR);
            return true;
        }
    }
    return false;
}

std::vector<int> SelectedBars(const SectionModel& m)
{
    const int count = m.NSEL_BAR;
    if (count < 0 || count > SEL_BARS_CAPACITY || static_cast<size_t>(count) >= m.SEL_BARS.size())
        throw InputError("The selection holds " + FormatD(count) + " rebars; at most " + FormatD(SEL_BARS_CAPACITY) +
                         " can be selected.");
    std::vector<int> bars(static_cast<size_t>(count));
    for (int k = 1; k <= count; ++k) {
        const int i = m.SEL_BARS[static_cast<size_t>(k)];
        if (i < 1 || i > m.NBAR || static_cast<size_t>(i) >= m.BARS.size())
            throw InputError("Selected rebar " + FormatD(i) + " is not in the rebar list.");
        bars[static_cast<size_t>(k - 1)] = i;
    }
    return bars;
}

int AddSelectedBars(SectionModel& m, const std::vector<int>& bars, Notifier& notifier)
{
    std::vector<bool> selected(static_cast<size_t>(m.NBAR) + 1, false);
    for (int i : SelectedBars(m))
        selected[static_cast<size_t>(i)] = true;
    int added = 0;
    for (int i : bars) {
        if (i < 1 || i > m.NBAR)
            throw InputError("Rebar " + FormatD(i) + " is not in the rebar list.");
        if (selected[static_cast<size_t>(i)])
            continue;
        if (!AddSelectedBar(m, i)) {
            notifier.Message("At most " + FormatD(SEL_BARS_CAPACITY) +
                             " rebars can be selected; the others are not selected.");
            break;
        }
        selected[static_cast<size_t>(i)] = true;
        ++added;
    }
    return added;
}

void DELETE_REBARS(SectionModel& m)
{
    // Positions first: each deletion moves the last bar into the gap.
    const std::vector<TPOS> positions = PositionsOf(m, SelectedBars(m));
    for (const TPOS& p : positions)
        DELETE_SINGLE_BAR(m, p.X, p.Y);
    m.NSEL_BAR = 0;
}

namespace {

// Sets one coordinate of the given bars and empties the selection.
void SetSelected(SectionModel& m, const std::vector<int>& bars, double TBAR::*coordinate, double value)
{
    for (int i : bars)
        Bar(m, i).*coordinate = value;
    m.NSEL_BAR = 0;
}

// Every selected bar takes the first selected bar's coordinate (Y on a
// horizontal line, X on a vertical one).
bool AlignSelected(SectionModel& m, double TBAR::*coordinate)
{
    const std::vector<int> bars = SelectedBars(m);
    if (bars.empty())
        return false;
    SetSelected(m, bars, coordinate, Bar(m, bars.front()).*coordinate);
    return true;
}

} // namespace

bool AlignRebarsAlongX(SectionModel& m)
{
    return AlignSelected(m, &TBAR::Y);
}

bool AlignRebarsAlongY(SectionModel& m)
{
    return AlignSelected(m, &TBAR::X);
}

bool AlignRebarsAlongDir(SectionModel& m)
{
    const std::vector<int> bars = SelectedBars(m);
    const int n = static_cast<int>(bars.size());
    if (n < 3)
        return false;
    const TBAR first = Bar(m, bars.front());
    const TBAR last = Bar(m, bars.back());
    const double dx = Finite((last.X - first.X) / (n - 1));
    const double dy = Finite((last.Y - first.Y) / (n - 1));
    // The bars between the first and the last go, by position, before the
    // new ones are appended: removing moves bars about.
    const std::vector<TPOS> middle = PositionsOf(m, std::vector<int>(bars.begin() + 1, bars.end() - 1));
    for (const TPOS& p : middle)
        DELETE_SINGLE_BAR(m, p.X, p.Y);
    for (int r = 1; r <= n - 2; ++r)
        ADD_SINGLE_REBAR(m, first.X + r * dx, first.Y + r * dy, 25);
    m.NSEL_BAR = 0;
    return true;
}

void AssignRebarDiameterShow(const SectionModel& m, AssignRebarDiameterForm& form)
{
    const std::vector<int> bars = SelectedBars(m);
    if (!bars.empty())
        form.Edit1 = FormatF(m.BARS[static_cast<size_t>(bars.front())].DB, 2);
}

RebarCommandResult AssignRebarDiameterAssign(SectionModel& m, const AssignRebarDiameterForm& form, Notifier&)
{
    const std::vector<int> bars = SelectedBars(m);
    // The edit is read only when there is a bar to give it to.
    const double db = bars.empty() ? 0 : StrToFloat(form.Edit1);
    for (int i : bars)
        Bar(m, i).DB = db;
    m.NSEL_BAR = 0;
    return {!bars.empty(), true};
}

void MoveRebarsShow(const SectionModel& m, MoveRebarsForm& form)
{
    const std::vector<int> bars = SelectedBars(m);
    if (bars.empty())
        return;
    const TBAR& first = m.BARS[static_cast<size_t>(bars.front())];
    form.Edit5 = FormatF(first.X, 3);
    form.Edit6 = FormatF(first.Y, 3);
}

RebarCommandResult MoveRebarsMove(SectionModel& m, const MoveRebarsForm& form, Notifier&)
{
    const std::vector<int> bars = SelectedBars(m);
    if (bars.empty())
        return {};
    const double dx = StrToFloat(form.Edit1);
    const double dy = StrToFloat(form.Edit2);
    const std::vector<TPOS> moved = Shifted(m, bars, dx, dy);
    for (size_t k = 0; k < bars.size(); ++k) {
        Bar(m, bars[k]).X = moved[k].X;
        Bar(m, bars[k]).Y = moved[k].Y;
    }
    m.NSEL_BAR = 0;
    return {true, true};
}

RebarCommandResult MoveRebarsReplicate(SectionModel& m, const MoveRebarsForm& form, Notifier&)
{
    const double dx = StrToFloat(form.Edit1);
    const double dy = StrToFloat(form.Edit2);
    const std::vector<int> bars = SelectedBars(m);
    const std::vector<TPOS> copies = Shifted(m, bars, dx, dy);
    for (size_t k = 0; k < bars.size(); ++k)
        ADD_SINGLE_REBAR(m, copies[k].X, copies[k].Y, Bar(m, bars[k]).DB);
    m.NSEL_BAR = 0;
    return {!bars.empty(), true};
}

namespace {

// "Move to X" / "Move to Y": every selected bar takes the typed coordinate,
// read only when a bar is selected.
RebarCommandResult MoveSelectedTo(SectionModel& m, const std::string& text, double TBAR::*coordinate)
{
    const std::vector<int> bars = SelectedBars(m);
    if (bars.empty())
        return {};
    SetSelected(m, bars, coordinate, StrToFloat(text));
    return {true, true};
}

} // namespace

RebarCommandResult MoveRebarsMoveToX(SectionModel& m, const MoveRebarsForm& form, Notifier&)
{
    return MoveSelectedTo(m, form.Edit3, &TBAR::X);
}

RebarCommandResult MoveRebarsMoveToY(SectionModel& m, const MoveRebarsForm& form, Notifier&)
{
    return MoveSelectedTo(m, form.Edit4, &TBAR::Y);
}

RebarCommandResult AddRebarAlongLineAdd(SectionModel& m, const AddRebarAlongLineForm& form, Notifier&)
{
    const double d = StrToFloat(form.Edit2);
    const int k = StrToInt(form.Edit1);
    const std::vector<int> bars = SelectedBars(m);
    if (bars.size() != 2)
        return {false, true};
    if (k > INT_MAX - 1 - m.NBAR)
        throw InputError("The section cannot hold " + FormatD(k) + " more rebars.");
    const TBAR a = Bar(m, bars[0]);
    const TBAR b = Bar(m, bars[1]);
    const double dx = Finite((b.X - a.X) / (k + 1.0));
    const double dy = Finite((b.Y - a.Y) / (k + 1.0));
    for (int r = 1; r <= k; ++r)
        ADD_SINGLE_REBAR(m, a.X + r * dx, a.Y + r * dy, d);
    m.NSEL_BAR = 0;
    return {true, true};
}

} // namespace korsec
