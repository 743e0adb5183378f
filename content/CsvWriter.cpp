/*
 * Turns themes, categories and questions into CSV rows. addTheme and addCategory write nothing:
 * they quote the names once, store them and return an index, which the next level passes back. So
 * a theme must be added before its categories, and a category before its questions. Rows gather in
 * m_rows and go to the device in pieces, and finish() must come last or the tail is lost.
 */
#include "content/CsvWriter.h"

#include "content/OutputFile.h"
#include "data/Error.h"

#include <QBuffer>
#include <QIODevice>

namespace Content {

namespace {

constexpr qsizetype WriteSize = 256 * 1024;

} // namespace

QByteArray CsvWriter::field(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    bool needsQuotes = false;
    // Scanning bytes is enough: in UTF-8 each byte of a non-ASCII character is 0x80 or above, so
    // none matches a separator.
    for (const char c : std::as_const(utf8)) {
        if (c == ',' || c == '"' || c == '\n' || c == '\r' || c == ';' || c == '\t') {
            needsQuotes = true;
            break;
        }
    }
    // Leading or trailing blanks survive a spreadsheet only when quoted.
    if (!utf8.isEmpty() && (utf8.front() == ' ' || utf8.back() == ' '))
        needsQuotes = true;
    if (!needsQuotes)
        return utf8;
    // For example, say "hi" becomes "say ""hi""".
    utf8.replace("\"", "\"\"");
    return '"' + utf8 + '"';
}

CsvWriter::CsvWriter(QIODevice &out) : m_out(out)
{
    m_rows = "theme,category,value,question,answer,enabled\r\n";
}

ContentSink::Ref CsvWriter::addTheme(const Theme &theme)
{
    m_themeFields.push_back(field(theme.name));
    return Ref(m_themeFields.size() - 1);
}

ContentSink::Ref CsvWriter::addCategory(Ref theme, const Category &category)
{
    m_categoryFields.emplace_back(m_themeFields.at(size_t(theme)), field(category.name));
    return Ref(m_categoryFields.size() - 1);
}

void CsvWriter::addQuestion(Ref category, const Question &question)
{
    const auto &[themeField, categoryField] = m_categoryFields.at(size_t(category));
    QByteArray &csv = m_rows;
    csv += themeField;
    csv += ',';
    csv += categoryField;
    csv += ',';
    if (question.cost)
        csv += QByteArray::number(*question.cost);
    csv += ',';
    csv += field(question.text);
    csv += ',';
    csv += field(question.answer);
    csv += ',';
    csv += question.enabled ? '1' : '0';
    csv += "\r\n";
    flush(false);
}

void CsvWriter::flush(bool always)
{
    // Below 256 KiB the rows wait, unless finish() forces them out; an empty buffer is never
    // written.
    if (m_rows.size() < WriteSize && !(always && !m_rows.isEmpty()))
        return;
    writeAll(m_out, m_rows);
    m_rows.clear();
}

void CsvWriter::finish()
{
    flush(true);
}

QByteArray CsvWriter::write(const Package &package)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(package, buffer);
    return bytes;
}

void CsvWriter::write(const Package &package, QIODevice &out)
{
    CsvWriter writer(out);
    writer.addPackage(package);
    writer.finish();
}

} // namespace Content
