#pragma once

#include "content/workbook/WorkbookArchive.h"

#include <QXmlStreamReader>

#include <memory>

// One XML part of a workbook read as a stream, elements matched by their local names. A
// document type declaration is refused (a workbook's parts never have one, and so no
// entity is expanded), and so is XML that does not parse, with the line and column.
namespace Content {

class Progress;

class XmlPart
{
public:
    // The largest part read: a sheet of a million rows of long texts stays well below it.
    static constexpr qint64 MaxSize = 2LL * 1024 * 1024 * 1024;
    // The longest text of one cell.
    static constexpr qsizetype MaxText = 64 * 1024 * 1024;

    XmlPart(const WorkbookArchive &archive, const QString &name);

    // The next token; throws Error at malformed XML, a document type, a failed read.
    QXmlStreamReader::TokenType next();
    // The next start element inside the element at depth (whose start made depth() that),
    // children and their descendants alike; false once that element ends (depth 0: the part).
    bool nextStartWithin(int depth);
    // The characters up to the end of the current element (whose start was just read),
    // child elements' included.
    QString text();
    // Skips to the end of the current element.
    void skip();

    QXmlStreamReader &xml() { return m_xml; }
    QStringView name() const { return m_xml.name(); }
    // The attribute of the current start element by its local name; empty when it has none.
    QString attribute(QStringView localName) const;
    // The same in the namespace given.
    QString attribute(QStringView namespaceUri, QStringView localName) const;
    int depth() const { return m_depth; }
    // How much of the file the reading has got through, for progress.
    qint64 filePosition() const;

    // An Error "source: part: line L, column C: what".
    Error failure(const QString &what) const;

private:
    const WorkbookArchive &m_archive;
    QString m_name;
    std::unique_ptr<WorkbookArchive::Part> m_part;
    QXmlStreamReader m_xml;
    int m_depth = 0;
};

} // namespace Content
