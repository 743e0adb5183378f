#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The question archive's text format, read as fields: a keyword line ("Вопрос 3:",
// "Ответ:", "Чемпионат:") on the first non-blank line after a blank one, then content
// lines up to the next keyword line. The parser yields the file's tours and question
// blocks in file order, whatever their numbers say; what they mean for the game is the
// reader's (ArchiveReader).
namespace Content {

enum class ArchiveKeyword {
    Title, // Чемпионат, Пакет
    Url, Date, Type, Editor, Info, Author, Source, Copyright, Processed, Rating, Meta,
    Tour, Question, Answer, Accepted, Comment, Theme,
};

// One content line as written, white space around it dropped. A line starts a paragraph
// when it is indented (a list item, by convention three spaces), preformatted ("|"), the
// field's first, or the first after a blank line or a preformatted one; any other line
// continues the one before it.
struct ArchiveLine
{
    QStringView text;
    qsizetype number = 0; // in the file, from 1
    bool newParagraph = false;
    bool indented = false;
};

struct ArchiveField
{
    ArchiveKeyword keyword = ArchiveKeyword::Info;
    QStringView label; // the number of "Вопрос 3:", empty for most
    qsizetype line = 0;
    QList<ArchiveLine> lines;

    // Paragraphs on lines of their own, continued lines joined with a space.
    QString text() const;
};

struct ArchiveTour
{
    QString title;        // empty for the tour of a file (or of its start) without "Тур:"
    QString type;         // the tour's own "Вид:", empty when it has none
    qsizetype line = 0;   // of its "Тур:" line; of its first question when it has none
    int number = 0;       // in file order, from 1
};

struct ArchiveBlock
{
    QStringView label;    // the number written after "Вопрос"
    qsizetype line = 0;
    int number = 0;       // in its tour, in file order, from 1
    // Its fields in order, each keyword once: a field that repeats has its parts joined.
    QList<ArchiveField> fields;

    const ArchiveField *field(ArchiveKeyword keyword) const;
};

class ArchiveParser
{
public:
    // Lines longer than this are refused: the archive wraps its lines at some 72 characters,
    // and a file of one enormous line is no question file.
    static constexpr qsizetype MaxLineLength = 65536;

    enum class Token { Tour, Block, End };

    // text must outlive the parser and everything it yields; sourceName names it in errors.
    ArchiveParser(QStringView text, QString sourceName);

    // The next tour or question block. A block always comes after the tour it belongs to:
    // questions before any "Тур:" are given a tour without a title. Throws Error for a line
    // longer than MaxLineLength.
    Token next();

    // The file's title ("Чемпионат:") and type letters ("Вид:"), known once the first
    // token has come.
    const QString &title() const { return m_title; }
    const QString &type() const { return m_type; }
    const ArchiveTour &tour() const { return m_tour; }
    const ArchiveBlock &block() const { return m_block; }

    // The keyword of a line that would start a field (white space at its end dropped, none
    // at its start), with its label and the text after its colon; none for any other line.
    struct KeywordLine
    {
        ArchiveKeyword keyword;
        QStringView label;
        QStringView rest;
    };
    static std::optional<KeywordLine> keywordLine(QStringView line);

private:
    // Reads the next field into m_pending; false at the end of the text.
    bool readField();
    // The next raw line, without its line end and trailing white space; false at the end.
    bool nextLine(QStringView &line);

    QStringView m_text;
    QString m_sourceName;
    qsizetype m_pos = 0;
    qsizetype m_lineNumber = 0;
    bool m_started = false;
    std::optional<ArchiveField> m_pending;
    // The first line of the next field, met while reading the one before it.
    std::optional<std::pair<QStringView, qsizetype>> m_nextKeyword;
    QString m_title;
    QString m_type;
    ArchiveTour m_tour;
    ArchiveBlock m_block;
    int m_tours = 0;
};

} // namespace Content
