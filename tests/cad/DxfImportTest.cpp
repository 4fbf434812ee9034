// The DXF import: drawings saved by real CAD programs and by a DXF library
// read as that library reads them, the import's own rules, hostile input.
#include "cad/DxfImport.h"
#include "model/Geometry.h"
#include "model/SectionFile.h"
#include "util/Errors.h"
#include "util/TextFile.h"

#include "cad/SectionSamples.h"
#include "support/Paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>

using namespace korsec;
namespace fs = std::filesystem;

namespace {

SectionModel StartedModel()
{
    SectionModel m;
    StartUp(m);
    return m;
}

// Imports a drawing given as text, as the import reads a loaded file; the
// messages are returned.
std::vector<std::string> Import(SectionModel& m, const std::string& text)
{
    // Clearing first lets a test import several times into one model. Tests that check that a
    // refused import keeps the old section must therefore call ImportDxfText or ImportDxfFile
    // directly, since here the section would be gone before the import starts.
    CLEAR_MODEL(m);
    RecordingNotifier notifier;
    ImportDxfText(m, text, notifier);
    return notifier.messages;
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

// A drawing of only an ENTITIES section holding the given lines.
std::string Entities(const std::vector<std::string>& lines)
{
    // These four lines come before the given ones, so line n of an entity list is line n + 4 of
    // the drawing. The line numbers expected in error messages are built on this.
    std::vector<std::string> all{"0", "SECTION", "2", "ENTITIES"};
    all.insert(all.end(), lines.begin(), lines.end());
    all.insert(all.end(), {"0", "ENDSEC", "0", "EOF"});
    return Join(all);
}

// Writes 14 lines and then 4 for each point, so a triangle takes 26. Flag 1 in group 70 closes the
// polyline. std::to_string writes six decimals, so values that need exponents or more digits have
// to be given as text instead.
std::vector<std::string> LwPolyline(const std::string& layer, const std::vector<TPOS>& pts, int flags = 1)
{
    std::vector<std::string> l{"0",   "LWPOLYLINE",         "5",  "2A",
                               "100", "AcDbEntity",         "8",  layer,
                               "100", "AcDbPolyline",       "90", std::to_string(pts.size()),
                               "70",  std::to_string(flags)};
    for (const TPOS& p : pts)
        l.insert(l.end(), {"10", std::to_string(p.X), "20", std::to_string(p.Y)});
    return l;
}

// Writes 18 lines. Tests change single entries by index: X is entry 11, and entry 4 is the first
// place after the handle pair.
std::vector<std::string> Circle(const std::string& layer, double x, double y, double r)
{
    return {"0",   "CIRCLE",          "5",  "2B",
            "100", "AcDbEntity",      "8",  layer,
            "100", "AcDbCircle",      "10", std::to_string(x),
            "20",  std::to_string(y), "30", "0.0",
            "40",  std::to_string(r)};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Relative for large values and absolute for small ones: 400 may be off by 4e-7, while 0 still
// gets 1e-9 and not a tolerance of nothing.
double Tolerance(double v)
{
    return 1e-9 * std::max(1.0, std::fabs(v));
}

// Takes the point count separately and compares it with the library's count first, because pts
// itself may be longer than the part in use.
void ExpectPoints(const std::vector<TPOS>& pts, int n, const nlohmann::json& truth, const std::string& what)
{
    ASSERT_EQ(n, static_cast<int>(truth.size())) << what;
    for (int i = 0; i < n; ++i) {
        const double x = truth[static_cast<size_t>(i)][0], y = truth[static_cast<size_t>(i)][1];
        EXPECT_NEAR(pts[static_cast<size_t>(i)].X, x, Tolerance(x)) << what << " point " << i;
        EXPECT_NEAR(pts[static_cast<size_t>(i)].Y, y, Tolerance(y)) << what << " point " << i;
    }
}

// Millimetres in a unit of the drawing, from the "insunits" the library read
// ("6 (m)"); drawings without it are in millimetres.
double MillimetresPerUnit(const nlohmann::json& expected)
{
    // A missing entry counts as millimetres, the same reading the import gives a drawing without
    // units.
    if (!expected.contains("insunits"))
        return 1;
    // std::stoi stops at the first character that is not a digit, so "6 (m)" gives 6.
    const int code = std::stoi(expected["insunits"].get<std::string>());
    const std::map<int, double> scale{{0, 1}, {1, 25.4}, {4, 1}, {6, 1000}};
    // A unit code outside the table fails the test, and the factor 1 lets it run on. EXPECT is
    // needed here because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(scale.count(code)) << "units " << code;
    return scale.count(code) ? scale.at(code) : 1;
}

// Scales the library's points and circles of a drawing into millimetres.
nlohmann::json Scaled(nlohmann::json truth, double mm)
{
    const auto points = [mm](nlohmann::json& pts) {
        for (auto& p : pts)
            p = {p[0].get<double>() * mm, p[1].get<double>() * mm};
    };
    // The null test has to come first: indexing a null value with a key turns it into an object,
    // and ExpectTruth could then no longer tell that the drawing has no outline.
    if (!truth["concrete_outline"].is_null())
        points(truth["concrete_outline"]["points"]);
    for (auto& s : truth["steel_outlines"])
        points(s["points"]);
    // The diameter is a length like the coordinates and takes the same factor.
    for (auto& c : truth["circles"])
        for (const char* key : {"x", "y", "diameter"})
            c[key] = c[key].get<double>() * mm;
    return truth;
}

// The section imported from a drawing equals what the independent library
// read, in millimetres by the drawing's units.
void ExpectTruth(const fs::path& drawing)
{
    SCOPED_TRACE(drawing.filename().string());
    // The library's reading lies beside the drawing under its full name plus a suffix: a.dxf goes
    // with a.dxf.expected.json.
    std::ifstream in(drawing.string() + ".expected.json");
    const nlohmann::json expected = nlohmann::json::parse(in);
    // Scaling happens before any comparison, since the model always receives millimetres. For a
    // drawing in metres, a library value of 0.45 becomes 450.
    const nlohmann::json truth = Scaled(expected["drawing_truth"], MillimetresPerUnit(expected));
    SectionModel m = StartedModel();
    RecordingNotifier notifier;
    // A drawing without outline, steel or circle holds no section: refused.
    if (truth["concrete_outline"].is_null() && truth["steel_outlines"].empty() && truth["circles"].empty()) {
        EXPECT_THROW(ImportDxfFile(m, drawing.string(), notifier), FileError);
        return;
    }
    ImportDxfFile(m, drawing.string(), notifier);

    if (truth["concrete_outline"].is_null())
        EXPECT_EQ(m.NCONC_POINT, 0);
    else
        ExpectPoints(m.CONC_POLY, m.NCONC_POINT, truth["concrete_outline"]["points"], "outline");

    const auto& steel = truth["steel_outlines"];
    ASSERT_EQ(m.NSTEELPOLY, static_cast<int>(steel.size()));
    // The model numbers steel outlines from 1 and the JSON array starts at 0, hence k - 1. The
    // order has to agree too, as outline k is compared with entry k - 1 only.
    for (int k = 1; k <= m.NSTEELPOLY; ++k) {
        const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(k)];
        ExpectPoints(s.PT, s.NPOINT, steel[static_cast<size_t>(k - 1)]["points"], "steel " + std::to_string(k));
    }

    const auto& circles = truth["circles"];
    // Bars are compared one to one with the circles listed, in the same order.
    ASSERT_EQ(m.NBAR, static_cast<int>(circles.size()));
    for (int k = 1; k <= m.NBAR; ++k) {
        const auto& c = circles[static_cast<size_t>(k - 1)];
        const TBAR& b = m.BARS[static_cast<size_t>(k)];
        EXPECT_NEAR(b.X, c["x"].get<double>(), Tolerance(c["x"])) << "bar " << k;
        EXPECT_NEAR(b.Y, c["y"].get<double>(), Tolerance(c["y"])) << "bar " << k;
        EXPECT_NEAR(b.DB, c["diameter"].get<double>(), Tolerance(c["diameter"])) << "bar " << k;
    }
}

// Returns the number of drawings compared, so a caller can tell a folder that passed from one in
// which nothing was found.
int ExpectTruthForEveryDrawing(const fs::path& folder)
{
    int drawings = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Also passes over the expectation files, whose extension is .json although their names
        // contain .dxf.
        if (entry.path().extension() != ".dxf")
            continue;
        ExpectTruth(entry.path());
        ++drawings;
    }
    return drawings;
}

} // namespace

TEST(DxfImport, RealDrawingsReadAsAnIndependentLibraryReadsThem)
{
    const fs::path folder = fs::path(KORSEC_SOURCE_DIR) / ".." / "shared" / "dxf-real";
    // These drawings lie outside the source tree and may be absent, in which case the test reports
    // itself as skipped and not as passed.
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "no real drawings beside the source tree (" << folder.string() << ")";
    // A lower limit, so drawings can be added to the folder without changing the test.
    EXPECT_GE(ExpectTruthForEveryDrawing(folder), 11);
}

// The count is exact: adding or removing a fixture means changing the 5 as well.
TEST(DxfImport, LibraryWrittenDrawingsOfEveryVersionReadAsTheLibraryReadsThem)
{
    // R12, R2000, R2010 and R2018 drawings and an unpadded script export.
    EXPECT_EQ(ExpectTruthForEveryDrawing(test::SourcePath("tests/cad/fixtures")), 5);
}

TEST(DxfImport, LaterOutlineOnPolyWinsAndSteelOutlinesKeepFileOrder)
{
    SectionModel m = StartedModel();
    // The large outline comes second in the file, so keeping the first one would show as 3 points.
    const std::vector<TPOS> small{{0, 0}, {10, 0}, {10, 10}}, big{{-400, -500}, {400, -500}, {400, 500}, {-400, 500}};
    std::vector<std::string> lines = LwPolyline("POLY", small) + LwPolyline("POLY", big);
    // Outline k is the triangle (0,0), (k,0), (k,1). Its second X is k and its area k / 2, so each
    // one can be told from the others by its values.
    for (int k = 1; k <= 3; ++k)
        lines = lines + LwPolyline("STEEL", {{0, 0}, {double(k), 0}, {double(k), 1}});
    Import(m, Entities(lines));
    ASSERT_EQ(m.NCONC_POINT, 4);
    EXPECT_EQ(m.CONC_POLY[0].X, -400);
    EXPECT_EQ(m.CONC_POLY[3].Y, 500);
    // The rectangle is symmetric about the origin, so its centroid is exactly 0. It also shows
    // that the centroid belongs to the outline that was kept.
    EXPECT_EQ(m.CONC_CX, 0);
    EXPECT_EQ(m.CONC_CY, 0);
    ASSERT_EQ(m.NSTEELPOLY, 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(m.STEEL_POLYS[static_cast<size_t>(k)].NPOINT, 3);
        EXPECT_EQ(m.STEEL_POLYS[static_cast<size_t>(k)].PT[1].X, k);
        EXPECT_DOUBLE_EQ(m.STEEL_POLYS[static_cast<size_t>(k)].GAREA, k / 2.0);
    }
}

TEST(DxfImport, CirclesOnAnyLayerBecomeBarsOnceAndArcsDoNot)
{
    SectionModel m = StartedModel();
    // An AutoCAD circle carries both "CIRCLE" and "AcDbCircle": one bar.
    const std::vector<std::string> arc{"0", "ARC", "8", "REBAR", "100",     "AcDbCircle", "10", "5",  "20",
                                       "5", "40",  "3", "100",   "AcDbArc", "50",         "0",  "51", "90"};
    // Five entities give three bars. The arc is no bar although it carries the AcDbCircle marker,
    // and the last circle repeats the position (1, 2). The first circle there stays, so bar 1 has
    // the diameter 16 and not 40.
    Import(m, Entities(Circle("REBAR", 1, 2, 8) + Circle("STEEL", 3, 4, 8) + Circle("0", 5, 6, 12.5) + arc +
                       Circle("0", 1, 2, 20)));
    ASSERT_EQ(m.NBAR, 3);
    EXPECT_EQ(m.BARS[1].X, 1);
    EXPECT_EQ(m.BARS[1].DB, 16);
    EXPECT_EQ(m.BARS[2].Y, 4);
    EXPECT_EQ(m.BARS[3].DB, 25);
}

TEST(DxfImport, RemoveRepRebarKeepsTheFirstBarAtEachPosition)
{
    SectionModel m = StartedModel();
    SetLength(m.BARS, 4);
    m.NBAR = 4;
    // Rows are X, Y and diameter. The second row repeats the first position, and so does the
    // fourth, because -0.0 compares equal to 0.
    const double pos[4][3] = {{0, 0, 10}, {0, 0, 20}, {10, 0, 30}, {-0.0, 0, 40}};
    for (int i = 0; i < 4; ++i) {
        // Bars are stored from index 1. The 7 and 9 give the remaining fields values other than 0,
        // so the check of RS below can see that they were dropped.
        m.BARS[static_cast<size_t>(i + 1)] = {pos[i][0], pos[i][1], pos[i][2], 7, 9};
    }
    REMOVE_REP_REBAR(m);
    ASSERT_EQ(m.NBAR, 2);
    // Two bars need three elements, as element 0 is not a bar. The array shrinks together with
    // NBAR.
    ASSERT_EQ(m.BARS.size(), 3u);
    EXPECT_EQ(m.BARS[1].DB, 10);
    EXPECT_EQ(m.BARS[2].X, 10);
    EXPECT_EQ(m.BARS[2].RS, 0); // the scratch fields are not carried
}

// A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. At 15 degrees a
// chord that makes 12 chords and 13 points, both ends included.
TEST(DxfImport, BulgesBecomeChordsOfAtMostFifteenDegrees)
{
    SectionModel m = StartedModel();
    // A closed outline: a half disc of radius 100, the arc by a bulge of 1.
    const std::vector<std::string> lines{"0",   "LWPOLYLINE", "8", "POLY", "90", "2",  "70",   "1",  "10",
                                         "100", "20",         "0", "42",   "1",  "10", "-100", "20", "0"};
    Import(m, Entities(lines));
    ASSERT_EQ(m.NCONC_POINT, 13); // 180 degrees in 12 chords
    for (int i = 0; i <= 12; ++i) {
        const TPOS& p = m.CONC_POLY[static_cast<size_t>(i)];
        EXPECT_NEAR(std::hypot(p.X, p.Y), 100, 1e-9);
        // Point i lies at i times 15 degrees. For the last point atan2 gives pi only if Y is not
        // negative, and even -0.0 would give -pi.
        EXPECT_NEAR(std::atan2(p.Y, p.X), i * std::numbers::pi / 12, 1e-9) << i;
    }
    const PolygonIntegrals g = IntegratePolygon(m.CONC_POLY, m.NCONC_POINT);
    // The chords cut the half disc into 12 triangles of area r * r * sin(15 degrees) / 2, together
    // about 15529. The true half disc has about 15708, so this checks the polygon and not the arc.
    EXPECT_NEAR(g.A, 0.5 * 12 * 100 * 100 * std::sin(std::numbers::pi / 12), 1e-6);
}

TEST(DxfImport, ValueLinesThatReadLikeGroupCodesStayValues)
{
    SectionModel m = StartedModel();
    // Colour 10, a vertex count of 20, a coordinate of 10 and one of 0.
    std::vector<std::string> lines{"0", "LWPOLYLINE", "8", "POLY", "62", "10", "90", "20", "70", "1"};
    // Point 3 has the X value "10" and point 4 the Y value "0", which as codes would mean an X
    // coordinate and a new entity. Only reading strictly in pairs gives 20 points.
    for (int i = 0; i < 20; ++i)
        lines.insert(lines.end(), {"10", i == 3 ? "10" : std::to_string(i), "20", i == 4 ? "0" : "20"});
    Import(m, Entities(lines + Circle("0", 10, 20, 10)));
    ASSERT_EQ(m.NCONC_POINT, 20);
    EXPECT_EQ(m.CONC_POLY[3].X, 10);
    EXPECT_EQ(m.CONC_POLY[4].Y, 0);
    EXPECT_EQ(m.CONC_POLY[19].X, 19);
    ASSERT_EQ(m.NBAR, 1);
    EXPECT_EQ(m.BARS[1].DB, 20);
}

TEST(DxfImport, OnlyModelSpaceEntitiesOfTheEntitiesSectionCount)
{
    SectionModel m = StartedModel();
    const std::vector<std::string> blocks{"0",  "SECTION", "2",  "BLOCKS", "0", "BLOCK",  "8",  "0",
                                          "2",  "B1",      "0",  "CIRCLE", "8", "0",      "10", "1",
                                          "20", "1",       "40", "1",      "0", "ENDBLK", "0",  "ENDSEC"};
    std::vector<std::string> paper = Circle("REBAR", 7, 7, 1);
    // Group 67 with value 1 puts the circle in paper space. Inserting at entry 4, between two
    // pairs, keeps codes and values in step.
    paper.insert(paper.begin() + 4, {"67", "1"});
    // The three circles lie at (1, 1), (7, 7) and (2, 2), so no one of them could vanish as a
    // repeated position. Only the last may become a bar.
    Import(m, Join(blocks) + Entities(paper + Circle("REBAR", 2, 2, 1)));
    ASSERT_EQ(m.NBAR, 1);
    EXPECT_EQ(m.BARS[1].X, 2);
}

TEST(DxfImport, MirroredExtrusionIsBroughtIntoWorldCoordinates)
{
    SectionModel m = StartedModel();
    std::vector<std::string> c = Circle("REBAR", 150, 20, 8);
    // An extrusion of (0, 0, -1) means the entity is drawn in a coordinate system seen from
    // behind: its X axis points the other way while Y stays. So 150 becomes -150.
    c.insert(c.end(), {"210", "0.0", "220", "0.0", "230", "-1.0"});
    Import(m, Entities(c));
    ASSERT_EQ(m.NBAR, 1);
    EXPECT_EQ(m.BARS[1].X, -150);
    EXPECT_EQ(m.BARS[1].Y, 20);
}

TEST(DxfImport, ANumberThatDoesNotConvertStopsTheImportLeavingTheModelAsItWas)
{
    SectionModel m = StartedModel();
    test::Column800x1000(m);
    std::vector<std::string> bad = Circle("REBAR", 5, 5, 1);
    bad[11] = "1,5"; // the X value
    RecordingNotifier notifier;
    try {
        // Calls the import directly, as the Import helper would have cleared the column first. A
        // valid outline and a valid circle precede the bad value, so the import has already read
        // usable entities when it fails.
        ImportDxfText(m, Entities(LwPolyline("POLY", {{0, 0}, {10, 0}, {10, 10}}) + Circle("0", 1, 1, 1) + bad),
                      notifier);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), "'1,5' is not a valid floating point value");
        EXPECT_EQ(e.line(), 4 + 26 + 18 + 11 + 1);
    }
    EXPECT_EQ(m.NCONC_POINT, 8); // neither the outline nor the bar read before the bad line is kept
    EXPECT_EQ(m.NBAR, 12);
}

TEST(DxfImport, HostileDrawingsGiveAMessageOrACorrectResult)
{
    // bars is checked only where the drawing is accepted; for refused drawings its value has no
    // effect.
    struct Case {
        const char* what;
        std::string text;
        bool refused;
        int bars;
    };
    const std::string million(1'000'000, '7');
    // Some cases come in pairs that mark a limit. A file cut after the code 40 is refused, while
    // one cut after the radius gives its bar even without a final line break. A million characters
    // do no harm as a comment, group 999, but are refused as a coordinate.
    const std::vector<Case> cases{
        // The radius is cut off: a bar of no diameter, which a section file cannot hold.
        {"cut after a group code", "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n1\n20\n2\n40", true, 0},
        {"cut after the radius", "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n1\n20\n2\n40\n5", false, 1},
        {"a group code that is not a number", "0\nSECTION\n2\nENTITIES\nX\nCIRCLE\n", true, 0},
        {"a line of a million characters", Entities(Circle("0", 1, 1, 1) + std::vector<std::string>{"999", million}),
         false, 1},
        {"a million-digit value", Entities({"0", "CIRCLE", "10", million}), true, 0},
        {"an empty file", "", true, 0},
        {"no sections", Join(Circle("0", 1, 1, 1)), true, 0},
        {"lines after the end marker", Entities(Circle("0", 1, 1, 1)) + "\n\ngarbage\n", false, 1},
        {"a huge bulge",
         Entities({"0", "LWPOLYLINE", "8", "POLY", "70", "1", "10", "0", "20", "0", "42", "1e300", "10", "1e300", "20",
                   "0"}),
         true, 0},
        {"a huge bulge on a short chord",
         Entities(
             {"0", "LWPOLYLINE", "8", "POLY", "70", "1", "10", "0", "20", "0", "42", "1e300", "10", "100", "20", "0"}),
         true, 0},
    };
    for (const Case& c : cases) {
        SectionModel m = StartedModel();
        bool refused = false;
        try {
            Import(m, c.text);
        } catch (const std::exception& e) {
            refused = true;
            // Which exception is thrown is left open here, but it has to bring a text that can be
            // shown to the user.
            EXPECT_NE(std::string(e.what()), "") << c.what;
        }
        EXPECT_EQ(refused, c.refused) << c.what;
        if (!refused)
            EXPECT_EQ(m.NBAR, c.bars) << c.what;
        // Runs for refused drawings too: whatever outline the model then holds, its X values must
        // be finite.
        for (int i = 0; i < m.NCONC_POINT; ++i)
            EXPECT_TRUE(std::isfinite(m.CONC_POLY[static_cast<size_t>(i)].X)) << c.what;
    }
}

// Neither "poly" nor "Steel" is written as the import's messages name the layers, yet both have to
// be found.
TEST(DxfImport, LayerNamesMatchRegardlessOfCase)
{
    SectionModel m = StartedModel();
    Import(m,
           Entities(LwPolyline("poly", {{0, 0}, {10, 0}, {10, 10}}) + LwPolyline("Steel", {{0, 0}, {1, 0}, {1, 1}})));
    EXPECT_EQ(m.NCONC_POINT, 3);
    EXPECT_EQ(m.NSTEELPOLY, 1);
}

TEST(DxfImport, WhatIsLeftOutIsReported)
{
    const std::vector<TPOS> tri{{0, 0}, {10, 0}, {10, 10}};
    // Block B holds two circles and inserts block A of one circle; model
    // space inserts B twice (once in paper space, not counted) and A once.
    const std::vector<std::string> blocks{
        "0", "SECTION", "2", "BLOCKS", "0",  "BLOCK", "8",      "0", "2",      "a", "0",      "CIRCLE", "8",
        "0", "10",      "1", "20",     "1",  "40",    "1",      "0", "ENDBLK", "0", "BLOCK",  "8",      "0",
        "2", "B",       "0", "CIRCLE", "10", "2",     "20",     "2", "40",     "1", "0",      "CIRCLE", "10",
        "3", "20",      "3", "40",     "1",  "0",     "INSERT", "2", "A",      "0", "ENDBLK", "0",      "ENDSEC"};
    // Inserting B counts 3 circles, two of its own and one through A; inserting A counts 1 more,
    // so the message says 4. The second insert has group 67 set to 1 and adds nothing. The names
    // also differ in case between definition and insert: a and A, B and b.
    const std::vector<std::string> inserts{"0", "INSERT", "8",  "0", "2", "B",      "0", "INSERT",
                                           "2", "b",      "67", "1", "0", "INSERT", "2", "A"};
    SectionModel m = StartedModel();
    const auto messages = Import(m, Join(blocks) + Entities(LwPolyline("POLY", tri) + LwPolyline("POLY", tri) +
                                                            LwPolyline("POLY", tri) + inserts + Circle("0", 5, 5, 1)));
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "The drawing has 3 polylines on layer POLY: the last one is the concrete outline, the other 2 are "
                  "not imported.",
                  "4 circles inside blocks are not imported as bars: explode the blocks to import them."}));
    // The circles inside the blocks are only counted for the message; the one bar is the circle
    // drawn directly in model space.
    EXPECT_EQ(m.NBAR, 1);
    // One outline and bars only in model space: nothing to report.
    EXPECT_TRUE(Import(m, Join(blocks) + Entities(LwPolyline("POLY", tri) + Circle("0", 5, 5, 1))).empty());
}

TEST(DxfImport, ADrawingWithoutSectionIsRefusedAndTheModelKept)
{
    SectionModel m = StartedModel();
    // A real section with 4 outline points and 1 bar is loaded first, so that the counts at the
    // end show whether it was kept.
    OpenSection(m, test::SourcePath("examples/square400.sec"));
    const std::string path = test::OutputPath("no-section.dxf");
    // The drawing is not empty, but a polyline on another layer and an insert of a block that is
    // not defined give neither outline, steel nor bar.
    WriteFileBytes(path, Entities(LwPolyline("WALLS", {{0, 0}, {10, 0}, {10, 10}}) +
                                  std::vector<std::string>{"0", "INSERT", "2", "X"}));
    RecordingNotifier notifier;
    try {
        ImportDxfFile(m, path, notifier);
        FAIL();
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "The drawing holds no section: no polyline on layer POLY or STEEL and no circle.");
    }
    EXPECT_EQ(m.NCONC_POINT, 4);
    EXPECT_EQ(m.NBAR, 1);
}

TEST(DxfImport, AnAbsurdBulgeIsRefusedNamingItsLine)
{
    SectionModel m = StartedModel();
    const std::vector<std::string> lines{"0",  "LWPOLYLINE", "8",  "POLY",  "70", "1",   "10", "0",
                                         "20", "0",          "42", "1e300", "10", "100", "20", "0"};
    try {
        Import(m, Entities(lines));
        FAIL();
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "The bulge 1e300 is out of range: a polyline arc's bulge lies between -1000000 and "
                               "1000000 (line 16)");
    }
    // A bulge just short of a full circle is still an arc through both ends.
    std::vector<std::string> nearly = lines;
    // The limit itself is accepted. With a chord of 100 the arc is nearly a full circle with a
    // diameter of about 100 * 1e6 / 2 = 5e7, so its points stay within half of the distance
    // allowed below.
    nearly[11] = "-1000000";
    Import(m, Entities(nearly));
    for (int i = 0; i < m.NCONC_POINT; ++i)
        EXPECT_LT(std::hypot(m.CONC_POLY[static_cast<size_t>(i)].X - 50, m.CONC_POLY[static_cast<size_t>(i)].Y),
                  100 * 1e6)
            << i;
}

// A drawing whose header gives $INSUNITS as CODE, before its entities: the
// code's value is line 12.
std::string WithUnits(const std::string& code, const std::vector<std::string>& entities)
{
    // The header takes 14 lines and the section head 4 more, so line n of the entities is line n +
    // 18 of the drawing.
    return Join({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015", "9", "$INSUNITS", "70", code, "0",
                 "ENDSEC"}) +
           Entities(entities);
}

// A circle of handle 2B with its values as texts; its type is line 2 of it,
// its radius line 18.
std::vector<std::string> CircleText(const std::string& x, const std::string& y, const std::string& r)
{
    // Takes texts, so that values such as 1e300 or 0.000001 reach the import just as written and
    // messages can quote them.
    return {"0",          "CIRCLE", "5", "2B", "100", "AcDbEntity", "8",   "REBAR", "100",
            "AcDbCircle", "10",     x,   "20", y,     "30",         "0.0", "40",    r};
}

// A closed square of the given side (as text) from the origin, handle 2A.
std::vector<std::string> SquareText(const std::string& side)
{
    // The points run (0,0), (side,0), (side,side), (0,side). Point 2 is therefore the corner
    // opposite the origin and shows the scale in both directions.
    return {"0",  "LWPOLYLINE", "5",  "2A", "8",  "POLY", "70", "1",  "10", "0", "20", "0",
            "10", side,         "20", "0",  "10", side,   "20", side, "10", "0", "20", side};
}

TEST(DxfImport, WhatASectionFileCannotKeepIsRefusedNamingTheEntityAndItsLine)
{
    const std::string diameterRule = "a bar diameter must be greater than 0 and at most 1000 mm";
    const std::string coordinateRule = "a coordinate must lie between -1000000000 and 1000000000 mm";
    // A bad radius is reported at its own line, 4 + 18 = 22, or 36 with a units header. A bad
    // centre, a bad point or a missing radius is reported at the entity's type, 4 + 2 = 6. The
    // handle is left out of the message when the entity has none.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {Entities(CircleText("5", "5", "0")),
         "The CIRCLE with handle 2B (radius 0) makes a bar of 0 mm: " + diameterRule + " (line 22)"},
        {Entities(CircleText("5", "5", "-8")),
         "The CIRCLE with handle 2B (radius -8) makes a bar of -16 mm: " + diameterRule + " (line 22)"},
        {Entities(CircleText("5", "5", "700")),
         "The CIRCLE with handle 2B (radius 700) makes a bar of 1400 mm: " + diameterRule + " (line 22)"},
        {Entities(CircleText("5", "5", "1e300")),
         "The CIRCLE with handle 2B (radius 1e300) makes a bar of 2e+300 mm: " + diameterRule + " (line 22)"},
        {Entities(CircleText("5", "5", "0.000001")),
         "The CIRCLE with handle 2B (radius 0.000001) makes a bar of 2e-06 mm, which the section file keeps as "
         "0.00000 mm: " +
             diameterRule + " (line 22)"},
        {Entities({"0", "CIRCLE", "8", "REBAR", "10", "5", "20", "5"}),
         "The CIRCLE (radius 0) makes a bar of 0 mm: " + diameterRule + " (line 6)"},
        {Entities(CircleText("2e9", "5", "8")),
         "The CIRCLE with handle 2B has its centre at (2000000000, 5) mm: " + coordinateRule + " (line 6)"},
        {Entities(SquareText("1e300") + CircleText("5", "5", "8")),
         "The LWPOLYLINE with handle 2A on layer POLY has a point at (1e+300, 0) mm: " + coordinateRule + " (line 6)"},
        {WithUnits("6", CircleText("5", "5", "0.7")),
         "The CIRCLE with handle 2B (radius 0.7) makes a bar of 1400 mm: " + diameterRule +
             " (the drawing is in metres, scaled by 1000 to millimetres) (line 36)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        SectionModel m = StartedModel();
        // A column of 8 points and 12 bars is in the model beforehand, so the counts below show
        // that a refused drawing replaced nothing.
        test::Column800x1000(m);
        RecordingNotifier notifier;
        try {
            ImportDxfText(m, c.text, notifier);
            ADD_FAILURE() << "imported";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        // A refused import reports through the exception alone. For the drawing in metres the
        // scaling is told within the error text and not as a separate message.
        EXPECT_TRUE(notifier.messages.empty());
        EXPECT_EQ(m.NCONC_POINT, 8);
        EXPECT_EQ(m.NBAR, 12);
    }
}

TEST(DxfImport, TheDrawingsUnitsScaleItToMillimetresAndTheImportSaysSo)
{
    // A square column with a bar at its corner, drawn in each row's units.
    const struct {
        const char* code;
        const char* side;
        const char* radius;
        double sideMm, diameterMm;
        // Null where the import has nothing to say: codes 4 and 0 both take the coordinates as
        // millimetres unchanged.
        const char* message;
    } cases[] = {
        {"6", "0.45", "0.0125", 450, 25,
         "The drawing is in metres; its coordinates were scaled by 1000 to millimetres."},
        {"1", "18", "0.5", 457.2, 25.4,
         "The drawing is in inches; its coordinates were scaled by 25.4 to millimetres."},
        {"2", "1.5", "0.04", 457.2, 24.384,
         "The drawing is in feet; its coordinates were scaled by 304.8 to millimetres."},
        {"5", "45", "1.25", 450, 25,
         "The drawing is in centimetres; its coordinates were scaled by 10 to millimetres."},
        {"21", "1.5", "0.04", 1.5 * 1200e3 / 3937, 0.08 * 1200e3 / 3937,
         "The drawing is in US survey feet; its coordinates were scaled by 304.80061 to millimetres."},
        {"4", "450", "12.5", 450, 25, nullptr},
        {"0", "450", "12.5", 450, 25, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        SectionModel m = StartedModel();
        RecordingNotifier notifier;
        ImportDxfText(m, WithUnits(c.code, SquareText(c.side) + CircleText("0", "0", c.radius)), notifier);
        ASSERT_EQ(m.NCONC_POINT, 4);
        // In feet, for example, a side of 1.5 becomes 1.5 * 304.8 = 457.2, and a radius of 0.04 a
        // bar of 0.08 * 304.8 = 24.384. The US survey foot is 1200/3937 m, which differs from the
        // foot only from the sixth digit on.
        EXPECT_NEAR(m.CONC_POLY[2].X, c.sideMm, 1e-9);
        EXPECT_NEAR(m.CONC_POLY[2].Y, c.sideMm, 1e-9);
        EXPECT_NEAR(m.CONC_CX, c.sideMm / 2, 1e-9);
        ASSERT_EQ(m.NBAR, 1);
        EXPECT_NEAR(m.BARS[1].DB, c.diameterMm, 1e-9);
        EXPECT_EQ(notifier.messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST(DxfImport, ASectionOfUnlikelySizeIsSaidToBePerhapsInOtherUnits)
{
    const std::string unitless = "The drawing does not give its units and was read as millimetres, and its section "
                                 "then spans ";
    const std::string perhaps = " mm: the drawing may not be in millimetres (give it its units, $INSUNITS, in the "
                                "CAD program to have them scaled).";
    // One section is too small and one too large without known units, and one is too large after
    // scaling: 450 taken as metres spans 450000 mm. Code 0 gets the same text as a drawing without
    // a header.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {Entities(SquareText("0.45")), unitless + "0.45" + perhaps},
        {WithUnits("0", SquareText("200000")), unitless + "200000" + perhaps},
        {WithUnits("6", SquareText("450")),
         "The drawing is in metres; its coordinates were scaled by 1000 to millimetres. Its section then spans "
         "450000 mm: the units the drawing gives may not be the ones it is drawn in."},
    };
    for (const auto& c : cases) {
        SectionModel m = StartedModel();
        RecordingNotifier notifier;
        ImportDxfText(m, c.text, notifier);
        // Exactly one message is expected. In the metre case the note on scaling and the doubt
        // about the units are joined into one text.
        EXPECT_EQ(notifier.messages, std::vector<std::string>{c.message});
        // The unlikely size is only a warning; the outline is imported all the same.
        EXPECT_EQ(m.NCONC_POINT, 4);
    }
    // A section drawn in millimetres without units says nothing.
    SectionModel m = StartedModel();
    EXPECT_TRUE(Import(m, Entities(SquareText("450"))).empty());
}

TEST(DxfImport, UnitsNoSectionIsDrawnInAreRefusedNamingTheHeaderLine)
{
    const std::string remedy = ": set the drawing's units to millimetres (4), or to unitless (0) to import its "
                               "coordinates as millimetres (line 12)";
    const struct {
        const char* code;
        std::string message;
    } cases[] = {
        {"19", "The drawing's units, $INSUNITS 19 (light years), are not a cross-section's" + remedy},
        {"17", "The drawing's units, $INSUNITS 17 (gigametres), are not a cross-section's" + remedy},
        {"99", "The drawing's units, $INSUNITS 99, are not units the import knows (0 to 24)" + remedy},
        {"-1", "The drawing's units, $INSUNITS -1, are not units the import knows (0 to 24)" + remedy},
        {"x", "'x' is not a valid integer value (line 12)"},
    };
    for (const auto& c : cases) {
        SectionModel m = StartedModel();
        test::Column800x1000(m);
        RecordingNotifier notifier;
        try {
            ImportDxfText(m, WithUnits(c.code, SquareText("450")), notifier);
            ADD_FAILURE() << c.code;
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(m.NCONC_POINT, 8);
    }
}

TEST(DxfImport, ARefusedDrawingFileLeavesTheSectionUntouched)
{
    SectionModel m = StartedModel();
    OpenSection(m, test::SourcePath("examples/square400.sec"));
    const std::string path = test::OutputPath("bar-of-no-diameter.dxf");
    // The outline in front of the bad circle is valid, so a import that took over entities as it
    // read them would show 450 and not -200 below.
    WriteFileBytes(path, Entities(SquareText("450") + CircleText("5", "5", "0")));
    RecordingNotifier notifier;
    EXPECT_THROW(ImportDxfFile(m, path, notifier), FileError);
    EXPECT_EQ(m.NCONC_POINT, 4);
    EXPECT_EQ(m.CONC_POLY[0].X, -200);
    EXPECT_EQ(m.NBAR, 1);
    // The loaded section's SEC_LINES must outlast the refusal as well as its geometry.
    EXPECT_FALSE(m.SEC_LINES.empty());
}

TEST(DxfImport, AnOutlineOfTwoHundredThousandVertices)
{
    SectionModel m = StartedModel();
    constexpr int n = 200'000;
    std::vector<TPOS> pts(n);
    // Spreads the points evenly on a circle of radius 500. Neighbours are about 0.016 apart, far
    // more than the six decimals LwPolyline writes, so they stay distinct and the centroid stays
    // at the origin.
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        pts[static_cast<size_t>(i)] = {500 * std::cos(a), 500 * std::sin(a)};
    }
    Import(m, Entities(LwPolyline("POLY", pts)));
    ASSERT_EQ(m.NCONC_POINT, n);
    EXPECT_NEAR(m.CONC_CX, 0, 1e-6);
}

TEST(DxfImport, AFileThatCannotBeReadLeavesTheModelUntouched)
{
    SectionModel m = StartedModel();
    // Puts one bar into the model first; it has to be there still after the missing file was
    // refused.
    Import(m, Entities(Circle("0", 1, 1, 1)));
    RecordingNotifier notifier;
    EXPECT_THROW(ImportDxfFile(m, test::OutputPath("no-such-drawing.dxf"), notifier), FileError);
    EXPECT_EQ(m.NBAR, 1);
}

TEST(DxfImport, ByteOrderMarksAreHonoured)
{
    const std::string plain = Entities(Circle("0", 3, 4, 5));
    std::string utf16 = "\xFF\xFE";
    // UTF-16 with the low byte first: each ASCII character is followed by a zero byte. The braces
    // matter, as they make a string of these two characters, while parentheses would make one of c
    // zero bytes.
    for (char c : plain)
        utf16 += std::string{c, '\0'};
    // Both rounds write the same path, which works because the file is read back before the next
    // round replaces it.
    for (const std::string& bytes : {"\xEF\xBB\xBF" + plain, utf16}) {
        const std::string path = test::OutputPath("bom.dxf");
        WriteFileBytes(path, bytes);
        SectionModel m = StartedModel();
        RecordingNotifier notifier;
        ImportDxfFile(m, path, notifier);
        ASSERT_EQ(m.NBAR, 1);
        EXPECT_EQ(m.BARS[1].DB, 10);
    }
}

TEST(DxfImport, FuzzCorpusNeverCrashesTheImport)
{
    int files = 0;
    for (const auto& entry : fs::directory_iterator(test::SourcePath("fuzz/corpus/dxf"))) {
        SectionModel m = StartedModel();
        try {
            // The bytes are decoded before the import, as the text helper does not do it. Either
            // outcome passes, a section or an exception with a message; only a crash or an empty
            // message fails.
            Import(m, DecodeDxfText(ReadFileBytes(entry.path().string())));
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()), "");
        }
        ++files;
    }
    // An empty corpus folder would otherwise let the test pass without trying a single file.
    EXPECT_GT(files, 0);
}
