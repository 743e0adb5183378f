#include "controls/MemoHistory.h"

#include <algorithm>

namespace {

bool isBlank(QChar c)
{
    return c.isSpace();
}

} // namespace

bool MemoHistory::joins(const Edit &last, const Edit &edit) const
{
    if (edit.removed.isEmpty() && !edit.inserted.isEmpty()) {
        // Typing on behind the step; a word after the step's blanks starts the next step
        // (blanks typed first go with the word after them).
        const bool onlyBlanks = std::all_of(last.inserted.begin(), last.inserted.end(), isBlank);
        return !last.inserted.isEmpty() && edit.at == last.at + last.inserted.size()
            && !(isBlank(last.inserted.back()) && !isBlank(edit.inserted.front()) && !onlyBlanks);
    }
    if (edit.inserted.isEmpty() && last.inserted.isEmpty()) {
        // BackSpace before what the step took away, or Delete at the same place.
        return edit.at + edit.removed.size() == last.at || edit.at == last.at;
    }
    return false;
}

void MemoHistory::record(Edit edit, bool typed)
{
    m_undone.clear();
    if (typed && m_open && !m_done.empty() && joins(m_done.back(), edit)) {
        Edit &last = m_done.back();
        if (!edit.inserted.isEmpty()) {
            last.inserted += edit.inserted;
        } else if (edit.at < last.at) {
            last.removed.prepend(edit.removed);
            last.at = edit.at;
        } else {
            last.removed += edit.removed;
        }
        return;
    }
    m_done.push_back(std::move(edit));
    m_open = typed;
}

MemoHistory::Edit MemoHistory::takeUndo()
{
    Edit edit = std::move(m_done.back());
    m_done.pop_back();
    m_undone.push_back(edit);
    m_open = false;
    return edit;
}

MemoHistory::Edit MemoHistory::takeRedo()
{
    Edit edit = std::move(m_undone.back());
    m_undone.pop_back();
    m_done.push_back(edit);
    m_open = false;
    return edit;
}

void MemoHistory::clear()
{
    m_done.clear();
    m_undone.clear();
    m_open = false;
}
