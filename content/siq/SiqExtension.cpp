#include "content/siq/SiqExtension.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace Content {

namespace {

const QString Prefix = QStringLiteral("zorvenga:");

} // namespace

bool SiqExtension::enabledByContent(const QString &questionText)
{
    return !questionText.trimmed().isEmpty();
}

qint64 SiqExtension::priceOf(std::optional<qint64> cost)
{
    if (!cost)
        return -1;
    return std::clamp<qint64>(*cost, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

SiqExtension SiqExtension::of(const Question &question)
{
    SiqExtension extension;
    if (question.enabled != enabledByContent(question.text))
        extension.enabled = question.enabled;
    if (question.cost && (*question.cost == -1 || priceOf(question.cost) != *question.cost))
        extension.value = question.cost;
    return extension;
}

QString SiqExtension::text() const
{
    QStringList fields;
    if (enabled)
        fields += QStringLiteral("enabled=%1").arg(*enabled ? 1 : 0);
    if (value)
        fields += QStringLiteral("value=%1").arg(*value);
    return Prefix + u' ' + fields.join(QStringLiteral("; "));
}

SiqExtension SiqExtension::parse(const QString &text)
{
    SiqExtension extension;
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(Prefix))
        return extension;
    for (const QString &field : trimmed.mid(Prefix.size()).split(u';')) {
        const qsizetype equals = field.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString name = field.left(equals).trimmed();
        bool ok = false;
        const qint64 number = field.mid(equals + 1).trimmed().toLongLong(&ok);
        if (!ok)
            continue; // a field this program does not know how to read: as if absent
        if (name == u"enabled" && (number == 0 || number == 1))
            extension.enabled = number == 1;
        else if (name == u"value")
            extension.value = number;
    }
    return extension;
}

} // namespace Content
