#pragma once
// A grade library with laws as a script gives it: for some grades, found by
// name, a law by key with parameters by key, table points, a tension
// branch; and a law for the confined core. What a request leaves out takes
// the values the law suggests for that grade (LawChoice.h).
#include "model/MaterialLaws.h"
#include "model/SectionModel.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korsec {

struct LawRequest {
    std::string where;                                  // how messages name the request: "concrete[0] \"C40\"", "core"
    std::string grade;                                  // the grade's name ("" for the core)
    std::string kind;                                   // "" the default law
    std::vector<std::pair<std::string, double>> values; // by parameter key, as given
    std::optional<std::vector<LawPoint>> points;
    std::optional<std::string> tension; // a tension branch's key
    std::optional<double> fct;          // its cracking strength (suggested when left out)
};

struct MaterialLibrary {
    std::vector<LawRequest> concrete, steel;
    std::optional<LawRequest> core;
    bool Empty() const { return concrete.empty() && steel.empty() && !core; }
};

// The law a request stands for, for that grade. Throws InputError starting
// with the request's `where`: an unknown law or tension branch, a parameter
// the law does not take (naming it and listing the law's keys), points for a
// law that is no table, a tension branch on steel, or a law MakeConcreteLaw /
// MakeSteelLaw refuses.
LawSpec ResolveConcreteRequest(const LawRequest& r, const TMAT& grade);
LawSpec ResolveSteelRequest(const LawRequest& r, const TMAT& grade);

// Sets the laws of M's grades (every grade of a request's name) and of its
// core, whose suggestions come from the concrete grade CORE_GRADE (index in
// CONC_MATS). Throws InputError for a name that is no grade of the section,
// a core law for a section without a core, or a request refused as above;
// M is then unchanged.
void ApplyMaterialLibrary(SectionModel& m, const MaterialLibrary& lib, int coreGrade);
// The same for a library read from a file: its refusals begin with the
// file's name, "lib.json: ...".
void ApplyMaterialLibrary(SectionModel& m, const MaterialLibrary& lib, int coreGrade, const std::string& source);

} // namespace korsec
