#include "fuzz/FuzzRuns.h"

#include "content/archive/ArchiveReader.h"
#include "content/base/BaseWriter.h"
#include "content/csv/CsvReader.h"
#include "content/jet/JetReader.h"
#include "content/siq/SiqContentParser.h"
#include "content/siq/SiqReader.h"
#include "content/ods/OdsReader.h"
#include "content/xlsx/XlsxReader.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Schema.h"
#include "fuzz/InputFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

// The bytes of an empty base as `zorvenga-base new --empty` makes it, made once.
const QByteArray &emptyBase()
{
    static const QByteArray bytes = [] {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("empty.mdb"));
        Schema::createDatabase(path, Schema::Content::Empty);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the empty base");
        return file.readAll();
    }();
    return bytes;
}

// What `zorvenga-base import --create BASE SOURCE` does once the source is read: the package
// written into a new empty base, in one transaction.
void importIntoNewBase(const Content::Package &package)
{
    const QByteArray &empty = emptyBase();
    const InputFile base(QStringLiteral("base.mdb"), reinterpret_cast<const uint8_t *>(empty.constData()),
                         size_t(empty.size()));
    Connection connection(base.path());
    connection.open();
    Content::BaseWriter writer(connection.handle());
    writer.write({package}, Content::BaseWriter::Options{});
}

// Reads the input as the content tool reads a source of this kind, then imports it.
void readAndImport(const QString &fileName, const uint8_t *data, size_t size,
                   const std::function<Content::Package(const QString &path)> &read)
{
    const InputFile file(fileName, data, size);
    try {
        importIntoNewBase(read(file.path()));
    } catch (const Error &) {
        // Refused with a message for the user: the tool reports it and stops.
    }
}

} // namespace

namespace FuzzRuns {

void siq(const uint8_t *data, size_t size)
{
    readAndImport(QStringLiteral("package.siq"), data, size,
                  [](const QString &path) { return Content::SiqReader::readFile(path); });
}

void siqContent(const uint8_t *data, size_t size)
{
    // Inside a package content.xml is compressed and checked against its CRC: mutated there,
    // it would hardly ever reach the parser.
    try {
        Content::SiqContentParser parser(QStringLiteral("content.xml"));
        importIntoNewBase(parser.parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                                       std::nullopt));
    } catch (const Error &) {
    }
}

void csv(const uint8_t *data, size_t size)
{
    readAndImport(QStringLiteral("questions.csv"), data, size,
                  [](const QString &path) { return Content::CsvReader::readFile(path); });
}

void jet(const uint8_t *data, size_t size)
{
    const InputFile file(QStringLiteral("base.mdb"), data, size);
    // The reading of every table, which the Access bases that circulate hold besides (or
    // instead of) the game's three.
    try {
        for (const QString &name : Content::JetReader::tableNames(file.path()))
            (void)Content::JetReader::readTable(file.path(), name);
    } catch (const Error &) {
    }
    try {
        // In this process, where the fuzzer sees what the reader reaches (readFile reads
        // in a child process).
        importIntoNewBase(Content::JetReader::readBuffer(
            QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), file.path()));
    } catch (const Error &) {
    }
}

void archive(const uint8_t *data, size_t size)
{
    readAndImport(QStringLiteral("tournament.txt"), data, size,
                  [](const QString &path) { return Content::ArchiveReader::readFile(path); });
    readAndImport(QStringLiteral("tournament.txt"), data, size,
                  [](const QString &path) { return Content::ArchiveReader::readFile(path, 2); });
}

void xlsx(const uint8_t *data, size_t size)
{
    readAndImport(QStringLiteral("questions.xlsx"), data, size,
                  [](const QString &path) { return Content::XlsxReader::readFile(path); });
}

void ods(const uint8_t *data, size_t size)
{
    readAndImport(QStringLiteral("questions.ods"), data, size,
                  [](const QString &path) { return Content::OdsReader::readFile(path); });
}

} // namespace FuzzRuns
