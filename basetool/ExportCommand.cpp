#include "basetool/Commands.h"
#include "basetool/ToolSupport.h"

namespace Tool {

int runExport(const QStringList &)
{
    throw UsageError(QStringLiteral("'export' is not built yet"));
}

} // namespace Tool
