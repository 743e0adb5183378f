#pragma once

#include <QList>
#include <QString>

class Connection;

// The board of one theme as New game would build it, read by the game's own statements (at
// most seven rows of six values, in the order they give): what the themes window draws.
struct BoardPicture
{
    struct Value
    {
        QString cost; // q_cost as text, the button's caption
        qint64 id = 0; // q_id
    };
    struct Row
    {
        QString name; // cat_name as stored: "&" marks the underlined character
        QList<Value> values;
    };
    QList<Row> rows;

    int valueCount() const;

    // Reads the board of theme key; throws Error with the engine's message.
    static BoardPicture read(Connection &connection, qint64 key);
};

// A question as the question window shows it.
struct QuestionPicture
{
    QString heading; // "category - value"
    QString text;
    QString answer;

    static QuestionPicture read(Connection &connection, qint64 id);
};
