/*
 * Chooses a reader for a source by its first bytes and runs it into a sink. The table of formats
 * is tried in order, its last entry serving as the fallback, and picks the chosen format does not
 * support are refused before reading starts. The name's suffix matters here only afterwards, to
 * word the error when the fallback fails. The variant that returns a package runs the same path
 * through a collector.
 */
#include "content/formats/ContentSource.h"

#include "content/core/PackageCollector.h"
#include "content/formats/FormatTable.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace Content {

namespace {

// The file open for reading, or an Error naming it.
void openSource(QFile &file, const QString &path)
{
    if (!file.open(QIODevice::ReadOnly)) {
        if (QFileInfo(path).isDir())
            throw Error(QCoreApplication::translate("zorvenga", "%1: is a folder").arg(path));
        throw Error(messageAt(path, file.errorString()));
    }
}

// The lookup runs at each call, so the translators installed at that moment decide the language.
QString translated(const char *text)
{
    return QCoreApplication::translate("zorvenga", text);
}

// The format whose usual suffix the file's name has, but for format itself; null for none.
const SourceFormat *formatNamedBy(const QString &path, const SourceFormat &format)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty())
        return nullptr;
    for (const SourceFormat *named : sourceFormats()) {
        if (named == &format || !named->suffixes || !named->misnamed)
            continue;
        // The suffixes are one space-separated string, split so that a suffix matches a whole
        // entry and not a piece of one.
        if (QString::fromLatin1(named->suffixes).split(u' ').contains(suffix))
            return named;
    }
    return nullptr;
}

} // namespace

const SourceFormat &sourceFormatOf(const QByteArray &head, const QString &path)
{
    for (const SourceFormat *format : sourceFormats())
        if (format->knows(head, path))
            return *format;
    return *sourceFormats().back(); // the last knows anything
}

const SourceFormat &sourceFormatOfFile(const QString &path)
{
    QFile file(path);
    openSource(file, path);
    return sourceFormatOf(file.read(HeadSize), path);
}

QString sourceFormatName(const SourceFormat &format)
{
    return translated(format.name);
}

// A format has a single picks value, so asking for both a round and a sheet is refused for any
// format; one of Pick::Sheet already stops at the round test.
void checkPicks(const QString &path, const SourceFormat &format, const SourcePicks &picks)
{
    if (picks.round && format.picks != Pick::Round)
        throw Error(QCoreApplication::translate("zorvenga", "%1: --round picks a round of a quiz package or a tour "
                                                            "of a question archive file, and this is %2")
                        .arg(path, sourceFormatName(format)));
    if (picks.sheet && format.picks != Pick::Sheet)
        throw Error(QCoreApplication::translate("zorvenga", "%1: --sheet picks a sheet of a workbook, and this is %2")
                        .arg(path, sourceFormatName(format)));
}

QString sourceFormatsHelp()
{
    QStringList items;
    for (const SourceFormat *format : sourceFormats())
        if (format->help)
            items += QStringLiteral("- ") + translated(format->help);
    return items.join(QStringLiteral(";\n")) + QStringLiteral(".\n");
}

void readSource(const QString &path, ContentSink &sink, const SourcePicks &picks, Progress *progress,
                QStringList *notes)
{
    QFile file(path);
    openSource(file, path);
    // This moves the file past the head, so the reader is handed both the bytes and a device no
    // longer at its start. An empty head alone could also be a failed read, hence the atEnd test
    // beside it.
    const QByteArray head = file.read(HeadSize);
    // Said plainly, whatever kind the host meant it to be.
    if (head.isEmpty() && file.atEnd())
        throw Error(QCoreApplication::translate("zorvenga", "%1: the file is empty").arg(path));
    const SourceFormat &format = sourceFormatOf(head, path);
    checkPicks(path, format, picks);
    const SourceRead read{path, &file, head, picks, progress, notes};
    // A format that recognised the bytes reports its own errors unchanged; only the fallback's may
    // be a misnamed file.
    if (&format != sourceFormats().back()) {
        format.read(read, sink);
        return;
    }
    try {
        format.read(read, sink);
    } catch (const Error &) {
        // The content decides the kind; the name only says what the host meant, so that a
        // broken package is not reported as a broken CSV file.
        if (const SourceFormat *named = formatNamedBy(path, format))
            throw Error(messageAt(path, translated(named->misnamed)));
        // Rethrows the same exception object, so a type derived from Error survives for the
        // caller.
        throw;
    }
}

Package readSource(const QString &path, const SourcePicks &picks)
{
    PackageCollector collector;
    QStringList notes;
    readSource(path, collector, picks, nullptr, &notes);
    // Reached only when the read succeeded: a throw leaves no half-filled package behind.
    Package package = collector.takePackage();
    package.notes = notes;
    return package;
}

} // namespace Content
