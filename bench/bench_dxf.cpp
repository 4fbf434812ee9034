// DXF import of a 20 MB drawing as AutoCAD writes it (padded group codes,
// subclass markers, CR LF): an outline of many vertices, steel outlines,
// thousands of circles and a mass of other entities.
#include "cad/DxfImport.h"
#include "util/Format.h"
#include "util/TextFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

void Pair(std::string& out, const char* code, const std::string& value)
{
    out += code;
    out += "\r\n";
    out += value;
    out += "\r\n";
}

void LwPolyline(std::string& out, const char* layer, int n, double r)
{
    Pair(out, "  0", "LWPOLYLINE");
    Pair(out, "  5", "3FA");
    Pair(out, "100", "AcDbEntity");
    Pair(out, "  8", layer);
    Pair(out, "100", "AcDbPolyline");
    Pair(out, " 90", korsec::ALIGN_RIGHT(9, korsec::FormatD(n)));
    Pair(out, " 70", "     1");
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n;
        Pair(out, " 10", korsec::FormatF(r * std::cos(t), 12));
        Pair(out, " 20", korsec::FormatF(r * std::sin(t), 12));
    }
}

std::string LargeDrawing(size_t bytes)
{
    std::string out;
    out.reserve(bytes + 4096);
    Pair(out, "  0", "SECTION");
    Pair(out, "  2", "ENTITIES");
    LwPolyline(out, "POLY", 50000, 1000);
    for (int k = 0; k < 20; ++k)
        LwPolyline(out, "STEEL", 500, 100 + k);
    for (int i = 0; out.size() < bytes; ++i) {
        const bool circle = i % 4 == 0;
        Pair(out, "  0", circle ? "CIRCLE" : "LINE");
        Pair(out, "  5", "1A2B");
        Pair(out, "100", "AcDbEntity");
        Pair(out, "  8", circle ? "REBAR" : "0");
        Pair(out, "100", circle ? "AcDbCircle" : "AcDbLine");
        Pair(out, " 10", korsec::FormatF(900 * std::cos(i * 1e-3), 12));
        Pair(out, " 20", korsec::FormatF(900 * std::sin(i * 1e-3), 12));
        Pair(out, " 30", "0.0");
        Pair(out, circle ? " 40" : " 11", "12.5");
    }
    Pair(out, "  0", "ENDSEC");
    Pair(out, "  0", "EOF");
    return out;
}

void BM_ImportDxf20MB(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "korsec-bench-20mb.dxf").string();
    const std::string drawing = LargeDrawing(20u << 20);
    korsec::WriteFileBytes(path, drawing);
    korsec::SectionModel m;
    korsec::StartUp(m);
    for (auto _ : state) {
        korsec::RecordingNotifier notifier;
        korsec::ImportDxfFile(m, path, notifier);
        benchmark::DoNotOptimize(m.NBAR);
    }
    state.counters["bars"] = m.NBAR;
    state.counters["MB"] = static_cast<double>(drawing.size()) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(drawing.size()));
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(BM_ImportDxf20MB)->Unit(benchmark::kMillisecond);
