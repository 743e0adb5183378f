#include "basetool/Commands.h"
#include "basetool/ToolSupport.h"

namespace Tool {

int runSheet(const QStringList &)
{
    throw UsageError(QStringLiteral("'sheet' is not built yet"));
}

} // namespace Tool
