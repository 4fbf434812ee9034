// The laws a grade may choose: every kind forms a law from the parameters a
// grade suggests, wrong parameter counts and unknown keys are refused, and a
// meshed section's fibers find their laws.
#include "model/LawChoice.h"
#include "model/Materials.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace korsec {
namespace {

TEST(LawChoice, EverySuggestedLawForms)
{
    SectionModel m;
    GEN_MAT(m);
    for (int g : {1, 5, 17}) {
        const TMAT& grade = m.CONC_MATS[static_cast<size_t>(g)];
        for (const LawKind& k : ConcreteLawKinds()) {
            const LawSpec s = SuggestedConcreteLaw(k.key, grade);
            EXPECT_EQ(s.values.size(), k.parameters.size()) << k.key;
            const Concrete c = MakeConcreteLaw(grade, s);
            EXPECT_GT(Stress(c, UltimateCompression(c.law)), 0.0) << k.key << " " << grade.NAME;
        }
        for (const LawKind& t : TensionBranchKinds()) {
            LawSpec s;
            s.tension = t.key;
            s.fct = SuggestedCrackingStrength(grade);
            const Concrete c = MakeConcreteLaw(grade, s);
            EXPECT_NEAR(Stress(c, -0.5 * s.fct / grade.EC), -0.5 * s.fct, 1e-9) << t.key;
        }
    }
    const TMAT& steel = m.STEEL_MATS[1];
    for (const LawKind& k : SteelLawKinds()) {
        const SteelLaw s = MakeSteelLaw(steel, SuggestedSteelLaw(k.key, steel));
        EXPECT_NEAR(Stress(s, -0.001), -200.0, 1e-9) << k.key;
    }
}

TEST(LawChoice, DefaultLawsAreThePrograms)
{
    SectionModel m;
    GEN_MAT(m);
    const TMAT& c = m.CONC_MATS[5];
    const Concrete law = MakeConcreteLaw(c, LawSpec{});
    EXPECT_EQ(UltimateCompression(law.law), DEFAULT_CONCRETE_LIMIT);
    for (double e : {-0.001, 0.0005, 0.0017, 0.004})
        EXPECT_EQ(Stress(law, e), CONCRETE01(c.FC, c.EPS_0, e));
    const SteelLaw s = MakeSteelLaw(m.STEEL_MATS[1], LawSpec{});
    EXPECT_EQ(Stress(s, 0.01), m.STEEL_MATS[1].FY1);
    EXPECT_EQ(UltimateTension(s), NO_STRAIN_LIMIT);
}

TEST(LawChoice, RefusesWhatItCannotForm)
{
    SectionModel m;
    GEN_MAT(m);
    const TMAT& c = m.CONC_MATS[5];
    struct Case {
        LawSpec spec;
        bool concrete;
        std::string says;
    };
    const Case cases[] = {
        {{"NOSUCH", {}, {}, "", 0}, true, "Unknown concrete law \"NOSUCH\""},
        {{"EC2_PARABOLA", {10, 2}, {}, "", 0}, true, "takes 4 parameters, not 2"},
        {{"HOGNESTAD", {-1, 0.002, 0.0038}, {}, "", 0}, true, "must be greater than zero"},
        {{"", {}, {}, "CRACKS", 2}, true, "Unknown tension-branch law"},
        {{"", {}, {}, "", 2}, true, "without a tension branch"},
        {{"TABLE", {}, {{0, 0}, {0, 1}}, "", 0}, true, "Table strains must increase"},
        {{"HOGNESTAD", {20, 0.002, 0.0038}, {{0, 0}}, "", 0}, true, "takes no table"},
        {{"MANDER_CONFINED", {30, 0.002, 4, 400, 400, 100, 10, 4, 4, 400, 0.09, 8, 20, 400, 0}, {}, "", 0},
         true,
         "Hoops must be 1"},
        {{"BILINEAR", {200000, 400, 2000}, {}, "", 0}, false, "takes 4 parameters"},
        {{"", {}, {}, "LINEAR", 2}, false, "takes no tension branch"},
    };
    for (const Case& k : cases) {
        try {
            if (k.concrete)
                MakeConcreteLaw(c, k.spec);
            else
                MakeSteelLaw(m.STEEL_MATS[1], k.spec);
            ADD_FAILURE() << k.says;
        } catch (const InputError& e) {
            EXPECT_NE(std::string(e.what()).find(k.says), std::string::npos) << e.what();
        }
    }
}

TEST(LawChoice, FibersFindTheirLaws)
{
    SectionModel m;
    GEN_MAT(m);
    m.NFIB = 4;
    m.FIBS.assign(5, TFIB{});
    m.FIBS[1].TY = FIB_CONCRETE, m.FIBS[1].MAT = 5;
    m.FIBS[2].TY = FIB_CONCRETE, m.FIBS[2].MAT = 5, m.FIBS[2].CORE = true;
    m.FIBS[3].TY = FIB_REBAR, m.FIBS[3].MAT = 1;
    m.FIBS[4].TY = FIB_STEEL, m.FIBS[4].MAT = 1;
    SectionLaws laws = ResolveSectionLaws(m);
    EXPECT_TRUE(laws.allDefault);
    EXPECT_EQ(laws.concrete.size(), 1u); // without a core outline the mark means nothing
    EXPECT_EQ(laws.steel.size(), 1u);
    EXPECT_EQ(laws.concreteOf, (std::vector<int>{0, 0, -1, -1}));
    EXPECT_EQ(laws.steelOf, (std::vector<int>{-1, -1, 0, 0}));

    m.NCORE_POINT = 3;
    m.CORE_POLY.assign(4, TPOS{});
    m.CORE_LAW = SuggestedConcreteLaw("MANDER_CONFINED", m.CONC_MATS[5]);
    laws = ResolveSectionLaws(m);
    EXPECT_FALSE(laws.allDefault);
    EXPECT_EQ(laws.coverLaw, 0);
    EXPECT_EQ(laws.coreLaw, 1);
    EXPECT_GT(UltimateCompression(laws.concrete[1].law), 0.005);

    m.FIBS[3].MAT = 9;
    EXPECT_THROW(ResolveSectionLaws(m), InputError);
}

} // namespace
} // namespace korsec
