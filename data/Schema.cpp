#include "data/Schema.h"

#include "data/EngineError.h"
#include "data/Error.h"
#include "data/Sqlite.h"
#include "data/ThemeKeys.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace Schema {

static QString resourceText(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QCoreApplication::translate("zorvenga", "Cannot read %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

QString schemaSql() { return resourceText(QStringLiteral(":/data/schema.sql")); }
QString sampleSql() { return resourceText(QStringLiteral(":/data/sample.sql")); }

void createDatabase(const QString &path, Content content)
{
    if (QFileInfo::exists(path))
        throw Error(QCoreApplication::translate("zorvenga", "%1 already exists").arg(path));

    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteHandle db(raw);
    if (rc != SQLITE_OK) // the handle of a failed open names no file: the path is given
        throw EngineError(engineMessage(raw), raw ? sqlite3_extended_errcode(raw) : rc,
                          raw ? sqlite3_system_errno(raw) : 0, path);

    QString sql = QStringLiteral("BEGIN;\n") + schemaSql();
    if (content == Content::Sample)
        sql += sampleSql();
    try {
        execute(db.get(), sql.toUtf8());
        // The sample's themes were given their keys: a theme made later never reuses one.
        if (const qint64 given = ThemeKeys::next(db.get()) - 1; given >= 1)
            ThemeKeys::remember(db.get(), given);
        execute(db.get(), "COMMIT");
    } catch (const Error &) {
        db.reset();
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal")); // of a file that is gone: nothing to keep
        throw;
    }
}

} // namespace Schema
