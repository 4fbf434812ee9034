// The confined core in drawings: a closed polyline on layer CORE imports
// as the core outline, one that cannot be a core is refused naming it, and
// the export writes the core on CORE.
#include "cad/DxfExport.h"
#include "cad/DxfImport.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

using namespace korsec;

namespace {

std::string Join(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

std::string Entities(const std::vector<std::vector<std::string>>& entities)
{
    std::vector<std::string> all{"0", "SECTION", "2", "ENTITIES"};
    for (const auto& e : entities)
        all.insert(all.end(), e.begin(), e.end());
    all.insert(all.end(), {"0", "ENDSEC", "0", "EOF"});
    return Join(all);
}

std::vector<std::string> LwPolyline(const std::string& layer, const std::vector<TPOS>& pts, int flags = 1,
                                    const char* handle = "2A")
{
    std::vector<std::string> l{"0",   "LWPOLYLINE",   "5",  handle, "100", "AcDbEntity", "8",  layer,
                               "100", "AcDbPolyline", "90", std::to_string(pts.size()), "70", std::to_string(flags)};
    for (const TPOS& p : pts)
        l.insert(l.end(), {"10", std::to_string(p.X), "20", std::to_string(p.Y)});
    return l;
}

const std::vector<TPOS> SQUARE{{0, 0}, {600, 0}, {600, 600}, {0, 600}};

std::vector<std::string> Import(SectionModel& m, const std::string& text)
{
    RecordingNotifier notifier;
    ImportDxfText(m, text, notifier);
    return notifier.messages;
}

SectionModel Started()
{
    SectionModel m;
    StartUp(m);
    return m;
}

} // namespace

TEST(DxfCore, AClosedPolylineOnCoreIsTheCoreOutline)
{
    const std::vector<TPOS> core{{50, 50}, {550, 50}, {550, 550}, {50, 550}};
    const struct {
        const char* name;
        std::vector<std::string> entity;
    } cases[] = {
        {"closed by its flag", LwPolyline("CORE", core, 1, "3C")},
        {"closed by returning to its first point, layer in lower case",
         LwPolyline("core", {{50, 50}, {550, 50}, {550, 550}, {50, 550}, {50, 50}}, 0, "3C")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SectionModel m = Started();
        const auto messages = Import(m, Entities({LwPolyline("POLY", SQUARE), c.entity}));
        ASSERT_EQ(m.NCORE_POINT, 4);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(m.CORE_POLY[i].X, core[i].X);
            EXPECT_EQ(m.CORE_POLY[i].Y, core[i].Y);
        }
        EXPECT_TRUE(m.CORE_LAW.IsDefault()); // the engineer chooses its law
        ASSERT_FALSE(messages.empty());
        EXPECT_NE(messages[0].find("The polyline on layer CORE is the confined core"), std::string::npos);
    }
}

TEST(DxfCore, ACoreThatCannotBeOneIsRefusedNamingItsPolyline)
{
    const struct {
        const char* name;
        std::vector<std::string> entity;
        const char* says;
    } cases[] = {
        {"open", LwPolyline("CORE", {{50, 50}, {550, 50}, {550, 550}}, 0),
         "The LWPOLYLINE with handle 2A on layer CORE is not closed: the confined core's outline must be a closed "
         "polyline (line 36)"},
        {"outside the concrete", LwPolyline("CORE", {{50, 50}, {650, 50}, {550, 550}}),
         "The LWPOLYLINE with handle 2A on layer CORE, the confined core's outline, has its point 1 at (650.0, 50.0) "
         "outside the concrete outline"},
        {"on the concrete's edge", LwPolyline("CORE", {{0, 50}, {550, 50}, {550, 550}}), "outside the concrete"},
        {"crossing itself", LwPolyline("CORE", {{50, 50}, {550, 550}, {550, 50}, {50, 550}}), "crosses itself"},
        {"two points", LwPolyline("CORE", {{50, 50}, {550, 550}}), "has 2 points; at least 3 are needed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SectionModel m = Started();
        try {
            Import(m, Entities({LwPolyline("POLY", SQUARE, 1, "1F"), c.entity}));
            ADD_FAILURE() << "not refused";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(m.NCONC_POINT, 0); // the model is left as it was
    }
}

TEST(DxfCore, TheExportWritesTheCoreOnCoreAndReadsBack)
{
    SectionModel m = Started();
    Import(m, Entities({LwPolyline("POLY", SQUARE), LwPolyline("CORE", {{50, 50}, {550, 50}, {300, 500}})}));
    std::vector<std::string> lines;
    BuildDxfLines(m, lines);
    SectionModel back = Started();
    Import(back, Join(lines));
    ASSERT_EQ(back.NCORE_POINT, 3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.CORE_POLY[i].X, m.CORE_POLY[i].X);
        EXPECT_EQ(back.CORE_POLY[i].Y, m.CORE_POLY[i].Y);
    }
    // Without a core the drawing has no CORE layer entity.
    SectionModel plain = Started();
    Import(plain, Entities({LwPolyline("POLY", SQUARE)}));
    BuildDxfLines(plain, lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "CORE"), 0);
}
