#include "fuzz/FuzzRuns.h"

#include "content/base/BaseWriter.h"
#include "content/core/Format.h"
#include "content/core/PackageCollector.h"
#include "content/siq/SiqContentParser.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Schema.h"
#include "fuzz/InputFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <vector>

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

} // namespace

namespace FuzzRuns {

void source(const Content::SourceFormat &format, const uint8_t *data, size_t size)
{
    const InputFile input(QString::fromLatin1(format.sampleName), data, size);
    // Whole, then with its second round (or tour) picked where the format picks rounds.
    std::vector<Content::SourcePicks> picks{{}};
    if (format.picks == Content::Pick::Round)
        picks.push_back({2, std::nullopt});
    for (const Content::SourcePicks &pick : picks) {
        try {
            QFile file(input.path());
            if (!file.open(QIODevice::ReadOnly))
                qFatal("cannot read the input");
            const Content::SourceRead read{input.path(), &file, file.read(Content::HeadSize), pick, nullptr, nullptr};
            Content::PackageCollector collector;
            format.readHere(read, collector);
            importIntoNewBase(collector.takePackage());
        } catch (const Error &) {
            // Refused with a message for the user: the tool reports it and stops.
        }
    }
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

} // namespace FuzzRuns
