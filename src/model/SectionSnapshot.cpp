#include "model/SectionSnapshot.h"

#include <algorithm>
#include <string>

namespace korsec {

namespace {

bool Same(const TPOS& a, const TPOS& b)
{
    return a.X == b.X && a.Y == b.Y;
}

bool Same(const TBAR& a, const TBAR& b)
{
    return a.X == b.X && a.Y == b.Y && a.DB == b.DB && a.RS == b.RS && a.RE == b.RE;
}

bool Same(const TPOLYSHAPE& a, const TPOLYSHAPE& b)
{
    return a.NPOINT == b.NPOINT && a.CX == b.CX && a.CY == b.CY && a.GAREA == b.GAREA &&
           std::equal(a.PT.begin(), a.PT.end(), b.PT.begin(), b.PT.end(),
                      [](const TPOS& p, const TPOS& q) { return Same(p, q); });
}

bool Same(const TMAT& a, const TMAT& b)
{
    return a.FCU == b.FCU && a.EC == b.EC && a.EPS_0 == b.EPS_0 && a.FC == b.FC && a.NAME == b.NAME &&
           a.EPS_CU == b.EPS_CU && a.FY1 == b.FY1 && a.FY == b.FY && a.ES == b.ES && a.LAW == b.LAW;
}

template <class T> bool Same(const std::vector<T>& a, const std::vector<T>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T& p, const T& q) { return Same(p, q); });
}

template <class T> std::size_t Storage(const std::vector<T>& v)
{
    return v.capacity() * sizeof(T);
}

// A text's storage beyond the string's own buffer.
std::size_t Storage(const std::string& text)
{
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

// What a law holds beyond its own size.
std::size_t Storage(const LawSpec& law)
{
    return Storage(law.values) + Storage(law.points) + Storage(law.kind) + Storage(law.tension);
}

} // namespace

SectionSnapshot CaptureSection(const SectionModel& m, const GradeChoice& grades)
{
    SectionSnapshot s;
    s.CONC_POLY = m.CONC_POLY;
    s.NCONC_POINT = m.NCONC_POINT;
    s.STEEL_POLYS = m.STEEL_POLYS;
    s.NSTEELPOLY = m.NSTEELPOLY;
    s.REBAR_POLY = m.REBAR_POLY;
    s.NREBAR_POINT = m.NREBAR_POINT;
    s.CORE_POLY = m.CORE_POLY;
    s.NCORE_POINT = m.NCORE_POINT;
    s.CORE_LAW = m.CORE_LAW;
    s.BARS = m.BARS;
    s.NBAR = m.NBAR;
    s.CONC_MATS = m.CONC_MATS;
    s.NCONCMAT = m.NCONCMAT;
    s.STEEL_MATS = m.STEEL_MATS;
    s.NSTEELMAT = m.NSTEELMAT;
    s.CONC_CX = m.CONC_CX;
    s.CONC_CY = m.CONC_CY;
    s.STEEL_CX = m.STEEL_CX;
    s.STEEL_CY = m.STEEL_CY;
    s.SECTION_OX = m.SECTION_OX;
    s.SECTION_OY = m.SECTION_OY;
    s.MESH_KEPT = m.MESH_REV != 0;
    s.GRADES = grades;
    return s;
}

void RestoreSection(SectionModel& m, const SectionSnapshot& s)
{
    m.CONC_POLY = s.CONC_POLY;
    m.NCONC_POINT = s.NCONC_POINT;
    m.STEEL_POLYS = s.STEEL_POLYS;
    m.NSTEELPOLY = s.NSTEELPOLY;
    m.REBAR_POLY = s.REBAR_POLY;
    m.NREBAR_POINT = s.NREBAR_POINT;
    m.CORE_POLY = s.CORE_POLY;
    m.NCORE_POINT = s.NCORE_POINT;
    m.CORE_LAW = s.CORE_LAW;
    m.BARS = s.BARS;
    m.NBAR = s.NBAR;
    m.CONC_MATS = s.CONC_MATS;
    m.NCONCMAT = s.NCONCMAT;
    m.STEEL_MATS = s.STEEL_MATS;
    m.NSTEELMAT = s.NSTEELMAT;
    m.CONC_CX = s.CONC_CX;
    m.CONC_CY = s.CONC_CY;
    m.STEEL_CX = s.STEEL_CX;
    m.STEEL_CY = s.STEEL_CY;
    m.SECTION_OX = s.SECTION_OX;
    m.SECTION_OY = s.SECTION_OY;
    // A kept mesh is stamped with a revision the edit below leaves behind,
    // so it reads as out of date and is made again on demand.
    ++m.SECTION_REV;
    m.MESH_REV = s.MESH_KEPT ? m.SECTION_REV : 0;
    SectionEdited(m);
    m.NSEL_BAR = 0; // the selected indices may name bars the restored section lacks
}

bool SameSection(const SectionSnapshot& a, const SectionSnapshot& b)
{
    return a.NCONC_POINT == b.NCONC_POINT && a.NSTEELPOLY == b.NSTEELPOLY && a.NREBAR_POINT == b.NREBAR_POINT &&
           a.NBAR == b.NBAR && a.NCONCMAT == b.NCONCMAT && a.NSTEELMAT == b.NSTEELMAT && a.CONC_CX == b.CONC_CX &&
           a.CONC_CY == b.CONC_CY && a.STEEL_CX == b.STEEL_CX && a.STEEL_CY == b.STEEL_CY &&
           a.SECTION_OX == b.SECTION_OX && a.SECTION_OY == b.SECTION_OY && a.MESH_KEPT == b.MESH_KEPT &&
           a.GRADES == b.GRADES && Same(a.CONC_POLY, b.CONC_POLY) && Same(a.STEEL_POLYS, b.STEEL_POLYS) &&
           Same(a.REBAR_POLY, b.REBAR_POLY) && Same(a.BARS, b.BARS) && Same(a.CONC_MATS, b.CONC_MATS) &&
           Same(a.STEEL_MATS, b.STEEL_MATS) && a.NCORE_POINT == b.NCORE_POINT && Same(a.CORE_POLY, b.CORE_POLY) &&
           a.CORE_LAW == b.CORE_LAW;
}

std::size_t SnapshotBytes(const SectionSnapshot& s)
{
    std::size_t bytes = sizeof(s) + Storage(s.CONC_POLY) + Storage(s.STEEL_POLYS) + Storage(s.REBAR_POLY) +
                        Storage(s.CORE_POLY) + Storage(s.CORE_LAW) + Storage(s.BARS) + Storage(s.CONC_MATS) +
                        Storage(s.STEEL_MATS);
    for (const TPOLYSHAPE& p : s.STEEL_POLYS)
        bytes += Storage(p.PT);
    for (const std::vector<TMAT>* mats : {&s.CONC_MATS, &s.STEEL_MATS})
        for (const TMAT& mat : *mats)
            bytes += Storage(mat.NAME) + Storage(mat.LAW);
    return bytes;
}

} // namespace korsec
