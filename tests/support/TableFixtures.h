#pragma once

// Small databases, messages and helpers for the tests of the table layer under the question
// editor: another program's lock, a write-protected file, a table's signals followed.

#include "EditorTables.h"
#include "TestDatabase.h"
#include "data/Error.h"
#include "dataset/CellValues.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

Q_DECLARE_METATYPE(DataTable::State)
Q_DECLARE_METATYPE(FieldKind)

namespace TableFixtures {

using namespace Qt::StringLiterals;

inline const QString RowNotLocated =
    u"Row cannot be located for updating. Some values may have been changed since it was last read"_s;
inline const QString ClosedDataset = u"Cannot perform this operation on a closed dataset"_s;
inline const QString ReadOnlyDataset = u"Cannot modify a read-only dataset"_s;

inline const QStringList ThreeThemes{u"INSERT INTO Themes VALUES (1, 'A'), (2, 'B'), (3, 'C')"_s};
// Themes as bases made before the database assigned theme keys hold it: th_id a plain column,
// which may repeat and may change without moving the row.
inline const QStringList KeylessThemes{u"DROP TABLE Themes"_s, u"CREATE TABLE Themes (th_id INTEGER, th_name VARCHAR(50))"_s};

// The message of the Error that fn throws, or "" when it throws none.
template <typename Fn>
inline QString errorOf(Fn fn)
{
    try {
        fn();
    } catch (const Error &error) {
        return error.message();
    }
    return {};
}

// A field's values down the rows as shown, NULL as "_".
inline QString shownColumn(const DataTable &table, const QString &field)
{
    QStringList values;
    const int f = table.fieldIndex(field);
    for (int r = 0; r < table.rowCount(); ++r) {
        const QVariant v = table.value(r, f);
        values << (v.isValid() ? v.toString() : u"_"_s);
    }
    return values.join(u',');
}

inline QString fileThemeNames(const TestDatabase &db)
{
    return db.scalar(u"SELECT group_concat(name, ',') FROM "
                     "(SELECT coalesce(th_name, '_') AS name FROM Themes ORDER BY rowid)"_s);
}

// Follows a table's signals the way a grid's model does, to show they are enough for one.
struct SignalMirror
{
    explicit SignalMirror(DataTable &table) : table(table), rows(table.rowCount()), current(table.currentRow())
    {
        QObject::connect(&table, &DataTable::rowInserted, &table, [this](int row) {
            QVERIFY(row >= 0 && row <= rows);
            ++rows;
        });
        QObject::connect(&table, &DataTable::rowRemoved, &table, [this](int row) {
            QVERIFY(row >= 0 && row < rows);
            --rows;
        });
        const auto reset = [this] { rows = this->table.rowCount(); };
        QObject::connect(&table, &DataTable::rowsReloaded, &table, reset);
        QObject::connect(&table, &DataTable::opened, &table, reset);
        QObject::connect(&table, &DataTable::closed, &table, reset);
        QObject::connect(&table, &DataTable::currentRowChanged, &table, [this](int row) { current = row; });
        QObject::connect(&table, &DataTable::stateChanged, &table,
                         [this](DataTable::State s) { state = s; });
    }
    DataTable &table;
    int rows;
    int current;
    DataTable::State state = DataTable::State::Browsing;
};

// Root passes over file permissions. While this lives the calling thread does not (it drops
// the capability from its effective set), so a write-protected file behaves as for anyone.
class FilePermissionsObeyed
{
public:
    FilePermissionsObeyed()
    {
        if (geteuid() != 0)
            return;
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_dropped = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~FilePermissionsObeyed()
    {
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
    }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

// Marks the file as written by a newer engine (format write version 3): SQLite then reads it
// but refuses every write. The change counter is raised so that an open connection reads
// the header again.
inline void markWriteProtectedFormat(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray header = file.read(100);
    header[18] = 3;
    quint32 counter = (quint8(header[24]) << 24) | (quint8(header[25]) << 16) | (quint8(header[26]) << 8)
        | quint8(header[27]);
    ++counter;
    header[24] = char(counter >> 24);
    header[25] = char(counter >> 16);
    header[26] = char(counter >> 8);
    header[27] = char(counter);
    file.seek(0);
    file.write(header);
}

} // namespace TableFixtures
