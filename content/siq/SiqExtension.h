#pragma once

#include "content/core/Content.h"

#include <QString>
#include <optional>

// What a package's question carries of this program's own beyond the format's fields, in
// its info's extension (a free text that other programs keep and ignore, so the package
// stays valid for them): whether the board offers the question, where that differs from
// what its content implies, and its value, where the price cannot say it (a price is a
// 32-bit number, and -1 there means no value). Written as "zorvenga: enabled=0; value=-1".
namespace Content {

struct SiqExtension
{
    std::optional<bool> enabled;
    std::optional<qint64> value;

    // What a question needs said; empty() when nothing.
    static SiqExtension of(const Question &question);
    // The fields of an extension text; none from another program's text.
    static SiqExtension parse(const QString &text);

    bool empty() const { return !enabled && !value; }
    QString text() const;

    // Whether a question with this text is offered when nothing says otherwise: the game
    // shows text only.
    static bool enabledByContent(const QString &questionText);
    // The price attribute for a value: the value itself where a price can hold it, -1 for
    // none, the nearest price for a value beyond the 32 bits.
    static qint64 priceOf(std::optional<qint64> cost);
};

} // namespace Content
