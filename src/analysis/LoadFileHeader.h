#pragma once
// The header of a load file: the units and the order of its load columns.
#include <array>
#include <string>
#include <vector>

namespace korsec {

// How a load file is read: the factors that turn its numbers into kN and
// kNm, the field (from 0) of each load, and the sentence that says so, for
// the check's standard error and the load window ("" for an empty file).
struct LoadFileUnits {
    double P = 0.001, MX = 0.001 * 0.001, MY = 0.001 * 0.001; // N and N mm
    std::array<int, 3> field{2, 3, 4};                        // P, MX, MY
    std::string said;                                         // "Loads read in kN and kNm, columns P, Mx, My."
};

// A file without a header: N and N mm, in the order P, Mx, My.
LoadFileUnits NoHeaderUnits();

// The units and the order the fields of a header (line 1, split by getstr)
// name.
// - This program's own export header (No, LoadComb, P, Mx, My,
//   Load_Fraction, ...) is in kN and kNm.
// - Otherwise fields 3 to 5 hold the loads. Each may name its load (P, Mx,
//   My in any case) and give its unit in brackets or after the load's name
//   and a separator: P(kN), P [kN], P_kN, P-kN, P kN, P/kN, Mx(kN·m),
//   Axial (kN). Forces are in N, kN or kip (kips), moments in N·mm (N-mm,
//   Nmm), N·m, kNm (kN·m, kN-m), kN·mm, kip-ft or kip-in, case aside. The
//   loads are read in the order the fields name them.
// - A header that names no unit reads N and N mm, and one that names no
//   load the order P, Mx, My, whatever its words, as load files always were.
// Refused with InputError naming line 1 and the header's column, as each
// would read some load wrong: a unit not in that list; a force unit for a
// moment or the reverse; units for some load columns but not all; a unit
// such as kN mentioned as a word in a header that gives no load column a
// unit ("Loads in kN"); a load named twice, or outside fields 3 to 5; a field
// that names no load where a load named in another field is read by default.
LoadFileUnits HeaderUnits(const std::vector<std::string>& fields);

} // namespace korsec
