#include "content/jet/JetFormat.h"

#include "content/jet/JetReader.h"
#include "data/AccessFormat.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFile>

namespace Content {

namespace {

bool knowsJet(const QByteArray &head, const QString &)
{
    return accessFormatOf(head) == AccessFormat::Jet;
}

bool knowsAce(const QByteArray &head, const QString &)
{
    return accessFormatOf(head) == AccessFormat::Ace;
}

void readBase(const SourceRead &read, ContentSink &sink)
{
    // The reader refuses an ACE base, saying why.
    sink.addPackage(JetReader::readFile(read.path));
}

void readBaseHere(const SourceRead &read, ContentSink &sink)
{
    // Every table of the file too, which the Access bases that circulate hold besides (or
    // instead of) the game's three; a table that fails does not keep the game's from being read.
    try {
        for (const QString &name : JetReader::tableNames(read.path))
            (void)JetReader::readTable(read.path, name);
    } catch (const Error &) {
    }
    QByteArray bytes = read.head;
    if (read.file)
        bytes += read.file->readAll();
    sink.addPackage(JetReader::readBuffer(bytes, read.path));
}

} // namespace

const SourceFormat jetSource{
    .id = "jet",
    .name = QT_TRANSLATE_NOOP("zorvenga", "an Access (Jet) base"),
    .help = QT_TRANSLATE_NOOP("zorvenga", "an Access (Jet) base with the tables Themes, Categories and Questions\n"
                                          "  (into an empty base its keys are kept)"),
    .suffixes = "mdb accdb",
    .misnamed = QT_TRANSLATE_NOOP("zorvenga", "not an Access database: it lacks the Jet or ACE header"),
    .picks = Pick::Nothing,
    .keysOfTheBase = false,
    .knows = knowsJet,
    .read = readBase,
    .readHere = readBaseHere,
    .sampleName = "base.mdb",
};

const SourceFormat aceSource{
    .id = "ace",
    .name = QT_TRANSLATE_NOOP("zorvenga", "an Access (ACE) base"),
    .help = nullptr,
    .suffixes = nullptr,
    .misnamed = nullptr,
    .picks = Pick::Nothing,
    .keysOfTheBase = false,
    .knows = knowsAce,
    .read = readBase,
    .readHere = nullptr,
    .sampleName = nullptr,
};

} // namespace Content
