/*
 * Reads one ZIP entry through libzip as a sequential device and holds it to the size its directory
 * declares. The constructor takes the sizes, puts them to allows() and only then opens the entry;
 * readData() counts what is unpacked against the declared size. The first failure is kept in
 * m_failure, and a read after it returns -1 without touching the entry again.
 */
#include "content/siq/ZipEntryStream.h"

#include "data/Error.h"

#include <QCoreApplication>

#include <zip.h>

namespace Content {

bool ZipEntryStream::allows(qint64 packed, qint64 unpacked)
{
    // Divided, not multiplied, so that a large packed size cannot overflow. The division drops its
    // remainder: 1,000,000 packed bytes allow 200,000,199 unpacked, while 200,000,200 gives
    // 1,000,001 and is refused.
    return unpacked <= AlwaysAllowed || unpacked / MaxUnpackedPerPacked <= packed;
}

void ZipEntryStream::Closer::operator()(zip_file_t *file) const noexcept
{
    zip_fclose(file);
}

ZipEntryStream::ZipEntryStream(zip_t *archive, quint64 index, QString sourceName)
{
    const char *raw = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    m_where = QStringLiteral("%1: %2").arg(sourceName, raw ? QString::fromUtf8(raw) : QString());
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
        || !(stat.valid & ZIP_STAT_COMP_SIZE))
        throw Error(QStringLiteral("%1: %2").arg(m_where, QString::fromUtf8(zip_strerror(archive))));
    if (stat.size > zip_uint64_t(std::numeric_limits<qint64>::max()) || !allows(qint64(stat.comp_size), qint64(stat.size)))
        throw Error(QCoreApplication::translate("zorvenga", "%1: unpacks to %2 bytes from %3, more than %4 times "
                                                            "what it packs to: a damaged or hostile package")
                        .arg(m_where)
                        .arg(stat.size)
                        .arg(stat.comp_size)
                        .arg(MaxUnpackedPerPacked));
    m_declared = qint64(stat.size);
    m_file.reset(zip_fopen_index(archive, index, 0));
    if (!m_file)
        throw Error(QStringLiteral("%1: %2").arg(m_where, QString::fromUtf8(zip_strerror(archive))));
    open(QIODevice::ReadOnly);
}

ZipEntryStream::~ZipEntryStream() = default;

qint64 ZipEntryStream::readData(char *data, qint64 maxSize)
{
    if (!m_failure.isEmpty())
        return -1;
    // One byte past the declared size is asked for, to tell an entry that runs on.
    const qint64 wanted = std::min(maxSize, m_declared - m_read + 1);
    // Without a failure m_read is at most m_declared, so wanted falls below 1 only when nothing
    // was asked for. With 10 bytes declared and 10 read, one more is asked for: none coming is the
    // end, one coming is the failure below.
    if (wanted <= 0)
        return 0;
    const zip_int64_t n = zip_fread(m_file.get(), data, zip_uint64_t(wanted));
    if (n < 0) {
        m_failure = QStringLiteral("%1: %2").arg(m_where, QString::fromUtf8(zip_file_strerror(m_file.get())));
        return -1;
    }
    m_read += n;
    if (m_read > m_declared) {
        m_failure = QCoreApplication::translate("zorvenga", "%1: unpacks to more than the %2 bytes the archive's "
                                                            "directory declares: a damaged package")
                        .arg(m_where)
                        .arg(m_declared);
        return -1;
    }
    return n;
}

} // namespace Content
