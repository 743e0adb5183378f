// libmdb's header pulls in GLib, which must come before Qt's keyword macros.
#include <glib.h> // before libmdb, whose header would include it inside extern "C"
#include <mdbtools.h>

#include "content/jet/JetReader.h"

#include "content/jet/BoundedChild.h"

#include "data/AccessFormat.h"
#include "data/ColumnNames.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QHash>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace Content {

namespace {

// Text and memo values longer than this are cut by libmdb: a memo of a quiz base is far shorter.
constexpr size_t BindSize = 256 * 1024;
// Access allows no more columns in a table.
constexpr unsigned int MaxColumns = 255;

struct MdbCloser
{
    void operator()(MdbHandle *mdb) const noexcept { mdb_close(mdb); }
};
struct TableDefCloser
{
    void operator()(MdbTableDef *table) const noexcept { mdb_free_tabledef(table); }
};

class JetFile
{
public:
    explicit JetFile(const QString &path) : m_path(path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(messageAt(path, file.errorString()));
        checkFormat(file.read(32));
        file.close();
        open(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS));
    }

    // From the file's bytes, which the handle reads in place: kept here as long as it lives.
    JetFile(const QByteArray &bytes, const QString &sourceName) : m_path(sourceName), m_bytes(bytes)
    {
        checkFormat(m_bytes);
        m_bytes.detach();
        open(mdb_open_buffer(m_bytes.data(), size_t(m_bytes.size()), MDB_NOFLAGS));
    }

    QStringList tableNames() const
    {
        QStringList names;
        for (MdbCatalogEntry *entry : userTables())
            names.append(QString::fromUtf8(entry->object_name));
        return names;
    }

    std::optional<JetTable> table(const QString &name) const
    {
        const QStringList names = tableNames();
        const int index = indexOfName(names, name);
        if (index < 0)
            return std::nullopt;
        return read(userTables()[size_t(index)], names.at(index));
    }

private:
    std::vector<MdbCatalogEntry *> userTables() const
    {
        std::vector<MdbCatalogEntry *> tables;
        for (unsigned int i = 0; i < m_mdb->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
                tables.push_back(entry);
        }
        return tables;
    }

    JetTable read(MdbCatalogEntry *entry, const QString &name) const
    {
        std::unique_ptr<MdbTableDef, TableDefCloser> table(mdb_read_table(entry));
        if (!hasUsageMap(table.get()))
            throw Error(QCoreApplication::translate("zorvenga", "%1: libmdb cannot read the table %2").arg(m_path, name));
        // The count sizes what is read and bound below (a quarter of a megabyte a column):
        // a damaged definition claiming 65,535 columns asked for 16 GB.
        if (table->num_cols > MaxColumns)
            throw Error(QCoreApplication::translate("zorvenga", "%1: the table %2 claims %3 columns, and an Access table has at most %4")
                            .arg(m_path, name).arg(table->num_cols).arg(MaxColumns));
        if (!mdb_read_columns(table.get()))
            throw Error(QCoreApplication::translate("zorvenga", "%1: libmdb cannot read the table %2").arg(m_path, name));
        mdb_rewind_table(table.get());

        JetTable result;
        result.name = name;
        const unsigned int count = table->num_cols;
        std::vector<std::vector<char>> values(count, std::vector<char>(BindSize));
        std::vector<int> lengths(count, 0);
        std::vector<MdbColumn *> columns(count);
        for (unsigned int i = 0; i < count; ++i) {
            columns[i] = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
            result.columns.append(QString::fromUtf8(columns[i]->name));
            mdb_bind_column(table.get(), int(i + 1), values[i].data(), &lengths[i]);
        }
        while (mdb_fetch_row(table.get())) {
            QList<QVariant> row;
            row.reserve(count);
            for (unsigned int i = 0; i < count; ++i) {
                if (lengths[i] <= 0) {
                    row.append(QVariant());
                } else if (columns[i]->col_type == MDB_OLE) {
                    size_t size = 0;
                    void *data = mdb_ole_read_full(m_mdb.get(), columns[i], &size);
                    // Nothing back for a value that is there: libmdb ran out of memory
                    // following its pieces (a damaged file can chain them for ever).
                    if (!data)
                        throw Error(QCoreApplication::translate("zorvenga", "%1: table %2, row %3: libmdb cannot read the value of %4")
                                        .arg(m_path, name).arg(result.rows.size() + 1).arg(result.columns[i]));
                    row.append(QByteArray(static_cast<const char *>(data), qsizetype(size)));
                    free(data);
                } else if (columns[i]->col_type == MDB_BINARY) {
                    row.append(QByteArray(values[i].data(), lengths[i]));
                } else {
                    row.append(QString::fromUtf8(values[i].data(), lengths[i]));
                }
            }
            result.rows.append(std::move(row));
        }
        return result;
    }

    void checkFormat(const QByteArray &head) const
    {
        switch (accessFormatOf(head)) {
        case AccessFormat::Ace:
            throw Error(QCoreApplication::translate("zorvenga", "%1: an Access ACE (.accdb) database, which libmdb cannot read: "
                                       "save it from Access as an Access 2002-2003 (.mdb) database first")
                            .arg(m_path));
        case AccessFormat::None:
            throw Error(QCoreApplication::translate("zorvenga", "%1: not an Access (Jet) database").arg(m_path));
        case AccessFormat::Jet:
            break;
        }
    }

    // libmdb 1.0 fetches the rows of a table whose usage map is missing and then reads
    // through a null pointer. The catalog is such a table too (MSysObjects, defined on page
    // 2): look at its definition first, as mdb_read_catalog() is about to.
    bool catalogCanBeRead() const
    {
        MdbCatalogEntry catalog{};
        catalog.mdb = m_mdb.get();
        catalog.object_type = MDB_TABLE;
        catalog.table_pg = 2;
        std::unique_ptr<MdbTableDef, TableDefCloser> table(mdb_read_table(&catalog));
        return hasUsageMap(table.get()) && table->num_cols <= MaxColumns;
    }

    static bool hasUsageMap(const MdbTableDef *table)
    {
        return table && table->usage_map && table->map_sz >= 1;
    }

    void open(MdbHandle *mdb)
    {
        m_mdb.reset(mdb);
        if (!m_mdb)
            throw Error(QCoreApplication::translate("zorvenga", "%1: libmdb cannot read this Jet database").arg(m_path));
        mdb_set_bind_size(m_mdb.get(), BindSize);
        mdb_set_date_fmt(m_mdb.get(), "%Y-%m-%d %H:%M:%S");
        mdb_set_boolean_fmt_numbers(m_mdb.get());
        if (!catalogCanBeRead() || !mdb_read_catalog(m_mdb.get(), MDB_TABLE))
            throw Error(QCoreApplication::translate("zorvenga", "%1: libmdb cannot read the list of tables").arg(m_path));
    }

    QString m_path;
    QByteArray m_bytes; // a file read from memory: declared before the handle, which closes first
    std::unique_ptr<MdbHandle, MdbCloser> m_mdb;
};

// Reads the named columns of a table's rows, with messages that name the table and row.
class Rows
{
public:
    Rows(const JetTable &table, const QString &source) : m_table(table), m_source(source) {}

    qsizetype require(const QString &column) const
    {
        const qsizetype index = m_table.column(column);
        if (index < 0)
            throw Error(QCoreApplication::translate("zorvenga", "%1: the table %2 has no column %3").arg(m_source, m_table.name, column));
        return index;
    }

    static QString text(const QList<QVariant> &row, qsizetype column)
    {
        return column < 0 || column >= row.size() ? QString() : row[column].toString();
    }

    std::optional<qint64> integer(const QList<QVariant> &row, qsizetype column, qsizetype rowIndex) const
    {
        const QString value = text(row, column).trimmed();
        if (value.isEmpty())
            return std::nullopt;
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (ok)
            return number;
        // A Jet number column may come as "100.00". The range is checked before the cast, which
        // is undefined for values past 64 bits, infinities and NaN.
        const double real = value.toDouble(&ok);
        constexpr double Limit = 9223372036854775808.0; // 2^63
        if (ok && std::isfinite(real) && real >= -Limit && real < Limit && real == std::trunc(real))
            return qint64(real);
        throw Error(QCoreApplication::translate("zorvenga", "%1: table %2, row %3: %4 is \"%5\", not a whole number")
                        .arg(m_source, m_table.name).arg(rowIndex + 1).arg(m_table.columns[column], value));
    }

private:
    const JetTable &m_table;
    const QString &m_source;
};

} // namespace

qsizetype JetTable::column(const QString &name) const
{
    return indexOfName(columns, name);
}

QStringList JetReader::tableNames(const QString &path)
{
    return JetFile(path).tableNames();
}

std::optional<JetTable> JetReader::readTable(const QString &path, const QString &name)
{
    return JetFile(path).table(name);
}

namespace {

Package readGameTables(const JetFile &file, const QString &path)
{
    std::array<JetTable, 3> tables;
    const std::array<QString, 3> names{QStringLiteral("Themes"), QStringLiteral("Categories"),
                                       QStringLiteral("Questions")};
    for (int i = 0; i < 3; ++i) {
        std::optional<JetTable> table = file.table(names[i]);
        if (!table)
            throw Error(QCoreApplication::translate("zorvenga", "%1: the Access base has no table %2 (the game's tables are "
                                       "Themes, Categories and Questions)").arg(path, names[i]));
        tables[i] = std::move(*table);
    }
    return JetReader::fromTables(tables[0], tables[1], tables[2], path);
}

} // namespace

Package JetReader::readFile(const QString &path)
{
    // libmdb trusts the file: a damaged one can make it loop, flood the terminal with
    // messages or take memory without end. The tables are read in a child process with
    // bounds, and come back through a pipe.
    const std::array<QString, 3> names{QStringLiteral("Themes"), QStringLiteral("Categories"),
                                       QStringLiteral("Questions")};
    QByteArray bytes;
    try {
        bytes = BoundedChild::run([&] {
            const JetFile file(path);
            QByteArray reply;
            QDataStream out(&reply, QIODevice::WriteOnly);
            for (const QString &name : names) {
                const std::optional<JetTable> table = file.table(name);
                out << bool(table);
                if (table)
                    out << table->name << table->columns << table->rows;
            }
            return reply;
        });
    } catch (const Error &e) {
        // The child's own errors name the file already.
        if (e.message().startsWith(path + u':'))
            throw;
        throw Error(QCoreApplication::translate("zorvenga", "%1: libmdb failed reading it: %2").arg(path, e.message()));
    }
    QDataStream in(bytes);
    std::array<JetTable, 3> tables;
    for (int i = 0; i < 3; ++i) {
        bool present = false;
        in >> present;
        if (!present)
            throw Error(QCoreApplication::translate("zorvenga", "%1: the Access base has no table %2 (the game's tables are "
                                       "Themes, Categories and Questions)").arg(path, names[i]));
        in >> tables[i].name >> tables[i].columns >> tables[i].rows;
    }
    if (in.status() != QDataStream::Ok)
        throw Error(QCoreApplication::translate("zorvenga", "%1: libmdb failed reading it: the tables did not come back whole").arg(path));
    return fromTables(tables[0], tables[1], tables[2], path);
}

Package JetReader::readBuffer(const QByteArray &bytes, const QString &sourceName)
{
    return readGameTables(JetFile(bytes, sourceName), sourceName);
}

Package JetReader::fromTables(const JetTable &themes, const JetTable &categories,
                              const JetTable &questions, const QString &source)
{
    Package package;
    package.categoryNamesAsInBase = true; // "&&" already stands for a shown "&"
    package.wholeBase = true;
    const Rows themeRows(themes, source);
    const Rows categoryRows(categories, source);
    const Rows questionRows(questions, source);
    const qsizetype thId = themeRows.require(QStringLiteral("th_id"));
    const qsizetype thName = themeRows.require(QStringLiteral("th_name"));
    const qsizetype catId = categoryRows.require(QStringLiteral("cat_id"));
    const qsizetype catName = categoryRows.require(QStringLiteral("cat_name"));
    const qsizetype themeId = categoryRows.require(QStringLiteral("theme_id"));
    const qsizetype qId = questionRows.require(QStringLiteral("q_id"));
    const qsizetype qText = questionRows.require(QStringLiteral("q_text"));
    const qsizetype categoryId = questionRows.require(QStringLiteral("category_id"));
    // Older bases may lack what the game only shows or the editor only keeps.
    const qsizetype qImg = questions.column(QStringLiteral("q_img"));
    const qsizetype qCost = questions.column(QStringLiteral("q_cost"));
    const qsizetype qAnswer = questions.column(QStringLiteral("q_answer"));
    const qsizetype qEn = questions.column(QStringLiteral("q_en"));

    // Themes in the file's order; a category or question whose owner is missing goes to a
    // stand-in without a row, so that it keeps its reference.
    QHash<qint64, qsizetype> themeAt;
    for (qsizetype i = 0; i < themes.rows.size(); ++i) {
        const auto &row = themes.rows[i];
        Theme theme;
        theme.key = themeRows.integer(row, thId, i);
        theme.name = Rows::text(row, thName);
        if (theme.key && !themeAt.contains(*theme.key))
            themeAt.insert(*theme.key, package.themes.size());
        package.themes.append(std::move(theme));
    }
    auto themeFor = [&](std::optional<qint64> key) -> Theme & {
        if (key) {
            if (const auto found = themeAt.constFind(*key); found != themeAt.constEnd())
                return package.themes[*found];
        }
        Theme standIn;
        standIn.key = key;
        standIn.hasRow = false;
        if (key)
            themeAt.insert(*key, package.themes.size());
        package.themes.append(std::move(standIn));
        return package.themes.last();
    };

    // Where each category went: its theme's index and its own.
    QHash<qint64, std::pair<qsizetype, qsizetype>> categoryAt;
    for (qsizetype i = 0; i < categories.rows.size(); ++i) {
        const auto &row = categories.rows[i];
        Category category;
        category.key = categoryRows.integer(row, catId, i);
        category.name = Rows::text(row, catName);
        Theme &theme = themeFor(categoryRows.integer(row, themeId, i));
        const qsizetype themeIndex = &theme - package.themes.data();
        if (category.key && !categoryAt.contains(*category.key))
            categoryAt.insert(*category.key, {themeIndex, theme.categories.size()});
        theme.categories.append(std::move(category));
    }

    qsizetype orphanTheme = -1; // holds the stand-in categories of questions of no category
    for (qsizetype i = 0; i < questions.rows.size(); ++i) {
        const auto &row = questions.rows[i];
        Question question;
        question.key = questionRows.integer(row, qId, i);
        question.text = Rows::text(row, qText);
        question.cost = questionRows.integer(row, qCost, i);
        question.answer = Rows::text(row, qAnswer);
        if (qImg >= 0 && qImg < row.size())
            question.image = row[qImg].toByteArray();
        // As in the game, only 1 puts a question on the board; a base without the column plays all.
        if (qEn >= 0) {
            const std::optional<qint64> enabled = questionRows.integer(row, qEn, i);
            question.enabled = enabled && *enabled == 1;
        }
        question.origin = QCoreApplication::translate("zorvenga", "table Questions, row %1").arg(i + 1);

        const std::optional<qint64> owner = questionRows.integer(row, categoryId, i);
        Category *category = nullptr;
        if (owner) {
            if (const auto found = categoryAt.constFind(*owner); found != categoryAt.constEnd())
                category = &package.themes[found->first].categories[found->second];
        }
        if (!category) {
            // A question of no category: held by a stand-in category in a stand-in theme.
            if (orphanTheme < 0) {
                themeFor(std::nullopt);
                orphanTheme = package.themes.size() - 1;
            }
            Theme &standInTheme = package.themes[orphanTheme];
            Category standIn;
            standIn.key = owner;
            standIn.hasRow = false;
            standInTheme.categories.append(std::move(standIn));
            category = &standInTheme.categories.last();
            if (owner)
                categoryAt.insert(*owner, {orphanTheme, standInTheme.categories.size() - 1});
        }
        category->questions.append(std::move(question));
    }
    return package;
}

} // namespace Content
