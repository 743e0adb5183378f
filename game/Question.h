#pragma once

#include <QDialog>

// The question window: the heading, the question, and on request the answer with a portrait.
class TForm4 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);
};
