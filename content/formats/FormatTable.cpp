#include "content/formats/FormatTable.h"

#include "content/archive/ArchiveFormat.h"
#include "content/base/GameBaseFormat.h"
#include "content/csv/CsvFormat.h"
#include "content/jet/JetFormat.h"
#include "content/ods/OdsFormat.h"
#include "content/siq/SiqFormat.h"
#include "content/xls/XlsFormat.h"
#include "content/xlsx/XlsxFormat.h"

#include <array>

namespace Content {

std::span<const SourceFormat *const> sourceFormats()
{
    // A format that shares a container with another (a workbook is a ZIP archive too) comes
    // before the one that takes any such container (siq); CSV, which takes anything, last.
    static constexpr std::array<const SourceFormat *, 9> table{
        &xlsxSource, &odsSource, &siqSource, &xlsSource, &jetSource, &aceSource, &gameBaseSource, &archiveSource, &csvSource,
    };
    return table;
}

std::span<const ExportFormat *const> exportFormats()
{
    static constexpr std::array<const ExportFormat *, 4> table{&siqExport, &csvExport, &xlsxExport, &odsExport};
    return table;
}

const SourceFormat *sourceFormatById(QStringView id)
{
    for (const SourceFormat *format : sourceFormats())
        if (id == QLatin1StringView(format->id))
            return format;
    return nullptr;
}

} // namespace Content
