/*
 * Turns a cell's text into a flag and a flag into text. The two layers of optional keep apart a
 * cell that says nothing (std::nullopt) and one that says NULL (a Flag without a value).
 */
#include "content/core/EnabledCell.h"

#include <array>

namespace Content {

namespace {

struct Word
{
    const char16_t *text;
    bool yes;
};

constexpr std::array<Word, 18> Words{{
    {u"1", true}, {u"yes", true}, {u"true", true}, {u"on", true}, {u"да", true}, {u"истина", true},
    {u"вкл", true}, {u"+", true}, {u"y", true},
    {u"0", false}, {u"no", false}, {u"false", false}, {u"off", false}, {u"нет", false}, {u"ложь", false},
    {u"выкл", false}, {u"-", false}, {u"n", false},
}};

const QString NullWord = QStringLiteral("null");

} // namespace

std::optional<Flag> enabledCell(const QString &cell)
{
    QString value = cell.trimmed().toLower();
    if (value.isEmpty())
        return std::nullopt;
    value.replace(u'ё', u'е');
    for (const Word &word : Words)
        if (value == QStringView(word.text))
            return Flag(word.yes ? 1 : 0);
    // The result holds a value, an empty Flag; std::nullopt here would read as a cell that says
    // nothing.
    if (value == NullWord)
        return Flag();
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // "2" gives Flag(2); "2.5" or a number too large for qint64 leaves ok false.
    if (ok)
        return Flag(number);
    return std::nullopt;
}

QString enabledCellText(Flag flag)
{
    return flag ? QString::number(*flag) : NullWord;
}

} // namespace Content
