/*
 * Deletes themes by key, together with what hangs on them, and reports each removed holder.
 * runRemove turns the arguments into keys, hands the whole list to a single ThemeChanges::remove
 * call, and then prints from the list that call returns. Nothing is reported until the removal has
 * succeeded, because a failure leaves as an exception before the loop.
 */
#include "basetool/Commands.h"
#include "basetool/Invocation.h"
#include "basetool/ToolSupport.h"
#include "content/base/ThemeChanges.h"
#include <QCoreApplication>

namespace Tool {

void describeRemove(CommandLine &line)
{
    line.setDescription(QCoreApplication::translate("zorvenga", "Removes the themes N... with their categories and questions, all in one\n"
                                                                "transaction: when one of them is not there, nothing is removed. A key\n"
                                                                "that only categories refer to (a deleted theme left them) removes those.\n"
                                                                "Without theme 1, New game finds nothing until a theme gets key 1\n"
                                                                "('zorvenga-base play FILE N')."));
}

int runRemove(const Invocation &call)
{
    QList<qint64> keys;
    // The keys are converted before the base is asked for any change, so with "3 x" the UsageError
    // for x comes before theme 3 could be removed.
    for (const QString &text : call.arguments())
        keys.append(themeKeyArgument(text));
    const QList<Content::ThemeChanges::Holder> removed =
        call.onBase([&](Connection &connection) { return Content::ThemeChanges::remove(connection.handle(), keys); });
    const QString &path = call.base();
    for (const Content::ThemeChanges::Holder &holder : removed) {
        // The third argument of translate sets this phrase apart from the same English words under
        // "removed" below. The one follows "with", the other is the object of the verb, and a
        // language with cases may need two forms.
        const QString held = QCoreApplication::translate("zorvenga", "%1 and %2", "with")
                                 .arg(QCoreApplication::translate("zorvenga", "%n categor(y|ies)", "with", int(holder.categories)),
                                      QCoreApplication::translate("zorvenga", "%n question(s)", "with", int(holder.questions)));
        if (holder.hasRow)
            reportInfo(QCoreApplication::translate("zorvenga", "%1: removed theme %2 \"%3\" with %4")
                           .arg(path, QString::number(holder.key), holder.name, held));
        else
            reportInfo(QCoreApplication::translate("zorvenga", "%1: removed %2 that no theme had under key %3")
                           .arg(path,
                                QCoreApplication::translate("zorvenga", "%1 and %2", "removed")
                                    .arg(QCoreApplication::translate("zorvenga", "%n categor(y|ies)", "removed", int(holder.categories)),
                                         QCoreApplication::translate("zorvenga", "%n question(s)", "removed", int(holder.questions))),
                                QString::number(holder.key)));
        // Applies to a holder with or without a theme row. The path fills both places marked %1,
        // so the suggested command can be copied as it stands.
        if (holder.key == 1)
            reportInfo(QCoreApplication::translate("zorvenga", "%1: New game will find nothing until a theme gets key 1 "
                                      "('zorvenga-base play %1 N')").arg(path));
    }
    return ExitOk;
}

} // namespace Tool
