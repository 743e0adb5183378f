#include "content/core/Content.h"

#include "quiz/Captions.h"

namespace Content {

QString storedFromShown(const QString &shown)
{
    QString doubled = shown;
    doubled.replace(u'&', QStringLiteral("&&"));
    return doubled;
}

QString storedCategoryName(const Category &category, bool namesAsInBase)
{
    if (category.storedName && acceleratorPlainText(*category.storedName) == category.name)
        return *category.storedName;
    return namesAsInBase ? category.name : storedFromShown(category.name);
}

qsizetype Package::questionCount() const
{
    qsizetype count = 0;
    for (const Theme &theme : themes)
        for (const Category &category : theme.categories)
            count += category.questions.size();
    return count;
}

qsizetype Package::disabledCount() const
{
    qsizetype count = 0;
    for (const Theme &theme : themes)
        for (const Category &category : theme.categories)
            for (const Question &question : category.questions)
                count += question.enabled ? 0 : 1;
    return count;
}

} // namespace Content
