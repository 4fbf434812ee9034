#pragma once
// The XTRACT export: an input file for the XTRACT section-analysis program.
// Fixed global, material and builder blocks, then one shape per outline
// (concrete first, then each steel outline) and the bars. Only the geometry
// and MESH_SIZE come from the model.
#include "model/SectionModel.h"

#include <string>
#include <vector>

namespace korsec {

extern const char* const XTRACT_FILE_FILTER; // "*.sec|*.sec"

// The file's lines, exactly as written (tabs and trailing blanks included).
std::vector<std::string> XtractLines(const SectionModel& m);

// Builds the lines and writes them to the name exactly as given, CR LF.
// Throws FileError when the file cannot be created.
void EXPORT_XTARCT_FILE(const SectionModel& m, const std::string& path);

} // namespace korsec
