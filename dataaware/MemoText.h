#pragma once

#include <QString>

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
    // Whether the document holds less than the whole text.
    bool isCut() const { return m_shown < m_text.size(); }

    // The whole text after the document's shown part became `documentText` (the document's
    // raw text, QTextDocument::toRawText()). Only the span that differs between what was
    // loaded and `documentText` changes; when that span reaches the end of a cut text, the
    // part never shown goes with it (select all and delete empties the whole text).
    QString merged(const QString &documentText) const;
    // Takes the merged text as the new loaded state without touching the document.
    void accept(const QString &documentText);

private:
    QString m_text;
    // Characters of m_text in the document, and the document's raw text right after loading.
    qsizetype m_shown = 0;
    QString m_loaded;
};
