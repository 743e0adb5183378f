/*
 * Shows a question with OK and Cancel, centred on its screen each time it appears; confirmDelete()
 * runs one until it is answered and is true when OK was clicked.
 */
#include "dataaware/ConfirmBox.h"

#include <QPushButton>
#include <QScreen>

ConfirmBox::ConfirmBox(const QString &text, QWidget *parent)
    : QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton, parent)
{
    setObjectName(QStringLiteral("ConfirmBox"));
    QPushButton *ok = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton *cancel = addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    setDefaultButton(ok);
    // Escape or closing the window counts as Cancel, while Enter takes the default button, OK.
    setEscapeButton(cancel);
    setWindowModality(Qt::ApplicationModal);
    m_ok = ok;
}

bool ConfirmBox::confirmDelete()
{
    ConfirmBox box(QStringLiteral("Delete record?"));
    box.exec();
    return box.clickedButton() == box.m_ok;
}

void ConfirmBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event); // sizes the box to its contents
    const QRect screenRect = screen()->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(screenRect.center());
    move(frame.topLeft());
}
