/*
 * Shows the error of a stopped command and, for a number that did not convert, leads the user back
 * to the edit it was typed into. ShowError has EditThatHolds convert the text of the edits again
 * until one gives the same message, since the message is all that ties the error to an edit.
 * FieldCaption then reads the caption from the labels laid out around that edit. The message is
 * shown first, and the cursor is put into the edit after it.
 */
#include "ui/widgets/HandlerGuard.h"

#include "util/Errors.h"
#include "util/Format.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace korsec::ui {

namespace {

// The layout that holds W directly, among LAYOUT and the layouts within it.
QLayout* HoldingLayout(QLayout* layout, const QWidget* w)
{
    // An item that holds a widget or a spacer has no layout of its own, so the recursion below
    // passes null here.
    if (!layout)
        return nullptr;
    if (layout->indexOf(w) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = HoldingLayout(layout->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}

QString LabelText(const QLayoutItem* item)
{
    const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    // The closing colon goes, as ShowError puts its own after the caption. An empty cell or a
    // widget that is no label gives an empty text.
    return label ? label->text().trimmed().remove(QRegularExpression(":$")) : QString();
}

bool IsEdit(const QLayoutItem* item)
{
    return item && qobject_cast<const QLineEdit*>(item->widget());
}

// The nearest label left of (row, column), past the edits of the row; then
// the heading of the column: the nearest label above, past edits and gaps.
QString GridCaption(const QGridLayout& grid, int row, int column)
{
    QString caption;
    for (int c = column - 1; c >= 0; --c) {
        const QLayoutItem* item = grid.itemAtPosition(row, c);
        // Empty cells and edits are passed over; the first other item ends the search, even when
        // it is no label and leaves the caption empty.
        if (!item || IsEdit(item))
            continue;
        caption = LabelText(item);
        break;
    }
    for (int r = row - 1; r >= 0; --r) {
        const QLayoutItem* item = grid.itemAtPosition(r, column);
        if (!item || IsEdit(item))
            continue;
        const QString heading = LabelText(item);
        // A row label "Top Rebar" under the heading "Number" gives "Top Rebar Number"; without a
        // row label the heading stands alone.
        if (!heading.isEmpty())
            caption = caption.isEmpty() ? heading : caption + " " + heading;
        break;
    }
    return caption;
}

QString LayoutCaption(const QLineEdit* edit)
{
    QLayout* layout = HoldingLayout(edit->parentWidget() ? edit->parentWidget()->layout() : nullptr, edit);
    if (!layout)
        return {};
    if (const auto* form = qobject_cast<QFormLayout*>(layout)) {
        const auto* label = qobject_cast<const QLabel*>(form->labelForField(const_cast<QLineEdit*>(edit)));
        return label ? label->text().trimmed() : QString();
    }
    const int index = layout->indexOf(edit);
    if (const auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        return GridCaption(*grid, row, column);
    }
    // In any other layout the items before the edit are tried backwards; spacers and widgets that
    // are no labels read as empty and are skipped.
    for (int i = index - 1; i >= 0; --i)
        if (const QString text = LabelText(layout->itemAt(i)); !text.isEmpty())
            return text;
    return {};
}

QString GroupTitle(const QWidget* w)
{
    // The search begins at the widget itself and stops at the innermost group box, even if its
    // title is empty.
    for (; w; w = w->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(w))
            return group->title().trimmed();
    return {};
}

// Whether StrToFloat or StrToInt refuses TEXT with exactly MESSAGE.
bool Refuses(const std::string& text, const std::string& message)
{
    // The error does not tell which conversion failed, so both are tried and their messages
    // compared. The results are not used; the casts to void give both branches of the conditional
    // one type.
    for (const bool integer : {false, true}) {
        try {
            integer ? static_cast<void>(StrToInt(text)) : static_cast<void>(StrToFloat(text));
        } catch (const ConversionError& e) {
            if (e.message() == message)
                return true;
        }
    }
    return false;
}

// The windows to look in: the front one, the others shown, then the hidden.
QWidgetList WindowsInTurn()
{
    QWidgetList shown, hidden;
    for (QWidget* w : QApplication::topLevelWidgets())
        (w->isVisible() ? shown : hidden) << w;
    if (QWidget* front = QApplication::activeWindow()) {
        // The active window is taken out before it is put in front, so that it is not searched
        // twice.
        shown.removeAll(front);
        shown.prepend(front);
    }
    return shown + hidden;
}

QLineEdit* EditThatHolds(const ConversionError& e)
{
    for (QWidget* window : WindowsInTurn()) {
        QList<QLineEdit*> edits = window->findChildren<QLineEdit*>();
        // findChildren leaves out the widget it is called on, so an edit that is itself a
        // top-level window is added by hand.
        if (auto* self = qobject_cast<QLineEdit*>(window))
            edits.prepend(self);
        // Read-only edits are skipped, as the user cannot have typed the text there.
        for (QLineEdit* edit : edits)
            if (!edit->isReadOnly() && Refuses(edit->text().toStdString(), e.message()))
                return edit;
    }
    return nullptr;
}

void PutCursorInto(QLineEdit* edit)
{
    // The window may be a hidden one, so it is shown and activated before the edit takes the
    // focus.
    QWidget* window = edit->window();
    window->show();
    window->raise();
    window->activateWindow();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

} // namespace

QString FieldCaption(const QLineEdit* edit)
{
    // An accessible name set on the edit goes before whatever the layout says.
    if (!edit->accessibleName().isEmpty())
        return edit->accessibleName();
    const QString caption = LayoutCaption(edit);
    if (caption.isEmpty())
        return GroupTitle(edit);
    // The caption is compared with that of every other edit in the window; one match is enough to
    // put the group's title in front.
    for (const QLineEdit* other : edit->window()->findChildren<QLineEdit*>())
        if (other != edit && LayoutCaption(other) == caption) {
            const QString group = GroupTitle(edit);
            return group.isEmpty() ? caption : group + " " + caption;
        }
    return caption;
}

void ShowError(Notifier& notifier, const std::exception& e)
{
    const auto* conversion = dynamic_cast<const ConversionError*>(&e);
    // A line number other than 0 marks an error from a file's text, for which no edit is searched.
    QLineEdit* edit = conversion && conversion->line() == 0 ? EditThatHolds(*conversion) : nullptr;
    const QString caption = edit ? FieldCaption(edit) : QString();
    if (caption.isEmpty()) {
        notifier.Message(e.what());
    } else {
        notifier.Message(caption.toStdString() + ": " + e.what());
    }
    // An edit without a caption still gets the cursor, though the message could not name it.
    if (edit)
        PutCursorInto(edit);
}

} // namespace korsec::ui
