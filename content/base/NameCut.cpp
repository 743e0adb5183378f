#include "content/base/NameCut.h"

namespace Content::NameCut {

QString toSize(const QString &text, qsizetype size, bool keepAmpersandPairs)
{
    qsizetype end = 0;
    for (qsizetype counted = 0; end < text.size() && counted < size; ++counted)
        end += (text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate()) ? 2 : 1;
    if (end == text.size())
        return text;
    QString cut = text.left(end);
    if (keepAmpersandPairs) {
        // An odd run of "&" at the end would leave half a pair, shown as a mnemonic.
        qsizetype run = 0;
        while (run < cut.size() && cut[cut.size() - 1 - run] == u'&')
            ++run;
        if (run % 2 == 1)
            cut.chop(1);
    }
    return cut;
}

qsizetype characters(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return count;
}

QString themeName(const QString &name, qsizetype packagePart, qsizetype size, bool &cut)
{
    cut = false;
    // Fewer UTF-16 units than the size means fewer characters too: the common case is free.
    if (name.size() <= size)
        return name;
    if (packagePart <= 0 || packagePart >= name.size()) {
        const QString shorter = toSize(name, size, false);
        cut = shorter.size() != name.size();
        return shorter;
    }
    if (characters(name) <= size)
        return name;
    cut = true;
    const QString round = name.mid(packagePart); // ": round"
    const qsizetype roundCharacters = characters(round);
    if (roundCharacters + 2 > size) // no room for the package: the round's name alone, cut
        return toSize(round.mid(2), size, false);
    QString package = toSize(name.left(packagePart), size - roundCharacters - 1, false);
    while (package.size() > 1 && package.back().isSpace())
        package.chop(1);
    return package + u'…' + round;
}

} // namespace Content::NameCut
