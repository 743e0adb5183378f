#pragma once

#include "content/core/ContentSink.h"

#include <QList>

// A sink that keeps what it is given: one Package a source, for callers that want the
// whole (tests, the sheet, the fuzz targets).
namespace Content {

class PackageCollector : public ContentSink
{
public:
    void beginSource(const SourceInfo &source) override;
    Ref addTheme(const Theme &theme) override;
    Ref addCategory(Ref theme, const Category &category) override;
    void addQuestion(Ref category, const Question &question) override;
    void endSource() override {}

    const QList<Package> &packages() const { return m_packages; }
    // The one source given; throws nothing, an empty package when none came.
    Package takePackage();

private:
    QList<Package> m_packages;
    // Where each Ref points: a theme's index, a category's theme and index.
    QList<std::pair<qsizetype, qsizetype>> m_categories;
};

} // namespace Content
