#include "basetool/Commands.h"
#include "basetool/ToolSupport.h"

namespace Tool {

int runImport(const QStringList &)
{
    throw UsageError(QStringLiteral("'import' is not built yet"));
}

} // namespace Tool
