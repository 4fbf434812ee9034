// The DXF export, line for line, and its round trip through the import.
#include "cad/DxfExport.h"
#include "cad/DxfImport.h"
#include "model/SectionFile.h"
#include "util/Errors.h"
#include "util/TextFile.h"

#include "cad/SectionSamples.h"
#include "support/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace korsec;

namespace {

// Gives a fresh model as StartUp leaves it. It holds no outline points, steel or bars, as the
// empty export below shows, so a test's entities are just those it adds.
SectionModel StartedModel()
{
    SectionModel m;
    StartUp(m);
    return m;
}

std::vector<std::string> Export(const SectionModel& m)
{
    std::vector<std::string> lines;
    BuildDxfLines(m, lines);
    return lines;
}

// The end is clamped to the vector's size, but from is not, so from must not lie past the end. A
// count larger than the rest therefore means "to the end": a comparison with count 100 also fails
// if stray lines follow the expected ones.
std::vector<std::string> Slice(const std::vector<std::string>& v, size_t from, size_t count)
{
    return {v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(std::min(v.size(), from + count))};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The expected lines keep the blanks around the group codes. "  0 ", "  0" and "0" are different
// strings here, so a change of padding in the export fails the comparison.
const std::vector<std::string> HEAD_START{"0", "SECTION", "2", "HEADER", "9", "$LTSCALE", "40", "30", "0", "ENDSEC"};
const std::vector<std::string> TABLES_END{"  0 ", "LAYER",      "  2 ", "POLY",       " 70",  "     0", " 62", "2",
                                          "  6",  "CONTINUOUS", "  0 ", "LAYER",      "  2 ", "REBAR",  " 70", "     0",
                                          " 62",  "7",          "  6",  "CONTINUOUS", "  0",  "ENDTAB", "0",   "ENDSEC",
                                          "0",    "SECTION",    "  2",  "ENTITIES"};
const std::vector<std::string> ENDER{"0", "ENDSEC", "  0", "EOF"};
// TABLES_END begins at index 72 and has 28 lines, so index 100 holds the "0" of the first entity.
// The sum is even, so from here even indexes are group codes and odd ones their values.
constexpr size_t ENTITIES_START = 72 + 28;

} // namespace

TEST(DxfExport, HeadAndLayerTableAreWrittenExactly)
{
    const std::vector<std::string> lines = Export(StartedModel());
    EXPECT_EQ(Slice(lines, 0, 10), HEAD_START);
    EXPECT_EQ(lines[33], "     0");
    EXPECT_EQ(lines[37], " ");
    EXPECT_EQ(lines[53], "ISO dash space __    __    __    __    __    __");
    // 15 characters of text, six dashes of 2 and five gaps of 4 make 47, which catches a run of
    // blanks that was shortened.
    EXPECT_EQ(lines[53].size(), 47u);
    EXPECT_EQ(Slice(lines, 64, 8),
              (std::vector<std::string>{"  0", "ENDTAB", "  0", "TABLE", "  2", "LAYER", " 70", "18"}));
    EXPECT_EQ(Slice(lines, 72, TABLES_END.size()), TABLES_END);
}

// Without points the POLYLINE still gets its SEQEND, and both take a handle: 10001 and 10002.
TEST(DxfExport, EmptyModelWritesAnEmptyOutlinePolyline)
{
    const std::vector<std::string> lines = Export(StartedModel());
    const std::vector<std::string> entities{"0",  "POLYLINE", "5", "10001",  "8", "POLY",  "66", "1",
                                            "70", "1",        "0", "SEQEND", "5", "10002", "8",  "0"};
    EXPECT_EQ(Slice(lines, ENTITIES_START, 100), entities + ENDER);
}

TEST(DxfExport, SmallSectionLineForLine)
{
    SectionModel m = StartedModel();
    // The second point tests the rounding to three decimals: 0.0004 is written as 0.000 and
    // 12.3456 as 12.346.
    test::SetOutline(m, {{-400, 0}, {0.0004, 12.3456}});
    // The bar is given by its diameter and the circle by its radius, so 16 comes out as 8.000.
    test::AddBar(m, 1, -2, 16);
    const std::vector<std::string> expected{
        "0",      "POLYLINE", "5",      "10001", "8",     "POLY",   "66",       "1",     "70",     "1",      "0",
        "VERTEX", "5",        "10002",  "8",     "0",     "10",     "-400.000", "20",    "0.000",  "30",     "0",
        "0",      "VERTEX",   "5",      "10003", "8",     "0",      "10",       "0.000", "20",     "12.346", "30",
        "0",      "0",        "SEQEND", "5",     "10004", "8",      "0",        "0",     "CIRCLE", "5",      "10005",
        "8",      "REBAR",    "10",     "1.000", "20",    "-2.000", "30",       "0.00",  "40",     "8.000"};
    EXPECT_EQ(Slice(Export(m), ENTITIES_START, 100), expected + ENDER);
}

// One sequence numbers the entities: 1 POLYLINE, 8 VERTEX, 1 SEQEND and 12 CIRCLE make 22 handles.
TEST(DxfExport, ColumnHandlesRunFrom10001To10022)
{
    SectionModel m = StartedModel();
    test::Column800x1000(m);
    const std::vector<std::string> lines = Export(m);
    std::vector<std::string> handles, radii, layers;
    // Steps through code and value pairs, so a value that happens to read "5" or "40" is not taken
    // for a group code.
    for (size_t i = ENTITIES_START; i + 1 < lines.size(); i += 2) {
        if (lines[i] == "5")
            handles.push_back(lines[i + 1]);
        if (lines[i] == "40")
            radii.push_back(lines[i + 1]);
        // An entity opens with the pairs 0 type, 5 handle and 8 layer, which puts the layer name
        // five lines after the "0".
        if (lines[i] == "0" && (lines[i + 1] == "POLYLINE" || lines[i + 1] == "CIRCLE"))
            layers.push_back(lines[i + 1] + "/" + lines[i + 5]);
    }
    ASSERT_EQ(handles.size(), 22u);
    for (int k = 0; k < 22; ++k)
        EXPECT_EQ(handles[static_cast<size_t>(k)], std::to_string(10001 + k));
    EXPECT_EQ(radii, std::vector<std::string>(12, "12.500"));
    ASSERT_EQ(layers.size(), 13u);
    EXPECT_EQ(layers[0], "POLYLINE/POLY");
    EXPECT_EQ(layers[12], "CIRCLE/REBAR");
    // The POLYLINE takes 10 lines. In the first VERTEX three pairs and the code 10 come before X,
    // hence offset 17, and Y follows at 19.
    EXPECT_EQ(lines[ENTITIES_START + 17], "-400.000");
    EXPECT_EQ(lines[ENTITIES_START + 19], "-500.000");
    EXPECT_EQ(Slice(lines, lines.size() - 4, 4), ENDER);
}

TEST(DxfExport, SteelOutlinesFollowTheConcreteOutline)
{
    SectionModel m = StartedModel();
    test::SetOutline(m, {{0, 0}, {1, 0}, {1, 1}});
    test::AddSteel(m, {{0, 0}, {2, 0}, {2, 2}});
    test::AddSteel(m, {{5, 5}, {6, 5}, {6, 6}, {5, 6}});
    const std::vector<std::string> lines = Export(m);
    std::vector<std::string> entities;
    // The bound leaves room for reading i + 5, the layer of the polyline found at i.
    for (size_t i = ENTITIES_START; i + 5 < lines.size(); i += 2)
        if (lines[i] == "0" && lines[i + 1] == "POLYLINE")
            entities.push_back(lines[i + 5]);
    EXPECT_EQ(entities, (std::vector<std::string>{"POLY", "STEEL", "STEEL"}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "CIRCLE"), 0);
    // 3 concrete points and 3 + 4 steel points; the closing point is not written a second time.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "VERTEX"), 10);
}

TEST(DxfExport, FileIsCrLfAndTheSameEveryTime)
{
    SectionModel m = StartedModel();
    test::Column800x1000(m);
    const std::string a = test::OutputPath("column-a.dxf"), b = test::OutputPath("column-b.dxf");
    ExportDxfFile(m, a);
    ExportDxfFile(m, b);
    const std::string bytes = ReadFileBytes(a);
    // Two exports of one model must agree byte for byte, so nothing that varies between runs, such
    // as a time, may enter the file.
    EXPECT_EQ(bytes, ReadFileBytes(b));
    EXPECT_EQ(bytes.substr(0, 12), "0\r\nSECTION\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 5), "EOF\r\n");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));
    try {
        ExportDxfFile(m, test::OutputPath("no-such-folder/x.dxf"));
        FAIL() << "no error";
    } catch (const FileError& e) {
        // rfind from position 0 can match only at the start, so this checks the message's
        // beginning and leaves the path after it open.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"", 0), 0u);
    }
}

TEST(DxfExport, NonFiniteValuesAreRefused)
{
    SectionModel m = StartedModel();
    // 1e300 is itself a finite double, yet the export must throw instead of writing it.
    test::AddBar(m, 0, 0, 1e300);
    EXPECT_THROW(Export(m), ArithmeticError);
}

// Export, then import: the same outlines and bars, to the three decimals written.
static void ExpectRoundTrip(const SectionModel& a, const std::string& name)
{
    SCOPED_TRACE(name);
    // The export works on a copy, so a remains the reference for the comparisons whatever the call
    // does to its argument.
    SectionModel copy = a;
    const std::string drawing = test::OutputPath("roundtrip-" + name + ".dxf");
    ExportDxfFile(copy, drawing);
    SectionModel b = StartedModel();
    RecordingNotifier notifier;
    ImportDxfFile(b, drawing, notifier);
    // The counts are asserted before the loops, because these index both models up to a's count. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(b.NCONC_POINT, a.NCONC_POINT);
    for (int i = 0; i < a.NCONC_POINT; ++i) {
        // Rounding to three decimals moves a coordinate by at most 0.0005.
        EXPECT_NEAR(b.CONC_POLY[static_cast<size_t>(i)].X, a.CONC_POLY[static_cast<size_t>(i)].X, 5e-4);
        EXPECT_NEAR(b.CONC_POLY[static_cast<size_t>(i)].Y, a.CONC_POLY[static_cast<size_t>(i)].Y, 5e-4);
    }
    ASSERT_EQ(b.NSTEELPOLY, a.NSTEELPOLY);
    // Steel outlines and bars are numbered from 1, while the points within an outline start at 0.
    for (int k = 1; k <= a.NSTEELPOLY; ++k) {
        const TPOLYSHAPE &sa = a.STEEL_POLYS[static_cast<size_t>(k)], &sb = b.STEEL_POLYS[static_cast<size_t>(k)];
        ASSERT_EQ(sb.NPOINT, sa.NPOINT);
        for (int i = 0; i < sa.NPOINT; ++i) {
            EXPECT_NEAR(sb.PT[static_cast<size_t>(i)].X, sa.PT[static_cast<size_t>(i)].X, 5e-4);
            EXPECT_NEAR(sb.PT[static_cast<size_t>(i)].Y, sa.PT[static_cast<size_t>(i)].Y, 5e-4);
        }
    }
    ASSERT_EQ(b.NBAR, a.NBAR);
    for (int k = 1; k <= a.NBAR; ++k) {
        const TBAR &ba = a.BARS[static_cast<size_t>(k)], &bb = b.BARS[static_cast<size_t>(k)];
        EXPECT_NEAR(bb.X, ba.X, 5e-4);
        EXPECT_NEAR(bb.Y, ba.Y, 5e-4);
        // The file holds the radius, so its rounding error of up to 0.0005 doubles in the
        // diameter.
        EXPECT_NEAR(bb.DB, ba.DB, 1e-3);
    }
}

TEST(DxfExport, EveryExampleSectionAndDrawingRoundTripsThroughTheImport)
{
    int sections = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::SourcePath("examples"))) {
        const auto ext = entry.path().extension();
        if (ext != ".sec" && ext != ".dxf")
            continue;
        SectionModel a = StartedModel();
        RecordingNotifier notifier;
        if (ext == ".sec")
            OpenSection(a, entry.path().string());
        else
            ImportDxfFile(a, entry.path().string(), notifier);
        // An example that loaded as nothing would leave the round trip with nothing to compare.
        EXPECT_GT(a.NCONC_POINT + a.NSTEELPOLY + a.NBAR, 0);
        // The name keeps its extension, so a .sec and a .dxf example of the same stem write
        // different round trip files.
        ExpectRoundTrip(a, entry.path().filename().string());
        ++sections;
    }
    EXPECT_GT(sections, 0);
    SectionModel composite = StartedModel();
    test::Column800x1000(composite);
    test::AddSteel(composite, {{-200, -10}, {200, -10}, {200, 10}, {-200, 10}});
    // -10.0004 is written as -10.000; the difference of 0.0004 stays within the tolerance.
    test::AddSteel(composite, {{-10, -200}, {10, -200}, {10, 200}, {-10.0004, 200}});
    ExpectRoundTrip(composite, "composite");
}
