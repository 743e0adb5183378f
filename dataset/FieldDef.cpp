/*
 * Turns declared column types into field kinds and turns values into the form that a field of each
 * kind holds. TableLayout::read() takes the kind of a column from fieldKindOfDeclaredType(),
 * compares it with the configured one through fieldKindsMatch() and words a mismatch with
 * fieldKindName(). storedValueOf() hands text for integer fields to integerFromText() and throws
 * Error when a value does not fit. None of the functions keeps state between calls.
 */
#include "dataset/FieldDef.h"

#include "data/ColumnSize.h"
#include "data/Error.h"
#include "dataset/CellValues.h"

#include <QVariant>
#include <limits>

// Text and LookedUp share one name. The return after the switch serves a value outside the
// enumeration.
QString fieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer:
        return QStringLiteral("Integer");
    case FieldKind::AutoIncrement:
        return QStringLiteral("AutoInc");
    case FieldKind::Text:
    case FieldKind::LookedUp:
        return QStringLiteral("String");
    case FieldKind::WideText:
        return QStringLiteral("WideString");
    case FieldKind::Memo:
        return QStringLiteral("Memo");
    case FieldKind::Blob:
        return QStringLiteral("Blob");
    case FieldKind::Float:
        return QStringLiteral("Float");
    }
    return QStringLiteral("Unknown");
}

// Text and WideText stand for each other in both directions; any other kind matches itself alone,
// so a Memo column cannot serve a Text field.
bool fieldKindsMatch(FieldKind expected, FieldKind actual)
{
    const auto isString = [](FieldKind kind) {
        return kind == FieldKind::Text || kind == FieldKind::WideText;
    };
    return expected == actual || (isString(expected) && isString(actual));
}

FieldKind fieldKindOfDeclaredType(const QString &declaredType, bool isAutoIncrement, int *size)
{
    // Cleared before the first return, so that every kind without a size reports 0.
    if (size)
        *size = 0;
    // Tested before the type text, since such a column is declared INTEGER and would come out as
    // Integer below.
    if (isAutoIncrement)
        return FieldKind::AutoIncrement;

    // Upper-cased because the tests below are case-sensitive.
    const QString type = declaredType.trimmed().toUpper();
    // The same order of tests as the engine's own column affinity rules, so that a column is
    // held as the kind of value the engine stores in it.
    if (type.contains(u"INT"))
        return FieldKind::Integer;
    // NVARCHAR with a size of 20 has no INT in it, matches CHAR here and, starting with N, becomes
    // WideText of size 20. Without a positive size the same type is a Memo.
    if (type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT")) {
        const int n = int(ColumnSize::ofDeclaredType(type).value_or(0));
        if (n <= 0)
            return FieldKind::Memo;
        if (size)
            *size = n;
        return type.startsWith(u'N') ? FieldKind::WideText : FieldKind::Text;
    }
    if (type.isEmpty() || type.contains(u"BLOB"))
        return FieldKind::Blob;
    // REAL and NUMERIC affinity alike (REAL, FLOAT, DOUBLE, but also MEMO, STRING, DATETIME):
    // the engine turns text that looks like a number into one, so no text kind can stand here.
    return FieldKind::Float;
}

bool integerFromText(const QString &text, qint32 *value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // Empty text and a lone sign hold no digit and are refused.
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c - u'0');
        // Checked after each digit, so the magnitude is at most 2^31 before the next
        // multiplication and cannot overflow a qint64. The bound itself must pass, because
        // -2147483648 has that magnitude.
        if (magnitude > qint64(1) << 31)
            return false;
    }
    const qint64 result = negative ? -magnitude : magnitude;
    // Only the upper end needs a test, as the loop already keeps a negative result at -2^31 or
    // above: "2147483648" fails here, "-2147483648" passes.
    if (result > std::numeric_limits<qint32>::max())
        return false;
    if (value)
        *value = qint32(result);
    return true;
}

QVariant storedValueOf(const FieldDef &field, const QVariant &value)
{
    const FieldDef &def = field;
    QVariant stored;
    // An invalid or null value skips the conversion and comes back as an invalid QVariant.
    if (value.isValid() && !value.isNull()) {
        switch (def.kind) {
        case FieldKind::Integer: {
            // Text has to pass the strict 32-bit parser; a value that is already a number is not
            // held to 32 bits.
            if (value.typeId() == QMetaType::QString) {
                qint32 number;
                if (!integerFromText(value.toString(), &number))
                    throw Error(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                                    .arg(value.toString(), def.name));
                stored = QVariant::fromValue<qint64>(number);
            } else {
                // A real only when it is whole and in range: casting any other is undefined.
                bool ok = false;
                qint64 number = 0;
                if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
                    ok = CellValues::wholeInteger(value.toDouble(), &number);
                else
                    number = value.toLongLong(&ok);
                if (!ok)
                    throw Error(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                                    .arg(value.toString(), def.name));
                stored = QVariant::fromValue<qint64>(number);
            }
            break;
        }
        case FieldKind::Float: {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok)
                throw Error(QStringLiteral("'%1' is not a valid floating point value for field '%2'")
                                .arg(value.toString(), def.name));
            stored = number;
            break;
        }
        case FieldKind::Blob:
            stored = value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray();
            break;
        default:
            stored = value.toString();
            break;
        }
    }

    return stored;
}
