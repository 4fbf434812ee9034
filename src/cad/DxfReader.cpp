#include "cad/DxfReader.h"

#include "util/DisplayText.h"
#include "util/Errors.h"
#include "util/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>

namespace korsec {
namespace {

std::string_view TrimView(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

int LineNumber(size_t index)
{
    constexpr size_t most = static_cast<size_t>(std::numeric_limits<int>::max());
    return static_cast<int>(index + 1 < most ? index + 1 : most);
}

int GroupCode(std::string_view line, size_t index)
{
    const std::string_view t = TrimView(line);
    int code = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), code);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
        throw ConversionError("'" + std::string(line) + "' is not a valid integer value", LineNumber(index));
    return code;
}

std::string_view ValueOf(const DxfDrawing& dwg, size_t pair)
{
    return dwg.pairs[pair].value;
}

std::string_view TypeOf(const DxfDrawing& dwg, size_t pair)
{
    return TrimView(ValueOf(dwg, pair));
}

double Number(const DxfDrawing& dwg, size_t pair)
{
    try {
        return StrToFloat(std::string(ValueOf(dwg, pair)));
    } catch (const ConversionError& e) {
        throw ConversionError(e.message(), LineNumber(dwg.pairs[pair].line));
    }
}

int Integer(const DxfDrawing& dwg, size_t pair)
{
    try {
        return StrToInt(std::string(ValueOf(dwg, pair)));
    } catch (const ConversionError& e) {
        throw ConversionError(e.message(), LineNumber(dwg.pairs[pair].line));
    }
}

// Index of the next pair with code 0 after `from` (or the end).
size_t NextEntity(const std::vector<DxfPair>& pairs, size_t from)
{
    size_t j = from + 1;
    while (j < pairs.size() && pairs[j].code != 0)
        ++j;
    return j;
}

// An old-style polyline owns the VERTEX entities after it and its SEQEND.
size_t PolylineEnd(const DxfDrawing& dwg, size_t from)
{
    size_t j = from;
    while (j < dwg.pairs.size() && TypeOf(dwg, j) == "VERTEX")
        j = NextEntity(dwg.pairs, j);
    if (j < dwg.pairs.size() && TypeOf(dwg, j) == "SEQEND")
        j = NextEntity(dwg.pairs, j);
    return j;
}

constexpr int POLYLINE_CLOSED = 1;
constexpr int POLYLINE_3D = 8;
constexpr int POLYLINE_MESH = 16;
constexpr int POLYLINE_POLYFACE = 64;
constexpr int VERTEX_FRAME_POINT = 16;

// Layer and kind from the entity's own header pairs [begin, end). Returns
// false for what is not part of the section: paper space, meshes.
bool ReadHeader(const DxfDrawing& dwg, size_t begin, size_t end, bool polyline, std::string& layer)
{
    for (size_t j = begin + 1; j < end; ++j) {
        const int code = dwg.pairs[j].code;
        if (code == 8)
            layer = std::string(TrimView(ValueOf(dwg, j)));
        else if (code == 67 && TrimView(ValueOf(dwg, j)) == "1")
            return false;
        else if (code == 70 && polyline && (Integer(dwg, j) & (POLYLINE_MESH | POLYLINE_POLYFACE)) != 0)
            return false;
    }
    return true;
}

// Reads the text line by line, as the text files of this program are read.
class LineCursor {
  public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line)
    {
        if (pos_ >= text_.size())
            return false;
        size_t end = pos_;
        while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n')
            ++end;
        line = text_.substr(pos_, end - pos_);
        pos_ = end + ((end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n') ? 2 : 1);
        return true;
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

size_t CountLineEnds(std::string_view text)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i)
        n += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    return n;
}

} // namespace

std::vector<DxfPair> ReadDxfPairs(std::string_view text)
{
    std::vector<DxfPair> pairs;
    pairs.reserve(CountLineEnds(text) / 2 + 1);
    LineCursor cursor(text);
    std::string_view codeLine, value;
    for (size_t i = 0; cursor.Next(codeLine) && cursor.Next(value); i += 2) {
        const int code = GroupCode(codeLine, i);
        pairs.push_back({code, i + 1, value});
        if (code == 0 && TrimView(value) == "EOF")
            break;
    }
    return pairs;
}

namespace {

// Names compare without regard to ASCII case.
char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool SameDxfName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

namespace {

std::string UpperName(std::string_view name)
{
    std::string s(TrimView(name));
    for (char& c : s)
        c = Upper(c);
    return s;
}

// Code 2 of an entity's header pairs [begin, end): a block's or an insert's
// block name; code 67 = 1 marks paper space.
std::string BlockNameOf(const DxfDrawing& dwg, size_t begin, size_t end, bool& paperSpace)
{
    std::string name;
    paperSpace = false;
    for (size_t j = begin + 1; j < end; ++j) {
        if (dwg.pairs[j].code == 2)
            name = UpperName(ValueOf(dwg, j));
        else if (dwg.pairs[j].code == 67 && TrimView(ValueOf(dwg, j)) == "1")
            paperSpace = true;
    }
    return name;
}

// What the block definitions hold that the import does not read.
struct BlockContents {
    size_t circles = 0;
    std::vector<std::string> inserts;
};

using BlockTable = std::map<std::string, BlockContents>;

// The circles of a block and of the blocks it inserts; a block that
// (directly or not) inserts itself counts once.
size_t CirclesOf(const BlockTable& blocks, const std::string& name, std::map<std::string, size_t>& memo,
                 std::set<std::string>& open)
{
    if (const auto m = memo.find(name); m != memo.end())
        return m->second;
    const auto b = blocks.find(name);
    if (b == blocks.end() || !open.insert(name).second)
        return 0;
    size_t n = b->second.circles;
    for (const std::string& inner : b->second.inserts)
        n = std::min(n + CirclesOf(blocks, inner, memo, open), std::numeric_limits<size_t>::max() / 2);
    open.erase(name);
    memo[name] = n;
    return n;
}

// The value of the header variable $INSUNITS at pair i: the code 70 pair
// after its name.
void ReadInsunits(DxfDrawing& dwg, size_t i)
{
    for (size_t j = i + 1; j < dwg.pairs.size() && dwg.pairs[j].code != 9 && dwg.pairs[j].code != 0; ++j)
        if (dwg.pairs[j].code == 70) {
            dwg.insunits = Integer(dwg, j);
            dwg.insunitsLine = LineNumber(dwg.pairs[j].line);
            return;
        }
}

} // namespace

DxfDrawing ScanDxfDrawing(std::string_view text)
{
    DxfDrawing dwg;
    dwg.pairs = ReadDxfPairs(text);
    const std::vector<DxfPair>& P = dwg.pairs;
    bool inEntities = false, inBlocks = false, inHeader = false;
    BlockTable blocks;
    BlockContents* block = nullptr;    // the block definition being read
    std::vector<std::string> inserted; // by model space
    size_t i = 0;
    while (i < P.size()) {
        if (P[i].code != 0) {
            if (inHeader && P[i].code == 9 && TypeOf(dwg, i) == "$INSUNITS")
                ReadInsunits(dwg, i);
            ++i;
            continue;
        }
        const std::string_view type = TypeOf(dwg, i);
        if (type == "SECTION" || type == "ENDSEC") {
            const bool named = type == "SECTION" && i + 1 < P.size() && P[i + 1].code == 2;
            inEntities = named && TypeOf(dwg, i + 1) == "ENTITIES";
            inBlocks = named && TypeOf(dwg, i + 1) == "BLOCKS";
            inHeader = named && TypeOf(dwg, i + 1) == "HEADER";
            block = nullptr;
            ++i;
            continue;
        }
        const size_t headerEnd = NextEntity(P, i);
        const bool polyline = type == "POLYLINE";
        const size_t end = polyline ? PolylineEnd(dwg, headerEnd) : headerEnd;
        bool paperSpace = false;
        if (inEntities && (polyline || type == "LWPOLYLINE" || type == "CIRCLE")) {
            DxfEntityRef e{i, end, {}};
            if (ReadHeader(dwg, i, headerEnd, polyline, e.layer))
                (type == "CIRCLE" ? dwg.circles : dwg.polylines).push_back(std::move(e));
        } else if (inEntities && type == "INSERT") {
            std::string name = BlockNameOf(dwg, i, headerEnd, paperSpace);
            if (!paperSpace)
                inserted.push_back(std::move(name));
        } else if (inBlocks && type == "BLOCK") {
            block = &blocks[BlockNameOf(dwg, i, headerEnd, paperSpace)];
        } else if (inBlocks && type == "ENDBLK") {
            block = nullptr;
        } else if (block && type == "CIRCLE") {
            ++block->circles;
        } else if (block && type == "INSERT") {
            block->inserts.push_back(BlockNameOf(dwg, i, headerEnd, paperSpace));
        }
        i = end;
    }
    std::map<std::string, size_t> memo;
    std::set<std::string> open;
    for (const std::string& name : inserted)
        dwg.circlesInBlocks =
            std::min(dwg.circlesInBlocks + CirclesOf(blocks, name, memo, open), std::numeric_limits<size_t>::max() / 2);
    return dwg;
}

namespace {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

bool Normalize(Vec3& v)
{
    const double m = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    if (!(m > 0) || !std::isfinite(m))
        return false;
    v = {v.x / m, v.y / m, v.z / m};
    const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    v = {v.x / len, v.y / len, v.z / len};
    return true;
}

// The entity's coordinate system (the arbitrary-axis rule of the format),
// from its extrusion direction; the identity for (0, 0, 1) or a zero vector.
struct Ocs {
    bool identity = true;
    Vec3 ax, ay, az;

    explicit Ocs(Vec3 n)
    {
        if (!Normalize(n) || (n.x == 0 && n.y == 0 && n.z > 0))
            return;
        constexpr double limit = 1.0 / 64;
        ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? Cross({0, 1, 0}, n) : Cross({0, 0, 1}, n);
        Normalize(ax);
        ay = Cross(n, ax);
        Normalize(ay);
        az = n;
        identity = false;
    }

    TPOS ToWorld(double x, double y, double z) const
    {
        if (identity)
            return {x, y};
        return {x * ax.x + y * ay.x + z * az.x, x * ax.y + y * ay.y + z * az.y};
    }
};

struct Vertex {
    double x = 0, y = 0, z = 0, bulge = 0;
};

struct PolylineData {
    std::vector<Vertex> vertices;
    int flags = 0;
    double elevation = 0;
    Vec3 extrusion{0, 0, 1};
};

// A vertex's bulge; one beyond MAX_DXF_BULGE is refused: its arc would be
// computed from a tangent that has lost all its digits.
double Bulge(const DxfDrawing& dwg, size_t j)
{
    const double b = Number(dwg, j);
    if (std::fabs(b) > MAX_DXF_BULGE)
        throw FileError(WithLine("The bulge " + std::string(TrimView(ValueOf(dwg, j))) +
                                     " is out of range: a polyline arc's bulge lies between -" +
                                     FormatD(static_cast<long long>(MAX_DXF_BULGE)) + " and " +
                                     FormatD(static_cast<long long>(MAX_DXF_BULGE)),
                                 LineNumber(dwg.pairs[j].line)));
    return b;
}

// Codes shared by every entity here: the extrusion direction.
bool ReadExtrusion(const DxfDrawing& dwg, size_t j, Vec3& n)
{
    switch (dwg.pairs[j].code) {
    case 210:
        n.x = Number(dwg, j);
        return true;
    case 220:
        n.y = Number(dwg, j);
        return true;
    case 230:
        n.z = Number(dwg, j);
        return true;
    default:
        return false;
    }
}

// Lightweight polyline: each code 10 starts a vertex; 20 and 42 belong to
// the vertex last started (a 20 before any 10 has no vertex and is skipped).
PolylineData ReadLightweight(const DxfDrawing& dwg, const DxfEntityRef& e)
{
    PolylineData p;
    for (size_t j = e.begin + 1; j < e.end; ++j) {
        const int code = dwg.pairs[j].code;
        if (ReadExtrusion(dwg, j, p.extrusion))
            continue;
        if (code == 10)
            p.vertices.push_back({Number(dwg, j), 0, 0, 0});
        else if (code == 20 && !p.vertices.empty())
            p.vertices.back().y = Number(dwg, j);
        else if (code == 42 && !p.vertices.empty())
            p.vertices.back().bulge = Bulge(dwg, j);
        else if (code == 70)
            p.flags = Integer(dwg, j);
        else if (code == 38)
            p.elevation = Number(dwg, j);
    }
    return p;
}

// Old-style polyline: the header's flags, elevation and extrusion, then one
// vertex per VERTEX entity (spline frame points are not on the curve).
PolylineData ReadOldStyle(const DxfDrawing& dwg, const DxfEntityRef& e)
{
    PolylineData p;
    size_t j = e.begin + 1;
    for (; j < e.end && dwg.pairs[j].code != 0; ++j) {
        const int code = dwg.pairs[j].code;
        if (ReadExtrusion(dwg, j, p.extrusion))
            continue;
        if (code == 70)
            p.flags = Integer(dwg, j);
        else if (code == 30)
            p.elevation = Number(dwg, j);
    }
    while (j < e.end && TypeOf(dwg, j) == "VERTEX") {
        Vertex v;
        int flags = 0;
        for (++j; j < e.end && dwg.pairs[j].code != 0; ++j) {
            switch (dwg.pairs[j].code) {
            case 10:
                v.x = Number(dwg, j);
                break;
            case 20:
                v.y = Number(dwg, j);
                break;
            case 30:
                v.z = Number(dwg, j);
                break;
            case 42:
                v.bulge = Bulge(dwg, j);
                break;
            case 70:
                flags = Integer(dwg, j);
                break;
            default:
                break;
            }
        }
        if ((flags & VERTEX_FRAME_POINT) == 0)
            p.vertices.push_back(v);
    }
    return p;
}

constexpr double MAX_ARC_STEP = 15.0 * std::numbers::pi / 180.0;

// The points strictly between a and b on the arc of the given bulge (the
// tangent of a quarter of the included angle, positive counter-clockwise),
// at most 15 degrees apart.
void AppendArc(std::vector<TPOS>& out, const TPOS& a, const TPOS& b, double bulge)
{
    const double theta = 4 * std::atan(bulge);
    const double dx = b.X - a.X, dy = b.Y - a.Y, d = std::hypot(dx, dy);
    const int n = static_cast<int>(std::ceil(std::fabs(theta) / MAX_ARC_STEP - 1e-9));
    if (n < 2 || !(d > 0))
        return;
    const double k = d / 2 / std::tan(theta / 2);
    const double cx = (a.X + b.X) / 2 - dy / d * k, cy = (a.Y + b.Y) / 2 + dx / d * k;
    const double rx = a.X - cx, ry = a.Y - cy;
    for (int j = 1; j < n; ++j) {
        const double c = std::cos(theta * j / n), s = std::sin(theta * j / n);
        out.push_back({cx + rx * c - ry * s, cy + rx * s + ry * c});
    }
}

std::vector<TPOS> Flatten(const PolylineData& p)
{
    std::vector<TPOS> pts;
    pts.reserve(p.vertices.size());
    const size_t n = p.vertices.size();
    const bool closed = (p.flags & POLYLINE_CLOSED) != 0;
    for (size_t i = 0; i < n; ++i) {
        const Vertex& v = p.vertices[i];
        pts.push_back({v.x, v.y});
        if (v.bulge != 0 && (i + 1 < n || closed)) {
            const Vertex& w = p.vertices[(i + 1) % n];
            AppendArc(pts, {v.x, v.y}, {w.x, w.y}, v.bulge);
        }
    }
    return pts;
}

void RequireFinite(const std::vector<TPOS>& pts, const DxfDrawing& dwg, const DxfEntityRef& e)
{
    for (const TPOS& q : pts)
        if (!std::isfinite(q.X) || !std::isfinite(q.Y))
            throw ArithmeticError(
                WithLine("The polyline's points are out of range", LineNumber(dwg.pairs[e.begin].line)));
}

} // namespace

std::vector<TPOS> ReadDxfPolyline(const DxfDrawing& dwg, const DxfEntityRef& e)
{
    const bool old = TypeOf(dwg, e.begin) == "POLYLINE";
    const PolylineData p = old ? ReadOldStyle(dwg, e) : ReadLightweight(dwg, e);
    if ((p.flags & POLYLINE_3D) != 0 && old) {
        // A 3-D polyline is in world coordinates; the section is its plan.
        std::vector<TPOS> pts;
        for (const Vertex& v : p.vertices)
            pts.push_back({v.x, v.y});
        return pts;
    }
    std::vector<TPOS> pts = Flatten(p);
    const Ocs ocs(p.extrusion);
    if (!ocs.identity) {
        for (TPOS& q : pts)
            q = ocs.ToWorld(q.X, q.Y, p.elevation);
    }
    RequireFinite(pts, dwg, e);
    return pts;
}

TBAR ReadDxfCircle(const DxfDrawing& dwg, const DxfEntityRef& e)
{
    double x = 0, y = 0, z = 0, r = 0;
    Vec3 n{0, 0, 1};
    for (size_t j = e.begin + 1; j < e.end; ++j) {
        if (ReadExtrusion(dwg, j, n))
            continue;
        switch (dwg.pairs[j].code) {
        case 10:
            x = Number(dwg, j);
            break;
        case 20:
            y = Number(dwg, j);
            break;
        case 30:
            z = Number(dwg, j);
            break;
        case 40:
            r = Number(dwg, j);
            break;
        default:
            break;
        }
    }
    const TPOS c = Ocs(n).ToWorld(x, y, z);
    TBAR bar;
    bar.X = c.X;
    bar.Y = c.Y;
    bar.DB = 2 * r;
    bar.RS = LineNumber(dwg.pairs[e.begin].line) - 1;
    bar.RE = LineNumber(e.end < dwg.pairs.size() ? dwg.pairs[e.end].line - 2 : dwg.pairs.back().line) - 1;
    if (!std::isfinite(bar.X) || !std::isfinite(bar.Y) || !std::isfinite(bar.DB))
        throw ArithmeticError(
            WithLine("The circle's centre or radius is out of range", LineNumber(dwg.pairs[e.begin].line)));
    return bar;
}

namespace {

// The index of the entity's first pair of group code `code` among its own
// pairs (up to its first VERTEX), or e.end.
size_t FindCode(const DxfDrawing& dwg, const DxfEntityRef& e, int code)
{
    for (size_t j = e.begin + 1; j < e.end && dwg.pairs[j].code != 0; ++j)
        if (dwg.pairs[j].code == code)
            return j;
    return e.end;
}

} // namespace

std::string DxfEntityName(const DxfDrawing& dwg, const DxfEntityRef& e)
{
    const std::string type(TypeOf(dwg, e.begin));
    const std::string handle = DxfEntityText(dwg, e, 5);
    return handle.empty() ? type : type + " with handle " + EscapeControlBytes(handle);
}

int DxfEntityLine(const DxfDrawing& dwg, const DxfEntityRef& e, int code)
{
    const size_t j = code == 0 ? e.end : FindCode(dwg, e, code);
    return LineNumber(dwg.pairs[j < e.end ? j : e.begin].line);
}

std::string DxfEntityText(const DxfDrawing& dwg, const DxfEntityRef& e, int code)
{
    const size_t j = FindCode(dwg, e, code);
    return j < e.end ? std::string(TypeOf(dwg, j)) : std::string();
}

namespace {

std::string Utf16ToUtf8(const std::string& bytes, bool little)
{
    std::string out;
    out.reserve(bytes.size() / 2);
    auto unit = [&](size_t i) {
        const unsigned a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return little ? (a | (b << 8)) : ((a << 8) | b);
    };
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        unsigned cp = unit(i);
        if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size()) {
            const unsigned lo = unit(i + 2);
            if (lo >= 0xDC00 && lo < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                i += 2;
            }
        }
        if (cp >= 0xD800 && cp < 0xE000)
            cp = 0xFFFD; // a lone surrogate
        AppendUtf8(out, cp);
    }
    return out;
}

} // namespace

std::string DecodeDxfText(const std::string& bytes)
{
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        return bytes.substr(3);
    if (bytes.rfind("\xFF\xFE", 0) == 0)
        return Utf16ToUtf8(bytes, true);
    if (bytes.rfind("\xFE\xFF", 0) == 0)
        return Utf16ToUtf8(bytes, false);
    return bytes;
}

} // namespace korsec
