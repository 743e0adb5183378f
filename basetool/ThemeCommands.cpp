// The commands that show and manage the themes of a base: themes, play, rename, remove.

#include "basetool/Commands.h"
#include "basetool/ToolSupport.h"
#include "content/ThemeChanges.h"
#include "content/ThemeList.h"
#include "data/Connection.h"
#include "data/Error.h"

#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace Tool {

namespace {

using Content::ThemeChanges::Holder;

// A theme's key given on the command line.
qint64 keyArgument(const QString &text)
{
    // toLongLong reports failure through ok: empty text, "3x" or a number beyond 64 bits is
    // refused. A negative key such as -3 passes, because it is a whole number; whether a theme has
    // it is for the later call to find out.
    bool ok = false;
    const qint64 key = text.toLongLong(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("a theme's key is a whole number, not '%1'").arg(text));
    return key;
}

// Runs work on the open base at path; an error names the file. A write needs a base that
// can be written.
template<typename Work>
auto onBase(const QString &path, bool writes, Work work)
{
    // Stands outside the try because its message already carries the path; inside, the catch would
    // put the path in front a second time.
    if (!QFileInfo::exists(path))
        throw Error(QStringLiteral("%1: no such file").arg(path));
    try {
        Connection connection(path);
        connection.open();
        // Thrown inside the try, so the message gets its path from the catch below.
        if (writes && !connection.isChangeable())
            throw Error(QStringLiteral("the base is read-only (write-protected)"));
        // The plain auto return type hands the result out by value. It must not point into the
        // connection, which is destroyed on leaving the block.
        return work(connection);
    } catch (const Error &e) {
        // By the time this handler runs, unwinding has already destroyed the connection.
        throw Error(QStringLiteral("%1: %2").arg(path, e.message()));
    }
}

// Only a count of 1 takes the singular: 0 gives "0 categories".
QString plural(qint64 count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// A text as one cell of a line: no tab or line break of its own.
QString cellText(QString text)
{
    // Each control character becomes one space, so the length stays the same. Without this a tab
    // in a theme's name would shift the later columns of the tab-separated output, and a line
    // break would split the row.
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return text;
}

} // namespace

// Reads the summaries in one go, turns them into rows of text with the header first, and only then
// chooses the layout. Both layouts print the same rows.
int runThemes(const QStringList &args)
{
    CommandLine line(QStringLiteral("themes"), QStringLiteral("FILE"),
                     QStringLiteral("Lists the themes of the base FILE in key order: each theme's key and name,\n"
                                    "its categories and questions, the values its board offers (at most 7 rows\n"
                                    "of 6) and whether New game could play it (the rule of check). New game\n"
                                    "plays theme 1. A key that only categories refer to (a deleted theme left\n"
                                    "them) is listed too. Columns are aligned on a terminal and separated by\n"
                                    "tabs otherwise."));
    // parse returns false only after it has printed the help, which counts as success; wrong usage
    // leaves as an exception.
    if (!line.parse(args, 1, 1))
        return ExitOk;
    const QString path = line.positional().at(0);
    const QList<Content::ThemeSummary> themes =
        onBase(path, false, [](Connection &connection) { return Content::listThemes(connection); });

    // The header is an ordinary row: it takes part in the width calculation, and it keeps
    // rows.first() valid when the base has no themes. A row added below needs the same seven cells
    // in the same order.
    QList<QStringList> rows{{QStringLiteral("key"), QStringLiteral("name"), QStringLiteral("categories"),
                             QStringLiteral("questions"), QStringLiteral("on board"), QStringLiteral("playable"),
                             QStringLiteral("note")}};
    for (const Content::ThemeSummary &theme : themes) {
        QStringList notes;
        // Both notes can apply at once, when only categories are left under key 1; they are then
        // joined with "; ".
        if (theme.key == 1)
            notes += QStringLiteral("New game plays it");
        if (!theme.hasRow)
            notes += QStringLiteral("no theme row: categories a deleted theme left");
        rows.append({QString::number(theme.key), cellText(theme.name), QString::number(theme.categories),
                     QString::number(theme.questions), QString::number(theme.boardValues),
                     theme.playable() ? QStringLiteral("yes") : QStringLiteral("no"), notes.join(u"; ")});
    }

    QTextStream out(stdout);
    // Output to a pipe or a file gets bare tabs. An empty note still leaves its tab, so a reader
    // finds seven fields on each line.
    if (isatty(fileno(stdout)) == 0) {
        for (const QStringList &row : rows)
            out << row.join(u'\t') << "\n";
        return ExitOk;
    }
    // Numbers to the right, texts to the left; the last column runs on.
    QList<qsizetype> widths(rows.first().size(), 0);
    // widths has one entry per header cell, so a row longer than the header would index past its
    // end.
    for (const QStringList &row : rows)
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = qMax(widths[i], row[i].size());
    // Columns 0, 2, 3 and 4 are the key, categories, questions and "on board" counts. This must
    // change together with the order of the cells above.
    const auto isNumber = [](qsizetype column) { return column == 0 || (column >= 2 && column <= 4); };
    for (const QStringList &row : rows) {
        QString text;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += QStringLiteral("  ");
            if (i == row.size() - 1)
                text += row[i];
            else
                text += isNumber(i) ? row[i].rightJustified(widths[i]) : row[i].leftJustified(widths[i]);
        }
        // An empty note leaves the padding and the gap before it at the end of the line: "yes"
        // padded to the 8 of "playable", plus 2, makes 7 spaces to drop.
        while (text.endsWith(u' '))
            text.chop(1);
        out << text << "\n";
    }
    return ExitOk;
}

// Asks for a writable base even when N is 1, since onBase makes that check before play is called.
int runPlay(const QStringList &args)
{
    CommandLine line(QStringLiteral("play"), QStringLiteral("FILE N"),
                     QStringLiteral("Makes theme N the one New game plays: keys 1 and N change places, each\n"
                                    "with its categories, in one transaction. 'zorvenga-base themes FILE'\n"
                                    "lists the keys."));
    if (!line.parse(args, 2, 2))
        return ExitOk;
    const QString path = line.positional().at(0);
    const qint64 key = keyArgument(line.positional().at(1));
    const Content::ThemeChanges::Played played = onBase(
        path, true, [key](Connection &connection) { return Content::ThemeChanges::play(connection.handle(), key); });
    // With key 1 there is no exchange to describe, only the theme that already holds the key.
    if (key == 1) {
        reportInfo(QStringLiteral("%1: %2 already is the theme New game plays").arg(path, played.chosen.text()));
        return ExitOk;
    }
    // from is the key before the exchange and holder.key the one after it. The name and the key go
    // in with one arg call, so a name containing "%2" is left alone.
    const auto nowHas = [](const Holder &holder, qint64 from) {
        if (holder.hasRow)
            return QStringLiteral("theme \"%1\" now has key %2").arg(holder.name, QString::number(holder.key));
        return QStringLiteral("the %1 that no theme had under key %2 now %3 key %4")
            .arg(plural(holder.categories, "category", "categories"))
            .arg(from)
            .arg(QLatin1String(holder.categories == 1 ? "has" : "have"))
            .arg(holder.key);
    };
    // For "play FILE 3" the chosen holder now has key 1 and the former one key 3: theme "A" now
    // has key 1, the theme New game plays; theme "B" now has key 3.
    QString text = QStringLiteral("%1: %2, the theme New game plays; ").arg(path, nowHas(played.chosen, key));
    text += played.former.isEmpty() ? QStringLiteral("no theme had key 1") : nowHas(played.former, 1);
    reportInfo(text);
    return ExitOk;
}

// NAME is a single argument, so a name with spaces has to be quoted in the shell; unquoted, its
// words exceed the count of three and parse throws.
int runRename(const QStringList &args)
{
    CommandLine line(QStringLiteral("rename"), QStringLiteral("FILE N NAME"),
                     QStringLiteral("Gives theme N the name NAME, cut to the size of the name's column (50\n"
                                    "characters in the game's base), and says when it was cut."));
    if (!line.parse(args, 3, 3))
        return ExitOk;
    const QString path = line.positional().at(0);
    const qint64 key = keyArgument(line.positional().at(1));
    const QString name = line.positional().at(2);
    // Capturing by reference is sound here because onBase runs the lambda before it returns.
    const Content::ThemeChanges::Renamed renamed = onBase(path, true, [&](Connection &connection) {
        return Content::ThemeChanges::rename(connection.handle(), key, name);
    });
    // Shows the name as stored, which may be shorter than the one typed.
    QString text = QStringLiteral("%1: theme %2 is now named \"%3\"").arg(path, QString::number(key), renamed.name);
    if (renamed.cut)
        text += QStringLiteral(" (cut to the column's %1 characters)").arg(renamed.size);
    reportInfo(text);
    return ExitOk;
}

// Works in three steps that must keep this order: read the keys, remove them in one call, report
// what the call returned.
int runRemove(const QStringList &args)
{
    CommandLine line(QStringLiteral("remove"), QStringLiteral("FILE N..."),
                     QStringLiteral("Removes the themes N... with their categories and questions, all in one\n"
                                    "transaction: when one of them is not there, nothing is removed. A key\n"
                                    "that only categories refer to (a deleted theme left them) removes those.\n"
                                    "Without theme 1, New game finds nothing until a theme gets key 1\n"
                                    "('zorvenga-base play FILE N')."));
    // The -1 means no upper limit. The minimum of 2 guarantees a path for takeFirst and at least
    // one key after it.
    if (!line.parse(args, 2, -1))
        return ExitOk;
    QStringList positional = line.positional();
    const QString path = positional.takeFirst();
    QList<qint64> keys;
    // A malformed key throws here, before the base is opened, so the good keys beside it are not
    // removed either.
    for (const QString &text : positional)
        keys.append(keyArgument(text));
    const QList<Holder> removed = onBase(
        path, true, [&](Connection &connection) { return Content::ThemeChanges::remove(connection.handle(), keys); });
    // Reached only when the whole removal succeeded, so these lines never describe a change that
    // was refused.
    for (const Holder &holder : removed) {
        const QString held = QStringLiteral("%1 and %2").arg(plural(holder.categories, "category", "categories"),
                                                             plural(holder.questions, "question", "questions"));
        if (holder.hasRow)
            reportInfo(QStringLiteral("%1: removed theme %2 \"%3\" with %4")
                           .arg(path, QString::number(holder.key), holder.name, held));
        else
            reportInfo(QStringLiteral("%1: removed %2 that no theme had under key %3")
                           .arg(path, held, QString::number(holder.key)));
        // Checked for either kind of holder, after its own line has been printed.
        if (holder.key == 1)
            reportInfo(QStringLiteral("%1: New game will find nothing until a theme gets key 1 "
                                      "('zorvenga-base play %1 N')").arg(path));
    }
    return ExitOk;
}

} // namespace Tool
