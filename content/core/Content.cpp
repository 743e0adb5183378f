/*
 * Converts names and places between their stored or displayed forms, and counts a package's
 * questions. LineOrigins writes a line number into the translated pattern, and lineOfOrigin()
 * reads it back with an expression built from the same pattern. placeIn() relies on that pair to
 * shorten a line's origin to a number after the source.
 */
#include "content/core/Content.h"

#include "quiz/Captions.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace Content {

QString storedFromShown(const QString &shown)
{
    QString doubled = shown;
    doubled.replace(u'&', QStringLiteral("&&"));
    return doubled;
}

QString storedCategoryName(const Category &category, bool namesAsInBase)
{
    // A stored name is used only while it still shows as the name. If the name has become "A & C"
    // while "A && B" is stored, the stored one is passed over and the result is made from the
    // name.
    if (category.storedName && acceleratorPlainText(*category.storedName) == category.name)
        return *category.storedName;
    return namesAsInBase ? category.name : storedFromShown(category.name);
}

qsizetype Package::questionCount() const
{
    qsizetype count = 0;
    for (const Theme &theme : themes)
        for (const Category &category : theme.categories)
            count += category.questions.size();
    return count;
}

qsizetype Package::disabledCount() const
{
    qsizetype count = 0;
    for (const Theme &theme : themes)
        for (const Category &category : theme.categories)
            for (const Question &question : category.questions)
                count += question.enabled ? 0 : 1;
    return count;
}

QString lineOrigin(qint64 line)
{
    return LineOrigins()(line);
}

LineOrigins::LineOrigins()
{
    const QString pattern = QCoreApplication::translate("zorvenga", "line %1");
    const qsizetype number = pattern.indexOf(QLatin1String("%1"));
    m_before = pattern.left(number);
    // The 2 skips "%1" itself. In a translation without "%1", left(-1) returns the whole text, so
    // the number is put at its end.
    m_after = number < 0 ? QString() : pattern.mid(number + 2);
}

QString LineOrigins::operator()(qint64 line) const
{
    return m_before + QString::number(line) + m_after;
}

std::optional<qint64> lineOfOrigin(const QString &origin)
{
    // The pattern follows the language the origins were made in.
    QString pattern = QRegularExpression::escape(lineOrigin(0));
    pattern.replace(QLatin1String("0"), QLatin1String("(\\d+)"));
    const QRegularExpression expression(QLatin1Char('^') + pattern + QLatin1Char('$'));
    const QRegularExpressionMatch match = expression.match(origin);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

QString firstFewOf(const QStringList &places, bool all)
{
    constexpr qsizetype Few = 5;
    // Five places are all named; of seven, five are named and "2 more" follows.
    if (all || places.size() <= Few)
        return places.join(QStringLiteral("; "));
    return places.mid(0, Few).join(QStringLiteral("; "))
        + QCoreApplication::translate("zorvenga", "; and %n more (--verbose names all)", nullptr, int(places.size() - Few));
}

QString placeIn(const QString &source, const QString &origin, const QString &what)
{
    QString where = source;
    if (const std::optional<qint64> line = lineOfOrigin(origin); line && !where.isEmpty())
        where += u':' + QString::number(*line);
    else if (!origin.isEmpty())
        where += (where.isEmpty() ? QString() : QStringLiteral(": ")) + origin;
    if (what.isEmpty())
        return where;
    return where.isEmpty() ? what : where + QStringLiteral(": ") + what;
}

} // namespace Content
