/*
 * Rows collect as XML in a buffer, go through the compressor into a temporary file a piece at a
 * time, and are copied from there into the archive. A caller appends to xml() and calls
 * flushIfLarge() between appends. addTo() comes last and once, since it ends the compressed
 * stream.
 */
#include "content/workbook/SpilledPart.h"

#include "content/siq/DeflateStream.h"
#include "content/siq/ZipWriter.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QDir>

namespace Content {

namespace {

constexpr qsizetype XmlPiece = 256 * 1024;

} // namespace

SpilledPart::SpilledPart(const QString &folder)
    : m_spill(QDir(folder).filePath(QStringLiteral(".zorvenga-sheet-XXXXXX")))
{
    if (!m_spill.open())
        throw Error(QCoreApplication::translate("zorvenga", "cannot make a temporary file in %1: %2")
                        .arg(folder, m_spill.errorString()));
    // Written unbuffered, through the same descriptor, so that a failed write says why
    // where it happens (the temporary file removes itself).
    if (!m_unbuffered.open(m_spill.handle(), QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        throw Error(QCoreApplication::translate("zorvenga", "cannot write a temporary file: %1").arg(m_unbuffered.errorString()));
    m_deflate = std::make_unique<DeflateStream>(m_unbuffered);
    m_xml.reserve(XmlPiece + 64 * 1024);
}

SpilledPart::~SpilledPart() = default;

void SpilledPart::flushIfLarge()
{
    if (m_xml.size() >= XmlPiece) {
        m_deflate->write(m_xml);
        m_xml.clear();
    }
}

void SpilledPart::addTo(ZipWriter &zip, const QByteArray &name, const QByteArray &head)
{
    if (!m_xml.isEmpty())
        m_deflate->write(m_xml);
    m_xml.clear();
    // Ended before the rewind: the compressor writes to this same file, and its sizes and checksum
    // stand for all the rows only now.
    m_deflate->finish();
    if (!m_unbuffered.seek(0))
        throw Error(QCoreApplication::translate("zorvenga", "cannot read back a temporary file: %1").arg(m_unbuffered.errorString()));
    // The sizes and checksum cover the rows alone; head never went through this compressor.
    zip.addDeflated(name, head, m_unbuffered, m_deflate->compressedSize(), m_deflate->crc(), m_deflate->size());
}

} // namespace Content
