#pragma once

#include "content/base/BaseAccess.h"
#include "content/base/BaseFailure.h"
#include "content/core/Progress.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// What every subcommand of zorvenga-base shares: how it reads its arguments and how it
// reports. Exit codes: 0 success, 1 bad input or a refused change, 2 wrong usage.

namespace Tool {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Wrong usage: printed with the command's usage line, exit code 2.
class UsageError
{
public:
    explicit UsageError(QString message) : m_message(std::move(message)) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// One subcommand's command line: its synopsis, a paragraph of help, its options, and how
// many positional arguments it takes.
class CommandLine
{
public:
    CommandLine(QString name, QString synopsis);

    // The paragraph of help below the usage line.
    void setDescription(QString description) { m_description = std::move(description); }

    void addOption(const QCommandLineOption &option);
    bool isSet(const QString &option) const { return m_parser.isSet(option); }
    QString value(const QString &option) const;

    // Parses args (the subcommand's own, without the program and command names). Returns
    // false when --help was asked for and printed (the command then exits 0); throws
    // UsageError on an unknown option or a wrong count of positionals.
    bool parse(const QStringList &args, int minPositional, int maxPositional);

    // The arguments that are not options; a negative number among them ("-3") is one.
    QStringList positional() const;
    // The value of an integer option; throws UsageError when it is not a whole number.
    qint64 integerValue(const QString &option) const;

    QString usageLine() const;
    QString helpText() const;

private:
    QString m_name;
    QString m_synopsis;
    QString m_description;
    QCommandLineParser m_parser;
    QList<QCommandLineOption> m_options;
};

// "zorvenga-base: " + message, one line on standard error.
void reportError(const QString &message);
// A line on standard output, for what is worth knowing after a success.
void reportInfo(const QString &message);

// Makes a new base at path as Schema::createDatabase does, its errors naming the file.
void createBase(const QString &path, Schema::Content content);

// A theme's key given on the command line; throws UsageError when it is not a whole number.
qint64 themeKeyArgument(const QString &text);

// How a failed write of the base is told: the content library's rules, shared with the themes window.
using Content::baseFailureText;
using Content::failureText;
using Content::settledFailure;

// The base opened as the game opens it, its failures naming it: the content library's rule,
// shared with the themes window.
using Content::onBase;

// True when standard error is a terminal, so that progress may be drawn there.
bool progressWanted();
// What draws a long run's progress on standard error, "zorvenga-base: what 42%" on one
// line rewritten, when that is a terminal; nothing otherwise.
Content::Progress::Draw terminalProgress(const QString &what);
// Sets how long the tool waits for another program's lock on a base: Connection's bound, or
// ZORVENGA_LOCK_WAIT_MS (for the tests, which hold locks that never end).
void applyLockWait();

// How long a run goes before its progress shows: a second, or ZORVENGA_PROGRESS_AFTER_MS
// (for the tests, which cannot wait for a run that long).
std::chrono::milliseconds progressDelay();

} // namespace Tool
