/*
 * Keeps, beside two lists of an import's result, a parallel vector telling which theme each entry
 * came from. Entry i of a vector belongs to entry from + i of its list, so both must grow and
 * shrink together.
 */
#include "content/base/ThemeNotes.h"

namespace Content {

namespace {

// Removes from places, and from themes beside them, the entries of theme; returns how many.
qsizetype removeOf(ContentSink::Ref theme, std::vector<ContentSink::Ref> &themes, QStringList &places, qsizetype from)
{
    qsizetype removed = 0;
    // Going backwards keeps the indexes still to be visited valid after an erase. With from 3, i =
    // 2 removes places[5].
    for (size_t i = themes.size(); i-- > 0;) {
        if (themes[i] != theme)
            continue;
        places.removeAt(from + qsizetype(i));
        themes.erase(themes.begin() + qsizetype(i));
        ++removed;
    }
    return removed;
}

} // namespace

void ThemeNotes::note(ContentSink::Ref theme, const BaseWriter::Result &result)
{
    while (m_cutsFrom + qsizetype(m_cutThemes.size()) < result.cutPlaces.size())
        m_cutThemes.push_back(theme);
    while (m_notesFrom + qsizetype(m_noteThemes.size()) < result.notesLeftOut.size())
        m_noteThemes.push_back(theme);
}

void ThemeNotes::takeOut(ContentSink::Ref theme, BaseWriter::Result &result)
{
    result.namesCut -= removeOf(theme, m_cutThemes, result.cutPlaces, m_cutsFrom);
    removeOf(theme, m_noteThemes, result.notesLeftOut, m_notesFrom);
}

void ThemeNotes::rewind(const BaseWriter::Result &result)
{
    // The result must already be cut back, but not below the starting offsets: a negative
    // difference would become a huge size.
    m_cutThemes.resize(size_t(result.cutPlaces.size() - m_cutsFrom));
    m_noteThemes.resize(size_t(result.notesLeftOut.size() - m_notesFrom));
}

void ThemeNotes::restart(const BaseWriter::Result &result)
{
    m_cutThemes.clear();
    m_noteThemes.clear();
    m_cutsFrom = result.cutPlaces.size();
    m_notesFrom = result.notesLeftOut.size();
}

} // namespace Content
