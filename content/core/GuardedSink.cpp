/*
 * Passes each call to the sink behind it from within guarded(), bringing a returned Ref out
 * through a captured variable.
 */
#include "content/core/GuardedSink.h"

namespace Content {

void GuardedSink::beginSource(const SourceInfo &source)
{
    guarded([&] { m_sink.beginSource(source); });
}

ContentSink::Ref GuardedSink::addTheme(const Theme &theme)
{
    Ref ref = 0;
    guarded([&] { ref = m_sink.addTheme(theme); });
    return ref;
}

ContentSink::Ref GuardedSink::addCategory(Ref theme, const Category &category)
{
    Ref ref = 0;
    guarded([&] { ref = m_sink.addCategory(theme, category); });
    return ref;
}

void GuardedSink::addQuestion(Ref category, const Question &question)
{
    guarded([&] { m_sink.addQuestion(category, question); });
    // Counted after the call, so a question whose call ends in an exception leaving guarded() is
    // not included.
    ++m_questions;
}

void GuardedSink::endSource()
{
    guarded([&] { m_sink.endSource(); });
}

} // namespace Content
