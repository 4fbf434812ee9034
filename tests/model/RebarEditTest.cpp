// Editing bars by hand: deletion order, the alignments, the dialog commands,
// a full selection and numbers that do not convert.
#include "model/RebarEdit.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace korsec;

namespace {

struct Bar {
    double X, Y, DB;
    bool operator==(const Bar&) const = default;
};

void PrintTo(const Bar& b, std::ostream* os)
{
    *os << "(" << b.X << ", " << b.Y << ", " << b.DB << ")";
}

SectionModel WithBars(const std::vector<Bar>& bars, const std::vector<int>& selected = {})
{
    SectionModel m;
    for (const Bar& b : bars)
        ADD_SINGLE_REBAR(m, b.X, b.Y, b.DB);
    for (int i : selected)
        AddSelectedBar(m, i);
    return m;
}

std::vector<Bar> BarsOf(const SectionModel& m)
{
    EXPECT_EQ(m.BARS.size(), static_cast<size_t>(m.NBAR) + 1);
    std::vector<Bar> bars;
    for (int i = 1; i <= m.NBAR; ++i)
        bars.push_back({m.BARS[i].X, m.BARS[i].Y, m.BARS[i].DB});
    return bars;
}

// Bars 1 ... 5 at x = 100 ... 500, their diameter their number.
const std::vector<Bar> FIVE = {{100, 0, 1}, {200, 0, 2}, {300, 0, 3}, {400, 0, 4}, {500, 0, 5}};

} // namespace

TEST(RebarEdit, AddSingleRebarAppendsWithOtherFieldsZero)
{
    SectionModel m = WithBars(FIVE);
    m.BARS[5].RS = 7;
    DELETE_SINGLE_BAR(m, 500, 0); // the last slot is reused, scratch and all gone
    ADD_SINGLE_REBAR(m, 125, -40, 20);
    EXPECT_EQ(m.NBAR, 5);
    EXPECT_EQ(BarsOf(m).back(), (Bar{125, -40, 20}));
    EXPECT_EQ(m.BARS[5].RS, 0);
    EXPECT_EQ(m.BARS[5].RE, 0);
}

TEST(RebarEdit, DeleteRebarsMovesTheLastBarIntoTheGap)
{
    struct Case {
        std::vector<int> selected;
        std::vector<double> remainingDiameters; // the bars' numbers, in list order
    };
    const Case cases[] = {
        {{2}, {1, 5, 3, 4}},   {{5}, {1, 2, 3, 4}}, // the last bar: the others keep their order
        {{2, 5}, {1, 4, 3}},                        // positions taken first: bar 5 goes though it moved
        {{1, 2, 3, 4, 5}, {}}, {{}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SectionModel m = WithBars(FIVE, c.selected);
        DELETE_REBARS(m);
        std::vector<double> diameters;
        for (const Bar& b : BarsOf(m))
            diameters.push_back(b.DB);
        EXPECT_EQ(diameters, c.remainingDiameters) << "selection of " << c.selected.size();
        EXPECT_EQ(m.NSEL_BAR, 0);
    }
}

TEST(RebarEdit, DeleteSingleBarTakesTheFirstExactMatchOnly)
{
    SectionModel m = WithBars({{0, 0, 1}, {10, 10, 2}, {10, 10, 3}, {20, 0, 4}});
    EXPECT_FALSE(DELETE_SINGLE_BAR(m, 10, 10.0001));
    EXPECT_EQ(m.NBAR, 4);
    EXPECT_TRUE(DELETE_SINGLE_BAR(m, 10, 10));
    EXPECT_EQ(BarsOf(m), (std::vector<Bar>{{0, 0, 1}, {20, 0, 4}, {10, 10, 3}}));
}

TEST(RebarEdit, Alignments)
{
    struct Case {
        const char* name;
        std::function<bool(SectionModel&)> align;
        std::vector<Bar> bars;
        std::vector<int> selected;
        std::vector<Bar> expected;
    };
    const Case cases[] = {
        {"X from the first selected at y = 300",
         AlignRebarsAlongX,
         {{0, 0, 16}, {50, 300, 16}, {100, -20, 16}},
         {2, 3, 1},
         {{0, 300, 16}, {50, 300, 16}, {100, 300, 16}}},
        {"Y from the first selected",
         AlignRebarsAlongY,
         {{0, 0, 16}, {50, 300, 16}, {100, -20, 16}},
         {3, 2},
         {{0, 0, 16}, {100, 300, 16}, {100, -20, 16}}},
        {"Dir: the middle bar replaced by a 25 mm bar at the end",
         AlignRebarsAlongDir,
         {{0, 0, 16}, {37, 12, 16}, {100, 0, 16}},
         {1, 2, 3},
         {{0, 0, 16}, {100, 0, 16}, {50, 0, 25}}},
        {"Dir in selection order, other bars kept",
         AlignRebarsAlongDir,
         {{300, 300, 20}, {0, 0, 32}, {5, 5, 16}, {7, 1, 16}, {9, 9, 9}},
         {2, 4, 3, 1},
         {{300, 300, 20}, {0, 0, 32}, {9, 9, 9}, {100, 100, 25}, {200, 200, 25}}},
    };
    for (const Case& c : cases) {
        SectionModel m = WithBars(c.bars, c.selected);
        EXPECT_TRUE(c.align(m)) << c.name;
        EXPECT_EQ(BarsOf(m), c.expected) << c.name;
        EXPECT_EQ(m.NSEL_BAR, 0) << c.name;
    }
}

TEST(RebarEdit, AlignmentsNeedEnoughSelectedBars)
{
    SectionModel m = WithBars(FIVE, {1, 2});
    EXPECT_FALSE(AlignRebarsAlongDir(m));
    EXPECT_EQ(BarsOf(m), FIVE);
    EXPECT_EQ(m.NSEL_BAR, 2);
    m.NSEL_BAR = 0;
    EXPECT_FALSE(AlignRebarsAlongX(m));
    EXPECT_FALSE(AlignRebarsAlongY(m));
    EXPECT_EQ(BarsOf(m), FIVE);
}

TEST(RebarEdit, MoveRebarsCommands)
{
    using Command = RebarCommandResult (*)(SectionModel&, const MoveRebarsForm&, Notifier&);
    struct Case {
        const char* name;
        Command command;
        std::vector<int> selected;
        std::vector<Bar> expected;
        RebarCommandResult result;
    };
    const std::vector<Bar> two = {{0, 0, 16}, {10, 20, 25}};
    const Case cases[] = {
        {"Move", MoveRebarsMove, {2}, {{0, 0, 16}, {110, 20, 25}}, {true, true}},
        {"Move nothing selected", MoveRebarsMove, {}, two, {false, false}},
        {"Replicate",
         MoveRebarsReplicate,
         {1, 2},
         {{0, 0, 16}, {10, 20, 25}, {100, 0, 16}, {110, 20, 25}},
         {true, true}},
        {"Replicate in selection order",
         MoveRebarsReplicate,
         {2, 1},
         {{0, 0, 16}, {10, 20, 25}, {110, 20, 25}, {100, 0, 16}},
         {true, true}},
        {"Replicate nothing selected", MoveRebarsReplicate, {}, two, {false, true}},
        {"Move to X", MoveRebarsMoveToX, {1, 2}, {{-50, 0, 16}, {-50, 20, 25}}, {true, true}},
        {"Move to Y", MoveRebarsMoveToY, {1}, {{0, 7.5, 16}, {10, 20, 25}}, {true, true}},
        {"Move to Y nothing selected", MoveRebarsMoveToY, {}, two, {false, false}},
    };
    MoveRebarsForm form;
    form.Edit1 = "100";
    form.Edit3 = "-50";
    form.Edit4 = " 7.5 ";
    for (const Case& c : cases) {
        SectionModel m = WithBars(two, c.selected);
        RecordingNotifier notifier;
        const RebarCommandResult result = c.command(m, form, notifier);
        EXPECT_EQ(BarsOf(m), c.expected) << c.name;
        EXPECT_EQ(result.changed, c.result.changed) << c.name;
        EXPECT_EQ(result.close, c.result.close) << c.name;
        EXPECT_EQ(m.NSEL_BAR, c.result.close ? 0 : static_cast<int>(c.selected.size())) << c.name;
        EXPECT_TRUE(notifier.messages.empty()) << c.name;
    }
}

TEST(RebarEdit, DialogsShowTheFirstSelectedBar)
{
    SectionModel m = WithBars({{1.23456, -2.5, 16}, {10, 20, 25.125}}, {2, 1});
    AssignRebarDiameterForm assign{"x"};
    MoveRebarsForm move;
    AssignRebarDiameterShow(m, assign);
    MoveRebarsShow(m, move);
    EXPECT_EQ(assign.Edit1, "25.13");
    EXPECT_EQ(move.Edit5, "10.000");
    EXPECT_EQ(move.Edit6, "20.000");

    // Nothing selected: the texts stay as they stand.
    m.NSEL_BAR = 0;
    assign.Edit1 = "12";
    move.Edit5 = "7";
    AssignRebarDiameterShow(m, assign);
    MoveRebarsShow(m, move);
    EXPECT_EQ(assign.Edit1, "12");
    EXPECT_EQ(move.Edit5, "7");
}

TEST(RebarEdit, AssignDiameterToTheSelection)
{
    SectionModel m = WithBars(FIVE, {4, 2});
    RecordingNotifier notifier;
    const RebarCommandResult result = AssignRebarDiameterAssign(m, {"32"}, notifier);
    EXPECT_TRUE(result.changed && result.close);
    EXPECT_EQ(m.BARS[2].DB, 32);
    EXPECT_EQ(m.BARS[4].DB, 32);
    EXPECT_EQ(m.BARS[3].DB, 3);
    EXPECT_EQ(m.NSEL_BAR, 0);
}

TEST(RebarEdit, AddRebarAlongLine)
{
    struct Case {
        std::vector<int> selected;
        const char* count;
        std::vector<Bar> added;
        RebarCommandResult result;
    };
    const Case cases[] = {
        {{1, 2}, "3", {{100, 0, 20}, {200, 0, 20}, {300, 0, 20}}, {true, true}},
        {{2, 1}, "1", {{200, 0, 20}}, {true, true}},
        {{1, 2}, "0", {}, {true, true}},
        {{1}, "3", {}, {false, true}}, // not two bars: only closes
        {{1, 2, 1}, "3", {}, {false, true}},
    };
    for (const Case& c : cases) {
        SectionModel m = WithBars({{0, 0, 16}, {400, 0, 16}});
        for (int i : c.selected)
            AddSelectedBar(m, i);
        RecordingNotifier notifier;
        const RebarCommandResult result = AddRebarAlongLineAdd(m, {c.count, "20"}, notifier);
        std::vector<Bar> bars = BarsOf(m);
        EXPECT_EQ(std::vector<Bar>(bars.begin() + 2, bars.end()), c.added) << c.count;
        EXPECT_EQ(result.changed, c.result.changed);
        EXPECT_TRUE(result.close);
        EXPECT_EQ(m.NSEL_BAR, c.result.changed ? 0 : static_cast<int>(c.selected.size()));
    }
}

TEST(RebarEdit, BadNumbersStopBeforeAnyBarChanges)
{
    struct Case {
        const char* name;
        std::function<void(SectionModel&, Notifier&)> command;
        const char* message;
    };
    MoveRebarsForm badOffset;
    badOffset.Edit2 = "1,5";
    MoveRebarsForm badTarget;
    badTarget.Edit3 = "abc";
    const Case cases[] = {
        {"Assign", [](SectionModel& m, Notifier& n) { AssignRebarDiameterAssign(m, {"2O"}, n); },
         "'2O' is not a valid floating point value"},
        {"Move", [&](SectionModel& m, Notifier& n) { MoveRebarsMove(m, badOffset, n); },
         "'1,5' is not a valid floating point value"},
        {"Replicate", [&](SectionModel& m, Notifier& n) { MoveRebarsReplicate(m, badOffset, n); },
         "'1,5' is not a valid floating point value"},
        {"Move to X", [&](SectionModel& m, Notifier& n) { MoveRebarsMoveToX(m, badTarget, n); },
         "'abc' is not a valid floating point value"},
        {"Add count",
         [](SectionModel& m, Notifier& n) {
             AddRebarAlongLineAdd(m, {"2.5", "20"}, n);
         },
         "'2.5' is not a valid integer value"},
        {"Add diameter",
         [](SectionModel& m, Notifier& n) {
             AddRebarAlongLineAdd(m, {"3", ""}, n);
         },
         "'' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SectionModel m = WithBars(FIVE, {1, 2});
        RecordingNotifier notifier;
        try {
            c.command(m, notifier);
            ADD_FAILURE() << c.name << " did not throw";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), c.message) << c.name;
        }
        EXPECT_EQ(BarsOf(m), FIVE) << c.name;
        EXPECT_EQ(m.NSEL_BAR, 2) << c.name;
    }
}

TEST(RebarEdit, OverflowingPositionsAreRefused)
{
    SectionModel m = WithBars({{1e308, 0, 16}, {0, 0, 16}}, {1, 2});
    MoveRebarsForm form;
    form.Edit1 = "1e308";
    RecordingNotifier notifier;
    EXPECT_THROW(MoveRebarsMove(m, form, notifier), ArithmeticError);
    EXPECT_THROW(MoveRebarsReplicate(m, form, notifier), ArithmeticError);
    EXPECT_EQ(BarsOf(m), (std::vector<Bar>{{1e308, 0, 16}, {0, 0, 16}}));
}

TEST(RebarEdit, SelectionStopsAtItsCapacity)
{
    std::vector<Bar> many;
    std::vector<int> all;
    for (int i = 1; i <= SEL_BARS_CAPACITY + 2; ++i) {
        many.push_back({double(i), 0, 16});
        all.push_back(i);
    }
    SectionModel m = WithBars(many, {1, 2});
    RecordingNotifier notifier;
    // Bars 1 and 2 are already selected: 9998 more fit, two are left out.
    EXPECT_EQ(AddSelectedBars(m, all, notifier), SEL_BARS_CAPACITY - 2);
    EXPECT_EQ(m.NSEL_BAR, SEL_BARS_CAPACITY);
    EXPECT_EQ(m.SEL_BARS.size(), static_cast<size_t>(SEL_BARS_CAPACITY) + 1);
    EXPECT_EQ(m.SEL_BARS[SEL_BARS_CAPACITY], SEL_BARS_CAPACITY);
    EXPECT_EQ(notifier.messages,
              std::vector<std::string>{"At most 10000 rebars can be selected; the others are not selected."});

    EXPECT_THROW(AddSelectedBars(m, {SEL_BARS_CAPACITY + 3}, notifier), InputError);

    // A full selection still works as a whole.
    EXPECT_TRUE(AlignRebarsAlongY(m));
    EXPECT_EQ(m.BARS[SEL_BARS_CAPACITY].X, 1);
    EXPECT_EQ(m.BARS[SEL_BARS_CAPACITY + 1].X, SEL_BARS_CAPACITY + 1);
}

TEST(RebarEdit, SelectionThatNamesNoBarIsRefused)
{
    struct Case {
        int count;
        int entry;
        const char* message;
    };
    const Case cases[] = {
        {SEL_BARS_CAPACITY + 1, 1, "The selection holds 10001 rebars; at most 10000 can be selected."},
        {-1, 1, "The selection holds -1 rebars; at most 10000 can be selected."},
        {1, 6, "Selected rebar 6 is not in the rebar list."},
        {1, 0, "Selected rebar 0 is not in the rebar list."},
    };
    for (const Case& c : cases) {
        SectionModel m = WithBars(FIVE);
        m.SEL_BARS[1] = c.entry;
        m.NSEL_BAR = c.count;
        try {
            DELETE_REBARS(m);
            ADD_FAILURE() << c.message;
        } catch (const InputError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(BarsOf(m), FIVE);
    }
}
