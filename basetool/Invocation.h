#pragma once

#include "basetool/CommandTable.h"
#include "basetool/ToolSupport.h"
#include "data/Schema.h"

#include <QString>
#include <QStringList>

namespace Tool {

// One run of a command, made by runCommandLine once the command line is read and its count
// of arguments checked. It holds the base FILE (the first argument) and checks it as the
// command table says the command uses it, when the command first asks for it: a command reads
// its own arguments and options first, so that wrong usage is told before a missing file.
class Invocation
{
public:
    Invocation(const CommandLine &line, BaseUse use);

    const CommandLine &line() const { return m_line; }
    // The positional arguments after FILE.
    const QStringList &arguments() const { return m_arguments; }

    // FILE, checked for the use: a base that is read or written must be there; for
    // WritesOrMakes, one that is missing must be asked for by --create. Throws Error, naming
    // FILE, when it is not so.
    const QString &base() const;
    // FILE, which must be there whatever the table says: for a run of a command that writes
    // or makes a base but, by its options, only writes one (import --replace-theme).
    const QString &existingBase() const;

    // Whether the command is to make FILE: always for Makes; for WritesOrMakes, when FILE is
    // missing and --create asks for it.
    bool baseToMake() const;
    // Makes FILE with the game's tables (and content, if asked), its errors naming the file.
    void makeBase(Schema::Content content) const;

    // Runs work(Connection &) on the base, opened as the game opens it, and returns what it
    // returns: a base that is written must be writable, and after a failed write no journal
    // is left beside it (see onBase).
    template<typename Work>
    auto onBase(Work work) const
    {
        return Tool::onBase(base(), m_use != BaseUse::Reads, std::move(work));
    }

private:
    const CommandLine &m_line;
    BaseUse m_use;
    QString m_base;
    QStringList m_arguments;
    mutable bool m_checked = false;
    mutable bool m_toMake = false;
};

} // namespace Tool
