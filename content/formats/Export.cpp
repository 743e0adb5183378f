#include "content/formats/Export.h"

#include "content/base/BaseReader.h"
#include "content/csv/CsvWriter.h"
#include "content/core/GuardedSink.h"
#include "content/core/OutputFile.h"
#include "content/core/Progress.h"
#include "content/siq/SiqWriter.h"
#include "content/xlsx/XlsxWriter.h"
#include "content/ods/OdsWriter.h"
#include "data/Connection.h"
#include "data/Error.h"

#include <QFileInfo>

#include <memory>

namespace Content {

std::optional<ExportKind> exportKindOf(const QString &out)
{
    const QString suffix = QFileInfo(out).suffix();
    if (suffix.compare(u"siq", Qt::CaseInsensitive) == 0)
        return ExportKind::Package;
    if (suffix.compare(u"csv", Qt::CaseInsensitive) == 0)
        return ExportKind::Csv;
    if (suffix.compare(u"xlsx", Qt::CaseInsensitive) == 0)
        return ExportKind::Xlsx;
    if (suffix.compare(u"ods", Qt::CaseInsensitive) == 0)
        return ExportKind::Ods;
    return std::nullopt;
}

qsizetype exportBase(const QString &basePath, const QString &out, ExportKind kind,
                     std::optional<qint64> themeKey, Progress *progress)
{
    Connection connection(basePath);
    OutputFile file(out);
    // The base is read with a cursor and each question written as it is read.
    std::unique_ptr<CsvWriter> csv;
    std::unique_ptr<SiqWriter> siq;
    std::unique_ptr<XlsxWriter> xlsx;
    std::unique_ptr<OdsWriter> ods;
    ContentSink *writer = nullptr;
    try {
        if (kind == ExportKind::Package)
            writer = (siq = std::make_unique<SiqWriter>(file.device(), QFileInfo(out).absolutePath())).get();
        else if (kind == ExportKind::Ods)
            writer = (ods = std::make_unique<OdsWriter>(file.device(), QFileInfo(out).absolutePath())).get();
        else if (kind == ExportKind::Xlsx)
            writer = (xlsx = std::make_unique<XlsxWriter>(file.device(), QFileInfo(out).absolutePath())).get();
        else
            writer = (csv = std::make_unique<CsvWriter>(file.device())).get();
    } catch (const Error &e) {
        throw Error(QStringLiteral("%1: %2").arg(out, e.message()));
    }
    GuardedSink guarded(*writer);
    try {
        BaseReader(&connection).read(guarded, themeKey, progress);
        GuardedSink::guarded([&] {
            if (siq)
                siq->finish();
            else if (xlsx)
                xlsx->finish();
            else if (ods)
                ods->finish();
            else
                csv->finish();
        });
    } catch (const SinkFailure &failure) {
        throw Error(QStringLiteral("%1: %2").arg(out, failure.message));
    } catch (const Error &e) {
        throw Error(QStringLiteral("%1: %2").arg(basePath, e.message()));
    }
    file.commit();
    if (progress)
        progress->finish();
    return guarded.questions();
}

} // namespace Content
