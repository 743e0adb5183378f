#include "basetool/ReplaceTheme.h"

#include "basetool/ToolSupport.h"
#include "content/ContentSource.h"
#include "content/ThemeReplacement.h"
#include "data/Connection.h"
#include "data/Error.h"

#include <QFileInfo>

namespace Tool {

namespace {

QString counted(qsizetype count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

int importInPlaceOf(const QString &path, const QStringList &sources, std::optional<int> round, qint64 key)
{
    // Every source is read before the base is touched.
    QList<Content::Package> packages;
    for (const QString &source : sources)
        packages.append(Content::readSource(source, round));
    QList<Content::ThemeReplacement::Source> fed;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        // Only a spreadsheet's keys are this base's own (export writes them); an Access
        // base's keys are those of its file.
        const bool keyed = Content::sourceKindOfFile(sources.at(i)) == Content::SourceKind::Csv;
        fed.append({sources.at(i), &packages.at(i), keyed});
    }
    if (!QFileInfo::exists(path))
        throw Error(QStringLiteral("%1: no such file").arg(path));

    Content::ThemeReplacement::Result result;
    try {
        Connection connection(path);
        connection.open();
        if (!connection.isChangeable())
            throw Error(QStringLiteral("the base is read-only (write-protected)"));
        result = Content::ThemeReplacement::replace(connection.handle(), key, fed);
    } catch (const Error &e) {
        throw Error(QStringLiteral("%1: %2").arg(path, e.message()));
    }

    QString text = QStringLiteral("%1: theme %2 \"%3\" replaced: %4 changed, %5 added, %6 removed, %7 left as they were")
                       .arg(path, QString::number(key), result.name,
                            counted(result.changed, "question", "questions"), QString::number(result.added),
                            QString::number(result.removed), QString::number(result.unchanged));
    if (result.categoriesAdded > 0 || result.categoriesRemoved > 0)
        text += QStringLiteral("; categories: %1 added, %2 removed")
                    .arg(result.categoriesAdded)
                    .arg(result.categoriesRemoved);
    if (result.keptOffBoard > 0)
        text += QStringLiteral("; %1 kept off the board").arg(result.keptOffBoard);
    reportInfo(text);
    if (result.renamed)
        reportInfo(QStringLiteral("%1: theme %2 is now named \"%3\"").arg(path, QString::number(key), result.name));
    if (result.namesCut > 0)
        reportInfo(QStringLiteral("%1: %2 names or answers cut to their column's size")
                       .arg(path, QString::number(result.namesCut)));
    return ExitOk;
}

} // namespace Tool
