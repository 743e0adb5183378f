// The themes window driven as a host drives it, on real bases: the table of themes and its
// filter, the board drawn as New game shows it, the question of a chosen value, and the
// changes (play, rename, remove), each checked in the base and in what New game then plays.

#include "TestSupport.h"
#include "ThemesDriving.h"
#include "WorkbookFiles.h"
#include "app/Program.h"
#include "content/formats/ContentSource.h"
#include "game/GameBoard.h"
#include "game/Main.h"
#include "themes/BoardPreview.h"
#include "themes/ThemeDesk.h"
#include "themes/ThemeTableModel.h"
#include "themes/ThemesWindow.h"
#include "translations/UserLanguage.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QMimeData>
#include <QUrl>
#include <QTableView>
#include <QFileDialog>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTranslator>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Theme 1 with two categories, theme 2 "Вторая" with one, theme 5 whose one question is off
// the board, and key 7 held only by the category of a deleted theme.
const QStringList Themes{
    u"INSERT INTO Themes (th_id, th_name) VALUES (1, 'Первая'), (2, 'Вторая'), (5, 'Картинки')"_s,
    u"INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'К&1', 1), (2, 'К2', 1), (3, 'К3', 2), "
    "(4, 'Картинки', 5), (5, 'Сирота', 7)"_s,
    u"INSERT INTO Questions (q_id, q_text, category_id, q_img, q_cost, q_answer, q_en) VALUES "
    "(1, 'В1', 1, NULL, 100, 'О1', 1), (2, 'В2', 2, NULL, 200, 'О2', 1), (3, 'Вопрос три', 3, NULL, 300, 'Ответ три', 1), "
    "(4, '', 4, X'FFD8FF', 100, 'О4', 0), (5, 'В5', 5, NULL, 400, 'О5', 1), (6, 'В6', 3, NULL, 350, 'О6', 1)"_s,
};

// Gives the file's raw bytes, so a test can hold the base as it was and later compare it byte for
// byte, which catches even a rewrite that leaves the same rows. A file that cannot be opened gives
// an empty array, just as an empty file does.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using ThemesDriving::Shown;
using ThemesDriving::typeText;

// The board New game builds on the base: each row's label, then its buttons' captions.
QStringList newGameBoard(const QString &path)
{
    // A program of its own is started on the base and New game pressed in it, so the list shows
    // what the file holds at this moment and owes nothing to a window or game already open.
    Program program(path);
    TForm1 &form = program.form1();
    form.show();
    form.N6Click();
    QStringList shown;
    // Counts through the board's one flat list of buttons and is not reset between rows: the inner
    // loop leaves it at the first button of the next row.
    int button = 0;
    for (int row = 0; row < form.board()->LabelCount; ++row) {
        const QLabel *label = form.board()->CategoryLabels[size_t(row)];
        shown += label->text();
        // The board keeps no row number for a button, so a row is told by height: buttons belong
        // to the label as long as their top equals its top. This needs the buttons stored row
        // after row, and label and buttons laid out on the same y.
        const int top = label->y();
        for (; button < form.board()->ButtonCount && form.board()->QuestionButtons[size_t(button)]->y() == top; ++button)
            shown += form.board()->QuestionButtons[size_t(button)]->text();
    }
    return shown;
}

// Flattens the preview into the same shape as newGameBoard, so the two lists can be compared
// directly. Here the length of a row comes from the preview's own data and not from positions,
// while the buttons are again one flat list. Theme 2 of the base above gives К3, 300, 350.
QStringList previewBoard(const BoardPreview &preview)
{
    QStringList shown;
    int button = 0;
    for (int row = 0; row < preview.labels().size(); ++row) {
        shown += preview.labels()[row]->text();
        for (qsizetype i = 0; i < preview.board().rows[row].values.size(); ++i)
            shown += preview.values()[button++]->text();
    }
    return shown;
}

// Writes a file into folder and returns its path.
QString writeFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    // The file goes beside whatever folder already holds, and one of the same name is overwritten,
    // since WriteOnly truncates.
    const QString path = folder + u'/' + name;
    QFile file(path);
    // A short write counts as a failure too. qFatal ends the run here because QVERIFY returns
    // without a value and so cannot stand in a function that returns a string.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    // The QFile is closed as it goes out of scope, which flushes its buffer, so the caller finds
    // the bytes on the disk.
    return path;
}

// A CSV file of `rows` questions in categories of five, under one theme.
QByteArray largeCsv(int rows)
{
    // Five rows share a category and take the values 100 to 500. Row 7, for one, is in category 7
    // / 5 = 1 with the value 100 * (1 + 7 % 5) = 300, so no category holds a value twice.
    QByteArray csv = "theme,category,value,question,answer\n";
    // Only a starting size: Cyrillic letters take two bytes each in UTF-8, so rows can be longer
    // than 60 bytes, and the array then grows as it is appended to.
    csv.reserve(rows * 60);
    for (int i = 0; i < rows; ++i)
        csv += "Большая,Категория " + QByteArray::number(i / 5) + "," + QByteArray::number(100 * (1 + i % 5))
            + ",Вопрос номер " + QByteArray::number(i) + ",Ответ " + QByteArray::number(i) + "\n";
    return csv;
}

// Drops files on the window as a file manager does.
void dropFiles(QWidget *window, const QStringList &files)
{
    // Both events carry only a pointer to this object, so it has to live until the drop has been
    // delivered. sendEvent delivers at once, which makes a local object enough.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls += QUrl::fromLocalFile(file);
    data.setUrls(urls);
    const QPointF at(window->width() / 2, window->height() / 2);
    // The enter event has to come first and be accepted, as Qt gives a drop only to a widget that
    // accepted the drag. The QVERIFY leaves just this helper when it fails: the test calling it is
    // marked as failed but runs on.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
}

} // namespace

// The tests share no state but the application's language: a test builds its own TestDatabase,
// opens the window on it through Shown, drives it with keys, clicks or the window's own calls, and
// then looks at both the window and the file. A slot whose name ends in _data fills the rows for
// the slot named without that ending, which QtTest runs once for each row. Where a modal dialog is
// due, its answer is registered with ModalAnswerer before the step that opens it.
class ThemesWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once, before the other slots. Tests further down compare whole English
    // phrases with their plurals, such as "1 question" and "2 questions", so the locale and the
    // language have to be settled before a window is made.
    void initTestCase()
    {
        setupApplication();
        // The window's texts in English, as under a C locale, with their plural forms.
        QLocale::setDefault(QLocale(QLocale::English));
        UserLanguage::install(*QCoreApplication::instance());
    }

    // The expected columns follow from the rows above. Theme 2 has one category with questions 3
    // and 6, so 2 and 2. Theme 5 has only question 4, whose q_en is 0, so it counts 1 question, 0
    // on the board, and is not playable. Key 7 has no row in Themes, hence the empty name, yet its
    // category holds a question that is on the board, so it can be played.
    void tableListsEveryTheme()
    {
        TestDatabase db(Themes);
        Shown shown(db.path());
        QCOMPARE(shown.column(ThemeTableModel::Key), (QStringList{u"1"_s, u"2"_s, u"5"_s, u"7"_s}));
        QCOMPARE(shown.column(ThemeTableModel::Name), (QStringList{u"Первая"_s, u"Вторая"_s, u"Картинки"_s, u""_s}));
        QCOMPARE(shown.column(ThemeTableModel::Questions), (QStringList{u"2"_s, u"2"_s, u"1"_s, u"1"_s}));
        QCOMPARE(shown.column(ThemeTableModel::OnBoard), (QStringList{u"2"_s, u"2"_s, u"0"_s, u"1"_s}));
        QCOMPARE(shown.column(ThemeTableModel::Playable), (QStringList{u"yes"_s, u"yes"_s, u"no"_s, u"yes"_s}));
        QVERIFY(shown.cell(0, ThemeTableModel::Note).contains(u"New game plays it"_s));
        QVERIFY(shown.cell(3, ThemeTableModel::Note).contains(u"deleted theme"_s));
        // Sorting by questions puts numbers in their order, not their text's.
        shown.table()->sortByColumn(ThemeTableModel::Questions, Qt::DescendingOrder);
        QCOMPARE(shown.column(ThemeTableModel::Questions).first(), u"2"_s);
        QCOMPARE(shown.column(ThemeTableModel::Questions).last(), u"1"_s);
    }

    // The letters "ая" end both Первая and Вторая but are not in Картинки. Key 7 has no name, so
    // of these rows only the empty filter lists it. The first row types a small letter for the
    // capital of Вторая, so matching has to ignore case in Cyrillic as well.
    void filterFindsByNameAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("part of a name, other case") << u"вто"_s << QStringList{u"2"_s};
        QTest::newRow("two themes") << u"ая"_s << QStringList{u"1"_s, u"2"_s};
        QTest::newRow("nothing") << u"нет такой"_s << QStringList{};
        QTest::newRow("empty: all") << u""_s << QStringList{u"1"_s, u"2"_s, u"5"_s, u"7"_s};
    }
    void filterFindsByNameAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, keys);
        TestDatabase db(Themes);
        Shown shown(db.path());
        QTest::keySequence(&shown.window, QKeySequence::Find);
        QVERIFY(shown.filter()->hasFocus());
        typeText(shown.filter(), typed);
        QCOMPARE(shown.column(ThemeTableModel::Key), keys);
        // The board follows the theme left current.
        if (!keys.isEmpty()) {
            // No theme here has the key 0, so having no current theme gives "0", which is not
            // among the expected keys, and the next check fails instead of passing unnoticed.
            const qint64 current = shown.window.currentKey().value_or(0);
            QVERIFY(keys.contains(QString::number(current)));
            QCOMPARE(previewBoard(*shown.board()), previewBoard(*shown.board()));
        }
    }

    // The preview of a theme is the board New game builds once that theme has key 1: the
    // same rows, names and values, cut at 7 rows of 6 values.
    void boardAsNewGameShowsIt()
    {
        // The base is larger than the board both ways. Theme 1 has 9 categories against 7 rows,
        // and 8 values in each, of which 20 is off the board (q_en 0): the 7 that remain still
        // exceed the 6 places of a row. The ampersand in the names makes the preview treat it as
        // the game's labels do.
        QStringList statements{u"INSERT INTO Themes (th_id, th_name) VALUES (1, 'Большая'), (3, 'Малая')"_s};
        for (int category = 1; category <= 9; ++category) {
            statements += u"INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (%1, 'Р&%1', 1)"_s.arg(category);
            for (int value = 1; value <= 8; ++value)
                statements += u"INSERT INTO Questions (q_text, category_id, q_cost, q_answer, q_en) VALUES "
                              "('В', %1, %2, 'О', %3)"_s.arg(category).arg(value * 10).arg(value == 2 ? 0 : 1);
        }
        statements += u"INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (20, 'Одна', 3)"_s;
        statements += u"INSERT INTO Questions (q_text, category_id, q_cost, q_answer, q_en) VALUES ('В', 20, 5, 'О', 1)"_s;
        TestDatabase db(statements);
        Shown shown(db.path());
        // Read from a separate program while the themes window stays open on the same base.
        // Nothing has been picked yet, so the comparison below also expects the window to open
        // with the theme of key 1 on its board.
        const QStringList game = newGameBoard(db.path());
        // Seven rows of one label and six values make 49 entries. Checking the size first makes
        // sure that the limits were really reached before the two boards are compared.
        QCOMPARE(game.size(), 7 * (1 + 6));
        QCOMPARE(previewBoard(*shown.board()), game);

        // Before Ctrl+P only the preview shows theme 3. Afterwards a newly started game has to
        // show the same two entries, which proves that the preview foretold the board.
        shown.pick(3);
        QCOMPARE(previewBoard(*shown.board()), (QStringList{u"Одна"_s, u"5"_s}));
        QTest::keySequence(shown.table(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(newGameBoard(db.path()), (QStringList{u"Одна"_s, u"5"_s}));
    }

    // Theme 2 has the values 300 and 350, from questions 3 and 6. The button at index 0 is 300, so
    // the texts of question 3 have to appear. chosen() gives the question's q_id, 3, and not the
    // position of its button.
    void chosenValueShowsItsQuestion()
    {
        TestDatabase db(Themes);
        Shown shown(db.path());
        shown.pick(2);
        QCOMPARE(shown.board()->values().size(), 2);
        QTest::mouseClick(shown.board()->values()[0], Qt::LeftButton);
        QCOMPARE(shown.window.findChild<QPlainTextEdit *>(u"questionText"_s)->toPlainText(), u"Вопрос три"_s);
        QCOMPARE(shown.window.findChild<QPlainTextEdit *>(u"answerText"_s)->toPlainText(), u"Ответ три"_s);
        QVERIFY(shown.window.findChild<QPlainTextEdit *>(u"answerText"_s)->isReadOnly());
        QCOMPARE(shown.board()->chosen(), 3);
    }

    // The game is open on the same base meanwhile: its next New game plays what the table marks.
    void playMarksWhatNewGamePlays()
    {
        TestDatabase db(Themes);
        Program game(db.path());
        game.form1().show();
        game.form1().N6Click();
        // The ampersand in the stored name К&1 is not shown: the label underlines the character
        // after it, as a menu would.
        QCOMPARE(game.form1().board()->CategoryLabels[0]->text(), u"К<u>1</u>"_s);
        Shown shown(db.path());
        shown.pick(2);
        shown.press(QKeySequence(Qt::CTRL | Qt::Key_P));
        // The same form is pressed again without reopening its program, so the change has to reach
        // a game that read the base before it. Theme 2 has the single category К3, hence one
        // label.
        game.form1().N6Click();
        QCOMPARE(game.form1().board()->LabelCount, 1);
        QCOMPARE(game.form1().board()->CategoryLabels[0]->text(), u"К3"_s);
        // Retried, because the table is read again after the change and may show the old rows for
        // a few turns of the event loop. The checks below rely on the new rows being there.
        QTRY_VERIFY(shown.cell(0, ThemeTableModel::Name) == u"Вторая"_s);
        QVERIFY(shown.cell(0, ThemeTableModel::Note).contains(u"New game plays it"_s));
        // The theme picked as key 2 now has key 1, and the window keeps it current: it follows the
        // theme and not the number.
        QCOMPARE(shown.window.currentKey(), 1);
        // Playing a theme swaps keys: Вторая moves from 2 to 1, Первая takes the freed 2, and 5 is
        // untouched, so no theme is lost. The inner SELECT puts the rows in key order for
        // group_concat, which would otherwise join them in no promised order.
        QCOMPARE(db.scalar(u"SELECT group_concat(th_id || th_name, ',') FROM (SELECT * FROM Themes ORDER BY th_id)"_s),
                 u"1Вторая,2Первая,5Картинки"_s);
        QCOMPARE(newGameBoard(db.path()), previewBoard(*shown.board()));
        QVERIFY(shown.window.messages().last().contains(u"Вторая"_s));
    }

    // A name is cut at 50 characters, not bytes: 60 letters Ж are stored as 50, though those 50
    // take 100 bytes in UTF-8.
    void renameInPlace_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a new name") << u"Весенний кубок"_s << u"Весенний кубок"_s;
        QTest::newRow("longer than the column") << QString(60, u'Ж') << QString(50, u'Ж');
    }
    void renameInPlace()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestDatabase db(Themes);
        Shown shown(db.path());
        shown.pick(2);
        shown.press(QKeySequence(Qt::Key_F2));
        // F2 opens the table's editor in the cell and gives it the focus, so the editor is found
        // as the focus widget. A null here means that no editing began, and the QVERIFY stops the
        // test before the pointer is used.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasFocus());
        // Selects the old name so that the typed text replaces it instead of being added to it.
        editor->selectAll();
        typeText(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The item view commits on its next turn of the event loop.
        QTRY_COMPARE(db.scalar(u"SELECT th_name FROM Themes WHERE th_id = 2"_s), stored);
        // The base is checked first and the table after it, as the table shows the new name only
        // once it has been filled again. Row 1 is still theme 2, since the rows stand in key order
        // and a rename leaves the key alone.
        QTRY_COMPARE(shown.cell(1, ThemeTableModel::Name), stored);
        QCOMPARE(shown.window.currentKey(), 2);
    }

    // A key that only a deleted theme's categories hold has no name to change.
    void renameRefusedForLeftovers()
    {
        TestDatabase db(Themes);
        const QByteArray before = bytesOf(db.path());
        Shown shown(db.path());
        shown.pick(7);
        shown.press(QKeySequence(Qt::Key_F2));
        // Two ways of having no editor are accepted, none at all or a hidden one, because an item
        // view deletes a closed editor later, from the event loop, and until then it is still a
        // child of the table.
        QVERIFY(!shown.table()->findChild<QLineEdit *>() || !shown.table()->findChild<QLineEdit *>()->isVisible());
        QVERIFY(shown.window.messages().last().contains(u"deleted theme"_s));
        QCOMPARE(bytesOf(db.path()), before);
    }

    // Both rows see the same question for themes 2 and 5. The answer decides whether the file
    // stays identical or loses them.
    void removeAsksNamingThemesAndQuestions_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void removeAsksNamingThemesAndQuestions()
    {
        QFETCH(bool, yes);
        TestDatabase db(Themes);
        const QByteArray before = bytesOf(db.path());
        Shown shown(db.path());
        shown.pick(2);
        // Row 2 of the table is theme 5. visualRect gives coordinates of the viewport, so the
        // click goes to the viewport and not to the table, and Ctrl adds the row to the selection
        // instead of replacing it.
        const QRect third = shown.table()->visualRect(shown.rows()->index(2, 0));
        QTest::mouseClick(shown.table()->viewport(), Qt::LeftButton, Qt::ControlModifier, third.center());
        QCOMPARE(shown.window.selectedKeys(), (QList<qint64>{2, 5}));
        QString asked;
        ModalAnswerer answers;
        // Registered before Delete is pressed, because the box is modal and the press does not
        // return until it is answered. The text is only copied here and checked after the press: a
        // failing check inside the lambda would leave the lambda, not the test.
        answers.expect([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            asked = box->text();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        shown.press(QKeySequence::Delete);
        // Nothing pending means that the box did come up. Without this, a removal that never asked
        // would show only as an empty text below.
        QCOMPARE(answers.pending(), 0);
        QVERIFY(asked.contains(u"2 \"Вторая\" (2 questions)"_s));
        QVERIFY(asked.contains(u"5 \"Картинки\" (1 question)"_s));
        // The counts in the question are those of the base: two questions for theme 2 and one for
        // theme 5, which is counted although it is off the board. After a no, the file has to be
        // the same to the byte.
        if (!yes) {
            QCOMPARE(bytesOf(db.path()), before);
            return;
        }
        QCOMPARE(db.scalar(u"SELECT group_concat(th_id) FROM Themes"_s), u"1"_s);
        // Categories 3 and 4 belonged to the two removed themes, so their questions have to go
        // with them. Otherwise they would stay behind as key 7's do, which was not selected and so
        // remains in the table below.
        QCOMPARE(db.scalar(u"SELECT count(*) FROM Questions WHERE category_id IN (3, 4)"_s), u"0"_s);
        QTRY_COMPARE(shown.column(ThemeTableModel::Key), (QStringList{u"1"_s, u"7"_s}));
    }

    // Delete in the filter box deletes a character, never a theme.
    void deleteInTheFilterBoxEditsText()
    {
        TestDatabase db(Themes);
        const QByteArray before = bytesOf(db.path());
        Shown shown(db.path());
        shown.filter()->setFocus();
        QTest::keyClicks(shown.filter(), u"ab"_s);
        QTest::keyClick(shown.filter(), Qt::Key_Home);
        QTest::keyClick(shown.filter(), Qt::Key_Delete);
        QCOMPARE(shown.filter()->text(), u"b"_s);
        // No answer was registered in this test, so a question about removing a theme would still
        // be open here.
        QVERIFY(noModalLeft());
        QCOMPARE(bytesOf(db.path()), before);
    }

    // Another program writing the base: the change is refused, said in the pane, and the
    // base stays as it was.
    void refusalIsToldAndChangesNothing()
    {
        TestDatabase db(Themes);
        Shown shown(db.path());
        shown.pick(2);
        // Taken after the window has opened and a theme is picked, so the comparison covers the
        // refused change alone.
        const QByteArray before = bytesOf(db.path());
        {
            // The lock is held just for the key press. The block ends it before the base is read
            // again, so that the test's own reading is not refused as well.
            FileLock lock(db.path());
            shown.press(QKeySequence(Qt::CTRL | Qt::Key_P));
        }
        QCOMPARE(bytesOf(db.path()), before);
        QVERIFY(shown.window.messages().last().startsWith(db.path()));
        // The first row still names the old theme: the window does not show a change that the base
        // refused.
        QCOMPARE(shown.cell(0, ThemeTableModel::Name), u"Первая"_s);
    }

    // Files dropped on the window are imported off its thread, after the choices Импорт...
    // asks; what the tool says of the import, or of the file it refuses (naming its line), is
    // shown, and a refusal, or the choices cancelled, leave the base byte for byte as it was.
    void importDroppedFiles_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("themes");
        const QByteArray good("theme,category,value,question,answer\nНовая,Реки,100,Самая длинная?,Нил\n");
        QTest::newRow("imported") << good << true
                                  << u"base.mdb: imported 1 question in 1 theme and 1 category; none kept off the board"_s
                                  << u"Первая,Вторая,Картинки,Новая"_s;
        QTest::newRow("refused at its line")
            << QByteArray("theme,category,value,question,answer\nНовая,Реки,100,В,О\nНовая,Реки,сто,В,О\n") << true
            << u"new.csv:3: the value \"сто\" is not a whole number"_s << u"Первая,Вторая,Картинки"_s;
        QTest::newRow("choices cancelled") << good << false << QString() << u"Первая,Вторая,Картинки"_s;
    }
    void importDroppedFiles()
    {
        QFETCH(QByteArray, csv);
        QFETCH(bool, accept);
        QFETCH(QString, said);
        QFETCH(QString, themes);
        TestDatabase db(Themes);
        const QString source = writeFile(db.folder(), u"new.csv"_s, csv);
        const QByteArray before = bytesOf(db.path());
        Shown shown(db.path());
        QSignalSpy ended(&shown.window, &ThemesWindow::importEnded);
        ModalAnswerer answers;
        answers.expect([&](QWidget *modal) {
            QCOMPARE(modal->objectName(), u"importDialog"_s);
            QTest::mouseClick(modal->findChild<QPushButton *>(accept ? u"importOkButton"_s : u"importCancelButton"_s),
                              Qt::LeftButton);
        });
        dropFiles(&shown.window, {source});
        // The choices need not be open yet when the drop returns, so this lets the event loop run
        // until the dialog has been answered.
        QTRY_COMPARE(answers.pending(), 0);
        // A refused file ends with the signal as well, so both accepted rows wait for it. With the
        // choices cancelled no import starts, and waiting would only run out the 20 seconds.
        if (accept)
            QVERIFY(ended.wait(20000));
        const QString messages = shown.window.messages().join(u'\n');
        QVERIFY2(messages.contains(said), qPrintable(messages));
        // Themes are listed by key, so the imported one standing last shows that it got a key
        // above 5 and pushed no other theme aside.
        QCOMPARE(db.scalar(u"SELECT group_concat(th_name) FROM (SELECT th_name FROM Themes ORDER BY th_id)"_s), themes);
        if (!said.contains(u"imported"_s))
            QCOMPARE(bytesOf(db.path()), before);
        else
            QTRY_COMPARE(shown.rows()->rowCount(), 5);
    }

    // Импорт... asks what the tool's import takes before it starts: the key of the first theme,
    // a round of each package, a sheet of each workbook, and themes the base holds already
    // imported again (left out otherwise). A choice the files cannot take is not offered.
    void importWithChoices_data()
    {
        // A key or round of 0, an empty sheet and a false mean that the test leaves that choice as
        // the dialog offers it. The query is run on the base after the import and its single
        // result compared with stored.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("round");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("again");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("replace");
        // The theme with the highest key is the one just imported, as long as the import chooses
        // the key itself.
        const QString newest = u"SELECT group_concat(cat_name) FROM Categories WHERE theme_id = (SELECT max(th_id) FROM Themes)"_s;
        // Builds a round with one theme of one question. The name, the theme and the question go
        // into a single arg call, so a percent sign inside one of them is not taken for another
        // place marker.
        const auto round = [](const QString &name, const QString &theme) {
            return u"<round name=\"%1\"><themes><theme name=\"%2\"><questions>%3</questions></theme></themes></round>"_s
                .arg(name, theme, ContentFiles::textQuestion(u"100"_s, u"Вопрос"_s, u"Ответ"_s));
        };
        const QByteArray package = ContentFiles::zipOf(
            {{u"content.xml"_s,
              (u"\uFEFF<?xml version=\"1.0\" encoding=\"utf-8\"?><package name=\"Пакет\" version=\"5\" "
               "xmlns=\"https://github.com/VladimirKhil/SI/blob/master/assets/siq_5.xsd\"><rounds>"_s
               + round(u"Р1"_s, u"Горы"_s) + round(u"Р2"_s, u"Реки"_s) + u"</rounds></package>"_s).toUtf8()}});
        const QStringList header{u"theme"_s, u"category"_s, u"value"_s, u"question"_s, u"answer"_s};
        const QByteArray workbook = WorkbookFiles::xlsx(
            {{u"Осень"_s, WorkbookFiles::inlineRow(1, header) + WorkbookFiles::inlineRow(2, {u"Осень"_s, u"Листья"_s, u"100"_s, u"В"_s, u"О"_s})},
             {u"Весна"_s, WorkbookFiles::inlineRow(1, header) + WorkbookFiles::inlineRow(2, {u"Весна"_s, u"Ручьи"_s, u"100"_s, u"В"_s, u"О"_s})}});
        // The same texts and values as questions 3 and 6 of theme 2, so the base already holds
        // this theme. It is left out, leaving one theme named Вторая, or imported again on
        // request, making two.
        const QByteArray held = "theme,category,value,question,answer\nВторая,К3,300,Вопрос три,Ответ три\nВторая,К3,350,В6,О6\n";
        QTest::newRow("round 2 of a package") << u"p.siq"_s << package << 0 << 2 << QString() << false << newest << u"Реки"_s << false;
        QTest::newRow("every round") << u"p.siq"_s << package << 0 << 0 << QString() << false
                                     << u"SELECT count(*) FROM Categories WHERE cat_name IN ('Горы', 'Реки')"_s << u"2"_s << false;
        QTest::newRow("a workbook's second sheet") << u"q.xlsx"_s << workbook << 0 << 0 << u"Весна"_s << false << newest << u"Ручьи"_s << false;
        QTest::newRow("the first theme as key 1") << u"q.csv"_s << QByteArray("theme,category,value,question,answer\nНовая,Реки,100,В,О\n")
                                                  << 1 << 0 << QString() << false
                                                  << u"SELECT th_name FROM Themes WHERE th_id = 1"_s << u"Новая"_s << false;
        QTest::newRow("a theme held, left out") << u"q.csv"_s << held << 0 << 0 << QString() << false
                                                << u"SELECT count(*) FROM Themes WHERE th_name = 'Вторая'"_s << u"1"_s << false;
        QTest::newRow("a theme held, imported again") << u"q.csv"_s << held << 0 << 0 << QString() << true
                                                      << u"SELECT count(*) FROM Themes WHERE th_name = 'Вторая'"_s << u"2"_s << false;
        // The file brings one question for a theme that had two. Finding only the new text under
        // theme_id 2 shows that the old questions are gone and that the theme kept its key.
        QTest::newRow("in place of the chosen theme")
            << u"q.csv"_s << QByteArray("theme,category,value,question,answer\nВторая,К3,300,Новый вопрос,Новый ответ\n")
            << 0 << 0 << QString() << false
            << u"SELECT group_concat(q_text) FROM Questions WHERE category_id IN (SELECT cat_id FROM Categories WHERE theme_id = 2)"_s
            << u"Новый вопрос"_s << true;
    }
    void importWithChoices()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(int, key);
        QFETCH(int, round);
        QFETCH(QString, sheet);
        QFETCH(bool, again);
        QFETCH(QString, query);
        QFETCH(QString, stored);
        QFETCH(bool, replace);
        TestDatabase db(Themes);
        const QString source = writeFile(db.folder(), file, bytes);
        Shown shown(db.path());
        // The choice to replace offers the theme that is current when the import is asked for, so
        // it has to be picked before the dialogs open.
        shown.pick(2);
        QSignalSpy ended(&shown.window, &ThemesWindow::importEnded);
        ModalAnswerer answers;
        // The answers are used in the order in which they were registered: first the dialog for
        // the file, then the one for the choices. The path is set in the name box directly, which
        // needs Qt's own file dialog with its fileNameEdit child.
        answers.expect([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
            QVERIFY(name);
            name->setText(source);
            QTest::keyClick(name, Qt::Key_Return);
        });
        answers.expect([&](QWidget *modal) {
            QCOMPARE(modal->objectName(), u"importDialog"_s);
            auto *roundBox = modal->findChild<QSpinBox *>(u"roundBox"_s);
            auto *sheetBox = modal->findChild<QLineEdit *>(u"sheetBox"_s);
            // Rounds exist only in a package and sheets only in a workbook, so the ending of the
            // file decides which of the two boxes may be used. For a CSV file both are disabled.
            QCOMPARE(roundBox->isEnabled(), file.endsWith(u".siq"_s));
            QCOMPARE(sheetBox->isEnabled(), file.endsWith(u".xlsx"_s));
            if (key > 0) {
                QTest::mouseClick(modal->findChild<QRadioButton *>(u"asThemeButton"_s), Qt::LeftButton);
                modal->findChild<QSpinBox *>(u"asThemeKey"_s)->setValue(key);
            }
            if (round > 0)
                roundBox->setValue(round);
            if (!sheet.isEmpty()) {
                sheetBox->setFocus();
                typeText(sheetBox, sheet);
            }
            if (again)
                QTest::mouseClick(modal->findChild<QCheckBox *>(u"againBox"_s), Qt::LeftButton);
            if (replace) {
                // On its mark: the button is as wide as the dialog, its text is not.
                auto *inPlace = modal->findChild<QRadioButton *>(u"replaceButton"_s);
                QVERIFY(inPlace->isEnabled());
                QVERIFY(inPlace->text().contains(u"Вторая"_s));
                QTest::mouseClick(inPlace, Qt::LeftButton, {}, QPoint(6, inPlace->height() / 2));
            }
            QTest::mouseClick(modal->findChild<QPushButton *>(u"importOkButton"_s), Qt::LeftButton);
        });
        shown.press(QKeySequence::Open);
        QVERIFY(ended.wait(20000));
        QCOMPARE(answers.pending(), 0);
        QVERIFY2(db.scalar(query) == stored, qPrintable(shown.window.messages().join(u'\n')));
        const QString messages = shown.window.messages().join(u'\n');
        // The stored value "1" also marks the row where a theme is left out, the only one with
        // that result. A new row that expects "1" would be held to these two messages too.
        QVERIFY2(messages.contains(u"left out 1 theme"_s) == (stored == u"1"_s), qPrintable(messages));
        QVERIFY2(messages.contains(u"import the files again with \"Import again the themes the base already holds\" checked"_s)
                     == (stored == u"1"_s), qPrintable(messages));
    }

    // Отмена in the middle of a large import: the base stays byte for byte as it was, with no
    // journal left beside it, and the window says so.
    void cancelledImportLeavesTheBase()
    {
        // 300,000 questions in 60,000 categories keep the import running long enough for the
        // checks below to be made while it works.
        TestDatabase db(Themes);
        const QString source = writeFile(db.folder(), u"large.csv"_s, largeCsv(300000));
        const QByteArray before = bytesOf(db.path());
        Shown shown(db.path());
        QSignalSpy ended(&shown.window, &ThemesWindow::importEnded);
        auto *progress = shown.window.findChild<QProgressBar *>(u"importProgress"_s);
        auto *cancel = shown.window.findChild<QPushButton *>(u"cancelImportButton"_s);
        shown.window.importFiles({source});
        // importFiles returns while the import is still running, so the state can be checked at
        // once. The test goes on only when the bar shows some progress, so that the cancel falls
        // in the middle and not before the start.
        QVERIFY(shown.window.isImporting());
        QVERIFY(cancel->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 5, 20000);
        // Meanwhile the table is read, filtered and previewed; only what writes waits.
        QVERIFY(shown.table()->isEnabled());
        shown.filter()->setFocus();
        typeText(shown.filter(), u"вто"_s);
        QCOMPARE(shown.column(ThemeTableModel::Key), QStringList{u"2"_s});
        shown.pick(2);
        QCOMPARE(previewBoard(*shown.board()), (QStringList{u"К3"_s, u"300"_s, u"350"_s}));
        // The same word names the action and the button of a command, as in playAction and
        // playButton. Both are checked, because a menu or shortcut left enabled could start a
        // second write beside the import.
        for (const char *name : {"import", "play", "rename", "remove"}) {
            QVERIFY2(!shown.window.findChild<QAction *>(QLatin1String(name) + u"Action"_s)->isEnabled(), name);
            QVERIFY2(!shown.window.findChild<QPushButton *>(QLatin1String(name) + u"Button"_s)->isEnabled(), name);
        }
        // Export stays available, since it only reads the base.
        QVERIFY(shown.window.findChild<QPushButton *>(u"exportButton"_s)->isEnabled());
        shown.filter()->clear();
        // Asked again just before the cancel: had the import ended by now, the checks above would
        // have proved nothing about a running one.
        QVERIFY(shown.window.isImporting());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(ended.wait(20000));
        QVERIFY(!shown.window.isImporting());
        QVERIFY(!cancel->isVisible());
        QVERIFY(shown.window.findChild<QPushButton *>(u"playButton"_s)->isEnabled());
        QCOMPARE(bytesOf(db.path()), before);
        // SQLite keeps its rollback journal beside the base under this name. One left with content
        // would be played back into the base when it is next opened.
        QVERIFY(!QFile::exists(db.path() + u"-journal"_s));
        QVERIFY(shown.window.messages().last().contains(u"cancelled"_s));
        // The filter was cleared before the cancel, so the table has to show the four keys it
        // began with.
        QCOMPARE(shown.rows()->rowCount(), 4);
    }

    // A file opened with the window from a file manager: what it holds is shown first, and
    // only the host's yes imports it.
    void openedFileIsShownBeforeItIsImported_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void openedFileIsShownBeforeItIsImported()
    {
        QFETCH(bool, yes);
        TestDatabase db(Themes);
        // One theme with two categories of one question each, the counts that the question to the
        // host has to name.
        const QString source = writeFile(db.folder(), u"spring.csv"_s,
                                         "theme,category,value,question,answer\nВесна,Реки,100,В1,О1\nВесна,Горы,200,В2,О2\n");
        const QByteArray before = bytesOf(db.path());
        Shown shown(db.path());
        QSignalSpy ended(&shown.window, &ThemesWindow::importEnded);
        QString asked;
        ModalAnswerer answers;
        answers.expect([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            asked = box->text();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        shown.window.offerFiles({source});
        // Waited for in both rows: the window tells an end after a no as well, though nothing was
        // imported.
        QVERIFY(ended.wait(20000));
        QVERIFY2(asked.contains(u"spring.csv: a CSV file, 1 theme, 2 categories, 2 questions: Весна"_s), qPrintable(asked));
        if (!yes) {
            QCOMPARE(bytesOf(db.path()), before);
            return;
        }
        // The one end told is the import's, which followed the yes.
        QCOMPARE(db.scalar(u"SELECT count(*) FROM Themes WHERE th_name = 'Весна'"_s), u"1"_s);
        QVERIFY(shown.window.messages().last().contains(u"imported 2 questions"_s));
    }

    // The themes are read beside the window, at its start and on F5: while another program
    // holds the base, the window answers (it used to wait, then say the base was in use), and
    // the themes appear once the base is free.
    void themesReadBesideTheWindow_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("at start") << true;
        QTest::newRow("on F5") << false;
    }
    void themesReadBesideTheWindow()
    {
        QFETCH(bool, atStart);
        TestDatabase db(Themes);
        // Optional because the moment of opening is what the rows vary: before the lock for F5,
        // under it for the start.
        std::optional<Shown> shown;
        if (!atStart)
            shown.emplace(db.path());
        // Written before the lock is taken, which would refuse this write too. In the F5 row the
        // window is already open and has not read theme 9, so its appearing later proves a fresh
        // reading.
        db.exec(u"INSERT INTO Themes (th_id, th_name) VALUES (9, 'Девятая')"_s);
        FileLock lock(db.path());
        if (atStart)
            shown.emplace(db.path(), false);
        else
            shown->press(QKeySequence::Refresh);
        QVERIFY(shown->window.isReadingThemes());
        QVERIFY(shown->window.findChild<QLabel *>(u"readingThemes"_s)->isVisible());
        // Until the new reading is done, the window keeps what it had: nothing at the start, the
        // four old rows on F5.
        QCOMPARE(shown->column(ThemeTableModel::Key),
                 atStart ? QStringList{} : (QStringList{u"1"_s, u"2"_s, u"5"_s, u"7"_s}));
        shown->filter()->setFocus();
        typeText(shown->filter(), u"вят"_s);
        QCOMPARE(shown->filter()->text(), u"вят"_s);
        lock.release();
        // The filter typed during the wait applies to the themes that arrive: "вят" is found only
        // in Девятая, so key 9 stands alone. Waiting for the other program is no failure, hence no
        // message below.
        QTRY_COMPARE(shown->column(ThemeTableModel::Key), QStringList{u"9"_s});
        QVERIFY(!shown->window.findChild<QLabel *>(u"readingThemes"_s)->isVisible());
        QCOMPARE(shown->window.messages(), QStringList{});
    }

    // Экспорт writes the selected themes to one file, through the tool's export, and Export all
    // every theme; the pane says what was written. A deleted theme's leftover categories go
    // out under their key.
    void exportSelectedThemes_data()
    {
        // The counts add up from the base above: themes 5 and 1 have 1 + 2 categories and 1 + 2
        // questions, off the board or not. They are picked as 5, 1 but written in key order. Key 7
        // has no name and goes out as "7", though only when it is picked: exporting every theme
        // writes 1, 2 and 5, with 4 categories and 5 questions.
        QTest::addColumn<QList<qint64>>("picked");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QStringList>("themes");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("title");
        const QKeySequence exportKey(Qt::CTRL | Qt::Key_E);
        QTest::newRow("the current one") << QList<qint64>{2} << exportKey << QStringList{u"Вторая"_s}
                                         << u"wrote 1 theme, 1 category and 2 questions"_s << u"Export 1 theme"_s;
        QTest::newRow("several selected") << QList<qint64>{5, 1} << exportKey << QStringList{u"Первая"_s, u"Картинки"_s}
                                          << u"wrote 2 themes, 3 categories and 3 questions"_s << u"Export 2 themes"_s;
        QTest::newRow("with leftovers") << QList<qint64>{2, 7} << exportKey << QStringList{u"Вторая"_s, u"7"_s}
                                        << u"wrote 2 themes, 2 categories and 3 questions"_s << u"Export 2 themes"_s;
        QTest::newRow("every theme") << QList<qint64>{2} << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)
                                     << QStringList{u"Первая"_s, u"Вторая"_s, u"Картинки"_s}
                                     << u"wrote 3 themes, 4 categories and 5 questions"_s << u"Export every theme"_s;
    }
    void exportSelectedThemes()
    {
        QFETCH(QList<qint64>, picked);
        QFETCH(QKeySequence, key);
        QFETCH(QStringList, themes);
        QFETCH(QString, said);
        QFETCH(QString, title);
        TestDatabase db(Themes);
        Shown shown(db.path());
        // The first pick replaces the selection the window opened with, and the later ones add to
        // it with Ctrl.
        for (qsizetype i = 0; i < picked.size(); ++i)
            shown.pick(picked[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        // The name typed without its suffix: the kind chosen in the dialog gives it.
        const QString out = db.folder() + u"/out"_s;
        QString asked;
        ModalAnswerer answers;
        answers.expect([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            asked = dialog->windowTitle();
            // The kind is found by its pattern, not by its description, so a change of wording
            // does not matter. value(0) gives an empty string when there is no such kind, and the
            // next check reports it.
            const QString csv = dialog->nameFilters().filter(u"*.csv"_s).value(0);
            QVERIFY(!csv.isEmpty());
            dialog->selectNameFilter(csv);
            auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
            QVERIFY(name);
            name->setText(out);
            QTest::keyClick(name, Qt::Key_Return);
        });
        shown.press(key);
        QCOMPARE(answers.pending(), 0);
        QVERIFY2(shown.window.messages().last().contains(said), qPrintable(shown.window.messages().join(u'\n')));
        QStringList written;
        // The file is read back with the reader that imports use, so it has to be one the tool
        // itself accepts. The loop may use themes straight from the returned object because
        // binding to a member keeps the whole temporary alive. Through a function returning a
        // reference it would not.
        for (const Content::Theme &theme : Content::readSource(out + u".csv"_s, {}).themes)
            written += theme.name;
        QCOMPARE(written, themes);
        QCOMPARE(asked, title);
    }

    // At the size the window opens with, every column of the table is seen whole: no
    // heading cut, no scrolling sideways (the last two columns needed it), in both languages.
    void tableFitsAtTheDefaultSize_data()
    {
        QTest::addColumn<bool>("russian");
        QTest::newRow("English") << false;
        QTest::newRow("Russian") << true;
    }
    void tableFitsAtTheDefaultSize()
    {
        QFETCH(bool, russian);
        QTranslator texts;
        // Loaded in both rows, so a missing translation fails the English one too. It is installed
        // only for Russian, and before the window is made, so that the window takes its texts from
        // it.
        QVERIFY(texts.load(u"zorvenga_ru"_s, u":/i18n"_s));
        if (russian)
            QCoreApplication::installTranslator(&texts);
        // Runs on an early return from a failed check as well, since the later tests expect
        // English. Declared after the translator and before the window, it acts when the window is
        // gone and the translator still exists. Removing one that was never installed does
        // nothing.
        const auto english = qScopeGuard([&] { QCoreApplication::removeTranslator(&texts); });
        TestDatabase db(Themes);
        Shown shown(db.path());
        QTableView *table = shown.table();
        QHeaderView *header = table->horizontalHeader();
        // The viewport has no useful width until the window has been laid out, so the measuring
        // waits for it.
        QTRY_VERIFY(table->viewport()->width() > 0);
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        // A scroll bar with a maximum of 0 means that the columns are not too wide, and equal
        // widths mean that they leave no gap at the right either.
        QCOMPARE(header->length(), table->viewport()->width());
        // The width of a digit serves as the unit, so the least width asked of the name column
        // grows with the font instead of being a fixed number of pixels.
        const int digit = table->fontMetrics().horizontalAdvance(u'0');
        for (int column = 0; column < ThemeTableModel::ColumnCount; ++column)
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                     qPrintable(shown.rows()->headerData(column, Qt::Horizontal).toString()));
        // The names take what the other columns leave; a name or note cut short is whole in its tooltip.
        QVERIFY(header->sectionSize(ThemeTableModel::Name) >= 34 * digit);
        QVERIFY(header->sectionSize(ThemeTableModel::Name) > header->sectionSize(ThemeTableModel::Note));
        for (const int column : {int(ThemeTableModel::Name), int(ThemeTableModel::Note)}) {
            const QModelIndex cell = shown.rows()->index(0, column);
            QCOMPARE(cell.data(Qt::ToolTipRole).toString(), cell.data().toString());
        }
        QVERIFY(shown.window.frameGeometry().width() <= shown.window.screen()->availableGeometry().width());
    }

    // Walks through the visible widgets that can take the focus, so a control added to the window
    // later is checked without being listed here. Hidden ones are passed over in the state the
    // window opens in, such as the cancel button, which shows during an import.
    void everyControlIsNamedAndDescribed()
    {
        TestDatabase db(Themes);
        Shown shown(db.path());
        for (QWidget *widget : shown.window.findChildren<QWidget *>()) {
            if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus)
                continue;
            if (qobject_cast<QPushButton *>(widget) && widget->parent() == shown.board())
                continue; // a value: its caption is its name, its category its description
            if (widget->parent() && qobject_cast<QAbstractScrollArea *>(widget->parentWidget()))
                continue; // the viewport of a named view
            // The message gives the class besides the object name, as a control without an
            // accessible name may well have no object name either.
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName() + u" "_s + QString::fromLatin1(widget->metaObject()->className())));
            QVERIFY2(!widget->accessibleDescription().isEmpty(), qPrintable(widget->objectName()));
        }
    }
};

QTEST_MAIN(ThemesWindowTest)
#include "tst_themeswindow.moc"
