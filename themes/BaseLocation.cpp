#include "themes/BaseLocation.h"

#include "data/Error.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace BaseLocation {

QString ownBase(const QProcessEnvironment &environment)
{
    // A relative or empty XDG_DATA_HOME counts as unset, as the base directory rules say.
    QString dataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (!QDir::isAbsolutePath(dataHome)) {
        const QString home = environment.value(QStringLiteral("HOME"));
        if (home.isEmpty())
            return {};
        dataHome = home + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(dataHome + QStringLiteral("/zorvenga/base.mdb"));
}

QString playedBase(const QString &workingFolder, const QProcessEnvironment &environment)
{
    const QString here = QDir(workingFolder).filePath(QStringLiteral("base.mdb"));
    if (QFileInfo(here).isFile())
        return here;
    return ownBase(environment);
}

bool makeFromSampleIfMissing(const QString &path)
{
    const QFileInfo base(path);
    if (base.exists() || base.isSymLink())
        return false;
    const QString folder = base.absolutePath();
    if (!QDir().mkpath(folder))
        throw Error(QCoreApplication::translate("zorvenga", "cannot make the folder %1").arg(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A name of its own beside the base; the schema refuses an existing file, so the
    // temporary file only reserves the name and is made again by the schema.
    QString made;
    {
        QTemporaryFile reserve(folder + QStringLiteral("/.base.mdb.XXXXXX"));
        if (!reserve.open())
            throw Error(QCoreApplication::translate("zorvenga", "cannot write in %1").arg(folder));
        made = reserve.fileName();
    }
    const auto removeMade = qScopeGuard([&] { QFile::remove(made); });
    Schema::createDatabase(made, Schema::Content::Sample);
    // A hard link never replaces a file; where there is a file now, it is kept.
    if (::link(QFile::encodeName(made).constData(), QFile::encodeName(path).constData()) != 0) {
        if (errno == EEXIST)
            return false;
        if (!QFile::rename(made, path))
            throw Error(QCoreApplication::translate("zorvenga", "cannot make %1: %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    return true;
}

} // namespace BaseLocation
