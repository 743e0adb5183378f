#pragma once

#include "data/Error.h"

#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>

struct zip;
struct zip_file;

// A workbook kept as a ZIP archive of XML parts (.xlsx, .ods), read part by part as a stream:
// nothing of a part is held but what its reader keeps. A part is read no further than the
// size the archive's directory gives it (a part whose data says otherwise is refused), and
// libzip checks each part's checksum at its end. Every failure throws Error "source: part:
// why".
namespace Content {

class WorkbookArchive
{
public:
    // A part of an archive, read front to back; pos() is what was unpacked so far.
    class Part : public QIODevice
    {
    public:
        ~Part() override;
        bool isSequential() const override { return true; }
        qint64 bytesAvailable() const override;
        // What the directory says it unpacks to.
        qint64 declaredSize() const { return m_size; }
        // The reason reading stopped short, empty when it did not.
        const QString &failure() const { return m_failure; }

    protected:
        qint64 readData(char *data, qint64 maxSize) override;
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        friend class WorkbookArchive;
        Part(zip_file *file, qint64 size);

        zip_file *m_file;
        qint64 m_size;
        qint64 m_read = 0;
        QString m_failure;
    };

    // Opens the archive; throws Error naming sourceName (what the messages call the file).
    WorkbookArchive(const QString &path, const QString &sourceName);
    ~WorkbookArchive();
    WorkbookArchive(const WorkbookArchive &) = delete;
    WorkbookArchive &operator=(const WorkbookArchive &) = delete;

    bool has(const QString &name) const;
    // The part, open for reading; throws Error when it is missing or cannot be read.
    std::unique_ptr<Part> open(const QString &name) const;
    // A small part whole (at most maxSize bytes, else refused); none when it is missing.
    std::optional<QByteArray> readSmall(const QString &name, qint64 maxSize) const;

    const QString &sourceName() const { return m_sourceName; }
    // The size of the file, to tell progress by.
    qint64 fileSize() const { return m_fileSize; }

    // An Error "source: part: why".
    Error failure(const QString &part, const QString &why) const;

private:
    QString m_sourceName;
    zip *m_zip = nullptr;
    qint64 m_fileSize = 0;
};

} // namespace Content
