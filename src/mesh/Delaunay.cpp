#include "mesh/Delaunay.h"

#include "util/Errors.h"
#include "util/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace korsec {

void QuickSort(std::vector<dVertex>& A, int Low, int High)
{
    // The two parts of a partition are disjoint, so sorting the smaller one
    // first by recursion and the larger one in the loop gives the same array
    // as the plain two-way recursion, with a stack of log n depth.
    while (Low < High) {
        const double pivot = A[static_cast<size_t>((Low + High) / 2)].x;
        int i = Low, j = High;
        do {
            while (A[static_cast<size_t>(i)].x < pivot)
                ++i;
            while (pivot < A[static_cast<size_t>(j)].x)
                --j;
            if (i <= j) {
                std::swap(A[static_cast<size_t>(i)], A[static_cast<size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - Low < High - i) {
            if (Low < j)
                QuickSort(A, Low, j);
            Low = i;
        } else {
            if (i < High)
                QuickSort(A, i, High);
            High = j;
        }
    }
}

std::string CoincidentMessage(int count, double x, double y)
{
    std::string text = "INCIRCUM - F - Points are coincident !!" + FormatF(x, 3) + "," + FormatF(y, 3);
    if (count > 1)
        text += " (" + FormatD(count) + " times)";
    return text;
}

namespace {

constexpr double EPS = 1e-6;

// The triangles that are not complete yet, in slot order, with their cached
// circumcircles, as parallel arrays: the search for the next triangle that
// needs attention (one whose circle holds the point, lies wholly left of it,
// or is not computed yet) then runs over contiguous values. All other
// triangles are tested too, in effect: their test changes nothing but the
// last circle seen. A removed entry stays as a tombstone (slot 0, a circle
// that no point reaches) until the list is compacted.
class ActiveList {
public:
    size_t Size() const { return len_; }
    int Slot(size_t p) const { return slot_[p]; }
    bool PreCalc(size_t p) const { return preCalc_[p] != 0; }
    double Xc(size_t p) const { return xc_[p]; }
    double Yc(size_t p) const { return yc_[p]; }
    double R(size_t p) const { return r_[p]; }
    double R2(size_t p) const { return r2_[p]; }

    void Push(int slot);
    void SetCircle(size_t p, double xc, double yc, double r);
    void Kill(size_t p);
    // Entry p takes over the last entry, under the slot it moves to.
    void MoveLastTo(size_t p, int slot);
    // The first entry at or after p that needs attention for point (px, py).
    size_t Next(size_t p, double px, double py) const;
    // The last live entry in [from, to), or to when there is none.
    size_t LastLive(size_t from, size_t to) const;
    void CompactIfSparse();

private:
    void Set(size_t p, int slot, bool preCalc, double xc, double yc, double r, double r2, double reach);
    bool Attention(size_t p, double px, double py) const
    {
        const double dx = px - xc_[p], dy = py - yc_[p];
        return (static_cast<int>(reach_[p] < px) | static_cast<int>(dx * dx + dy * dy <= r2_[p])) != 0;
    }

    std::vector<int> slot_;
    std::vector<unsigned char> preCalc_;
    std::vector<double> xc_, yc_, r_, r2_, reach_; // reach = xc + r, as the completion test computes it
    size_t len_ = 0, dead_ = 0;
};

void ActiveList::Set(size_t p, int slot, bool preCalc, double xc, double yc, double r, double r2, double reach)
{
    slot_[p] = slot;
    preCalc_[p] = preCalc ? 1 : 0;
    xc_[p] = xc;
    yc_[p] = yc;
    r_[p] = r;
    r2_[p] = r2;
    reach_[p] = reach;
}

void ActiveList::Push(int slot)
{
    if (len_ == slot_.size()) {
        const size_t n = std::max<size_t>(64, 2 * len_);
        slot_.resize(n);
        preCalc_.resize(n);
        xc_.resize(n);
        yc_.resize(n);
        r_.resize(n);
        r2_.resize(n);
        reach_.resize(n);
    }
    // Not computed yet: -inf reach asks for attention.
    Set(len_++, slot, false, 0, 0, 0, -1, -std::numeric_limits<double>::infinity());
}

void ActiveList::SetCircle(size_t p, double xc, double yc, double r)
{
    Set(p, slot_[p], true, xc, yc, r, r * r, xc + r);
}

void ActiveList::Kill(size_t p)
{
    Set(p, 0, true, 0, 0, 0, -1, std::numeric_limits<double>::infinity());
    ++dead_;
    while (len_ > 0 && slot_[len_ - 1] == 0) {
        --len_;
        --dead_;
    }
}

void ActiveList::MoveLastTo(size_t p, int slot)
{
    const size_t q = len_ - 1;
    Set(p, slot, preCalc_[q] != 0, xc_[q], yc_[q], r_[q], r2_[q], reach_[q]);
    Kill(q);
}

size_t ActiveList::Next(size_t p, double px, double py) const
{
    const size_t n = len_;
    for (; p < n && (p & 7) != 0; ++p)
        if (Attention(p, px, py))
            return p;
    for (; p + 8 <= n; p += 8) {
        bool any = false;
        for (size_t k = 0; k < 8; ++k)
            any |= Attention(p + k, px, py);
        if (any)
            break;
    }
    for (; p < n; ++p)
        if (Attention(p, px, py))
            return p;
    return n;
}

size_t ActiveList::LastLive(size_t from, size_t to) const
{
    for (size_t q = to; q > from; --q)
        if (slot_[q - 1] != 0)
            return q - 1;
    return to;
}

void ActiveList::CompactIfSparse()
{
    if (dead_ < 64 || 2 * dead_ < len_)
        return;
    size_t w = 0;
    for (size_t p = 0; p < len_; ++p)
        if (slot_[p] != 0) {
            Set(w, slot_[p], preCalc_[p] != 0, xc_[p], yc_[p], r_[p], r2_[p], reach_[p]);
            ++w;
        }
    len_ = w;
    dead_ = 0;
}

using Edge = std::array<int, 2>;

class Builder {
public:
    Builder(TDelaunay& d, int nvert) : d_(d), nvert_(nvert) {}
    int Run();

private:
    void AddSuperTriangle();
    void Insert(int i);
    bool Examine(size_t p, const dVertex& v, size_t from);
    bool Circumcircle(const dTriangle& t, double& xc, double& yc, double& r);
    void RemoveSharedEdges();
    void RemoveSharedEdgesSorted();
    void PairGroup(size_t g, size_t end);
    void AddTriangle(int a, int b, int c);
    void RemoveSuperTriangles();

    TDelaunay& d_;
    int nvert_;
    int ntri_ = 0;
    ActiveList active_;
    std::vector<Edge> edges_;
    std::vector<std::pair<uint64_t, size_t>> order_;
    std::array<std::vector<size_t>, 2> byDirection_;
    // The circle of the last test; a triangle without a circle leaves it as
    // it was, and the completion test then reads these values.
    double xc_ = 0, yc_ = 0, r_ = 0;
};

int Builder::Run()
{
    d_.Triangle.assign(static_cast<size_t>(2 * nvert_) + 8, dTriangle{});
    AddSuperTriangle();
    for (int i = 1; i <= nvert_; ++i)
        Insert(i);
    RemoveSuperTriangles();
    return ntri_;
}

void Builder::AddSuperTriangle()
{
    auto& V = d_.Vertex;
    double xmin = V[1].x, xmax = V[1].x, ymin = V[1].y, ymax = V[1].y;
    for (int i = 2; i <= nvert_; ++i) {
        const dVertex& v = V[static_cast<size_t>(i)];
        xmin = v.x < xmin ? v.x : xmin;
        xmax = v.x > xmax ? v.x : xmax;
        ymin = v.y < ymin ? v.y : ymin;
        ymax = v.y > ymax ? v.y : ymax;
    }
    const double dx = xmax - xmin, dy = ymax - ymin;
    const double dmax = dx > dy ? dx : dy;
    const double xmid = std::trunc((xmax + xmin) / 2), ymid = std::trunc((ymax + ymin) / 2);
    const size_t n = static_cast<size_t>(nvert_);
    V[n + 1] = {xmid - 2 * dmax, ymid - dmax};
    V[n + 2] = {xmid, ymid + 2 * dmax};
    V[n + 3] = {xmid + 2 * dmax, ymid - dmax};
    AddTriangle(nvert_ + 1, nvert_ + 2, nvert_ + 3);
}

void Builder::AddTriangle(int a, int b, int c)
{
    if (ntri_ >= TriangleCapacity(nvert_))
        throw InputError("The mesh nodes cannot be triangulated: the triangulation grew beyond its capacity of " +
                         FormatD(TriangleCapacity(nvert_)) +
                         " triangles (many nodes on one circle make it fold over itself). Choose another mesh size.");
    ++ntri_;
    if (static_cast<size_t>(ntri_) >= d_.Triangle.size())
        d_.Triangle.resize(d_.Triangle.size() * 2);
    d_.Triangle[static_cast<size_t>(ntri_)] = {a, b, c};
    active_.Push(ntri_);
}

bool Builder::Circumcircle(const dTriangle& t, double& xc, double& yc, double& r)
{
    const auto& V = d_.Vertex;
    const double x1 = V[static_cast<size_t>(t.vv0)].x, y1 = V[static_cast<size_t>(t.vv0)].y;
    const double x2 = V[static_cast<size_t>(t.vv1)].x, y2 = V[static_cast<size_t>(t.vv1)].y;
    const double x3 = V[static_cast<size_t>(t.vv2)].x, y3 = V[static_cast<size_t>(t.vv2)].y;
    if (std::fabs(y1 - y2) < EPS && std::fabs(y2 - y3) < EPS) {
        if (d_.CoincidentCount++ == 0) {
            d_.CoincidentX = x1;
            d_.CoincidentY = y1;
        }
        return false;
    }
    if (std::fabs(y2 - y1) < EPS) {
        const double m2 = -(x3 - x2) / (y3 - y2), mx2 = (x2 + x3) / 2, my2 = (y2 + y3) / 2;
        xc = (x2 + x1) / 2;
        yc = m2 * (xc - mx2) + my2;
    } else if (std::fabs(y3 - y2) < EPS) {
        const double m1 = -(x2 - x1) / (y2 - y1), mx1 = (x1 + x2) / 2, my1 = (y1 + y2) / 2;
        xc = (x3 + x2) / 2;
        yc = m1 * (xc - mx1) + my1;
    } else {
        const double m1 = -(x2 - x1) / (y2 - y1), m2 = -(x3 - x2) / (y3 - y2);
        const double mx1 = (x1 + x2) / 2, mx2 = (x2 + x3) / 2, my1 = (y1 + y2) / 2, my2 = (y2 + y3) / 2;
        if (m1 - m2 != 0) {
            xc = (m1 * mx1 - m2 * mx2 + my2 - my1) / (m1 - m2);
            yc = m1 * (xc - mx1) + my1;
        } else {
            xc = (x1 + x2 + x3) / 3;
            yc = (y1 + y2 + y3) / 3;
        }
    }
    r = std::sqrt((x2 - xc) * (x2 - xc) + (y2 - yc) * (y2 - yc));
    return true;
}

// The circle test of entry p. A triangle without a circle leaves the last
// circle seen: that of the last live entry since `from`, or the one before.
bool Builder::Examine(size_t p, const dVertex& v, size_t from)
{
    ActiveList& A = active_;
    if (!A.PreCalc(p)) {
        const size_t q = A.LastLive(from, p);
        if (q != p) {
            xc_ = A.Xc(q);
            yc_ = A.Yc(q);
            r_ = A.R(q);
        }
        double xc, yc, r;
        if (!Circumcircle(d_.Triangle[static_cast<size_t>(A.Slot(p))], xc, yc, r))
            return false;
        A.SetCircle(p, xc, yc, r);
    }
    xc_ = A.Xc(p);
    yc_ = A.Yc(p);
    r_ = A.R(p);
    return (v.x - xc_) * (v.x - xc_) + (v.y - yc_) * (v.y - yc_) <= A.R2(p);
}

// One insertion. The incomplete triangles are visited in slot order. A
// removed triangle's slot receives the last triangle of the array, which is
// examined next when it is still incomplete (it is then the last entry of
// the active list, as the list is ordered by slot).
void Builder::Insert(int i)
{
    const dVertex v = d_.Vertex[static_cast<size_t>(i)];
    auto& T = d_.Triangle;
    ActiveList& A = active_;
    edges_.clear();
    size_t from = 0; // entries before it are accounted for in xc_, yc_, r_
    for (size_t p = A.Next(0, v.x, v.y); p < A.Size(); p = A.Next(p + 1, v.x, v.y)) {
        for (;;) {
            const bool inside = Examine(p, v, from);
            from = p + 1;
            if (xc_ + r_ < v.x) { // complete: its circle lies left of every point still to come
                A.Kill(p);
                break;
            }
            if (!inside)
                break;
            const int j = A.Slot(p);
            const dTriangle t = T[static_cast<size_t>(j)];
            edges_.push_back({t.vv0, t.vv1});
            edges_.push_back({t.vv1, t.vv2});
            edges_.push_back({t.vv2, t.vv0});
            if (j != ntri_) {
                T[static_cast<size_t>(j)] = T[static_cast<size_t>(ntri_)];
                if (A.Slot(A.Size() - 1) == ntri_) {
                    A.MoveLastTo(p, j);
                    --ntri_;
                    from = p;
                    continue;
                }
            }
            A.Kill(p);
            --ntri_;
            break;
        }
    }
    const size_t q = A.LastLive(from, A.Size());
    if (q != A.Size()) {
        xc_ = A.Xc(q);
        yc_ = A.Yc(q);
        r_ = A.R(q);
    }
    A.CompactIfSparse();
    RemoveSharedEdges();
    for (const Edge& e : edges_)
        if (e[0] != 0 && e[1] != 0)
            AddTriangle(e[0], e[1], i);
}

// An edge listed twice in opposite directions lies inside the cavity: each
// edge pairs with the first later reverse edge still standing.
void Builder::RemoveSharedEdges()
{
    const size_t n = edges_.size();
    if (n > 48) {
        RemoveSharedEdgesSorted();
        return;
    }
    for (size_t j = 0; j + 1 < n; ++j)
        for (size_t k = j + 1; k < n; ++k) {
            Edge& a = edges_[j];
            Edge& b = edges_[k];
            if (a[0] != 0 && a[1] != 0 && b[0] != 0 && b[1] != 0 && a[0] == b[1] && a[1] == b[0])
                a = b = Edge{0, 0};
        }
}

// The same pairing for large cavities: only edges on the same two vertices
// can pair, so the edges are grouped by their vertex pair (in list order
// within a group) and paired group by group.
void Builder::RemoveSharedEdgesSorted()
{
    order_.clear();
    for (size_t k = 0; k < edges_.size(); ++k) {
        const auto a = static_cast<uint32_t>(edges_[k][0]), b = static_cast<uint32_t>(edges_[k][1]);
        const uint64_t key = a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a);
        order_.push_back({key, k});
    }
    std::sort(order_.begin(), order_.end());
    for (size_t g = 0; g < order_.size();) {
        size_t end = g + 1;
        while (end < order_.size() && order_[end].first == order_[g].first)
            ++end;
        PairGroup(g, end);
        g = end;
    }
}

// Pairs the edges order_[g .. end) on one vertex pair: in list order, each
// standing edge with the first later standing edge of the other direction.
// One cursor per direction keeps this linear however often an edge repeats.
void Builder::PairGroup(size_t g, size_t end)
{
    const int u = edges_[order_[g].second][0];
    std::array<std::vector<size_t>, 2>& lists = byDirection_;
    lists[0].clear();
    lists[1].clear();
    for (size_t x = g; x < end; ++x)
        lists[edges_[order_[x].second][0] == u ? 0 : 1].push_back(order_[x].second);
    std::array<size_t, 2> cursor{0, 0};
    auto standing = [&](size_t k) { return edges_[k][0] != 0 && edges_[k][1] != 0; };
    for (size_t x = g; x < end; ++x) {
        const size_t j = order_[x].second;
        if (!standing(j))
            continue;
        const int other = edges_[j][0] == u ? 1 : 0;
        const std::vector<size_t>& list = lists[static_cast<size_t>(other)];
        size_t& c = cursor[static_cast<size_t>(other)];
        while (c < list.size() && (list[c] <= j || !standing(list[c])))
            ++c;
        if (c < list.size()) {
            edges_[list[c]] = Edge{0, 0};
            edges_[j] = Edge{0, 0};
        }
    }
}

void Builder::RemoveSuperTriangles()
{
    auto& T = d_.Triangle;
    if (ntri_ < 1) {
        ntri_ = 0;
        return;
    }
    int i = 0;
    do {
        ++i;
        const dTriangle& t = T[static_cast<size_t>(i)];
        if (t.vv0 > nvert_ || t.vv1 > nvert_ || t.vv2 > nvert_) {
            T[static_cast<size_t>(i)] = T[static_cast<size_t>(ntri_)];
            --i;
            --ntri_;
        }
    } while (i < ntri_);
}

} // namespace

int TriangleCapacity(int n) { return n > 499996 ? 2 * n + 8 : 1000000; }

TDelaunay::TDelaunay(int n) : Vertex(static_cast<size_t>(n < 0 ? 0 : n) + 4), Triangle(1) {}

void TDelaunay::Mesh()
{
    CoincidentCount = 0;
    const int n = tPoints - 1;
    if (n < 1)
        return;
    if (Vertex.size() < static_cast<size_t>(n) + 4)
        Vertex.resize(static_cast<size_t>(n) + 4);
    QuickSort(Vertex, 1, n);
    if (tPoints > 3) {
        HowMany = Builder(*this, n).Run();
        Triangle.resize(static_cast<size_t>(HowMany) + 1);
    }
}

} // namespace korsec
