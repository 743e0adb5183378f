#include "content/csv/CsvWriter.h"

#include "content/core/OutputFile.h"
#include "content/core/EnabledCell.h"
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
    utf8.replace("\"", "\"\"");
    return '"' + utf8 + '"';
}

QByteArray CsvWriter::textField(const QString &text, bool isNull)
{
    if (isNull)
        return {};
    if (text.isEmpty())
        return QByteArrayLiteral("\"\"");
    return field(text);
}

namespace {

QByteArray keyField(std::optional<qint64> key)
{
    return key ? QByteArray::number(*key) : QByteArray();
}

} // namespace

CsvWriter::CsvWriter(QIODevice &out) : m_out(out)
{
    // The keys come last, after what a host edits; they tell apart themes and categories
    // that share a name, and say which question a row is.
    // The byte-order mark tells Excel the file is UTF-8, which it would otherwise read in the
    // system's code page; every spreadsheet program, and import, takes it.
    m_rows = "\xEF\xBB\xBFtheme,category,value,question,answer,enabled,theme key,category key,question key\r\n";
}

ContentSink::Ref CsvWriter::addTheme(const Theme &theme)
{
    m_themeFields.emplace_back(textField(theme.name, theme.nullName()), keyField(theme.key));
    return Ref(m_themeFields.size() - 1);
}

ContentSink::Ref CsvWriter::addCategory(Ref theme, const Category &category)
{
    const auto &[themeField, themeKey] = m_themeFields.at(size_t(theme));
    // The name as the base stores it: a file with the key columns is read back so.
    const QString stored = storedCategoryName(category, false);
    m_categoryFields.emplace_back(themeField + ',' + textField(stored, category.nullName()),
                                  themeKey + ',' + keyField(category.key));
    return Ref(m_categoryFields.size() - 1);
}

void CsvWriter::addQuestion(Ref category, const Question &question)
{
    const auto &[names, keys] = m_categoryFields.at(size_t(category));
    QByteArray &csv = m_rows;
    csv += names;
    csv += ',';
    if (question.cost)
        csv += QByteArray::number(*question.cost);
    csv += ',';
    csv += textField(question.text, question.nullText());
    csv += ',';
    csv += textField(question.answer, question.nullAnswer());
    csv += ',';
    csv += enabledCellText(question.flag()).toLatin1();
    csv += ',';
    csv += keys;
    csv += ',';
    csv += keyField(question.key);
    csv += "\r\n";
    flush(false);
}

void CsvWriter::flush(bool always)
{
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
