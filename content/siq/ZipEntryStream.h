#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

struct zip;
struct zip_file;

// One entry of an open ZIP archive read as a stream: never unpacked whole, so an entry of any
// size the rule below allows takes a few kilobytes of memory at a time.
//
// The rule, one for the reader and the writer of packages: an entry may unpack to what the
// archive's directory declares for it, up to AlwaysAllowed whatever it packs to, and beyond
// that to no more than MaxUnpackedPerPacked times its packed size (text packs to a tenth or
// so; a zip bomb packs gigabytes into kilobytes). A declared size the rule refuses is refused
// before anything is unpacked; data that runs past the declared size is cut off there and
// fails the read.
namespace Content {

class ZipEntryStream : public QIODevice
{
public:
    static constexpr qint64 AlwaysAllowed = 64 * 1024 * 1024;
    static constexpr qint64 MaxUnpackedPerPacked = 200;

    // Whether an entry of packed bytes may unpack to unpacked bytes.
    static bool allows(qint64 packed, qint64 unpacked);

    // Opens entry index of archive for reading; sourceName and the entry's name are said in
    // every message. Throws Error when the archive cannot say the entry's sizes, when the
    // rule refuses them, or when the entry cannot be opened.
    ZipEntryStream(struct zip *archive, quint64 index, QString sourceName);
    ~ZipEntryStream() override;

    bool isSequential() const override { return true; }
    // The size the directory declares.
    qint64 size() const override { return m_declared; }
    // What has been unpacked so far.
    qint64 unpackedBytes() const { return m_read; }
    // What went wrong while reading, in a whole message naming the source and the entry
    // (the reader of the stream sees an early end); empty while nothing did.
    const QString &failure() const { return m_failure; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QString m_where; // "source: entry"
    qint64 m_declared = 0;
    qint64 m_read = 0;
    struct Closer
    {
        void operator()(struct zip_file *file) const noexcept;
    };
    std::unique_ptr<struct zip_file, Closer> m_file;
    QString m_failure;
};

} // namespace Content
