#pragma once

#include "platform/ScreenCentredBox.h"

// The confirmation before a row is deleted: "Delete record?" captioned "Confirm", with the
// question icon, "OK" (the default) and "Cancel", centred on the screen, application-modal.
class ConfirmBox : public ScreenCentredBox
{
    Q_OBJECT

public:
    explicit ConfirmBox(const QString &text, QWidget *parent = nullptr);

    // True when the user pressed "OK"; "Cancel", Esc and the close box answer no.
    static bool confirmDelete();

private:
    QAbstractButton *m_ok;
};
