/*
 * Builds a popup whose entries are a snapshot: the constructor reads the box's selection, text,
 * undo state and the clipboard once and never refreshes them, so a menu serves one opening. Each
 * entry goes through add(), which connects it straight to a slot of the box, so no editing happens
 * here.
 */
#include "controls/MemoMenu.h"

#include "controls/MemoView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

MemoMenu::MemoMenu(MemoView *memo) : QMenu(memo), m_memo(memo)
{
    setObjectName(QStringLiteral("MemoMenu"));
    const bool editable = memo->canEdit();
    const bool selected = memo->hasSelection();
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    // mimeData() may give a null pointer, so it is tested before hasText().
    const bool pasteable = clipboard && clipboard->hasText() && !clipboard->text().isEmpty();
    const bool allSelected = memo->selectionStart() == 0 && memo->selectionEnd() == memo->text().size();
    if (!memo->isReadOnly()) {
        add("undo", QStringLiteral("Отменить"), QKeySequence::Undo, editable && memo->isUndoAvailable(), &MemoView::undo);
        addSeparator();
        add("cut", QStringLiteral("Вырезать"), QKeySequence::Cut, editable && selected, &MemoView::cut);
    }
    add("copy", QStringLiteral("Копировать"), QKeySequence::Copy, selected, &MemoView::copy);
    if (!memo->isReadOnly()) {
        add("paste", QStringLiteral("Вставить"), QKeySequence::Paste, editable && pasteable, &MemoView::paste);
        add("delete", QStringLiteral("Удалить"), QKeySequence(), editable && selected, &MemoView::removeSelection);
    }
    addSeparator();
    add("selectAll", QStringLiteral("Выделить всё"), QKeySequence::SelectAll, !memo->text().isEmpty() && !allSelected,
        &MemoView::selectAll);
}

QAction *MemoMenu::add(const char *name, const QString &text, const QKeySequence &key, bool enabled,
                       void (MemoView::*act)())
{
    // The key is shown, not bound: the box itself acts on it.
    const QString shown = key.isEmpty() ? text : text + u'\t' + key.toString(QKeySequence::NativeText);
    // QMenu draws what follows the tab in its shortcut column, while the action's own shortcut
    // stays empty.
    QAction *action = addAction(shown);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    // With m_memo as the receiver, Qt drops the connection when the box is destroyed.
    connect(action, &QAction::triggered, m_memo, act);
    return action;
}
