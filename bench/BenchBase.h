/*
 * Builds a SQLite base of random text for timing runs. makeBaseReporting times makeBase, which
 * creates the schema, opens the file again through SQLite and fills themes, categories and
 * questions in that order inside one transaction. A single seeded generator passes through every
 * russianText call, so adding, dropping or reordering a draw changes all the text and category
 * choices that follow.
 */
#pragma once

// The large base the benchmarks measure on: 400,000 questions of Russian-looking text in
// 10,000 categories of 5 themes, made the same way (the same random seed) by each.

#include "data/Schema.h"
#include "data/Sqlite.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>

#include <cstdio>
#include <iterator>

namespace BenchBase {

constexpr int Themes = 5;
constexpr int Categories = 10'000;
constexpr int Questions = 400'000;

// Russian-looking text of about `bytes` bytes of UTF-8 (Cyrillic letters take two).
inline QByteArray russianText(QRandomGenerator &random, int bytes)
{
    // The array also holds the terminating zero, so the draw below uses size minus 1: 33 letters,
    // indexes 0 to 32.
    static const char16_t letters[] = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    QString text;
    // Whole words are added until the size is reached, so a result can run up to 20 bytes over the
    // request.
    while (text.toUtf8().size() < bytes) {
        const int word = 2 + int(random.bounded(9));
        for (int i = 0; i < word; ++i)
            text += QChar(letters[random.bounded(int(std::size(letters)) - 1)]);
        text += u' ';
    }
    // The question mark takes the place of the last space, one byte for one, so the size stays as
    // the loop left it.
    text.chop(1);
    text += u'?';
    return text.toUtf8();
}

inline void makeBase(const QString &path)
{
    Schema::createDatabase(path, Schema::Content::Empty);
    sqlite3 *raw = nullptr;
    // Without the create flag the open needs the file that createDatabase has just made.
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteHandle db(raw);
    QRandomGenerator random(42);
    execute(db.get(), "BEGIN");
    {
        Statement theme(db.get(), "INSERT INTO Themes (th_id, th_name) VALUES (?, ?)");
        for (int t = 1; t <= Themes; ++t) {
            const QByteArray name = russianText(random, 20);
            theme.bindInt64(1, t);
            theme.bindText(2, name.constData(), int(name.size()));
            theme.step();
            theme.reset();
        }
        Statement category(db.get(), "INSERT INTO Categories (cat_name, theme_id) VALUES (?, ?)");
        for (int c = 1; c <= Categories; ++c) {
            const QByteArray name = russianText(random, 10 + int(random.bounded(31)));
            category.bindText(1, name.constData(), int(name.size()));
            // Category 1 goes to theme 2 and category 5 to theme 1, which gives each theme 2,000
            // categories.
            category.bindInt64(2, 1 + c % Themes);
            category.step();
            category.reset();
        }
        Statement question(db.get(), "INSERT INTO Questions (q_text, category_id, q_cost, q_answer, q_en) "
                                     "VALUES (?, ?, ?, ?, 1)");
        for (int q = 0; q < Questions; ++q) {
            const QByteArray text = russianText(random, 80 + int(random.bounded(121)));
            const QByteArray answer = russianText(random, 10 + int(random.bounded(21)));
            question.bindText(1, text.constData(), int(text.size()));
            // Counts on the new table numbering its categories from 1 to 10,000, as cat_id is not
            // bound above.
            question.bindInt64(2, 1 + int(random.bounded(Categories)));
            question.bindInt64(3, 100 * (1 + q % 5));
            question.bindText(4, answer.constData(), int(answer.size()));
            question.step();
            question.reset();
        }
    }
    execute(db.get(), "COMMIT");
}

// makeBase, saying what it makes and how long it took; returns the file's size in bytes.
inline qint64 makeBaseReporting(const QString &path)
{
    std::printf("making %d questions in %d categories...\n", Questions, Categories);
    QElapsedTimer made;
    made.start();
    makeBase(path);
    const qint64 bytes = QFileInfo(path).size();
    std::printf("made in %.0f ms, file %.1f MB\n\n", double(made.elapsed()), double(bytes) / 1e6);
    return bytes;
}

} // namespace BenchBase
