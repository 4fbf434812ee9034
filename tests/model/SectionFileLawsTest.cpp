// The grades' laws and the confined core in the section file.
#include "model/LawChoice.h"
#include "model/SectionFile.h"
#include "support/Paths.h"
#include "support/SectionLoad.h"
#include "util/Errors.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace korsec;
using Lines = std::vector<std::string>;
using test::LoadError;
using test::StartedModel;

namespace {

// The 400 x 400 example with a law on some grades and a core.
SectionModel WithLawsAndCore()
{
    SectionModel m = StartedModel();
    OpenSection(m, test::SourcePath("examples/square400.sec"));
    m.CONC_MATS[2].LAW = {"EC2_PARABOLA", {68.0 / 3, 2, 0.002, 0.0035}, {}, "", 0};
    m.CONC_MATS[3].LAW = {"TABLE", {}, {{0, 0}, {1.234567e-3, 17.5}, {0.0035, 20}}, "STIFFENING", 2.2};
    m.CONC_MATS[4].LAW = {"", {}, {}, "LINEAR", 2.9000000000000004};
    m.STEEL_MATS[1].LAW = {"BILINEAR", {200000, 400 / 1.15, 2000, 0.05}, {}, "", 0};
    m.STEEL_MATS[2].LAW = {"TABLE", {}, {{0, 0}, {0.002, 400}, {0.1, 1e-7}}, "", 0};
    m.CORE_POLY = {{-160, -160}, {160, -160}, {160, 160}, {-160, 160}, {}};
    m.NCORE_POINT = 4;
    m.CORE_LAW = SuggestedConcreteLaw("MANDER_CONFINED", m.CONC_MATS[1]);
    m.CORE_LAW.values[5] = 1.0 / 3 * 300;
    m.CORE_LAW.tension = "LINEAR";
    m.CORE_LAW.fct = 2.21;
    return m;
}

// TEXT as PATTERN gives it, '*' standing for any text: the words of the
// laws' own refusals are theirs, the field and the line are the reader's.
bool Matches(const std::string& text, const std::string& pattern)
{
    std::vector<std::string> parts(1);
    for (char c : pattern) {
        if (c == '*')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    if (parts.size() == 1)
        return text == pattern;
    if (text.rfind(parts.front(), 0) != 0 || text.size() < parts.front().size() + parts.back().size() ||
        text.compare(text.size() - parts.back().size(), std::string::npos, parts.back()) != 0)
        return false;
    size_t at = parts.front().size();
    for (size_t i = 1; i + 1 < parts.size(); ++i) {
        at = text.find(parts[i], at);
        if (at == std::string::npos)
            return false;
        at += parts[i].size();
    }
    return at <= text.size() - parts.back().size();
}

bool Has(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(SectionFileLaws, EveryExampleReopensAndResavesByteForByte)
{
    int examples = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::SourcePath("examples"))) {
        if (entry.path().extension() != ".sec")
            continue;
        ++examples;
        SectionModel m = StartedModel();
        OpenSection(m, entry.path().string());
        const std::string out = test::OutputPath("example-resaved.sec");
        SaveSection(m, out);
        EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(entry.path().string())) << entry.path();
        EXPECT_FALSE(Has(m.SEC_LINES, LAW_BLOCK_START) || Has(m.SEC_LINES, CORE_BLOCK_START)) << entry.path();
    }
    EXPECT_GT(examples, 0);
}

TEST(SectionFileLaws, LawsAndCoreRoundTripExactly)
{
    const SectionModel m = WithLawsAndCore();
    Lines saved;
    SAVE_KOR_SEC_DATA(m, saved);
    // Law values read back to the same double, not to five decimals.
    EXPECT_TRUE(Has(saved, "CONCLAW,2,EC2_PARABOLA,4,22.666666666666668,2,0.002,0.0035"));
    EXPECT_TRUE(Has(saved, "CONCLAW,3,TABLE,0,TENSION,STIFFENING,2.2"));
    EXPECT_TRUE(Has(saved, "LAWPT,C,3,0.001234567,17.5"));
    EXPECT_TRUE(Has(saved, "CONCLAW,4,DEFAULT,0,TENSION,LINEAR,2.9000000000000004"));
    EXPECT_TRUE(Has(saved, "STEELLAW,1,BILINEAR,4,200000,347.82608695652175,2000,0.05"));
    EXPECT_TRUE(Has(saved, "LAWPT,S,2,0.1,0.0000001"));
    EXPECT_TRUE(Has(saved, "PT,2,160.00000,160.00000"));
    EXPECT_FALSE(Has(saved, "STEELLAW,3,DEFAULT,0")); // grades on the default law have no record
    const auto at = [&](const char* line) { return std::find(saved.begin(), saved.end(), line) - saved.begin(); };
    EXPECT_EQ(at(CORE_BLOCK_START), at("POLY END") + 1);
    EXPECT_EQ(at(LAW_BLOCK_START), at("STEEL MAT END") + 1);

    SectionModel r = StartedModel();
    LOAD_KOR_SEC_DATA(r, saved);
    for (int i = 1; i <= m.NCONCMAT; ++i)
        EXPECT_EQ(r.CONC_MATS[static_cast<size_t>(i)].LAW, m.CONC_MATS[static_cast<size_t>(i)].LAW) << i;
    for (int i = 1; i <= m.NSTEELMAT; ++i)
        EXPECT_EQ(r.STEEL_MATS[static_cast<size_t>(i)].LAW, m.STEEL_MATS[static_cast<size_t>(i)].LAW) << i;
    EXPECT_EQ(r.NCORE_POINT, 4);
    EXPECT_EQ(r.CORE_POLY[2].X, 160.0);
    EXPECT_EQ(r.CORE_LAW, m.CORE_LAW);
    Lines again;
    SAVE_KOR_SEC_DATA(r, again);
    EXPECT_EQ(again, saved);
}

TEST(SectionFileLaws, ExtremeValuesReadBackToTheSameDouble)
{
    SectionModel m = StartedModel();
    const std::vector<double> values = {1.234567e-3,           0.1 + 0.2, 1e-300, 6.02214076e23, -0.0, 5e-324,
                                        1.7976931348623157e308};
    m.CONC_MATS[1].LAW = {"TABLE", {}, {}, "", 0};
    for (size_t i = 0; i < values.size(); ++i)
        m.CONC_MATS[1].LAW.points.push_back({static_cast<double>(i), values[i]});
    Lines saved;
    SAVE_KOR_SEC_DATA(m, saved);
    SectionModel r = StartedModel();
    LOAD_KOR_SEC_DATA(r, saved);
    ASSERT_EQ(r.CONC_MATS[1].LAW.points.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(r.CONC_MATS[1].LAW.points[i].stress, values[i]) << i;
        EXPECT_EQ(std::signbit(r.CONC_MATS[1].LAW.points[i].stress), std::signbit(values[i])) << i;
    }
}

TEST(SectionFileLaws, AFileStatesTheLawsAndTheCoreOfWhatItHolds)
{
    // Grades read from a file without laws take the default law, and a file
    // without a core has none, whatever the model held before.
    SectionModel m = WithLawsAndCore();
    OpenSection(m, test::SourcePath("examples/square400.sec"));
    for (const TMAT& g : m.CONC_MATS)
        EXPECT_TRUE(g.LAW.IsDefault()) << g.NAME;
    for (const TMAT& g : m.STEEL_MATS)
        EXPECT_TRUE(g.LAW.IsDefault()) << g.NAME;
    EXPECT_EQ(m.NCORE_POINT, 0);
    EXPECT_TRUE(m.CORE_LAW.IsDefault());

    // A law block alone (no grades in the file) states every grade's law.
    m = WithLawsAndCore();
    LOAD_KOR_SEC_DATA(m, {"LAW START", "STEELLAW,2,BILINEAR,4,200000,400,0,0.05", "LAW END"});
    EXPECT_TRUE(m.CONC_MATS[2].LAW.IsDefault());
    EXPECT_EQ(m.STEEL_MATS[2].LAW.kind, "BILINEAR");
    EXPECT_TRUE(m.STEEL_MATS[1].LAW.IsDefault());
}

TEST(SectionFileLaws, LawsTheReaderCannotTakeAreRefusedWithTheirLine)
{
    const auto laws = [](Lines records) {
        Lines l{"CONC MAT START",
                "NCONCMAT,2",
                "CONCMAT,1,C20,22000,13.3,0.002,0.0035",
                "CONCMAT,2,C40,31000,22.7,0.002,0.0035",
                "CONC MAT END",
                "STEEL MAT START",
                "NSTEELMAT,1",
                "STEELMAT,1,STEEL1,200000,400",
                "STEEL MAT END",
                "LAW START"};
        l.insert(l.end(), records.begin(), records.end());
        l.push_back("LAW END");
        return l;
    };
    const auto core = [](Lines records) {
        Lines l{"CORE START", "NPOINT,3", "PT,0,0,0", "PT,1,10,0", "PT,2,0,10"};
        l.insert(l.end(), records.begin(), records.end());
        l.push_back("CORE END");
        return l;
    };
    const struct {
        const char* what;
        Lines lines;
        const char* message;
    } cases[] = {
        {"unknown law", laws({"CONCLAW,1,SARGIN,2,30,0.002"}),
         "CONCLAW 1: the concrete law \"SARGIN\" is not one this program knows (line 11)"},
        {"concrete law on steel", laws({"STEELLAW,1,HOGNESTAD,3,30,0.002,0.0038"}),
         "STEELLAW 1: the steel law \"HOGNESTAD\" is not one this program knows (line 11)"},
        {"unknown tension branch", laws({"CONCLAW,2,DEFAULT,0,TENSION,BILINEAR,3"}),
         "CONCLAW 2: the tension branch \"BILINEAR\" is not one this program knows (line 11)"},
        {"count against values", laws({"CONCLAW,2,HOGNESTAD,3,30,0.002"}),
         "CONCLAW 2: 3 values are declared but 2 fields follow the count (a tension branch follows the values as "
         "TENSION,<key>,<fct>) (line 11)"},
        {"count against the kind", laws({"CONCLAW,2,HOGNESTAD,2,30,0.002"}), "CONCLAW 2: *HOGNESTAD*3*2* (line 11)"},
        {"value without physical sense", laws({"CONCLAW,1,EC2_PARABOLA,4,-13.3,2,0.002,0.0035"}),
         "CONCLAW 1: *fcd* (line 11)"},
        {"ultimate before the peak", laws({"STEELLAW,1,BILINEAR,4,200000,400,2000,0.001"}),
         "STEELLAW 1: *eps_u* (line 11)"},
        {"table not increasing",
         laws({"CONCLAW,2,TABLE,0", "LAWPT,C,2,0,0", "LAWPT,C,2,0.002,20", "LAWPT,C,2,0.001,20"}),
         "CONCLAW 2: *increase* (line 11)"},
        {"points on a law that is no table", laws({"STEELLAW,1,DEFAULT,0", "LAWPT,S,1,0,0"}),
         "STEELLAW 1: *no table* (line 11)"},
        {"grade outside its list", laws({"CONCLAW,3,DEFAULT,0,TENSION,LINEAR,3"}),
         "CONCLAW 3: the grade lies outside 1..2 declared by NCONCMAT (line 11)"},
        {"law given twice", laws({"STEELLAW,1,DEFAULT,0", "STEELLAW,1,DEFAULT,0"}),
         "STEELLAW 1: the grade's law is given twice (line 12)"},
        {"point before its law", laws({"LAWPT,C,1,0,0", "CONCLAW,1,TABLE,0"}),
         "LAWPT C 1: the point comes before the law record of its grade (line 11)"},
        {"point of no family", laws({"CONCLAW,1,TABLE,0", "LAWPT,X,1,0,0"}),
         "LAWPT X 1: the family is C (concrete) or S (steel) (line 12)"},
        {"point without a stress", laws({"CONCLAW,1,TABLE,0", "LAWPT,C,1,0"}),
         "LAWPT C 1: a table point is a strain and a stress (line 12)"},
        {"record of a later program", laws({"PRESTRESS,1,0.005"}),
         "The record PRESTRESS is not one of the law records CONCLAW, STEELLAW and LAWPT (line 11)"},
        {"bad number", laws({"CONCLAW,1,HOGNESTAD,3,30,0.002,x"}), "'x' is not a valid floating point value (line 11)"},
        {"law block cut short",
         {"REBAR START", "NBAR,0", "REBAR END", "LAW START", "CONCLAW,1,DEFAULT,0"},
         "LAW START is not closed by LAW END: the file ends inside its block (line 4)"},
        {"unknown core law", core({"CORELAW,KENT_PARK,2,1,2"}),
         "CORELAW: the concrete law \"KENT_PARK\" is not one this program knows (line 6)"},
        {"core law without physical sense", core({"CORELAW,MANDER,4,30,0.002,-1,0.004"}), "CORELAW: *Ec* (line 6)"},
        {"core law given twice", core({"CORELAW,DEFAULT,0,TENSION,LINEAR,3", "CORELAW,DEFAULT,0,TENSION,LINEAR,3"}),
         "CORELAW: the core's law is given twice (line 7)"},
        {"core point before its law", core({"CORELAWPT,0,0"}), "CORELAWPT: the point comes before CORELAW (line 6)"},
        {"record in the core", core({"BAR,1,0,0,25"}),
         "The record BAR is not one of the core records NPOINT, PT, CORELAW and CORELAWPT (line 6)"},
        {"core point beyond its count",
         {"CORE START", "NPOINT,1", "PT,2,0,0", "CORE END"},
         "PT index 2 lies outside 0..1 declared by NPOINT (line 3)"},
        {"core cut short",
         {"CORE START", "NPOINT,1", "PT,0,0,0"},
         "CORE START is not closed by CORE END: the file ends inside its block (line 1)"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Matches(LoadError(c.lines), c.message)) << c.what << ": " << LoadError(c.lines);
    // Blank lines inside the blocks are passed over.
    EXPECT_EQ(LoadError(laws({"", "CONCLAW,2,HOGNESTAD,3,30,0.002,0.0038", ""})), "");
    EXPECT_EQ(LoadError(core({"", "CORELAW,DEFAULT,0,TENSION,LINEAR,3"})), "");
}
