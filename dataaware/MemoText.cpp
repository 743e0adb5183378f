#include "dataaware/MemoText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

// Where the shown part of `text` ends: ShownLength characters, never between the halves of a
// surrogate pair or of a CR LF.
qsizetype shownLength(const QString &text)
{
    qsizetype end = qMin(text.size(), MemoText::ShownLength);
    if (end < text.size() && end > 0
        && (text.at(end).isLowSurrogate() || (text.at(end - 1) == u'\r' && text.at(end) == u'\n')))
        --end;
    return end;
}

// The line end the text uses first; LF for a text without one.
QString lineEndOf(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r')
            return i + 1 < text.size() && text.at(i + 1) == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
        if (text.at(i) == u'\n')
            return QStringLiteral("\n");
    }
    return QStringLiteral("\n");
}

} // namespace

void MemoText::load(QPlainTextEdit *edit, const QString &text)
{
    m_text = text;
    m_shown = shownLength(text);
    edit->setPlainText(m_shown < text.size() ? text.left(m_shown) : text);
    m_loaded = edit->document()->toRawText();
}

bool MemoText::isLoadedIn(const QPlainTextEdit *edit, const QString &text) const
{
    return text == m_text && edit->document()->toRawText() == m_loaded;
}

QString MemoText::merged(const QString &documentText) const
{
    const QString &before = m_loaded;
    const QString &after = documentText;
    // The span that changed: what is left between the common start and the common end.
    qsizetype start = 0;
    const qsizetype shorter = qMin(before.size(), after.size());
    while (start < shorter && before.at(start) == after.at(start))
        ++start;
    if (start == before.size() && start == after.size())
        return m_text;
    qsizetype tail = 0;
    while (tail < shorter - start && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    const qsizetype beforeEnd = before.size() - tail;

    // Document positions to positions in m_text: one paragraph break stands for CR LF, CR or LF.
    qsizetype textStart = -1;
    qsizetype textEnd = -1;
    qsizetype t = 0;
    for (qsizetype d = 0; d <= before.size(); ++d) {
        if (d == start)
            textStart = t;
        if (d == beforeEnd) {
            textEnd = t;
            break;
        }
        if (t + 1 < m_shown && m_text.at(t) == u'\r' && m_text.at(t + 1) == u'\n')
            t += 2;
        else
            ++t;
    }
    // A change that takes away the last shown character takes the unshown rest with it.
    if (beforeEnd == before.size() && beforeEnd > start)
        textEnd = m_text.size();

    QString inserted = after.mid(start, after.size() - tail - start);
    if (inserted.contains(QChar::ParagraphSeparator))
        inserted.replace(QChar::ParagraphSeparator, lineEndOf(m_text));
    return m_text.left(textStart) + inserted + m_text.mid(textEnd);
}

void MemoText::accept(const QString &documentText)
{
    m_text = merged(documentText);
    m_loaded = documentText;
    // The document now holds as many characters of the merged text as its own stand for.
    qsizetype t = 0;
    for (qsizetype d = 0; d < documentText.size(); ++d)
        t += t + 1 < m_text.size() && m_text.at(t) == u'\r' && m_text.at(t + 1) == u'\n' ? 2 : 1;
    m_shown = t;
}
