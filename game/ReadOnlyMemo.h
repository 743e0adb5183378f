#pragma once

#include "controls/MemoView.h"

// A read-only memo box: lines of text that wrap at the box's width, without scroll bars.
// The caret, selection and copying work; typing, cutting and pasting do not. Text below
// the box's height is reached by moving the caret, to the last character of a text of any
// length (see MemoView).
class ReadOnlyMemo : public MemoView
{
    Q_OBJECT

public:
    explicit ReadOnlyMemo(QWidget *parent = nullptr);

    // Adds the text as lines at the end, each followed by one line break; CR LF, CR and LF
    // inside the text all start a new line. The caret goes back to the start.
    void addLine(const QString &text);
    // Empties the box.
    void clear();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
