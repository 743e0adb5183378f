// One question of 5 MB without line breaks (a paste gone wrong) against a short one, in one
// run: showing the editor on it, moving to it in the questions grid, the caret to the end of
// the memo and back to the start, typing into the memo at either end, pasting the text over
// another question and typing after it, taking the paste back (Ctrl+Z), posting the long row
// after a key (which writes 5 MB to the file: the disk's time), opening it in the question
// window and the caret to its end there. Each step is timed to the window painted; the ratio says how much the long
// text costs over the short one (a person feels no delay below 100 ms).
//   bench_longtexts [megabytes] [kind]   (default 5 MB of words; offscreen platform unless
//                                        QT_QPA_PLATFORM is set)
// The kinds of long text: words (Cyrillic and Latin), unbroken (Cyrillic letters without a
// blank: every line breaks inside a word), tabs (pasted spreadsheet cells), arabic, devanagari.

#include "BenchTiming.h"
#include "app/Program.h"
#include "controls/DataMemo.h"
#include "controls/DataNavigator.h"
#include "data/Schema.h"
#include "data/Sqlite.h"
#include "dataset/DataTable.h"
#include "editor/EditQuestions.h"
#include "game/GameBoard.h"
#include "game/Main.h"
#include "game/Question.h"
#include "game/ReadOnlyMemo.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 5;
constexpr int Keys = 20;

// A text of `bytes` without a line break anywhere, of the kind named; empty for an unknown kind.
QString longText(qsizetype bytes, const QString &kind)
{
    const QHash<QString, QString> kinds{
        {QStringLiteral("words"), QStringLiteral("Лармистон quiz вопрос длинный text без переводов строки ")},
        {QStringLiteral("unbroken"), QStringLiteral("Лармистонвопросдлинныйбезпереводовстроки")},
        {QStringLiteral("tabs"), QStringLiteral("Столица:\tМосква\tКиев\tМинск\tРига\tТаллин\t")},
        {QStringLiteral("arabic"), QStringLiteral("ما هي عاصمة مصر وأكبر مدنها وأين يقع نهر النيل ")},
        {QStringLiteral("devanagari"), QStringLiteral("भारत की राजधानी नई दिल्ली है और सबसे बड़ा शहर ")},
    };
    const QString words = kinds.value(kind);
    return words.isEmpty() ? QString() : words.repeated(bytes / words.toUtf8().size() + 1);
}

// Question 1 holds `text`, question 2 a short text; both in category 1 of theme 1.
void makeBase(const QString &path, const QString &text)
{
    Schema::createDatabase(path, Schema::Content::Empty);
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteHandle db(raw);
    execute(db.get(), "INSERT INTO Themes VALUES (1, 'Лармистон');"
                      "INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'История', 1);");
    Statement insert(db.get(), "INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer) "
                               "VALUES (?, ?, 1, 100, 'Ответ')");
    const QByteArray utf8 = text.toUtf8();
    insert.bindInt64(1, 1);
    insert.bindText(2, utf8.constData(), int(utf8.size()));
    insert.step();
    insert.reset();
    const QByteArray shortText = QStringLiteral("Короткий вопрос?").toUtf8();
    insert.bindInt64(1, 2);
    insert.bindText(2, shortText.constData(), int(shortText.size()));
    insert.step();
}

void key(QWidget *widget, Qt::Key k, const QString &text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, k, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, k, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

struct Times
{
    double open = 0;  // the program's windows made, tables open
    double show = 0;  // the editor shown and painted
    double move = 0;  // from question 2 to question 1, painted
    double question = 0; // question 1 opened in the question window, painted
    double end = 0;    // Ctrl+End in the memo of the question just shown, painted
    double start = 0;  // Ctrl+Home from there, painted
    double endAgain = 0; // Ctrl+End after a key typed at the start, painted
    double typing = 0; // one key typed at the end of the memo, painted
    double typingAtStart = 0;
    double backspace = 0; // BackSpace at the end
    double paste = 0;  // the same text pasted over question 2 in the memo, painted
    double typingAfterPaste = 0;
    double undoPaste = 0; // Ctrl+Z taking the paste back, painted
    double post = 0;      // a key typed at the end, then the row posted from the navigator
    double questionEnd = 0; // Ctrl+End in the question window's box, painted
};

Times measure(const QString &path, const QString &text)
{
    Times times;
    times.open = medianMs(Runs, [] {}, [&] { Program program(path); });

    times.show = medianMs(Runs, [] {}, [&] {
        Program program(path);
        program.form2().show();
        program.form2().repaint();
    });

    Program program(path);
    TForm2 &editor = program.form2();
    editor.show();
    QApplication::processEvents();
    DataTable *questions = editor.tbQuest();
    times.move = medianMs(Runs, [&] { questions->moveTo(1); editor.repaint(); },
                          [&] {
                              questions->moveTo(0);
                              editor.repaint();
                          });

    auto *memo = editor.findChild<DataMemo *>(QStringLiteral("DBMemo1"));
    memo->setFocus();
    // The first Ctrl+End after the row is shown finds every line of it.
    times.end = medianMs(Runs, [&] {
        questions->cancel();
        questions->moveTo(1);
        questions->moveTo(0);
        memo->setFocus();
    }, [&] {
        key(memo, Qt::Key_End, {}, Qt::ControlModifier);
        memo->repaint();
    });
    times.start = medianMs(Runs, [&] { key(memo, Qt::Key_End, {}, Qt::ControlModifier); }, [&] {
        key(memo, Qt::Key_Home, {}, Qt::ControlModifier);
        memo->repaint();
    });
    times.typingAtStart = medianMs(Keys, [&] { key(memo, Qt::Key_Home, {}, Qt::ControlModifier); }, [&] {
        key(memo, Qt::Key_X, QStringLiteral("x"));
        memo->repaint();
    });
    // A key at the start changes where every later line wraps.
    times.endAgain = medianMs(Runs, [&] {
        key(memo, Qt::Key_Home, {}, Qt::ControlModifier);
        key(memo, Qt::Key_X, QStringLiteral("x"));
    }, [&] {
        key(memo, Qt::Key_End, {}, Qt::ControlModifier);
        memo->repaint();
    });
    times.backspace = medianMs(Keys, [] {}, [&] {
        key(memo, Qt::Key_Backspace);
        memo->repaint();
    });
    times.typing = medianMs(Keys, [] {}, [&] {
        key(memo, Qt::Key_X, QStringLiteral("x"));
        memo->repaint();
    });
    questions->cancel();

    // A paste gone wrong: the text lands on the short question.
    QApplication::clipboard()->setText(text);
    times.paste = medianMs(Runs, [&] {
        questions->cancel();
        questions->moveTo(1);
        memo->setFocus();
        key(memo, Qt::Key_A, {}, Qt::ControlModifier);
    }, [&] {
        key(memo, Qt::Key_V, {}, Qt::ControlModifier);
        memo->repaint();
    });
    times.typingAfterPaste = medianMs(Keys, [] {}, [&] {
        key(memo, Qt::Key_X, QStringLiteral("x"));
        memo->repaint();
    });
    times.undoPaste = medianMs(Runs, [&] {
        questions->cancel();
        questions->moveTo(1);
        memo->setFocus();
        key(memo, Qt::Key_A, {}, Qt::ControlModifier);
        key(memo, Qt::Key_V, {}, Qt::ControlModifier);
    }, [&] {
        key(memo, Qt::Key_Z, {}, Qt::ControlModifier);
        memo->repaint();
    });
    questions->cancel();

    QToolButton *post = editor.findChild<DataNavigator *>(QStringLiteral("DBNavigator1"))->button(DataNavigator::Button::Post);
    times.post = medianMs(Runs, [&] {
        questions->moveTo(0);
        memo->setFocus();
        key(memo, Qt::Key_End, {}, Qt::ControlModifier);
        key(memo, Qt::Key_X, QStringLiteral("x"));
    }, [&] {
        post->click();
        editor.repaint();
    });
    editor.hide();

    TForm1 &main = program.form1();
    TForm4 &window = program.form4();
    main.N6Click();
    times.question = medianMs(Runs, [] {}, [&] {
        QuestionButton button(QStringLiteral("100"), 1, nullptr);
        main.board()->QuestionsLeft = 2; // never the last question: no end of the game
        // Paints the window once it is up, then closes it: the time is that of opening it.
        QTimer::singleShot(0, &window, [&window] {
            window.repaint();
            window.close();
        });
        main.DynamicButtonClick(&button);
    });
    // Timed inside the window's own event loop: each showing loads the text afresh.
    ReadOnlyMemo *box = window.Memo1();
    std::vector<double> ends;
    for (int run = 0; run < Runs; ++run) {
        QuestionButton button(QStringLiteral("100"), 1, nullptr);
        main.board()->QuestionsLeft = 2;
        QTimer::singleShot(0, &window, [&] {
            box->setFocus();
            ends.push_back(medianMs(1, [] {}, [&] {
                key(box, Qt::Key_End, {}, Qt::ControlModifier);
                window.repaint();
            }));
            window.close();
        });
        main.DynamicButtonClick(&button);
    }
    std::sort(ends.begin(), ends.end());
    times.questionEnd = ends[ends.size() / 2];
    return times;
}

void print(const char *what, double shortMs, double longMs)
{
    std::printf("%-36s %9.1f ms %9.1f ms  x%.1f\n", what, shortMs, longMs, longMs / shortMs);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    setupApplication();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const double megabytes = argc > 1 ? QByteArray(argv[1]).toDouble() : 5.0;

    QTemporaryDir dir;
    const QString shortBase = dir.filePath(QStringLiteral("short.mdb"));
    const QString longBase = dir.filePath(QStringLiteral("long.mdb"));
    const QString shortText = QStringLiteral("Кто открыл Лармистон?");
    const QString kind = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("words");
    const QString text = longText(qsizetype(megabytes * 1024 * 1024), kind);
    if (text.isEmpty()) {
        std::fprintf(stderr, "bench_longtexts: no kind of text \"%s\"\n", qPrintable(kind));
        return 2;
    }
    makeBase(shortBase, shortText);
    makeBase(longBase, text);

    std::printf("%-36s %12s %12s\n", "first question", "short text",
                QString::asprintf("%.1f MB %s", megabytes, qPrintable(kind)).toUtf8().constData());
    const Times s = measure(shortBase, shortText);
    const Times l = measure(longBase, text);
    print("program's windows made", s.open, l.open);
    print("editor shown", s.show, l.show);
    print("moving to the question (row shown)", s.move, l.move);
    print("memo: caret to the end", s.end, l.end);
    print("memo: caret back to the start", s.start, l.start);
    print("memo: a key typed at the start", s.typingAtStart, l.typingAtStart);
    print("memo: caret to the end after it", s.endAgain, l.endAgain);
    print("memo: a key typed at the end", s.typing, l.typing);
    print("memo: BackSpace at the end", s.backspace, l.backspace);
    print("memo: the text pasted", s.paste, l.paste);
    print("memo: a key typed after the paste", s.typingAfterPaste, l.typingAfterPaste);
    print("memo: the paste taken back (Ctrl+Z)", s.undoPaste, l.undoPaste);
    print("memo: a key typed, the row posted", s.post, l.post);
    print("question window opened", s.question, l.question);
    print("question window: caret to the end", s.questionEnd, l.questionEnd);
    return 0;
}
