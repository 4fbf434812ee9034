#pragma once
// The one section model: outlines, bars, grades, load combinations, mesh and
// fibers, with the derived values and the main window's view state. Every
// collection keeps its own count. 1-based collections hold count + 1
// elements (element 0 unused); the point lists CONC_POLY, REBAR_POLY and
// TPOLYSHAPE::PT are 0-based with one spare slot (N vertices in N + 1 slots)
// and are implicitly closed. Outlines and bars are in the input frame, fibers
// and check points in the section frame (origin SECTION_OX, SECTION_OY).
#include "model/MaterialLaws.h"

#include <array>
#include <string>
#include <vector>

namespace korsec {

struct TPOS {
    double X = 0, Y = 0;
};

struct TBAR {
    double X = 0, Y = 0, DB = 0;
    int RS = 0, RE = 0; // DXF import scratch: first and last line of the circle entity
};

struct TPOLYSHAPE {
    std::vector<TPOS> PT{TPOS{}}; // 0-based, NPOINT + 1 slots
    int NPOINT = 0;
    double CX = 0, CY = 0, GAREA = 0;
};

// A grade's choice of stress-strain law: the law's key with its parameters
// in the order model/LawChoice.h lists them, a table's points, and for
// concrete a tension branch. The empty key is the program's default law,
// formed from the grade's own values (concrete FC, EPS_0; steel FY1); with
// no tension branch either, the grade analyses exactly as it always has.
struct LawSpec {
    std::string kind;             // "" the default law
    std::vector<double> values;   // the kind's parameters
    std::vector<LawPoint> points; // the table kinds' points
    std::string tension;          // concrete: "" none, else a tension-branch key
    double fct = 0;               // the tension branch's cracking strength (MPa)
    bool IsDefault() const { return kind.empty() && tension.empty(); }
    bool operator==(const LawSpec&) const = default;
};

struct TMAT {
    double FCU = 0, EC = 0, EPS_0 = 0, FC = 0;
    std::string NAME;
    double EPS_CU = 0, FY1 = 0, FY = 0, ES = 0;
    LawSpec LAW;
};

// What the member check made of a combination: not checked (or its load
// changed since), solved (LOAD_FRACTION is its load fraction), failed (the
// solver gave no load fraction), or no load (every component zero: no load
// fraction).
enum class LoadCheck { NotChecked, Solved, Failed, NoLoad };

struct TFORCE {
    double P = 0, MX = 0, MY = 0;
    std::string COMB_NAME;
    double LOAD_FRACTION = 0;
    LoadCheck CHECK = LoadCheck::NotChecked;
    // Of a solved combination of a section with laws of its own: the
    // ultimate strain that governed, where not the concrete's compression
    // ("bar 7, tension 0.05000"); empty otherwise.
    std::string LIMIT;
};

struct TNODE {
    double PX = 0, PY = 0;
    bool USED = false;
};

struct TSHELL {
    double AX = 0, AY = 0, BX = 0, BY = 0, CX = 0, CY = 0;
    int P1 = 0, P2 = 0, P3 = 0;
    double OX = 0, OY = 0;
    bool USED = false;
    double AREA = 0;
    int MAT = 0, MATTY = 0;
    bool CORE = false; // a concrete triangle inside the confined core
};

struct TFIB {
    double X = 0, Y = 0, X1 = 0, Y1 = 0;
    double STRESS = 0, EPS = 0, AREA = 0, DB = 0;
    int TY = 0, MAT = 0;
    std::array<TPOS, 5> POS{}; // entries 1..4 used
    int SHAPE = 0;
    double E = 0, FC = 0, EPS_0 = 0, FY1 = 0;
    bool CORE = false; // a concrete fiber of the confined core
};

struct TCFIB {
    double X = 0, Y = 0, EPS = 0;
};

// The project block of the printed reports, entered once in "Project
// Information" and kept with the section: free texts (UTF-8), empty until
// typed.
struct TPROJECT {
    std::string PROJECT, JOB_NO, MEMBER, ENGINEER, CHECKER, DATE;
    bool operator==(const TPROJECT&) const = default;
};

constexpr int SEL_BARS_CAPACITY = 10000;
constexpr int LINE_FIELDS_CAPACITY = 51;

// Fiber kinds (TFIB::TY) and shell material kinds (TSHELL::MATTY).
constexpr int FIB_CONCRETE = 1;
constexpr int FIB_STEEL = 2;
constexpr int FIB_REBAR = 3;

struct SectionModel {
    // Outlines and bars (input frame).
    std::vector<TPOS> CONC_POLY{TPOS{}};
    int NCONC_POINT = 0;
    std::vector<TPOLYSHAPE> STEEL_POLYS{TPOLYSHAPE{}};
    int NSTEELPOLY = 0;
    std::vector<TPOS> REBAR_POLY{TPOS{}};
    int NREBAR_POINT = 0;
    std::vector<TBAR> BARS{TBAR{}};
    int NBAR = 0;
    // The confined core: an outline inside the concrete outline (0-based,
    // N vertices in N + 1 slots, input frame) whose concrete follows
    // CORE_LAW (the default key: the concrete grade's own law). No core
    // while NCORE_POINT is 0.
    std::vector<TPOS> CORE_POLY{TPOS{}};
    int NCORE_POINT = 0;
    LawSpec CORE_LAW;

    // Grades and load combinations.
    std::vector<TMAT> CONC_MATS{TMAT{}};
    int NCONCMAT = 0;
    std::vector<TMAT> STEEL_MATS{TMAT{}};
    int NSTEELMAT = 0;
    std::vector<TFORCE> FORCES{TFORCE{}};
    int NFORCE = 0;

    // The project the section belongs to (printed on every report).
    TPROJECT PROJECT_INFO;

    // Mesh nodes (input frame).
    std::vector<TNODE> GRID_NODES{TNODE{}};
    int NGRID_NODE = 0;
    std::vector<TNODE> CONC_LINE_NODES{TNODE{}};
    int NCONC_LINE_NODE = 0;
    std::vector<TNODE> STEEL_LINE_NODES{TNODE{}};
    int NSTEEL_LINE_NODE = 0;
    std::vector<TNODE> KEY_NODES{TNODE{}};
    int NKEY_NODE = 0;
    std::vector<TNODE> MASS_NODES{TNODE{}};
    int NMASS_NODE = 0;

    // Triangles (input frame), fibers and check points (section frame).
    std::vector<TSHELL> SHELLS{TSHELL{}};
    int NSHELL = 0;
    std::vector<TFIB> FIBS{TFIB{}};
    int NFIB = 0;
    std::vector<TCFIB> CFIBS{TCFIB{}};
    int NCFIB = 0;

    // Selected bars: indices into BARS, fixed capacity.
    std::vector<int> SEL_BARS = std::vector<int>(SEL_BARS_CAPACITY + 1, 0);
    int NSEL_BAR = 0;

    // Scalars.
    double MESH_SIZE = 0;
    double MESH_STEP = 0;
    double ZONE_XMIN = 0, ZONE_XMAX = 0, ZONE_YMIN = 0, ZONE_YMAX = 0;
    double CONC_CX = 0, CONC_CY = 0;
    double STEEL_CX = 0, STEEL_CY = 0;
    double SECTION_OX = 0, SECTION_OY = 0;
    double CONC_AREA = 0, STEEL_AREA = 0, REBAR_AREA = 0;
    double STEEL_RATIO = 0, REBAR_RATIO = 0;
    int PM_NSTEP = 0;
    int MM_NSTEP = 0;
    int CRIT_FORCE = 0;
    int SECTION_KIND = 0;

    // Revisions. SECTION_REV goes up with every change of the outlines, bars,
    // grade choice or grade values and with every new mesh; MESH_REV is the
    // revision the mesh was made at, 0 while nothing asks to keep a mesh
    // (never meshed, mesh deleted, a new or opened section).
    long SECTION_REV = 0;
    long MESH_REV = 0;
    // The revision the load window's member check ran at; 0 for a check
    // that was not stamped (run on the model directly).
    long CHECK_REV = 0;

    // View and interaction state of the main window.
    double VIEW_CX = 0, VIEW_CY = 0, VIEW_SCALE = 0;
    int OP_MODE = 0;
    int BAND_X0 = 0, BAND_Y0 = 0, BAND_X1 = 0, BAND_Y1 = 0;
    int LAST_MX = 0, LAST_MY = 0;
    std::vector<bool> DISPLAY_FLAGS; // 1..6

    // Text buffers.
    std::vector<std::string> SEC_LINES;
    std::vector<std::string> DXF_LINES;
    std::string ACAD_PROGID;
};

// Sets a collection's length to count + 1 (or a point list's to N + 1),
// keeping existing elements and zero-filling new ones.
template <class T> void SetLength(std::vector<T>& v, int count)
{
    v.resize(static_cast<size_t>(count < 0 ? 0 : count) + 1);
}

// What creating the main window does to the model: the grade library, the
// display flags, mesh size 100, step counts 30 and 24, no combinations and
// the automation ProgID.
void StartUp(SectionModel& m);

// Empties the section: outlines, the core and its law, bars, nodes, mesh,
// fibers and selection;
// VIEW_SCALE becomes 1. Grades, combinations, MESH_SIZE, centroids and
// extents stay. Cleared collections give their storage back.
void CLEAR_MODEL(SectionModel& m);

// No confined core: its outline and its law go.
void ClearCore(SectionModel& m);

// Discards fibers, check points, triangles and the selection; node lists
// keep their counts.
void CLEAR_MESH(SectionModel& m);

// The section changed: SECTION_REV goes up and a mesh made from an earlier
// revision goes (fibers, check points, triangles, node lists), so nothing
// draws or analyses fibers that no longer match the section. MESH_REV and the
// selection stay.
void SectionEdited(SectionModel& m);

// True when the section was meshed and has changed since.
bool MeshOutOfDate(const SectionModel& m);

// True unless the member check's results were stamped at an earlier revision.
bool CheckIsCurrent(const SectionModel& m);

// Forgets the member check's results (load fractions and the critical
// combination); the combinations stay.
void ClearCheckResults(SectionModel& m);

// The reset of "Delete Steel Section" (after the user confirmed): steel
// outlines, all node lists, mesh, fibers and selection go; the concrete
// outline and the bars stay.
void DeleteSteelSectionReset(SectionModel& m);

// Appends a bar index to SEL_BARS unless the selection is full; returns
// whether it was stored.
bool AddSelectedBar(SectionModel& m, int bar);

} // namespace korsec
