#pragma once

#include <QString>
#include <vector>

// The edits made to a memo's text, to take back (undo) and do again (redo), without a screen.
//
// An edit put `inserted` in place of `removed` at `at`. Typed characters, and characters taken
// away one key at a time (BackSpace, Delete), gather into one step per word with the blanks
// after it (blanks typed before the first word go with it), as in a desktop text box; a caret moved by the person, and every other kind of edit
// (a paste, a cut, a word deleted), starts a step of its own. Doing a new edit forgets what was
// undone.
class MemoHistory
{
public:
    struct Edit
    {
        qsizetype at = 0;
        QString removed;
        QString inserted;
        // The selection before the edit, which taking it back brings back.
        qsizetype anchorBefore = 0;
        qsizetype caretBefore = 0;
    };

    // `typed`: one key's typing or taking away, which may join the step before it.
    void record(Edit edit, bool typed);
    // The next edit starts a step of its own.
    void seal() { m_open = false; }

    bool canUndo() const { return !m_done.empty(); }
    bool canRedo() const { return !m_undone.empty(); }
    // The last step done, which the caller takes back; it becomes the next to redo.
    Edit takeUndo();
    // The last step undone, which the caller does again; it becomes the next to undo.
    Edit takeRedo();

    void clear();

private:
    bool joins(const Edit &last, const Edit &edit) const;

    std::vector<Edit> m_done;
    std::vector<Edit> m_undone;
    bool m_open = false; // the last step may grow by typing
};
