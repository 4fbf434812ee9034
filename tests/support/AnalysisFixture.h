#pragma once
// The example column opened in a main window and meshed at 50, as the
// analysis window tests start; with readers for the files the windows write.
#include "model/SectionModel.h"
#include "support/FakeDialogs.h"
#include "support/Paths.h"
#include "support/UserInput.h"
#include "ui/AnalysisWindow.h"
#include "ui/MainWindow.h"
#include "util/TextFile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

namespace korsec::test {

inline QString Example(const char* name)
{
    return QString::fromStdString(SourcePath(std::string("examples/") + name));
}

struct ColumnFixture {
    ColumnFixture() : window(model, notifier)
    {
        auto owned = std::make_unique<FakeDialogs>();
        dialogs = owned.get();
        window.SetFileDialogs(std::move(owned));
        dialogs->openNames = {Example("column800x1000.sec")};
        window.ToolButton2Click();
        Type(window.MeshSizeEdit(), "50");
        MainButton("Fiber Section Mesh");
        notifier.messages.clear();
        dialogs->filters.clear();
    }
    void MainButton(const QString& caption)
    {
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == caption && b->window() == &window)
                return Click(b);
        QFAIL(qPrintable(caption));
    }
    ui::AnalysisWindow& Analysis() { return *ui::FindAnalysisWindow(&window); }
    QWidget* Window(ui::WindowId id) { return window.windows().Window(id); }
    QString Temp(const QString& name) const { return dir.filePath(name); }

    SectionModel model;
    RecordingNotifier notifier;
    ui::MainWindow window;
    FakeDialogs* dialogs = nullptr;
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
