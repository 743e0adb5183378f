/*
 * Prints a table of the themes in a base. runThemes fetches the summaries through the invocation,
 * turns them into translated text cells under a header row, and then prints these either with tabs
 * or in aligned columns, depending on whether standard output is a terminal. The widths are
 * measured from the finished cells, so translated headings of another length still line up.
 */
#include "basetool/Commands.h"
#include "basetool/Invocation.h"
#include "basetool/ToolSupport.h"
#include "content/base/ThemeList.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace Tool {

namespace {

// A text as one cell of a line: no tab or line break of its own.
QString cellText(QString text)
{
    // Works on the function's own copy. One space replaces each control character, so a name
    // cannot add a field or a line to the table.
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return text;
}

} // namespace

void describeThemes(CommandLine &line)
{
    line.setDescription(QCoreApplication::translate("zorvenga", "Lists the themes of the base FILE in key order: each theme's key and name,\n"
                                                                "its categories and questions, the values its board offers (at most 7 rows\n"
                                                                "of 6) and whether New game could play it (the rule of check). New game\n"
                                                                "plays theme 1. A key that only categories refer to (a deleted theme left\n"
                                                                "them) is listed too. Columns are aligned on a terminal and separated by\n"
                                                                "tabs otherwise."));
}

int runThemes(const Invocation &call)
{
    const QList<Content::ThemeSummary> themes =
        call.onBase([](Connection &connection) { return Content::listThemes(connection); });

    // "column" and, further down, "playable" tell translators which use of a short word is meant.
    // The header sets the number of columns, so the rows appended below must match its seven
    // cells.
    QList<QStringList> rows{{QCoreApplication::translate("zorvenga", "key", "column"), QCoreApplication::translate("zorvenga", "name", "column"), QCoreApplication::translate("zorvenga", "categories", "column"),
                             QCoreApplication::translate("zorvenga", "questions", "column"), QCoreApplication::translate("zorvenga", "on board", "column"), QCoreApplication::translate("zorvenga", "playable", "column"),
                             QCoreApplication::translate("zorvenga", "note", "column")}};
    for (const Content::ThemeSummary &theme : themes) {
        QStringList notes;
        // The two notes are independent: leftover categories under key 1 get both.
        if (theme.key == 1)
            notes += QCoreApplication::translate("zorvenga", "New game plays it");
        if (!theme.hasRow)
            notes += QCoreApplication::translate("zorvenga", "no theme row: categories a deleted theme left");
        rows.append({QString::number(theme.key), cellText(theme.name), QString::number(theme.categories),
                     QString::number(theme.questions), QString::number(theme.boardValues),
                     theme.playable() ? QCoreApplication::translate("zorvenga", "yes", "playable")
                                      : QCoreApplication::translate("zorvenga", "no", "playable"), notes.join(u"; ")});
    }

    QTextStream out(stdout);
    // A pipe or file receives unpadded cells, and an empty note still leaves its separating tab.
    if (isatty(fileno(stdout)) == 0) {
        for (const QStringList &row : rows)
            out << row.join(u'\t') << "\n";
        return ExitOk;
    }
    // Numbers to the right, texts to the left; the last column runs on.
    QList<qsizetype> widths(rows.first().size(), 0);
    // The header row is measured too, so a column is at least as wide as its heading.
    for (const QStringList &row : rows)
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = qMax(widths[i], row[i].size());
    // Picks the key and the three counts for right alignment by position; moving a cell means
    // changing these numbers as well.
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
        // A row without a note would otherwise end in the padding of the cell before it and the
        // two-space gap.
        while (text.endsWith(u' '))
            text.chop(1);
        out << text << "\n";
    }
    return ExitOk;
}

} // namespace Tool
