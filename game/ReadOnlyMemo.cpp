#include "game/ReadOnlyMemo.h"

#include <QKeyEvent>
#include <QTextCursor>

ReadOnlyMemo::ReadOnlyMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Read-only alone would hide the caret and refuse keyboard selection.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

void ReadOnlyMemo::addLine(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    m_text.load(this, m_text.text() + lines + u'\n');
    moveCursor(QTextCursor::Start);
}

void ReadOnlyMemo::clear()
{
    m_text.load(this, QString());
}

void ReadOnlyMemo::keyPressEvent(QKeyEvent *event)
{
    // The box takes Enter for itself, as a multi-line box does: it never reaches a button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
