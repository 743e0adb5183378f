#include "content/core/Progress.h"

#include <QCoreApplication>

namespace Content {

Stopped::Stopped() : Error(QCoreApplication::translate("zorvenga", "stopped on request: nothing was written")) {}

Progress::Progress(Draw draw, std::chrono::milliseconds delay) : m_draw(std::move(draw)), m_delay(delay)
{
    m_clock.start();
}

Progress::~Progress()
{
    finish();
}

void Progress::redraw(int percent)
{
    // A short run shows nothing; the percentage is checked again at its next change.
    if (m_clock.elapsed() < m_delay.count())
        return;
    m_shown = true;
    m_draw(percent);
}

void Progress::finish()
{
    if (m_shown && m_draw)
        m_draw(-1);
    m_shown = false;
    m_seen = -1;
}

} // namespace Content
