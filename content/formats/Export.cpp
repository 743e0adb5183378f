/*
 * Copies themes from a base into an output file of the format its suffix selects. The reader
 * pushes each item through a counting sink, then a guarded one, into the format's writer, which
 * writes to the output file's device. The writer must finish before the file is committed, and the
 * counts are handed out only after that, for the report to put into words.
 */
#include "content/formats/Export.h"

#include "content/base/BaseReader.h"
#include "content/core/GuardedSink.h"
#include "content/core/OutputFile.h"
#include "content/core/Progress.h"
#include "content/formats/FormatTable.h"
#include "data/Connection.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

namespace Content {

namespace {

QStringList suffixesOf(const ExportFormat &format)
{
    return QString::fromLatin1(format.suffixes).split(u' ', Qt::SkipEmptyParts);
}

// Counts what passes to the writer.
class CountingSink : public ContentSink
{
public:
    // Both are held by reference and must outlive this sink.
    CountingSink(ContentSink &sink, ExportCounts &counts) : m_sink(sink), m_counts(counts) {}

    void beginSource(const SourceInfo &source) override { m_sink.beginSource(source); }
    Ref addTheme(const Theme &theme) override
    {
        // Counted before it is passed on, so an item whose writing throws is counted too;
        // exportThemes hands out no counts in that case.
        ++m_counts.themes;
        return m_sink.addTheme(theme);
    }
    Ref addCategory(Ref theme, const Category &category) override
    {
        ++m_counts.categories;
        return m_sink.addCategory(theme, category);
    }
    void addQuestion(Ref category, const Question &question) override
    {
        ++m_counts.questions;
        // Counted whether or not the format can hold pictures: exportReport needs the number to
        // say how many were left out.
        m_counts.pictures += question.image.isEmpty() ? 0 : 1;
        m_sink.addQuestion(category, question);
    }
    void endSource() override { m_sink.endSource(); }

private:
    ContentSink &m_sink;
    ExportCounts &m_counts;
};

} // namespace

// The first format in table order wins, and null means none matched. Only the part after the last
// dot counts, in either case: "quiz.v2.CSV" is looked up as "CSV".
const ExportFormat *exportFormatOf(const QString &out)
{
    const QString suffix = QFileInfo(out).suffix();
    for (const ExportFormat *format : exportFormats())
        if (suffixesOf(*format).contains(suffix, Qt::CaseInsensitive))
            return format;
    return nullptr;
}

QString exportSuffixesHelp()
{
    QStringList suffixes;
    for (const ExportFormat *format : exportFormats())
        for (const QString &suffix : suffixesOf(*format))
            suffixes += u'.' + suffix;
    // Needs at least one suffix in the table, as takeLast requires a non-empty list. With .a, .b
    // and .c the help ends in ".a, .b or .c"; with one suffix there is no "or".
    const QString last = suffixes.takeLast();
    if (suffixes.isEmpty())
        return QCoreApplication::translate("zorvenga", "OUT must end in %1").arg(last);
    return QCoreApplication::translate("zorvenga", "OUT must end in %1 or %2").arg(suffixes.join(QStringLiteral(", ")), last);
}

QString exportFormatsHelp()
{
    QString text;
    // The first dot is added in front and the others come from the separator, so suffixes a and b
    // read ".a or .b".
    for (const ExportFormat *format : exportFormats())
        text += QCoreApplication::translate("zorvenga", "- %1 when OUT ends in %2\n")
                    .arg(QCoreApplication::translate("zorvenga", format->help),
                         u'.' + suffixesOf(*format).join(QStringLiteral(" or .")));
    return text;
}

// What counts is whether a key is given, not its value: key 0 becomes a list holding 0, no key an
// empty list.
qsizetype exportBase(const QString &basePath, const QString &out, const ExportFormat &format,
                     std::optional<qint64> themeKey, Progress *progress, ExportCounts *counts)
{
    return exportThemes(basePath, out, format, themeKey ? QList<qint64>{*themeKey} : QList<qint64>{}, progress, counts);
}

QString exportReport(const QString &out, const ExportFormat &format, const ExportCounts &counts)
{
    // What was written, so that a run that wrote nothing looks so.
    const QString written = QCoreApplication::translate("zorvenga", "%1: wrote %2, %3 and %4")
                                .arg(out, QCoreApplication::translate("zorvenga", "%n theme(s)", "wrote", int(counts.themes)),
                                     QCoreApplication::translate("zorvenga", "%n categor(y|ies)", "wrote", int(counts.categories)),
                                     QCoreApplication::translate("zorvenga", "%n question(s)", "wrote", int(counts.questions)));
    // Compares the text of the id, not the pointer. This format reports its pictures even when
    // there are none; the others mention them only when some were dropped.
    if (qstrcmp(format.id, "siq") == 0)
        return written + QCoreApplication::translate("zorvenga", ", with %n picture(s)", nullptr, int(counts.pictures));
    if (counts.pictures > 0)
        return written + QCoreApplication::translate("zorvenga", "; %n picture(s) not written: %1 holds none",
                                                     nullptr, int(counts.pictures))
                             .arg(QCoreApplication::translate("zorvenga", format.name));
    return written;
}

qsizetype exportThemes(const QString &basePath, const QString &out, const ExportFormat &format,
                       const QList<qint64> &themeKeys, Progress *progress, ExportCounts *counts)
{
    ExportCounts counted;
    Connection connection(basePath);
    // Declared before the writer, so that the writer, which uses this file's device, is destroyed
    // first.
    OutputFile file(out);
    // The base is read with a cursor and each question written as it is read.
    std::unique_ptr<FileSink> writer;
    try {
        writer = format.open(file.device(), out);
    } catch (const Error &e) {
        throw Error(messageAt(out, e.message()));
    }
    GuardedSink guarded(*writer);
    CountingSink counting(guarded, counted);
    try {
        BaseReader(&connection).readThemes(counting, themeKeys, progress);
        // Run through the guard so that a failure while finishing is reported against the output;
        // called bare, an Error from it would fall to the handler below and blame the base.
        GuardedSink::guarded([&] { writer->finish(); });
    } catch (const SinkFailure &failure) {
        throw Error(messageAt(out, failure.message));
    } catch (const Error &e) {
        throw Error(messageAt(basePath, e.message()));
    }
    // Any throw above skips this, so only a finished output is committed. Progress is finished and
    // counts are filled in afterwards, so neither happens if the commit throws.
    file.commit();
    if (progress)
        progress->finish();
    if (counts)
        *counts = counted;
    return guarded.questions();
}

} // namespace Content
