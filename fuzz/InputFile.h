#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// One input of a fuzz run written to a file of the given name in a folder of its own,
// readable only by this user, which goes with everything the run left in it (journals,
// WAL files) when this is destroyed. Each run thus starts from the bytes alone.
class InputFile
{
public:
    InputFile(const QString &fileName, const uint8_t *data, size_t size);

    const QString &path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};
