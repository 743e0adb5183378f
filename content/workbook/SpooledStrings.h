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
// as a sheet mostly names them, stays cheap.
//
// One thread may append while another reads. The reader sees the strings the appending
// thread has published: the held ones once it spools or closes, the spooled ones once they
// are in the file (a few hundred KB at a time). So the reader takes a lock only when it comes
// to strings it has not seen published, and the appending thread writes its files without one.
namespace Content {

class SpooledStrings
{
public:
    static constexpr qsizetype MemoryBudget = 256 * 1024;

    // Temporary files go into folder; throws Error when they cannot be made or written.
    explicit SpooledStrings(const QString &folder, qsizetype memoryBudget = MemoryBudget);
    ~SpooledStrings();

    // The appending thread's: the next string, and the end of them (what waits is written,
    // and readers waiting for a string that never came are told so; the list is closed even
    // when that write fails, and throws its Error).
    void append(const QString &text);
    void close();

    // The reading thread's: the string at index (from 0) once it is published, waiting for
    // it; none when the list was closed without it. Throws Error when the temporary files
    // cannot be read.
    std::optional<QString> at(qsizetype index);
    // The strings published.
    qsizetype size() const;

    // What the held strings take of the heap, as far as the budget counts it (once closed).
    qsizetype heldBytes() const { return m_heldBytes; }

private:
    void spill();
    void appendSpooled(const QString &text);
    void flushWrites();
    void publish();
    qint64 offsetAt(qsizetype spooled);
    QString spooledAt(qsizetype index);
    void readAt(QFile &file, qint64 offset, char *data, qint64 size);

    QString m_folder;
    qsizetype m_budget;

    // Published by the appending thread, under m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_publishedMore;
    qsizetype m_published = 0;     // strings the reader may read
    qint64 m_publishedText = 0;    // where the last of them ends in the texts' file
    bool m_closed = false;

    // The appending thread's (and, once published, the reader's to read).
    QList<QString> m_held; // the first strings, while within the budget
    qsizetype m_heldBytes = 0;
    qsizetype m_count = 0;
    qsizetype m_spooledFrom = 0; // the index of the first spooled string
    bool m_closedHere = false;
    std::unique_ptr<QTemporaryFile> m_texts;   // UTF-16 of each string, one after another
    std::unique_ptr<QTemporaryFile> m_offsets; // where each spooled string starts
    QByteArray m_textWrites;   // what waits to be written
    QByteArray m_offsetWrites;
    qint64 m_textSize = 0;     // bytes of the texts, written or waiting

    // The reading thread's: what it saw published last.
    qsizetype m_seen = 0;
    qint64 m_seenText = 0;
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
