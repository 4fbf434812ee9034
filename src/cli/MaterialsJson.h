#pragma once
// The grade library with laws of --materials FILE.json:
//   {"concrete": [{"name": "C40", "law": "EC2_PARABOLA", "fcd": 22.7, "n": 2,
//                  "tension": {"law": "LINEAR", "fct": 3.5}}, ...],
//    "steel":    [{"name": "STEEL1", "law": "BILINEAR", "Es": 200000, ...}],
//    "core":     {"law": "MANDER_CONFINED", "fco": 30, ...}}
// Grades are matched by name; a law's parameters by their keys (those left
// out take the values the law suggests for the grade); a table's points as
// "points": [[strain, stress], ...]; no "law" is the default law.
#include "cli/Cli.h"
#include "model/MaterialLibrary.h"

#include <string>

namespace korsec::cli {

// The help of --materials.
extern const char* const MATERIALS_OPTION_HELP;

// The library of FILE. Throws InputError "FILE: <field>: why" for a file that
// cannot be read, is no JSON, or holds a key or value out of place. The
// file's bytes go to `bytes` when asked for.
MaterialLibrary ReadMaterialsJson(const std::string& path, std::string* bytes = nullptr);

// The law of a grade or core in the same form ("law" absent for the default).
Json LawJson(const LawSpec& law, bool concrete);

} // namespace korsec::cli
