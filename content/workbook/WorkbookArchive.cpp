/*
 * Finds the parts of a ZIP archive by name through libzip and unpacks each as a sequential
 * QIODevice. open() takes a part's unpacked size from the archive's directory, and the Part counts
 * its reads against it. A failed read does not throw: the Part keeps the reason in failure(),
 * which its reader has to check, as readSmall() does. A Part can be read only while its
 * WorkbookArchive lives.
 */
#include "content/workbook/WorkbookArchive.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace Content {

WorkbookArchive::Part::Part(zip_file *file, qint64 size) : m_file(file), m_size(size)
{
    open(QIODevice::ReadOnly);
}

WorkbookArchive::Part::~Part()
{
    zip_fclose(m_file);
}

qint64 WorkbookArchive::Part::bytesAvailable() const
{
    // What QIODevice has buffered, plus what is still to unpack: of 100 bytes, with 40 unpacked
    // and 10 of those still buffered, 10 + 60 = 70.
    return QIODevice::bytesAvailable() + (m_size - m_read);
}

qint64 WorkbookArchive::Part::readData(char *data, qint64 maxSize)
{
    if (!m_failure.isEmpty())
        return -1;
    const qint64 wanted = std::min(maxSize, m_size - m_read);
    if (wanted <= 0) {
        // At the declared end: anything more in the data is a part that lies about its size.
        char extra = 0;
        // wanted is also 0 when the caller asks for no bytes, so the extra byte is tried only once
        // the declared size has been read.
        if (m_read == m_size && zip_fread(m_file, &extra, 1) > 0) {
            m_failure = QCoreApplication::translate("zorvenga", "holds more than the %1 bytes the archive's directory "
                                                                "gives it").arg(m_size);
            return -1;
        }
        return 0;
    }
    const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(wanted));
    if (n < 0) {
        m_failure = QString::fromUtf8(zip_file_strerror(m_file));
        return -1;
    }
    m_read += n;
    return n;
}

WorkbookArchive::WorkbookArchive(const QString &path, const QString &sourceName)
    : m_sourceName(sourceName), m_fileSize(QFileInfo(path).size())
{
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_zip) {
        // There is no archive handle to ask for the reason, so it is made from the code zip_open()
        // gave.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw Error(QCoreApplication::translate("zorvenga", "%1: not a readable workbook: %2").arg(m_sourceName, reason));
    }
}

WorkbookArchive::~WorkbookArchive()
{
    // Discarded, not closed: an archive opened for reading has nothing to write back.
    zip_discard(m_zip);
}

Error WorkbookArchive::failure(const QString &part, const QString &why) const
{
    // One arg() call for all three, so that a "%3" inside a part's name is not taken for a
    // placeholder.
    return Error(QStringLiteral("%1: %2: %3").arg(m_sourceName, part, why));
}

bool WorkbookArchive::has(const QString &name) const
{
    return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0;
}

std::unique_ptr<WorkbookArchive::Part> WorkbookArchive::open(const QString &name) const
{
    const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), 0);
    if (index < 0)
        throw failure(name, QCoreApplication::translate("zorvenga", "the workbook lacks this part"));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
        || stat.size > zip_uint64_t(std::numeric_limits<qint64>::max()))
        throw failure(name, QString::fromUtf8(zip_strerror(m_zip)));
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file)
        throw failure(name, QString::fromUtf8(zip_strerror(m_zip)));
    // Not make_unique: the constructor is private, open to this class as a friend. The Part now
    // owns file and closes it.
    return std::unique_ptr<Part>(new Part(file, qint64(stat.size)));
}

std::optional<QByteArray> WorkbookArchive::readSmall(const QString &name, qint64 maxSize) const
{
    if (!has(name))
        return std::nullopt;
    const std::unique_ptr<Part> part = open(name);
    // Checked before anything is unpacked. It bounds readAll() too, as a Part gives out no more
    // than its declared size.
    if (part->declaredSize() > maxSize)
        throw failure(name, QCoreApplication::translate("zorvenga", "unpacks to %1 bytes, more than the %2 such a part "
                                                                    "may have").arg(part->declaredSize()).arg(maxSize));
    QByteArray bytes = part->readAll();
    if (!part->failure().isEmpty())
        throw failure(name, part->failure());
    return bytes;
}

} // namespace Content
