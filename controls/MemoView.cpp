/*
 * Turns keys, input method text, mouse and menu actions into caret moves and edits of the text
 * held in m_lines. m_caret and m_anchor are offsets into that whole text, and the selection is the
 * span between them. User edits end in replaceText(), which records history, then brings the
 * caret, the top line and accessibility up to date; setText() goes round it and starts afresh.
 * Undo and redo run through replaceText() too, with m_replaying set, while m_typing tells it
 * whether an edit may join the step before.
 */
#include "controls/MemoView.h"

#include "controls/MemoAccessible.h"
#include "controls/MemoMenu.h"
#include "platform/PrimarySelection.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace {

// Line breaks of pasted text as the text's own line end.
QString withLineEnd(QString text, const QString &lineEnd)
{
    // Nothing to convert: no CR, and either LF is the wanted line end or there is no LF.
    if (!text.contains(u'\r') && (lineEnd == QStringLiteral("\n") || !text.contains(u'\n')))
        return text;
    // CR LF has to go first. Were lone CRs replaced before it, "a\r\nb" would become "a\n\nb", one
    // line break too many.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (lineEnd != QStringLiteral("\n"))
        text.replace(QStringLiteral("\n"), lineEnd);
    return text;
}

// Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z, whatever the desktop's own bindings say.
bool isUndoKey(const QKeyEvent *event)
{
    // The exact comparison keeps Ctrl+Shift+Z out of the second test, which matters because
    // keyPressEvent() asks for undo before redo.
    return event->matches(QKeySequence::Undo) || (event->key() == Qt::Key_Z && event->modifiers() == Qt::ControlModifier);
}

bool isRedoKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return event->matches(QKeySequence::Redo) || (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier)
        || (event->key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier));
}

// Text that a key types: printable characters, never with Ctrl (a shortcut) or a control code.
bool typesText(const QKeyEvent *event)
{
    const QString text = event->text();
    // Ctrl together with Alt is let through, since on Windows AltGr arrives as that pair and types
    // characters on many layouts.
    if (text.isEmpty() || ((event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier)))
        return false;
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    // BackSpace, Return and Escape carry control codes as their text and so fail above;
    // keyPressEvent() knows the editing keys among them by key code.
    return true;
}

} // namespace

MemoView::MemoView(QWidget *parent) : QAbstractScrollArea(parent)
{
    MemoAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    m_lines.setFont(font());
    rewrap();
}

MemoView::~MemoView() = default;

void MemoView::setText(const QString &text)
{
    // Taken before m_lines changes, because the accessibility event below reports the old text
    // beside the new.
    const QString before = this->text(); // shared, not copied
    m_lines.setText(text);
    // Recorded edits hold offsets into the old text and would cut the new one at the wrong places.
    m_history.clear();
    m_caret = m_anchor = m_top = 0;
    m_column = -1;
    syncScrollBar();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changed(this, 0, before, text);
        QAccessible::updateAccessibility(&changed);
    }
    tellSelection();
}

void MemoView::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
}

QString MemoView::selectedText() const
{
    return text().mid(selectionStart(), selectionEnd() - selectionStart());
}

// The anchor is set first and the caret then moved with `extend`, since a plain setCaret() would
// pull the anchor onto the caret. Listeners thus hear of one change, with both ends already in
// place.
void MemoView::select(qsizetype anchor, qsizetype caret)
{
    m_anchor = m_lines.validPosition(anchor);
    setCaret(m_lines.validPosition(caret), true);
}

// Asked before a change; false leaves the text alone. undo() and redo() ask it and then
// replaceText() asks again, so the answer has to hold for the whole operation: a refusal the
// second time would come after the step was taken from the history.
bool MemoView::editing()
{
    return !m_readOnly;
}

// Replaces the characters from `from` up to, not including, `to` and leaves a bare caret behind
// the new text: 3 to 5 replaced by "abc" puts it at 6. False means the change was refused; true
// also covers a call that had nothing to change.
bool MemoView::replaceText(qsizetype from, qsizetype to, const QString &with)
{
    if (m_readOnly)
        return false;
    // `from` is clamped first because it is the lower bound for `to`. A reversed range such as 8
    // to 5 thereby becomes an empty one at 8, a pure insertion.
    from = qBound<qsizetype>(0, from, m_lines.size());
    to = qBound(from, to, m_lines.size());
    // A key that changes nothing (BackSpace at the start) starts no editing.
    if (from == to && with.isEmpty())
        return true;
    if (!editing())
        return false;
    const QString removed = text().mid(from, to - from);
    // An undo or redo that is being replayed must not be recorded as a new edit. The anchor and
    // caret stored are those from before the change, which undo() puts back.
    if (!m_replaying)
        m_history.record({from, removed, with, m_anchor, m_caret}, m_typing);
    m_lines.replace(from, to, with);
    // Keeps the view on the same text when the change lies above it. With the top at 100,
    // replacing 10 to 20 by four characters moves it to 94; a top inside the removed span falls
    // back to `from`.
    if (m_top > from)
        m_top = m_top >= to ? m_top + with.size() - (to - from) : from;
    // New wrapping may leave the shifted offset in the middle of a line, so it is taken back to
    // the start of the line that holds it.
    m_top = m_lines.lineStart(m_lines.lineOf(qMin(m_top, m_lines.size())));
    m_caret = m_anchor = from + with.size();
    m_column = -1;
    // Called once text, caret and anchor agree again, so code reacting to it sees a consistent
    // state.
    edited();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent update(this, int(from), removed, with);
        QAccessible::updateAccessibility(&update);
    }
    ensureCaretVisible();
    restartBlink();
    notifyCaret();
    viewport()->update();
    return true;
}

void MemoView::setCaret(qsizetype caret, bool extend, bool keepColumn)
{
    m_caret = qBound<qsizetype>(0, caret, m_lines.size());
    // replaceText() assigns m_caret itself instead of coming through here, so successive typed
    // characters do not seal the history between them, while a caret move does.
    m_history.seal();
    if (!extend)
        m_anchor = m_caret;
    if (!keepColumn)
        m_column = -1;
    ensureCaretVisible();
    restartBlink();
    notifyCaret();
    viewport()->update();
}

void MemoView::notifyCaret()
{
    emit caretMoved();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, int(m_caret));
        QAccessible::updateAccessibility(&moved);
    }
    tellSelection();
}

void MemoView::tellSelection()
{
    // A screen reader hears of a selection made, changed, and gone: a selection that goes
    // away is told as an empty one at the caret.
    const std::pair<qsizetype, qsizetype> selection(selectionStart(), selectionEnd());
    // Whether the selection last noted was a real one. After (2, 5), a caret left alone at 5 is
    // told once as (5, 5); at the next move the noted pair is empty and nothing more is said.
    const bool told = m_toldSelection.first != m_toldSelection.second;
    if (QAccessible::isActive() && (hasSelection() ? selection != m_toldSelection : told)) {
        QAccessibleTextSelectionEvent selected(this, int(selection.first), int(selection.second));
        selected.setCursorPosition(int(m_caret));
        QAccessible::updateAccessibility(&selected);
    }
    m_toldSelection = selection;
}

void MemoView::restartBlink()
{
    m_caretOn = true;
    // The flash time covers a full on and off, so the timer runs at half: 1000 ms toggles the
    // caret every 500. At zero or below the timer stops and the caret stays on.
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

bool MemoView::removeAround(bool forward, bool word)
{
    // A selection is removed as it stands, whatever the direction or `word` say.
    if (hasSelection())
        return replaceText(selectionStart(), selectionEnd(), QString());
    if (forward)
        return replaceText(m_caret, word ? m_lines.nextWord(m_caret) : m_lines.nextPosition(m_caret), QString());
    return replaceText(word ? m_lines.previousWord(m_caret) : m_lines.previousPosition(m_caret), m_caret, QString());
}

void MemoView::undo()
{
    // All refusals come before takeUndo(), so a refused undo does not take a step out of the
    // history.
    if (!canEdit() || !m_history.canUndo() || !editing())
        return;
    const MemoHistory::Edit edit = m_history.takeUndo();
    const QScopedValueRollback replaying(m_replaying, true);
    // The span to replace is as long as what the edit inserted. An edit at 4 that turned "ab" into
    // "xyz" is undone by putting "ab" over 4 to 7, and redone by putting "xyz" over 4 to 6.
    replaceText(edit.at, edit.at + edit.inserted.size(), edit.removed);
    // Has to follow replaceText(), which collapses the selection; this restores the one the edit
    // started from.
    select(edit.anchorBefore, edit.caretBefore);
}

void MemoView::redo()
{
    if (!canEdit() || !m_history.canRedo() || !editing())
        return;
    const MemoHistory::Edit edit = m_history.takeRedo();
    const QScopedValueRollback replaying(m_replaying, true);
    replaceText(edit.at, edit.at + edit.removed.size(), edit.inserted);
}

void MemoView::cut()
{
    copySelection(true);
}

void MemoView::copy()
{
    copySelection(false);
}

void MemoView::paste()
{
    if (canEdit())
        pasteText(QGuiApplication::clipboard()->text());
}

void MemoView::removeSelection()
{
    if (canEdit() && hasSelection())
        replaceText(selectionStart(), selectionEnd(), QString());
}

void MemoView::selectAll()
{
    select(0, m_lines.size());
    copyToSelectionClipboard();
}

void MemoView::pasteText(const QString &text)
{
    // Without this return, pasting an empty clipboard over a selection would delete it.
    if (text.isEmpty())
        return;
    replaceText(selectionStart(), selectionEnd(), withLineEnd(text, m_lines.lineEnd()));
}

void MemoView::copySelection(bool cut)
{
    // A cut asks editing() before the clipboard is written, so a refused cut leaves the
    // clipboard's content alone.
    if (!hasSelection() || (cut && (m_readOnly || !editing())))
        return;
    QGuiApplication::clipboard()->setText(selectedText());
    if (cut)
        replaceText(selectionStart(), selectionEnd(), QString());
}

void MemoView::copyToSelectionClipboard()
{
    if (hasSelection())
        PrimarySelection::offer(selectedText());
}

bool MemoView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the box acts on never reach a shortcut of the window.
        auto *key = static_cast<QKeyEvent *>(event);
        // Alt with a letter is not plain, so typing does not take the window's mnemonics away.
        const bool plain = !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
        if ((plain && typesText(key)) || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)
            || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::SelectAll) || isUndoKey(key)
        || isRedoKey(key)
            || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Home
            || key->key() == Qt::Key_End || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right
            || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // Accepting the override makes Qt deliver the key as an ordinary press to
            // keyPressEvent() instead of triggering a shortcut.
            event->accept();
            return true;
        }
    }
    // This is the paint event of the outer widget; those of the viewport arrive through
    // viewportEvent().
    if (event->type() == QEvent::Paint) {
        // The frame as usual, then the focus mark over it.
        const bool done = QAbstractScrollArea::event(event);
        if (hasFocus())
            paintFocusMark();
        return done;
    }
    return QAbstractScrollArea::event(event);
}

void MemoView::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Tab itself moves the focus before it gets here; with Ctrl it is a focus move too.
        const bool backwards = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // Ignored when Ctrl is not held or there is nowhere to move the focus, so that the parent
        // gets the key.
        if (!(event->modifiers() & Qt::ControlModifier) || !focusNextPrevChild(!backwards))
            event->ignore();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (isUndoKey(event)) {
        undo();
        return;
    }
    if (isRedoKey(event)) {
        redo();
        return;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        openContextMenu(viewport()->mapToGlobal(cursorRect().center()));
        return;
    }
    if (handleMove(event)) {
        // A selection made with the keys is offered as the mouse's is.
        if (event->modifiers() & Qt::ShiftModifier)
            copyToSelectionClipboard();
        return;
    }
    const bool edits = event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)
        || event->matches(QKeySequence::DeleteStartOfWord) || event->matches(QKeySequence::DeleteEndOfWord)
        || event->matches(QKeySequence::DeleteEndOfLine) || event->key() == Qt::Key_Backspace
        || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || typesText(event);
    // An ignored key travels on to the parent, so a dialog can still act on Return while the box
    // is read-only. Copying, selecting and moving were dealt with above and work in a read-only
    // box too.
    if (!edits || m_readOnly) {
        event->ignore();
        return;
    }
    // One key's typing, or one character taken away, joins the step of edits before it.
    const bool typing = typesText(event) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) && !hasSelection()
            && !(event->modifiers() & Qt::ControlModifier));
    // replaceText() reads the flag further down the calls. The guard restores the old value on the
    // way out, so a later paste from the menu does not count as typing.
    const QScopedValueRollback typed(m_typing, typing);
    // The bindings are tested before the bare key codes: Ctrl+BackSpace and Shift+Delete have the
    // same codes as BackSpace and Delete and would otherwise remove a single character.
    if (event->matches(QKeySequence::Cut))
        cut();
    else if (event->matches(QKeySequence::Paste))
        paste();
    else if (event->matches(QKeySequence::DeleteStartOfWord))
        removeAround(false, true);
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        removeAround(true, true);
    else if (event->matches(QKeySequence::DeleteEndOfLine))
        replaceText(m_caret, hasSelection() ? selectionEnd() : m_lines.lineContentEnd(m_lines.lineOf(m_caret)), QString());
    else if (event->key() == Qt::Key_Backspace)
        removeAround(false, false);
    else if (event->key() == Qt::Key_Delete)
        removeAround(true, false);
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        replaceText(selectionStart(), selectionEnd(), m_lines.lineEnd());
    else
        replaceText(selectionStart(), selectionEnd(), event->text());
}

void MemoView::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_readOnly) {
        event->ignore();
        return;
    }
    // A commit, a replacement or both change the text; an event with neither, such as one that
    // only updates a composition, leaves it alone.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        qsizetype from = selectionStart();
        qsizetype to = selectionEnd();
        if (event->replacementLength() > 0) {
            // The replacement start counts from the caret and may be negative: with the caret at
            // 10, start -3 and length 3 replace 7 to 10. Without a length the selection is
            // replaced.
            from = qBound<qsizetype>(0, m_caret + event->replacementStart(), m_lines.size());
            to = qMin(from + event->replacementLength(), m_lines.size());
        }
        // A key typed through an input method joins the step before it as a typed one does.
        const QScopedValueRollback typed(m_typing, event->replacementLength() == 0);
        replaceText(from, to, event->commitString());
    }
    event->accept();
}

QVariant MemoView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The input method sees the caret's line as the surrounding text.
    auto *self = const_cast<MemoView *>(this);
    // Positions are given relative to this line's start, to match the surrounding text: caret 57
    // in a line starting at 50 is reported as 7.
    const qsizetype line = self->m_lines.lineOf(m_caret);
    const qsizetype start = self->m_lines.lineStart(line);
    switch (query) {
    case Qt::ImEnabled:
        return !m_readOnly;
    case Qt::ImCursorRectangle:
        // cursorRect() is in viewport coordinates, while Qt expects those of the widget, hence the
        // shift by the viewport's position.
        return self->cursorRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return int(m_caret - start);
    case Qt::ImAnchorPosition:
        // An anchor on another line is held to the edge of this one. For a line from 50 to 70, an
        // anchor at 20 gives 0 and one at 90 gives 20.
        return int(qBound(start, m_anchor, self->m_lines.lineContentEnd(line)) - start);
    case Qt::ImSurroundingText:
        return text().mid(start, self->m_lines.lineContentEnd(line) - start);
    case Qt::ImCurrentSelection:
        // A selection that reaches beyond this line is reported as empty, as it would not fit the
        // surrounding text.
        return selectionStart() >= start && selectionEnd() <= self->m_lines.lineNext(line) ? selectedText() : QString();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void MemoView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void MemoView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    viewport()->update();
}

void MemoView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        const qsizetype position = positionAt(at);
        // A third click where the double click was selects the line, with its line break.
        const bool third = m_sinceDoubleClick.isValid()
            && m_sinceDoubleClick.elapsed() < QApplication::doubleClickInterval()
            && (at - m_doubleClickAt).manhattanLength() <= QApplication::startDragDistance();
        // One double click yields one line selection at most; a fourth click starts again as a
        // plain one.
        m_sinceDoubleClick.invalidate();
        if (third) {
            startDragBy(DragUnit::Line, paragraphAt(position));
        } else {
            m_dragUnit = DragUnit::Character;
            setCaret(position, event->modifiers() & Qt::ShiftModifier);
        }
    } else if (event->button() == Qt::MiddleButton && !m_readOnly && QGuiApplication::clipboard()->supportsSelection()) {
        // This drops the selection first, so the pasted text goes in at the click and replaces
        // nothing.
        setCaret(positionAt(at), false);
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
    }
    event->accept();
}

// Remembers the word or line first clicked, which dragSelection() keeps selected however the mouse
// moves on.
void MemoView::startDragBy(DragUnit unit, std::pair<qsizetype, qsizetype> first)
{
    m_dragUnit = unit;
    m_unitFirst = first.first;
    m_unitLast = first.second;
    select(first.first, first.second);
}

// The bounds of the line between line breaks, however it is wrapped on screen, including its
// closing break. In "ab\r\ncd", position 1 gives 0 to 4, with CR LF taken as one break, and
// position 5 gives 4 to 6, as the last line has none.
std::pair<qsizetype, qsizetype> MemoView::paragraphAt(qsizetype position) const
{
    const QString &all = text();
    qsizetype first = qBound<qsizetype>(0, position, all.size());
    while (first > 0 && !WrappedText::isLineBreak(all.at(first - 1)))
        --first;
    qsizetype last = first;
    while (last < all.size() && !WrappedText::isLineBreak(all.at(last)))
        ++last;
    if (last < all.size())
        last += all.at(last) == u'\r' && last + 1 < all.size() && all.at(last + 1) == u'\n' ? 2 : 1;
    return {first, last};
}

std::pair<qsizetype, qsizetype> MemoView::dragSelection(qsizetype position) const
{
    if (m_dragUnit == DragUnit::Character)
        return {m_anchor, position};
    // Whole words (or lines) from the one first clicked to the one under the mouse.
    const auto [first, last] = m_dragUnit == DragUnit::Word ? m_lines.wordAt(position) : paragraphAt(position);
    // Dragging back puts the anchor at the far end of the first unit so that it stays selected.
    // With the word 10 to 15 clicked first, reaching the word 2 to 6 gives anchor 15 and caret 2;
    // reaching 18 to 23 gives 10 and 23.
    if (position < m_unitFirst)
        return {m_unitLast, first};
    return {m_unitFirst, qMax(last, m_unitLast)};
}

void MemoView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // Kept for timerEvent(), since a mouse held still outside the box sends no further moves.
    m_dragAt = event->position().toPoint();
    // Dragging above or below the box scrolls it, a line at a time.
    if (m_dragAt.y() < 0 || m_dragAt.y() >= viewport()->height())
        m_dragScroll.start(50, this);
    else
        m_dragScroll.stop();
    // The height is held inside the viewport, so a mouse above or below the box selects up to the
    // first or last visible line.
    const auto [anchor, caret] = dragSelection(positionAt(QPoint(m_dragAt.x(), qBound(0, m_dragAt.y(), viewport()->height() - 1))));
    m_anchor = anchor;
    setCaret(caret, true);
}

void MemoView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        m_dragScroll.stop();
        // The selection is offered once, when the drag ends, not at each move.
        copyToSelectionClipboard();
    }
}

void MemoView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    m_dragging = true;
    startDragBy(DragUnit::Word, m_lines.wordAt(positionAt(at)));
    // Qt sends the second press as this event and the third as an ordinary one, so time and place
    // are kept for mousePressEvent() to recognise a triple click.
    m_sinceDoubleClick.start();
    m_doubleClickAt = at;
    copyToSelectionClipboard();
}

void MemoView::contextMenuEvent(QContextMenuEvent *event)
{
    // From the keyboard (the menu key) the menu opens at the caret.
    openContextMenu(event->reason() == QContextMenuEvent::Keyboard ? viewport()->mapToGlobal(cursorRect().center())
                                                                   : event->globalPos());
    event->accept();
}

void MemoView::openContextMenu(const QPoint &globalPosition)
{
    // popup() returns at once, so the menu has to outlive this call. It deletes itself on closing,
    // or goes with the box, its parent, if that is destroyed first.
    auto *menu = new MemoMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

void MemoView::wheelEvent(QWheelEvent *event)
{
    // A notch is 120; a touchpad sends smaller steps, which add up. A turn the other way
    // starts afresh.
    const int delta = event->angleDelta().y() * QApplication::wheelScrollLines();
    if ((delta < 0) != (m_wheelRest < 0))
        m_wheelRest = 0;
    m_wheelRest += delta;
    // With three lines a notch, 120 becomes 360 and scrolls three lines; touchpad steps of 20
    // become 60, so two of them make one line. The division rounds towards zero, so the rest keeps
    // its sign: -180 gives -1 line and leaves -60.
    const int lines = m_wheelRest / 120;
    m_wheelRest -= lines * 120;
    // A positive delta means turning away from the user, which moves the view up, hence the minus.
    if (lines != 0)
        scrollToLine(firstVisibleLine() - lines);
    event->accept();
}

void MemoView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blink.timerId()) {
        m_caretOn = !m_caretOn;
        // Only the caret's strip is repainted, a pixel wider on each side.
        viewport()->update(cursorRect().adjusted(-1, 0, 1, 0));
    } else if (event->timerId() == m_dragScroll.timerId()) {
        const bool up = m_dragAt.y() < 0;
        scrollToLine(firstVisibleLine() + (up ? -1 : 1));
        const int y = up ? 0 : viewport()->height() - 1;
        // The text moved under a resting mouse, so the selection is worked out again from the edge
        // line now showing.
        const auto [anchor, caret] = dragSelection(positionAt(QPoint(m_dragAt.x(), y)));
        m_anchor = anchor;
        // Assigned directly, without the ensureCaretVisible() of setCaret(), so no second scroll
        // follows the one just made.
        m_caret = caret;
        notifyCaret();
        viewport()->update();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}
