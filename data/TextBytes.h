#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The bytes a changed text is stored as, in place of the bytes it was read from.
namespace TextBytes {

// `text` as UTF-8, keeping the bytes of `held` wherever the person left the text as read from
// them: a text that holds bytes that are no UTF-8 (shown as U+FFFD each, see storedText())
// keeps them byte for byte through an edit elsewhere in it. The bytes returned always read
// back as `text`; where no held bytes can be kept so, they are `text`'s plain UTF-8. Only the
// texts are compared: where a change lies among equal characters (of two unknown bytes side by
// side one is deleted), the bytes kept are those of the first ones.
QByteArray toStore(const QString &text, QByteArrayView held);

} // namespace TextBytes
