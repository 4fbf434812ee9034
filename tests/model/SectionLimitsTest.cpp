// What a section file keeps, as the builders and imports judge a section
// before they write it: each value as the file keeps it, and the section as
// the reader reads it back.
#include "model/SectionLimits.h"

#include "cad/SectionSamples.h"
#include "model/SectionFile.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace korsec;

TEST(SectionLimits, ValuesAreJudgedAsTheFileKeepsThem)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double db;
        const char* fault;
    } bars[] = {
        {25, ""},
        {1000, ""},
        {1000.000001, ""}, // written as 1000.00000
        {0.000005, ""},    // written as 0.00001
        {0.000004, "4e-06 mm, which the section file keeps as 0.00000 mm: a bar diameter must be greater than 0 and "
                   "at most 1000 mm"},
        {1e-9, "1e-09 mm, which the section file keeps as 0.00000 mm: a bar diameter must be greater than 0 and at "
               "most 1000 mm"},
        {0, "0 mm: a bar diameter must be greater than 0 and at most 1000 mm"},
        {-16, "-16 mm: a bar diameter must be greater than 0 and at most 1000 mm"},
        {1000.00001, "1000.00001 mm: a bar diameter must be greater than 0 and at most 1000 mm"},
        {1e300, "1e+300 mm: a bar diameter must be greater than 0 and at most 1000 mm"},
        {inf, "inf mm: a bar diameter must be greater than 0 and at most 1000 mm"},
    };
    for (const auto& b : bars)
        EXPECT_EQ(BarDiameterFault(b.db), b.fault) << b.db;
    EXPECT_EQ(PointFault(-1e9, 1e9), "");
    EXPECT_EQ(PointFault(0, 1.5e9), "(0, 1500000000) mm: a coordinate must lie between -1000000000 and 1000000000 mm");
    EXPECT_EQ(PointFault(std::nan(""), 0), "(nan, 0) mm: a coordinate must lie between -1000000000 and 1000000000 mm");
}

TEST(SectionLimits, TheFirstFaultOfASectionNamesItsPart)
{
    const auto faultOf = [](const std::function<void(SectionModel&)>& spoil) {
        SectionModel m;
        StartUp(m);
        test::Column800x1000(m);
        spoil(m);
        return FindSectionFault(m).Describe();
    };
    const std::string rule = "a coordinate must lie between -1000000000 and 1000000000 mm";
    EXPECT_EQ(faultOf([](SectionModel&) {}), "");
    EXPECT_EQ(faultOf([](SectionModel& m) { m.CONC_POLY[3].Y = 2e9; }),
              "point 3 of the concrete outline lies at (0, 2000000000) mm: " + rule);
    EXPECT_EQ(faultOf([](SectionModel& m) {
                  test::AddSteel(m, {{0, 0}, {-3e9, 0}, {0, 1}});
              }),
              "point 1 of steel outline 1 lies at (-3000000000, 0) mm: " + rule);
    EXPECT_EQ(faultOf([](SectionModel& m) { m.BARS[12].DB = 0; }),
              "bar 12 has a diameter of 0 mm: a bar diameter must be greater than 0 and at most 1000 mm");
    EXPECT_EQ(faultOf([](SectionModel& m) { m.CONC_MATS[2].EC = 0.000001; }),
              "concrete grade 2 (C25) has the elastic modulus EC 0.00000, which must be greater than 0");
}

TEST(SectionLimits, ASectionIsCheckedAsItsFileReadsBack)
{
    SectionModel m;
    StartUp(m);
    test::Column800x1000(m);
    EXPECT_NO_THROW(CheckSectionReadsBack(m, "The section"));
    const auto refusal = [](const SectionModel& s) {
        try {
            CheckSectionReadsBack(s, "The section");
        } catch (const InputError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    SectionModel bar = m;
    bar.BARS[3].DB = 1e-9;
    EXPECT_EQ(refusal(bar), "The section cannot be kept as made: bar 3 has a diameter of 1e-09 mm, which the section "
                            "file keeps as 0.00000 mm: a bar diameter must be greater than 0 and at most 1000 mm.");
    // What no rule of a value foresees, the reader still refuses: a name
    // whose line break starts a record of its own.
    SectionModel named = m;
    named.NFORCE = 1;
    named.FORCES.assign(2, TFORCE{});
    named.FORCES[1].COMB_NAME = "WIND\nNFORCE,1";
    EXPECT_EQ(refusal(named), "The section cannot be kept as made: the section file written from it would be refused: "
                              "The count line NFORCE comes after its records (line 59)");
}
