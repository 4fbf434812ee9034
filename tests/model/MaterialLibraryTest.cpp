// A grade library with laws, as a script gives it, set on a section's grades.
#include "model/MaterialLibrary.h"
#include "model/LawChoice.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

using namespace korsec;

namespace {

SectionModel WithCore()
{
    SectionModel m;
    StartUp(m);
    m.CORE_POLY = {{0, 0}, {100, 0}, {100, 100}, {}};
    m.NCORE_POINT = 3;
    return m;
}

LawRequest Request(const std::string& grade, const std::string& kind,
                   std::vector<std::pair<std::string, double>> values = {})
{
    LawRequest r;
    r.where = grade.empty() ? "core" : "grade \"" + grade + "\"";
    r.grade = grade;
    r.kind = kind;
    r.values = std::move(values);
    return r;
}

const TMAT& Grade(const SectionModel& m, const std::vector<TMAT>& grades, const std::string& name)
{
    for (const TMAT& g : grades)
        if (g.NAME == name)
            return g;
    ADD_FAILURE() << name;
    return m.CONC_MATS[0];
}

} // namespace

TEST(MaterialLibrary, GivenParametersReplaceTheGradesSuggestions)
{
    SectionModel m = WithCore();
    MaterialLibrary lib;
    lib.concrete.push_back(Request("C40", "EC2_PARABOLA", {{"eps_cu2", 0.003}, {"fcd", 25}}));
    lib.concrete.push_back(Request("C30", ""));
    lib.concrete.back().tension = "STIFFENING";
    lib.steel.push_back(Request("STEEL2", "TABLE"));
    lib.steel.back().points = std::vector<LawPoint>{{0, 0}, {0.002, 400}, {0.05, 450}};
    lib.core = Request("", "MANDER_CONFINED", {{"s", 75}});
    ApplyMaterialLibrary(m, lib, 1);

    const TMAT& c40 = Grade(m, m.CONC_MATS, "C40");
    LawSpec expected = SuggestedConcreteLaw("EC2_PARABOLA", c40);
    expected.values[0] = 25;
    expected.values[3] = 0.003;
    EXPECT_EQ(c40.LAW, expected);
    const TMAT& c30 = Grade(m, m.CONC_MATS, "C30");
    EXPECT_EQ(c30.LAW.kind, "");
    EXPECT_EQ(c30.LAW.tension, "STIFFENING");
    EXPECT_EQ(c30.LAW.fct, SuggestedCrackingStrength(c30)); // fctm of its fck
    EXPECT_EQ(Grade(m, m.STEEL_MATS, "STEEL2").LAW.points.size(), 3u);
    EXPECT_TRUE(Grade(m, m.STEEL_MATS, "STEEL1").LAW.IsDefault());
    LawSpec core = SuggestedConcreteLaw("MANDER_CONFINED", m.CONC_MATS[1]);
    core.values[5] = 75;
    EXPECT_EQ(m.CORE_LAW, core);
}

TEST(MaterialLibrary, RequestsTheSectionCannotTakeAreRefusedNamingTheField)
{
    const auto with = [](auto change) {
        MaterialLibrary lib;
        lib.concrete.push_back(Request("C25", "HOGNESTAD", {{"fc", 15}})); // valid, yet not kept on a refusal
        change(lib);
        return lib;
    };
    const struct {
        const char* what;
        MaterialLibrary lib;
        const char* message;
    } cases[] = {
        {"unknown grade", with([](MaterialLibrary& l) { l.steel.push_back(Request("B500", "BILINEAR")); }),
         "grade \"B500\": the section has no steel grade \"B500\"; its grades are STEEL1, STEEL2, STEEL3, STEEL4, "
         "STEEL5"},
        {"unknown parameter", with([](MaterialLibrary& l) {
             l.concrete.push_back(Request("C40", "EC2_PARABOLA", {{"fck", 40}}));
         }),
         "grade \"C40\": \"fck\" is not a parameter of the law EC2_PARABOLA; its parameters are fcd, n, eps_c2, "
         "eps_cu2"},
        {"parameter of the default law", with([](MaterialLibrary& l) {
             l.concrete.push_back(Request("C40", "", {{"fc", 40}}));
         }),
         "grade \"C40\": \"fc\" is not a parameter of the default law; its parameters are none"},
        {"unknown law", with([](MaterialLibrary& l) { l.steel.push_back(Request("STEEL1", "RAMBERG_OSGOOD")); }),
         "grade \"STEEL1\": \"law\" \"RAMBERG_OSGOOD\" is not a steel law; the laws are BILINEAR, PARK, POWER, TABLE "
         "(or none for the default law)"},
        {"points on a law that is no table", with([](MaterialLibrary& l) {
             l.concrete.push_back(Request("C40", "HOGNESTAD"));
             l.concrete.back().points = std::vector<LawPoint>{{0, 0}, {0.002, 30}};
         }),
         "grade \"C40\": \"points\": the law HOGNESTAD takes no table of points"},
        {"tension on steel", with([](MaterialLibrary& l) {
             l.steel.push_back(Request("STEEL1", ""));
             l.steel.back().tension = "LINEAR";
         }),
         "grade \"STEEL1\": \"tension\": a steel law takes no tension branch"},
        {"unknown tension branch", with([](MaterialLibrary& l) {
             l.concrete.push_back(Request("C40", ""));
             l.concrete.back().tension = "EXPONENTIAL";
         }),
         "grade \"C40\": \"tension\": \"law\" \"EXPONENTIAL\" is not a tension branch; the branches are LINEAR, "
         "STIFFENING"},
        {"value without physical sense", with([](MaterialLibrary& l) {
             l.concrete.push_back(Request("C40", "EC2_BILINEAR", {{"fcd", -1}}));
         }),
         "grade \"C40\": Strength fcd must be greater than zero."},
        {"core without a core", with([](MaterialLibrary& l) { l.core = Request("", "MANDER"); }),
         "core: the section has no confined core"},
    };
    for (const auto& c : cases) {
        SectionModel m;
        StartUp(m);
        try {
            ApplyMaterialLibrary(m, c.lib, 1);
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
        EXPECT_TRUE(Grade(m, m.CONC_MATS, "C25").LAW.IsDefault()) << c.what;
    }
}
