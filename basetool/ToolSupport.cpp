/*
 * Parses the arguments of a subcommand and carries its messages to the terminal. CommandLine wraps
 * QCommandLineParser: options are added first, then parse runs, and only after that do value,
 * positional and integerValue have anything to read. Negative numbers are marked on the way in and
 * unmarked on the way out, so reads must go through these methods, not the parser itself. The free
 * functions cover reports, progress on standard error, and two waits set by environment variables.
 */
#include "basetool/ToolSupport.h"

#include "data/EngineError.h"
#include "data/Error.h"
#include "data/LeftJournal.h"
#include "translations/UserLanguage.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace Tool {

CommandLine::CommandLine(QString name, QString synopsis) : m_name(std::move(name)), m_synopsis(std::move(synopsis))
{
    // Makes "-empty" mean the same as "--empty" instead of a run of one-letter options.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    addOption(QCommandLineOption(QStringLiteral("help"), QCoreApplication::translate("zorvenga", "Show this help.")));
}

// Keeps a copy beside the parser's, because helpText lists the options from m_options.
void CommandLine::addOption(const QCommandLineOption &option)
{
    m_parser.addOption(option);
    m_options.append(option);
}

namespace {

// A control character put before a negative number, so that the parser does not see a leading
// dash.
const QString NumberMark = QStringLiteral("\x1f");

QString unmarked(QString text)
{
    if (text.startsWith(NumberMark))
        text.remove(0, NumberMark.size());
    return text;
}

} // namespace

QString CommandLine::value(const QString &option) const
{
    return unmarked(m_parser.value(option));
}

QStringList CommandLine::positional() const
{
    QStringList arguments = m_parser.positionalArguments();
    for (QString &argument : arguments)
        argument = unmarked(argument);
    return arguments;
}

// "-3" goes in marked and comes back from positional as "-3", while "-3x" does not match the
// pattern and is read as an option.
bool CommandLine::parse(const QStringList &args, int minPositional, int maxPositional)
{
    // QCommandLineParser takes the program name first. A negative number ("play base.mdb -3")
    // is an argument, not an option: it passes the parser marked, and loses the mark after.
    QStringList all{m_name};
    static const QRegularExpression negativeNumber(QStringLiteral("^-[0-9]+$"));
    for (const QString &arg : args)
        all += negativeNumber.match(arg).hasMatch() ? NumberMark + arg : arg;
    if (!m_parser.parse(all))
        throw UsageError(m_parser.errorText());
    // Tested before the counts, so --help works without the required arguments.
    if (m_parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << helpText();
        return false;
    }
    const qsizetype count = m_parser.positionalArguments().size();
    if (count < minPositional)
        throw UsageError(QCoreApplication::translate("zorvenga", "missing arguments"));
    // A negative maxPositional means that there is no upper limit.
    if (maxPositional >= 0 && count > maxPositional)
        throw UsageError(QCoreApplication::translate("zorvenga", "too many arguments"));
    return true;
}

// An option that was not given yields the default it was declared with, which must then be a whole
// number too.
qint64 CommandLine::integerValue(const QString &option) const
{
    bool ok = false;
    const QString text = value(option);
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        throw UsageError(QCoreApplication::translate("zorvenga", "--%1 takes a whole number, not '%2'").arg(option, text));
    return value;
}

QString CommandLine::usageLine() const
{
    return QCoreApplication::translate("zorvenga", "usage: zorvenga-base %1 %2").arg(m_name, m_synopsis);
}

QString CommandLine::helpText() const
{
    QString text = usageLine() + QStringLiteral("\n\n") + m_description + QStringLiteral("\n");
    QString options;
    for (const QCommandLineOption &option : m_options) {
        QString names;
        for (const QString &name : option.names())
            names += (names.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("--") + name;
        if (!option.valueName().isEmpty())
            names += QLatin1Char(' ') + option.valueName();
        options += QStringLiteral("  %1\n      %2\n").arg(names, option.description());
    }
    if (!options.isEmpty())
        text += QLatin1Char('\n') + QCoreApplication::translate("zorvenga", "options:") + QLatin1Char('\n') + options;
    return text;
}

void reportError(const QString &message)
{
    QTextStream(stderr) << "zorvenga-base: " << UserLanguage::withEngineWords(message) << "\n";
}

void reportInfo(const QString &message)
{
    QTextStream(stdout) << message << "\n";
}

void createBase(const QString &path, Schema::Content content)
{
    // A message that already begins with the path is passed on unchanged, so the file is not named
    // twice.
    try {
        Schema::createDatabase(path, content);
    } catch (const Error &e) {
        // The engine's own messages ("unable to open database file") name no file.
        if (e.message().startsWith(path))
            throw;
        throw Error(baseFailureText(path, failureText(e)));
    }
}

qint64 themeKeyArgument(const QString &text)
{
    bool ok = false;
    const qint64 key = text.toLongLong(&ok);
    if (!ok)
        throw UsageError(QCoreApplication::translate("zorvenga", "a theme's key is a whole number, not '%1'").arg(text));
    return key;
}

bool progressWanted()
{
    return isatty(fileno(stderr)) != 0;
}

Content::Progress::Draw terminalProgress(const QString &what)
{
    // An empty Draw stands for no drawing, so redirected error output gets no control sequences.
    if (!progressWanted())
        return {};
    // what is captured by value because the function outlives this call. A negative percent erases
    // the line; other values return to its start and write over it.
    return [what](int percent) {
        QTextStream err(stderr);
        if (percent < 0)
            err << "\r\033[K";
        else
            err << "\rzorvenga-base: " << what << ' ' << percent << '%';
        err.flush();
    };
}

void applyLockWait()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("ZORVENGA_LOCK_WAIT_MS", &ok);
    // An unset, unreadable or negative value leaves Connection's own bound in force; 0 is
    // accepted.
    if (ok && ms >= 0)
        Connection::setLockWaitMs(ms);
}

std::chrono::milliseconds progressDelay()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("ZORVENGA_PROGRESS_AFTER_MS", &ok);
    // Falls back to 1000 ms when the variable is unset, not a number or negative; 0 gives no
    // delay.
    return std::chrono::milliseconds(ok && ms >= 0 ? ms : 1000);
}

} // namespace Tool
