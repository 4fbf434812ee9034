// The XTRACT export, line for line.
#include "cad/XtractExport.h"
#include "util/Errors.h"
#include "util/TextFile.h"

#include "cad/SectionSamples.h"
#include "support/Paths.h"

#include <gtest/gtest.h>

using namespace korsec;
using Lines = std::vector<std::string>;

namespace {

SectionModel StartedModel()
{
    SectionModel m;
    StartUp(m);
    return m;
}

// The fixed blocks: global, materials, section head.
Lines FixedHead()
{
    Lines l{"", "", "Begin_Global", "\tVER = 3.00", "\tUNITS = N-mm", "End_Global", ""};
    for (const char* k : {"1", "2", "3"})
        l.insert(l.end(), {"Begin_Material", std::string("\tNAME = Confined") + k, "\tTYPE = Confined Concrete",
                           "\tFc = 23.30", "\tey = .0014", "\tecu = .0035", "\tFl = 23.30", "\tEc = 22.85E+3",
                           "\tcompStrength = 23.30", "End_Material", ""});
    for (const char* k : {"1", "2", "3"})
        l.insert(l.end(), {"Begin_Material", std::string("\tNAME = BiLinear") + k, "\tTYPE = Bilinear Steel",
                           "\tFy = 200.0", "\tH = .001", "\tesu = .01", "\tEs = 199.9E+3", "End_Material", ""});
    l.insert(l.end(), {"Begin_Material", "\tNAME = rebar", "\tTYPE = Bilinear Steel", "\tFy = 200.0", "\tH = .001",
                       "\tesu = .01", "\tEs = 199.9E+3", "End_Material", ""});
    l.insert(l.end(), {"Begin_Section", "\tBegin_Builder", "\t\tNAME = section2", "\t\tBoundary_Bottom = -20000",
                       "\t\tBoundary_Left = -20000", "\t\tBoundary_Right = 20000", "\t\tBoundary_Top = 20000",
                       "\t\tMin_Triangle_Area = 64.52", "\t\tMax_Number_of_Fibers = 4000", "\t\tWindow_Left = 304.8",
                       "\t\tWindow_Bottom = 304.8", "\t\tWindow_Height = 1219", "\tEnd_Builder", "",
                       "\tBegin_UserComments", "\t\tUser Comments", "\tEnd_UserComments"});
    return l;
}

const Lines END{"", "End_Section"};

Lines Tail(const Lines& all)
{
    return Lines(all.begin() + static_cast<long>(FixedHead().size()), all.end());
}

Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(XtractExport, EmptyModelWritesTheFixedBlocksOnly)
{
    EXPECT_EQ(XtractLines(StartedModel()), FixedHead() + END);
}

TEST(XtractExport, BarsOnlyGiveNoShapeAndAreasWith314)
{
    SectionModel m = StartedModel();
    test::AddBar(m, 0, 0, 25);
    test::AddBar(m, -1.5, 2.25, 16);
    EXPECT_EQ(Tail(XtractLines(m)), (Lines{"", "\tBegin_Rebar", "\t\t0.000, 0.000, 490.625, 0, rebar",
                                           "\t\t-1.500, 2.250, 200.960, 0, rebar", "\tEnd_Rebar"} +
                                     END));
}

TEST(XtractExport, ShapesRepeatTheirFirstPointAndCarryMeshAndCover)
{
    SectionModel m = StartedModel();
    test::Column800x1000(m);
    m.NBAR = 0;
    test::AddSteel(m, {{1, 2}, {3, 4}, {5, 6.0006}});
    m.MESH_SIZE = 37.5;
    const Lines concrete{"",
                         "\tBegin_Shape  ",
                         "\t\tMATERIAL = Confined1 ",
                         "\t\tMESH = 37.50 ",
                         "\t\tCOVER = 35.00 ",
                         "\t\tMATERIAL_CORE = Confined1",
                         "\t\tBegin_Line ",
                         "\t\t\t-400.000, -500.000",
                         "\t\t\t-400.000, 0.000",
                         "\t\t\t-400.000, 500.000",
                         "\t\t\t0.000, 500.000",
                         "\t\t\t400.000, 500.000",
                         "\t\t\t400.000, 0.000",
                         "\t\t\t400.000, -500.000",
                         "\t\t\t0.000, -500.000",
                         "\t\t\t-400.000, -500.000",
                         "\t\tEnd_Line",
                         "\tEnd_Shape"};
    const Lines steel{"",
                      "\tBegin_Shape  ",
                      "\t\tMATERIAL = BiLinear1 ",
                      "\t\tMESH = 37.50 ",
                      "\t\tCOVER = 0.00 ",
                      "\t\tMATERIAL_CORE = BiLinear1",
                      "\t\tBegin_Line ",
                      "\t\t\t1.000, 2.000",
                      "\t\t\t3.000, 4.000",
                      "\t\t\t5.000, 6.001",
                      "\t\t\t1.000, 2.000",
                      "\t\tEnd_Line",
                      "\tEnd_Shape"};
    EXPECT_EQ(Tail(XtractLines(m)), concrete + steel + END);
}

TEST(XtractExport, MeshSizeIs100BeforeAnyMeshingAndTheFileIsCrLf)
{
    SectionModel m = StartedModel();
    test::SetOutline(m, {{0, 0}});
    const Lines lines = XtractLines(m);
    EXPECT_EQ(Tail(lines)[3], "\t\tMESH = 100.00 ");
    const std::string path = test::OutputPath("section.xtract");
    EXPORT_XTARCT_FILE(m, path);
    EXPECT_EQ(ReadFileBytes(path).substr(0, 16), "\r\n\r\nBegin_Global");
    EXPECT_EQ(SplitLines(ReadFileBytes(path)), lines);
}

// The file gives the mesh size with two decimals; a size that meshes a small
// section but would read 0.00 there is refused, not written as no size.
TEST(XtractExport, AMeshSizeThatWouldReadZeroIsRefused)
{
    SectionModel m = StartedModel();
    test::SetOutline(m, {{0, 0}, {1, 0}, {1, 1}});
    m.MESH_SIZE = 0.005;
    EXPECT_EQ(Tail(XtractLines(m))[3], "\t\tMESH = 0.01 ");
    m.MESH_SIZE = 0.004;
    try {
        XtractLines(m);
        FAIL() << "no error";
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "The mesh size would read 0.00 in the XTRACT file, which gives it with two decimals: "
                               "an XTRACT file needs a mesh size of at least 0.005 mm.");
    }
}
