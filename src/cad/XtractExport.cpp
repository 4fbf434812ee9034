#include "cad/XtractExport.h"

#include "util/Errors.h"
#include "util/Format.h"
#include "util/TextFile.h"

#include <algorithm>
#include <cmath>

namespace korsec {

const char* const XTRACT_FILE_FILTER = "*.sec|*.sec";

namespace {

using Lines = std::vector<std::string>;

void Add(Lines& out, std::initializer_list<const char*> lines)
{
    for (const char* l : lines)
        out.emplace_back(l);
}

std::string Number(double v, int decimals)
{
    if (!std::isfinite(v))
        throw ArithmeticError("The section has a value that is not a number; it cannot be written as an XTRACT file");
    return FormatF(v, decimals);
}

void Materials(Lines& out)
{
    for (int k = 1; k <= 3; ++k) {
        Add(out, {"Begin_Material"});
        out.push_back("\tNAME = Confined" + FormatD(k));
        Add(out, {"\tTYPE = Confined Concrete", "\tFc = 23.30", "\tey = .0014", "\tecu = .0035", "\tFl = 23.30",
                  "\tEc = 22.85E+3", "\tcompStrength = 23.30", "End_Material", ""});
    }
    for (int k = 1; k <= 3; ++k) {
        Add(out, {"Begin_Material"});
        out.push_back("\tNAME = BiLinear" + FormatD(k));
        Add(out, {"\tTYPE = Bilinear Steel", "\tFy = 200.0", "\tH = .001", "\tesu = .01", "\tEs = 199.9E+3",
                  "End_Material", ""});
    }
    Add(out, {"Begin_Material", "\tNAME = rebar", "\tTYPE = Bilinear Steel", "\tFy = 200.0", "\tH = .001",
              "\tesu = .01", "\tEs = 199.9E+3", "End_Material", ""});
}

void SectionHead(Lines& out)
{
    Add(out, {"Begin_Section", "\tBegin_Builder", "\t\tNAME = section2", "\t\tBoundary_Bottom = -20000",
              "\t\tBoundary_Left = -20000", "\t\tBoundary_Right = 20000", "\t\tBoundary_Top = 20000",
              "\t\tMin_Triangle_Area = 64.52", "\t\tMax_Number_of_Fibers = 4000", "\t\tWindow_Left = 304.8",
              "\t\tWindow_Bottom = 304.8", "\t\tWindow_Height = 1219", "\tEnd_Builder", "", "\tBegin_UserComments",
              "\t\tUser Comments", "\tEnd_UserComments"});
}

// The file gives the mesh size with two decimals: a size that would read
// 0.00 there is refused rather than written as no size at all.
std::string MeshText(double mesh)
{
    const std::string text = Number(mesh, 2);
    if (!(StrToFloat(text) > 0))
        throw InputError("The mesh size would read " + text +
                         " in the XTRACT file, which gives it with two decimals: an XTRACT file needs a mesh size "
                         "of at least 0.005 mm.");
    return text;
}

std::string PointLine(const TPOS& p)
{
    return "\t\t\t" + Number(p.X, 3) + ", " + Number(p.Y, 3);
}

// One shape: the outline's points, then its first point again to close it.
void Shape(Lines& out, const std::vector<TPOS>& pts, int n, const char* material, double cover, double mesh)
{
    const std::string mat = material;
    Add(out, {"", "\tBegin_Shape  "});
    out.push_back("\t\tMATERIAL = " + mat + " ");
    out.push_back("\t\tMESH = " + MeshText(mesh) + " ");
    out.push_back("\t\tCOVER = " + Number(cover, 2) + " ");
    out.push_back("\t\tMATERIAL_CORE = " + mat);
    Add(out, {"\t\tBegin_Line "});
    n = std::min(n, static_cast<int>(pts.size()));
    for (int i = 0; i < n; ++i)
        out.push_back(PointLine(pts[static_cast<size_t>(i)]));
    if (n > 0)
        out.push_back(PointLine(pts[0]));
    Add(out, {"\t\tEnd_Line", "\tEnd_Shape"});
}

void Bars(Lines& out, const SectionModel& m)
{
    const int n = std::min(m.NBAR, static_cast<int>(m.BARS.size()) - 1);
    if (n < 1)
        return;
    Add(out, {"", "\tBegin_Rebar"});
    for (int k = 1; k <= n; ++k) {
        const TBAR& b = m.BARS[static_cast<size_t>(k)];
        // The area keeps the format's own 3.14, not pi.
        const double area = b.DB * b.DB * 3.14 / 4;
        out.push_back("\t\t" + Number(b.X, 3) + ", " + Number(b.Y, 3) + ", " + Number(area, 3) + ", 0, rebar");
    }
    Add(out, {"\tEnd_Rebar"});
}

} // namespace

std::vector<std::string> XtractLines(const SectionModel& m)
{
    Lines out;
    Add(out, {"", "", "Begin_Global", "\tVER = 3.00", "\tUNITS = N-mm", "End_Global", ""});
    Materials(out);
    SectionHead(out);
    if (m.NCONC_POINT >= 1)
        Shape(out, m.CONC_POLY, m.NCONC_POINT, "Confined1", 35, m.MESH_SIZE);
    const int nsteel = std::min(m.NSTEELPOLY, static_cast<int>(m.STEEL_POLYS.size()) - 1);
    for (int k = 1; k <= nsteel; ++k) {
        const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(k)];
        Shape(out, s.PT, s.NPOINT, "BiLinear1", 0, m.MESH_SIZE);
    }
    Bars(out, m);
    Add(out, {"", "End_Section"});
    return out;
}

void EXPORT_XTARCT_FILE(const SectionModel& m, const std::string& path)
{
    WriteTextLines(path, XtractLines(m));
}

} // namespace korsec
