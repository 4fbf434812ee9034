#include "mesh/MeshNodes.h"

#include "mesh/CoreRegion.h"
#include "mesh/Geometer.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace korsec {
namespace {

const TPOS& Pt(const std::vector<TPOS>& pts, int i) { return pts[static_cast<size_t>(i)]; }

double EdgeLength(const TPOS& s, const TPOS& e)
{
    return std::sqrt((e.X - s.X) * (e.X - s.X) + (e.Y - s.Y) * (e.Y - s.Y));
}

void RefuseTooMany(double count)
{
    if (!(count <= MAX_MESH_NODES))
        throw InputError("The mesh size is too fine for this section: it would need more than " +
                         FormatD(static_cast<long long>(MAX_MESH_NODES)) +
                         " mesh nodes, the most that can be meshed. Choose a larger mesh size.");
}

// The edges of a closed outline in the order the mesher walks them: vertex
// i-1 to i for i = 1..n-1, then the closing edge from vertex 0 to n-1.
template <class F>
void ForEachEdge(const std::vector<TPOS>& pts, int n, F&& f)
{
    n = std::min(n, static_cast<int>(pts.size()));
    if (n <= 0)
        return;
    for (int i = 1; i < n; ++i)
        f(Pt(pts, i - 1), Pt(pts, i));
    f(Pt(pts, 0), Pt(pts, n - 1));
}

double OutlineParts(const std::vector<TPOS>& pts, int n, double h)
{
    double parts = 0;
    ForEachEdge(pts, n, [&](const TPOS& s, const TPOS& e) { parts += EdgeLength(s, e) / h + 1; });
    return parts;
}

double GridCount(const SectionModel& m, double h)
{
    return (std::fabs(m.ZONE_XMAX - m.ZONE_XMIN) / h + 3) * (std::fabs(m.ZONE_YMAX - m.ZONE_YMIN) / h + 3);
}

} // namespace

double MeshNodeEstimate(const SectionModel& m, double h)
{
    double n = GridCount(m, h) + m.NCONC_POINT + OutlineParts(m.CONC_POLY, m.NCONC_POINT, h);
    for (int j = 1; j <= m.NSTEELPOLY && j < static_cast<int>(m.STEEL_POLYS.size()); ++j) {
        const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(j)];
        n += s.NPOINT + OutlineParts(s.PT, s.NPOINT, h);
    }
    if (m.NCORE_POINT > 0 && static_cast<size_t>(m.NCORE_POINT) <= m.CORE_POLY.size())
        n += m.NCORE_POINT + OutlineParts(m.CORE_POLY, m.NCORE_POINT, h);
    return n;
}

int EdgeParts(const TPOS& s, const TPOS& e, double h) { return RoundHalfEvenInt(EdgeLength(s, e) / h); }

void SubdivideEdge(const TPOS& s, const TPOS& e, double h, std::vector<TNODE>& nodes, int& count)
{
    const double L = EdgeLength(s, e);
    const int k = RoundHalfEvenInt(L / h);
    if (k < 2)
        return;
    for (int r = 1; r <= k - 1; ++r) {
        const double t = r * (L / k) / L;
        TNODE& n = nodes[static_cast<size_t>(++count)];
        n.PX = s.X + (e.X - s.X) * t;
        n.PY = s.Y + (e.Y - s.Y) * t;
    }
}

void GEN_MESH_GRID_NODE(SectionModel& m)
{
    const double h = m.MESH_STEP;
    if (!(h > 0))
        throw InputError("The mesh size must be greater than 0.");
    RefuseTooMany(GridCount(m, h));
    const double dx = m.ZONE_XMAX - m.ZONE_XMIN, dy = m.ZONE_YMAX - m.ZONE_YMIN;
    const int nx = RoundHalfEvenInt(dx / h) + 2, ny = RoundHalfEvenInt(dy / h) + 2;
    m.NGRID_NODE = nx * ny;
    SetLength(m.GRID_NODES, m.NGRID_NODE);
    size_t idx = 0;
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < ny; ++k)
            m.GRID_NODES[++idx] = TNODE{m.ZONE_XMIN + i * dx / (nx - 1), m.ZONE_YMIN + k * dy / (ny - 1), true};
}

void GEN_MESH_CONC_LINE_NODE(SectionModel& m)
{
    const double h = m.MESH_STEP;
    RefuseTooMany(OutlineParts(m.CONC_POLY, m.NCONC_POINT, h));
    int capacity = 0;
    ForEachEdge(m.CONC_POLY, m.NCONC_POINT, [&](const TPOS& s, const TPOS& e) { capacity += EdgeParts(s, e, h); });
    SetLength(m.CONC_LINE_NODES, capacity);
    int count = 0;
    ForEachEdge(m.CONC_POLY, m.NCONC_POINT,
                [&](const TPOS& s, const TPOS& e) { SubdivideEdge(s, e, h, m.CONC_LINE_NODES, count); });
    m.NCONC_LINE_NODE = count;
}

void GEN_MESH_STEEL_LINE_NODE(SectionModel& m)
{
    const double h = m.MESH_STEP;
    const int npoly = std::min(m.NSTEELPOLY, static_cast<int>(m.STEEL_POLYS.size()) - 1);
    double parts = 0;
    for (int j = 1; j <= npoly; ++j)
        parts += OutlineParts(m.STEEL_POLYS[static_cast<size_t>(j)].PT, m.STEEL_POLYS[static_cast<size_t>(j)].NPOINT, h);
    RefuseTooMany(parts);
    int capacity = 0;
    for (int j = 1; j <= npoly; ++j) {
        const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(j)];
        ForEachEdge(s.PT, s.NPOINT, [&](const TPOS& a, const TPOS& b) { capacity += EdgeParts(a, b, h); });
    }
    SetLength(m.STEEL_LINE_NODES, capacity);
    int count = 0;
    for (int j = 1; j <= npoly; ++j) {
        const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(j)];
        ForEachEdge(s.PT, s.NPOINT,
                    [&](const TPOS& a, const TPOS& b) { SubdivideEdge(a, b, h, m.STEEL_LINE_NODES, count); });
    }
    m.NSTEEL_LINE_NODE = count;
}

void GEN_MESH_KEY_NODE(SectionModel& m)
{
    std::vector<TNODE> keys{TNODE{}};
    const int nconc = std::min(m.NCONC_POINT, static_cast<int>(m.CONC_POLY.size()));
    for (int i = 0; i < nconc; ++i)
        keys.push_back(TNODE{Pt(m.CONC_POLY, i).X, Pt(m.CONC_POLY, i).Y, false});
    for (int j = 1; j <= m.NSTEELPOLY && j < static_cast<int>(m.STEEL_POLYS.size()); ++j) {
        const TPOLYSHAPE& s = m.STEEL_POLYS[static_cast<size_t>(j)];
        for (int i = 0; i < std::min(s.NPOINT, static_cast<int>(s.PT.size())); ++i)
            keys.push_back(TNODE{Pt(s.PT, i).X, Pt(s.PT, i).Y, false});
    }
    m.NKEY_NODE = static_cast<int>(keys.size()) - 1;
    m.KEY_NODES = std::move(keys);
}

namespace {

// Buckets of grid-node indices on square cells, for the thinning's
// neighbourhood search. The cells are at least h wide and never many more
// than the nodes.
class NodeBuckets {
public:
    NodeBuckets(const std::vector<TNODE>& nodes, int count, double h);
    // Calls f(index) for every node that may lie within radius of (x, y).
    template <class F>
    void Near(double x, double y, double radius, F&& f) const;

private:
    long long Cell(double v, double v0, long long n) const;
    double x0_ = 0, y0_ = 0, cell_ = 1;
    long long nx_ = 1, ny_ = 1;
    std::vector<int> start_, index_;
};

NodeBuckets::NodeBuckets(const std::vector<TNODE>& nodes, int count, double h)
{
    if (count <= 0)
        return;
    double x1 = nodes[1].PX, y1 = nodes[1].PY;
    x0_ = x1;
    y0_ = y1;
    for (int i = 1; i <= count; ++i) {
        x0_ = std::min(x0_, nodes[static_cast<size_t>(i)].PX);
        y0_ = std::min(y0_, nodes[static_cast<size_t>(i)].PY);
        x1 = std::max(x1, nodes[static_cast<size_t>(i)].PX);
        y1 = std::max(y1, nodes[static_cast<size_t>(i)].PY);
    }
    cell_ = std::max(h, 1e-9);
    while ((x1 - x0_) / cell_ * ((y1 - y0_) / cell_) > 4.0 * count + 16)
        cell_ *= 2;
    nx_ = static_cast<long long>((x1 - x0_) / cell_) + 1;
    ny_ = static_cast<long long>((y1 - y0_) / cell_) + 1;
    start_.assign(static_cast<size_t>(nx_ * ny_) + 1, 0);
    index_.resize(static_cast<size_t>(count));
    std::vector<long long> cellOf(static_cast<size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        const TNODE& n = nodes[static_cast<size_t>(i)];
        cellOf[static_cast<size_t>(i)] = Cell(n.PX, x0_, nx_) * ny_ + Cell(n.PY, y0_, ny_);
        ++start_[static_cast<size_t>(cellOf[static_cast<size_t>(i)]) + 1];
    }
    for (size_t c = 1; c < start_.size(); ++c)
        start_[c] += start_[c - 1];
    std::vector<int> fill(start_.begin(), start_.end() - 1);
    for (int i = 1; i <= count; ++i)
        index_[static_cast<size_t>(fill[static_cast<size_t>(cellOf[static_cast<size_t>(i)])]++)] = i;
}

long long NodeBuckets::Cell(double v, double v0, long long n) const
{
    const double c = std::floor((v - v0) / cell_);
    if (!(c > 0))
        return 0;
    return c >= static_cast<double>(n - 1) ? n - 1 : static_cast<long long>(c);
}

template <class F>
void NodeBuckets::Near(double x, double y, double radius, F&& f) const
{
    if (index_.empty())
        return;
    // One cell of margin on each side absorbs the rounding of the division.
    const long long ix0 = std::max(0LL, Cell(x - radius, x0_, nx_) - 1), ix1 = std::min(nx_ - 1, Cell(x + radius, x0_, nx_) + 1);
    const long long iy0 = std::max(0LL, Cell(y - radius, y0_, ny_) - 1), iy1 = std::min(ny_ - 1, Cell(y + radius, y0_, ny_) + 1);
    for (long long ix = ix0; ix <= ix1; ++ix)
        for (long long iy = iy0; iy <= iy1; ++iy) {
            const size_t c = static_cast<size_t>(ix * ny_ + iy);
            for (int k = start_[c]; k < start_[c + 1]; ++k)
                f(index_[static_cast<size_t>(k)]);
        }
}

void SwitchOffNear(SectionModel& m, const NodeBuckets& buckets, const std::vector<TNODE>& nodes, int count, double h)
{
    for (int i = 1; i <= count; ++i) {
        const TNODE& n = nodes[static_cast<size_t>(i)];
        buckets.Near(n.PX, n.PY, 0.8 * h, [&](int g) {
            TNODE& grid = m.GRID_NODES[static_cast<size_t>(g)];
            if (grid.USED && TooClose(grid, n, h))
                grid.USED = false;
        });
    }
}

void SetUsed(std::vector<TNODE>& nodes, int count, bool used)
{
    for (int i = 1; i <= count; ++i)
        nodes[static_cast<size_t>(i)].USED = used;
}

} // namespace

void CHECK_MESH_POINT(SectionModel& m, std::vector<TNODE>& core)
{
    const int ncore = static_cast<int>(core.size()) - 1;
    const double h = m.MESH_STEP;
    SetUsed(m.GRID_NODES, m.NGRID_NODE, false);
    SetUsed(m.CONC_LINE_NODES, m.NCONC_LINE_NODE, true);
    SetUsed(m.STEEL_LINE_NODES, m.NSTEEL_LINE_NODE, true);
    SetUsed(m.KEY_NODES, m.NKEY_NODE, true);
    SetUsed(core, ncore, true);
    const std::vector<TGPointF> conc = ToPoints(m.CONC_POLY, m.NCONC_POINT);
    for (int i = 1; i <= m.NGRID_NODE; ++i) {
        TNODE& g = m.GRID_NODES[static_cast<size_t>(i)];
        if (PointInPolygon(conc.data(), static_cast<int>(conc.size()), TGPointF{g.PX, g.PY}) == PIP_INSIDE)
            g.USED = true;
    }
    // Switching off does not depend on the order of the outline nodes, so
    // each only looks at the grid nodes of the cells around it.
    const NodeBuckets buckets(m.GRID_NODES, m.NGRID_NODE, h);
    SwitchOffNear(m, buckets, m.KEY_NODES, m.NKEY_NODE, h);
    SwitchOffNear(m, buckets, m.CONC_LINE_NODES, m.NCONC_LINE_NODE, h);
    SwitchOffNear(m, buckets, m.STEEL_LINE_NODES, m.NSTEEL_LINE_NODE, h);
    SwitchOffNear(m, buckets, core, ncore, h);
}

namespace {

// Kept nodes hashed by cells of 1e-3 mm: a node within 1e-4 of a kept one
// lies in the same or a neighbouring cell. Open addressing on the cell key,
// each cell heading a chain of kept nodes.
class KeptNodes {
public:
    explicit KeptNodes(size_t expected);
    bool HasNear(const TNODE& n, const std::vector<TNODE>& kept) const;
    void Add(const TNODE& n, int index);

private:
    static constexpr double CELL = 1e-3;
    static long long Coord(double v);
    static uint64_t Key(long long ix, long long iy);
    size_t Slot(uint64_t key) const;
    std::vector<uint64_t> keys_;
    std::vector<int> heads_; // 0: empty slot
    std::vector<int> next_;
    size_t mask_ = 0;
};

KeptNodes::KeptNodes(size_t expected)
{
    size_t size = 16;
    while (size < 2 * expected)
        size *= 2;
    keys_.assign(size, 0);
    heads_.assign(size, 0);
    next_.assign(expected + 1, 0);
    mask_ = size - 1;
}

long long KeptNodes::Coord(double v)
{
    // Far-away coordinates share the outermost cells: slower, never wrong.
    const double c = std::floor(v / CELL);
    return static_cast<long long>(std::clamp(c, -1e9, 1e9));
}

uint64_t KeptNodes::Key(long long ix, long long iy)
{
    return (static_cast<uint64_t>(ix + (1LL << 31)) << 32) ^ static_cast<uint64_t>(iy + (1LL << 31));
}

size_t KeptNodes::Slot(uint64_t key) const
{
    size_t s = static_cast<size_t>((key * 0x9E3779B97F4A7C15ULL) >> 20) & mask_;
    while (heads_[s] != 0 && keys_[s] != key)
        s = (s + 1) & mask_;
    return s;
}

bool KeptNodes::HasNear(const TNODE& n, const std::vector<TNODE>& kept) const
{
    const long long ix = Coord(n.PX), iy = Coord(n.PY);
    for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy)
            for (int k = heads_[Slot(Key(ix + dx, iy + dy))]; k != 0; k = next_[static_cast<size_t>(k)])
                if (SameNode(n, kept[static_cast<size_t>(k)]))
                    return true;
    return false;
}

void KeptNodes::Add(const TNODE& n, int index)
{
    const uint64_t key = Key(Coord(n.PX), Coord(n.PY));
    const size_t s = Slot(key);
    keys_[s] = key;
    next_[static_cast<size_t>(index)] = heads_[s];
    heads_[s] = index;
}

void AppendUsed(const std::vector<TNODE>& from, int count, std::vector<TNODE>& to)
{
    for (int i = 1; i <= count; ++i)
        if (from[static_cast<size_t>(i)].USED)
            to.push_back(from[static_cast<size_t>(i)]);
}

} // namespace

void GEN_MEHS_MASS_NODE(SectionModel& m, const std::vector<TNODE>& core)
{
    std::vector<TNODE> all{TNODE{}};
    AppendUsed(m.GRID_NODES, m.NGRID_NODE, all);
    AppendUsed(m.CONC_LINE_NODES, m.NCONC_LINE_NODE, all);
    AppendUsed(m.STEEL_LINE_NODES, m.NSTEEL_LINE_NODE, all);
    AppendUsed(m.KEY_NODES, m.NKEY_NODE, all);
    AppendUsed(core, static_cast<int>(core.size()) - 1, all);
    // The first occurrence wins: a node is kept unless a node kept before it
    // lies within 1e-4 in x and in y.
    KeptNodes index(all.size());
    int kept = 0;
    for (size_t i = 1; i < all.size(); ++i) {
        if (index.HasNear(all[i], all))
            continue;
        all[static_cast<size_t>(++kept)] = all[i];
        index.Add(all[i], kept);
    }
    all.resize(static_cast<size_t>(kept) + 1);
    m.MASS_NODES = std::move(all);
    m.NMASS_NODE = kept;
}

void GenerateMeshNodes(SectionModel& m)
{
    GEN_MESH_GRID_NODE(m);
    if (m.NCONC_POINT > 0)
        GEN_MESH_CONC_LINE_NODE(m);
    if (m.NSTEELPOLY > 0)
        GEN_MESH_STEEL_LINE_NODE(m);
    GEN_MESH_KEY_NODE(m);
    std::vector<TNODE> core = CoreLineNodes(m);
    CHECK_MESH_POINT(m, core);
    GEN_MEHS_MASS_NODE(m, core);
}

} // namespace korsec
