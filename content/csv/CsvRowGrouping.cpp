#include "content/csv/CsvRowGrouping.h"
#include <QCoreApplication>

#include <QCoreApplication>

namespace Content {

CsvRowGrouping::Place CsvRowGrouping::place(qsizetype line, std::optional<qint64> themeKey,
                                            const QString &themeName, std::optional<qint64> categoryKey,
                                            const QString &categoryName, std::optional<qint64> questionKey)
{
    Place place{-1, -1, false, false};

    // The theme.
    std::optional<qsizetype> theme;
    if (themeKey) {
        if (const auto found = m_themeByKey.constFind(*themeKey); found != m_themeByKey.constEnd()) {
            const Made &made = m_themes.at(*found);
            if (made.name != themeName)
                throw CsvKeyConflict{line, QCoreApplication::translate("zorvenga", "the theme key %1 is the theme \"%2\" on line %3, not \"%4\"")
                                               .arg(QString::number(*themeKey), made.name, QString::number(made.line), themeName)};
            theme = *found;
        }
    } else if (const auto found = m_themeByName.constFind(themeName); found != m_themeByName.constEnd()) {
        theme = *found;
    }
    if (!theme) {
        theme = m_themes.size();
        m_themes.append(Made{themeName, line, -1, themeKey});
        if (themeKey)
            m_themeByKey.insert(*themeKey, *theme);
        if (!m_themeByName.contains(themeName))
            m_themeByName.insert(themeName, *theme);
        place.newTheme = true;
    }
    place.theme = *theme;

    // The category, within its theme.
    std::optional<qsizetype> category;
    if (categoryKey) {
        if (const auto found = m_categoryByKey.constFind(*categoryKey); found != m_categoryByKey.constEnd()) {
            const Made &made = m_categories.at(*found);
            // Said by what differs: the name, or the theme (by its key where the names agree).
            if (made.name != categoryName)
                throw CsvKeyConflict{line, QCoreApplication::translate(
                                               "zorvenga", "the category key %1 is the category \"%2\" on line %3, not \"%4\"")
                                               .arg(QString::number(*categoryKey), made.name, QString::number(made.line),
                                                    categoryName)};
            if (made.owner != *theme) {
                const Made &owner = m_themes.at(made.owner);
                // Themes of one name are told apart by their keys.
                auto themeText = [&](const QString &name, std::optional<qint64> key) {
                    if (owner.name != themeName || !key)
                        return QCoreApplication::translate("zorvenga", "the theme \"%1\"").arg(name);
                    return QCoreApplication::translate("zorvenga", "the theme \"%1\" of key %2").arg(name).arg(*key);
                };
                throw CsvKeyConflict{line, QCoreApplication::translate(
                                               "zorvenga", "the category key %1 is \"%2\" of %3 on line %4, not of %5")
                                               .arg(QString::number(*categoryKey), made.name,
                                                    themeText(owner.name, owner.key), QString::number(made.line),
                                                    themeText(themeName, themeKey))};
            }
            category = *found;
        }
    } else if (const auto found = m_categoryByName.constFind({*theme, categoryName}); found != m_categoryByName.constEnd()) {
        category = *found;
    }
    if (!category) {
        category = m_categories.size();
        m_categories.append(Made{categoryName, line, *theme, categoryKey});
        if (categoryKey)
            m_categoryByKey.insert(*categoryKey, *category);
        if (!m_categoryByName.contains({*theme, categoryName}))
            m_categoryByName.insert({*theme, categoryName}, *category);
        place.newCategory = true;
    }
    place.category = *category;

    if (questionKey) {
        if (const auto found = m_questionLines.constFind(*questionKey); found != m_questionLines.constEnd())
            throw CsvKeyConflict{line, QCoreApplication::translate("zorvenga", "the question key %1 is on line %2 too").arg(*questionKey).arg(*found)};
        m_questionLines.insert(*questionKey, line);
    }
    return place;
}

} // namespace Content
