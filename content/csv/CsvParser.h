#pragma once

#include "content/core/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

// RFC 4180 records from the bytes of a file: fields separated by one character, quoted
// fields with doubled quotes and line breaks inside, records ended by CRLF or LF. A line
// break inside a field is kept as it is (CR LF, LF or CR). The separator and the quote are
// ASCII, so the bytes are split before each field is decoded.
//
// The bytes are held in memory or read from a device front to back in pieces; each byte is
// looked at a bounded number of times whatever the shape of the input (a record that runs
// past the bytes read so far is parsed again once twice as many are there).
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

// Thrown by a parser reading a device when the bytes hold a zero byte (as UTF-16 does).
struct ZeroByte
{
};

// Thrown by a parser that tells the encoding when the bytes are neither UTF-8 throughout nor
// Windows-1251 (see windows1251Instead): where, and why.
struct EncodingRefused
{
    TextPlace place;
    QString reason;
};

class CsvParser
{
public:
    CsvParser(QByteArrayView bytes, char separator, TextEncoding encoding);
    // Reads device from its current position, after head, which was read from it already.
    CsvParser(QIODevice *device, QByteArray head, char separator, TextEncoding encoding);

    // Tells UTF-8 from Windows-1251 as the records come, by the rule windows1251Instead
    // applies to a whole file: UTF-8 while the bytes are, Windows-1251 from the first record
    // whose bytes beyond ASCII are not (the records before were ASCII, the same in both);
    // a record that then contradicts the choice is refused (EncodingRefused). markedUtf8: the
    // file began with UTF-8's byte-order mark, which decides at once.
    void detectEncoding(bool markedUtf8);
    // The encoding the records are read in (so far).
    TextEncoding encoding() const { return m_encoding; }

    // The next record into fields; false at the end. An empty field is a null QString when it
    // was not quoted, an empty one that is not null when it was (""). Throws CsvSyntaxError for a quoted
    // field that is not closed or has text after its closing quote, NotUtf8 when reading
    // UTF-8 (without detectEncoding) and a field is not, EncodingRefused and ZeroByte as
    // said there, and Error when the device cannot be read.
    bool next(QStringList &fields);
    // The line the record last returned by next() started on (from 1).
    qsizetype recordLine() const { return m_recordLine; }
    // Bytes taken so far, from the start.
    qint64 position() const { return m_offset + m_pos; }

    // The separator that splits the first line into the most of the given names' cells,
    // among ';', tab and ',' (in that order on a tie).
    static char guessSeparator(QByteArrayView bytes, TextEncoding encoding,
                               const std::function<bool(const QString &)> &isKnownName);

private:
    struct NeedMore
    {
    };

    void parseRecord(QStringList &fields);
    // Parses the current record again from its start, in encoding.
    void parseAgain(QStringList &fields, TextEncoding encoding);
    void weighEncoding(QStringList &fields, bool failedAsUtf8);
    QString quotedField();
    QString plainField();
    void countLineBreaks(const char *from, const char *to);
    QString decode(QByteArrayView bytes);
    // Reads more of the device, keeping the bytes from keepFrom on; false at its end.
    bool readMore(qsizetype keepFrom, qsizetype atLeast);
    const char *begin() const { return m_bytes.data(); }
    const char *end() const { return m_bytes.data() + m_bytes.size(); }

    QIODevice *m_device = nullptr;
    QByteArray m_buffer;  // the bytes read from the device and not yet passed
    QByteArrayView m_bytes; // what is parsed: the caller's bytes or m_buffer
    bool m_atEnd = true;  // no bytes beyond m_bytes
    char m_separator;
    TextEncoding m_encoding;
    QByteArray m_unquoted; // reused for fields that hold doubled quotes
    qint64 m_offset = 0;   // of m_bytes' first byte, from the start
    qsizetype m_pos = 0;
    qsizetype m_line = 1;
    qsizetype m_recordStart = 0;
    qsizetype m_recordLine = 1;
    bool m_recordNonAscii = false;
    // Telling the encoding: whether asked, whether decided, and what decided it.
    bool m_detect = false;
    bool m_decided = false;
    bool m_markedUtf8 = false;
    qsizetype m_utf8Line = 0;    // the first line read as UTF-8 text
    TextPlace m_firstBad;        // of the first byte that is not UTF-8, in a Windows-1251 file
    unsigned char m_badByte = 0;
};

} // namespace Content
