#include "basetool/Commands.h"
#include "basetool/ToolSupport.h"
#include "content/base/ThemeChanges.h"

namespace Tool {

int runPlay(const QStringList &args)
{
    CommandLine line(QStringLiteral("play"), QStringLiteral("FILE N"),
                     QStringLiteral("Makes theme N the one New game plays: keys 1 and N change places, each\n"
                                    "with its categories, in one transaction. 'zorvenga-base themes FILE'\n"
                                    "lists the keys."));
    if (!line.parse(args, 2, 2))
        return ExitOk;
    const QString path = line.positional().at(0);
    const qint64 key = themeKeyArgument(line.positional().at(1));
    const Content::ThemeChanges::Played played = onBase(
        path, true, [key](Connection &connection) { return Content::ThemeChanges::play(connection.handle(), key); });
    if (key == 1) {
        reportInfo(QStringLiteral("%1: %2 already is the theme New game plays").arg(path, played.chosen.text()));
        return ExitOk;
    }
    const auto nowHas = [](const Content::ThemeChanges::Holder &holder, qint64 from) {
        if (holder.hasRow)
            return QStringLiteral("theme \"%1\" now has key %2").arg(holder.name, QString::number(holder.key));
        return QStringLiteral("the %1 that no theme had under key %2 now %3 key %4")
            .arg(counted(holder.categories, "category", "categories"))
            .arg(from)
            .arg(QLatin1String(holder.categories == 1 ? "has" : "have"))
            .arg(holder.key);
    };
    QString text = QStringLiteral("%1: %2, the theme New game plays; ").arg(path, nowHas(played.chosen, key));
    text += played.former.isEmpty() ? QStringLiteral("no theme had key 1") : nowHas(played.former, 1);
    reportInfo(text);
    return ExitOk;
}

} // namespace Tool
