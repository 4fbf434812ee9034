#include "model/SectionModel.h"

#include "model/Materials.h"

namespace korsec {

void StartUp(SectionModel& m)
{
    GEN_MAT(m);
    m.ACAD_PROGID = "autocad.application.20";
    m.DISPLAY_FLAGS.assign(7, true);
    m.DISPLAY_FLAGS[0] = false;
    m.MESH_SIZE = 100.0;
    m.SEC_LINES.clear();
    m.DXF_LINES.clear();
    m.PM_NSTEP = 30;
    m.MM_NSTEP = 24;
    m.CRIT_FORCE = 0;
    m.NFORCE = 0;
    SetLength(m.FORCES, 0);
}

void CLEAR_MESH(SectionModel& m)
{
    m.NFIB = 0;
    SetLength(m.FIBS, 0);
    m.NCFIB = 0;
    SetLength(m.CFIBS, 0);
    m.NSHELL = 0;
    SetLength(m.SHELLS, 0);
    m.NSEL_BAR = 0;
}

static void ClearNodes(SectionModel& m)
{
    m.NGRID_NODE = m.NCONC_LINE_NODE = m.NSTEEL_LINE_NODE = m.NKEY_NODE = m.NMASS_NODE = 0;
    SetLength(m.GRID_NODES, 0);
    SetLength(m.CONC_LINE_NODES, 0);
    SetLength(m.STEEL_LINE_NODES, 0);
    SetLength(m.KEY_NODES, 0);
    SetLength(m.MASS_NODES, 0);
}

void SectionEdited(SectionModel& m)
{
    ++m.SECTION_REV;
    const int selected = m.NSEL_BAR;
    CLEAR_MESH(m);
    ClearNodes(m);
    m.NSEL_BAR = selected;
}

bool MeshOutOfDate(const SectionModel& m)
{
    return m.MESH_REV != 0 && m.MESH_REV != m.SECTION_REV;
}

bool CheckIsCurrent(const SectionModel& m)
{
    return m.CHECK_REV == 0 || m.CHECK_REV == m.SECTION_REV;
}

void ClearCheckResults(SectionModel& m)
{
    for (TFORCE& f : m.FORCES) {
        f.LOAD_FRACTION = 0;
        f.CHECK = LoadCheck::NotChecked; // else a cleared fraction would read as a solved 0, NG
        f.LIMIT.clear();
    }
    m.CRIT_FORCE = 0;
    m.CHECK_REV = 0;
}

void ClearCore(SectionModel& m)
{
    m.NCORE_POINT = 0;
    m.CORE_POLY.assign(1, TPOS{});
    m.CORE_LAW = LawSpec{};
}

void CLEAR_MODEL(SectionModel& m)
{
    CLEAR_MESH(m);
    ClearNodes(m);
    m.NBAR = 0;
    SetLength(m.BARS, 0);
    m.NCONC_POINT = 0;
    SetLength(m.CONC_POLY, 0);
    ClearCore(m);
    m.NREBAR_POINT = 0;
    SetLength(m.REBAR_POLY, 0);
    m.NSTEELPOLY = 0;
    SetLength(m.STEEL_POLYS, 0);
    m.VIEW_SCALE = 1;
}

void DeleteSteelSectionReset(SectionModel& m)
{
    CLEAR_MESH(m);
    ClearNodes(m);
    m.NSTEELPOLY = 0;
    SetLength(m.STEEL_POLYS, 0);
}

bool AddSelectedBar(SectionModel& m, int bar)
{
    if (m.NSEL_BAR >= SEL_BARS_CAPACITY)
        return false;
    m.SEL_BARS[static_cast<size_t>(++m.NSEL_BAR)] = bar;
    return true;
}

} // namespace korsec
