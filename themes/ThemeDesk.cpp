/*
 * Carries out the reads and changes that the themes window asks of a base, and turns each result
 * into a translated sentence. The reads and the changes play, rename and remove go through
 * Content::onBase, whose second argument is true for writing; export, sheet and check hand the
 * base's path to the library instead. A change runs first, then changed() is emitted, then the
 * sentence is built from what the library returned. An Error thrown on the way passes to the
 * caller before changed() is emitted.
 */
#include "themes/ThemeDesk.h"

#include "content/base/BaseAccess.h"
#include "content/base/ThemeChanges.h"
#include "content/formats/Export.h"
#include "content/sheet/SheetWriter.h"
#include "data/Connection.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Words what sits under a key for the sentences of play and remove. A key without a theme row has
// no name to give, so its categories are counted instead; translate fills %n and arg then fills
// %1.
QString holderText(const Content::ThemeChanges::Holder &holder)
{
    if (holder.hasRow)
        return QCoreApplication::translate("zorvenga", "theme %1 \"%2\"").arg(holder.key).arg(holder.name);
    return QCoreApplication::translate("zorvenga", "the %n category(ies) that no theme had under key %1", nullptr,
                                       int(holder.categories))
        .arg(holder.key);
}

} // namespace

ThemeDesk::ThemeDesk(QString basePath, QObject *parent) : QObject(parent), m_basePath(std::move(basePath)) {}

// The auto return type is deduced from this body, so the definition has to stay above play, rename
// and remove. The handle passed to work belongs to the connection and must not be kept after the
// call.
template<typename Work>
auto ThemeDesk::writing(Work work)
{
    return Content::onBase(m_basePath, true, [&](Connection &connection) { return work(connection.handle()); });
}

QList<Content::ThemeSummary> ThemeDesk::themes() const
{
    return Content::onBase(m_basePath, false, [](Connection &connection) { return Content::listThemes(connection); });
}

BoardPicture ThemeDesk::board(qint64 key) const
{
    return Content::onBase(m_basePath, false, [key](Connection &connection) { return BoardPicture::read(connection, key); });
}

QuestionPicture ThemeDesk::question(qint64 id) const
{
    return Content::onBase(m_basePath, false, [id](Connection &connection) { return QuestionPicture::read(connection, id); });
}

QString ThemeDesk::play(qint64 key)
{
    const auto played = writing([key](sqlite3 *db) { return Content::ThemeChanges::play(db, key); });
    // The key is the one before the change. For key 1 nothing has moved, so changed() is not
    // emitted and no reload follows; a refusal would already have been thrown above.
    if (key == 1)
        return QCoreApplication::translate("zorvenga", "%1 already is the theme New game plays").arg(holderText(played.chosen));
    emit changed();
    QString text = QCoreApplication::translate("zorvenga", "%1 now has key 1: New game plays it").arg(holderText(played.chosen));
    // The former holder is empty when key 1 was free; otherwise the sentence also tells where it
    // went.
    if (!played.former.isEmpty())
        text += QLatin1Char(' ')
            + QCoreApplication::translate("zorvenga", "(%1 now has key %2)").arg(holderText(played.former)).arg(played.former.key);
    return text;
}

QString ThemeDesk::rename(qint64 key, const QString &name)
{
    const auto renamed = writing([&](sqlite3 *db) { return Content::ThemeChanges::rename(db, key, name); });
    emit changed();
    QString text = QCoreApplication::translate("zorvenga", "theme %1 is now named \"%2\"").arg(key).arg(renamed.name);
    // The name told is the stored one, which may be shorter than the name asked for.
    if (renamed.cut)
        text += QLatin1Char(' ') + QCoreApplication::translate("zorvenga", "(cut to the column's %n character(s))", nullptr, int(renamed.size));
    return text;
}

QString ThemeDesk::removalQuestion(const QList<Content::ThemeSummary> &themes) const
{
    QStringList named;
    for (const Content::ThemeSummary &theme : themes) {
        const QString holds = QCoreApplication::translate("zorvenga", "%n question(s)", nullptr, int(theme.questions));
        // Name and count go in through one arg call, so a theme named "%3" is shown as it is and
        // not taken for the place of the count.
        named += theme.hasRow ? QCoreApplication::translate("zorvenga", "%1 \"%2\" (%3)").arg(theme.key).arg(theme.name, holds)
                              : QCoreApplication::translate("zorvenga", "%1, categories of a deleted theme (%2)").arg(theme.key).arg(holds);
    }
    QString text = QCoreApplication::translate("zorvenga", "Remove %n theme(s) with their categories and questions?", nullptr, int(themes.size()))
        + QStringLiteral("\n\n") + named.join(QLatin1Char('\n'));
    for (const Content::ThemeSummary &theme : themes)
        if (theme.key == 1)
            text += QStringLiteral("\n\n") + QCoreApplication::translate("zorvenga", "New game will find nothing until another theme is played.");
    return text;
}

QString ThemeDesk::remove(const QList<qint64> &keys)
{
    const auto removed = writing([&](sqlite3 *db) { return Content::ThemeChanges::remove(db, keys); });
    emit changed();
    QStringList texts;
    for (const auto &holder : removed)
        texts += QCoreApplication::translate("zorvenga", "removed %1 with %2").arg(holderText(holder), QCoreApplication::translate("zorvenga", "%n question(s)", nullptr, int(holder.questions)));
    return texts.join(QStringLiteral("; "));
}

QString ThemeDesk::exportTo(const QString &out, const QList<qint64> &keys)
{
    // The suffix alone picks the format, and one that is not known is refused before the export
    // begins.
    const Content::ExportFormat *format = Content::exportFormatOf(out);
    if (!format)
        throw Error(messageAt(out, Content::exportSuffixesHelp()));
    Content::ExportCounts counts;
    Content::exportThemes(m_basePath, out, *format, keys, nullptr, &counts);
    return Content::exportReport(out, *format, counts);
}

QString ThemeDesk::sheet(const QString &out, qint64 key)
{
    const int pages = Content::writeSheet(m_basePath, out, key);
    return QCoreApplication::translate("zorvenga", "%1: the host's sheet of theme %2, %n page(s)", nullptr, pages).arg(out).arg(key);
}

Content::CheckReport ThemeDesk::check() const
{
    return Content::checkBase(m_basePath);
}
