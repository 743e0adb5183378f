#pragma once

#include "content/core/ContentSink.h"
#include "data/EngineError.h"
#include "data/Error.h"

#include <QString>

// A sink's failures told from its reader's: a reader passes a sink's Error back unchanged,
// and the caller must know whether the file read or the file written failed, to name it.
namespace Content {

// What GuardedSink throws for its sink's Error.
struct SinkFailure
{
    QString message;
    // The base failed (its disk, its folder, its lock): message says the cause in words,
    // and place what was being read then ("line 793"), if known.
    bool ofTheBase = false;
    QString place;
};

class GuardedSink : public ContentSink
{
public:
    explicit GuardedSink(ContentSink &sink) : m_sink(sink) {}

    void beginSource(const SourceInfo &source) override;
    Ref addTheme(const Theme &theme) override;
    Ref addCategory(Ref theme, const Category &category) override;
    void addQuestion(Ref category, const Question &question) override;
    void endSource() override;

    // Runs f, an Error of it thrown as SinkFailure: for the sink's own calls (its finish).
    template<typename F>
    static void guarded(const F &f)
    {
        try {
            f();
        } catch (const EngineError &e) {
            if (e.cause() == EngineError::Cause::Other)
                throw SinkFailure{e.message(), false, QString()};
            throw SinkFailure{e.explanation(), true, e.place()};
        } catch (const Error &e) {
            throw SinkFailure{e.message(), false, QString()};
        }
    }

    qsizetype questions() const { return m_questions; }

private:
    ContentSink &m_sink;
    qsizetype m_questions = 0;
};

} // namespace Content
