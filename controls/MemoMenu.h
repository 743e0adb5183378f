#pragma once

#include <QMenu>

class MemoView;

// The context menu of a memo box, as a desktop text box has it: Отменить, Вырезать,
// Копировать, Вставить, Удалить, Выделить всё (a read-only box: Копировать, Выделить всё),
// each enabled when it would do something now, with its key beside it. The actions are found
// by their object names: undo, cut, copy, paste, delete, selectAll.
class MemoMenu : public QMenu
{
    Q_OBJECT

public:
    explicit MemoMenu(MemoView *memo);

private:
    QAction *add(const char *name, const QString &text, const QKeySequence &key, bool enabled, void (MemoView::*act)());

    MemoView *m_memo;
};
