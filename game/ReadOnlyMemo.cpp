#include "game/ReadOnlyMemo.h"

#include <QKeyEvent>

ReadOnlyMemo::ReadOnlyMemo(QWidget *parent) : MemoView(parent)
{
    setReadOnly(true);
}

void ReadOnlyMemo::addLine(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    setText(this->text() + lines + u'\n');
}

void ReadOnlyMemo::clear()
{
    setText(QString());
}

void ReadOnlyMemo::keyPressEvent(QKeyEvent *event)
{
    // The box takes Enter for itself, as a multi-line box does: it never reaches a button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    MemoView::keyPressEvent(event);
}
