/*
 * Checks what a load file's header line decides: the factor that turns each of P, Mx and My into
 * kN or kNm, the field each is read from, and the sentence shown to the user. Two tables of header
 * lines go through one helper, which returns either the units or the text of the refusal. The
 * first table holds headers that must be accepted, the second those that must be refused with an
 * exact message. A file with no header has its own function and is checked once, after the first
 * table.
 */
#include "analysis/LoadFileHeader.h"
#include "model/SectionFile.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <array>

using namespace korsec;

namespace {

// Factors to kN and kNm: 1 N is 0.001 kN and 1 N·mm is 0.001 * 0.001 kNm. The tests compare
// doubles for exact equality, so the product is not interchangeable with the literal 1e-6, which
// may differ in its last bit.
constexpr double KN = 1, N = 0.001, KNM = 1, NMM = 0.001 * 0.001;
// The two moment factors differ by the 12 inches in a foot: 12 * 0.11298... = 1.35581...
constexpr double KIP = 4.4482216152605, KIP_FT = 1.3558179483314004, KIP_IN = 0.1129848290276167;

// The header read as the import splits it; the message when it is refused.
struct Read {
    LoadFileUnits units;
    // Empty when the header was accepted. When it is set, units was never assigned and means
    // nothing.
    std::string error;
};

// Splits the line into fields with getstr and hands them to HeaderUnits. Only InputError becomes
// text here; another exception would leave the helper and fail the test.
Read ReadHeader(const std::string& line)
{
    Read r;
    try {
        r.units = HeaderUnits(getstr(line));
    } catch (const InputError& e) {
        r.error = e.what();
    }
    return r;
}

} // namespace

// Headers that name their units, their order, both or neither: the factors
// to kN and kNm, the field of P, Mx and My, and what the import says.
TEST(LoadFileHeader, UnitsAndOrderAsTheHeaderNamesThem)
{
    const struct {
        const char* header;
        // Ordered by load, not by column, so a header that swaps Mx and My still lists the factor
        // of Mx second.
        std::array<double, 3> factor; // P, MX, MY
        // Zero-based field of P, Mx and My, in that order. For "No,Comb,mY(kNm),p(kN),MX(kNm)" P
        // is in field 3, Mx in 4 and My in 2, hence {3, 4, 2}. Messages count columns from 1, so
        // field 2 is their column 3.
        std::array<int, 3> field;
        const char* said;
    } cases[] = {
        {"No,LoadComb,P(kN),Mx(kNm),My(kNm)",
         {KN, KNM, KNM},
         {2, 3, 4},
         "Loads read in kN and kNm, columns P, Mx, My."},
        {"No,Comb,P [KN],Mx [kN·m],My [kN-m]",
         {KN, KNM, KNM},
         {2, 3, 4},
         "Loads read in kN and kNm, columns P, Mx, My."},
        {"no,comb,p_kN,MX-kN.m,my kNm", {KN, KNM, KNM}, {2, 3, 4}, "Loads read in kN and kNm, columns P, Mx, My."},
        {"No,Comb,P(N),Mx(N-mm),My(Nmm)", {N, NMM, NMM}, {2, 3, 4}, "Loads read in N and N·mm, columns P, Mx, My."},
        {"No,Comb,P/N,Mx/N·mm,My/N mm", {N, NMM, NMM}, {2, 3, 4}, "Loads read in N and N·mm, columns P, Mx, My."},
        {"No,Comb,P(kip),Mx(kip-ft),My(kip-in)",
         {KIP, KIP_FT, KIP_IN},
         {2, 3, 4},
         "Loads read in kip (P), kip-ft (Mx) and kip-in (My), columns P, Mx, My."},
        {"No,Comb,P(kips),Mx(ft-kip),My(kip-ft)",
         {KIP, KIP_FT, KIP_FT},
         {2, 3, 4},
         "Loads read in kip and kip-ft, columns P, Mx, My."},
        // Another order, named in any case, with or without units.
        {"No,Comb,P,My,Mx",
         {N, NMM, NMM},
         {2, 4, 3},
         "Loads read in N and N·mm (the header names no units), columns P, My, Mx."},
        {"No,Comb,mY(kNm),p(kN),MX(kNm)", {KN, KNM, KNM}, {3, 4, 2}, "Loads read in kN and kNm, columns My, P, Mx."},
        // Two loads named: the third is read where it is by default.
        {"No,Comb,Fz(kN),My(kNm),Mx(kNm)", {KN, KNM, KNM}, {2, 4, 3}, "Loads read in kN and kNm, columns P, My, Mx."},
        // No unit and no other order: N and N mm in file order, whatever the words.
        {"No,Comb,P,Mx,My",
         {N, NMM, NMM},
         {2, 3, 4},
         "Loads read in N and N·mm (the header names no units), columns P, Mx, My."},
        {"ID,Name,Axial force,M2,M3,Remarks (N)",
         {N, NMM, NMM},
         {2, 3, 4},
         "Loads read in N and N·mm (the header names no units), columns P, Mx, My."},
        {"Column C1",
         {N, NMM, NMM},
         {2, 3, 4},
         "Loads read in N and N·mm (the header names no units), columns P, Mx, My."},
        // This program's export.
        {"No,LoadComb,P,Mx,My,Load_Fraction,Verdict,",
         {KN, KNM, KNM},
         {2, 3, 4},
         "Loads read in kN and kNm (this program's export), columns P, Mx, My."},
    };
    for (const auto& c : cases) {
        const Read r = ReadHeader(c.header);
        // A refusal ends the whole test, since the units compared below would not have been set.
        ASSERT_EQ(r.error, "") << c.header;
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::array<double, 3>{r.units.P, r.units.MX, r.units.MY}), c.factor) << c.header;
        EXPECT_EQ(r.units.field, c.field) << c.header;
        EXPECT_EQ(r.units.said, c.said) << c.header;
    }
    EXPECT_EQ(NoHeaderUnits().said, "Loads read in N and N·mm (the file has no header), columns P, Mx, My.");
}

// Headers that would read some load wrong are refused, naming the column
// and what was expected.
TEST(LoadFileHeader, HeadersThatWouldMisreadALoadAreRefused)
{
    const struct {
        const char* header;
        const char* error;
    } cases[] = {
        {"No,LoadComb,P(t),Mx(kNm),My(kNm)",
         "Column 3 of the header ('P(t)') gives P the unit 't', which this program does not read: a force is in N, "
         "kN or kip, a moment in N·mm, N·m, kNm, kN·mm, kip-ft or kip-in. (line 1)"},
        {"No,LoadComb,P(MN),Mx(MNm),My(MNm)",
         "Column 3 of the header ('P(MN)') gives P the unit 'MN', which this program does not read: a force is in N, "
         "kN or kip, a moment in N·mm, N·m, kNm, kN·mm, kip-ft or kip-in. (line 1)"},
        {"No,LoadComb,P(kN),Mx(kN),My(kNm)",
         "Column 4 of the header ('Mx(kN)') gives the moment Mx the force unit kN: a moment is in N·mm, N·m, kNm, "
         "kN·mm, kip-ft or kip-in. (line 1)"},
        {"No,LoadComb,P(kNm),Mx(kNm),My(kNm)",
         "Column 3 of the header ('P(kNm)') gives the force P the moment unit kNm: a force is in N, kN or kip. "
         "(line 1)"},
        {"No,LoadComb,P(kN),Mx,My",
         "The header gives the unit of P (kN) but not of Mx and My: give all three load columns their units, as "
         "P(kN), Mx(kNm), My(kNm), or none for loads in N and N·mm. (line 1)"},
        {"Loads in kN and kNm",
         "The header mentions kN ('Loads in kN and kNm') but gives no load column a unit: write the units after the "
         "column names, as P(kN), Mx(kNm), My(kNm), or leave them out for loads in N and N·mm. (line 1)"},
        {"No,Comb,P,P,My", "The header names P twice, in columns 3 and 4. (line 1)"},
        {"Name,P,Mx,My,Extra",
         "Column 2 of the header ('P') names P, but the loads are read from columns 3 to 5 (No, LoadComb, then P, Mx "
         "and My in any order). (line 1)"},
        {"No,Comb,Mx,My,Extra",
         "Column 5 of the header ('Extra') names none of P, Mx and My, and My, read there by default, is named in "
         "column 4: name all three load columns, or keep them in the order P, Mx, My. (line 1)"},
    };
    // An accepted header gives an empty error and so fails here too. A mismatch does not stop the
    // loop, so the remaining headers are still checked.
    for (const auto& c : cases)
        EXPECT_EQ(ReadHeader(c.header).error, c.error) << c.header;
}
