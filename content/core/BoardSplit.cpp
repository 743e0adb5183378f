/*
 * Forwards each call to the sink behind it, opening a further theme or category there when the
 * current one is full. The Refs handed out are indexes into m_themes and m_categories, so a caller
 * keeps one Ref while the sink's Ref behind it changes from part to part. Rows are taken through
 * rowOf(), both for a new category and for a further part of a full one. For a whole base no copy
 * is kept, and that missing copy is what stops any splitting.
 */
#include "content/core/BoardSplit.h"

#include "quiz/BoardStatements.h"

namespace Content {

QString BoardSplit::partName(const QString &name, int part)
{
    return QStringLiteral("%1 (%2)").arg(name).arg(part);
}

void BoardSplit::beginSource(const SourceInfo &source)
{
    // Refs are valid only within one source, so the indexes start again at 0. m_beyondBoard is not
    // reset and adds up over the sources.
    m_themes.clear();
    m_categories.clear();
    m_wholeBase = source.wholeBase;
    m_sink.beginSource(source);
}

ContentSink::Ref BoardSplit::addTheme(const Theme &theme)
{
    ThemeParts parts;
    if (!m_wholeBase) { // what a part copies
        parts.theme = std::make_unique<Theme>(theme);
        // A next part needs only the theme's own fields; the copy lets go of the list so that it
        // does not hold the questions too.
        parts.theme->categories.clear();
    }
    parts.current = m_sink.addTheme(theme);
    m_themes.push_back(std::move(parts));
    return Ref(m_themes.size() - 1);
}

ContentSink::Ref BoardSplit::rowOf(ThemeParts &theme)
{
    // A stand-in without a row of its own (categories whose theme a base lacks) is no board.
    if (theme.rows == BoardStatements::MaxRows && theme.theme && theme.theme->hasRow) {
        Theme next = *theme.theme;
        next.key.reset();
        next.nameIsNull = false;
        // parts starts at 1, so the first continuation is "(2)". With 7 rows to a board, the
        // eighth row finds rows at 7, opens that part and becomes its row 1.
        next.name = partName(theme.theme->name, ++theme.parts);
        next.continues = true;
        theme.current = m_sink.addTheme(next);
        theme.rows = 0;
    }
    ++theme.rows;
    return theme.current;
}

ContentSink::Ref BoardSplit::addCategory(Ref theme, const Category &category)
{
    ThemeParts &parts = m_themes.at(size_t(theme));
    CategoryParts categoryParts;
    if (!m_wholeBase) {
        categoryParts.source = std::make_unique<CategorySource>(CategorySource{category, theme});
        categoryParts.source->category.questions.clear();
    }
    categoryParts.current = m_sink.addCategory(rowOf(parts), category);
    // rowOf() has already counted this category, so a count equal to MaxRows is still on the
    // board. It goes higher only where rowOf() opens no parts.
    categoryParts.onBoard = parts.rows <= BoardStatements::MaxRows;
    m_categories.push_back(std::move(categoryParts));
    return Ref(m_categories.size() - 1);
}

void BoardSplit::addQuestion(Ref category, const Question &question)
{
    CategoryParts &parts = m_categories.at(size_t(category));
    if (question.enabled) {
        if (parts.values == BoardStatements::MaxValues && parts.source && parts.source->category.hasRow) {
            const Category &category = parts.source->category;
            Category next = category;
            next.key.reset();
            next.nameIsNull = false;
            next.name = partName(category.name, ++parts.parts);
            // The stored name needs the same ending: storedCategoryName() drops a stored name that
            // no longer shows as the name.
            if (next.storedName)
                next.storedName = partName(*next.storedName, parts.parts);
            next.continues = true;
            // A further part takes a row like any category, so it may itself open the theme's next
            // part.
            parts.current = m_sink.addCategory(rowOf(m_themes.at(size_t(parts.source->theme))), next);
            parts.values = 0;
        }
        ++parts.values;
        if (parts.values > BoardStatements::MaxValues || !parts.onBoard)
            ++m_beyondBoard;
    }
    m_sink.addQuestion(parts.current, question);
}

void BoardSplit::endSource()
{
    m_sink.endSource();
}

} // namespace Content
