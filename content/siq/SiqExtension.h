#pragma once

#include "content/core/Content.h"

#include <QString>
#include <optional>

// What a package's round, theme or question carries of this program's own beyond the
// format's fields, in its info's extension (a free text that other programs keep and ignore,
// so the package stays valid for them), so that what a base stores comes back from the
// package as it was: whether the board offers the question, where that differs from what its
// content implies (q_en as stored: 0, 1, another number or NULL); its value, where the price
// cannot say it (a price is a 32-bit number, and -1 there means no value); a picture slot
// holding no bytes; NULL texts and names; and a text or name as stored where the package's
// own field cannot hold it (control characters, which XML does not allow) or says only what
// the board shows (a category's "&"). Written as "zorvenga: enabled=0; value=-1", texts
// percent-encoded ("zorvenga: name=%D0%9A%D0%B0%D1%82%20%26%20");
// NULLs listed ("null=text,answer").
namespace Content {

struct SiqExtension
{
    std::optional<qint64> enabled; // q_en
    bool enabledNull = false;
    std::optional<qint64> value;
    bool emptyPicture = false;
    // Stored texts, where the package's own fields cannot say them.
    std::optional<QString> storedText;
    std::optional<QString> storedAnswer;
    std::optional<QString> storedName;
    bool textNull = false;
    bool answerNull = false;
    bool nameNull = false;
    // Of a package: written from a base, whose themes an import keeps as they were, also what
    // no board shows ("zorvenga: base").
    bool wholeBase = false;

    // What a question, a category (a package's theme) or a theme (a round) needs said;
    // empty() when nothing.
    static SiqExtension of(const Question &question);
    static SiqExtension of(const Category &category);
    static SiqExtension of(const Theme &theme);
    // The fields of an extension text; none from another program's text.
    static SiqExtension parse(const QString &text);

    bool empty() const;
    QString text() const;

    // Applies what was read to what the package's fields gave.
    void applyTo(Question &question) const;
    void applyTo(Category &category) const;
    void applyTo(Theme &theme) const;

    // Whether XML can hold the text: no control characters but tab and line breaks, no
    // U+FFFE, U+FFFF or half a surrogate pair.
    static bool xmlHolds(const QString &text);
    // Whether a question with this text is offered when nothing says otherwise: the game
    // shows text only.
    static bool enabledByContent(const QString &questionText);
    // The price attribute for a value: the value itself where a price can hold it, -1 for
    // none, the nearest price for a value beyond the 32 bits.
    static qint64 priceOf(std::optional<qint64> cost);
};

} // namespace Content
