#include "content/CsvWriter.h"

#include "data/Error.h"

#include <QIODevice>

namespace Content {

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

QByteArray CsvWriter::write(const Package &package)
{
    // The keys come last, after what a host edits; they tell apart themes and categories
    // that share a name, and say which question a row is.
    QByteArray csv = "theme,category,value,question,answer,enabled,theme key,category key,question key\r\n";
    auto keyField = [](std::optional<qint64> key) { return key ? QByteArray::number(*key) : QByteArray(); };
    for (const Theme &theme : package.themes) {
        const QByteArray themeField = field(theme.name);
        const QByteArray themeKey = keyField(theme.key);
        for (const Category &category : theme.categories) {
            const QByteArray categoryField = field(category.name);
            const QByteArray categoryKey = keyField(category.key);
            for (const Question &question : category.questions) {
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
                csv += ',';
                csv += themeKey;
                csv += ',';
                csv += categoryKey;
                csv += ',';
                csv += keyField(question.key);
                csv += "\r\n";
            }
        }
    }
    return csv;
}

void CsvWriter::write(const Package &package, QIODevice &out)
{
    const QByteArray bytes = write(package);
    if (out.write(bytes) != bytes.size())
        throw Error(out.errorString());
}

} // namespace Content
