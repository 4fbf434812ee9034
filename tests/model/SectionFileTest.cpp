#include "model/SectionFile.h"
#include "mesh/MeshSection.h"
#include "model/Geometry.h"
#include "model/Materials.h"
#include "support/Paths.h"
#include "support/SectionLoad.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace korsec;
using Lines = std::vector<std::string>;
using test::LoadError;
using test::StartedModel;

namespace {

// Loads text into a model that already holds the 400 x 400 example.
SectionModel ExampleThen(const Lines& lines)
{
    SectionModel m = StartedModel();
    OpenSection(m, test::SourcePath("examples/square400.sec"));
    LOAD_KOR_SEC_DATA(m, lines);
    return m;
}

} // namespace

TEST(SectionFileSplit, FieldsAreTrimmedAndCountCommas)
{
    EXPECT_EQ(getstr("PT, 0 ,-200.0,\t5"), (Lines{"PT", "0", "-200.0", "5"}));
    EXPECT_EQ(getstr(",a,"), (Lines{"", "a", ""}));
    EXPECT_EQ(getstr(""), (Lines{""}));
    EXPECT_EQ(getstr("FORCE,1,2,3,4,Comb 1,").back(), "");
    EXPECT_EQ(getstr(std::string(10000, ',')).size(), 51u);
}

TEST(SectionFileSplit, GetParaFindsTheLastMarkers)
{
    const Lines d{"REBAR START", "x", "REBAR END", "REBAR START", "REBAR END", " REBAR END"};
    int rs = -1, re = -1;
    GET_PARA(rs, re, d, "REBAR START", "REBAR END");
    EXPECT_EQ(rs, 3);
    EXPECT_EQ(re, 4);
    GET_PARA(rs, re, d, "POLY START", "POLY END");
    EXPECT_EQ(rs, 0);
    EXPECT_EQ(re, 0);
}

TEST(SectionFile, ExampleReopensAndResavesByteForByte)
{
    const std::string example = test::SourcePath("examples/square400.sec");
    SectionModel m = StartedModel();
    OpenSection(m, example);
    EXPECT_EQ(m.NCONC_POINT, 4);
    EXPECT_EQ(m.NBAR, 1);
    EXPECT_EQ(m.BARS[1].DB, 25.0);
    const std::string out = test::OutputPath("square400-resaved.sec");
    SaveSection(m, out);
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(example));
    // A fresh start-up model saves exactly the example's grade lines.
    SectionModel fresh = StartedModel();
    Lines a, b;
    SAVE_KOR_SEC_DATA(fresh, a);
    SAVE_KOR_SEC_DATA(m, b);
    const auto grades = [](const Lines& l) { return Lines(std::find(l.begin(), l.end(), "CONC MAT START"), l.end()); };
    EXPECT_EQ(grades(a), grades(b));
}

TEST(SectionFile, SaveAndReopenRoundTripsToFiveDecimals)
{
    SectionModel m = StartedModel();
    m.NCONC_POINT = 3;
    m.CONC_POLY = {{0, 0}, {500.123456, 0}, {0, 300.000004}, {7, 8}};
    m.NSTEELPOLY = 2;
    m.STEEL_POLYS.resize(3);
    m.STEEL_POLYS[1].NPOINT = 3;
    m.STEEL_POLYS[1].PT = {{10, 10}, {20, 10}, {10, 20}, {}};
    m.STEEL_POLYS[2].NPOINT = 4;
    m.STEEL_POLYS[2].PT = {{50, 50}, {60, 50}, {60, 60}, {50, 60}, {}};
    m.NREBAR_POINT = 2;
    m.REBAR_POLY = {{1, 2}, {3, 4}, {}};
    m.NBAR = 2;
    m.BARS = {{}, {-1.5, 2.25, 16}, {3, -4, 32}};
    m.CONC_MATS[3].EC = 12345.678912;
    m.STEEL_MATS[2].NAME = "B500";
    m.STEEL_MATS[2].FY = 500;
    m.NFORCE = 1;
    m.FORCES = {{}, {1000, -20.5, 30.25, "ULS 1", 0.8}};
    const std::string path = test::OutputPath("roundtrip.sec");
    SaveSection(m, path);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(bytes.find("FORCE,1,1000.00000,-20.50000,30.25000,ULS 1,\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("PT,3,7.00000,8.00000\r\n"), std::string::npos); // the spare slot is written

    SectionModel r = StartedModel();
    OpenSection(r, path);
    ASSERT_EQ(r.NCONC_POINT, 3);
    EXPECT_EQ(FormatF(r.CONC_POLY[1].X, 5), "500.12346");
    EXPECT_EQ(r.CONC_POLY[2].Y, 300.0);
    ASSERT_EQ(r.NSTEELPOLY, 2);
    EXPECT_EQ(r.STEEL_POLYS[2].PT[2].X, 60.0);
    EXPECT_EQ(r.STEEL_POLYS[2].GAREA, 100.0);
    EXPECT_EQ(r.NREBAR_POINT, 2);
    EXPECT_EQ(r.BARS[2].DB, 32.0);
    EXPECT_EQ(r.CONC_MATS[3].EC, 12345.67891);
    EXPECT_EQ(r.STEEL_MATS[2].NAME, "B500");
    EXPECT_EQ(r.STEEL_MATS[2].FY, 500.0);
    EXPECT_EQ(r.STEEL_MATS[2].FY1, DesignYield(500)); // not stored: follows FY as the dialog sets it
    ASSERT_EQ(r.NFORCE, 1);
    EXPECT_EQ(r.FORCES[1].COMB_NAME, "ULS 1");
    EXPECT_EQ(r.FORCES[1].LOAD_FRACTION, 0.0);
    EXPECT_EQ(r.SECTION_OX, r.CONC_CX);
}

TEST(SectionFile, OpeningMergesIntoTheModel)
{
    SectionModel m = StartedModel();
    m.NSTEELPOLY = 1;
    m.STEEL_POLYS.resize(2);
    m.STEEL_POLYS[1].NPOINT = 3;
    m.STEEL_POLYS[1].PT = {{0, 0}, {10, 0}, {0, 10}, {}};
    m.NCONC_POINT = 3;
    m.CONC_POLY = {{0, 0}, {100, 0}, {0, 100}, {}};
    m.NREBAR_POINT = 1;
    m.REBAR_POLY = {{5, 5}, {}};
    m.NFORCE = 1;
    m.FORCES = {{}, {1, 2, 3, "kept", 0}};
    // Only the always-written sections: outline, rebar polyline and loads stay,
    // steel outlines go.
    LOAD_KOR_SEC_DATA(m, {"REBAR START", "NBAR,0", "REBAR END", "CONC MAT START", "NCONCMAT,1",
                          "CONCMAT,1,C20,1,2,3,4", "CONC MAT END", "STEEL MAT START", "NSTEELMAT,0", "STEEL MAT END"});
    EXPECT_EQ(m.NCONC_POINT, 3);
    EXPECT_EQ(m.NREBAR_POINT, 1);
    EXPECT_EQ(m.NSTEELPOLY, 0);
    EXPECT_EQ(m.NFORCE, 1);
    EXPECT_EQ(m.NCONCMAT, 1);
    EXPECT_EQ(m.CONC_MATS[1].FCU, 20.0); // not in the file: kept
    EXPECT_EQ(m.NSTEELMAT, 0);
}

TEST(SectionFile, RepeatedSectionsUseTheLastMarkersButEverySteelOutline)
{
    const SectionModel m = ExampleThen({"REBAR START", "NBAR,1", "BAR,1,1,1,10", "REBAR END", "REBAR START", "NBAR,1",
                                        "BAR,1,2,2,20", "REBAR END", "STEELPOLY START", "NPOINT,3", "PT,0,0,0",
                                        "PT,1,10,0", "PT,2,0,10", "STEELPOLY END", "STEELPOLY START", "NPOINT,3",
                                        "PT,0,0,0", "PT,1,-10,0", "PT,2,0,-10", "STEELPOLY END"});
    EXPECT_EQ(m.BARS[1].DB, 20.0);
    ASSERT_EQ(m.NSTEELPOLY, 2);
    EXPECT_EQ(m.STEEL_POLYS[2].PT[1].X, -10.0);
    EXPECT_EQ(m.STEEL_POLYS[1].GAREA, 50.0);
}

TEST(SectionFile, ABadNumberStopsReadingAtItsLine)
{
    SectionModel m = StartedModel();
    m.CONC_CX = 77; // the recomputation must not run
    try {
        LOAD_KOR_SEC_DATA(m, {"POLY START", "NPOINT,3", "PT,0,0,0", "PT,1,1O0,0", "PT,2,0,100", "POLY END",
                              "REBAR START", "NBAR,1", "BAR,1,1,1,1", "REBAR END"});
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), "'1O0' is not a valid floating point value");
        EXPECT_EQ(e.line(), 4);
    }
    EXPECT_EQ(m.NCONC_POINT, 3);
    EXPECT_EQ(m.NBAR, 0); // later sections not read
    EXPECT_EQ(m.CONC_CX, 77.0);
}

TEST(SectionFile, HostileFilesGiveMessagesNamingTheLine)
{
    struct Case {
        const char* what;
        Lines lines;
        const char* message;
    };
    const Case cases[] = {
        {"index beyond the count", {"REBAR START", "NBAR,1", "BAR,2,0,0,10", "REBAR END"},
         "BAR index 2 lies outside 1..1 declared by NBAR (line 3)"},
        {"negative point index", {"POLY START", "NPOINT,3", "PT,-1,0,0", "POLY END"},
         "PT index -1 lies outside 0..3 declared by NPOINT (line 3)"},
        {"record before its count", {"REBAR START", "BAR,1,0,0,10", "NBAR,1", "REBAR END"},
         "The record BAR comes before its count line NBAR (line 2)"},
        {"count after its records", {"REBAR START", "NBAR,2", "BAR,1,0,0,10", "NBAR,1", "REBAR END"},
         "The count line NBAR comes after its records (line 4)"},
        {"count of two billion", {"REBAR START", "NBAR,2000000000", "REBAR END"},
         "NBAR 2000000000 does not fit the 3 lines of its section (line 2)"},
        {"count beyond int", {"REBAR START", "NBAR,99999999999", "REBAR END"},
         "'99999999999' is not a valid integer value (line 2)"},
        {"negative count", {"CONC MAT START", "NCONCMAT,-5", "CONC MAT END"},
         "NCONCMAT -5 does not fit the 3 lines of its section (line 2)"},
        {"missing field", {"REBAR START", "NBAR,1", "BAR,1,5,6", "REBAR END"},
         "'' is not a valid floating point value (line 3)"},
        {"nested steel outlines", {"STEELPOLY START", "NPOINT,1", "STEELPOLY START", "STEELPOLY END"},
         "STEELPOLY START has no STEELPOLY END before the next outline (line 1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadError(c.lines), c.message) << c.what;
}

TEST(SectionFile, ValuesWithoutPhysicalSenseAreRefusedWithTheirLine)
{
    const auto grade = [](const std::string& record) {
        return Lines{"CONC MAT START", "NCONCMAT,1", record, "CONC MAT END"};
    };
    const struct {
        Lines lines;
        const char* message;
    } cases[] = {
        {{"REBAR START", "NBAR,2", "BAR,1,0,0,25", "BAR,2,0,0,0", "REBAR END"},
         "BAR 2: the bar diameter 0 must be greater than 0 and at most 1000 mm (line 4)"},
        {{"REBAR START", "NBAR,1", "BAR,1,0,0,-16", "REBAR END"},
         "BAR 1: the bar diameter -16 must be greater than 0 and at most 1000 mm (line 3)"},
        {{"REBAR START", "NBAR,1", "BAR,1,0,0,1e300", "REBAR END"},
         "BAR 1: the bar diameter 1e300 must be greater than 0 and at most 1000 mm (line 3)"},
        {grade("CONCMAT,1,C40,31000,-17.86667,0.00154,0.0035"),
         "CONCMAT 1: the concrete strength FC -17.86667 must be greater than 0 (line 3)"},
        {grade("CONCMAT,1,C40,31000,17.86667,0,0.0035"),
         "CONCMAT 1: the strain EPS_0 0 must be greater than 0 (line 3)"},
        {grade("CONCMAT,1,C40,-1,17.86667,0.00154,0.0035"),
         "CONCMAT 1: the elastic modulus EC -1 must be greater than 0 (line 3)"},
        {{"STEEL MAT START", "NSTEELMAT,1", "STEELMAT,1,S1,200000,-460", "STEEL MAT END"},
         "STEELMAT 1: the yield stress FY -460 must be greater than 0 (line 3)"},
        {{"POLY START", "NPOINT,1", "PT,0,1e300,0", "PT,1,0,0", "POLY END"},
         "PT 0: the coordinate X 1e300 must lie between -1000000000 and 1000000000 mm (line 3)"},
        {{"STEELPOLY START", "NPOINT,1", "PT,0,0,0", "PT,1,0,-1000000000.00001", "STEELPOLY END"},
         "PT 1: the coordinate Y -1000000000.00001 must lie between -1000000000 and 1000000000 mm (line 4)"},
        {{"REBAR START", "NBAR,1", "BAR,1,0,2e9,25", "REBAR END"},
         "BAR 1: the coordinate Y 2e9 must lie between -1000000000 and 1000000000 mm (line 3)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadError(c.lines), c.message);
    // Within the bounds nothing changes: 1000 mm is still a bar, 1000 km a coordinate.
    EXPECT_EQ(LoadError({"REBAR START", "NBAR,1", "BAR,1,0,0,1000", "REBAR END"}), "");
    EXPECT_EQ(LoadError({"REBAR START", "NBAR,1", "BAR,1,-1000000000,1000000000,25", "REBAR END"}), "");
}

TEST(SectionFile, AModifiedSteelGradeYieldsAtItsNewStrengthAfterReopening)
{
    SectionModel m = StartedModel();
    OpenSection(m, test::SourcePath("examples/square400.sec"));
    MaterialDialog d;
    d.typeIndex = 1;
    material_dialog::FormShow(d, m);
    d.edit3 = "600";
    material_dialog::Button1Click(d, m); // STEEL1: FY 600, FY1 600 / 1.15
    const std::string path = test::OutputPath("modified-grade.sec");
    SaveSection(m, path);

    SectionModel r = StartedModel();
    OpenSection(r, path);
    EXPECT_EQ(r.STEEL_MATS[1].FY, 600.0);
    EXPECT_DOUBLE_EQ(r.STEEL_MATS[1].FY1, 600 / 1.15);
    EXPECT_EQ(r.STEEL_MATS[2].FY1, 400.2); // an unchanged grade keeps its value
    RecordingNotifier n;
    MeshSection(r, {}, n);
    ASSERT_EQ(r.FIBS[static_cast<size_t>(r.NFIB)].TY, FIB_REBAR);
    EXPECT_DOUBLE_EQ(r.FIBS[static_cast<size_t>(r.NFIB)].FY1, 600 / 1.15);
    // Reopening the same file again changes nothing more.
    OpenSection(r, path);
    EXPECT_DOUBLE_EQ(r.STEEL_MATS[1].FY1, 600 / 1.15);
}

TEST(SectionFile, JunkIsIgnoredAndCutFilesAreRefusedKeepingTheModel)
{
    // A line of 10 000 commas, binary bytes, unknown keywords: ignored.
    std::string binary("BAR\0\xff\x01,1,2", 10);
    const SectionModel junk = ExampleThen({std::string(10000, ','), binary, "POLY START", "NPOINT,1", "HELLO,1,2",
                                           std::string(10000, ','), "PT,0,5,5", "PT,1,0,0", "POLY END"});
    EXPECT_EQ(junk.NCONC_POINT, 1);
    EXPECT_EQ(junk.CONC_POLY[0].X, 5.0);
    // A file cut inside a section (no end marker) is refused before anything
    // of it is read.
    SectionModel m = StartedModel();
    OpenSection(m, test::SourcePath("examples/square400.sec"));
    for (const Lines& cut :
         {Lines{"REBAR START", "NBAR,1", "BAR,1,9,9"}, Lines{"STEELPOLY START", "NPOINT,3", "PT,0,0,0"},
          Lines{"POLY START", "NPOINT,1", "PT,0,5,5", "PT,1,0,0", "POLY END", "REBAR START"}}) {
        EXPECT_THROW(LOAD_KOR_SEC_DATA(m, cut), FileError) << cut[0];
        EXPECT_EQ(m.NBAR, 1);
        EXPECT_EQ(m.BARS[1].X, -150.0);
        EXPECT_EQ(m.NCONC_POINT, 4);
        EXPECT_EQ(m.NSTEELPOLY, 0);
    }
    // Keywords on line 0 outside any section are not taken.
    const SectionModel stray = ExampleThen({"NBAR,1", "STEEL MAT START", "NSTEELMAT,0", "STEEL MAT END"});
    EXPECT_EQ(stray.BARS[1].X, -150.0);
}

TEST(SectionFile, TheExampleCutAnywhereInItsBarsIsRefusedNamingTheBlock)
{
    const std::string bytes = ReadFileBytes(test::SourcePath("examples/column800x1000.sec"));
    const size_t from = bytes.find("REBAR START") + std::string("REBAR START").size();
    const size_t to = bytes.find("REBAR END") + std::string("REBAR END").size();
    ASSERT_LT(from, to);
    for (size_t length = from; length < to; ++length)
        EXPECT_EQ(LoadError(SplitLines(bytes.substr(0, length))),
                  "REBAR START is not closed by REBAR END: the file ends inside its block (line 9)")
            << "cut after " << length << " bytes";
    // Cut right after its end marker, the file holds whole sections and loads.
    EXPECT_EQ(LoadError(SplitLines(bytes.substr(0, to))), "");
}

TEST(SectionFile, FewerRecordsThanTheCountDeclaresAreRefused)
{
    struct Case {
        const char* what;
        Lines lines;
        const char* message;
    };
    const Case cases[] = {
        {"a point line missing",
         {"POLY START", "NPOINT,3", "PT,0,0,0", "PT,2,0,100", "PT,3,0,0", "POLY END"},
         "NPOINT declares PT 0..2 but PT 1 is missing before POLY END (line 6)"},
        {"a bar missing at the end",
         {"REBAR START", "NBAR,3", "BAR,1,0,0,10", "BAR,2,0,0,10", "REBAR END"},
         "NBAR declares BAR 1..3 but BAR 3 is missing before REBAR END (line 5)"},
        {"a record given twice for another",
         {"REBAR START", "NBAR,2", "BAR,1,0,0,10", "BAR,1,0,0,10", "REBAR END"},
         "NBAR declares BAR 1..2 but BAR 2 is missing before REBAR END (line 5)"},
        {"a steel outline short of a vertex",
         {"STEELPOLY START", "NPOINT,3", "PT,0,0,0", "PT,1,10,0", "STEELPOLY END"},
         "NPOINT declares PT 0..2 but PT 2 is missing before STEELPOLY END (line 5)"},
        {"a combination missing",
         {"CHECKLOADING START", "NFORCE,2", "FORCE,2,1,2,3,C2,", "CHECKLOADING END"},
         "NFORCE declares FORCE 1..2 but FORCE 1 is missing before CHECKLOADING END (line 4)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadError(c.lines), c.message) << c.what;
    // The spare slot of a point list holds no vertex and may be left out.
    EXPECT_EQ(LoadError({"POLY START", "NPOINT,3", "PT,0,0,0", "PT,1,100,0", "PT,2,0,100", "POLY END"}), "");
}

TEST(SectionFile, AFileThatHoldsNoSectionIsRefusedAndTheModelKept)
{
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20);
    const std::string drawing = ReadFileBytes(test::SourcePath("examples/composite-column.dxf"));
    for (const std::string& bytes : {std::string(), png, drawing, std::string("\r\n\r\n"), std::string("NBAR,1\r\n")}) {
        const std::string path = test::OutputPath("not-a-section.sec");
        WriteFileBytes(path, bytes);
        SectionModel m = StartedModel();
        OpenSection(m, test::SourcePath("examples/square400.sec"));
        try {
            OpenSection(m, path);
            ADD_FAILURE() << "loaded: " << bytes.substr(0, 20);
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), "The file holds no section: none of its lines is a section marker such as POLY "
                                   "START or REBAR START.");
        }
        EXPECT_EQ(m.NCONC_POINT, 4);
        EXPECT_EQ(m.NBAR, 1);
    }
}

TEST(SectionFile, AByteOrderMarkBeforeTheFirstMarkerIsDropped)
{
    const std::string path = test::OutputPath("bom.sec");
    WriteTextLines(path, {"\xEF\xBB\xBFSTEELPOLY START", "NPOINT,3", "PT,0,0,0", "PT,1,10,0", "PT,2,0,10", "PT,3,0,0",
                          "STEELPOLY END", "STEELPOLY START", "NPOINT,3", "PT,0,0,0", "PT,1,-10,0", "PT,2,0,-10",
                          "PT,3,0,0", "STEELPOLY END"});
    SectionModel m = StartedModel();
    OpenSection(m, path);
    ASSERT_EQ(m.NSTEELPOLY, 2);
    EXPECT_EQ(m.STEEL_POLYS[1].GAREA, 50.0);
    EXPECT_EQ(m.SEC_LINES[0], "STEELPOLY START");
}

TEST(SectionFile, SteelOnlyFileIsCentredOnItsSteel)
{
    SectionModel m = StartedModel();
    const std::string path = test::OutputPath("steel-only.sec");
    WriteTextLines(path, {"STEELPOLY START", "NPOINT,4", "PT,0,100,0", "PT,1,300,0", "PT,2,300,50", "PT,3,100,50",
                          "PT,4,0,0", "STEELPOLY END", "REBAR START", "NBAR,0", "REBAR END"});
    OpenSection(m, path);
    EXPECT_EQ(m.STEEL_CX, 200.0);
    EXPECT_EQ(m.STEEL_CY, 25.0);
    EXPECT_EQ(m.SECTION_OX, 200.0);
    EXPECT_EQ(m.SECTION_OY, 25.0);
    EXPECT_EQ(m.ZONE_XMIN, 100.0);
}

TEST(SectionFile, FileCommands)
{
    SectionModel m = StartedModel();
    OpenSection(m, test::SourcePath("examples/square400.sec"));
    RecordingNotifier no(false);
    EXPECT_FALSE(NewSection(m, no));
    EXPECT_EQ(m.NCONC_POINT, 4);
    RecordingNotifier yes(true);
    EXPECT_TRUE(NewSection(m, yes));
    EXPECT_EQ(yes.questions, Lines{"Are You Sure to clear the Section??"});
    EXPECT_EQ(m.NCONC_POINT + m.NBAR, 0);
    EXPECT_EQ(m.VIEW_SCALE, 1.0);
    EXPECT_EQ(m.NCONCMAT, 17);
    // A file that cannot be read leaves the model unchanged.
    OpenSection(m, test::SourcePath("examples/square400.sec"));
    EXPECT_THROW(OpenSection(m, test::OutputPath("no-such-file.sec")), FileError);
    EXPECT_EQ(m.NCONC_POINT, 4);
    // Saving writes the name as given, no extension added.
    const std::string plain = test::OutputPath("section-without-extension");
    SaveSection(m, plain);
    EXPECT_TRUE(std::filesystem::exists(plain));
}

TEST(SectionFile, FuzzCorpusNeverCrashesTheReader)
{
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(test::SourcePath("fuzz/corpus/section"))) {
        SectionModel m = StartedModel();
        try {
            LOAD_KOR_SEC_DATA(m, SplitLines(ReadFileBytes(entry.path().string())));
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()), "");
        }
        ++files;
    }
    EXPECT_GT(files, 0);
}
