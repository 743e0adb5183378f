/*
 * Runs a piece of work in a forked child under limits on memory, time and printed output, and
 * hands its bytes back or throws an Error. Two pipes join the processes: one carries a status byte
 * and the reply, the other what the child prints to stdout and stderr. The child sets its own
 * limits before it starts the work. The parent drains both pipes, reaps the child, and only then
 * decides from its flags, the exit status and the status byte how the run ended.
 */
#include "content/jet/BoundedChild.h"

#include "data/Error.h"

#include <QCoreApplication>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Content {

namespace {

// What the child writes on the result pipe: one status byte, then the reply.
enum Status : char { Done = 'D', Failed = 'F', OutOfMemory = 'M', Fault = 'X' };

constexpr int KeptLines = 3;

// A pipe may take only part of the data at a time, so this loops until all is written. EINTR is
// retried; another error ends the writing without a word.
void writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += n;
        size -= size_t(n);
    }
}

// The address space this process has now, from /proc/self/statm (in pages).
qint64 addressSpace()
{
    FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    unsigned long pages = 0;
    if (std::fscanf(statm, "%lu", &pages) != 1)
        pages = 0;
    std::fclose(statm);
    return qint64(pages) * sysconf(_SC_PAGESIZE);
}

[[noreturn]] void runChild(const std::function<QByteArray()> &work, const BoundedChild::Limits &limits,
                           int resultFd, int outputFd)
{
    ::dup2(outputFd, STDOUT_FILENO);
    ::dup2(outputFd, STDERR_FILENO);
    // Reads of standard input then meet end of file at once, instead of taking the parent's input.
    const int nothing = ::open("/dev/null", O_RDONLY);
    if (nothing >= 0)
        ::dup2(nothing, STDIN_FILENO);
    // A fault ends the child as the system ends a process, whatever handlers of its own the
    // parent had (a test framework's, a sanitizer's): the parent reports it.
    for (const int signal : {SIGPIPE, SIGALRM, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        std::signal(signal, SIG_DFL);
    // RLIMIT_AS counts the whole address space, including what the fork inherited, so the present
    // size is added: 300 MB in use and 200 MB allowed give a bound of 500 MB.
    const rlim_t memory = rlim_t(addressSpace() + limits.memoryBytes);
    const rlimit bound{memory, memory};
    ::setrlimit(RLIMIT_AS, &bound);
    ::alarm(unsigned(limits.seconds));

    QByteArray reply;
    char status = Done;
    try {
        reply = work();
    } catch (const Error &error) {
        status = Failed;
        reply = error.message().toUtf8();
    } catch (const std::bad_alloc &) {
        // The reply stays empty here: the status byte alone tells the parent.
        status = OutOfMemory;
    } catch (...) {
        status = Fault;
    }
    // _exit does not flush stdio, so text still buffered would be lost without this.
    std::fflush(stdout);
    std::fflush(stderr);
    writeAll(resultFd, &status, 1);
    writeAll(resultFd, reply.constData(), size_t(reply.size()));
    // No destructors, no handlers of the parent's exit: those are the parent's to run.
    ::_exit(0);
}

// Blank lines are skipped and the rest trimmed: "a", "", " b ", "c", "d" give "a / b / c".
QString firstLines(const QByteArray &output)
{
    QStringList lines;
    for (const QByteArray &line : output.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.isEmpty())
            continue;
        lines += text;
        if (lines.size() == KeptLines)
            break;
    }
    return lines.join(QStringLiteral(" / "));
}

class Pipe
{
public:
    Pipe()
    {
        if (::pipe2(m_fds, O_CLOEXEC) != 0)
            throw Error(QCoreApplication::translate("zorvenga", "cannot make a pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe &) = delete;
    Pipe &operator=(const Pipe &) = delete;

    int readEnd() const { return m_fds[0]; }
    int writeEnd() const { return m_fds[1]; }
    void closeRead() { closeEnd(0); }
    void closeWrite() { closeEnd(1); }

private:
    // Setting the end to -1 makes a second close harmless, and poll passes over a negative
    // descriptor.
    void closeEnd(int end)
    {
        if (m_fds[end] >= 0)
            ::close(m_fds[end]);
        m_fds[end] = -1;
    }
    int m_fds[2] = {-1, -1};
};

} // namespace

QByteArray BoundedChild::run(const std::function<QByteArray()> &work, const Limits &limits)
{
    Pipe result;
    Pipe output;
    // Text still buffered at the fork would be copied into the child and come out again as its
    // output.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0)
        throw Error(QCoreApplication::translate("zorvenga", "cannot start a process: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (pid == 0)
        runChild(work, limits, result.writeEnd(), output.writeEnd());
    // While the parent held a write end, its reads would never meet end of file and the loop below
    // would not end by itself.
    result.closeWrite();
    output.closeWrite();

    QByteArray answer;
    QByteArray said;
    bool flood = false;
    bool late = false;
    // The child's alarm ends it in time; the parent waits a little longer before it kills.
    const qint64 deadlineMs = qint64(limits.seconds) * 1000 + 5000;
    // Grows only on polls that time out. With a limit of 10 s the deadline is 15000 ms, passed at
    // the 76th such poll (15200 ms).
    qint64 waitedMs = 0;
    char buffer[65536];
    while (result.readEnd() >= 0 || output.readEnd() >= 0) {
        pollfd fds[2] = {{result.readEnd(), POLLIN, 0}, {output.readEnd(), POLLIN, 0}};
        constexpr int StepMs = 200;
        const int ready = ::poll(fds, 2, StepMs);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready == 0) {
            waitedMs += StepMs;
            if (waitedMs > deadlineMs) {
                late = true;
                ::kill(pid, SIGKILL);
                break;
            }
            continue;
        }
        // After an interrupted poll revents is still 0, so neither pipe is read in that round.
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                i == 0 ? result.closeRead() : output.closeRead();
                continue;
            }
            if (i == 0) {
                answer.append(buffer, n);
            } else if (said.size() + n > limits.outputBytes) {
                // Keeps exactly outputBytes: with a limit of 1000 and 900 held, a read of 300 adds
                // 100.
                said.append(buffer, qsizetype(limits.outputBytes - said.size()));
                flood = true;
                ::kill(pid, SIGKILL);
                output.closeRead();
                result.closeRead();
            } else {
                said.append(buffer, n);
            }
        }
    }
    int status = 0;
    // Reaps the child on each way out of the loop, so that no zombie stays, and fetches the status
    // judged below.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }

    const QString lines = firstLines(said);
    const auto failure = [&](const QString &reason) {
        return Error(lines.isEmpty() ? reason : QCoreApplication::translate("zorvenga", "%1; it said: %2").arg(reason, lines));
    };
    // Flood and lateness are asked first: the parent's own SIGKILL would otherwise be reported as
    // a plain end by signal.
    if (flood)
        throw failure(QCoreApplication::translate("zorvenga", "wrote more than %1 bytes of messages").arg(limits.outputBytes));
    if (late || (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM))
        throw failure(QCoreApplication::translate("zorvenga", "did not finish within %1 s").arg(limits.seconds));
    // A finished child sends at least its status byte, so an empty reply is still told from no
    // answer.
    if (!answer.isEmpty() && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        const char kind = answer.at(0);
        answer.remove(0, 1);
        switch (kind) {
        case Done:
            return answer;
        case Failed:
            throw Error(QString::fromUtf8(answer));
        case OutOfMemory:
            throw failure(QCoreApplication::translate("zorvenga", "needed more than %1 MB of memory").arg(limits.memoryBytes >> 20));
        default:
            break;
        }
    }
    if (WIFSIGNALED(status))
        throw failure(QCoreApplication::translate("zorvenga", "ended by signal %1 (%2)")
                          .arg(WTERMSIG(status))
                          .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status)))));
    throw failure(QCoreApplication::translate("zorvenga", "ended without an answer (exit code %1)").arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
}

} // namespace Content
