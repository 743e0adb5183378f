/*
 * Maps a key press to a grid command and carries nothing out itself. The key code is tried first,
 * and a key without a case of its own is then judged by the text it yields. An open editor keeps
 * the keys that move its caret and all typed text, while row movement and Tab still go to the
 * grid.
 */
#include "controls/GridKeys.h"

#include <QKeyEvent>
#include <QString>

bool startsPrintable(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    // Both halves are needed to judge the character. A half without its partner falls to the test
    // below, which counts surrogates as not printable.
    if (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        return QChar::isPrint(QChar::surrogateToUcs4(first, text.at(1)));
    return first.isPrint();
}

GridCommand gridCommandOf(const QKeyEvent &event, bool editorOpen)
{
    // Other modifiers are masked out, among them the keypad flag, so Insert on the keypad still
    // passes the test for no modifiers below.
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event.key()) {
    case Qt::Key_Up:
        return GridCommand::RowUp;
    case Qt::Key_Down:
        return (mods & Qt::AltModifier) ? GridCommand::OpenList : GridCommand::RowDown;
    case Qt::Key_PageUp:
        return GridCommand::PageUp;
    case Qt::Key_PageDown:
        return GridCommand::PageDown;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool end = event.key() == Qt::Key_End;
        // Tested before editorOpen, so Ctrl+Home and Ctrl+End change rows even from within the
        // editor.
        if (mods & Qt::ControlModifier)
            return end ? GridCommand::LastRow : GridCommand::FirstRow;
        if (editorOpen)
            return GridCommand::None; // the editor's own Home and End
        return end ? GridCommand::LastColumn : GridCommand::FirstColumn;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (editorOpen)
            return GridCommand::None;
        return event.key() == Qt::Key_Right ? GridCommand::ColumnRight : GridCommand::ColumnLeft;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift; both go backward.
        const bool forward = event.key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
        if (mods & Qt::ControlModifier)
            return forward ? GridCommand::LeaveForward : GridCommand::LeaveBackward;
        return forward ? GridCommand::TabForward : GridCommand::TabBackward;
    }
    case Qt::Key_Escape:
        return GridCommand::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return editorOpen ? GridCommand::WriteCell : GridCommand::OpenEditor;
    case Qt::Key_F2:
        return editorOpen ? GridCommand::Swallow : GridCommand::OpenEditor;
    case Qt::Key_Insert:
        return mods ? GridCommand::None : GridCommand::InsertRow;
    case Qt::Key_Delete:
        return (mods & Qt::ControlModifier) ? GridCommand::DeleteRow : GridCommand::None;
    default:
        break;
    }
    // Shift is let through, so capitals count as typing.
    if (editorOpen || !startsPrintable(event.text()) || (mods & (Qt::ControlModifier | Qt::AltModifier)))
        return GridCommand::None;
    return GridCommand::Type;
}
