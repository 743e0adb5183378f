#include "controls/MemoText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

// Where the shown part of `text` ends: ShownLength characters, back to the last blank when
// there is one near, so that the last shown line ends in a whole word; never between the
// halves of a surrogate pair or of a CR LF.
qsizetype shownLength(const QString &text)
{
    if (text.size() <= MemoText::ShownLength)
        return text.size();
    qsizetype end = MemoText::ShownLength;
    for (qsizetype back = end; back > end - 100 && back > 0; --back) {
        if (text.at(back - 1).isSpace() && text.at(back - 1) != u'\r') {
            end = back;
            break;
        }
    }
    if (text.at(end).isLowSurrogate() || (text.at(end - 1) == u'\r' && text.at(end) == u'\n'))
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

// Stands for the part never shown in the document's text while the two are compared (a
// noncharacter, which texts do not hold).
constexpr QChar HiddenMark(0xFFFF);
// Stands for inserted text on its way into the whole text.
constexpr QChar InsertedMark(0xFFFE);

} // namespace

void MemoText::load(QPlainTextEdit *edit, const QString &text)
{
    m_text = text;
    const qsizetype shown = shownLength(text);
    edit->setPlainText(shown < text.size() ? text.left(shown) : text);
    m_loaded = edit->document()->toRawText();
    m_hiddenStart = shown;
    m_hiddenLength = text.size() - shown;
    m_lastStart = m_lastEnd = QTextCursor();
    if (m_hiddenLength > 0 && !m_loaded.isEmpty()) {
        // Two positions around the last shown character follow it wherever edits move it
        // (a selection's anchor would not collapse when the character goes); text typed
        // behind it goes behind the hidden part.
        for (QTextCursor *mark : {&m_lastStart, &m_lastEnd}) {
            *mark = QTextCursor(edit->document());
            mark->setKeepPositionOnInsert(true);
        }
        m_lastStart.setPosition(int(m_loaded.size()) - 1);
        m_lastEnd.setPosition(int(m_loaded.size()));
        m_markAt = m_loaded.size();
    }
}

bool MemoText::isLoadedIn(const QPlainTextEdit *edit, const QString &text) const
{
    return text == m_text && edit->document()->toRawText() == m_loaded;
}

MemoText::Merge MemoText::merge(const QString &documentText) const
{
    // The document's text before and after, with the hidden part as one character: behind
    // the last shown character as long as that is there.
    const bool hidden = m_hiddenLength > 0;
    QString before = m_loaded;
    QString after = documentText;
    if (hidden) {
        before.insert(m_markAt, HiddenMark);
        if (lastShownKept())
            after.insert(m_lastEnd.position(), HiddenMark);
    }

    // The span that changed: what is left between the common start and the common end.
    qsizetype start = 0;
    const qsizetype shorter = qMin(before.size(), after.size());
    while (start < shorter && before.at(start) == after.at(start))
        ++start;
    qsizetype tail = 0;
    while (tail < shorter - start && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    const qsizetype beforeEnd = before.size() - tail;

    // Positions in `before` to positions in m_text: one paragraph break stands for CR LF, CR
    // or LF, the mark for the hidden part.
    qsizetype textStart = m_text.size();
    qsizetype textEnd = m_text.size();
    qsizetype t = 0;
    for (qsizetype d = 0; d < before.size(); ++d) {
        if (d == start)
            textStart = t;
        if (d == beforeEnd) {
            textEnd = t;
            break;
        }
        if (hidden && d == m_markAt)
            t += m_hiddenLength;
        else if (t + 1 < m_text.size() && m_text.at(t) == u'\r' && m_text.at(t + 1) == u'\n')
            t += 2;
        else
            ++t;
    }

    QString inserted = after.mid(start, after.size() - tail - start);
    if (inserted.contains(QChar::ParagraphSeparator))
        inserted.replace(QChar::ParagraphSeparator, lineEndOf(m_text));
    Merge result;
    result.hiddenLength = 0;
    const qsizetype mark = inserted.indexOf(HiddenMark);
    if (mark >= 0) {
        inserted.replace(mark, 1, m_text.mid(m_hiddenStart, m_hiddenLength));
        result.hiddenStart = textStart + mark;
        result.hiddenLength = m_hiddenLength;
    } else if (hidden && after.contains(HiddenMark)) {
        // Untouched, before or behind the changed span.
        result.hiddenStart = m_hiddenStart < textStart ? m_hiddenStart
                                                       : m_hiddenStart + inserted.size() - (textEnd - textStart);
        result.hiddenLength = m_hiddenLength;
    }
    result.text = m_text.left(textStart) + inserted + m_text.mid(textEnd);
    return result;
}

bool MemoText::lastShownKept() const
{
    return !m_lastEnd.isNull() && m_lastEnd.position() > m_lastStart.position();
}

QString MemoText::merged(const QString &documentText) const
{
    return documentText == m_loaded ? m_text : merge(documentText).text;
}

void MemoText::accept(const QString &documentText)
{
    Merge result = merge(documentText);
    m_text = std::move(result.text);
    m_hiddenStart = result.hiddenStart;
    m_hiddenLength = result.hiddenLength;
    m_loaded = documentText;
    if (m_hiddenLength > 0)
        m_markAt = m_lastEnd.position();
    else
        m_lastStart = m_lastEnd = QTextCursor();
}

void MemoText::insert(QPlainTextEdit *edit, const QString &text)
{
    QTextCursor cursor = edit->textCursor();
    const int at = cursor.selectionStart();
    cursor.insertText(QString(InsertedMark));
    QString whole = merge(edit->document()->toRawText()).text;
    whole.replace(whole.indexOf(InsertedMark), 1, text);
    load(edit, whole);
    cursor = QTextCursor(edit->document());
    cursor.setPosition(int(qMin(qsizetype(at) + text.size(), m_loaded.size())));
    edit->setTextCursor(cursor);
}
