#include "editor/EditQuestions.h"

#include "app/Appearance.h"

TForm2::TForm2(Connection *connection, QWidget *parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Редактировать вопросы"));
    Appearance::placeWindow(this, 310, 148, 817, 558);
}

void TForm2::showModally()
{
    exec();
}

void TForm2::refreshTables()
{
}
