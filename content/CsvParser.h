#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// RFC 4180 records from decoded text: fields separated by one character, quoted fields
// with doubled quotes and line breaks inside, records ended by CRLF or LF. A line break
// inside a field is kept as LF.
namespace Content {

// A record that breaks the quoting rules.
struct CsvSyntaxError
{
    qsizetype line;
    QString what;
};

class CsvParser
{
public:
    CsvParser(QStringView text, QChar separator);

    // The next record into fields; false at the end. Throws CsvSyntaxError for a quoted
    // field that is not closed or has text after its closing quote.
    bool next(QStringList &fields);
    // The line the record last returned by next() started on (from 1).
    qsizetype recordLine() const { return m_recordLine; }

    // The separator that splits the first line into the most of the given names' cells,
    // among ';', tab and ',' (in that order on a tie).
    static QChar guessSeparator(QStringView text, const std::function<bool(const QString &)> &isKnownName);

private:
    QString quotedField();
    QString plainField();

    QStringView m_text;
    QChar m_separator;
    qsizetype m_pos = 0;
    qsizetype m_line = 1;
    qsizetype m_recordLine = 1;
};

} // namespace Content
