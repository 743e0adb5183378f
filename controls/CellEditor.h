#pragma once

#include <QLineEdit>

class QValidator;

// A grid's in-place editor. It opens with the field's text whole, however long, and limits
// only what is typed or pasted afterwards: the text grows to at most the limit, counted in
// characters (code points, so a character outside the Basic Multilingual Plane counts once and
// its two UTF-16 halves are never parted). Text already past the limit may shrink, not grow.
class CellEditor : public QLineEdit
{
    Q_OBJECT

public:
    explicit CellEditor(QWidget *parent = nullptr);

    // 0: no limit.
    void setCharacterLimit(int limit);
    int characterLimit() const { return m_limit; }
    // Replaces the text, as the field holds it, without cutting it to the limit.
    void fill(const QString &text);

    // Characters (code points) of a text.
    static qsizetype characterCount(QStringView text);
    // What an integer field takes from the keyboard: the ASCII digits and the signs, as the
    // integer parser reads them (other scripts' digits are refused too).
    static bool isIntegerText(QStringView text);

private:
    friend class CharacterLimit;
    int m_limit = 0;
    // The text before the change being validated.
    QString m_before;
};
