#include "basetool/Commands.h"
#include "basetool/ToolSupport.h"
#include "content/base/ThemeChanges.h"
#include <QCoreApplication>

namespace Tool {

int runRename(const QStringList &args)
{
    CommandLine line(QStringLiteral("rename"), QCoreApplication::translate("zorvenga", "FILE N NAME"),
                     QCoreApplication::translate("zorvenga", "Gives theme N the name NAME, cut to the size of the name's column (50\n"
                                    "characters in the game's base), and says when it was cut."));
    if (!line.parse(args, 3, 3))
        return ExitOk;
    const QString path = line.positional().at(0);
    const qint64 key = themeKeyArgument(line.positional().at(1));
    const QString name = line.positional().at(2);
    const Content::ThemeChanges::Renamed renamed = onBase(path, true, [&](Connection &connection) {
        return Content::ThemeChanges::rename(connection.handle(), key, name);
    });
    QString text = QCoreApplication::translate("zorvenga", "%1: theme %2 is now named \"%3\"").arg(path, QString::number(key), renamed.name);
    if (renamed.cut)
        text += QCoreApplication::translate("zorvenga", " (cut to the column's %1 characters)").arg(renamed.size);
    reportInfo(text);
    return ExitOk;
}

} // namespace Tool
