#pragma once

#include "content/core/ContentSink.h"

#include <deque>
#include <memory>

// Puts every question a source offers on some board: a board shows at most 7 rows of at
// most 6 values, so a category with more questions on the board goes on in categories of its
// own, named after it with their part ("ДВЕ БУКВЫ (2)"), and a theme with more rows goes on
// in themes named after it likewise ("Турнир: тур 1 (2)"), each right after what it
// continues, in the source's order, marked as continuing (Theme::continues, Category::continues). Questions kept off the board stay with the part their
// category has reached. What the source holds within the board passes unchanged.
//
// A source that is a base (or this program's export of one, SourceInfo::wholeBase) passes
// as it is: what its host kept beyond the board comes back so.
//
// A sink before another: the reader fills this, this fills the writer. A spreadsheet may
// come back to a category it added before; its questions go on where that category is.
namespace Content {

class BoardSplit : public ContentSink
{
public:
    explicit BoardSplit(ContentSink &sink) : m_sink(sink) {}

    void beginSource(const SourceInfo &source) override;
    Ref addTheme(const Theme &theme) override;
    Ref addCategory(Ref theme, const Category &category) override;
    void addQuestion(Ref category, const Question &question) override;
    void endSource() override;

    // Questions on the board but on none of its boards: of a source kept as it is.
    qsizetype beyondBoard() const { return m_beyondBoard; }

    // The name of part `part` (from 2) of a theme or category.
    static QString partName(const QString &name, int part);

private:
    struct ThemeParts
    {
        // Its own fields, for the next part; none for a source kept as it is, which has no
        // parts (a base's export of many thousand themes holds no copy of each).
        std::unique_ptr<Theme> theme;
        Ref current = 0;        // the sink's theme the next row goes to
        int parts = 1;
        int rows = 0;           // of the current part
    };
    // What the next part of a category is made from.
    struct CategorySource
    {
        Category category; // its own fields
        qsizetype theme;   // of m_themes
    };
    struct CategoryParts
    {
        std::unique_ptr<CategorySource> source; // likewise
        Ref current = 0;        // the sink's category the next question goes to
        int parts = 1;
        unsigned values : 31 = 0; // enabled questions in the current part
        unsigned onBoard : 1 = 1; // among the board's rows (of a source kept as it is)
    };
    // Three words: a source of many thousand categories holds one each.
    static_assert(sizeof(CategoryParts) == 3 * sizeof(qint64));

    // The sink's theme for one more row of theme: its current part, or a new one when that is full.
    Ref rowOf(ThemeParts &theme);

    ContentSink &m_sink;
    bool m_wholeBase = false; // the source is kept as it is
    // By this sink's Refs, in blocks: a source of many grows them without copying them whole.
    std::deque<ThemeParts> m_themes;
    std::deque<CategoryParts> m_categories;
    qsizetype m_beyondBoard = 0;
};

} // namespace Content
