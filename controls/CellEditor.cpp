#include "controls/CellEditor.h"

#include <QValidator>
#include <limits>

// Cuts what a change inserted so that the text stays within the editor's limit, or within the
// length it had when it was already longer. QLineEdit's own maximum length counts UTF-16 units
// and cuts text that is set, so it is not used.
class CharacterLimit : public QValidator
{
public:
    explicit CharacterLimit(CellEditor *editor) : QValidator(editor), m_editor(editor) {}

    State validate(QString &input, int &pos) const override
    {
        const int limit = m_editor->m_limit;
        const QString &before = m_editor->m_before;
        const qsizetype now = CellEditor::characterCount(input);
        const qsizetype allowed = qMax<qsizetype>(limit, CellEditor::characterCount(before));
        if (limit <= 0 || now <= allowed)
            return Acceptable;

        // The inserted part lies between what the text shares with the old one at each end.
        qsizetype prefix = 0;
        const qsizetype shortest = qMin(input.size(), before.size());
        while (prefix < shortest && input.at(prefix) == before.at(prefix))
            ++prefix;
        if (prefix > 0 && input.at(prefix - 1).isHighSurrogate())
            --prefix;
        qsizetype suffix = 0;
        while (suffix < shortest - prefix
               && input.at(input.size() - 1 - suffix) == before.at(before.size() - 1 - suffix))
            ++suffix;
        if (suffix > 0 && input.at(input.size() - suffix).isLowSurrogate())
            --suffix;

        QStringView inserted = QStringView(input).mid(prefix, input.size() - prefix - suffix);
        qsizetype excess = now - allowed;
        while (excess > 0 && !inserted.isEmpty()) {
            const bool pair = inserted.size() >= 2 && inserted.last().isLowSurrogate()
                && inserted.at(inserted.size() - 2).isHighSurrogate();
            inserted.chop(pair ? 2 : 1);
            --excess;
        }
        if (excess > 0)
            return Invalid;
        const QString kept = input.left(prefix) + inserted.toString() + input.right(suffix);
        pos = int(prefix + inserted.size());
        input = kept;
        return Acceptable;
    }

private:
    CellEditor *m_editor;
};

CellEditor::CellEditor(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("CellEditor"));
    setFrame(false);
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new CharacterLimit(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = text; });
}

void CellEditor::setCharacterLimit(int limit)
{
    m_limit = qMax(0, limit);
}

void CellEditor::fill(const QString &text)
{
    // The text as it is becomes the measure, so the validator leaves it whole.
    m_before = text;
    setText(text);
}

qsizetype CellEditor::characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

bool CellEditor::isIntegerText(QStringView text)
{
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9') && c != u'+' && c != u'-')
            return false;
    return true;
}
