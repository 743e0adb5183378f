#pragma once

#include "content/core/Content.h"

#include <QString>

// Where a reader puts content as it reads it, so that nothing needs to hold a whole source:
// a source begins, then themes, categories and questions come as they are read, then the
// source ends. Import writes them into a base (BaseWriter), export into a file (CsvWriter,
// SiqWriter), and PackageCollector gathers them for callers that want the whole.
//
// Order: a category names a theme added before it, a question a category added before it.
// Readers of nested formats (a package, a base) add a theme's categories and a category's
// questions right after it; a spreadsheet may come back to a category it added earlier, so
// a sink that writes a nested format takes content only from the nested readers.
namespace Content {

struct SourceInfo
{
    QString name; // a package's name, the file's base name for the others
    // As Package::categoryNamesAsInBase: category names are already as a base holds them.
    bool categoryNamesAsInBase = false;
    // As Package::keysKeptIntoEmptyBase: false where the keys only tell the source's rows apart.
    bool keysKeptIntoEmptyBase = true;
    // As Package::wholeBase: what a base held, to be kept as it was, beyond the board too.
    bool wholeBase = false;
};

class ContentSink
{
public:
    // What the sink gave back for a theme or a category, to name it in later calls; only
    // valid within the source it was added in.
    using Ref = qsizetype;

    virtual ~ContentSink() = default;

    virtual void beginSource(const SourceInfo &source) = 0;
    // The theme's own fields; its categories are not read.
    virtual Ref addTheme(const Theme &theme) = 0;
    // The category's own fields; its questions are not read.
    virtual Ref addCategory(Ref theme, const Category &category) = 0;
    virtual void addQuestion(Ref category, const Question &question) = 0;
    virtual void endSource() = 0;

    // The whole package, in its order, as one source.
    void addPackage(const Package &package);
};

} // namespace Content
