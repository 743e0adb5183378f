#include "content/workbook/SpooledStrings.h"

#include "data/Error.h"

#include <QCoreApplication>
#include <QDir>

namespace Content {

namespace {

constexpr qsizetype WriteSize = 256 * 1024;
constexpr qsizetype BlockSize = 4096; // positions read back at once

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
    if (!file.seek(offset) || file.read(data, size) != size)
        throw Error(QCoreApplication::translate("zorvenga", "cannot read back a temporary file: %1").arg(file.errorString()));
}

qint64 SpooledStrings::offsetAt(qsizetype spooled)
{
    const qsizetype spooledCount = m_count - m_spooledFrom;
    if (spooled == spooledCount)
        return m_textSize; // the end of the last
    if (m_blockStart < 0 || spooled < m_blockStart || spooled >= m_blockStart + m_block.size()) {
        m_blockStart = spooled;
        const qsizetype n = std::min(BlockSize, spooledCount - spooled);
        m_block.resize(n);
        readAt(*m_offsets, qint64(spooled) * qint64(sizeof(qint64)), reinterpret_cast<char *>(m_block.data()),
               qint64(n) * qint64(sizeof(qint64)));
    }
    return m_block.at(spooled - m_blockStart);
}

QString SpooledStrings::at(qsizetype index)
{
    if (index < m_held.size())
        return m_held.at(index);
    if (m_dirty) {
        flushWrites();
        m_blockStart = -1; // a block read before may have ended short
    }
    const qsizetype spooled = index - m_spooledFrom;
    const qint64 start = offsetAt(spooled);
    const qint64 end = offsetAt(spooled + 1);
    QString text(qsizetype((end - start) / 2), Qt::Uninitialized);
    readAt(*m_texts, start, reinterpret_cast<char *>(text.data()), end - start);
    return text;
}

} // namespace Content
