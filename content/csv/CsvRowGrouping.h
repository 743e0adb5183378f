#pragma once

#include "content/csv/HeldNames.h"
#include "content/csv/KeyRuns.h"

#include <QHash>
#include <QString>

#include <deque>
#include <optional>

// How the rows of a spreadsheet make themes and categories: by key where a row gives one
// (the key columns of an export tell apart themes and categories that share a name), else
// by name, in order of first appearance. A row without a key joins the first theme (or
// category of its theme) of its name, keyed or not, as a row added by hand would.
namespace Content {

// Two rows that give one key to different things.
struct CsvKeyConflict
{
    qsizetype line;
    QString what;
};

class CsvRowGrouping
{
public:
    struct Place
    {
        qsizetype theme;    // index among the themes made, in order
        qsizetype category; // index among all the categories made, in order
        bool newTheme;      // the row starts this theme
        bool newCategory;   // the row starts this category
    };

    // The place of the row on line. Throws CsvKeyConflict for a key given before to another
    // theme, category (of another name or theme) or question.
    Place place(qsizetype line, std::optional<qint64> themeKey, const QString &themeName,
                std::optional<qint64> categoryKey, const QString &categoryName,
                std::optional<qint64> questionKey);

private:
    // What was made, where it first appeared; its name in m_names.
    struct MadeTheme
    {
        QStringView name;
        qsizetype line;
        std::optional<qint64> key; // to tell apart themes of one name
    };
    struct MadeCategory
    {
        QStringView name;
        qsizetype line;
        qsizetype theme;
    };

    // The index by name of what was made, brought up to date when a row without a key asks
    // it: a file with keys (an export of many thousand categories) never needs one.
    std::optional<qsizetype> themeNamed(QStringView name);
    std::optional<qsizetype> categoryNamed(qsizetype theme, QStringView name);

    HeldNames m_names;
    // In blocks: a file of many grows them without copying them whole.
    std::deque<MadeTheme> m_themes;
    std::deque<MadeCategory> m_categories;
    QHash<QStringView, qsizetype> m_themeByName;                          // the first of each name
    QHash<std::pair<qsizetype, QStringView>, qsizetype> m_categoryByName; // (theme, name): likewise
    qsizetype m_themesNamed = 0;     // of m_themes in m_themeByName
    qsizetype m_categoriesNamed = 0; // likewise
    KeyRuns m_themeByKey;
    KeyRuns m_categoryByKey;
    KeyRuns m_questionLines;
};

} // namespace Content
