#pragma once

#include "content/TextEncoding.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

// RFC 4180 records from the bytes of a file: fields separated by one character, quoted
// fields with doubled quotes and line breaks inside, records ended by CRLF or LF. A line
// break inside a field is kept as it is (CR LF, LF or CR). The separator and the quote are ASCII, so the bytes
// are split before each field is decoded.
namespace Content {

// A record that breaks the quoting rules.
struct CsvSyntaxError
{
    qsizetype line;
    QString what;
};

// Thrown by a parser reading UTF-8 when a field is not UTF-8.
struct NotUtf8
{
};

class CsvParser
{
public:
    CsvParser(QByteArrayView bytes, char separator, TextEncoding encoding);

    // The next record into fields; false at the end. Throws CsvSyntaxError for a quoted
    // field that is not closed or has text after its closing quote, and NotUtf8 when
    // reading UTF-8 and a field is not.
    bool next(QStringList &fields);
    // The line the record last returned by next() started on (from 1).
    qsizetype recordLine() const { return m_recordLine; }

    // The separator that splits the first line into the most of the given names' cells,
    // among ';', tab and ',' (in that order on a tie).
    static char guessSeparator(QByteArrayView bytes, TextEncoding encoding,
                               const std::function<bool(const QString &)> &isKnownName);

private:
    QString quotedField();
    QString plainField();
    QString decode(QByteArrayView bytes) const;

    QByteArrayView m_bytes;
    char m_separator;
    TextEncoding m_encoding;
    QByteArray m_unquoted; // reused for fields that hold doubled quotes
    qsizetype m_pos = 0;
    qsizetype m_line = 1;
    qsizetype m_recordLine = 1;
};

} // namespace Content
