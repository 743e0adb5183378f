/*
 * Turns the rows of a CSV file into one Package of themes, categories and questions. readFile
 * supplies the bytes, readBuffer settles the encoding, and parse reads the header, then checks and
 * converts the rows one by one as CsvParser delivers them. Builder finds or creates the category a
 * row belongs to. The first faulty row ends the import with an Error naming the source and the
 * line. Bytes that turn out not to be UTF-8 make readBuffer start over in another encoding,
 * dropping what was built so far.
 */
#include "content/CsvReader.h"

#include "content/CsvParser.h"
#include "content/TextEncoding.h"
#include "data/Error.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <array>

namespace Content {

namespace {

// The order matters: the columns before EnabledColumn are the required ones, and the values index
// fieldOf and EnglishNames.
enum Column { ThemeColumn, CategoryColumn, ValueColumn, QuestionColumn, AnswerColumn, EnabledColumn, ColumnCount };

struct ColumnName
{
    Column column;
    const char16_t *name;
};

// What a host may write in the header, compared in lower case with "ё" read as "е".
constexpr std::array<ColumnName, 20> ColumnNames{{
    {ThemeColumn, u"theme"}, {ThemeColumn, u"тема"},
    {CategoryColumn, u"category"}, {CategoryColumn, u"категория"}, {CategoryColumn, u"рубрика"},
    {ValueColumn, u"value"}, {ValueColumn, u"cost"}, {ValueColumn, u"price"},
    {ValueColumn, u"стоимость"}, {ValueColumn, u"цена"},
    {QuestionColumn, u"question"}, {QuestionColumn, u"вопрос"},
    {AnswerColumn, u"answer"}, {AnswerColumn, u"ответ"},
    {EnabledColumn, u"enabled"}, {EnabledColumn, u"on board"},
    {EnabledColumn, u"включен"}, {EnabledColumn, u"включено"}, {EnabledColumn, u"на доске"},
    {EnabledColumn, u"в игре"},
}};

// In the order of Column, for the message about a missing column.
constexpr std::array<const char16_t *, ColumnCount> EnglishNames{
    u"theme", u"category", u"value", u"question", u"answer", u"enabled"};

// Lets "Включён" in a header match "включен" in the table, whose names must therefore be in lower
// case and without "ё".
QString normalName(const QString &cell)
{
    QString name = cell.trimmed().toLower();
    name.replace(u'ё', u'е');
    return name;
}

std::optional<Column> columnNamed(const QString &cell)
{
    const QString name = normalName(cell);
    for (const ColumnName &known : ColumnNames)
        if (name == QStringView(known.name))
            return known.column;
    return std::nullopt;
}

// None means the cell is neither a yes nor a no, which the caller reports as an error. A blank
// cell also gives none, so it has to be handled before the call.
std::optional<bool> enabledValue(const QString &cell)
{
    const QString value = normalName(cell);
    static const QStringList yes{QStringLiteral("1"), QStringLiteral("yes"), QStringLiteral("true"), QStringLiteral("да"), QStringLiteral("+")};
    static const QStringList no{QStringLiteral("0"), QStringLiteral("no"), QStringLiteral("false"), QStringLiteral("нет"), QStringLiteral("-")};
    if (yes.contains(value))
        return true;
    if (no.contains(value))
        return false;
    return std::nullopt;
}

bool allBlank(const QStringList &fields)
{
    for (const QString &field : fields)
        if (!field.trimmed().isEmpty())
            return false;
    return true;
}

// Groups rows by theme and category name, in order of first appearance; rows of one category need
// not stand together. The hashes hold positions in the package's lists rather than pointers,
// because appending to a list may move its elements.
class Builder
{
public:
    explicit Builder(Package &package) : m_package(package) {}

    // Names are compared exactly, so "Music" and "music" become two themes, and the same category
    // name under two themes gives two categories. Use the returned reference before the next call,
    // which may append and so invalidate it.
    Category &category(const QString &themeName, const QString &categoryName)
    {
        auto theme = m_themes.constFind(themeName);
        if (theme == m_themes.constEnd()) {
            theme = m_themes.insert(themeName, m_package.themes.size());
            m_package.themes.append(Theme{std::nullopt, themeName, {}, true});
            // Added together with the theme, so that m_categories and the package's themes keep
            // the same indexes.
            m_categories.append(QHash<QString, qsizetype>());
        }
        QHash<QString, qsizetype> &categories = m_categories[*theme];
        Theme &owner = m_package.themes[*theme];
        auto found = categories.constFind(categoryName);
        if (found == categories.constEnd()) {
            found = categories.insert(categoryName, owner.categories.size());
            owner.categories.append(Category{std::nullopt, categoryName, {}, true});
        }
        return owner.categories[*found];
    }

private:
    Package &m_package;
    QHash<QString, qsizetype> m_themes;
    QList<QHash<QString, qsizetype>> m_categories;
};

} // namespace

Package CsvReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("%1: %2").arg(path, file.errorString()));
    // Mapped rather than read: a large file then takes no memory of its own.
    if (file.size() > 0) {
        // The mapping lasts as long as the file object, which stays alive until readBuffer has
        // returned. If mapping fails, or the file is empty, the bytes are read in the ordinary way
        // below.
        if (const uchar *mapped = file.map(0, file.size()))
            return readBuffer(QByteArrayView(mapped, file.size()), path);
    }
    return readBuffer(file.readAll(), path);
}

namespace {

Package parse(QByteArrayView text, TextEncoding encoding, const QString &sourceName)
{
    // Builds the error without throwing it, so the call sites say "throw fail(...)". The message
    // looks like "quiz.csv:3: the theme is empty".
    auto fail = [&](qsizetype line, const QString &what) {
        return Error(QStringLiteral("%1:%2: %3").arg(sourceName).arg(line).arg(what));
    };

    // The separator that yields the most known column names wins:
    // "theme;category;value;question;answer" gives five names with ';' and none with a tab or a
    // comma.
    const char separator = CsvParser::guessSeparator(text, encoding,
                                                     [](const QString &cell) { return columnNamed(cell).has_value(); });
    CsvParser parser(text, separator, encoding);
    QStringList fields;
    try {
        if (!parser.next(fields))
            throw fail(1, QStringLiteral("the file is empty: it needs a header of theme, category, value, question and answer"));

        // Which field holds which column; -1 for a column the header lacks.
        std::array<qsizetype, ColumnCount> fieldOf;
        fieldOf.fill(-1);
        const QString notUtf8 = encoding == TextEncoding::Windows1251
                                    ? QStringLiteral("; the file is not UTF-8 and was read as Windows-1251")
                                    : QString();
        // A file of rows alone: its first row is no column's name at all.
        if (std::none_of(fields.cbegin(), fields.cend(), [](const QString &cell) { return columnNamed(cell).has_value(); }))
            throw fail(1, QStringLiteral("the first line must name the columns, and it names none: theme, category, "
                                         "value, question, answer and optional enabled (or тема, категория, "
                                         "стоимость, вопрос, ответ, включен)") + notUtf8);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (fields[i].trimmed().isEmpty())
                continue; // a blank heading: a spreadsheet's empty column
            const std::optional<Column> column = columnNamed(fields[i]);
            if (!column) {
                const QString what = QStringLiteral("unknown column \"%1\": the columns are theme, category, value, "
                                              "question, answer and enabled (or тема, категория, стоимость, "
                                              "вопрос, ответ, включен)").arg(fields[i].trimmed());
                throw fail(1, what + notUtf8);
            }
            // Since -1 marks a column not seen yet, two spellings of one column, such as "value"
            // and "price", also count as a repeat.
            if (fieldOf[*column] >= 0)
                throw fail(1, QStringLiteral("the column \"%1\" appears twice").arg(fields[i].trimmed()));
            fieldOf[*column] = i;
        }
        // Stops before EnabledColumn, the one column a file may leave out.
        for (int column = 0; column < EnabledColumn; ++column)
            if (fieldOf[column] < 0)
                throw fail(1, QStringLiteral("the header lacks the column \"%1\"")
                                  .arg(QStringView(EnglishNames[column])));
        // Blank headings count too, so a cell below one is ignored, while text beyond the last
        // heading is an error. Taken now because the loop reuses fields for the rows.
        const qsizetype headerSize = fields.size();

        Package package;
        Builder builder(package);
        while (parser.next(fields)) {
            const qsizetype line = parser.recordLine();
            if (allBlank(fields))
                continue; // an empty row of the spreadsheet
            for (qsizetype i = headerSize; i < fields.size(); ++i)
                if (!fields[i].trimmed().isEmpty())
                    throw fail(line, QStringLiteral("field %1 has no column in the header, which has %2")
                                         .arg(i + 1).arg(headerSize));
            // A column the header lacks and a row that ends early both read as an empty string, so
            // short rows need no check of their own.
            auto field = [&](int column) -> QString {
                const qsizetype index = fieldOf[column];
                return index >= 0 && index < fields.size() ? fields[index] : QString();
            };
            const QString themeName = field(ThemeColumn).trimmed();
            const QString categoryName = field(CategoryColumn).trimmed();
            if (themeName.isEmpty())
                throw fail(line, QStringLiteral("the theme is empty"));
            if (categoryName.isEmpty())
                throw fail(line, QStringLiteral("the category is empty"));

            Question question;
            // Kept with the question so that a later failure in BaseWriter can still name the row.
            question.origin = QStringLiteral("line ") + QString::number(line);
            // An empty value leaves the cost unset rather than zero. Text such as "10.5", or a
            // number too large for 64 bits, is refused.
            const QString value = field(ValueColumn).trimmed();
            if (!value.isEmpty()) {
                bool ok = false;
                question.cost = value.toLongLong(&ok);
                if (!ok)
                    throw fail(line, QStringLiteral("the value \"%1\" is not a whole number").arg(value));
            }
            // Stored as written, outer spaces and line breaks included, unlike the theme and
            // category names, which are trimmed because they serve as keys for grouping.
            question.text = field(QuestionColumn);
            question.answer = field(AnswerColumn);
            const QString enabled = field(EnabledColumn);
            // Covers both a blank cell and a file without the column. A value given in the cell
            // takes precedence, even for a question without text.
            if (enabled.trimmed().isEmpty()) {
                // The game shows text only: a question without any stays off the board.
                question.enabled = !question.text.trimmed().isEmpty();
            } else {
                const std::optional<bool> on = enabledValue(enabled);
                if (!on)
                    throw fail(line, QStringLiteral("enabled is \"%1\", neither 1 nor 0").arg(enabled.trimmed()));
                question.enabled = *on;
            }
            builder.category(themeName, categoryName).questions.append(std::move(question));
        }
        return package;
    } catch (const CsvSyntaxError &e) {
        throw fail(e.line, e.what);
    }
}

} // namespace

// Tries the detected encoding first and falls back when a field fails to decode. An Error from the
// first parse is final: only NotUtf8 leads to the second.
Package CsvReader::readBuffer(QByteArrayView bytes, const QString &sourceName)
{
    QString why;
    std::optional<DetectedEncoding> detected = detectSpreadsheetEncoding(bytes, &why);
    if (!detected)
        throw Error(QStringLiteral("%1: %2").arg(sourceName, why));
    try {
        // Read as UTF-8 in one pass; bytes that are not UTF-8 are Windows-1251.
        return parse(bytes.sliced(detected->bomLength), detected->encoding, sourceName);
    } catch (const NotUtf8 &) {
    }
    // Filled in for the message when the fallback is refused too, which then gives line and
    // column.
    TextPlace where;
    detected = windows1251Instead(bytes, &why, &where);
    if (!detected)
        throw Error(QStringLiteral("%1:%2:%3: %4").arg(sourceName).arg(where.line).arg(where.column).arg(why));
    // Parses from the beginning, separator and header included, because the fields decoded before
    // the failure belong to the abandoned attempt.
    return parse(bytes, detected->encoding, sourceName);
}

} // namespace Content
