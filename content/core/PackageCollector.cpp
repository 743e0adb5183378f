/*
 * Builds a tree of themes, categories and questions for each source, always adding to the last
 * package, so beginSource must come before any add.
 */
#include "content/core/PackageCollector.h"

namespace Content {

void PackageCollector::beginSource(const SourceInfo &source)
{
    Package package;
    package.name = source.name;
    package.categoryNamesAsInBase = source.categoryNamesAsInBase;
    package.keysKeptIntoEmptyBase = source.keysKeptIntoEmptyBase;
    m_packages.append(std::move(package));
    m_categories.clear();
}

ContentSink::Ref PackageCollector::addTheme(const Theme &theme)
{
    QList<Theme> &themes = m_packages.last().themes;
    Theme copy = theme;
    // Children arrive by their own calls; any already in the given theme would shift the indices
    // handed out as Refs.
    copy.categories.clear();
    themes.append(std::move(copy));
    return themes.size() - 1;
}

ContentSink::Ref PackageCollector::addCategory(Ref theme, const Category &category)
{
    QList<Category> &categories = m_packages.last().themes[theme].categories;
    Category copy = category;
    copy.questions.clear();
    categories.append(std::move(copy));
    // Category Refs count across themes: after two categories in theme 0, the first of theme 1 is
    // kept as {1, 0} and gets Ref 2.
    m_categories.append({theme, categories.size() - 1});
    return m_categories.size() - 1;
}

void PackageCollector::addQuestion(Ref category, const Question &question)
{
    const auto [theme, index] = m_categories.at(category);
    m_packages.last().themes[theme].categories[index].questions.append(question);
}

Package PackageCollector::takePackage()
{
    if (m_packages.isEmpty())
        return {};
    Package package = std::move(m_packages.first());
    // Packages of later sources are dropped too.
    m_packages.clear();
    return package;
}

} // namespace Content
