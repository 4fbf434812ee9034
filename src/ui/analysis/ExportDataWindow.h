#pragma once
// "Export Data": the section, the grades, the load combinations and the
// interaction curves as tables, one at a time, exported as CSV or as a
// workbook that is then opened with the desktop's application for it.
#include "model/SectionModel.h"
#include "reports/DataTables.h"
#include "ui/widgets/OutOfDateBanner.h"
#include "util/Notifier.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace korsec::ui {

extern const char* const WORKBOOK_FILTER; // "Excel Workbook|*.xlsx"

// Opens a written file with the desktop's default application; behind an
// interface so the tests open nothing.
class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;
    // False when no application took the file.
    virtual bool Open(const QString& path) = 0;
};

// QDesktopServices.
class DesktopOpener : public DocumentOpener {
  public:
    bool Open(const QString& path) override;
};

// "The workbook \"path\" was written; no application to open it was found."
QString NoViewerMessage(const QString& path);

class ExportDataWindow : public QWidget {
    Q_OBJECT
  public:
    ExportDataWindow(SectionModel& model, Notifier& notifier, QWidget* main = nullptr);

    void SetDocumentOpener(std::unique_ptr<DocumentOpener> opener) { opener_ = std::move(opener); }

    // The table as the grid shows it.
    const TableGrid& Grid() const { return grid_; }

    // Controls, for the tests and the screenshots.
    QTreeWidget* tree() const { return tree_; }
    // The tree entry of table index KI (0 .. 13).
    QTreeWidgetItem* entry(int KI) const { return entries_[static_cast<size_t>(KI)]; }
    QLabel* captionLabel() const { return caption_; }
    QTableWidget* table() const { return table_; }
    QPushButton* exportAllButton() const { return exportAll_; }
    QPushButton* exportSelectedButton() const { return exportSelected_; }
    QPushButton* exportCsvButton() const { return exportCsv_; }
    QPushButton* showTableButton() const { return showTable_; }
    OutOfDateBanner* banner() const { return banner_; }

  public slots:
    void TreeView1Click(); // caption := the entry's text, then "Show Table"
    void Button2Click();   // "Show Table"
    void Button4Click();   // "Export CSV File"
    void Button1Click();   // "Export All Tables to Excel"
    void Button5Click();   // "Export Selected Table to Excel"
    void Button3Click();   // "Close"

  private:
    void BuildTree();
    std::optional<int> SelectedKI() const;
    void ShowGrid();
    void WriteAndOpen(const QString& path, const std::vector<WorkbookSheet>& sheets);

    SectionModel& model_;
    Notifier& notifier_;
    QWidget* main_;
    TableGrid grid_;
    std::unique_ptr<DocumentOpener> opener_;
    std::array<QTreeWidgetItem*, TABLE_ENTRIES> entries_{};

    QTreeWidget* tree_ = nullptr;
    QLabel* caption_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* exportAll_ = nullptr;
    QPushButton* exportSelected_ = nullptr;
    QPushButton* exportCsv_ = nullptr;
    QPushButton* showTable_ = nullptr;
    OutOfDateBanner* banner_ = nullptr;
};

} // namespace korsec::ui
