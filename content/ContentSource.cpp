/*
 * Finds out what kind of source a file is from its first bytes and passes it to the matching
 * reader. The check for a round comes between the two, so a wrong option is refused before any
 * content is read. Bytes that match no known signature are taken for CSV, which makes the CSV
 * reader the place where files of unknown kinds fail. Content goes to the caller's sink, or
 * through a collector into one Package.
 */
#include "content/ContentSource.h"

#include "content/CsvReader.h"
#include "content/JetReader.h"
#include "content/PackageCollector.h"
#include "content/SiqReader.h"
#include "data/AccessFormat.h"
#include "data/Error.h"

#include <QFile>
#include <QFileInfo>

namespace Content {

SourceKind sourceKindOf(const QByteArray &head)
{
    if (SiqReader::looksLikeZip(head))
        return SourceKind::QuizPackage;
    switch (accessFormatOf(head)) {
    case AccessFormat::Jet:
        return SourceKind::JetBase;
    case AccessFormat::Ace:
        return SourceKind::AceBase;
    case AccessFormat::None:
        break;
    }
    // The length is given because the signature ends in a NUL byte, which is part of its 16 bytes
    // and would otherwise end the string early.
    if (head.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return SourceKind::GameBase;
    return SourceKind::Csv;
}

SourceKind sourceKindOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Checked after the failed open, to give a plainer message than the system's error text.
        if (QFileInfo(path).isDir())
            throw Error(QStringLiteral("%1: is a folder").arg(path));
        throw Error(QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    return sourceKindOf(file.read(32));
}

QString sourceKindName(SourceKind kind)
{
    switch (kind) {
    case SourceKind::QuizPackage:
        return QStringLiteral("a quiz package");
    case SourceKind::JetBase:
        return QStringLiteral("an Access (Jet) base");
    case SourceKind::AceBase:
        return QStringLiteral("an Access (ACE) base");
    case SourceKind::GameBase:
        return QStringLiteral("a base of the game");
    case SourceKind::Csv:
        return QStringLiteral("a CSV file");
    }
    return {};
}

// Without a round every kind passes, so callers need not test for one first.
void checkRound(const QString &path, SourceKind kind, std::optional<int> round)
{
    if (round && kind != SourceKind::QuizPackage)
        throw Error(QStringLiteral("%1: --round picks a round of a quiz package, and this is %2")
                        .arg(path, sourceKindName(kind)));
}

void readSource(const QString &path, ContentSink &sink, std::optional<int> round, Progress *progress)
{
    const SourceKind kind = sourceKindOfFile(path);
    checkRound(path, kind, round);
    switch (kind) {
    case SourceKind::QuizPackage:
        SiqReader::readFile(path, sink, round, progress);
        return;
    case SourceKind::JetBase:
    // An ACE base takes the same path as a Jet one, so that the message comes from the code that
    // knows the format.
    case SourceKind::AceBase: // refused by the reader, with the reason
        sink.addPackage(JetReader::readFile(path));
        return;
    case SourceKind::GameBase:
        throw Error(QStringLiteral("%1: a base of the game, not a source to import: to copy its themes, export "
                                   "them (zorvenga-base export %1 themes.siq) and import that file").arg(path));
    case SourceKind::Csv:
        break;
    }
    try {
        CsvReader::readFile(path, sink, progress);
    } catch (const Error &) {
        // The content decides the kind; the name only says what the host meant, so that a
        // broken package is not reported as a broken CSV file.
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == u"siq")
            throw Error(QStringLiteral("%1: not a quiz package: not a ZIP archive").arg(path));
        if (suffix == u"mdb" || suffix == u"accdb")
            throw Error(QStringLiteral("%1: not an Access database: it lacks the Jet or ACE header").arg(path));
        throw;
    }
}

// Collects what the sink version delivers and returns it whole, for callers that need the complete
// package at once.
Package readSource(const QString &path, std::optional<int> round)
{
    PackageCollector collector;
    readSource(path, collector, round);
    return collector.takePackage();
}

} // namespace Content
