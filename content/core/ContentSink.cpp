/*
 * Replays a package held in memory as the calls a reader would make, handing each Ref the sink
 * returns to the calls for what lies beneath it. A call that throws ends the replay before
 * endSource().
 */
#include "content/core/ContentSink.h"

namespace Content {

void ContentSink::addPackage(const Package &package)
{
    beginSource(SourceInfo{package.name, package.categoryNamesAsInBase, package.keysKeptIntoEmptyBase, package.wholeBase});
    for (const Theme &theme : package.themes) {
        const Ref themeRef = addTheme(theme);
        for (const Category &category : theme.categories) {
            const Ref categoryRef = addCategory(themeRef, category);
            for (const Question &question : category.questions)
                addQuestion(categoryRef, question);
        }
    }
    endSource();
}

} // namespace Content
