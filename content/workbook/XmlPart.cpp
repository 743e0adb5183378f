/*
 * Wraps a QXmlStreamReader that reads one part straight from the archive, adding a count of open
 * elements and messages that name the workbook and the part. next() is the one place that advances
 * the reader, so nextStartWithin(), text() and skip() share its checks and its m_depth. A start
 * raises m_depth and an end lowers it before next() returns, and these three tell an element's end
 * by that.
 */
#include "content/workbook/XmlPart.h"

#include <QCoreApplication>

namespace Content {

XmlPart::XmlPart(const WorkbookArchive &archive, const QString &name)
    : m_archive(archive), m_name(name), m_part(archive.open(name))
{
    // The declared size is checked before any XML is parsed; MaxSize >> 30 turns the limit into
    // the message's 2 GB.
    if (m_part->declaredSize() > MaxSize)
        throw archive.failure(name, QCoreApplication::translate("zorvenga", "unpacks to %1 bytes, more than the %2 GB "
                                                                            "a part of a workbook may have")
                                        .arg(m_part->declaredSize()).arg(MaxSize >> 30));
    m_xml.setDevice(m_part.get());
    m_xml.setNamespaceProcessing(true);
}

Error XmlPart::failure(const QString &what) const
{
    return m_archive.failure(m_name, QCoreApplication::translate("zorvenga", "line %1, column %2: %3")
                                         .arg(m_xml.lineNumber()).arg(m_xml.columnNumber()).arg(what));
}

QXmlStreamReader::TokenType XmlPart::next()
{
    const QXmlStreamReader::TokenType token = m_xml.readNext();
    switch (token) {
    case QXmlStreamReader::StartElement:
        ++m_depth;
        break;
    case QXmlStreamReader::EndElement:
        --m_depth;
        break;
    case QXmlStreamReader::DTD:
        throw failure(QCoreApplication::translate("zorvenga", "the part declares a document type, which a workbook's "
                                                              "parts never do"));
    case QXmlStreamReader::Invalid:
        // A failed read can look like broken or cut XML to the reader, so the part's own reason
        // goes first when it has one.
        if (!m_part->failure().isEmpty())
            throw m_archive.failure(m_name, m_part->failure());
        throw failure(m_xml.errorString());
    default:
        break;
    }
    return token;
}

bool XmlPart::nextStartWithin(int depth)
{
    while (true) {
        const QXmlStreamReader::TokenType token = next();
        if (token == QXmlStreamReader::StartElement)
            return true;
        // With depth 3, a child's end leaves m_depth at 3 and the search goes on; the element's
        // own end leaves 2 and stops it.
        if (token == QXmlStreamReader::EndDocument || (token == QXmlStreamReader::EndElement && m_depth < depth))
            return false;
    }
}

QString XmlPart::text()
{
    QString text;
    const int depth = m_depth;
    while (true) {
        const QXmlStreamReader::TokenType token = next();
        if (token == QXmlStreamReader::Characters) {
            text += m_xml.text();
            if (text.size() > MaxText)
                throw failure(QCoreApplication::translate("zorvenga", "a text longer than %1 characters").arg(MaxText));
        } else if (token == QXmlStreamReader::EndElement && m_depth < depth) {
            return text;
        } else if (token == QXmlStreamReader::EndDocument) {
            return text;
        }
    }
}

void XmlPart::skip()
{
    const int depth = m_depth;
    while (m_depth >= depth) {
        if (next() == QXmlStreamReader::EndDocument)
            return;
    }
}

QString XmlPart::attribute(QStringView localName) const
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    // The first match in the tag's order wins, whatever its prefix: with both r:id and id present,
    // "id" gives the one written first. The overload with a namespace tells them apart.
    for (const QXmlStreamAttribute &attribute : attributes)
        if (attribute.name() == localName)
            return attribute.value().toString();
    return {};
}

QString XmlPart::attribute(QStringView namespaceUri, QStringView localName) const
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    for (const QXmlStreamAttribute &attribute : attributes)
        if (attribute.name() == localName && attribute.namespaceUri() == namespaceUri)
            return attribute.value().toString();
    return {};
}

qint64 XmlPart::filePosition() const
{
    const qint64 declared = m_part->declaredSize();
    if (declared <= 0)
        return 0;
    // A file of 800 bytes with 1000 of 4000 declared bytes read gives 200; doubles keep the
    // product from overflowing qint64.
    return qint64(double(m_archive.fileSize()) * double(m_part->pos()) / double(declared));
}

} // namespace Content
