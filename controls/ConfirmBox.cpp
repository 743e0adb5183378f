/*
 * Builds a two-button question box and reduces its outcome to yes or no.
 */
#include "controls/ConfirmBox.h"

#include <QPushButton>

ConfirmBox::ConfirmBox(const QString &text, QWidget *parent)
    : ScreenCentredBox(QMessageBox::Question, QStringLiteral("Confirm"), text, parent)
{
    setObjectName(QStringLiteral("ConfirmBox"));
    QPushButton *ok = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton *cancel = addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    setDefaultButton(ok);
    setEscapeButton(cancel);
    setWindowModality(Qt::ApplicationModal);
    m_ok = ok;
}

bool ConfirmBox::confirmDelete()
{
    ConfirmBox box(QStringLiteral("Delete record?"));
    box.exec();
    // exec() returns no standard code for buttons added with a text and a role, so the pressed
    // button itself is compared.
    return box.clickedButton() == box.m_ok;
}
