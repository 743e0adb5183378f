#include "controls/MemoView.h"

#include "controls/MemoAccessible.h"
#include "controls/MemoMenu.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTextLine>

#include <cmath>

namespace {

// Line breaks of pasted text as the text's own line end.
QString withLineEnd(QString text, const QString &lineEnd)
{
    if (!text.contains(u'\r') && (lineEnd == QStringLiteral("\n") || !text.contains(u'\n')))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (lineEnd != QStringLiteral("\n"))
        text.replace(QStringLiteral("\n"), lineEnd);
    return text;
}

// Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z, whatever the desktop's own bindings say.
bool isUndoKey(const QKeyEvent *event)
{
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
    if (text.isEmpty() || ((event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier)))
        return false;
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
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
    const QString before = this->text(); // shared, not copied
    m_lines.setText(text);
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

void MemoView::select(qsizetype anchor, qsizetype caret)
{
    m_anchor = m_lines.validPosition(anchor);
    setCaret(m_lines.validPosition(caret), true);
}

bool MemoView::editing()
{
    return !m_readOnly;
}

bool MemoView::replaceText(qsizetype from, qsizetype to, const QString &with)
{
    if (m_readOnly)
        return false;
    from = qBound<qsizetype>(0, from, m_lines.size());
    to = qBound(from, to, m_lines.size());
    // A key that changes nothing (BackSpace at the start) starts no editing.
    if (from == to && with.isEmpty())
        return true;
    if (!editing())
        return false;
    const QString removed = text().mid(from, to - from);
    if (!m_replaying)
        m_history.record({from, removed, with, m_anchor, m_caret}, m_typing);
    m_lines.replace(from, to, with);
    if (m_top > from)
        m_top = m_top >= to ? m_top + with.size() - (to - from) : from;
    m_top = m_lines.lineStart(m_lines.lineOf(qMin(m_top, m_lines.size())));
    m_caret = m_anchor = from + with.size();
    m_column = -1;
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

qsizetype MemoView::firstVisibleLine()
{
    return m_lines.lineOf(m_top);
}

int MemoView::visibleLineCount() const
{
    return qMax(1, (viewport()->height() - 2 * margin()) / lineHeight());
}

int MemoView::lineHeight() const
{
    return qMax(1, int(std::ceil(QFontMetricsF(font()).height())));
}

qreal MemoView::xOf(qsizetype position)
{
    const qsizetype line = m_lines.lineOf(position);
    const qsizetype start = m_lines.lineStart(line);
    return m_lines.layout(line).lineAt(0).cursorToX(int(position - start));
}

qsizetype MemoView::positionOnLine(qsizetype line, qreal x)
{
    // The caret position whose x is nearest, by the layout that draws the line (its own
    // xToCursor misplaces clusters of several characters, such as emoji sequences).
    const QTextLine shaped = m_lines.layout(line).lineAt(0);
    const qsizetype start = m_lines.lineStart(line);
    const qsizetype end = m_lines.lineEndPosition(line);
    qsizetype best = start;
    qreal nearest = std::abs(shaped.cursorToX(0) - x);
    for (qsizetype at = m_lines.nextPosition(start); at <= end && at > start; at = m_lines.nextPosition(at)) {
        const qreal distance = std::abs(shaped.cursorToX(int(at - start)) - x);
        if (distance < nearest) {
            nearest = distance;
            best = at;
        }
        if (at == end)
            break;
    }
    return best;
}

QRect MemoView::cursorRect()
{
    const qsizetype line = m_lines.lineOf(m_caret);
    const int y = margin() + int(line - firstVisibleLine()) * lineHeight();
    return QRect(margin() + int(xOf(m_caret)), y, 1, lineHeight());
}

QRect MemoView::characterRect(qsizetype position)
{
    const qsizetype line = m_lines.lineOf(position);
    const int y = margin() + int(line - firstVisibleLine()) * lineHeight();
    const qreal x = xOf(position);
    const qsizetype next = qMin(m_lines.nextPosition(position), m_lines.lineContentEnd(line));
    const qreal right = next > position ? xOf(next) : x;
    return QRect(margin() + int(x), y, qMax(1, int(right - x)), lineHeight());
}

qsizetype MemoView::positionAt(const QPoint &point)
{
    const qsizetype top = firstVisibleLine();
    const qsizetype wanted = top + qMax(0, (point.y() - margin()) / lineHeight());
    qsizetype line = top;
    while (line < wanted && line < top + visibleLineCount() && !m_lines.isLastLine(line))
        ++line;
    return positionOnLine(line, point.x() - margin());
}

void MemoView::setCaret(qsizetype caret, bool extend, bool keepColumn)
{
    m_caret = qBound<qsizetype>(0, caret, m_lines.size());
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
    const bool told = m_toldSelection.first != m_toldSelection.second;
    if (QAccessible::isActive() && (hasSelection() ? selection != m_toldSelection : told)) {
        QAccessibleTextSelectionEvent selected(this, int(selection.first), int(selection.second));
        selected.setCursorPosition(int(m_caret));
        QAccessible::updateAccessibility(&selected);
    }
    m_toldSelection = selection;
}

void MemoView::ensureCaretVisible()
{
    const int shown = visibleLineCount();
    // Lines in view are measured as they are drawn, and a measured line may end elsewhere than
    // guessed: the lines between the top and the caret are measured until the caret stays put.
    for (int round = 0; round < 8; ++round) {
        const qsizetype caretLine = m_lines.lineOf(m_caret);
        qsizetype top = firstVisibleLine();
        if (caretLine < top)
            top = caretLine;
        else if (caretLine >= top + shown)
            top = caretLine - shown + 1;
        m_top = m_lines.lineStart(top);
        for (qsizetype line = top; line < caretLine && !m_lines.isLastLine(line); ++line) {
        }
        if (m_lines.lineOf(m_caret) == caretLine && firstVisibleLine() == top)
            break;
    }
    syncScrollBar();
}

void MemoView::scrollToLine(qsizetype line)
{
    const qsizetype wanted = qMax<qsizetype>(0, line);
    qsizetype top = qMin(firstVisibleLine(), wanted);
    // Never further than the last line at the bottom of the box.
    while (top < wanted && !m_lines.isLastLine(top + visibleLineCount() - 1))
        ++top;
    m_top = m_lines.lineStart(top);
    syncScrollBar();
    viewport()->update();
}

void MemoView::syncScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    const QSignalBlocker blocker(bar);
    const qsizetype top = firstVisibleLine();
    const qsizetype last = m_lines.complete() ? m_lines.knownLines() - visibleLineCount() : m_lines.knownLines();
    bar->setRange(0, int(qMax(top, last)));
    bar->setPageStep(visibleLineCount());
    bar->setValue(int(top));
}

void MemoView::scrollContentsBy(int, int)
{
    scrollToLine(verticalScrollBar()->value());
}

void MemoView::rewrap()
{
    m_lines.setWidth(viewport()->width() - 2 * margin());
    m_top = m_lines.lineStart(m_lines.lineOf(qMin(m_top, m_lines.size())));
    ensureCaretVisible();
    viewport()->update();
}

void MemoView::restartBlink()
{
    m_caretOn = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

void MemoView::move(Move move, bool extend)
{
    qsizetype to = m_caret;
    bool keepColumn = false;
    const qsizetype line = m_lines.lineOf(m_caret);
    switch (move) {
    case Move::Left:
        to = hasSelection() && !extend ? selectionStart() : m_lines.previousPosition(m_caret);
        break;
    case Move::Right:
        to = hasSelection() && !extend ? selectionEnd() : m_lines.nextPosition(m_caret);
        break;
    case Move::WordLeft:
        to = m_lines.previousWord(m_caret);
        break;
    case Move::WordRight:
        to = m_lines.nextWord(m_caret);
        break;
    case Move::Up:
    case Move::Down:
    case Move::PageUp:
    case Move::PageDown: {
        if (m_column < 0)
            m_column = xOf(m_caret);
        keepColumn = true;
        const qsizetype step = move == Move::Up || move == Move::Down ? 1 : visibleLineCount();
        if (move == Move::Up || move == Move::PageUp) {
            to = line == 0 ? 0 : positionOnLine(qMax<qsizetype>(0, line - step), m_column);
            if (move == Move::PageUp)
                m_top = m_lines.lineStart(qMax<qsizetype>(0, firstVisibleLine() - step));
        } else {
            qsizetype target = line;
            while (target < line + step && !m_lines.isLastLine(target))
                ++target;
            to = target == line ? m_lines.size() : positionOnLine(target, m_column);
            if (move == Move::PageDown)
                scrollToLine(firstVisibleLine() + (target - line));
        }
        break;
    }
    case Move::LineStart:
        to = m_lines.lineStart(line);
        break;
    case Move::LineEnd:
        to = m_lines.lineEndPosition(line);
        break;
    case Move::Start:
        to = 0;
        break;
    case Move::End:
        to = m_lines.size();
        break;
    }
    setCaret(to, extend, keepColumn);
}

bool MemoView::handleMove(QKeyEvent *event)
{
    struct Binding
    {
        QKeySequence::StandardKey key;
        Move move;
        bool extend;
    };
    static const Binding bindings[] = {
        {QKeySequence::MoveToNextChar, Move::Right, false},
        {QKeySequence::MoveToPreviousChar, Move::Left, false},
        {QKeySequence::SelectNextChar, Move::Right, true},
        {QKeySequence::SelectPreviousChar, Move::Left, true},
        {QKeySequence::MoveToNextWord, Move::WordRight, false},
        {QKeySequence::MoveToPreviousWord, Move::WordLeft, false},
        {QKeySequence::SelectNextWord, Move::WordRight, true},
        {QKeySequence::SelectPreviousWord, Move::WordLeft, true},
        {QKeySequence::MoveToNextLine, Move::Down, false},
        {QKeySequence::MoveToPreviousLine, Move::Up, false},
        {QKeySequence::SelectNextLine, Move::Down, true},
        {QKeySequence::SelectPreviousLine, Move::Up, true},
        {QKeySequence::MoveToNextPage, Move::PageDown, false},
        {QKeySequence::MoveToPreviousPage, Move::PageUp, false},
        {QKeySequence::SelectNextPage, Move::PageDown, true},
        {QKeySequence::SelectPreviousPage, Move::PageUp, true},
        {QKeySequence::MoveToStartOfLine, Move::LineStart, false},
        {QKeySequence::MoveToEndOfLine, Move::LineEnd, false},
        {QKeySequence::SelectStartOfLine, Move::LineStart, true},
        {QKeySequence::SelectEndOfLine, Move::LineEnd, true},
        {QKeySequence::MoveToStartOfDocument, Move::Start, false},
        {QKeySequence::MoveToEndOfDocument, Move::End, false},
        {QKeySequence::SelectStartOfDocument, Move::Start, true},
        {QKeySequence::SelectEndOfDocument, Move::End, true},
    };
    for (const Binding &binding : bindings) {
        if (event->matches(binding.key)) {
            move(binding.move, binding.extend);
            return true;
        }
    }
    return false;
}

bool MemoView::removeAround(bool forward, bool word)
{
    if (hasSelection())
        return replaceText(selectionStart(), selectionEnd(), QString());
    if (forward)
        return replaceText(m_caret, word ? m_lines.nextWord(m_caret) : m_lines.nextPosition(m_caret), QString());
    return replaceText(word ? m_lines.previousWord(m_caret) : m_lines.previousPosition(m_caret), m_caret, QString());
}

void MemoView::undo()
{
    if (!canEdit() || !m_history.canUndo() || !editing())
        return;
    const MemoHistory::Edit edit = m_history.takeUndo();
    const QScopedValueRollback replaying(m_replaying, true);
    replaceText(edit.at, edit.at + edit.inserted.size(), edit.removed);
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
    if (text.isEmpty())
        return;
    replaceText(selectionStart(), selectionEnd(), withLineEnd(text, m_lines.lineEnd()));
}

void MemoView::copySelection(bool cut)
{
    if (!hasSelection() || (cut && (m_readOnly || !editing())))
        return;
    QGuiApplication::clipboard()->setText(selectedText());
    if (cut)
        replaceText(selectionStart(), selectionEnd(), QString());
}

void MemoView::copyToSelectionClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

bool MemoView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the box acts on never reach a shortcut of the window.
        auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
        if ((plain && typesText(key)) || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)
            || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::SelectAll) || isUndoKey(key)
        || isRedoKey(key)
            || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Home
            || key->key() == Qt::Key_End || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right
            || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::Paint) {
        // The frame as usual, then the focus mark over it.
        const bool done = QAbstractScrollArea::event(event);
        if (hasFocus())
            paintFocusMark();
        return done;
    }
    return QAbstractScrollArea::event(event);
}

void MemoView::paintFocusMark()
{
    // The style's own frame of a focused text box, so that the keyboard's place shows while
    // the caret blinks off; on the frame, outside the text.
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = rect();
    option.lineWidth = frameWidth();
    option.midLineWidth = 0;
    option.state |= QStyle::State_HasFocus | QStyle::State_Sunken;
    if (m_readOnly)
        option.state |= QStyle::State_ReadOnly;
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
}

void MemoView::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Tab itself moves the focus before it gets here; with Ctrl it is a focus move too.
        const bool backwards = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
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
    if (handleMove(event))
        return;
    const bool edits = event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)
        || event->matches(QKeySequence::DeleteStartOfWord) || event->matches(QKeySequence::DeleteEndOfWord)
        || event->matches(QKeySequence::DeleteEndOfLine) || event->key() == Qt::Key_Backspace
        || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || typesText(event);
    if (!edits || m_readOnly) {
        event->ignore();
        return;
    }
    // One key's typing, or one character taken away, joins the step of edits before it.
    const bool typing = typesText(event) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) && !hasSelection()
            && !(event->modifiers() & Qt::ControlModifier));
    const QScopedValueRollback typed(m_typing, typing);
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
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        qsizetype from = selectionStart();
        qsizetype to = selectionEnd();
        if (event->replacementLength() > 0) {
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
    const qsizetype line = self->m_lines.lineOf(m_caret);
    const qsizetype start = self->m_lines.lineStart(line);
    switch (query) {
    case Qt::ImEnabled:
        return !m_readOnly;
    case Qt::ImCursorRectangle:
        return self->cursorRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return int(m_caret - start);
    case Qt::ImAnchorPosition:
        return int(qBound(start, m_anchor, self->m_lines.lineContentEnd(line)) - start);
    case Qt::ImSurroundingText:
        return text().mid(start, self->m_lines.lineContentEnd(line) - start);
    case Qt::ImCurrentSelection:
        return selectionStart() >= start && selectionEnd() <= self->m_lines.lineNext(line) ? selectedText() : QString();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void MemoView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int height = lineHeight();
    const qsizetype caretLine = m_lines.lineOf(m_caret);
    const bool caretShown = hasFocus() && m_caretOn;
    const qsizetype from = selectionStart();
    const qsizetype to = selectionEnd();
    int y = margin();
    for (qsizetype line = firstVisibleLine(); y < viewport()->height(); ++line, y += height) {
        // Measured and drawn by one layout: what is drawn is what the line was measured by.
        const QTextLayout &layout = m_lines.layout(line);
        const qsizetype start = m_lines.lineStart(line);
        const qsizetype end = m_lines.lineContentEnd(line);
        const bool last = m_lines.isLastLine(line);
        QList<QTextLayout::FormatRange> selections;
        if (from < to && to > start && from <= end) {
            QTextLayout::FormatRange range;
            range.start = int(qMax(from, start) - start);
            range.length = int(qMin(to, end) - start) - range.start;
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            if (range.length > 0)
                selections << range;
            // A selected line break shows as a selected blank after the line's text.
            if (to > end && m_lines.lineNext(line) > end) {
                const qreal blank = QFontMetricsF(font()).horizontalAdvance(u' ');
                const qreal x = layout.lineAt(0).cursorToX(int(end - start));
                const qreal left = m_lines.isRightToLeft(line) ? x - blank : x;
                painter.fillRect(QRectF(margin() + left, y, blank, height), palette().brush(QPalette::Highlight));
            }
        }
        const QPointF at(margin(), y);
        layout.draw(&painter, at, selections);
        if (caretShown && line == caretLine)
            layout.drawCursor(&painter, at, int(m_caret - start), 1);
        if (last)
            break;
    }
}

void MemoView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    rewrap();
}

void MemoView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_lines.setFont(font());
        rewrap();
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
        setCaret(positionAt(at), event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::MiddleButton && !m_readOnly && QGuiApplication::clipboard()->supportsSelection()) {
        setCaret(positionAt(at), false);
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
    }
    event->accept();
}

void MemoView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_dragAt = event->position().toPoint();
    // Dragging above or below the box scrolls it, a line at a time.
    if (m_dragAt.y() < 0 || m_dragAt.y() >= viewport()->height())
        m_dragScroll.start(50, this);
    else
        m_dragScroll.stop();
    setCaret(positionAt(QPoint(m_dragAt.x(), qBound(0, m_dragAt.y(), viewport()->height() - 1))), true);
}

void MemoView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        m_dragScroll.stop();
        copyToSelectionClipboard();
    }
}

void MemoView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [first, last] = m_lines.wordAt(positionAt(event->position().toPoint()));
    select(first, last);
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
    auto *menu = new MemoMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

void MemoView::wheelEvent(QWheelEvent *event)
{
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0)
        scrollToLine(firstVisibleLine() - notches * QApplication::wheelScrollLines());
    event->accept();
}

void MemoView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blink.timerId()) {
        m_caretOn = !m_caretOn;
        viewport()->update(cursorRect().adjusted(-1, 0, 1, 0));
    } else if (event->timerId() == m_dragScroll.timerId()) {
        const bool up = m_dragAt.y() < 0;
        scrollToLine(firstVisibleLine() + (up ? -1 : 1));
        const int y = up ? 0 : viewport()->height() - 1;
        m_caret = positionAt(QPoint(m_dragAt.x(), y));
        notifyCaret();
        viewport()->update();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}
