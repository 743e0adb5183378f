#include "content/workbook/SpooledStrings.h"

#include "data/Error.h"

#include <QCoreApplication>
#include <QDir>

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
    bytes.clear();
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
    if (!m_texts) {
        m_held.append(text);
        m_heldBytes += text.size() * 2 + 32;
        if (m_heldBytes > m_budget)
            spill();
        return;
    }
    const qint64 offset = m_textSize;
    m_offsetWrites.append(reinterpret_cast<const char *>(&offset), sizeof offset);
    m_textWrites.append(reinterpret_cast<const char *>(text.constData()), text.size() * 2);
    m_textSize += text.size() * 2;
    m_dirty = true;
    if (m_textWrites.size() >= WriteSize || m_offsetWrites.size() >= WriteSize)
        flushWrites();
}

void SpooledStrings::spill()
{
    // Everything from the first string on that is not held: the held ones stay in memory,
    // up to the budget's worth; the last one appended goes to the file with what follows.
    m_texts = temporaryIn(m_folder);
    m_offsets = temporaryIn(m_folder);
    const QString last = m_held.takeLast();
    m_spooledFrom = m_held.size();
    --m_count;
    append(last);
}

void SpooledStrings::flushWrites()
{
    writeOut(*m_texts, m_textWrites);
    writeOut(*m_offsets, m_offsetWrites);
    m_dirty = false;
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
    const qsizetype spooledCount = m_count - m_spooledFrom;
    if (spooled == spooledCount)
        return m_textSize; // the end of the last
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
    m_block.resize(n);
    readAt(*m_offsets, qint64(spooled) * qint64(sizeof(qint64)), reinterpret_cast<char *>(m_block.data()),
           qint64(n) * qint64(sizeof(qint64)));
    return m_block.at(0);
}

QString SpooledStrings::at(qsizetype index)
{
    if (index < m_held.size())
        return m_held.at(index);
    Recent &recent = m_recent[size_t(index) % m_recent.size()];
    if (recent.index == index)
        return recent.text;
    if (m_dirty) {
        flushWrites();
        m_blockStart = -1; // a block or window read before may have ended short
        m_windowStart = -1;
    }
    const qsizetype spooled = index - m_spooledFrom;
    const qint64 start = offsetAt(spooled);
    const qint64 end = offsetAt(spooled + 1);
    const qsizetype length = qsizetype((end - start) / 2);
    QString text;
    if (m_windowStart >= 0 && start >= m_windowStart && end <= m_windowStart + m_window.size()) {
        text = QString(reinterpret_cast<const QChar *>(m_window.constData() + (start - m_windowStart)), length);
    } else if (m_windowStart < 0 || start >= m_windowStart) {
        // Onwards, as a sheet reads: the next window.
        const qint64 size = std::min(std::max(WindowSize, end - start), m_textSize - start);
        m_window.resize(qsizetype(size));
        readAt(*m_texts, start, m_window.data(), size);
        m_windowStart = start;
        text = QString(reinterpret_cast<const QChar *>(m_window.constData()), length);
    } else {
        // Back to a string named before: that string alone.
        text = QString(length, Qt::Uninitialized);
        readAt(*m_texts, start, reinterpret_cast<char *>(text.data()), end - start);
    }
    recent = Recent{index, text};
    return text;
}

} // namespace Content
