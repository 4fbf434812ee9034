#include "cli/MaterialsJson.h"

#include "model/LawChoice.h"
#include "util/Errors.h"
#include "util/TextFile.h"

namespace korsec::cli {

const char* const MATERIALS_OPTION_HELP =
    "grade library with laws (JSON): {\"concrete\": [{\"name\": \"C40\", \"law\": \"EC2_PARABOLA\", \"fcd\": 22.7, "
    "\"tension\": {\"law\": \"LINEAR\", \"fct\": 3.5}}], \"steel\": [{\"name\": \"STEEL1\", \"law\": \"BILINEAR\", "
    "\"Esh\": 2000}], \"core\": {\"law\": \"MANDER_CONFINED\", ...}}; grades by name, parameters by key (see "
    "`materials --text`; those left out take the law's suggested values), tables as \"points\": [[strain, "
    "stress], ...], no \"law\" for the default law";

namespace {

[[noreturn]] void Refuse(const std::string& where, const std::string& why)
{
    throw InputError(where + ": " + why);
}

double Number(const Json& v, const std::string& where)
{
    if (!v.is_number())
        Refuse(where, "a number is expected, not " + v.dump());
    return v.get<double>();
}

std::string Text(const Json& v, const std::string& where)
{
    if (!v.is_string())
        Refuse(where, "a text is expected, not " + v.dump());
    return v.get<std::string>();
}

std::vector<LawPoint> Points(const Json& v, const std::string& where)
{
    if (!v.is_array())
        Refuse(where, "a list of [strain, stress] pairs is expected");
    std::vector<LawPoint> points;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!v[i].is_array() || v[i].size() != 2)
            Refuse(at, "a pair [strain, stress] is expected, not " + v[i].dump());
        points.push_back({Number(v[i][0], at + "[0]"), Number(v[i][1], at + "[1]")});
    }
    return points;
}

void Tension(const Json& v, const std::string& where, LawRequest& r)
{
    if (v.is_null())
        return;
    if (!v.is_object())
        Refuse(where, "an object {\"law\": ..., \"fct\": ...} is expected");
    for (const auto& [key, value] : v.items()) {
        if (key == "law")
            r.tension = Text(value, where + ".law");
        else if (key == "fct")
            r.fct = Number(value, where + ".fct");
        else
            Refuse(where, "\"" + key + "\" is not a key of a tension branch (law, fct)");
    }
    if (!r.tension)
        Refuse(where, "\"law\" is missing (LINEAR or STIFFENING)");
}

// One grade or the core: its name (grades only), law, points, tension
// branch; every other key is a parameter of the law.
LawRequest Request(const Json& v, const std::string& where, bool named)
{
    if (!v.is_object())
        Refuse(where, "an object is expected, not " + v.dump());
    LawRequest r;
    r.where = where;
    if (named) {
        if (!v.contains("name"))
            Refuse(where, "\"name\" is missing");
        r.grade = Text(v["name"], where + ".name");
        r.where = where + " \"" + r.grade + "\"";
    }
    for (const auto& [key, value] : v.items()) {
        const std::string at = r.where + ": \"" + key + "\"";
        if (key == "name" && named)
            continue;
        if (key == "law")
            r.kind = Text(value, at);
        else if (key == "points")
            r.points = Points(value, at);
        else if (key == "tension")
            Tension(value, at, r);
        else
            r.values.emplace_back(key, Number(value, at));
    }
    return r;
}

std::vector<LawRequest> Requests(const Json& v, const std::string& where)
{
    if (!v.is_array())
        Refuse(where, "a list of grades is expected");
    std::vector<LawRequest> out;
    for (size_t i = 0; i < v.size(); ++i) {
        out.push_back(Request(v[i], where + "[" + std::to_string(i) + "]", true));
        for (size_t j = 0; j + 1 < out.size(); ++j)
            if (out[j].grade == out.back().grade)
                Refuse(out.back().where, "the grade is given twice");
    }
    return out;
}

} // namespace

MaterialLibrary ReadMaterialsJson(const std::string& path, std::string* bytes)
{
    std::string text;
    try {
        text = ReadFileBytes(path);
    } catch (const std::exception& e) {
        Refuse(path, e.what());
    }
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Refuse(path, std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object())
        Refuse(path, "a material library is an object with \"concrete\", \"steel\" and \"core\"");
    MaterialLibrary lib;
    try {
        for (const auto& [key, value] : doc.items()) {
            if (key == "concrete")
                lib.concrete = Requests(value, "concrete");
            else if (key == "steel")
                lib.steel = Requests(value, "steel");
            else if (key == "core")
                lib.core = Request(value, "core", false);
            else
                Refuse("\"" + key + "\"", "not a key of a material library (concrete, steel, core)");
        }
    } catch (const InputError& e) {
        Refuse(path, e.what());
    }
    if (bytes)
        *bytes = std::move(text);
    return lib;
}

Json LawJson(const LawSpec& law, bool concrete)
{
    Json out = Json::object();
    if (!law.kind.empty())
        out["law"] = law.kind;
    const LawKind* kind = concrete ? FindConcreteKind(law.kind) : FindSteelKind(law.kind);
    if (kind && kind->parameters.size() == law.values.size()) {
        for (size_t i = 0; i < law.values.size(); ++i)
            out[kind->parameters[i].key] = law.values[i];
    } else if (!law.values.empty()) {
        out["values"] = law.values; // a law this program cannot name the values of
    }
    if (!law.points.empty()) {
        Json points = Json::array();
        for (const LawPoint& p : law.points)
            points.push_back(Json::array({p.strain, p.stress}));
        out["points"] = points;
    }
    if (!law.tension.empty())
        out["tension"] = Json{{"law", law.tension}, {"fct", law.fct}};
    return out;
}

} // namespace korsec::cli
