/*
 * Counts a package's questions by adding up the lists of all its themes' categories.
 */
#include "content/Content.h"

namespace Content {

qsizetype Package::questionCount() const
{
    qsizetype count = 0;
    for (const Theme &theme : themes)
        for (const Category &category : theme.categories)
            count += category.questions.size();
    return count;
}

} // namespace Content
