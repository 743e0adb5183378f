/*
 * Maps 64-bit keys to numbers in little memory. An insert appends the number to one stream of
 * byte-sized steps and ties the key to its position there, through a run or the hash; a find goes
 * from key to position and rebuilds the number from a checkpoint. Positions index that stream, so
 * its entries must keep the order they were added in.
 */
#include "content/csv/KeyRuns.h"

#include <algorithm>

namespace Content {

namespace {

constexpr qsizetype Checkpoint = 64;
constexpr std::uint8_t WideStep = 0xFF; // the number is in m_wide

// How far key is past first (key >= first), in unsigned arithmetic: keys span all of qint64.
quint64 distance(qint64 first, qint64 key)
{
    return quint64(key) - quint64(first);
}

} // namespace

std::optional<qint64> KeyRuns::find(qint64 key) const
{
    // The last run whose first key is at most key.
    const auto after = std::upper_bound(m_runs.cbegin(), m_runs.cend(), key,
                                        [](qint64 wanted, const Run &run) { return wanted < run.first; });
    if (after != m_runs.cbegin()) {
        const Run &run = *std::prev(after);
        if (distance(run.first, key) < quint64(run.count))
            return numberAt(run.position + qsizetype(distance(run.first, key)));
    }
    if (const auto other = m_others.constFind(key); other != m_others.constEnd())
        return numberAt(*other);
    return std::nullopt;
}

// The position is taken before appendNumber grows m_steps. Keys 5, 6, 7 make one run at position
// 0; key 3 then goes to the hash with position 3; key 8 follows 7, but its position 4 is not 0 +
// 3, so it starts a new run.
void KeyRuns::insert(qint64 key, qint64 number)
{
    const qsizetype position = qsizetype(m_steps.size());
    appendNumber(number);
    if (!m_runs.empty()) {
        Run &last = m_runs.back();
        // The next key of the last run, its number right after the run's last one.
        if (key < last.first || distance(last.first, key) < quint64(last.count)) {
            m_others.insert(key, position);
            return;
        }
        if (distance(last.first, key) == quint64(last.count) && last.position + last.count == position) {
            ++last.count;
            return;
        }
    }
    m_runs.push_back(Run{key, 1, position});
}

void KeyRuns::appendNumber(qint64 number)
{
    const qsizetype position = qsizetype(m_steps.size());
    if (position % Checkpoint == 0) {
        m_checkpoints.push_back(number);
        // A placeholder that keeps m_steps aligned with positions; numberAt starts one past it.
        m_steps.push_back(0);
    } else if (number >= m_lastNumber && distance(m_lastNumber, number) < WideStep) {
        m_steps.push_back(std::uint8_t(distance(m_lastNumber, number)));
    } else {
        // Steps of 255 or more, and falls, land here, since 255 is the marker itself. Positions
        // only grow, so m_wide stays sorted for numberAt's search.
        m_steps.push_back(WideStep);
        m_wide.emplace_back(position, number);
    }
    m_lastNumber = number;
}

// Position 130 starts from checkpoint 2 (position 128) and applies steps 129 and 130; a wide entry
// replaces the sum so far.
qint64 KeyRuns::numberAt(qsizetype position) const
{
    const qsizetype from = position / Checkpoint * Checkpoint;
    qint64 number = m_checkpoints[size_t(position / Checkpoint)];
    for (qsizetype i = from + 1; i <= position; ++i) {
        if (m_steps[size_t(i)] == WideStep) {
            const auto wide = std::lower_bound(m_wide.cbegin(), m_wide.cend(), i,
                                               [](const std::pair<qsizetype, qint64> &entry, qsizetype at) {
                                                   return entry.first < at;
                                               });
            number = wide->second;
        } else {
            number += m_steps[size_t(i)];
        }
    }
    return number;
}

} // namespace Content
