#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryFile>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// A list of strings too large, perhaps, to hold: a workbook's shared strings, which a sheet
// of 400,000 rows has some 70 MB of. The first ones are held; past MemoryBudget bytes they
// go to a temporary file (the texts and, in a second one, where each starts) and are read
// back a window of texts and a block of positions at a time, so that reading them in order,
// as a sheet mostly names them, stays cheap. One thread may append while another reads: a
// string not appended yet is waited for, until the list is closed.
namespace Content {

class SpooledStrings
{
public:
    static constexpr qsizetype MemoryBudget = 256 * 1024;

    // Temporary files go into folder; throws Error when they cannot be made or written.
    explicit SpooledStrings(const QString &folder, qsizetype memoryBudget = MemoryBudget);
    ~SpooledStrings();

    void append(const QString &text);
    // No string follows the ones appended; those waiting for one that never came are told so.
    void close();
    qsizetype size() const;
    // The string at index (from 0), once it is appended; none when the list was closed
    // without it. Throws Error when the temporary files cannot be read.
    std::optional<QString> at(qsizetype index);
    // What the held strings take of the heap, as far as the budget counts it.
    qsizetype heldBytes() const;

private:
    void spill();
    void appendSpooled(const QString &text);
    void flushWrites();
    qint64 offsetAt(qsizetype index);
    QString spooledAt(qsizetype index);
    void readAt(QFile &file, qint64 offset, char *data, qint64 size);

    mutable std::mutex m_mutex;
    std::condition_variable m_appended;
    bool m_closed = false;
    QString m_broken; // why a write to the temporary files failed

    QString m_folder;
    qsizetype m_budget;
    QList<QString> m_held;      // the first strings, while within the budget
    qsizetype m_heldBytes = 0;
    qsizetype m_count = 0;

    std::unique_ptr<QTemporaryFile> m_texts;   // UTF-16 of each string, one after another
    std::unique_ptr<QTemporaryFile> m_offsets; // where each spooled string starts, and where the last ends
    // What waits to be written, read from here until it is: each string's bytes and position
    // are written whole, so that one is all in the file or all here.
    QByteArray m_textWrites;
    QByteArray m_offsetWrites;
    qint64 m_textSize = 0;       // bytes of m_texts, written or waiting
    qint64 m_textWritten = 0;    // bytes of m_texts in the file
    qsizetype m_offsetsWritten = 0; // positions in m_offsets' file
    qsizetype m_spooledFrom = 0; // the index of the first spooled string

    // A window of the texts read back, a megabyte at a time: a sheet names its strings mostly
    // in order, so that most are read from it.
    QByteArray m_window;
    qint64 m_windowStart = -1;

    // The strings read back last, by index modulo their count: those a sheet names again and
    // again (its themes, categories, short answers) are read back once.
    struct Recent
    {
        qsizetype index = -1;
        QString text;
    };
    std::vector<Recent> m_recent = std::vector<Recent>(8192);

    // A block of positions read back.
    QList<qint64> m_block;
    qsizetype m_blockStart = -1;
};

} // namespace Content
