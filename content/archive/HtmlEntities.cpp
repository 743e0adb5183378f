/*
 * Replaces HTML character references in a string in a single pass from left to right.
 * decodeHtmlEntities looks for each "&", takes the text up to a nearby ";" and turns it into a
 * code point, through numericReference when it begins with "#" and through the hash from
 * entityTable otherwise. Text between replacements is copied over in whole stretches, so whatever
 * is not recognised stays in the output by simply not being skipped. The only state kept between
 * calls is the name table, built on first use and constant afterwards.
 */
#include "content/archive/HtmlEntities.h"

#include <QHash>

#include <algorithm>
#include <optional>

#include <array>

namespace Content {

namespace {

// One row of the name table. The code is a single UTF-16 unit, so a name can only stand for a
// character up to U+FFFF; larger ones are reached by number alone.
struct Entity
{
    const char *name;
    char16_t code;
};

// The character entities of HTML 4 (and XML's apos), the ones plain-text files carry.
constexpr std::array<Entity, 253> Entities{{
    {"quot", 0x22}, {"amp", 0x26}, {"apos", 0x27}, {"lt", 0x3C}, {"gt", 0x3E},
    // Latin-1, U+00A0 to U+00FF in order.
    {"nbsp", 0xA0}, {"iexcl", 0xA1}, {"cent", 0xA2}, {"pound", 0xA3}, {"curren", 0xA4}, {"yen", 0xA5},
    {"brvbar", 0xA6}, {"sect", 0xA7}, {"uml", 0xA8}, {"copy", 0xA9}, {"ordf", 0xAA}, {"laquo", 0xAB},
    {"not", 0xAC}, {"shy", 0xAD}, {"reg", 0xAE}, {"macr", 0xAF}, {"deg", 0xB0}, {"plusmn", 0xB1},
    {"sup2", 0xB2}, {"sup3", 0xB3}, {"acute", 0xB4}, {"micro", 0xB5}, {"para", 0xB6}, {"middot", 0xB7},
    {"cedil", 0xB8}, {"sup1", 0xB9}, {"ordm", 0xBA}, {"raquo", 0xBB}, {"frac14", 0xBC}, {"frac12", 0xBD},
    {"frac34", 0xBE}, {"iquest", 0xBF}, {"Agrave", 0xC0}, {"Aacute", 0xC1}, {"Acirc", 0xC2}, {"Atilde", 0xC3},
    {"Auml", 0xC4}, {"Aring", 0xC5}, {"AElig", 0xC6}, {"Ccedil", 0xC7}, {"Egrave", 0xC8}, {"Eacute", 0xC9},
    {"Ecirc", 0xCA}, {"Euml", 0xCB}, {"Igrave", 0xCC}, {"Iacute", 0xCD}, {"Icirc", 0xCE}, {"Iuml", 0xCF},
    {"ETH", 0xD0}, {"Ntilde", 0xD1}, {"Ograve", 0xD2}, {"Oacute", 0xD3}, {"Ocirc", 0xD4}, {"Otilde", 0xD5},
    {"Ouml", 0xD6}, {"times", 0xD7}, {"Oslash", 0xD8}, {"Ugrave", 0xD9}, {"Uacute", 0xDA}, {"Ucirc", 0xDB},
    {"Uuml", 0xDC}, {"Yacute", 0xDD}, {"THORN", 0xDE}, {"szlig", 0xDF}, {"agrave", 0xE0}, {"aacute", 0xE1},
    {"acirc", 0xE2}, {"atilde", 0xE3}, {"auml", 0xE4}, {"aring", 0xE5}, {"aelig", 0xE6}, {"ccedil", 0xE7},
    {"egrave", 0xE8}, {"eacute", 0xE9}, {"ecirc", 0xEA}, {"euml", 0xEB}, {"igrave", 0xEC}, {"iacute", 0xED},
    {"icirc", 0xEE}, {"iuml", 0xEF}, {"eth", 0xF0}, {"ntilde", 0xF1}, {"ograve", 0xF2}, {"oacute", 0xF3},
    {"ocirc", 0xF4}, {"otilde", 0xF5}, {"ouml", 0xF6}, {"divide", 0xF7}, {"oslash", 0xF8}, {"ugrave", 0xF9},
    {"uacute", 0xFA}, {"ucirc", 0xFB}, {"uuml", 0xFC}, {"yacute", 0xFD}, {"thorn", 0xFE}, {"yuml", 0xFF},
    // Latin Extended, spacing modifiers, punctuation.
    {"OElig", 0x152}, {"oelig", 0x153}, {"Scaron", 0x160}, {"scaron", 0x161}, {"Yuml", 0x178},
    {"fnof", 0x192}, {"circ", 0x2C6}, {"tilde", 0x2DC}, {"ensp", 0x2002}, {"emsp", 0x2003},
    {"thinsp", 0x2009}, {"zwnj", 0x200C}, {"zwj", 0x200D}, {"lrm", 0x200E}, {"rlm", 0x200F},
    {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"sbquo", 0x201A},
    {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E}, {"dagger", 0x2020}, {"Dagger", 0x2021},
    {"bull", 0x2022}, {"hellip", 0x2026}, {"permil", 0x2030}, {"prime", 0x2032}, {"Prime", 0x2033},
    {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"oline", 0x203E}, {"frasl", 0x2044}, {"euro", 0x20AC},
    // Greek.
    {"Alpha", 0x391}, {"Beta", 0x392}, {"Gamma", 0x393}, {"Delta", 0x394}, {"Epsilon", 0x395},
    {"Zeta", 0x396}, {"Eta", 0x397}, {"Theta", 0x398}, {"Iota", 0x399}, {"Kappa", 0x39A},
    {"Lambda", 0x39B}, {"Mu", 0x39C}, {"Nu", 0x39D}, {"Xi", 0x39E}, {"Omicron", 0x39F},
    {"Pi", 0x3A0}, {"Rho", 0x3A1}, {"Sigma", 0x3A3}, {"Tau", 0x3A4}, {"Upsilon", 0x3A5},
    {"Phi", 0x3A6}, {"Chi", 0x3A7}, {"Psi", 0x3A8}, {"Omega", 0x3A9},
    {"alpha", 0x3B1}, {"beta", 0x3B2}, {"gamma", 0x3B3}, {"delta", 0x3B4}, {"epsilon", 0x3B5},
    {"zeta", 0x3B6}, {"eta", 0x3B7}, {"theta", 0x3B8}, {"iota", 0x3B9}, {"kappa", 0x3BA},
    {"lambda", 0x3BB}, {"mu", 0x3BC}, {"nu", 0x3BD}, {"xi", 0x3BE}, {"omicron", 0x3BF},
    {"pi", 0x3C0}, {"rho", 0x3C1}, {"sigmaf", 0x3C2}, {"sigma", 0x3C3}, {"tau", 0x3C4},
    {"upsilon", 0x3C5}, {"phi", 0x3C6}, {"chi", 0x3C7}, {"psi", 0x3C8}, {"omega", 0x3C9},
    {"thetasym", 0x3D1}, {"upsih", 0x3D2}, {"piv", 0x3D6},
    // Letter-like symbols, arrows, mathematics, shapes.
    {"weierp", 0x2118}, {"image", 0x2111}, {"real", 0x211C}, {"trade", 0x2122}, {"alefsym", 0x2135},
    {"larr", 0x2190}, {"uarr", 0x2191}, {"rarr", 0x2192}, {"darr", 0x2193}, {"harr", 0x2194},
    {"crarr", 0x21B5}, {"lArr", 0x21D0}, {"uArr", 0x21D1}, {"rArr", 0x21D2}, {"dArr", 0x21D3},
    {"hArr", 0x21D4}, {"forall", 0x2200}, {"part", 0x2202}, {"exist", 0x2203}, {"empty", 0x2205},
    {"nabla", 0x2207}, {"isin", 0x2208}, {"notin", 0x2209}, {"ni", 0x220B}, {"prod", 0x220F},
    {"sum", 0x2211}, {"minus", 0x2212}, {"lowast", 0x2217}, {"radic", 0x221A}, {"prop", 0x221D},
    {"infin", 0x221E}, {"ang", 0x2220}, {"and", 0x2227}, {"or", 0x2228}, {"cap", 0x2229},
    {"cup", 0x222A}, {"int", 0x222B}, {"there4", 0x2234}, {"sim", 0x223C}, {"cong", 0x2245},
    {"asymp", 0x2248}, {"ne", 0x2260}, {"equiv", 0x2261}, {"le", 0x2264}, {"ge", 0x2265},
    {"sub", 0x2282}, {"sup", 0x2283}, {"nsub", 0x2284}, {"sube", 0x2286}, {"supe", 0x2287},
    {"oplus", 0x2295}, {"otimes", 0x2297}, {"perp", 0x22A5}, {"sdot", 0x22C5}, {"lceil", 0x2308},
    {"rceil", 0x2309}, {"lfloor", 0x230A}, {"rfloor", 0x230B}, {"lang", 0x2329}, {"rang", 0x232A},
    {"loz", 0x25CA}, {"spades", 0x2660}, {"clubs", 0x2663}, {"hearts", 0x2665}, {"diams", 0x2666},
}};

// Windows-1252 from 0x80 to 0x9F; 0 where it has no character.
constexpr std::array<char16_t, 32> Windows1252C1{
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// These two lengths bound the search for ";" in decodeHtmlEntities. A longer name added to the
// table would never be found unless LongestName grows with it.
constexpr qsizetype LongestName = 8; // "thetasym"
constexpr qsizetype LongestNumber = 8; // "#1114111", "#x10FFFF"

// The hash is filled once, on the first call, and handed out by reference, so iterators from
// separate calls belong to the same container and may be compared. Keys keep their case: "dagger"
// and "Dagger" are different characters.
const QHash<QString, char16_t> &entityTable()
{
    static const QHash<QString, char16_t> table = [] {
        QHash<QString, char16_t> names;
        names.reserve(qsizetype(Entities.size()));
        for (const Entity &entity : Entities)
            names.insert(QString::fromLatin1(entity.name), entity.code);
        return names;
    }();
    return table;
}

// The code point of a numeric reference's digits ("#1111", "#x457"); none when it is no
// character (zero, a surrogate, past U+10FFFF).
std::optional<char32_t> numericReference(QStringView body)
{
    bool ok = false;
    // The body must be non-empty and start with "#", which the caller has checked. The size test
    // keeps a lone "#" from being read past its end.
    const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
    const QStringView digits = body.sliced(hex ? 2 : 1);
    // Catches "#" and "#x" with nothing after them before digits[0] is read.
    if (digits.isEmpty() || !(digits[0].isDigit() || (hex && digits[0].isLetter())))
        return std::nullopt;
    // For "#x457" the digits "457" are read in base 16 and give 1111, the same character as
    // "#1111". A stray letter, as in "#12z", clears ok.
    const uint value = digits.toUInt(&ok, hex ? 16 : 10);
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    // 150 is 0x96, so entry 22 gives U+2013, an en dash. 129 has a 0 in the table and falls
    // through to be returned unchanged as U+0081.
    if (value >= 0x80 && value <= 0x9F && Windows1252C1[value - 0x80] != 0)
        return Windows1252C1[value - 0x80];
    return char32_t(value);
}

} // namespace

QString decodeHtmlEntities(const QString &text)
{
    qsizetype amp = text.indexOf(u'&');
    if (amp < 0)
        return text;
    QString out;
    // A replacement is shorter than its reference ("&lt;" is four units and becomes one), so the
    // result never outgrows this reservation.
    out.reserve(text.size());
    // Everything in text before this index is already in out, either copied or replaced.
    qsizetype copied = 0;
    for (; amp >= 0; amp = text.indexOf(u'&', amp + 1)) {
        // The ";" may stand at most at amp + 9, which leaves room for a body of eight characters.
        // Longer bodies, such as a number padded with many zeros, stay as written, and a text full
        // of "&" is still scanned in linear time.
        const qsizetype limit = std::min(text.size(), amp + 2 + std::max(LongestName, LongestNumber));
        qsizetype semicolon = -1;
        for (qsizetype i = amp + 1; i < limit; ++i) {
            if (text[i] == u';') {
                semicolon = i;
                break;
            }
            // A space, another "&" or other punctuation ends the attempt, so "a & b;" is no
            // reference. In "&&amp;" the first "&" is given up here and the second is tried on its
            // own.
            if (!text[i].isLetterOrNumber() && text[i] != u'#')
                break;
        }
        // Continuing leaves copied where it was, so this "&" goes out with the next stretch of
        // plain text. The later continues rely on the same.
        if (semicolon < 0)
            continue;
        const QStringView body = QStringView(text).sliced(amp + 1, semicolon - amp - 1);
        // "&;" has an empty body, and body[0] below needs at least one character.
        if (body.isEmpty())
            continue;
        char32_t code = 0;
        if (body[0] == u'#') {
            const std::optional<char32_t> number = numericReference(body);
            if (!number)
                continue;
            code = *number;
        } else {
            const auto found = entityTable().constFind(body.toString());
            if (found == entityTable().constEnd())
                continue;
            code = *found;
        }
        // The plain text since the last replacement goes first, to keep the order.
        out.append(QStringView(text).sliced(copied, amp - copied));
        // Only numeric references get here with a code above U+FFFF: "&#128512;" becomes the pair
        // D83D DE00.
        if (QChar::requiresSurrogates(code)) {
            out.append(QChar(QChar::highSurrogate(code)));
            out.append(QChar(QChar::lowSurrogate(code)));
        } else {
            out.append(QChar(char16_t(code)));
        }
        copied = semicolon + 1;
        // The search resumes after the ";", in the source and not in the output, so a produced "&"
        // is not read again: "&amp;lt;" becomes "&lt;" and not "<".
        amp = semicolon;
    }
    // Any replacement sets copied above zero, so zero means none was made and the text is returned
    // as it came.
    if (copied == 0)
        return text;
    // The tail after the last reference; it is empty when the text ends with one.
    out.append(QStringView(text).sliced(copied));
    return out;
}

} // namespace Content
