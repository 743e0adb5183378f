/*
 * Gives a chosen theme key 1, the key New game plays, by having it change places with the present
 * holder. runPlay reads the key, runs ThemeChanges::play on the open base and builds one sentence
 * from the two holders it returns.
 */
#include "basetool/Commands.h"
#include "basetool/Invocation.h"
#include "basetool/ToolSupport.h"
#include "content/base/ThemeChanges.h"
#include <QCoreApplication>

namespace Tool {

void describePlay(CommandLine &line)
{
    line.setDescription(QCoreApplication::translate("zorvenga", "Makes theme N the one New game plays: keys 1 and N change places, each\n"
                                                                "with its categories, in one transaction. 'zorvenga-base themes FILE'\n"
                                                                "lists the keys."));
}

int runPlay(const Invocation &call)
{
    const qint64 key = themeKeyArgument(call.arguments().at(0));
    const Content::ThemeChanges::Played played =
        call.onBase([key](Connection &connection) { return Content::ThemeChanges::play(connection.handle(), key); });
    const QString &path = call.base();
    // play has run by now even for key 1, since its result supplies the text that names the theme.
    if (key == 1) {
        reportInfo(QCoreApplication::translate("zorvenga", "%1: %2 already is the theme New game plays").arg(path, played.chosen.text()));
        return ExitOk;
    }
    // Tells where one side of the exchange ended up: holder.key is the new key, from the old one.
    // A holder without a theme row has no name to show, so its categories are counted instead.
    const auto nowHas = [](const Content::ThemeChanges::Holder &holder, qint64 from) {
        if (holder.hasRow)
            return QCoreApplication::translate("zorvenga", "theme \"%1\" now has key %2").arg(holder.name, QString::number(holder.key));
        return QCoreApplication::translate("zorvenga", "the %n categor(y|ies) that no theme had under key %1 now (has|have) key %2",
                                           nullptr, int(holder.categories))
            .arg(from)
            .arg(holder.key);
    };
    QString text = QCoreApplication::translate("zorvenga", "%1: %2, the theme New game plays; ").arg(path, nowHas(played.chosen, key));
    // The former holder had key 1 before the exchange, hence the fixed 1.
    text += played.former.isEmpty() ? QCoreApplication::translate("zorvenga", "no theme had key 1") : nowHas(played.former, 1);
    reportInfo(text);
    return ExitOk;
}

} // namespace Tool
