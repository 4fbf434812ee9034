#include "mesh/Delaunay.h"

#include "util/Errors.h"
#include "util/Format.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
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

// A triangle that is not complete yet, with its cached circumcircle.
struct Active {
    int slot = 0;
    bool preCalc = false;
    double xc = 0, yc = 0, r = 0;
    double r2 = 0; // r * r, as the test computes it
};

using Edge = std::array<int, 2>;

class Builder {
public:
    Builder(TDelaunay& d, int nvert) : d_(d), nvert_(nvert) {}
    int Run();

private:
    void AddSuperTriangle();
    void Insert(int i);
    bool InCircumcircle(const dVertex& p, Active& a);
    bool Circumcircle(const dTriangle& t, Active& a);
    void RemoveSharedEdges();
    void RemoveSharedEdgesHashed();
    void AddTriangle(int a, int b, int c);
    void RemoveSuperTriangles();

    TDelaunay& d_;
    int nvert_;
    int ntri_ = 0;
    std::vector<Active> active_; // incomplete triangles, by slot ascending
    std::vector<Edge> edges_;
    // The circle of the last test; a triangle without a circle leaves it as
    // it was, and the completion test then reads these values.
    double xc_ = 0, yc_ = 0, r_ = 0;
};

int Builder::Run()
{
    d_.Triangle.assign(static_cast<size_t>(2 * nvert_) + 8, dTriangle{});
    active_.reserve(1024);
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
    active_.push_back(Active{ntri_, false, 0, 0, 0, 0});
}

bool Builder::Circumcircle(const dTriangle& t, Active& a)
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
    double xc, yc;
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
    a.xc = xc;
    a.yc = yc;
    a.r = std::sqrt((x2 - xc) * (x2 - xc) + (y2 - yc) * (y2 - yc));
    a.r2 = a.r * a.r;
    a.preCalc = true;
    return true;
}

bool Builder::InCircumcircle(const dVertex& p, Active& a)
{
    if (!a.preCalc && !Circumcircle(d_.Triangle[static_cast<size_t>(a.slot)], a))
        return false;
    xc_ = a.xc;
    yc_ = a.yc;
    r_ = a.r;
    return (p.x - a.xc) * (p.x - a.xc) + (p.y - a.yc) * (p.y - a.yc) <= a.r2;
}

// One insertion. The incomplete triangles are visited in slot order. A
// removed triangle's slot receives the last triangle of the array, which is
// examined next when it is still incomplete (it is then the last entry of
// the active list, as the list is ordered by slot).
void Builder::Insert(int i)
{
    const dVertex p = d_.Vertex[static_cast<size_t>(i)];
    auto& T = d_.Triangle;
    edges_.clear();
    size_t r = 0, w = 0, end = active_.size();
    while (r < end) {
        Active& a = active_[r];
        const bool inside = InCircumcircle(p, a);
        if (xc_ + r_ < p.x) { // complete: its circle lies left of every point still to come
            ++r;
            continue;
        }
        if (!inside) {
            if (w != r)
                active_[w] = a;
            ++w;
            ++r;
            continue;
        }
        const int j = a.slot;
        const dTriangle t = T[static_cast<size_t>(j)];
        edges_.push_back({t.vv0, t.vv1});
        edges_.push_back({t.vv1, t.vv2});
        edges_.push_back({t.vv2, t.vv0});
        if (j != ntri_) {
            T[static_cast<size_t>(j)] = T[static_cast<size_t>(ntri_)];
            if (active_[end - 1].slot == ntri_) {
                active_[r] = active_[end - 1];
                active_[r].slot = j;
                --end;
                --ntri_;
                continue;
            }
        }
        --ntri_;
        ++r;
    }
    active_.resize(w);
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
    if (n > 64) {
        RemoveSharedEdgesHashed();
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

// The same pairing for large cavities, through a table of the directed edges.
void Builder::RemoveSharedEdgesHashed()
{
    auto key = [](int a, int b) { return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b); };
    std::unordered_map<uint64_t, std::vector<size_t>> byEdge;
    for (size_t k = 0; k < edges_.size(); ++k)
        byEdge[key(edges_[k][0], edges_[k][1])].push_back(k);
    std::unordered_map<uint64_t, size_t> next; // first candidate still worth looking at
    for (size_t j = 0; j < edges_.size(); ++j) {
        Edge& a = edges_[j];
        if (a[0] == 0 || a[1] == 0)
            continue;
        const uint64_t rk = key(a[1], a[0]);
        const auto it = byEdge.find(rk);
        if (it == byEdge.end())
            continue;
        const std::vector<size_t>& list = it->second;
        size_t& c = next[rk];
        while (c < list.size() && (list[c] <= j || edges_[list[c]][0] == 0 || edges_[list[c]][1] == 0))
            ++c;
        if (c < list.size()) {
            edges_[list[c]] = Edge{0, 0};
            a = Edge{0, 0};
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
