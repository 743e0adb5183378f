#include "game/Question.h"

#include "app/Appearance.h"

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Вопрос"));
    Appearance::placeWindow(this, 313, 130, 768, 607);
}
