#include "cad/DxfExport.h"

#include "util/Errors.h"
#include "util/Format.h"
#include "util/TextFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korsec {
namespace {

// The head, two lines per group, exactly as earlier versions wrote it (readers
// of our drawings rely on the unpadded and padded codes as they stand).
const char* const DXF_HEAD[] = {
    "0",   "SECTION", "2",   "HEADER",     "9",   "$LTSCALE",
    "40",  "30",      "0",   "ENDSEC",     "0",   "SECTION",
    "  2", "TABLES",  "0",   "TABLE",      "  2", "STYLE",
    " 70", "1",       "  0", "STYLE",      "  2", "ETABS",
    " 70", "0",       " 40", "0.0",        " 41", "1.0",
    " 50", "0.0",     " 71", "     0",     " 42", "0.2",
    "  3", " ",       "  4", "gbcbig.shx", "  0", "ENDTAB",
    "0",   "TABLE",   "2",   "LTYPE",      "0",   "LTYPE",
    "2",   "DASH",    "70",  "0",          "3",   "ISO dash space __    __    __    __    __    __",
    "72",  "65",      "73",  "2",          "40",  "30.0",
    "49",  "12.0",    "49",  "-18.0",      "  0", "ENDTAB",
    "  0", "TABLE",   "  2", "LAYER",      " 70", "18"};

struct LayerEntry {
    const char* name;
    const char* colour;
};
const LayerEntry DXF_LAYERS[] = {{"POLY", "2"}, {"REBAR", "7"}};

std::string Coordinate(double v)
{
    if (!std::isfinite(v))
        throw ArithmeticError("The section has a coordinate that is not a number; it cannot be written as a drawing");
    return FormatF(v, 3);
}

// The radius in single precision, as the circle writer takes it.
float Radius(double diameter)
{
    const double r = diameter / 2;
    if (!(std::fabs(r) <= std::numeric_limits<float>::max()))
        throw ArithmeticError("A bar diameter is out of range; the section cannot be written as a drawing");
    return static_cast<float>(r);
}

} // namespace

void DxfWriter::Add(std::initializer_list<const char*> lines)
{
    for (const char* l : lines)
        lines_.emplace_back(l);
}

std::string DxfWriter::NextHandle()
{
    return FormatD(++handle_);
}

void DxfWriter::DRAW_DXF_HEADER()
{
    lines_.insert(lines_.end(), std::begin(DXF_HEAD), std::end(DXF_HEAD));
    for (const LayerEntry& layer : DXF_LAYERS) {
        Add({"  0 ", "LAYER", "  2 ", layer.name, " 70", "     0", " 62", layer.colour, "  6", "CONTINUOUS"});
    }
    Add({"  0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "  2", "ENTITIES"});
}

void DxfWriter::DRAW_DXF_POLY(int npt, const std::vector<TPOS>& pt, const std::string& layer)
{
    Add({"0", "POLYLINE", "5"});
    lines_.push_back(NextHandle());
    Add({"8"});
    lines_.push_back(layer);
    Add({"66", "1", "70", "1"});
    const int n = std::min(npt, static_cast<int>(pt.size()));
    for (int i = 0; i < n; ++i) {
        const TPOS& p = pt[static_cast<size_t>(i)];
        Add({"0", "VERTEX", "5"});
        lines_.push_back(NextHandle());
        Add({"8", "0", "10"});
        lines_.push_back(Coordinate(p.X));
        Add({"20"});
        lines_.push_back(Coordinate(p.Y));
        Add({"30", "0"});
    }
    Add({"0", "SEQEND", "5"});
    lines_.push_back(NextHandle());
    Add({"8", "0"});
}

void DxfWriter::DRAW_DXF_CIRCLE(const TPOS& pt, float dia, const std::string& layer)
{
    Add({"0", "CIRCLE", "5"});
    lines_.push_back(NextHandle());
    Add({"8"});
    lines_.push_back(layer);
    Add({"10"});
    lines_.push_back(Coordinate(pt.X));
    Add({"20"});
    lines_.push_back(Coordinate(pt.Y));
    Add({"30", "0.00", "40"});
    lines_.push_back(Coordinate(dia));
}

void DxfWriter::DRAW_DXF_ENDER()
{
    Add({"0", "ENDSEC", "  0", "EOF"});
}

void BuildDxfLines(const SectionModel& m, std::vector<std::string>& DXF_LINES)
{
    DXF_LINES.clear();
    DxfWriter w(DXF_LINES);
    w.DRAW_DXF_HEADER();
    w.DRAW_DXF_POLY(m.NCONC_POINT, m.CONC_POLY, "POLY");
    const int nsteel = std::min(m.NSTEELPOLY, static_cast<int>(m.STEEL_POLYS.size()) - 1);
    for (int k = 1; k <= nsteel; ++k) {
        const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(k)];
        w.DRAW_DXF_POLY(s.NPOINT, s.PT, "STEEL");
    }
    const int nbar = std::min(m.NBAR, static_cast<int>(m.BARS.size()) - 1);
    for (int k = 1; k <= nbar; ++k) {
        const TBAR& b = m.BARS[static_cast<size_t>(k)];
        w.DRAW_DXF_CIRCLE({b.X, b.Y}, Radius(b.DB), "REBAR");
    }
    if (m.NCORE_POINT > 0)
        w.DRAW_DXF_POLY(m.NCORE_POINT, m.CORE_POLY, "CORE");
    w.DRAW_DXF_ENDER();
}

void ExportDxfFile(SectionModel& m, const std::string& path)
{
    BuildDxfLines(m, m.DXF_LINES);
    WriteTextLines(path, m.DXF_LINES);
}

} // namespace korsec
