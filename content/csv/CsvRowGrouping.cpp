/*
 * Gives each row the index of its theme and category, adding new ones at the end of two deques.
 * Nothing is removed from these, so an index once returned stays valid. Rows with a key are
 * matched through KeyRuns, rows without one through hashes by name that are filled on demand. Rows
 * must come in file order, because that order sets the indexes and decides which of several equal
 * names is the first.
 */
#include "content/csv/CsvRowGrouping.h"

#include <QCoreApplication>

namespace Content {

std::optional<qsizetype> CsvRowGrouping::themeNamed(QStringView name)
{
    // Catches up on themes made since the last call. After three rows with new keys the count is
    // still 0; a row without a key then indexes themes 0 to 2, and the next call starts at 3.
    for (; m_themesNamed < qsizetype(m_themes.size()); ++m_themesNamed) {
        const QStringView made = m_themes[size_t(m_themesNamed)].name;
        // insert() would replace the earlier index. With themes 0 and 2 both named "Art", the name
        // must keep leading to 0.
        if (!m_themeByName.contains(made))
            m_themeByName.insert(made, m_themesNamed);
    }
    if (const auto found = m_themeByName.constFind(name); found != m_themeByName.constEnd())
        return *found;
    return std::nullopt;
}

std::optional<qsizetype> CsvRowGrouping::categoryNamed(qsizetype theme, QStringView name)
{
    for (; m_categoriesNamed < qsizetype(m_categories.size()); ++m_categoriesNamed) {
        const MadeCategory &made = m_categories[size_t(m_categoriesNamed)];
        // The theme is part of the hash key, so "Rivers" in theme 0 and "Rivers" in theme 1 remain
        // two categories.
        if (!m_categoryByName.contains({made.theme, made.name}))
            m_categoryByName.insert({made.theme, made.name}, m_categoriesNamed);
    }
    if (const auto found = m_categoryByName.constFind({theme, name}); found != m_categoryByName.constEnd())
        return *found;
    return std::nullopt;
}

// The theme is settled first, since both the search for a category and its check need the theme's
// index. A throw does not undo a theme or category the same row has already added, so the grouping
// should not be used after one.
CsvRowGrouping::Place CsvRowGrouping::place(qsizetype line, std::optional<qint64> themeKey,
                                            const QString &themeName, std::optional<qint64> categoryKey,
                                            const QString &categoryName, std::optional<qint64> questionKey)
{
    Place place{-1, -1, false, false};

    // The theme.
    std::optional<qsizetype> theme;
    // A key not seen before makes a new theme even if the name exists: "Art" with key 5 and "Art"
    // with key 6 become themes 0 and 1.
    if (themeKey) {
        if (const std::optional<qint64> found = m_themeByKey.find(*themeKey)) {
            const MadeTheme &made = m_themes.at(size_t(*found));
            if (made.name != themeName)
                throw CsvKeyConflict{line, QCoreApplication::translate("zorvenga", "the theme key %1 is the theme \"%2\" on line %3, not \"%4\"")
                                               .arg(QString::number(*themeKey), made.name.toString(), QString::number(made.line), themeName)};
            theme = *found;
        }
    } else {
        theme = themeNamed(themeName);
    }
    if (!theme) {
        theme = qsizetype(m_themes.size());
        // The made theme keeps only a view of its name, so the characters are held in m_names
        // rather than left in the caller's string.
        m_themes.push_back(MadeTheme{m_names.hold(themeName), line, themeKey});
        if (themeKey)
            m_themeByKey.insert(*themeKey, *theme);
        place.newTheme = true;
    }
    place.theme = *theme;

    // The category, within its theme.
    std::optional<qsizetype> category;
    // Category keys are looked up across all themes, so one key used under two themes is a
    // conflict and not two categories.
    if (categoryKey) {
        if (const std::optional<qint64> found = m_categoryByKey.find(*categoryKey)) {
            const MadeCategory &made = m_categories.at(size_t(*found));
            // Said by what differs: the name, or the theme (by its key where the names agree).
            if (made.name != categoryName)
                throw CsvKeyConflict{line, QCoreApplication::translate(
                                               "zorvenga", "the category key %1 is the category \"%2\" on line %3, not \"%4\"")
                                               .arg(QString::number(*categoryKey), made.name.toString(), QString::number(made.line),
                                                    categoryName)};
            if (made.theme != *theme) {
                const MadeTheme &owner = m_themes.at(size_t(made.theme));
                // Themes of one name are told apart by their keys.
                auto themeText = [&](const QString &name, std::optional<qint64> key) {
                    // The key is added only where the names agree: "Art" of key 5 against "Art" of
                    // key 6. A side without a key is given by name alone.
                    if (owner.name != themeName || !key)
                        return QCoreApplication::translate("zorvenga", "the theme \"%1\"").arg(name);
                    return QCoreApplication::translate("zorvenga", "the theme \"%1\" of key %2").arg(name).arg(*key);
                };
                throw CsvKeyConflict{line, QCoreApplication::translate(
                                               "zorvenga", "the category key %1 is \"%2\" of %3 on line %4, not of %5")
                                               .arg(QString::number(*categoryKey), made.name.toString(),
                                                    themeText(owner.name.toString(), owner.key), QString::number(made.line),
                                                    themeText(themeName, themeKey))};
            }
            category = *found;
        }
    } else {
        category = categoryNamed(*theme, categoryName);
    }
    // A new theme always gets here without a category, as none can have its index yet; so newTheme
    // implies newCategory.
    if (!category) {
        category = qsizetype(m_categories.size());
        m_categories.push_back(MadeCategory{m_names.hold(categoryName), line, *theme});
        if (categoryKey)
            m_categoryByKey.insert(*categoryKey, *category);
        place.newCategory = true;
    }
    place.category = *category;

    if (questionKey) {
        if (const std::optional<qint64> found = m_questionLines.find(*questionKey))
            throw CsvKeyConflict{line, QCoreApplication::translate("zorvenga", "the question key %1 is on line %2 too").arg(*questionKey).arg(*found)};
        m_questionLines.insert(*questionKey, line);
    }
    return place;
}

} // namespace Content
