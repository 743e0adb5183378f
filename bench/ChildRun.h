#pragma once

// A program run as a child of the benchmark, measured from outside: its wall time and its
// peak resident memory (getrusage of that child alone, through wait4).

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

struct ChildRun
{
    int exitCode = -1;  // -1: it did not start or end normally
    double ms = 0;
    double peakMb = 0;
};

// Runs program with args in folder, its standard output to stdoutPath (or nowhere), its
// standard error nowhere.
inline ChildRun runChild(const QString &program, const QStringList &args, const QString &folder,
                         const QString &stdoutPath = QString())
{
    std::vector<QByteArray> strings{QFile::encodeName(program)};
    for (const QString &arg : args)
        strings.push_back(arg.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    const QByteArray dir = QFile::encodeName(folder);
    const QByteArray out = stdoutPath.isEmpty() ? QByteArray("/dev/null") : QFile::encodeName(stdoutPath);

    ChildRun run;
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        // What it reports is judged by its exit code; its messages would only clutter.
        const int fd = open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_WRONLY);
        if (fd < 0 || null < 0 || dup2(fd, 1) < 0 || dup2(null, 2) < 0 || chdir(dir.constData()) != 0)
            _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The median of values.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}
