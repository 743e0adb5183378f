#include "content/workbook/SpooledStrings.h"

#include "data/Error.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Content {

namespace {

constexpr qsizetype WriteSize = 256 * 1024;
constexpr qsizetype BlockSize = 4096; // positions read back at once
constexpr qint64 WindowSize = 1 << 20; // bytes of texts read back at once

std::unique_ptr<QTemporaryFile> temporaryIn(const QString &folder)
{
    auto file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral(".zorvenga-strings-XXXXXX")));
    if (!file->open())
        throw Error(QCoreApplication::translate("zorvenga", "cannot make a temporary file in %1: %2")
                        .arg(folder, file->errorString()));
    return file;
}

void writeOut(QFile &file, QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (!file.seek(file.size()) || file.write(bytes) != bytes.size() || !file.flush())
        throw Error(QCoreApplication::translate("zorvenga", "cannot write a temporary file: %1").arg(file.errorString()));
    bytes.resize(0); // the allocation kept for the next ones
}

// What a held string takes of the heap: its place in the list, and its characters with
// their header in a block of malloc's (16 bytes a step, 8 of its own, 32 at least).
qsizetype heldSize(const QString &text)
{
    const qsizetype block = 16 + (text.size() + 1) * 2 + 8;
    return qsizetype(sizeof(QString)) + std::max<qsizetype>(32, (block + 15) / 16 * 16);
}

} // namespace

SpooledStrings::SpooledStrings(const QString &folder, qsizetype memoryBudget)
    : m_folder(folder), m_budget(memoryBudget)
{
}

SpooledStrings::~SpooledStrings() = default;

void SpooledStrings::append(const QString &text)
{
    ++m_count;
    if (m_texts) {
        appendSpooled(text);
        return;
    }
    m_held.append(text);
    m_heldBytes += heldSize(text);
    if (m_heldBytes > m_budget)
        spill();
}

void SpooledStrings::close()
{
    if (m_closedHere)
        return;
    m_closedHere = true;
    std::exception_ptr failure;
    try {
        if (m_texts)
            flushWrites(); // publishes them
        else
            publish();
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_publishedMore.notify_all();
    if (failure)
        std::rethrow_exception(failure);
}

void SpooledStrings::publish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_published = m_count;
        m_publishedText = m_textSize;
    }
    m_publishedMore.notify_all();
}

qsizetype SpooledStrings::size() const
{
    const std::lock_guard lock(m_mutex);
    return m_published;
}

void SpooledStrings::appendSpooled(const QString &text)
{
    const qint64 offset = m_textSize;
    m_offsetWrites.append(reinterpret_cast<const char *>(&offset), sizeof offset);
    m_textWrites.append(reinterpret_cast<const char *>(text.constData()), text.size() * 2);
    m_textSize += text.size() * 2;
    if (m_textWrites.size() >= WriteSize || m_offsetWrites.size() >= WriteSize)
        flushWrites();
}

void SpooledStrings::spill()
{
    // Everything from the first string on that is not held: the held ones stay in memory,
    // up to the budget's worth; the last one appended goes to the file with what follows.
    m_texts = temporaryIn(m_folder);
    m_offsets = temporaryIn(m_folder);
    // Room for what waits at most (a string more than WriteSize, mostly far less than 64 KB),
    // so that the buffers are not grown to the next power of two.
    m_textWrites.reserve(WriteSize + 64 * 1024);
    m_offsetWrites.reserve(WriteSize + qsizetype(sizeof(qint64)));
    const QString last = m_held.takeLast();
    m_heldBytes -= heldSize(last);
    m_spooledFrom = m_held.size();
    --m_count;
    publish(); // the held ones change no more
    ++m_count;
    appendSpooled(last);
}

void SpooledStrings::flushWrites()
{
    writeOut(*m_texts, m_textWrites);
    writeOut(*m_offsets, m_offsetWrites);
    publish(); // in the files: the reader may read them
}

void SpooledStrings::readAt(QFile &file, qint64 offset, char *data, qint64 size)
{
    // pread: no seek, and no buffer of Qt's to fill and throw away for a few bytes.
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(file.handle(), data + done, size_t(size - done), off_t(offset + done));
        if (n <= 0)
            throw Error(QCoreApplication::translate("zorvenga", "cannot read back a temporary file: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(n < 0 ? errno : EIO))));
        done += n;
    }
}

qint64 SpooledStrings::offsetAt(qsizetype spooled)
{
    const qsizetype spooledCount = m_seen - m_spooledFrom;
    if (spooled == spooledCount)
        return m_seenText; // the end of the last published
    if (m_blockStart >= 0 && spooled >= m_blockStart && spooled < m_blockStart + m_block.size())
        return m_block.at(spooled - m_blockStart);
    if (m_blockStart >= 0 && spooled < m_blockStart) {
        // Back to a string named before: its position alone.
        qint64 offset = 0;
        readAt(*m_offsets, qint64(spooled) * qint64(sizeof(qint64)), reinterpret_cast<char *>(&offset), sizeof offset);
        return offset;
    }
    m_blockStart = spooled;
    const qsizetype n = std::min(BlockSize, spooledCount - spooled);
    if (m_block.capacity() < n)
        m_block.reserve(n);
    m_block.resize(n);
    readAt(*m_offsets, qint64(spooled) * qint64(sizeof(qint64)), reinterpret_cast<char *>(m_block.data()),
           qint64(n) * qint64(sizeof(qint64)));
    return m_block.at(0);
}

QString SpooledStrings::spooledAt(qsizetype index)
{
    // Only what was published is read: those bytes of the files are written whole.
    const qint64 written = m_seenText;
    const qsizetype spooled = index - m_spooledFrom;
    const qint64 start = offsetAt(spooled);
    const qint64 end = offsetAt(spooled + 1);
    const qsizetype length = qsizetype((end - start) / 2);
    if (m_windowStart >= 0 && start >= m_windowStart && end <= m_windowStart + m_window.size())
        return QString(reinterpret_cast<const QChar *>(m_window.constData() + (start - m_windowStart)), length);
    if (m_windowStart < 0 || start >= m_windowStart) {
        // Onwards, as a sheet reads: the next window, of what the file holds.
        const qint64 size = std::min(std::max(WindowSize, end - start), written - start);
        // Reserved first: resized past its capacity, a QByteArray would take the next power of two.
        if (m_window.capacity() < size)
            m_window.reserve(qsizetype(size));
        m_window.resize(qsizetype(size));
        readAt(*m_texts, start, m_window.data(), size);
        m_windowStart = start;
        return QString(reinterpret_cast<const QChar *>(m_window.constData()), length);
    }
    // Back to a string named before: that string alone.
    QString text(length, Qt::Uninitialized);
    readAt(*m_texts, start, reinterpret_cast<char *>(text.data()), end - start);
    return text;
}

std::optional<QString> SpooledStrings::at(qsizetype index)
{
    if (index < 0)
        return std::nullopt;
    if (index >= m_seen) {
        std::unique_lock lock(m_mutex);
        m_publishedMore.wait(lock, [&] { return index < m_published || m_closed; });
        m_seen = m_published;
        m_seenText = m_publishedText;
        if (index >= m_seen)
            return std::nullopt;
    }
    if (index < m_spooledFrom || !m_texts)
        return m_held.at(index);
    Recent &recent = m_recent[size_t(index) % m_recent.size()];
    if (recent.index == index)
        return recent.text;
    const QString text = spooledAt(index);
    recent = Recent{index, text};
    return text;
}

} // namespace Content
