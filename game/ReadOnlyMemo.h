#pragma once

#include "controls/MemoText.h"

#include <QPlainTextEdit>

// A read-only memo box: lines of text that wrap at the box's width, without scroll bars.
// The caret, selection and copying work; typing, cutting and pasting do not. Text below
// the box's height is reached by moving the caret. Of a long text only the first lines reach
// the box (see MemoText); the whole text is kept.
class ReadOnlyMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ReadOnlyMemo(QWidget *parent = nullptr);

    // Adds the text as lines at the end, each followed by one line break; CR LF, CR and LF
    // inside the text all start a new line. The caret goes back to the start.
    void addLine(const QString &text);
    // Empties the box (hides QPlainTextEdit::clear(), which would keep the text).
    void clear();
    // The whole text held, of which the box shows the first lines.
    const QString &text() const { return m_text.text(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    MemoText m_text;
};
