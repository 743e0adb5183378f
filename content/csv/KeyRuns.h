#pragma once

#include <QHash>
#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <vector>

// A number for each key given (the line a key was first given on, the index of what it
// names), held in little memory when the keys come as an export writes them: ascending, in
// runs of consecutive keys, with numbers that ascend as the file is read. A run costs a few
// words and a key of it about a byte, against some 30 bytes a key in a hash. Keys in any
// other order are held too, in a hash, as they come.
namespace Content {

class KeyRuns
{
public:
    std::optional<qint64> find(qint64 key) const;
    // Gives key its number; key must not have one yet.
    void insert(qint64 key, qint64 number);

private:
    struct Run
    {
        qint64 first;       // its first key
        qint64 count;       // of consecutive keys
        qsizetype position; // of its first key's number among m_steps
    };

    qint64 numberAt(qsizetype position) const;
    void appendNumber(qint64 number);

    std::vector<Run> m_runs;            // ascending, each after the one before
    QHash<qint64, qsizetype> m_others;  // keys below the last run's end: their numbers' positions
    // The numbers in the order given, each as its step from the one before (a byte), with
    // every Checkpoint-th number whole; a step that is no byte is kept whole in m_wide.
    std::vector<std::uint8_t> m_steps;
    std::vector<qint64> m_checkpoints;
    std::vector<std::pair<qsizetype, qint64>> m_wide; // (position, number), ascending by position
    qint64 m_lastNumber = 0;
};

} // namespace Content
