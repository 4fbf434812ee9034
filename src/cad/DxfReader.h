#pragma once
// An ASCII DXF drawing read as what it is: a sequence of (group code, value)
// line pairs. Only the model-space entities of the ENTITIES section count
// (block definitions and paper space are not the section); an entity's data
// run from its code 0 to the next code 0, so a value line that happens to
// read "10" or "0" is never taken for a code.
//
// Scanning finds the polylines and circles and their layers; numbers are
// converted only when an entity is read, so a bad number stops the import
// exactly where the reader meets it.
#include "model/SectionModel.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korsec {

struct DxfPair {
    int code = 0;
    size_t line = 0; // index of the value line in the file, from 0
    std::string_view value;
};

// A polyline (LWPOLYLINE, or POLYLINE with its VERTEX entities up to SEQEND)
// or a circle: the range [begin, end) of its pairs.
struct DxfEntityRef {
    size_t begin = 0, end = 0;
    std::string layer;
};

struct DxfDrawing {
    std::vector<DxfPair> pairs;          // views into the drawing's text
    std::vector<DxfEntityRef> polylines; // file order
    std::vector<DxfEntityRef> circles;   // file order
    // Circles inside the blocks that model space inserts (also through
    // blocks inserted in blocks), counted once per insertion: not read.
    size_t circlesInBlocks = 0;
    // The drawing's units: $INSUNITS of the HEADER section (0, unitless,
    // when it has none) and the line of its value (0 when it has none).
    int insunits = 0;
    int insunitsLine = 0;
};

// Layer and block names compare as CAD programs compare them: regardless of
// the case of ASCII letters.
bool SameDxfName(std::string_view a, std::string_view b);

// The largest bulge magnitude read: an arc 0.0002 degrees short of a full
// circle. Beyond it the arc is not a section's edge but a number's overflow.
constexpr double MAX_DXF_BULGE = 1e6;

// Splits the text into lines (ends CR LF, LF or CR) and pairs each group
// code line (an integer, blanks allowed) with the value line after it, up to
// the end-of-file marker. A code line that is not an integer throws
// ConversionError naming the line; a last code without its value (a cut
// file) is dropped. The lines are read in place: a drawing of millions of
// lines is never copied line by line.
std::vector<DxfPair> ReadDxfPairs(std::string_view text);

// Pairs the lines and finds the model-space polylines (2-D, 3-D; not meshes)
// and circles of the ENTITIES section, counts the circles of the blocks it
// inserts, and reads $INSUNITS of the HEADER section (an integer, else
// ConversionError naming its line). The text must outlive the result.
DxfDrawing ScanDxfDrawing(std::string_view text);

// The points of a polyline in world coordinates: bulges flattened into
// chords of at most 15 degrees, entities with a mirrored extrusion brought
// into world coordinates. Throws ConversionError at a value that is not a
// number, FileError at a bulge beyond MAX_DXF_BULGE.
std::vector<TPOS> ReadDxfPolyline(const DxfDrawing& dwg, const DxfEntityRef& e);

// A circle's centre (world coordinates) and diameter, twice the radius read;
// missing values are zero. Throws ConversionError like the polyline reader.
TBAR ReadDxfCircle(const DxfDrawing& dwg, const DxfEntityRef& e);

// An entity as a message names it: its type and handle ("CIRCLE with handle
// 2B", or "CIRCLE" when it has no handle).
std::string DxfEntityName(const DxfDrawing& dwg, const DxfEntityRef& e);
// The line (from 1) of the entity's first value of group code `code` among
// its own pairs, or of its type when it has none (or for code 0).
int DxfEntityLine(const DxfDrawing& dwg, const DxfEntityRef& e, int code = 0);
// That value's text, trimmed; empty when the entity has none.
std::string DxfEntityText(const DxfDrawing& dwg, const DxfEntityRef& e, int code);

// Text of a byte-order-marked file as 8-bit text: a UTF-8 mark is dropped,
// UTF-16 text becomes UTF-8; anything else is kept as it is.
std::string DecodeDxfText(const std::string& bytes);

} // namespace korsec
