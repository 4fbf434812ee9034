#pragma once
// The program's one moment convention, for every caption, heading and text.
//
// The section frame has X to the right and Y up, its origin at the reference
// point; P is compression positive. The solver's components are MX = sum of
// sigma*A*x and MY = sum of sigma*A*y, compression positive, so
// - Mxx, bending about the X axis, is the MY component: positive when it
//   compresses the fibres at +Y (its right-hand vector points along -X);
// - Myy, bending about the Y axis, is the MX component: positive when it
//   compresses the fibres at +X (its right-hand vector points along +Y).
// A moment angle a (P-M "M with Angle", the P-M-M runs) gives Mxx = M cos a
// and Myy = M sin a: 0 is Mxx, 90 is Myy.
//
// Load files keep their columns: No, LoadComb, P, Mx, My, where column 4
// ("Mx") is the MX component (Myy) and column 5 ("My") the MY component (Mxx).
#include "model/SectionModel.h"

#include <string>

namespace korsec {

// The statement of the convention as the help page and the README give it.
extern const char* const MOMENT_CONVENTION;

// The question the load import asks once a file is read, with the answers
// "Swap" (SwapLoadMoments) and "Keep".
extern const char* const LOAD_COLUMNS_QUESTION;

// The moment axis title of a P-M chart run at the moment angle ANG (degrees):
// "Moment Mxx[kNm]" at 0, "Moment Myy[kNm]" at 90, otherwise the moment M of
// that angle with its components.
std::string PMMomentTitle(double ANG);

// Exchanges MX and MY of every combination, for a load file whose frame
// program names its moment columns the other way (its Mx bends about the X
// axis). Signs are kept as written. The load fractions and the critical
// combination no longer belong to the loads and are cleared.
void SwapLoadMoments(SectionModel& m);

} // namespace korsec
