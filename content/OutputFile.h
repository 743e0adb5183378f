#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// A file that an export writes: written beside its place under another name and renamed into
// place only when every byte of it is on the disk, so that a failed export (a full disk)
// leaves the file that was there as it was. Writes go straight to the file, unbuffered: the
// writers hold pieces of their own, and a failed write then fails where it happens.
namespace Content {

// Writes all of bytes into out; throws Error with the device's reason when it cannot. A
// write that stops short (past a file size limit) is tried again for the reason.
void writeAll(QIODevice &out, QByteArrayView bytes);

class OutputFile
{
public:
    // Opens; throws Error naming the file.
    explicit OutputFile(const QString &path);

    QIODevice &device() { return m_file; }
    const QString &path() const { return m_path; }
    // Puts the file in place; throws Error naming the file when any write failed, and then
    // the file that was there stays. Without commit() nothing is put in place.
    void commit();

private:
    QString m_path;
    QSaveFile m_file;
};

} // namespace Content
