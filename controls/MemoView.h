#pragma once

#include "controls/MemoHistory.h"
#include "controls/WrappedText.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>

// A memo box: the whole of a text of any length, word-wrapped at the box's width, without
// scroll bars; the box scrolls to keep the caret in view. The caret reaches every character;
// Shift with a movement key, Ctrl+A and the mouse select; Delete, BackSpace, typing, Enter,
// cut and paste change exactly what is selected or next to the caret, and copy takes it.
// Tab and Ctrl+Tab (with Shift: backwards) move the focus and are never typed. Ctrl+Z takes
// back the last edits, Ctrl+Y and Ctrl+Shift+Z do them again, until the text is replaced
// (setText()). A right click, the menu key and Shift+F10 open the box's context menu (see
// MemoMenu).
//
// Only the lines in view are laid out (see WrappedText), so a text of megabytes in one
// paragraph shows, scrolls and takes keys as quickly as a short one. The text is kept as
// given: a line break typed or pasted takes the text's own line end.
class MemoView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit MemoView(QWidget *parent = nullptr);
    ~MemoView() override;

    // Replaces the whole text; the caret goes to the start. No edit: editing() is not asked.
    void setText(const QString &text);
    const QString &text() const { return m_lines.text(); }
    // The text as the box shows it: the same as text().
    QString toPlainText() const { return text(); }

    // A read-only box allows the caret, selection and copying, no change.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    qsizetype caretPosition() const { return m_caret; }
    qsizetype anchorPosition() const { return m_anchor; }
    bool hasSelection() const { return m_caret != m_anchor; }
    qsizetype selectionStart() const { return qMin(m_caret, m_anchor); }
    qsizetype selectionEnd() const { return qMax(m_caret, m_anchor); }
    QString selectedText() const;
    // Selects from `anchor` to `caret` (positions in the text) and brings the caret into view.
    void select(qsizetype anchor, qsizetype caret);

    // A user's edit: puts `with` in place of [from, to) and the caret behind it, when
    // editing() allows it. False when refused; true, asking nothing, when nothing changes.
    bool replaceText(qsizetype from, qsizetype to, const QString &with);

    // What the person's keys and the context menu do. Undo takes back the last step of
    // edits and brings back the selection before it; redo does it again.
    bool isUndoAvailable() const { return m_history.canUndo(); }
    bool isRedoAvailable() const { return m_history.canRedo(); }
    void undo();
    void redo();
    void clearHistory() { m_history.clear(); }
    void cut();
    void copy();
    void paste();
    void removeSelection();
    void selectAll();
    // Whether the text can be changed now; asks nothing and starts nothing (unlike editing()).
    virtual bool canEdit() const { return !m_readOnly; }

    // The lines the box shows, as the person sees them: the first one in view, how many fit,
    // and where each starts and ends.
    qsizetype firstVisibleLine();
    int visibleLineCount() const;
    qsizetype lineOf(qsizetype position) { return m_lines.lineOf(position); }
    qsizetype lineStart(qsizetype line) { return m_lines.lineStart(line); }
    qsizetype lineEnd(qsizetype line) { return m_lines.lineContentEnd(line); }
    // The caret's rectangle in the viewport, and the caret position nearest to a point in it.
    QRect cursorRect();
    QRect characterRect(qsizetype position);
    qsizetype positionAt(const QPoint &point);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // The text and its lines as the box wraps them.
    const WrappedText &wrapped() const { return m_lines; }

signals:
    // The caret or the selection moved.
    void caretMoved();

protected:
    // Asked before every change the user makes; a change goes ahead only when it answers
    // true. The default allows every change of a box that is not read-only.
    virtual bool editing();
    // Told after every change the user made.
    virtual void edited() {}

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Move { Left, Right, WordLeft, WordRight, Up, Down, PageUp, PageDown, LineStart, LineEnd, Start, End };

    bool handleMove(QKeyEvent *event);
    void move(Move move, bool extend);
    void setCaret(qsizetype caret, bool extend, bool keepColumn = false);
    bool removeAround(bool forward, bool word);
    void pasteText(const QString &text);
    void copySelection(bool cut);
    void openContextMenu(const QPoint &globalPosition);
    // A drag selects characters; after a double click whole words, after a third click lines.
    enum class DragUnit { Character, Word, Line };
    void startDragBy(DragUnit unit, std::pair<qsizetype, qsizetype> first);
    // The anchor and the caret of a drag to `position`.
    std::pair<qsizetype, qsizetype> dragSelection(qsizetype position) const;
    // The line between line breaks that holds `position`, with its line break.
    std::pair<qsizetype, qsizetype> paragraphAt(qsizetype position) const;
    void copyToSelectionClipboard();
    // The position on `line` nearest to `x` pixels from the line's left.
    qsizetype positionOnLine(qsizetype line, qreal x);
    qreal xOf(qsizetype position);
    void ensureCaretVisible();
    void scrollToLine(qsizetype line);
    void syncScrollBar();
    void rewrap();
    void restartBlink();
    int lineHeight() const;
    int margin() const { return 4; }
    void notifyCaret();
    void tellSelection();
    void paintFocusMark();

    WrappedText m_lines;
    MemoHistory m_history;
    bool m_typing = false;    // the edit under way is one key's typing or taking away
    bool m_replaying = false; // the edit under way is an undo or redo
    qsizetype m_caret = 0;
    qsizetype m_anchor = 0;
    qsizetype m_top = 0; // the start of the first line in view
    std::pair<qsizetype, qsizetype> m_toldSelection; // the selection a screen reader last heard of
    qreal m_column = -1; // where Up and Down keep the caret, in pixels
    bool m_readOnly = false;
    bool m_caretOn = false;
    bool m_dragging = false;
    DragUnit m_dragUnit = DragUnit::Character;
    qsizetype m_unitFirst = 0; // the word or line a drag started on
    qsizetype m_unitLast = 0;
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickAt;
    int m_wheelRest = 0; // eighths of a degree not yet scrolled, times the lines a notch scrolls
    QPoint m_dragAt;
    QBasicTimer m_blink;
    QBasicTimer m_dragScroll;
};
