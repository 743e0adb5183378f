#include "content/CsvReader.h"

#include "content/CsvParser.h"
#include "content/CsvRowGrouping.h"
#include "content/TextEncoding.h"
#include "data/Error.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <array>

namespace Content {

namespace {

enum Column {
    ThemeColumn, CategoryColumn, ValueColumn, QuestionColumn, AnswerColumn, EnabledColumn,
    ThemeKeyColumn, CategoryKeyColumn, QuestionKeyColumn, ColumnCount
};

struct ColumnName
{
    Column column;
    const char16_t *name;
};

// What a host may write in the header, compared in lower case with "ё" read as "е".
constexpr std::array<ColumnName, 29> ColumnNames{{
    {ThemeColumn, u"theme"}, {ThemeColumn, u"тема"},
    {CategoryColumn, u"category"}, {CategoryColumn, u"категория"}, {CategoryColumn, u"рубрика"},
    {ValueColumn, u"value"}, {ValueColumn, u"cost"}, {ValueColumn, u"price"},
    {ValueColumn, u"стоимость"}, {ValueColumn, u"цена"},
    {QuestionColumn, u"question"}, {QuestionColumn, u"вопрос"},
    {AnswerColumn, u"answer"}, {AnswerColumn, u"ответ"},
    {EnabledColumn, u"enabled"}, {EnabledColumn, u"on board"},
    {EnabledColumn, u"включен"}, {EnabledColumn, u"включено"}, {EnabledColumn, u"на доске"},
    {EnabledColumn, u"в игре"},
    // The keys an export adds, as the base names them too.
    {ThemeKeyColumn, u"theme key"}, {ThemeKeyColumn, u"ключ темы"}, {ThemeKeyColumn, u"th_id"},
    {CategoryKeyColumn, u"category key"}, {CategoryKeyColumn, u"ключ категории"}, {CategoryKeyColumn, u"cat_id"},
    {QuestionKeyColumn, u"question key"}, {QuestionKeyColumn, u"ключ вопроса"}, {QuestionKeyColumn, u"q_id"},
}};

constexpr std::array<const char16_t *, ColumnCount> EnglishNames{
    u"theme", u"category", u"value", u"question", u"answer", u"enabled", u"theme key", u"category key", u"question key"};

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

class Builder
{
public:
    explicit Builder(Package &package) : m_package(package) {}

    // The category of the row on line (themes and categories made as they first appear).
    Category &category(qsizetype line, const Theme &theme, const Category &category, std::optional<qint64> questionKey)
    {
        const CsvRowGrouping::Place place = m_grouping.place(line, theme.key, theme.name, category.key,
                                                             category.name, questionKey);
        if (place.newTheme)
            m_package.themes.append(theme);
        Theme &owner = m_package.themes[place.theme];
        if (place.newCategory)
            owner.categories.append(category);
        return owner.categories[place.categoryInTheme];
    }

private:
    Package &m_package;
    CsvRowGrouping m_grouping;
};

} // namespace

Package CsvReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("%1: %2").arg(path, file.errorString()));
    // Mapped rather than read: a large file then takes no memory of its own.
    if (file.size() > 0) {
        if (const uchar *mapped = file.map(0, file.size()))
            return readBuffer(QByteArrayView(mapped, file.size()), path);
    }
    return readBuffer(file.readAll(), path);
}

namespace {

Package parse(QByteArrayView text, TextEncoding encoding, const QString &sourceName)
{
    auto fail = [&](qsizetype line, const QString &what) {
        return Error(QStringLiteral("%1:%2: %3").arg(sourceName).arg(line).arg(what));
    };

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
            if (fieldOf[*column] >= 0)
                throw fail(1, QStringLiteral("the column \"%1\" appears twice").arg(fields[i].trimmed()));
            fieldOf[*column] = i;
        }
        for (int column = 0; column < EnabledColumn; ++column) // the columns after it are optional
            if (fieldOf[column] < 0)
                throw fail(1, QStringLiteral("the header lacks the column \"%1\"")
                                  .arg(QStringView(EnglishNames[column])));
        const qsizetype headerSize = fields.size();

        Package package;
        // The key columns tell rows apart; they are another base's keys, never this one's.
        package.keysKeptIntoEmptyBase = false;
        Builder builder(package);
        while (parser.next(fields)) {
            const qsizetype line = parser.recordLine();
            if (allBlank(fields))
                continue; // an empty row of the spreadsheet
            for (qsizetype i = headerSize; i < fields.size(); ++i)
                if (!fields[i].trimmed().isEmpty())
                    throw fail(line, QStringLiteral("field %1 has no column in the header, which has %2")
                                         .arg(i + 1).arg(headerSize));
            auto field = [&](int column) -> QString {
                const qsizetype index = fieldOf[column];
                return index >= 0 && index < fields.size() ? fields[index] : QString();
            };
            auto key = [&](int column) -> std::optional<qint64> {
                const QString text = field(column).trimmed();
                if (text.isEmpty())
                    return std::nullopt;
                bool ok = false;
                const qint64 value = text.toLongLong(&ok);
                if (!ok)
                    throw fail(line, QStringLiteral("the %1 \"%2\" is not a whole number")
                                         .arg(QStringView(EnglishNames[column]), text));
                return value;
            };
            // Names as they are, blanks at either end included (a writer quotes them to keep them).
            Theme theme{key(ThemeKeyColumn), field(ThemeColumn), {}, true};
            Category category{key(CategoryKeyColumn), field(CategoryColumn), {}, true};
            // An empty name is a host's slip, unless a key says which theme or category it is.
            if (theme.name.trimmed().isEmpty() && !theme.key)
                throw fail(line, QStringLiteral("the theme is empty"));
            if (category.name.trimmed().isEmpty() && !category.key)
                throw fail(line, QStringLiteral("the category is empty"));

            Question question;
            question.key = key(QuestionKeyColumn);
            question.origin = QStringLiteral("line ") + QString::number(line);
            const QString value = field(ValueColumn).trimmed();
            if (!value.isEmpty()) {
                bool ok = false;
                question.cost = value.toLongLong(&ok);
                if (!ok)
                    throw fail(line, QStringLiteral("the value \"%1\" is not a whole number").arg(value));
            }
            question.text = field(QuestionColumn);
            question.answer = field(AnswerColumn);
            const QString enabled = field(EnabledColumn);
            if (enabled.trimmed().isEmpty()) {
                // The game shows text only: a question without any stays off the board.
                question.enabled = !question.text.trimmed().isEmpty();
            } else {
                const std::optional<bool> on = enabledValue(enabled);
                if (!on)
                    throw fail(line, QStringLiteral("enabled is \"%1\", neither 1 nor 0").arg(enabled.trimmed()));
                question.enabled = *on;
            }
            builder.category(line, theme, category, question.key).questions.append(std::move(question));
        }
        return package;
    } catch (const CsvSyntaxError &e) {
        throw fail(e.line, e.what);
    } catch (const CsvKeyConflict &e) {
        throw fail(e.line, e.what);
    }
}

} // namespace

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
    TextPlace where;
    detected = windows1251Instead(bytes, &why, &where);
    if (!detected)
        throw Error(QStringLiteral("%1:%2:%3: %4").arg(sourceName).arg(where.line).arg(where.column).arg(why));
    return parse(bytes, detected->encoding, sourceName);
}

} // namespace Content
