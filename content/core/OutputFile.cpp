#include "content/core/OutputFile.h"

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
        throw Error(messageAt(m_path, m_file.errorString()));
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 OutputFile::writeData(const char *data, qint64 size)
{
    qint64 done = 0;
    while (m_failure.isEmpty() && done < size) {
        // A write that stops short (past a file size limit) is tried again for the reason.
        const qint64 n = m_file.write(data + done, size - done);
        if (n <= 0) {
            m_failure = m_file.errorString();
            setErrorString(m_failure);
        } else {
            done += n;
        }
    }
    return m_failure.isEmpty() ? size : -1;
}

void OutputFile::commit()
{
    // Anything still buffered is written and checked first: QSaveFile renames the file into
    // place even when the last write of its buffer, at closing, fails.
    if (m_failure.isEmpty() && (!m_file.flush() || m_file.error() != QFileDevice::NoError))
        m_failure = m_file.errorString();
    if (!m_failure.isEmpty()) {
        m_file.cancelWriting();
        throw Error(messageAt(m_path, m_failure));
    }
    QIODevice::close();
    if (!m_file.commit())
        throw Error(messageAt(m_path, m_file.errorString()));
}

} // namespace Content
