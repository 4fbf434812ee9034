#pragma once
// Bar layouts of the rectangular column, the rectangular beam and the
// circular column, shared by the typical and composite builders. Bars are
// listed in the order the builders write them.
#include "model/SectionModel.h"

#include <string>
#include <vector>

namespace korsec {

// A group of bars as typed in the window: rows (layers), bars per row, diameter.
struct BarGroup {
    int rows = 0;
    int number = 0;
    double dia = 0;
};

// The most bars one generation may write. Far more than any real section
// holds; it keeps a mistyped count from exhausting memory.
constexpr long long MAX_GENERATED_BARS = 100000;

// Column of B x H with cover d1 and row spacing s: the first group along the
// faces parallel to x, the second along the faces parallel to y (corners
// excluded), then four corner bars, each standing for a bundle of
// cornerNumber bars of cornerDia (diameter √n·d). A negative corner number
// throws InputError.
std::vector<TBAR> ColumnBars(double B, double H, double d1, double s, const BarGroup& xDir, const BarGroup& yDir,
                             int cornerNumber, double cornerDia);

// Beam of B x H: the first group's rows from the face at -H/2 inwards, the
// second group's from the face at +H/2; each row runs from corner to corner.
// sideNumber bars per side (corners excluded) are added on both sides.
std::vector<TBAR> BeamBars(double B, double H, double d1, double s, const BarGroup& first, const BarGroup& second,
                           int sideNumber, double sideDia);

// Position of bar c (1..n) of a beam row running from `from` over `span`.
// A row of one bar has no spacing: its bar sits at the middle of the row.
double BeamBarPosition(double from, double span, int c, int n);

// Circular column of diameter D: bar j = 1..N at j·360°/N, rows inner
// (radius D/2 - d1 - (r - 1)·s).
std::vector<TBAR> CircleBars(double D, double d1, double s, const BarGroup& main);

// Bars a group makes per face: rows x number, none when either is negative.
// Exact: below 2^62, so a layout's four faces and corners still add up
// within 64 bits and a refused layout is told its true count.
unsigned long long GroupBars(const BarGroup& g);
// Throws InputError when a layout would make more than MAX_GENERATED_BARS bars.
void CheckBarCount(unsigned long long count);

// The diameters a layout writes, checked before it is written (InputError,
// see CheckBarDiameter). A group's diameter counts only when the group makes
// bars; `is` joins a caption to its value (" is", or a note of where the
// value was taken from).
void CheckGroupDiameter(const BarGroup& g, const std::string& diaCaption, const std::string& is = " is");
// Four corner bars, each a bundle of `number` bars of `dia` (√n·d, see
// ColumnBars). A negative number is left to ColumnBars to refuse.
void CheckBundleDiameter(int number, double dia, const std::string& numberCaption, const std::string& diaCaption,
                         const std::string& is = " is");

} // namespace korsec
