#pragma once

#include "content/base/BaseWriter.h"

#include <vector>

namespace Content {

// Which theme of the source each cut name and each note left out of an import's result
// belongs to, so that a theme left out as held already takes them along: the summary then
// names only what was written. Kept for the current source; the result's earlier entries
// are another source's and stay.
class ThemeNotes
{
public:
    // The entries result gained since the last call belong to theme.
    void note(ContentSink::Ref theme, const BaseWriter::Result &result);
    // Takes theme's entries out of result.
    void takeOut(ContentSink::Ref theme, BaseWriter::Result &result);
    // Forgets the entries beyond what result holds (a batch undone, and written again).
    void rewind(const BaseWriter::Result &result);
    // The source's themes are done with: what the next source notes starts afresh.
    void restart(const BaseWriter::Result &result);

private:
    std::vector<ContentSink::Ref> m_cutThemes;  // of result.cutPlaces from m_cutsFrom on
    std::vector<ContentSink::Ref> m_noteThemes; // of result.notesLeftOut from m_notesFrom on
    qsizetype m_cutsFrom = 0;
    qsizetype m_notesFrom = 0;
};

} // namespace Content
