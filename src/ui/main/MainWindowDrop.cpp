// Files dropped on the main window: each goes to the command that opens its
// kind of file, with that command's questions.
#include "ui/main/MainWindow.h"

#include "ui/analysis/LoadCombinationWindow.h"
#include "ui/widgets/StatusPanels.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace korsec::ui {

namespace {

const char* const DROP_KINDS = "Only a section (.sec), a drawing (.dxf) or a load file (.csv) can be dropped here";

// The one local file of a known kind a drop holds, or why it is refused.
struct DropVerdict {
    QString path;
    QString refusal;
};

bool IsDroppedKind(const QString& suffix)
{
    const QString kind = suffix.toLower();
    return kind == "sec" || kind == "dxf" || kind == "csv";
}

// Several files are refused rather than one of them taken: the program holds
// one section and one set of loads, so all but one file would be dropped
// unseen, and the order a file manager hands a selection over in is not one
// the user can see.
DropVerdict Judge(const QMimeData* data)
{
    const QList<QUrl> urls = data && data->hasUrls() ? data->urls() : QList<QUrl>();
    if (urls.isEmpty())
        return {{}, QString(DROP_KINDS) + "."};
    if (urls.size() > 1)
        return {{}, QString("Drop one file at a time: %1 files were dropped and none was opened.").arg(urls.size())};
    const QUrl& url = urls.first();
    if (!url.isLocalFile())
        return {{}, "Only files on this computer can be dropped here; " + url.toDisplayString() + " is not one."};
    const QFileInfo file(url.toLocalFile());
    if (file.isDir() || !IsDroppedKind(file.suffix()))
        return {{}, QString(DROP_KINDS) + "; " + file.fileName() + " is none of them."};
    return {file.filePath(), {}};
}

// The drop copies or links, never moves: a file manager would otherwise
// delete the file the program has just been given.
bool AcceptWithoutMove(QDropEvent* event)
{
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction})
        if (event->possibleActions() & action) {
            event->setDropAction(action);
            event->accept();
            return true;
        }
    event->ignore();
    return false;
}

// Answers the first file question about the dropped file's kind with the
// dropped file; every other question (save the changes first, where to save
// them, the load file's moment columns) is asked by the dialogs the window
// had.
class DroppedFileDialogs : public FileDialogs {
  public:
    DroppedFileDialogs(FileDialogs& asked, QString path) : asked_(asked), path_(std::move(path)) {}

    QString OpenFileName(QWidget* parent, const char* filter) override
    {
        if (!answered_ && FilterExtension(filter, 0).compare(QFileInfo(path_).suffix(), Qt::CaseInsensitive) == 0) {
            answered_ = true;
            return path_;
        }
        return asked_.OpenFileName(parent, filter);
    }
    Answer AskSaveChanges(QWidget* parent) override { return asked_.AskSaveChanges(parent); }
    bool AskSwapLoadMoments(QWidget* parent) override { return asked_.AskSwapLoadMoments(parent); }

  protected:
    // The name comes with its extension already applied by the dialogs asked.
    SaveChoice ChooseSaveFile(QWidget* parent, const char* filter) override
    {
        return {asked_.SaveFileName(parent, filter), -1};
    }

  private:
    FileDialogs& asked_;
    QString path_;
    bool answered_ = false;
};

} // namespace

void MainWindow::AcceptDroppedFiles()
{
    setAcceptDrops(true);
    meshSize_->setAcceptDrops(false); // a file dropped on the box opens; its name is not typed in
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const DropVerdict verdict = Judge(event->mimeData());
    if (verdict.path.isEmpty()) {
        upperStatus_->SetMessage(verdict.refusal);
        event->ignore();
        return;
    }
    AcceptWithoutMove(event);
}

// The file is opened once the drop has ended, so that the questions it asks
// do not hold up the program the file was dragged from.
void MainWindow::dropEvent(QDropEvent* event)
{
    const DropVerdict verdict = Judge(event->mimeData());
    if (verdict.path.isEmpty()) {
        upperStatus_->SetMessage(verdict.refusal);
        event->ignore();
        return;
    }
    if (AcceptWithoutMove(event))
        QTimer::singleShot(0, this, [this, path = verdict.path] { OpenDroppedFile(path); });
}

void MainWindow::OpenDroppedFile(const QString& path)
{
    const QString kind = QFileInfo(path).suffix().toLower();
    std::function<void()> command;
    if (kind == "sec") {
        command = [this] { ToolButton2Click(); }; // Open
    } else if (kind == "dxf") {
        command = [this] { SpeedButton18Click(); }; // Import From DXF File
    } else {
        ShowWindow(WindowId::LoadCombinations); // says so when the window is not there
        auto* loads = qobject_cast<LoadCombinationWindow*>(windows_->Window(WindowId::LoadCombinations));
        if (!loads)
            return;
        if (!loads->importButton()->isEnabled()) {
            upperStatus_->SetMessage("The member check is running; " + QDir::toNativeSeparators(path) +
                                     " was not imported. Drop it again when the check has ended.");
            return;
        }
        command = [loads] { loads->Button1Click(); }; // Import CSV File
    }
    // The window's own dialogs come back however the command ends.
    struct Lent {
        std::unique_ptr<FileDialogs>& slot;
        std::unique_ptr<FileDialogs> own;
        ~Lent() { slot = std::move(own); }
    } lent{dialogs_, std::move(dialogs_)};
    dialogs_ = std::make_unique<DroppedFileDialogs>(*lent.own, path);
    command();
}

} // namespace korsec::ui
