#pragma once
// The DXF export: the concrete outline as a closed polyline on layer "POLY",
// each steel outline on layer "STEEL", each bar as a circle on layer "REBAR",
// then a confined core's outline as a closed polyline on layer "CORE".
// Group code lines keep the exact widths the format has always had; numbers
// have three decimals; the file ends every line with CR LF.
#include "model/SectionModel.h"

#include <string>
#include <vector>

namespace korsec {

// Appends the drawing's parts to a line list, numbering the entities from
// handle 10001 on.
class DxfWriter {
  public:
    explicit DxfWriter(std::vector<std::string>& lines) : lines_(lines) {}

    // The HEADER and TABLES sections and the start of ENTITIES.
    void DRAW_DXF_HEADER();
    // A closed polyline of the first npt points of pt (not repeating the first).
    void DRAW_DXF_POLY(int npt, const std::vector<TPOS>& pt, const std::string& layer);
    // A circle; `dia` carries the radius, in single precision.
    void DRAW_DXF_CIRCLE(const TPOS& pt, float dia, const std::string& layer);
    // The end of ENTITIES and the end-of-file marker.
    void DRAW_DXF_ENDER();

  private:
    void Add(std::initializer_list<const char*> lines);
    std::string NextHandle();

    std::vector<std::string>& lines_;
    int handle_ = 10000;
};

// The whole drawing of the section into DXF_LINES (emptied first). A
// coordinate that is not finite throws ArithmeticError.
void BuildDxfLines(const SectionModel& m, std::vector<std::string>& DXF_LINES);

// The export after the file dialog: builds DXF_LINES and writes them to the
// name exactly as given. Throws FileError when the file cannot be created.
void ExportDxfFile(SectionModel& m, const std::string& path);

} // namespace korsec
