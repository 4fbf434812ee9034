#include "model/MaterialLibrary.h"

#include "model/LawChoice.h"
#include "util/Errors.h"

#include <algorithm>

namespace korsec {

namespace {

std::string KeyList(const std::vector<LawParameter>& parameters)
{
    std::string text;
    for (const LawParameter& p : parameters)
        text += (text.empty() ? "" : ", ") + std::string(p.key);
    return text.empty() ? "none" : text;
}

std::string KindList(const std::vector<LawKind>& kinds)
{
    std::string text;
    for (const LawKind& k : kinds)
        if (*k.key)
            text += (text.empty() ? "" : ", ") + std::string(k.key);
    return text;
}

std::string KindName(const std::string& kind)
{
    return kind.empty() ? "the default law" : "the law " + kind;
}

// The suggested law with the request's parameters, points and branch in it.
LawSpec Fill(const LawRequest& r, const TMAT& g, bool concrete)
{
    const std::vector<LawKind>& kinds = concrete ? ConcreteLawKinds() : SteelLawKinds();
    const LawKind* kind = concrete ? FindConcreteKind(r.kind) : FindSteelKind(r.kind);
    if (!kind)
        throw InputError(r.where + ": \"law\" \"" + r.kind + "\" is not a " + (concrete ? "concrete" : "steel") +
                         " law; the laws are " + KindList(kinds) + " (or none for the default law)");
    LawSpec s = concrete ? SuggestedConcreteLaw(r.kind, g) : SuggestedSteelLaw(r.kind, g);
    for (const auto& entry : r.values) {
        const std::string& key = entry.first;
        const double value = entry.second;
        const auto p = std::find_if(kind->parameters.begin(), kind->parameters.end(),
                                    [&key](const LawParameter& q) { return key == q.key; });
        if (p == kind->parameters.end())
            throw InputError(r.where + ": \"" + key + "\" is not a parameter of " + KindName(r.kind) +
                             "; its parameters are " + KeyList(kind->parameters));
        s.values[static_cast<size_t>(p - kind->parameters.begin())] = value;
    }
    if (r.points) {
        if (!kind->table)
            throw InputError(r.where + ": \"points\": " + KindName(r.kind) + " takes no table of points");
        s.points = *r.points;
    }
    if (r.tension) {
        if (!concrete)
            throw InputError(r.where + ": \"tension\": a steel law takes no tension branch");
        const std::vector<LawKind>& branches = TensionBranchKinds();
        if (std::none_of(branches.begin(), branches.end(), [&](const LawKind& b) { return *r.tension == b.key; }))
            throw InputError(r.where + ": \"tension\": \"law\" \"" + *r.tension +
                             "\" is not a tension branch; the branches are " + KindList(branches));
        s.tension = *r.tension;
        s.fct = r.fct ? *r.fct : SuggestedCrackingStrength(g);
    }
    return s;
}

template <class Make> LawSpec Checked(const LawRequest& r, const LawSpec& s, Make make)
{
    try {
        make(s);
    } catch (const InputError& e) {
        throw InputError(r.where + ": " + e.what());
    } catch (const ArithmeticError& e) {
        throw InputError(r.where + ": " + e.what());
    }
    return s;
}

std::string GradeNames(const std::vector<TMAT>& grades, int n)
{
    std::string text;
    for (int i = 1; i <= n && i < static_cast<int>(grades.size()); ++i)
        text += (text.empty() ? "" : ", ") + grades[static_cast<size_t>(i)].NAME;
    return text;
}

// Every grade of the request's name gets its law; none is refused.
void SetGradeLaws(std::vector<TMAT>& grades, int n, const LawRequest& r, bool concrete)
{
    bool found = false;
    for (int i = 1; i <= n && i < static_cast<int>(grades.size()); ++i) {
        TMAT& g = grades[static_cast<size_t>(i)];
        if (g.NAME != r.grade)
            continue;
        g.LAW = concrete ? ResolveConcreteRequest(r, g) : ResolveSteelRequest(r, g);
        found = true;
    }
    if (!found)
        throw InputError(r.where + ": the section has no " + (concrete ? "concrete" : "steel") + " grade \"" + r.grade +
                         "\"; its grades are " + GradeNames(grades, n));
}

} // namespace

LawSpec ResolveConcreteRequest(const LawRequest& r, const TMAT& grade)
{
    return Checked(r, Fill(r, grade, true), [&](const LawSpec& s) { MakeConcreteLaw(grade, s); });
}

LawSpec ResolveSteelRequest(const LawRequest& r, const TMAT& grade)
{
    return Checked(r, Fill(r, grade, false), [&](const LawSpec& s) { MakeSteelLaw(grade, s); });
}

void ApplyMaterialLibrary(SectionModel& m, const MaterialLibrary& lib, int coreGrade)
{
    // All or nothing: the laws are formed on copies of the grades.
    std::vector<TMAT> concrete = m.CONC_MATS, steel = m.STEEL_MATS;
    LawSpec core = m.CORE_LAW;
    for (const LawRequest& r : lib.concrete)
        SetGradeLaws(concrete, m.NCONCMAT, r, true);
    for (const LawRequest& r : lib.steel)
        SetGradeLaws(steel, m.NSTEELMAT, r, false);
    if (lib.core) {
        if (m.NCORE_POINT <= 0)
            throw InputError(lib.core->where + ": the section has no confined core");
        if (coreGrade < 1 || coreGrade > m.NCONCMAT || coreGrade >= static_cast<int>(concrete.size()))
            throw InputError(lib.core->where + ": the concrete grade " + std::to_string(coreGrade) +
                             " is not in the grade list");
        core = ResolveConcreteRequest(*lib.core, concrete[static_cast<size_t>(coreGrade)]);
    }
    m.CONC_MATS = std::move(concrete);
    m.STEEL_MATS = std::move(steel);
    m.CORE_LAW = std::move(core);
}

void ApplyMaterialLibrary(SectionModel& m, const MaterialLibrary& lib, int coreGrade, const std::string& source)
{
    try {
        ApplyMaterialLibrary(m, lib, coreGrade);
    } catch (const InputError& e) {
        throw InputError(source + ": " + e.what());
    }
}

} // namespace korsec
