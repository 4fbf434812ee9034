// The workbook export, written with libxlsxwriter.
#include "reports/DataTables.h"
#include "util/DisplayText.h"
#include "util/Errors.h"
#include "util/Format.h"
#include "util/SafeWrite.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <locale.h>
#include <map>

namespace korsec {

const char* const FIRST_SHEET_NAME = "Sheet1";
static_assert(MAX_SHEET_ROWS == LXW_ROW_MAX, "the rows counted before the work are libxlsxwriter's");

namespace {

// Decimals of a plain decimal number text ("-12.500" -> 3), or -1 when the
// text is not one. Only such texts become numbers, so nothing is reparsed
// into a different value or shape: no exponents, blanks or '+', no leading
// zero before another digit ("007" stays a text), no minus on a zero.
int PlainDecimals(const std::string& t)
{
    size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    const size_t intStart = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    if (i == intStart || i - intStart > 15)
        return -1;
    if (t[intStart] == '0' && i - intStart > 1)
        return -1;
    if (intStart == 1 && t.find_first_not_of("-0.") == std::string::npos)
        return -1;
    if (i == t.size())
        return 0;
    if (t[i] != '.')
        return -1;
    const size_t fracStart = ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    if (i != t.size() || i == fracStart || i - fracStart > 10)
        return -1;
    return static_cast<int>(i - fracStart);
}

class Book {
public:
    // The book and the parts it is zipped from are written in FOLDER.
    Book(const std::string& path, const std::string& folder)
    {
        lxw_workbook_options options{};
        options.tmpdir = const_cast<char*>(folder.c_str());
        book_ = workbook_new_opt(path.c_str(), &options);
    }
    ~Book()
    {
        if (book_)
            workbook_close(book_);
    }
    lxw_workbook* get() const { return book_; }
    lxw_error Close()
    {
        lxw_error e = workbook_close(book_);
        book_ = nullptr;
        return e;
    }
    lxw_format* NumberFormat(int decimals)
    {
        auto it = formats_.find(decimals);
        if (it != formats_.end())
            return it->second;
        lxw_format* f = workbook_add_format(book_);
        if (!f)
            return nullptr;
        format_set_num_format(f, decimals == 0 ? "0" : ("0." + std::string(static_cast<size_t>(decimals), '0')).c_str());
        return formats_[decimals] = f;
    }

private:
    lxw_workbook* book_ = nullptr;
    std::map<int, lxw_format*> formats_;
};

// libxlsxwriter prints numbers with the C library, which follows the
// locale: this thread writes in the "C" locale while the workbook is built.
class CNumericLocale {
public:
    CNumericLocale()
    {
        // Only the numbers change; the other categories stay as they were.
        const locale_t base = duplocale(uselocale(static_cast<locale_t>(nullptr)));
        c_ = base ? newlocale(LC_NUMERIC_MASK, "C", base) : static_cast<locale_t>(nullptr);
        if (!c_ && base)
            freelocale(base);
        if (c_)
            previous_ = uselocale(c_);
    }
    ~CNumericLocale()
    {
        if (c_) {
            uselocale(previous_);
            freelocale(c_);
        }
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t c_ = static_cast<locale_t>(nullptr);
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

// The most characters (UTF-16 units, as the spreadsheet counts them) a
// workbook cell holds.
constexpr size_t MAX_CELL_CHARS = 32767;

// The leading part of a UTF-8 text that fits a cell, cut between characters.
size_t CellFit(const std::string& utf8)
{
    size_t units = 0, i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<uint8_t>(utf8[i]);
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        units += len == 4 ? 2 : 1;
        if (units > MAX_CELL_CHARS)
            return i;
        i += len;
    }
    return utf8.size();
}

std::string CellName(lxw_row_t row, lxw_col_t col)
{
    char name[LXW_MAX_CELL_NAME_LENGTH];
    lxw_rowcol_to_cell(name, row, col);
    return name;
}

bool IsNameColumn(const TableGrid& g, size_t col)
{
    return std::find(g.nameColumns.begin(), g.nameColumns.end(), static_cast<int>(col)) != g.nameColumns.end();
}

// The text of a cell as the workbook stores it: UTF-8, cut to what a cell
// holds (the user is told what was cut).
std::string CellText(const std::string& sheet, lxw_row_t row, lxw_col_t col, const std::string& text,
                     Notifier& notifier)
{
    std::string utf8 = ToUtf8Display(text);
    const size_t fit = CellFit(utf8);
    if (fit < utf8.size()) {
        notifier.Message("The text of cell " + CellName(row, col) + " on sheet \"" + sheet + "\" is longer than the " +
                         FormatD(static_cast<long long>(MAX_CELL_CHARS)) +
                         " characters a workbook cell holds; the cell keeps its first " +
                         FormatD(static_cast<long long>(MAX_CELL_CHARS)) + ".");
        utf8.resize(fit);
    }
    return utf8;
}

std::string CellError(const std::string& sheet, lxw_row_t row, lxw_col_t col, lxw_error e)
{
    return "Cell " + CellName(row, col) + " on sheet \"" + sheet + "\": " + lxw_strerror(e);
}

void WriteCell(Book& book, lxw_worksheet* ws, const WorkbookSheet& s, size_t r, size_t c, Notifier& notifier)
{
    const std::string& t = s.grid.cells[r][c];
    const auto row = static_cast<lxw_row_t>(r);
    const auto col = static_cast<lxw_col_t>(c);
    const int d = IsNameColumn(s.grid, c) ? -1 : PlainDecimals(t);
    double value = 0;
    lxw_error e = LXW_NO_ERROR;
    if (d >= 0 && std::from_chars(t.data(), t.data() + t.size(), value).ec == std::errc()) {
        lxw_format* f = book.NumberFormat(d);
        if (!f)
            throw FileError("The workbook could not add a number format.");
        e = worksheet_write_number(ws, row, col, value, f);
    } else {
        e = worksheet_write_string(ws, row, col, CellText(s.name, row, col, t, notifier).c_str(), nullptr);
    }
    if (e != LXW_NO_ERROR)
        throw FileError(CellError(s.name, row, col, e));
}

void WriteSheet(Book& book, lxw_worksheet* ws, const WorkbookSheet& s, Notifier& notifier)
{
    for (size_t r = 0; r < s.grid.cells.size(); ++r)
        for (size_t c = 0; c < s.grid.cells[r].size(); ++c)
            WriteCell(book, ws, s, r, c, notifier);
}

// The refusal the first cell beyond a sheet's last row would give, given
// before any cell is written.
void RefuseOverfullSheets(const SafeWrite& out, const std::vector<SheetRows>& sheets)
{
    for (const SheetRows& s : sheets)
        if (s.rows > MAX_SHEET_ROWS)
            out.Fail(CellError(s.name, LXW_ROW_MAX, 0, LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE));
}

} // namespace

void CheckWorkbookTarget(const std::string& path, const std::vector<SheetRows>& sheets)
{
    const SafeWrite probe(path);
    RefuseOverfullSheets(probe, sheets);
}

void WriteWorkbook(const std::string& path, const std::vector<WorkbookSheet>& sheets, Notifier& notifier)
{
    SafeWrite out(path);
    std::vector<SheetRows> rows;
    for (const WorkbookSheet& s : sheets)
        rows.push_back({s.name, s.grid.RowCount()});
    RefuseOverfullSheets(out, rows);
    const CNumericLocale cLocale;
    const auto fail = [&](const std::string& why) { out.Fail(why); };
    // libxlsxwriter writes only to a file it opens by name: it writes into a
    // folder of this user's alone, and the book is copied into the open
    // temporary file beside the target.
    const PrivateFolder folder;
    const std::string built = folder.Path() + "/book.xlsx";
    {
        Book book(built, folder.Path()); // closed (and the book written) before it is copied
        if (!book.get())
            fail("The workbook could not be started");
        lxw_worksheet* last = nullptr;
        for (const WorkbookSheet& s : sheets) {
            lxw_worksheet* ws = workbook_add_worksheet(book.get(), ToUtf8Display(s.name).c_str());
            if (!ws)
                fail("Bad sheet name \"" + s.name + "\"");
            try {
                WriteSheet(book, ws, s, notifier);
            } catch (const FileError& e) {
                fail(e.what());
            }
            last = ws;
        }
        if (last)
            worksheet_activate(last); // the sheet filled last is the one shown, as in the spreadsheet
        if (!workbook_add_worksheet(book.get(), FIRST_SHEET_NAME))
            fail("Bad sheet name");
        const lxw_error e = book.Close();
        if (e != LXW_NO_ERROR)
            fail(lxw_strerror(e));
    }
    out.WriteFileContent(built);
    out.Commit();
}

} // namespace korsec
