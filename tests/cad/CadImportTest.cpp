// The import from a running CAD application, on a scripted application.
#include "cad/CadImport.h"

#include "cad/SectionSamples.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <map>

using namespace korsec;

namespace {

// A picked object: its class, layer and geometry as the application gives them.
struct FakeObject {
    std::map<std::string, CadValue> properties;
};

FakeObject Polyline(const std::string& layer, std::vector<double> xy)
{
    return {{{"objectname", std::string("AcDbPolyline")}, {"LAYER", layer}, {"Coordinates", std::move(xy)}}};
}

FakeObject Circle(const std::string& layer, double x, double y, double dia)
{
    return {{{"objectname", std::string("AcDbCircle")},
             {"LAYER", layer},
             {"Center", std::vector<double>{x, y, 0}},
             {"Diameter", dia}}};
}

// Plays the application: records every call, hands out the scripted pick.
class FakeApplication : public CadApplication {
  public:
    FakeApplication(std::vector<std::string>& log, int sets, std::vector<FakeObject> pick)
        : log_(log), sets_(sets), pick_(std::move(pick))
    {
    }
    int SelectionSetCount() override { return Log("count sets"), sets_; }
    void DeleteSelectionSet(int index) override
    {
        Log("delete set " + std::to_string(index));
        --sets_;
    }
    void AddSelectionSet(const std::string& name) override { Log("add set " + name); }
    void ClearSelection() override { Log("clear"); }
    void Prompt(const std::string& text) override { Log("prompt " + text); }
    void SelectOnScreen() override { Log("SelectOnScreen"); }
    int SelectedCount() override { return Log("count"), static_cast<int>(pick_.size()); }
    CadValue ObjectProperty(std::int32_t index, const std::string& name) override
    {
        const auto& p = pick_.at(static_cast<size_t>(index)).properties;
        const auto it = p.find(name);
        if (it == p.end())
            throw CadError("Unknown name.");
        return it->second;
    }

  private:
    void Log(const std::string& s) { log_.push_back(s); }
    std::vector<std::string>& log_;
    int sets_;
    std::vector<FakeObject> pick_;
};

class FakeAutomation : public CadAutomation {
  public:
    explicit FakeAutomation(std::vector<FakeObject> pick, int sets = 0) : pick_(std::move(pick)), sets_(sets) {}
    std::unique_ptr<CadApplication> GetActiveApplication(const std::string& progId) override
    {
        log.push_back("connect " + progId);
        return std::make_unique<FakeApplication>(log, sets_, pick_);
    }
    std::vector<std::string> log;

  private:
    std::vector<FakeObject> pick_;
    int sets_;
};

SectionModel ModelWithColumn()
{
    SectionModel m;
    StartUp(m);
    test::Column800x1000(m);
    test::AddSteel(m, {{0, 0}, {1, 0}, {1, 1}});
    return m;
}

} // namespace

TEST(CadImport, SequenceOfCallsDeletesEverySetThenPicks)
{
    SectionModel m = ModelWithColumn();
    FakeAutomation cad({}, 3);
    ImportFromCad(m, cad);
    EXPECT_EQ(cad.log,
              (std::vector<std::string>{"connect autocad.application.20", "count sets", "delete set 0", "delete set 0",
                                        "delete set 0", "add set SSET", "clear",
                                        "prompt SELECT THE PILE TEXT ... ... ...", "SelectOnScreen", "count"}));
    // Nothing picked: the outline stays, steel and bars are replaced by none.
    EXPECT_EQ(m.NCONC_POINT, 8);
    EXPECT_EQ(m.NSTEELPOLY, 0);
    EXPECT_EQ(m.NBAR, 0);
}

TEST(CadImport, PickedPolylinesAndCirclesBecomeTheSection)
{
    SectionModel m = ModelWithColumn();
    FakeAutomation cad({Circle("REBAR", 5, 6, 25), Polyline("POLY", {0, 0, 1, 1, 2, 2}),
                        Polyline("POLY", {-200, -100, 200, -100, 200, 100, -200, 100}),
                        Polyline("STEEL", {0, 0, 0, 40, 20, 40, 20, 0, 7}), Polyline("OTHER", {0, 0, 5, 0, 5, 5}),
                        Circle("0", 1, 2, 16), FakeObject{{{"objectname", std::string("AcDbArc")}}}});
    ImportFromCad(m, cad);
    // The last outline on "POLY", closed explicitly: 4 vertices in 5 points.
    ASSERT_EQ(m.NCONC_POINT, 5);
    EXPECT_EQ(m.CONC_POLY[4].X, -200);
    EXPECT_EQ(m.CONC_POLY[4].Y, -100);
    EXPECT_EQ(m.CONC_CX, 0);
    EXPECT_EQ(m.CONC_CY, 0);
    EXPECT_EQ(m.SECTION_OX, 0);
    EXPECT_EQ(m.NREBAR_POINT, 0); // the model was cleared
    // A clockwise steel outline (odd coordinate dropped): positive area.
    ASSERT_EQ(m.NSTEELPOLY, 1);
    const TPOLYSHAPE& s = m.STEEL_POLYS[1];
    EXPECT_EQ(s.NPOINT, 5);
    EXPECT_EQ(s.GAREA, 800);
    EXPECT_EQ(s.CX, 10);
    EXPECT_EQ(s.CY, 20);
    ASSERT_EQ(m.NBAR, 2);
    EXPECT_EQ(m.BARS[1].DB, 25);
    EXPECT_EQ(m.BARS[2].X, 1);
    EXPECT_EQ(m.BARS[2].DB, 16);
}

TEST(CadImport, NoApplicationRunningChangesNothing)
{
    SectionModel m = ModelWithColumn();
    NoCadAutomation none;
    try {
        ImportFromCad(m, none);
        FAIL() << "no error";
    } catch (const CadError& e) {
        EXPECT_EQ(std::string(e.what()), NoCadApplicationMessage("autocad.application.20"));
    }
    EXPECT_EQ(m.NCONC_POINT, 8);
    EXPECT_EQ(m.NBAR, 12);
    EXPECT_EQ(m.NSTEELPOLY, 1);
}

TEST(CadImport, PropertiesOfTheWrongTypeStopWithAMessage)
{
    struct Case {
        FakeObject object;
        const char* message;
    };
    const std::vector<Case> cases{
        {{{{"objectname", std::string("AcDbCircle")}, {"Center", std::vector<double>{1}}, {"Diameter", 2.0}}},
         "Variant or safe array index out of bounds"},
        {{{{"objectname", std::string("AcDbCircle")}, {"Center", std::string("x")}, {"Diameter", 2.0}}},
         "Invalid variant type conversion"},
        {{{{"objectname", 5}}}, "Invalid variant type conversion"},
    };
    for (const Case& c : cases) {
        SectionModel m = ModelWithColumn();
        FakeAutomation cad({Circle("0", 1, 1, 1), c.object});
        try {
            ImportFromCad(m, cad);
            ADD_FAILURE() << c.message;
        } catch (const CadError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(m.NCONC_POINT, 8) << c.message;
    }
}

TEST(CadImport, APickASectionFileCannotKeepIsRefusedNamingTheObjectAndChangesNothing)
{
    const std::string diameterRule = "a bar diameter must be greater than 0 and at most 1000 mm.";
    const std::string coordinateRule = "a coordinate must lie between -1000000000 and 1000000000 mm.";
    const struct {
        FakeObject object;
        std::string message;
    } cases[] = {
        {Circle("0", 1, 1, 0), "The picked circle (object 3 of 3) has a diameter of 0 mm: " + diameterRule},
        {Circle("0", 1, 1, 1400), "The picked circle (object 3 of 3) has a diameter of 1400 mm: " + diameterRule},
        {Circle("0", 1, 1, 1e-7),
         "The picked circle (object 3 of 3) has a diameter of 1e-07 mm, which the section file keeps as 0.00000 mm: " +
             diameterRule},
        {Circle("0", 2e9, 1, 25),
         "The picked circle (object 3 of 3) has its centre at (2000000000, 1) mm: " + coordinateRule},
        {Polyline("STEEL", {0, 0, 1e300, 0, 0, 5}),
         "The picked polyline on layer STEEL (object 3 of 3) has a point at (1e+300, 0) mm: " + coordinateRule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        SectionModel m = ModelWithColumn();
        FakeAutomation cad({Polyline("POLY", {-200, -100, 200, -100, 200, 100}), Circle("0", 0, 0, 25), c.object});
        try {
            ImportFromCad(m, cad);
            ADD_FAILURE() << "imported";
        } catch (const InputError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(m.NCONC_POINT, 8);
        EXPECT_EQ(m.NBAR, 12);
        EXPECT_EQ(m.NSTEELPOLY, 1);
    }
}
