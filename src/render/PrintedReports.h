#pragma once
// The printed reports, laid out in pixels of a landscape A4 page at 1200 dpi
// (about 14031 x 9921): the figure report, the text report, the section data
// and the load-combination report. Each report draws its pages on a paged
// device, and throws PrintError when the device will not start or finish it;
// the analyses they show are run by the caller beforehand.
#include "analysis/LoadCombinations.h"
#include "model/SectionModel.h"
#include "render/Charts.h"
#include "reports/LoadReportLines.h"
#include "util/Errors.h"
#include "util/SafeWrite.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <functional>
#include <string>
#include <vector>

namespace korsec::render {

using Lines = std::vector<std::string>;

// The program's default printer: a PDF file, A4 landscape, 1200 dpi, the page
// origin at the paper's corner.
void SetUpReportPrinter(QPrinter& printer, const QString& pdfPath);
// "Set Resolution = 1200": the printer's default settings again, at 1200 dpi
// (choices made in the setup dialog are lost).
void ResetPrinterTo1200(QPrinter& printer);
// "Check Printer DPI": the logical pixels per inch in x.
int PrinterDpi(const QPrinter& printer);

// A printer that would not start or finish a report: nothing is drawn on it.
class PrintError : public FileError {
public:
    using FileError::FileError;
};

// Prints a report into a PDF file with the page of the program's default
// printer (A4 landscape, 1200 dpi, the origin at the paper's corner), in one
// step: the report is written into the open temporary file of out, which
// replaces the target only when the report is complete. The callback prints
// on the device it is given and may run the analyses the report shows; their
// errors pass through. Throws FileError naming the target.
void PrintToPdfFile(SafeWrite& out, const std::function<void(QPagedPaintDevice&)>& print);

// Page frame and title block with its texts (figure report, Courier New 8).
void PRINT_TABLE_GRID(QPainter& p);
// Page frame and title block of the load report (Arial 7).
void PRINT_OUT_TABLE_GRID(QPainter& p);
// The KOR-SEC word-mark in the title block's left cell.
void PRINT_PROGRAM_LOGO(QPainter& p);

// The project block: six labelled boxes (Project, Job No., Member, Engineer,
// Checker, Date) in COLUMNS columns filling AREA, each text on one line
// elided to its box; a box stays empty where nothing was typed. The figure
// and load reports carry it as one column at the right of the title block's
// middle cell (PROJECT_BLOCK_IN_TITLE), the text report and the section
// data, which have no title block, as one row below their frame
// (PROJECT_BLOCK_BELOW_FRAME).
inline const QRect PROJECT_BLOCK_IN_TITLE{8700, 324, 11212 - 8700, 1212 - 324};
inline const QRect PROJECT_BLOCK_BELOW_FRAME{420, 9520, 13420 - 420, 300};
void PRINT_PROJECT_BLOCK(QPainter& p, const QRect& area, int columns, const TPROJECT& info);
// The boxes of the block, in the order above: their rectangles, the cells
// of label and text inside, and the texts as drawn.
struct ProjectBox {
    QRect box, labelCell, textCell;
    QString label, text;
};
std::vector<ProjectBox> ProjectBlockBoxes(const QRect& area, int columns, const TPROJECT& info,
                                          const QFontMetrics& labelFont, const QFontMetrics& textFont);

// What the figure report shows (the project block from the model's
// PROJECT_INFO): the section data lines, the P-M curves at 0,
// 90 and 45 degrees and the Myy-Mzz curve at the given axial force.
struct FigureReportData {
    Lines sectionData;
    PMCurveData pm0, pm90, pm45;
    MMCurveData mm;
    double axialKN = 0;
    LoadMarks marks;
};
void PrintFigureReport(QPagedPaintDevice& device, const SectionModel& m, const FigureReportData& d);

// The four result tables side by side (P-M at 0, 90, the typed angle; Myy-Mzz).
void PrintTextReport(QPagedPaintDevice& device, const Lines& pm0, const Lines& pm90, const Lines& pmAngle,
                     const Lines& mm, const TPROJECT& project = {});

// The section summary in columns of 60 lines (its first line, a rule, is left out).
void PrintSectionData(QPagedPaintDevice& device, const Lines& summary, const TPROJECT& project = {});

// A text of a printed page in its cell: it is drawn inside the cell, elided
// ("…") where it would not fit.
struct PlacedText {
    QRect cell;
    QString text;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};
// One page of the load-combination report: the notes in the title block's
// middle cell, left of the project block (wrapped at blanks; the last line
// that fits elided when there are more), then the table in two blocks of LOAD_REPORT_ROWS rows, each
// block with its header row; the lines of the blocks and their columns.
struct LoadReportPage {
    std::vector<PlacedText> texts;
    std::vector<QLine> lines;
};
inline constexpr int LOAD_REPORT_ROWS = 60;
// The pages for text measured by FM (the report's font on the device). The
// columns are as wide as their widest text; the name column takes the rest.
std::vector<LoadReportPage> LoadReportPages(const LoadReport& r, const QFontMetrics& fm);
// The load-combination report, with the member check's minimums and summary
// and the project block in the title block; returns the number of pages.
int PrintLoadReport(QPagedPaintDevice& device, const LoadReport& report, const TPROJECT& project = {});

} // namespace korsec::render
