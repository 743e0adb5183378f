#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

// A file that an export or a sheet writes: written beside its place under another name and
// renamed into place only when every byte of it is on the disk, so that a failed export (a
// full disk, a file size limit) leaves the file that was there as it was. Writes go straight
// to the file, unbuffered (the writers hold pieces of their own), and each goes in whole or
// fails: a file's write that stops short is no error to Qt, and a writer that does not look
// (the PDF writer) would have a cut file renamed into place.
namespace Content {

// Writes all of bytes into out; throws Error with the device's reason when it cannot.
void writeAll(QIODevice &out, QByteArrayView bytes);

class OutputFile : public QIODevice
{
public:
    // Opens; throws Error naming the file.
    explicit OutputFile(const QString &path);

    // What the writers write into: the file itself.
    QIODevice &device() { return *this; }
    const QString &path() const { return m_path; }
    // Puts the file in place; throws Error naming the file when any write failed, and then
    // the file that was there stays. Without commit() nothing is put in place.
    void commit();

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    QString m_path;
    QSaveFile m_file;
    QString m_failure; // why a write failed; every later one fails too
};

} // namespace Content
