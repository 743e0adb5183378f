#pragma once

#include "data/Error.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>

// How far a long run has got, as a percentage of its input read. Readers and writers tell
// it where they are as often as they like (it costs a division); it draws only once the run
// has lasted `delay`, and only when the percentage changes. A default one draws nothing.
//
// A run over several files sets the total of their sizes and, before each file, the offset
// at which that file starts; the reader of a file then reports positions within its file.
namespace Content {

// A run that stopped because its Progress was asked to stop; what it was writing is as it was.
class Stopped : public Error
{
public:
    Stopped();
};

class Progress
{
public:
    // percent from 0 to 100; -1 when the run is over and what was drawn is to be cleared.
    using Draw = std::function<void(int percent)>;

    Progress() = default;
    explicit Progress(Draw draw, std::chrono::milliseconds delay = std::chrono::seconds(1));
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    void setTotal(qint64 total) { m_total = total; }
    void setOffset(qint64 offset) { m_offset = offset; }
    // The position reached in the current file (or the whole run when there is one). Throws
    // Stopped once the run was asked to stop.
    void at(qint64 position)
    {
        stopWhenAsked();
        if (!m_draw || m_total <= 0)
            return;
        const int percent = int(std::clamp<qint64>((m_offset + position) * 100 / m_total, 0, 100));
        if (percent != m_seen) {
            m_seen = percent;
            redraw(percent);
        }
    }
    // Clears what was drawn; later positions draw again.
    void finish();

    // Asks the run to stop, from any thread: its next at() throws Stopped, and so does
    // stopWhenAsked(), which a run calls before it commits what it wrote.
    void requestStop() { m_stop.store(true, std::memory_order_relaxed); }
    bool stopAsked() const { return m_stop.load(std::memory_order_relaxed); }
    void stopWhenAsked() const
    {
        if (stopAsked())
            throw Stopped();
    }

private:
    void redraw(int percent);

    Draw m_draw;
    std::chrono::milliseconds m_delay{0};
    QElapsedTimer m_clock;
    qint64 m_total = 0;
    qint64 m_offset = 0;
    int m_seen = -1; // the percentage last reported
    bool m_shown = false;
    std::atomic<bool> m_stop{false};
};

} // namespace Content
