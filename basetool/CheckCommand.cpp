#include "basetool/Commands.h"
#include "basetool/ToolSupport.h"

namespace Tool {

int runCheck(const QStringList &)
{
    throw UsageError(QStringLiteral("'check' is not built yet"));
}

} // namespace Tool
