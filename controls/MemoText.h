#pragma once

#include <QString>
#include <QTextCursor>

class QPlainTextEdit;

// The whole text of a memo box and the part of it that the box's document holds.
//
// A box without scroll bars only ever shows its first lines, yet laying out one paragraph
// costs time in its length (a text of megabytes without line breaks took seconds for every
// showing and every key). So the document holds the text's first ShownLength characters,
// and the rest is kept here, untouched, and put back behind whatever the user made of the
// shown part.
//
// The document turns CR LF, CR and LF into paragraph breaks; merged() maps its text back onto
// the original, so that characters nobody changed (CR LF line ends, U+00A0, U+2028) stay as
// they were. A line break the user types follows the text's own first line end.
class MemoText
{
public:
    // Characters that reach the document: a few hundred lines of the widest box, laid out in
    // a few milliseconds.
    static constexpr qsizetype ShownLength = 20000;

    // Puts `text` into the document of `edit` (its first ShownLength characters).
    void load(QPlainTextEdit *edit, const QString &text);
    // The whole text, as loaded.
    const QString &text() const { return m_text; }
    // Whether the document of `edit` holds `text` as loaded, with nothing typed since.
    bool isLoadedIn(const QPlainTextEdit *edit, const QString &text) const;

    // The whole text after the document became `documentText` (its raw text,
    // QTextDocument::toRawText()). Only the span that differs between what was loaded and
    // `documentText` changes. The part never shown follows the last shown character: text
    // typed behind that character goes behind it (Ctrl+End and typing appends to the whole
    // text), and an edit that takes that character away takes the hidden part with it
    // (select all and delete empties the whole text).
    QString merged(const QString &documentText) const;
    // Takes the merged text as the new loaded state without touching the document.
    void accept(const QString &documentText);
    // Puts `text` in place of the selection of `edit`, however long: the whole text is
    // merged and the document shows its first characters again, the caret behind the
    // inserted text where that is shown.
    void insert(QPlainTextEdit *edit, const QString &text);

private:
    struct Merge
    {
        QString text;
        qsizetype hiddenStart = 0;
        qsizetype hiddenLength = 0;
    };
    Merge merge(const QString &documentText) const;
    bool lastShownKept() const;

    QString m_text;
    // The document's raw text when it was loaded (or last accepted).
    QString m_loaded;
    // The part of m_text that the document does not hold, and where in m_loaded it belongs.
    qsizetype m_hiddenStart = 0;
    qsizetype m_hiddenLength = 0;
    qsizetype m_markAt = 0;
    // Before and behind the last shown character, while there is a hidden part.
    QTextCursor m_lastStart;
    QTextCursor m_lastEnd;
};
