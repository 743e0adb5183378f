#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryFile>

#include <memory>

// A large part of a workbook being written (a sheet's rows): compressed as it is given, on a
// thread of its own, into a temporary file, and copied into the archive at the end behind a
// head made last (what goes before the rows: the columns' widths). Nothing of it is held but
// a piece waiting for the compressor.
namespace Content {

class DeflateStream;
class ZipWriter;

class SpilledPart
{
public:
    // The temporary file goes into folder; throws Error when it cannot be made.
    explicit SpilledPart(const QString &folder);
    ~SpilledPart();

    // The XML made so far, handed to the compressor when large enough.
    QByteArray &xml() { return m_xml; }
    void flushIfLarge();
    // Compresses what is left and adds the part to zip as name, head first. Throws Error.
    void addTo(ZipWriter &zip, const QByteArray &name, const QByteArray &head);

private:
    QTemporaryFile m_spill;
    QFile m_unbuffered;
    std::unique_ptr<DeflateStream> m_deflate;
    QByteArray m_xml;
};

} // namespace Content
