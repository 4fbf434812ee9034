#pragma once
// The example column, meshed, as the analysis window tests start; with
// readers for the files the windows write.
#include "support/MeshedColumn.h"
#include "ui/analysis/AnalysisWindow.h"
#include "util/TextFile.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <vector>

namespace korsec::test {

// The meshed column, with a scratch folder for the files the windows write.
struct ColumnFixture : MeshedColumn {
    ui::AnalysisWindow& Analysis() { return *ui::FindAnalysisWindow(&window); }
    QString Temp(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

// The text a window wrote, as the lines the core gives, each with CR LF.
inline std::string CrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

inline std::string FileText(const QString& path)
{
    return ReadFileBytes(path.toStdString());
}

// Pages of a PDF file and the size of its first page in points.
inline int PdfPages(const QString& path)
{
    const std::string pdf = FileText(path);
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

inline QSizeF PdfPageSize(const QString& path)
{
    const QString pdf = QString::fromLatin1(QByteArray::fromStdString(FileText(path)));
    const QRegularExpression box(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    const auto match = box.match(pdf);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// A4 landscape: 842 x 595 points.
inline bool IsA4Landscape(const QSizeF& points)
{
    return std::abs(points.width() - 841.9) < 1.5 && std::abs(points.height() - 595.3) < 1.5;
}

} // namespace korsec::test
