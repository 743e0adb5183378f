#include "content/OutputFile.h"

#include "data/Error.h"

namespace Content {

void writeAll(QIODevice &out, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 n = out.write(bytes.data(), bytes.size());
        if (n <= 0)
            throw Error(out.errorString());
        bytes = bytes.sliced(n);
    }
}

OutputFile::OutputFile(const QString &path) : m_path(path), m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Error(QStringLiteral("%1: %2").arg(m_path, m_file.errorString()));
}

void OutputFile::commit()
{
    // Anything still buffered is written and checked first: QSaveFile renames the file into
    // place even when the last write of its buffer, at closing, fails.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
        const QString reason = m_file.errorString();
        m_file.cancelWriting();
        throw Error(QStringLiteral("%1: %2").arg(m_path, reason));
    }
    if (!m_file.commit())
        throw Error(QStringLiteral("%1: %2").arg(m_path, m_file.errorString()));
}

} // namespace Content
