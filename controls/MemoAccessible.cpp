/*
 * Answers accessibility queries for a MemoView by asking the view at each call; it stores no text,
 * caret or selection of its own. A factory registered through install creates it. Offsets from a
 * client are plain ints that may be out of range, reversed or inside a character, so they are
 * clamped, ordered or widened to whole clusters where the view needs it. Screen coordinates are
 * converted to and from the view's viewport, and edits all end in the view's replaceText.
 */
#include "controls/MemoAccessible.h"

#include "controls/MemoView.h"

namespace {

QAccessibleInterface *memoFactory(const QString &className, QObject *object)
{
    // Qt asks with the object's class name and then with those of its base classes, so a class
    // derived from MemoView is matched too. Returning nullptr lets Qt go on to other factories.
    if (className == QLatin1String("MemoView") && object && object->isWidgetType())
        return new MemoAccessible(static_cast<MemoView *>(object));
    return nullptr;
}

} // namespace

MemoAccessible::MemoAccessible(MemoView *view) : QAccessibleWidget(view, QAccessible::EditableText)
{
}

void MemoAccessible::install()
{
    // The static's initialiser runs once, so further calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(memoFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

MemoView *MemoAccessible::view() const
{
    // The cast holds because the constructor accepts nothing but a MemoView.
    return static_cast<MemoView *>(widget());
}

void *MemoAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Each interface is a separate base with its own address within the object, so the cast must
    // name the exact one before the pointer becomes void.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    // A read-only box falls through to the base class here, in step with the state reported below.
    if (type == QAccessible::EditableTextInterface && !view()->isReadOnly())
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State MemoAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = view()->isReadOnly();
    state.editable = !view()->isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString MemoAccessible::text(QAccessible::Text which) const
{
    if (which == QAccessible::Value)
        return view()->text();
    return QAccessibleWidget::text(which);
}

void MemoAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // The box has at most one selection, so index 0 is the only one with a range; others get 0, 0.
    if (selectionIndex == 0 && view()->hasSelection()) {
        *startOffset = int(view()->selectionStart());
        *endOffset = int(view()->selectionEnd());
    }
}

int MemoAccessible::selectionCount() const
{
    return view()->hasSelection() ? 1 : 0;
}

void MemoAccessible::addSelection(int startOffset, int endOffset)
{
    // With room for a single selection, adding one replaces the one there is.
    setSelection(0, startOffset, endOffset);
}

void MemoAccessible::removeSelection(int selectionIndex)
{
    // Selecting from the caret to the caret leaves an empty selection and the caret where it was.
    if (selectionIndex == 0)
        view()->select(view()->caretPosition(), view()->caretPosition());
}

void MemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // A selection that takes part of a cluster takes all of it, in the direction asked.
    const auto [from, to] = view()->wrapped().wholeClusters(qMin(startOffset, endOffset), qMax(startOffset, endOffset));
    if (startOffset <= endOffset)
        view()->select(from, to);
    else
        view()->select(to, from);
}

int MemoAccessible::cursorPosition() const
{
    return int(view()->caretPosition());
}

void MemoAccessible::setCursorPosition(int position)
{
    view()->select(position, position);
}

QString MemoAccessible::text(int startOffset, int endOffset) const
{
    // The end offset is exclusive: 2 and 5 give the three units at 2, 3 and 4.
    return view()->text().mid(startOffset, endOffset - startOffset);
}

QString MemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                     int *endOffset) const
{
    // Qt's default finds characters, words and the other boundaries from the plain text.
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    // A line as the box wraps it, not as the text's line breaks would have it.
    const qsizetype line = view()->lineOf(qBound(0, offset, characterCount()));
    *startOffset = int(view()->lineStart(line));
    *endOffset = int(view()->lineEnd(line));
    return text(*startOffset, *endOffset);
}

int MemoAccessible::characterCount() const
{
    return int(view()->text().size());
}

QRect MemoAccessible::characterRect(int offset) const
{
    const QRect rect = view()->characterRect(qBound(0, offset, characterCount()));
    return QRect(view()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int MemoAccessible::offsetAtPoint(const QPoint &point) const
{
    return int(view()->positionAt(view()->viewport()->mapFromGlobal(point)));
}

void MemoAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    view()->select(endIndex, startIndex);
}

QString MemoAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

// A screen reader counts in UTF-16 units, and may name half of a character: edits through it
// take whole clusters, as keys do, so that no half of a pair is left to be stored as "?".
void MemoAccessible::deleteText(int startOffset, int endOffset)
{
    // Deleting is replacing with nothing, so it gets the same widening to whole clusters.
    replaceText(startOffset, endOffset, QString());
}

void MemoAccessible::insertText(int offset, const QString &text)
{
    // An insertion takes nothing away, so its single offset is turned into a valid position
    // instead of being widened to a range.
    const qsizetype at = view()->wrapped().validPosition(offset);
    view()->replaceText(at, at, text);
}

void MemoAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // The offsets may come in either order; the smaller one is taken as the start.
    const auto [from, to] = view()->wrapped().wholeClusters(qMin(startOffset, endOffset), qMax(startOffset, endOffset));
    view()->replaceText(from, to, text);
}
