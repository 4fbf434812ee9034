#pragma once
// The section file (.sec): plain text, one record per line, sections opened
// and closed by marker lines, reals with five decimals.
//
// Reading merges into the model: a collection whose section is present is
// replaced by the file's records, one whose section is absent keeps its
// contents, the steel outlines are always replaced.
//
// A file that holds no section at all (no marker line), or a section opened
// but not closed by its end marker (a file cut short), is refused before the
// model is touched. A number that does not convert, or a record the writer
// never produces (an index outside its declared count, a record before its
// count line, a count line after records, a count larger than the lines of its
// section, fewer records than its count declares) stops reading at that line
// with a message naming it; what was read before stays and the recomputation
// is skipped.
#include "model/SectionLimits.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <string>
#include <vector>

namespace korsec {

// The main window's outer size in pixels, for the view fit.
struct WindowSize {
    int width = 1139;
    int height = 777;
};

// Splits a line at commas into at most 51 fields, each trimmed of blanks and
// control characters. A line has one field more than it has commas.
std::vector<std::string> getstr(const std::string& line);

// Index of the last line equal to RSTR (rs) and to ESTR (re); 0 when none.
void GET_PARA(int& RS, int& RE, const std::vector<std::string>& DATA, const std::string& RSTR,
              const std::string& ESTR);

// The project information (PROJECT_INFO) follows the sections as a block of
// its own, written only when one of its texts is not empty, so a section
// without it saves exactly as before:
//   PROJECT START
//   PROJECT,<text>  JOBNO,<text>  MEMBER,<text>  ENGINEER,<text>
//   CHECKER,<text>  DATE,<text>   (one record a line)
//   PROJECT END
// Each text stays one field of one line: '%', ',', control characters, bytes
// above 127 and blanks at either end are written as %XX (two hex digits), so
// the file stays plain ASCII whatever the text holds. A file without the
// block reads with empty texts.
extern const char* const PROJECT_BLOCK_START; // "PROJECT START"
extern const char* const PROJECT_BLOCK_END;   // "PROJECT END"
// The longest text a record may hold, in bytes once read; longer ones are
// refused naming their line.
constexpr size_t MAX_PROJECT_TEXT = 1000;
std::string EscapeProjectText(const std::string& text);
// The text of an escaped field; false when a '%' is not followed by two hex
// digits.
bool UnescapeProjectText(const std::string& field, std::string& text);

// The grades' stress-strain laws and the confined core follow as blocks of
// their own, each written only when there is something to keep (a grade
// whose law is not the default one; a core), so a section on the default
// laws without a core saves exactly as before:
//   LAW START                     (after STEEL MAT END)
//   CONCLAW,<grade>,<KIND>,<n>,v1,...,vn[,TENSION,<branch>,<fct>]
//   STEELLAW,<grade>,<KIND>,<n>,v1,...,vn
//   LAWPT,<C|S>,<grade>,<strain>,<stress>   (a table's points, in order,
//                                            after their grade's record)
//   LAW END
//   CORE START                    (after POLY END)
//   NPOINT,<n>  PT,<i>,<x>,<y>    (the outline, as in the POLY block)
//   CORELAW,<KIND>,<n>,v1,...,vn[,TENSION,<branch>,<fct>]
//   CORELAWPT,<strain>,<stress>
//   CORE END
// <grade> is the grade's index in its list, <KIND> a key of LawChoice.h
// (DEFAULT for the program's own law, e.g. with a tension branch only), the
// values in the kind's parameter order. Law values are written as the
// shortest text that reads back to the same double (0.0035, 1.234567e-10),
// not with five decimals; the core's outline has five decimals as every
// outline. A grade read from the file takes the default law unless the law
// block gives it another; a law block states every grade's law; the core
// is always replaced (a file without the block has none). Refused, naming
// the line: a law or tension branch this program does not know, a value
// count that does not match the values given or the kind, a grade index
// outside its list, a law given twice, a point before its law record, a
// record other than these inside the blocks, and a law that MakeConcreteLaw
// or MakeSteelLaw refuses (values without physical sense, a table whose
// strains do not increase). The core's law is checked against the first
// concrete grade (the meshing grade is chosen later).
extern const char* const LAW_BLOCK_START;  // "LAW START"
extern const char* const LAW_BLOCK_END;    // "LAW END"
extern const char* const CORE_BLOCK_START; // "CORE START"
extern const char* const CORE_BLOCK_END;   // "CORE END"
extern const char* const DEFAULT_LAW_KEY;  // "DEFAULT"

// Writes the model's sections into DATA (cleared first).
void SAVE_KOR_SEC_DATA(const SectionModel& m, std::vector<std::string>& DATA);

// Reads DATA into the model, then recomputes the centroids, the steel areas
// and the view fit. Throws ConversionError or FileError (see above). Values
// without physical sense are refused the same way, naming their line, by the
// rules of SectionLimits.h: a bar diameter not above 0 or above
// MAX_BAR_DIAMETER, a point or bar coordinate beyond MAX_COORDINATE, a
// concrete grade's EC, FC, EPS_0 or EPS_CU not above 0, a steel grade's ES or
// FY not above 0. A steel
// grade whose FY differs from the one in memory gets FY1 = FY / 1.15, as the
// material dialog's Modify sets it; an unchanged grade keeps its FY1.
// The project information is always replaced: by the file's block, or by
// empty texts when the file has none. A project block that is not closed, or
// a text that is cut by a comma, badly escaped or longer than
// MAX_PROJECT_TEXT, is refused naming its line.
void LOAD_KOR_SEC_DATA(SectionModel& m, const std::vector<std::string>& DATA, WindowSize window = {});

// The toolbar's file commands.
extern const char* const SECTION_FILE_FILTER; // "SectionModel|*.sec"
extern const char* const CLEAR_SECTION_QUESTION; // "Are You Sure to clear the Section??"

// New: asks first; on Yes clears the model and its project information.
// Returns whether it cleared.
bool NewSection(SectionModel& m, Notifier& notifier);
// Open: reads the file into SEC_LINES (a UTF-8 byte-order mark dropped) and
// merges it into the model, then recomputes the steel areas and the view fit
// once more. A file that cannot be read leaves the model unchanged.
void OpenSection(SectionModel& m, const std::string& path, WindowSize window = {});
// Save: writes the model under the name exactly as given.
void SaveSection(SectionModel& m, const std::string& path);

} // namespace korsec
