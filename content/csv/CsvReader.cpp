#include "content/csv/CsvReader.h"

#include "content/csv/CsvParser.h"
#include "content/csv/CsvRowGrouping.h"
#include "content/core/PackageCollector.h"
#include "content/core/Progress.h"
#include "content/core/TextEncoding.h"
#include "content/core/EnabledCell.h"
#include "data/Error.h"
#include "quiz/Captions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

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

bool allBlank(const QStringList &fields)
{
    for (const QString &field : fields)
        if (!field.trimmed().isEmpty())
            return false;
    return true;
}

// Themes and categories made from their names in order of first appearance, in the sink.
class Builder
{
public:
    explicit Builder(ContentSink &sink) : m_sink(sink) {}

    // The category of the row on line, as the sink names it (themes and categories added as
    // they first appear).
    ContentSink::Ref category(qsizetype line, const Theme &theme, const Category &category,
                              std::optional<qint64> questionKey)
    {
        const CsvRowGrouping::Place place = m_grouping.place(line, theme.key, theme.name, category.key,
                                                             category.storedName.value_or(category.name), questionKey);
        if (place.newTheme)
            m_themes.push_back(m_sink.addTheme(theme));
        if (place.newCategory)
            m_categories.push_back(m_sink.addCategory(m_themes.at(size_t(place.theme)), category));
        return m_categories.at(size_t(place.category));
    }

private:
    ContentSink &m_sink;
    CsvRowGrouping m_grouping;
    std::vector<ContentSink::Ref> m_themes;     // by the grouping's index
    std::vector<ContentSink::Ref> m_categories; // likewise
};

} // namespace

namespace {

// Bytes read ahead to tell the encoding and the separator by.
constexpr qint64 HeadSize = 1 << 20;

void parse(CsvParser &parser, const QString &sourceName, ContentSink &sink, Progress *progress)
{
    auto fail = [&](qsizetype line, const QString &what) {
        return Error(QStringLiteral("%1:%2: %3").arg(sourceName).arg(line).arg(what));
    };
    QStringList fields;
    try {
        if (!parser.next(fields))
            throw fail(1, QCoreApplication::translate("zorvenga", "the file is empty: it needs a header of theme, category, value, question and answer"));

        // Which field holds which column; -1 for a column the header lacks.
        std::array<qsizetype, ColumnCount> fieldOf;
        fieldOf.fill(-1);
        const QString notUtf8 = parser.encoding() == TextEncoding::Windows1251
                                    ? QCoreApplication::translate("zorvenga", "; the file is not UTF-8 and was read as Windows-1251")
                                    : QString();
        // A file of rows alone: its first row is no column's name at all.
        if (std::none_of(fields.cbegin(), fields.cend(), [](const QString &cell) { return columnNamed(cell).has_value(); }))
            throw fail(1, QCoreApplication::translate("zorvenga", "the first line must name the columns, and it names none: theme, category, "
                                         "value, question, answer and optional enabled (or тема, категория, "
                                         "стоимость, вопрос, ответ, включен)") + notUtf8);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (fields[i].trimmed().isEmpty())
                continue; // a blank heading: a spreadsheet's empty column
            const std::optional<Column> column = columnNamed(fields[i]);
            if (!column) {
                const QString what = QCoreApplication::translate("zorvenga", "unknown column \"%1\": the columns are theme, category, value, "
                                              "question, answer and enabled (or тема, категория, стоимость, "
                                              "вопрос, ответ, включен)").arg(fields[i].trimmed());
                throw fail(1, what + notUtf8);
            }
            if (fieldOf[*column] >= 0)
                throw fail(1, QCoreApplication::translate("zorvenga", "the column \"%1\" appears twice").arg(fields[i].trimmed()));
            fieldOf[*column] = i;
        }
        for (int column = 0; column < EnabledColumn; ++column) // the columns after it are optional
            if (fieldOf[column] < 0)
                throw fail(1, QCoreApplication::translate("zorvenga", "the header lacks the column \"%1\"")
                                  .arg(QStringView(EnglishNames[column])));
        const qsizetype headerSize = fields.size();
        // A file with the key columns is this program's own export, which writes what the base
        // stores: a category's name as stored ("&&" for a shown "&"), and a NULL text as an
        // empty field without quotes ('' is written as ""). A host's own sheet says what the
        // board shows, and an empty cell is an empty text.
        const bool asStored = fieldOf[ThemeKeyColumn] >= 0 || fieldOf[CategoryKeyColumn] >= 0
            || fieldOf[QuestionKeyColumn] >= 0;

        // The key columns tell rows apart; they are another base's keys, never this one's.
        sink.beginSource(SourceInfo{QFileInfo(sourceName).completeBaseName(), false, false});
        Builder builder(sink);
        qsizetype rows = 0;
        while (parser.next(fields)) {
            const qsizetype line = parser.recordLine();
            if (progress)
                progress->at(parser.position());
            if (allBlank(fields))
                continue; // an empty row of the spreadsheet
            for (qsizetype i = headerSize; i < fields.size(); ++i)
                if (!fields[i].trimmed().isEmpty())
                    throw fail(line, QCoreApplication::translate("zorvenga", "field %1 has no column in the header, which has %2")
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
                    throw fail(line, QCoreApplication::translate("zorvenga", "the %1 \"%2\" is not a whole number")
                                         .arg(QStringView(EnglishNames[column]), text));
                return value;
            };
            // Names as they are, blanks at either end included (a writer quotes them to keep them).
            auto isNull = [&](int column) { return asStored && field(column).isNull(); };
            Theme theme;
            theme.key = key(ThemeKeyColumn);
            theme.name = field(ThemeColumn);
            theme.nameIsNull = isNull(ThemeColumn);
            Category category;
            category.key = key(CategoryKeyColumn);
            category.name = field(CategoryColumn);
            category.nameIsNull = isNull(CategoryColumn);
            category.origin = QStringLiteral("line ") + QString::number(line);
            if (asStored) {
                category.storedName = category.name;
                category.name = acceleratorPlainText(category.name);
            }
            // An empty name is a host's slip, unless a key says which theme or category it is.
            if (theme.name.trimmed().isEmpty() && !theme.key)
                throw fail(line, QCoreApplication::translate("zorvenga", "the theme is empty"));
            if (category.name.trimmed().isEmpty() && !category.key)
                throw fail(line, QCoreApplication::translate("zorvenga", "the category is empty"));

            Question question;
            question.key = key(QuestionKeyColumn);
            question.origin = lineOrigin(line);
            const QString value = field(ValueColumn).trimmed();
            if (!value.isEmpty()) {
                bool ok = false;
                question.cost = value.toLongLong(&ok);
                if (!ok)
                    throw fail(line, QCoreApplication::translate("zorvenga", "the value \"%1\" is not a whole number").arg(value));
            }
            question.text = field(QuestionColumn);
            question.answer = field(AnswerColumn);
            question.textIsNull = isNull(QuestionColumn);
            question.answerIsNull = isNull(AnswerColumn);
            const QString enabled = field(EnabledColumn);
            question.flagGiven = fieldOf[EnabledColumn] >= 0;
            if (enabled.trimmed().isEmpty()) {
                // The game shows text only: a question without any stays off the board.
                question.enabled = !question.text.trimmed().isEmpty();
            } else {
                const std::optional<Flag> flag = enabledCell(enabled);
                if (!flag)
                    throw fail(line, QCoreApplication::translate("zorvenga", "enabled is \"%1\", neither 1 nor 0").arg(enabled.trimmed()));
                question.setFlag(*flag);
            }
            sink.addQuestion(builder.category(line, theme, category, question.key), question);
            ++rows;
        }
        // A run that imports nothing is an error, not a success that did nothing.
        if (rows == 0)
            throw Error(QCoreApplication::translate("zorvenga", "%1: no question to import: below its header the file holds only blank lines")
                            .arg(sourceName));
        sink.endSource();
    } catch (const CsvSyntaxError &e) {
        throw fail(e.line, e.what);
    } catch (const CsvKeyConflict &e) {
        throw fail(e.line, e.what);
    } catch (const EncodingRefused &e) {
        throw Error(QStringLiteral("%1:%2:%3: %4").arg(sourceName).arg(e.place.line).arg(e.place.column).arg(e.reason));
    } catch (const ZeroByte &) {
        throw Error(QStringLiteral("%1: %2").arg(sourceName, zeroBytesReason()));
    }
}

struct Setup
{
    TextEncoding encoding;
    qsizetype bomLength;
    char separator;
};

// The encoding and the separator, told by the first bytes.
Setup setupOf(QByteArrayView head, const QString &sourceName)
{
    QString why;
    const std::optional<DetectedEncoding> detected = detectSpreadsheetEncoding(head, &why);
    if (!detected)
        throw Error(QStringLiteral("%1: %2").arg(sourceName, why));
    const QByteArrayView text = head.sliced(detected->bomLength);
    auto isKnown = [](const QString &cell) { return columnNamed(cell).has_value(); };
    Setup setup{detected->encoding, detected->bomLength, ','};
    try {
        setup.separator = CsvParser::guessSeparator(text, setup.encoding, isKnown);
    } catch (const NotUtf8 &) {
        // The header is not UTF-8: the parse weighs what follows from that.
        setup.separator = CsvParser::guessSeparator(text, TextEncoding::Windows1251, isKnown);
    }
    return setup;
}

} // namespace

void CsvReader::read(QIODevice &device, const QString &sourceName, ContentSink &sink, Progress *progress)
{
    QByteArray head = device.read(HeadSize);
    const Setup setup = setupOf(head, sourceName);
    CsvParser parser(&device, head.sliced(setup.bomLength), setup.separator, setup.encoding);
    parser.detectEncoding(setup.bomLength > 0);
    parse(parser, sourceName, sink, progress);
}

void CsvReader::readFile(const QString &path, ContentSink &sink, Progress *progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("%1: %2").arg(path, file.errorString()));
    read(file, path, sink, progress);
}

Package CsvReader::readFile(const QString &path)
{
    PackageCollector collector;
    readFile(path, collector);
    return collector.takePackage();
}

Package CsvReader::readBuffer(QByteArrayView bytes, const QString &sourceName)
{
    const Setup setup = setupOf(bytes, sourceName);
    CsvParser parser(bytes.sliced(setup.bomLength), setup.separator, setup.encoding);
    parser.detectEncoding(setup.bomLength > 0);
    PackageCollector collector;
    parse(parser, sourceName, collector, nullptr);
    return collector.takePackage();
}

} // namespace Content
