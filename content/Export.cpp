/*
 * Picks an export format from a file name and writes a base, or one theme of it, in that format.
 * The whole output is built in memory before the target is opened, so an error in reading or
 * formatting leaves an existing file untouched.
 */
#include "content/Export.h"

#include "content/BaseReader.h"
#include "content/CsvWriter.h"
#include "content/SiqWriter.h"
#include "data/Connection.h"
#include "data/Error.h"

#include <QFileInfo>
#include <QSaveFile>

namespace Content {

std::optional<ExportKind> exportKindOf(const QString &out)
{
    // Only the part after the last dot counts: "quiz.old.CSV" is Csv, while "quiz.csv.bak" gives
    // nullopt.
    const QString suffix = QFileInfo(out).suffix();
    if (suffix.compare(u"siq", Qt::CaseInsensitive) == 0)
        return ExportKind::Package;
    if (suffix.compare(u"csv", Qt::CaseInsensitive) == 0)
        return ExportKind::Csv;
    return std::nullopt;
}

qsizetype exportBase(const QString &basePath, const QString &out, ExportKind kind,
                     std::optional<qint64> themeKey)
{
    const Package package = readBaseFile(basePath, themeKey);
    QByteArray bytes;
    try {
        bytes = kind == ExportKind::Package ? SiqWriter::write(package) : CsvWriter::write(package);
    } catch (const Error &e) {
        throw Error(QStringLiteral("%1: %2").arg(out, e.message())); // what OUT cannot hold
    }
    // QSaveFile writes a temporary file in out's folder and renames it over out on commit.
    QSaveFile file(out);
    // The order matters: commit() runs only after a full write. If an earlier step fails, the
    // temporary file is dropped with the QSaveFile.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("%1: %2").arg(out, file.errorString()));
    return package.questionCount();
}

} // namespace Content
