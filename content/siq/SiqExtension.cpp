/*
 * Carries what a package's plain XML cannot give back, such as nulls, unusual flags, costs out of
 * range and text with characters XML forbids, as one line of text. The of() functions compare a
 * model object with what a reader would make of its XML and note only the differences. text()
 * writes these as fields and parse() reads them again, so the two must agree on names and
 * separators. The applyTo() functions then lay the notes over an object already filled from the
 * XML.
 */
#include "content/siq/SiqExtension.h"

#include "data/Sqlite.h"
#include "quiz/Captions.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace Content {

namespace {

const QString Prefix = QStringLiteral("zorvenga:");

// Percent-encoding leaves plain ASCII without semicolons, equals signs or spaces, so a stored text
// can neither split a field nor lose its ends to trimming: "a; b" becomes "a%3B%20b".
QString encoded(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QString decoded(const QString &field)
{
    const QByteArray utf8 = QByteArray::fromPercentEncoding(field.toLatin1());
    return storedText(utf8.constData(), utf8.size()); // a leading U+FEFF kept
}

} // namespace

bool SiqExtension::xmlHolds(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        // A proper surrogate pair is one character beyond U+FFFF and is stepped over whole; half a
        // pair on its own cannot be written as XML.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (QChar::isSurrogate(c))
            return false;
    }
    return true;
}

bool SiqExtension::enabledByContent(const QString &questionText)
{
    return !questionText.trimmed().isEmpty();
}

// Fits a cost into 32 bits, with -1 for none: 3000000000 becomes 2147483647. of() sees that the
// two differ and notes the exact cost.
qint64 SiqExtension::priceOf(std::optional<qint64> cost)
{
    if (!cost)
        return -1;
    return std::clamp<qint64>(*cost, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

SiqExtension SiqExtension::of(const Question &question)
{
    SiqExtension extension;
    const Flag flag = question.flag();
    // A null flag is noted as such. Otherwise the number is stored only if it is an unusual one or
    // differs from what the reader would derive from the text.
    if (!flag)
        extension.enabledNull = true;
    else if (question.otherFlag || question.enabled != enabledByContent(question.text))
        extension.enabled = *flag;
    // A real cost of -1 needs a note, because the parser takes that price for no cost.
    if (question.cost && (*question.cost == -1 || priceOf(question.cost) != *question.cost))
        extension.value = question.cost;
    extension.emptyPicture = question.imageIsEmpty;
    extension.textNull = question.nullText();
    extension.answerNull = question.nullAnswer();
    if (!xmlHolds(question.text))
        extension.storedText = question.text;
    if (!xmlHolds(question.answer))
        extension.storedAnswer = question.answer;
    return extension;
}

SiqExtension SiqExtension::of(const Category &category)
{
    SiqExtension extension;
    extension.nameNull = category.nullName();
    // The package's name is what the board shows; the stored one where that does not give it
    // back ("Кат & один" shows as "Кат  один", which would come back as "Кат  один").
    const QString stored = storedCategoryName(category, false);
    if (stored != storedFromShown(category.name) || !xmlHolds(category.name))
        extension.storedName = stored;
    return extension;
}

SiqExtension SiqExtension::of(const Theme &theme)
{
    SiqExtension extension;
    extension.nameNull = theme.nullName();
    if (!xmlHolds(theme.name))
        extension.storedName = theme.name;
    return extension;
}

bool SiqExtension::empty() const
{
    return !wholeBase && !enabled && !enabledNull && !value && !emptyPicture && !storedText && !storedAnswer && !storedName && !textNull
        && !answerNull && !nameNull;
}

// A question with flag 0, cost -1 and a null answer gives "zorvenga: enabled=0; value=-1;
// null=answer". The nulls share one field, separated by commas.
QString SiqExtension::text() const
{
    QStringList fields;
    if (wholeBase)
        fields += QStringLiteral("base");
    if (enabled)
        fields += QStringLiteral("enabled=%1").arg(*enabled);
    if (value)
        fields += QStringLiteral("value=%1").arg(*value);
    if (emptyPicture)
        fields += QStringLiteral("picture=empty");
    if (storedText)
        fields += QStringLiteral("text=") + encoded(*storedText);
    if (storedAnswer)
        fields += QStringLiteral("answer=") + encoded(*storedAnswer);
    if (storedName)
        fields += QStringLiteral("name=") + encoded(*storedName);
    QStringList nulls;
    if (enabledNull)
        nulls += QStringLiteral("enabled");
    if (textNull)
        nulls += QStringLiteral("text");
    if (answerNull)
        nulls += QStringLiteral("answer");
    if (nameNull)
        nulls += QStringLiteral("name");
    if (!nulls.isEmpty())
        fields += QStringLiteral("null=") + nulls.join(u',');
    return Prefix + u' ' + fields.join(QStringLiteral("; "));
}

SiqExtension SiqExtension::parse(const QString &text)
{
    SiqExtension extension;
    const QString trimmed = text.trimmed();
    // Text without the prefix was not written by text(), and yields an empty extension, which
    // notes nothing.
    if (!trimmed.startsWith(Prefix))
        return extension;
    for (const QString &field : trimmed.mid(Prefix.size()).split(u';')) {
        const qsizetype equals = field.indexOf(u'=');
        // The one field without an equals sign, so it has to be looked at before such fields are
        // skipped.
        if (field.trimmed() == u"base")
            extension.wholeBase = true;
        if (equals < 0)
            continue;
        const QString name = field.left(equals).trimmed();
        const QString value = field.mid(equals + 1).trimmed();
        if (name == u"text")
            extension.storedText = decoded(value);
        else if (name == u"answer")
            extension.storedAnswer = decoded(value);
        else if (name == u"name")
            extension.storedName = decoded(value);
        else if (name == u"picture")
            extension.emptyPicture = value == u"empty";
        else if (name == u"null") {
            const QStringList nulls = value.split(u',');
            extension.enabledNull = nulls.contains(QStringLiteral("enabled"));
            extension.textNull = nulls.contains(QStringLiteral("text"));
            extension.answerNull = nulls.contains(QStringLiteral("answer"));
            extension.nameNull = nulls.contains(QStringLiteral("name"));
        }
        // The text fields get here too, but a stored text of "5" does no harm: the name is checked
        // again before the number is used.
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (!ok)
            continue; // a field this program does not know how to read: as if absent
        if (name == u"enabled")
            extension.enabled = number;
        else if (name == u"value")
            extension.value = number;
    }
    return extension;
}

void SiqExtension::applyTo(Question &question) const
{
    if (storedText)
        question.text = *storedText;
    if (storedAnswer)
        question.answer = *storedAnswer;
    // Assigned even when the note is empty, so null marks set earlier on the question do not
    // survive this call.
    question.textIsNull = textNull;
    question.answerIsNull = answerNull;
    if (enabledNull)
        question.setFlag(Flag());
    else if (enabled)
        question.setFlag(*enabled);
    if (value)
        question.cost = value;
    // A picture named by the package wins over the note of an empty one.
    if (emptyPicture && question.imageName.isEmpty())
        question.imageIsEmpty = true;
}

void SiqExtension::applyTo(Category &category) const
{
    if (storedName) {
        // Both forms are set together: the stored name as it was, and the plain text shown, which
        // is derived from it. Without a stored name, the one from the XML stays.
        category.storedName = *storedName;
        category.name = acceleratorPlainText(*storedName);
    }
    category.nameIsNull = nameNull;
}

void SiqExtension::applyTo(Theme &theme) const
{
    if (storedName)
        theme.name = *storedName;
    theme.nameIsNull = nameNull;
}

} // namespace Content
