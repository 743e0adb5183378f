#include "content/core/Content.h"

namespace Content {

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
