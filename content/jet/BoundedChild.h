#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace Content {

// Runs work that a library may get wrong in a child process of its own, so that a fault
// there (a loop, a flood of messages, a crash, memory without end) costs the caller an
// Error and never its own life. The child has a time, a memory and an output bound; what it
// writes on its standard output and error is caught, and its first lines are kept for the
// message.
class BoundedChild
{
public:
    struct Limits
    {
        int seconds = 60;
        // Address space the child may take beyond what it has from its parent.
        qint64 memoryBytes = qint64(2) << 30;
        // Messages it may write before it is stopped as a flood.
        qint64 outputBytes = 64 * 1024;
    };

    // Runs work in the child and gives back what it returned. An Error thrown by work comes
    // back with its message; any other ending throws Error with the reason ("did not finish
    // within 60 s", "wrote more than 65536 bytes of messages", ...) and the child's first
    // lines of output.
    static QByteArray run(const std::function<QByteArray()> &work, const Limits &limits);
    static QByteArray run(const std::function<QByteArray()> &work) { return run(work, Limits()); }
};

} // namespace Content
