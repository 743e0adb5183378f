/*
 * Turns CSV bytes into themes, categories and questions for a ContentSink. setupOf() settles the
 * byte-order mark and the separator from the first bytes. A CsvParser then yields the records, and
 * parse() hands them to QuestionRows, the first as the header and the later ones as rows. A device
 * is read in pieces, while a buffer is parsed where it lies. Parser and row faults become Error in
 * parse(), with the source name in front.
 */
#include "content/csv/CsvReader.h"

#include "content/csv/CsvParser.h"
#include "content/csv/QuestionRows.h"
#include "content/core/PackageCollector.h"
#include "content/core/Progress.h"
#include "content/core/TextEncoding.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace Content {

namespace {

// Bytes read ahead to tell the encoding and the separator by.
constexpr qint64 HeadSize = 1 << 20;

// Needs a parser on which detectEncoding() was called: NotUtf8 is not caught here. A throw after
// beginSource() leaves endSource() uncalled.
void parse(CsvParser &parser, const QString &sourceName, ContentSink &sink, Progress *progress)
{
    auto fail = [&](qsizetype line, const QString &what) {
        return Error(QStringLiteral("%1:%2: %3").arg(sourceName).arg(line).arg(what));
    };
    QStringList fields;
    try {
        // False here means that no byte follows the byte-order mark. A file of one LF still gives
        // a record, with a single null field, and goes on to the header check.
        if (!parser.next(fields))
            throw fail(1, QCoreApplication::translate("zorvenga", "the file is empty: it needs a header of theme, category, value, question and answer"));

        QuestionRows rows(sink);
        try {
            rows.header(fields);
        } catch (const RowFault &fault) {
            // Asked only after the header was read, since a bad byte in that record is what
            // switches the parser to Windows-1251.
            const QString notUtf8 = parser.encoding() == TextEncoding::Windows1251
                                        ? QCoreApplication::translate("zorvenga", "; the file is not UTF-8 and was read as Windows-1251")
                                        : QString();
            throw fail(1, fault.what + notUtf8);
        }

        // The key columns tell rows apart; they are another base's keys, never this one's.
        sink.beginSource(SourceInfo{QFileInfo(sourceName).completeBaseName(), false, false, rows.asStored()});
        const LineOrigins origins;
        while (parser.next(fields)) {
            const qsizetype line = parser.recordLine();
            if (progress)
                progress->at(parser.position());
            try {
                rows.row(fields, line, [&] { return origins(line); });
            } catch (const RowFault &fault) {
                throw fail(line, fault.what);
            }
        }
        // A run that imports nothing is an error, not a success that did nothing.
        if (rows.questions() == 0)
            throw Error(QCoreApplication::translate("zorvenga", "%1: no question to import: below its header the file holds only blank lines")
                            .arg(sourceName));
        sink.endSource();
    } catch (const CsvSyntaxError &e) {
        // For a quoted field that is never closed this is the line its quote opened on, which may
        // lie below the start of the row.
        throw fail(e.line, e.what);
    } catch (const EncodingRefused &e) {
        throw Error(QStringLiteral("%1:%2:%3: %4").arg(sourceName).arg(e.place.line).arg(e.place.column).arg(e.reason));
    } catch (const ZeroByte &) {
        throw Error(messageAt(sourceName, zeroBytesReason()));
    }
}

struct Setup
{
    // Serves the guess of the separator; detectEncoding() starts the parser at UTF-8 whatever this
    // holds.
    TextEncoding encoding;
    qsizetype bomLength;
    char separator;
};

// The encoding and the separator, told by the first bytes.
Setup setupOf(QByteArrayView head, const QString &sourceName)
{
    QString why;
    const std::optional<DetectedEncoding> detected = detectSpreadsheetEncoding(head, &why);
    if (!detected)
        throw Error(messageAt(sourceName, why));
    const QByteArrayView text = head.sliced(detected->bomLength);
    auto isKnown = [](const QString &cell) { return QuestionRows::namesColumn(cell); };
    Setup setup{detected->encoding, detected->bomLength, ','};
    try {
        // The header "theme;value;answer" gives three known names when split at ';' and none at
        // tab or ',', so ';' wins.
        setup.separator = CsvParser::guessSeparator(text, setup.encoding, isKnown);
    } catch (const NotUtf8 &) {
        // The header is not UTF-8: the parse weighs what follows from that.
        setup.separator = CsvParser::guessSeparator(text, TextEncoding::Windows1251, isKnown);
    }
    return setup;
}

} // namespace

void CsvReader::read(QIODevice &device, const QString &sourceName, ContentSink &sink, Progress *progress)
{
    QByteArray head = device.read(HeadSize);
    const Setup setup = setupOf(head, sourceName);
    // The parser's buffer is the head itself, not a second copy of it beside it.
    head.remove(0, setup.bomLength);
    CsvParser parser(&device, std::move(head), setup.separator, setup.encoding);
    // Must come before the first next(), which weighs each record as it is read.
    parser.detectEncoding(setup.bomLength > 0);
    parse(parser, sourceName, sink, progress);
}

void CsvReader::readFile(const QString &path, ContentSink &sink, Progress *progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(messageAt(path, file.errorString()));
    read(file, path, sink, progress);
}

Package CsvReader::readFile(const QString &path)
{
    PackageCollector collector;
    readFile(path, collector);
    return collector.takePackage();
}

Package CsvReader::readBuffer(QByteArrayView bytes, const QString &sourceName)
{
    // The whole buffer is examined here, not just its first HeadSize bytes.
    const Setup setup = setupOf(bytes, sourceName);
    CsvParser parser(bytes.sliced(setup.bomLength), setup.separator, setup.encoding);
    parser.detectEncoding(setup.bomLength > 0);
    PackageCollector collector;
    parse(parser, sourceName, collector, nullptr);
    return collector.takePackage();
}

} // namespace Content
