#pragma once

#include "content/core/Content.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// Reads an Access base in the Jet format (Jet 3 and 4, through libmdb) holding the game's
// tables Themes, Categories and Questions, columns matched by name without regard to case.
// Its keys are kept in the model. Throws Error as "source: what".
namespace Content {

// One table as read: its column names and its rows. A value is a QString, a QByteArray for
// binary columns (pictures), or null.
struct JetTable
{
    QString name;
    QStringList columns;
    QList<QList<QVariant>> rows;

    // The column's index, names compared without regard to case; -1 when absent.
    qsizetype column(const QString &name) const;
};

class JetReader
{
public:
    // Reads in a child process with a time and memory bound and its messages caught (see
    // BoundedChild), so that a damaged file cannot hang, flood or crash the caller.
    static Package readFile(const QString &path);
    // The same from the file's bytes, in this process; sourceName names it in messages.
    static Package readBuffer(const QByteArray &bytes, const QString &sourceName);

    // The lower layers, also for tests and the fuzzer, in this process: the names of a
    // file's user tables, one table read whole (its name matched without regard to case;
    // nothing when it is absent).
    static QStringList tableNames(const QString &path);
    static std::optional<JetTable> readTable(const QString &path, const QString &name);

    // The game's three tables as content; source names the file in messages.
    static Package fromTables(const JetTable &themes, const JetTable &categories,
                              const JetTable &questions, const QString &source);
};

} // namespace Content
