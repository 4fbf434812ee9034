// The workbook export, written with libxlsxwriter.
#include "reports/DataTables.h"
#include "util/Errors.h"
#include "util/SafeWrite.h"

#include <xlsxwriter.h>

#include <map>

namespace korsec {

const char* const FIRST_SHEET_NAME = "Sheet1";

namespace {

// The program's texts are 8-bit (Latin-1); the workbook wants UTF-8.
std::string Utf8(const std::string& latin1)
{
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Decimals of a plain decimal number text ("-12.500" -> 3), or -1 when the
// text is not one. Only such texts become numbers, so nothing is reparsed
// into a different value or shape (no exponents, no blanks, no '+').
int PlainDecimals(const std::string& t)
{
    size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    const size_t intStart = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    if (i == intStart || i - intStart > 15)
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
    explicit Book(const std::string& path) : book_(workbook_new(path.c_str())) {}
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
        format_set_num_format(f, decimals == 0 ? "0" : ("0." + std::string(static_cast<size_t>(decimals), '0')).c_str());
        return formats_[decimals] = f;
    }

private:
    lxw_workbook* book_;
    std::map<int, lxw_format*> formats_;
};

void WriteSheet(Book& book, lxw_worksheet* ws, const TableGrid& g)
{
    for (size_t r = 0; r < g.cells.size(); ++r)
        for (size_t c = 0; c < g.cells[r].size(); ++c) {
            const std::string& t = g.cells[r][c];
            const int d = PlainDecimals(t);
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            if (d >= 0)
                worksheet_write_number(ws, row, col, std::stod(t), book.NumberFormat(d));
            else
                worksheet_write_string(ws, row, col, Utf8(t).c_str(), nullptr);
        }
}

} // namespace

void WriteWorkbook(const std::string& path, const std::vector<WorkbookSheet>& sheets)
{
    SafeWrite out(path);
    const auto fail = [&](const std::string& why) { out.Fail(why); };
    {
        Book book(out.TempPath()); // closed (and the temporary written) before the file is committed
        if (!book.get())
            fail("The workbook could not be started");
        for (const WorkbookSheet& s : sheets) {
            lxw_worksheet* ws = workbook_add_worksheet(book.get(), Utf8(s.name).c_str());
            if (!ws)
                fail("Bad sheet name \"" + s.name + "\"");
            WriteSheet(book, ws, s.grid);
        }
        if (!workbook_add_worksheet(book.get(), FIRST_SHEET_NAME))
            fail("Bad sheet name");
        const lxw_error e = book.Close();
        if (e != LXW_NO_ERROR)
            fail(lxw_strerror(e));
    }
    out.Commit();
}

} // namespace korsec
