#include "content/siq/SiqReader.h"

#include "content/core/PackageCollector.h"
#include "content/core/Progress.h"
#include "content/siq/SiqContentParser.h"
#include "content/siq/ZipEntryStream.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <memory>
#include <zip.h>

namespace Content {

namespace {

struct ZipCloser
{
    void operator()(zip_t *archive) const noexcept { zip_discard(archive); }
};
struct ZipFileCloser
{
    void operator()(zip_file_t *file) const noexcept { zip_fclose(file); }
};

// An open archive and the reading of its entries, with every failure as an Error.
class Archive
{
public:
    Archive(zip_source_t *source, QString sourceName) : m_sourceName(std::move(sourceName))
    {
        zip_error_t error;
        zip_error_init(&error);
        m_zip.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
        if (!m_zip) {
            zip_source_free(source);
            const QString reason = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            throw Error(QCoreApplication::translate("zorvenga", "%1: not a readable quiz package: %2").arg(m_sourceName, reason));
        }
        zip_error_fini(&error);
    }

    std::optional<zip_uint64_t> find(const char *name) const
    {
        const zip_int64_t index = zip_name_locate(m_zip.get(), name, 0);
        if (index < 0)
            return std::nullopt;
        return zip_uint64_t(index);
    }

    // Every entry whose name starts with folder, by its name without the folder and with
    // percent-encoding undone (the XML names media as they were before encoding).
    QHash<QString, zip_uint64_t> entriesIn(const QString &folder) const
    {
        QHash<QString, zip_uint64_t> entries;
        const zip_int64_t count = zip_get_num_entries(m_zip.get(), 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char *raw = zip_get_name(m_zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            if (!raw)
                continue;
            const QString name = QString::fromUtf8(raw);
            if (!name.startsWith(folder, Qt::CaseInsensitive))
                continue;
            const QString local = name.mid(folder.size());
            entries.insert(local, zip_uint64_t(i));
            entries.insert(QUrl::fromPercentEncoding(local.toUtf8()), zip_uint64_t(i));
        }
        return entries;
    }

    // What the entry unpacks to by the archive's directory (what read() keeps to); 0 when
    // the directory does not say.
    qint64 sizeOf(zip_uint64_t index) const
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_zip.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return 0;
        return qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(SiqReader::MaxEntrySize) + 1));
    }

    // The entry as a stream, within ZipEntryStream's rule.
    ZipEntryStream stream(zip_uint64_t index) const { return ZipEntryStream(m_zip.get(), index, m_sourceName); }

    QString nameOf(zip_uint64_t index) const
    {
        const char *raw = zip_get_name(m_zip.get(), index, ZIP_FL_ENC_GUESS);
        return raw ? QString::fromUtf8(raw) : QString();
    }

    // The entry's bytes; refused unread when its directory says it unpacks to more than
    // SiqReader::MaxEntrySize, and cut off there should the data say otherwise.
    QByteArray read(zip_uint64_t index) const
    {
        const QString name = nameOf(index);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_zip.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw Error(QStringLiteral("%1: %2: %3").arg(m_sourceName, name, zipError()));
        if (stat.size > zip_uint64_t(SiqReader::MaxEntrySize))
            throw tooLarge(name, qint64(stat.size));

        std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(m_zip.get(), index, 0));
        if (!file)
            throw Error(QStringLiteral("%1: %2: %3").arg(m_sourceName, name, zipError()));
        QByteArray bytes;
        bytes.resize(qsizetype(stat.size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const zip_int64_t n = zip_fread(file.get(), bytes.data() + done, zip_uint64_t(bytes.size() - done));
            if (n < 0)
                throw Error(QStringLiteral("%1: %2: %3").arg(m_sourceName, name,
                                                              QString::fromUtf8(zip_file_strerror(file.get()))));
            if (n == 0)
                break;
            done += qsizetype(n);
        }
        bytes.truncate(done);
        return bytes;
    }

private:
    QString zipError() const { return QString::fromUtf8(zip_strerror(m_zip.get())); }

    Error tooLarge(const QString &name, qint64 size) const
    {
        return Error(QCoreApplication::translate("zorvenga", "%1: %2: unpacks to %3 bytes, more than the %4 MB allowed")
                         .arg(m_sourceName, name).arg(size).arg(SiqReader::MaxEntrySize / (1024 * 1024)));
    }

    QString m_sourceName;
    std::unique_ptr<zip_t, ZipCloser> m_zip;
};

// Pictures unpacked once however many questions name them, within the budget of one import.
class Pictures
{
public:
    Pictures(Archive &archive, const QString &sourceName)
        : m_archive(archive), m_sourceName(sourceName), m_entries(archive.entriesIn(QStringLiteral("Images/")))
    {
    }

    // Refuses, before any of its pictures is unpacked, a round that would bring the package's
    // pictures to more than one import may store: each question stores its own copy of the
    // picture it names.
    void checkBudget(const Theme &round)
    {
        for (const Category &category : round.categories)
            for (const Question &question : category.questions) {
                if (question.imageName.isEmpty())
                    continue;
                const auto entry = m_entries.constFind(question.imageName);
                if (entry == m_entries.constEnd())
                    continue;
                m_budgetUsed += m_archive.sizeOf(*entry);
                if (m_budgetUsed > SiqReader::MaxPictureBytes)
                    throw Error(QStringLiteral("%1: %2 (%3): the package's pictures come to more than the %4 MB "
                                               "one import may store")
                                    .arg(m_sourceName, m_archive.nameOf(*entry), question.origin)
                                    .arg(SiqReader::MaxPictureBytes / (1024 * 1024)));
            }
    }

    // The picture named so, or nothing when the package lacks it.
    QByteArray picture(const QString &name)
    {
        const auto entry = m_entries.constFind(name);
        if (entry == m_entries.constEnd())
            return {};
        QByteArray bytes = m_unpacked.value(*entry);
        if (bytes.isNull()) {
            bytes = m_archive.read(*entry);
            // Those unpacked are kept while they are few; a package naming many pictures
            // names each of them once or a few times.
            if (m_unpackedBytes + bytes.size() > MaxKept) {
                m_unpacked.clear();
                m_unpackedBytes = 0;
            }
            m_unpacked.insert(*entry, bytes);
            m_unpackedBytes += bytes.size();
        }
        return bytes;
    }

private:
    static constexpr qint64 MaxKept = 128 * 1024 * 1024;

    Archive &m_archive;
    QString m_sourceName;
    QHash<QString, zip_uint64_t> m_entries;
    QHash<zip_uint64_t, QByteArray> m_unpacked;
    qint64 m_unpackedBytes = 0;
    qint64 m_budgetUsed = 0; // by the rounds read so far
};

void readArchive(Archive &archive, const QString &sourceName, std::optional<int> round, ContentSink &sink,
                 Progress *progress, qint64 fileSize)
{
    const std::optional<zip_uint64_t> content = archive.find("content.xml");
    if (!content)
        throw Error(QStringLiteral("%1: not a quiz package: it has no content.xml").arg(sourceName));

    // content.xml is streamed out of the archive and each round written as soon as it is
    // read: neither the document nor the package is ever held whole, however large. Each
    // question's first picture, from Images/ by its name before percent-encoding, is unpacked
    // as the question's turn comes: only one question's is held at a time.
    ZipEntryStream xml = archive.stream(*content);
    Pictures pictures(archive, sourceName);
    SiqContentParser parser(sourceName + QStringLiteral(": content.xml"));
    const auto writeRound = [&](Theme &&theme) {
        pictures.checkBudget(theme);
        const ContentSink::Ref themeRef = sink.addTheme(theme);
        for (const Category &category : theme.categories) {
            const ContentSink::Ref categoryRef = sink.addCategory(themeRef, category);
            for (const Question &question : category.questions) {
                if (question.imageName.isEmpty()) {
                    sink.addQuestion(categoryRef, question);
                } else {
                    Question withPicture = question;
                    withPicture.image = pictures.picture(question.imageName);
                    sink.addQuestion(categoryRef, withPicture);
                }
            }
        }
        if (progress && xml.size() > 0)
            progress->at(fileSize * xml.unpackedBytes() / xml.size());
    };
    try {
        parser.parse(
            xml, round, [&](const QString &name, bool wholeBase) { sink.beginSource(SourceInfo{name, false, true, wholeBase}); }, writeRound);
    } catch (const Error &) {
        // The archive's failure, not the early end of the document that the parser saw.
        if (!xml.failure().isEmpty())
            throw Error(xml.failure());
        throw;
    }
    sink.endSource();
}

zip_source_t *sourceOrThrow(zip_source_t *source, zip_error_t &error, const QString &sourceName)
{
    if (source)
        return source;
    const QString reason = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    throw Error(messageAt(sourceName, reason));
}

} // namespace

bool SiqReader::looksLikeZip(const QByteArray &head)
{
    return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06");
}

void SiqReader::readFile(const QString &path, ContentSink &sink, std::optional<int> round, Progress *progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(messageAt(path, file.errorString()));
    if (!looksLikeZip(file.read(4)))
        throw Error(QCoreApplication::translate("zorvenga", "%1: not a quiz package: not a ZIP archive").arg(path));
    const qint64 size = file.size();
    file.close();

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = sourceOrThrow(
        zip_source_file_create(QFile::encodeName(path).constData(), 0, -1, &error), error, path);
    zip_error_fini(&error);
    Archive archive(source, path);
    readArchive(archive, path, round, sink, progress, size);
}

Package SiqReader::readFile(const QString &path, std::optional<int> round)
{
    PackageCollector collector;
    readFile(path, collector, round);
    return collector.takePackage();
}

Package SiqReader::readBuffer(const QByteArray &bytes, const QString &sourceName, std::optional<int> round)
{
    if (!looksLikeZip(bytes))
        throw Error(QCoreApplication::translate("zorvenga", "%1: not a quiz package: not a ZIP archive").arg(sourceName));
    zip_error_t error;
    zip_error_init(&error);
    // The buffer outlives the archive, which lives only in this call.
    zip_source_t *source = sourceOrThrow(
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error), error, sourceName);
    zip_error_fini(&error);
    Archive archive(source, sourceName);
    PackageCollector collector;
    readArchive(archive, sourceName, round, collector, nullptr, bytes.size());
    return collector.takePackage();
}

} // namespace Content
