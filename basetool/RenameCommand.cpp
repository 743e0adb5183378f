/*
 * Renames one theme and tells the user which name was stored. runRename passes the wanted name to
 * ThemeChanges::rename and reports from the result, since the column's size may have shortened it.
 */
#include "basetool/Commands.h"
#include "basetool/Invocation.h"
#include "basetool/ToolSupport.h"
#include "content/base/ThemeChanges.h"
#include <QCoreApplication>

namespace Tool {

void describeRename(CommandLine &line)
{
    line.setDescription(QCoreApplication::translate("zorvenga", "Gives theme N the name NAME, cut to the size of the name's column (50\n"
                                                                "characters in the game's base), and says when it was cut."));
}

int runRename(const Invocation &call)
{
    const qint64 key = themeKeyArgument(call.arguments().at(0));
    const QString name = call.arguments().at(1);
    const Content::ThemeChanges::Renamed renamed = call.onBase([&](Connection &connection) {
        return Content::ThemeChanges::rename(connection.handle(), key, name);
    });
    // Uses renamed.name, not the argument. Both texts and the key go in with one arg call, so a
    // "%2" inside a name is not taken for a placeholder.
    QString text = QCoreApplication::translate("zorvenga", "%1: theme %2 is now named \"%3\"").arg(call.base(), QString::number(key), renamed.name);
    if (renamed.cut)
        text += QCoreApplication::translate("zorvenga", " (cut to the column's %1 characters)").arg(renamed.size);
    reportInfo(text);
    return ExitOk;
}

} // namespace Tool
