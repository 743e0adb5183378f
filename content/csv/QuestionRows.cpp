#include "content/csv/QuestionRows.h"

#include "content/csv/CsvRowGrouping.h"
#include "content/core/EnabledCell.h"
#include "quiz/Captions.h"

#include <QCoreApplication>

#include <algorithm>

namespace Content {

namespace {

struct ColumnName
{
    int column;
    const char16_t *name;
};

enum { Theme_, Category_, Value_, Question_, Answer_, Enabled_, ThemeKey_, CategoryKey_, QuestionKey_, Count_ };

// What a host may write in the header, compared in lower case with "ё" read as "е".
constexpr std::array<ColumnName, 29> ColumnNames{{
    {Theme_, u"theme"}, {Theme_, u"тема"},
    {Category_, u"category"}, {Category_, u"категория"}, {Category_, u"рубрика"},
    {Value_, u"value"}, {Value_, u"cost"}, {Value_, u"price"},
    {Value_, u"стоимость"}, {Value_, u"цена"},
    {Question_, u"question"}, {Question_, u"вопрос"},
    {Answer_, u"answer"}, {Answer_, u"ответ"},
    {Enabled_, u"enabled"}, {Enabled_, u"on board"},
    {Enabled_, u"включен"}, {Enabled_, u"включено"}, {Enabled_, u"на доске"},
    {Enabled_, u"в игре"},
    // The keys an export adds, as the base names them too.
    {ThemeKey_, u"theme key"}, {ThemeKey_, u"ключ темы"}, {ThemeKey_, u"th_id"},
    {CategoryKey_, u"category key"}, {CategoryKey_, u"ключ категории"}, {CategoryKey_, u"cat_id"},
    {QuestionKey_, u"question key"}, {QuestionKey_, u"ключ вопроса"}, {QuestionKey_, u"q_id"},
}};

constexpr std::array<const char16_t *, Count_> EnglishNames{
    u"theme", u"category", u"value", u"question", u"answer", u"enabled", u"theme key", u"category key", u"question key"};

QString normalName(const QString &cell)
{
    QString name = cell.trimmed().toLower();
    name.replace(u'ё', u'е');
    return name;
}

std::optional<int> columnNamed(const QString &cell)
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

} // namespace

QuestionRows::QuestionRows(ContentSink &sink) : m_sink(sink), m_grouping(std::make_unique<CsvRowGrouping>())
{
    m_fieldOf.fill(-1);
}

QuestionRows::~QuestionRows() = default;

bool QuestionRows::namesColumn(const QString &cell)
{
    return columnNamed(cell).has_value();
}

QStringList QuestionRows::exportNames()
{
    QStringList names;
    for (const char16_t *name : EnglishNames)
        names += QString::fromUtf16(name);
    return names;
}

void QuestionRows::header(const QStringList &fields)
{
    static_assert(int(ColumnCount) == int(Count_));
    // A file of rows alone: its first row is no column's name at all.
    if (std::none_of(fields.cbegin(), fields.cend(), [](const QString &cell) { return namesColumn(cell); }))
        throw RowFault{-1, QCoreApplication::translate("zorvenga", "the first line must name the columns, and it names none: theme, category, "
                              "value, question, answer and optional enabled (or тема, категория, "
                              "стоимость, вопрос, ответ, включен)")};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].trimmed().isEmpty())
            continue; // a blank heading: a spreadsheet's empty column
        const std::optional<int> column = columnNamed(fields[i]);
        if (!column)
            throw RowFault{i, QCoreApplication::translate("zorvenga", "unknown column \"%1\": the columns are theme, category, value, "
                                 "question, answer and enabled (or тема, категория, стоимость, "
                                 "вопрос, ответ, включен)").arg(fields[i].trimmed())};
        if (m_fieldOf[*column] >= 0)
            throw RowFault{i, QCoreApplication::translate("zorvenga", "the column \"%1\" appears twice").arg(fields[i].trimmed())};
        m_fieldOf[*column] = i;
    }
    for (int column = 0; column < EnabledColumn; ++column) // the columns after it are optional
        if (m_fieldOf[column] < 0)
            throw RowFault{-1, QCoreApplication::translate("zorvenga", "the header lacks the column \"%1\"").arg(QStringView(EnglishNames[column]))};
    m_headerSize = fields.size();
}

bool QuestionRows::asStored() const
{
    return m_fieldOf[ThemeKeyColumn] >= 0 || m_fieldOf[CategoryKeyColumn] >= 0
                          || m_fieldOf[QuestionKeyColumn] >= 0;
}

bool QuestionRows::readsField(qsizetype field) const
{
    return std::find(m_fieldOf.cbegin(), m_fieldOf.cend(), field) != m_fieldOf.cend();
}

bool QuestionRows::row(const QStringList &fields, qsizetype number, const std::function<QString()> &originOf)
{
    if (allBlank(fields))
        return false; // an empty row of the spreadsheet
    const QString origin = originOf();
    for (qsizetype i = m_headerSize; i < fields.size(); ++i)
        if (!fields[i].trimmed().isEmpty())
            throw RowFault{i, QCoreApplication::translate("zorvenga", "field %1 has no column in the header, which has %2").arg(i + 1).arg(m_headerSize)};
    auto field = [&](int column) -> QString {
        const qsizetype index = m_fieldOf[column];
        return index >= 0 && index < fields.size() ? fields[index] : QString();
    };
    auto key = [&](int column) -> std::optional<qint64> {
        const QString text = field(column).trimmed();
        if (text.isEmpty())
            return std::nullopt;
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (!ok)
            throw RowFault{m_fieldOf[column], QCoreApplication::translate("zorvenga", "the %1 \"%2\" is not a whole number")
                                                  .arg(QStringView(EnglishNames[column]), text)};
        return value;
    };
    // A file with the key columns is this program's own export, which writes what the base
    // stores: a category's name as stored ("&&" for a shown "&"), and a NULL text as an
    // empty field of its own kind (an unquoted one in CSV, no cell in a workbook). A host's
    // own sheet says what the board shows, and an empty cell is an empty text.
    const bool asStored = this->asStored();
    auto isNull = [&](int column) { return asStored && field(column).isNull(); };
    // Names as they are, blanks at either end included (a writer quotes them to keep them).
    Theme theme;
    theme.key = key(ThemeKeyColumn);
    theme.name = field(ThemeColumn);
    theme.nameIsNull = isNull(ThemeColumn);
    Category category;
    category.key = key(CategoryKeyColumn);
    category.name = field(CategoryColumn);
    category.nameIsNull = isNull(CategoryColumn);
    category.origin = origin;
    if (asStored) {
        category.storedName = category.name;
        category.name = acceleratorPlainText(category.name);
    }
    // An empty name is a host's slip, unless a key says which theme or category it is.
    if (theme.name.trimmed().isEmpty() && !theme.key)
        throw RowFault{m_fieldOf[ThemeColumn], QCoreApplication::translate("zorvenga", "the theme is empty")};
    if (category.name.trimmed().isEmpty() && !category.key)
        throw RowFault{m_fieldOf[CategoryColumn], QCoreApplication::translate("zorvenga", "the category is empty")};

    Question question;
    question.key = key(QuestionKeyColumn);
    question.origin = origin;
    const QString value = field(ValueColumn).trimmed();
    if (!value.isEmpty()) {
        bool ok = false;
        question.cost = value.toLongLong(&ok);
        if (!ok)
            throw RowFault{m_fieldOf[ValueColumn], QCoreApplication::translate("zorvenga", "the value \"%1\" is not a whole number").arg(value)};
    }
    question.text = field(QuestionColumn);
    question.answer = field(AnswerColumn);
    question.textIsNull = isNull(QuestionColumn);
    question.answerIsNull = isNull(AnswerColumn);
    const QString enabled = field(EnabledColumn);
    question.flagGiven = m_fieldOf[EnabledColumn] >= 0;
    if (enabled.trimmed().isEmpty()) {
        // The game shows text only: a question without any stays off the board.
        question.enabled = !question.text.trimmed().isEmpty();
    } else {
        const std::optional<Flag> flag = enabledCell(enabled);
        if (!flag)
            throw RowFault{m_fieldOf[EnabledColumn], QCoreApplication::translate("zorvenga", "enabled is \"%1\", neither 1 nor 0").arg(enabled.trimmed())};
        question.setFlag(*flag);
    }

    CsvRowGrouping::Place place;
    try {
        place = m_grouping->place(number, theme.key, theme.name, category.key,
                                   category.storedName.value_or(category.name), question.key);
    } catch (const CsvKeyConflict &conflict) {
        throw RowFault{-1, conflict.what};
    }
    if (place.newTheme)
        m_themes.push_back(m_sink.addTheme(theme));
    if (place.newCategory)
        m_categories.push_back(m_sink.addCategory(m_themes.at(size_t(place.theme)), category));
    m_sink.addQuestion(m_categories.at(size_t(place.category)), question);
    ++m_questions;
    return true;
}

} // namespace Content
