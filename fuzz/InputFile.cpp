#include "fuzz/InputFile.h"

#include <QFile>
#include <cstdlib>

InputFile::InputFile(const QString &fileName, const uint8_t *data, size_t size)
    : m_path(m_dir.filePath(fileName))
{
    // A run that cannot write its input would test nothing: stop loudly.
    QFile file(m_path);
    if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
        qFatal("cannot write the input to %s", qPrintable(m_path));
    }
}
