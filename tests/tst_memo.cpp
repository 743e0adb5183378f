// The memos over texts that other programs made: the editor's memo writes back only what the
// user changed; a question of megabytes without a line break is held whole by both memos, the
// caret reaches all of it, and every edit changes what the person sees it change, exactly as
// the same edit does on a short text.

#include "EditorDriving.h"
#include "MemoDriving.h"
#include "TestSupport.h"
#include "app/Program.h"
#include "controls/DataMemo.h"
#include "controls/DataNavigator.h"
#include "dataset/DataTable.h"
#include "editor/EditQuestions.h"
#include "game/GameBoard.h"
#include "game/Main.h"
#include "game/Question.h"
#include "game/ReadOnlyMemo.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>
#include <QFontMetricsF>

using namespace MemoDriving;

namespace {

// 476,000 words of 11 bytes: 5.2 MB without a line break.
const QString FiveMegabytes = QStringLiteral("replace(hex(zeroblob(476000)), '00', 'слово ')");
// 30,000 characters of words without a line break, the last ones "конец."
const QString ThirtyThousand = QStringLiteral("replace(hex(zeroblob(4999)), '00', 'слово ') || 'конец.'");

} // namespace


class MemoTest : public QObject
{
    Q_OBJECT

private slots:
    void editKeepsWhatNobodyTouched_data();
    void editKeepsWhatNobodyTouched();
    void longTextHeldWholeAndStoredBack_data();
    void longTextHeldWholeAndStoredBack();
    void lastCharacterTakenBackAfterCtrlEnd();
    void lastShownLineDeleted();
    void editsAtTheEndsAsOnAShortText_data();
    void editsAtTheEndsAsOnAShortText();
    void mouseSelectsWhatItDrags();
    void questionWindowReachesTheLastCharacter();
    void screenReaderReadsTheWholeText();
};

void MemoTest::editKeepsWhatNobodyTouched_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("stored");
    // These used to come back as LF, a plain space and LF: the memo wrote its display form.
    QTest::newRow("CR LF line ends") << QStringLiteral("Первая\r\nвторая\r\n") << QStringLiteral("^E!")
                                     << QStringLiteral("Первая\r\nвторая\r\n!");
    QTest::newRow("no-break space") << QStringLiteral("10\u00a0000 рублей") << QStringLiteral("^E!")
                                    << QStringLiteral("10\u00a0000 рублей!");
    QTest::newRow("line separator") << QStringLiteral("Строка\u2028строка") << QStringLiteral("^E!")
                                    << QStringLiteral("Строка\u2028строка!");
    // A typed line break takes the text's own line end; a removed one goes whole.
    QTest::newRow("Enter in a CR LF text") << QStringLiteral("а\r\nб") << QStringLiteral("^E\nв")
                                           << QStringLiteral("а\r\nб\r\nв");
    QTest::newRow("CR LF removed") << QStringLiteral("а\r\nб\r\nв") << QStringLiteral("^H\x7f\x7f")
                                   << QStringLiteral("б\r\nв");
    QTest::newRow("CR LF taken back") << QStringLiteral("а\r\nб") << QStringLiteral("^E\b\b")
                                      << QStringLiteral("а");
}

void MemoTest::editKeepsWhatNobodyTouched()
{
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QFETCH(QString, stored);
    ShownEditor e(oneQuestion(sqlText(text)));
    QCOMPARE(e.stored(), text);
    typeInto(e.memo, keys);
    e.post();
    QCOMPARE(e.form.tbQuest()->state(), DataTable::State::Browsing);
    QCOMPARE(e.stored(), stored);
}

void MemoTest::longTextHeldWholeAndStoredBack_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("stored"); // "%1" is the text as it was, "%2" without its last character
    QTest::newRow("typed at the start") << QStringLiteral("^Hx") << QStringLiteral("x%1");
    QTest::newRow("typed at both ends") << QStringLiteral("^Hx^Ey") << QStringLiteral("x%1y");
    // This used to take the 5 MB that the memo did not show with it.
    QTest::newRow("last character taken away") << QStringLiteral("^E\b!") << QStringLiteral("%2!");
    QTest::newRow("all selected and replaced") << QStringLiteral("^Ay") << QStringLiteral("y");
    QTest::newRow("pasted at the start") << QStringLiteral("^H^V") << QStringLiteral("%1%1");
    QTest::newRow("pasted over all of it") << QStringLiteral("^A^Vz") << QStringLiteral("%1z");
    QTest::newRow("all selected from the end") << QStringLiteral("^E{Ctrl+Shift+Home}\x7f") << QString();
}

// 5 MB in one paragraph used to be laid out whole for every showing and every key, so the
// editor took seconds to appear; then the memos held only its first 20,000 characters.
void MemoTest::longTextHeldWholeAndStoredBack()
{
    QFETCH(QString, keys);
    QFETCH(QString, stored);
    ShownEditor e(oneQuestion(FiveMegabytes));
    const QString text = e.stored();
    QCOMPARE(text.toUtf8().size(), 476000 * 11);

    // The editor's memo holds it whole and shows its first lines, wrapped.
    QVERIFY(e.memo->text() == text);
    QCOMPARE(e.memo->firstVisibleLine(), 0);
    QVERIFY(e.memo->lineEnd(0) > 10 && e.memo->lineEnd(0) < 200);

    // A character typed and taken back again: the whole text is written, as it was.
    typeInto(e.memo, QStringLiteral("^Hx\b"));
    QVERIFY(e.memo->isModified());
    e.post();
    QCOMPARE(e.form.tbQuest()->state(), DataTable::State::Browsing);
    QVERIFY(e.stored() == text);

    QApplication::clipboard()->setText(text);
    typeInto(e.memo, keys);
    e.post();
    const QString expected = QString(stored).replace(QStringLiteral("%1"), text).replace(QStringLiteral("%2"), text.chopped(1));
    QCOMPARE(e.stored().size(), expected.size());
    QVERIFY(e.stored() == expected);
}

// As a person found it: a question of 30,000 characters, the memo clicked, Ctrl+End, one
// BackSpace, another row chosen. The file used to hold 19,988 characters.
void MemoTest::lastCharacterTakenBackAfterCtrlEnd()
{
    ShownEditor e(oneQuestion(ThirtyThousand));
    const QString text = e.stored();
    QCOMPARE(text.size(), 30000);
    QTest::mouseClick(e.memo->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(e.memo->hasFocus());
    QTest::keyClick(e.memo, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(e.memo->caretPosition(), 30000);
    QTest::keyClick(e.memo, Qt::Key_Backspace);
    e.chooseQuestion(1);
    QCOMPARE(e.form.tbQuest()->currentRow(), 1);
    QCOMPARE(e.form.tbQuest()->state(), DataTable::State::Browsing);
    const QString now = e.stored();
    QCOMPARE(now.size(), 29999);
    QVERIFY(now == text.chopped(1));
    QVERIFY(now.endsWith(QStringLiteral("конец")));
}

// 5 MB: Ctrl+End, Shift+Home, Delete used to take 8.9 MB with it; it takes the line shown.
void MemoTest::lastShownLineDeleted()
{
    ShownEditor e(oneQuestion(FiveMegabytes + QStringLiteral(" || 'конец текста.'")));
    const QString text = e.stored();
    DataMemo *memo = e.memo;
    typeInto(memo, QStringLiteral("{Ctrl+End}{Shift+Home}"));

    // The selection is the last line in view, as wide as the box lets it be.
    const qsizetype last = memo->lineOf(text.size());
    QCOMPARE(memo->firstVisibleLine() + memo->visibleLineCount() - 1, last);
    QVERIFY(memo->viewport()->rect().contains(memo->cursorRect()));
    const qsizetype lineStart = memo->lineStart(last);
    QCOMPARE(memo->selectionStart(), lineStart);
    QCOMPARE(memo->selectionEnd(), text.size());
    const QString line = memo->selectedText();
    QVERIFY(line.endsWith(QStringLiteral("текста.")));
    QCOMPARE(text.at(lineStart - 1), u' '); // wrapped at a blank
    const QFontMetricsF metrics(memo->font());
    const qreal room = memo->viewport()->width() - 8; // the margins
    QVERIFY(metrics.horizontalAdvance(line) <= room);
    // Its first word would not have fitted on the line above.
    const qsizetype above = memo->lineStart(last - 1);
    const QString firstWord = line.left(line.indexOf(u' '));
    QVERIFY(metrics.horizontalAdvance(text.mid(above, lineStart - above) + firstWord) > room);

    QTest::keyClick(memo, Qt::Key_Delete);
    QCOMPARE(memo->text().size(), lineStart);
    e.chooseQuestion(1);
    QCOMPARE(e.form.tbQuest()->state(), DataTable::State::Browsing);
    QCOMPARE(e.stored().size(), lineStart);
    QVERIFY(e.stored() == text.left(lineStart));
}

void MemoTest::editsAtTheEndsAsOnAShortText_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("atEnd"); // the keys work at the end of the text, else at its start
    QTest::newRow("BackSpace") << QStringLiteral("{Ctrl+End}\b") << true;
    QTest::newRow("line selected and deleted") << QStringLiteral("{Ctrl+End}{Shift+Home}\x7f") << true;
    QTest::newRow("typed a line up") << QStringLiteral("{Ctrl+End}{Up}{End}!") << true;
    QTest::newRow("two lines selected and typed over") << QStringLiteral("{Ctrl+End}{Shift+Up}{Shift+Up}x") << true;
    QTest::newRow("word cut and pasted at the end")
        << QStringLiteral("{Ctrl+End}{Ctrl+Left}{Ctrl+Left}{Ctrl+Shift+Right}{Ctrl+X}{Ctrl+End}{Ctrl+V}") << true;
    QTest::newRow("line copied and pasted at the end")
        << QStringLiteral("{Ctrl+End}{Up}{Home}{Shift+Down}{Ctrl+C}{Ctrl+End}\n{Ctrl+V}") << true;
    QTest::newRow("Enter in the middle of the last line") << QStringLiteral("{Ctrl+End}{Left}{Left}{Left}\nи") << true;
    QTest::newRow("word taken back") << QStringLiteral("{Ctrl+End}{Ctrl+Backspace}") << true;
    QTest::newRow("three lines up and typed") << QStringLiteral("{Ctrl+End}{Up}{Up}{Up}{Home}>") << true;
    QTest::newRow("typed at the start") << QStringLiteral("{Ctrl+Home}x") << false;
    QTest::newRow("two deleted at the start") << QStringLiteral("{Ctrl+Home}\x7f\x7f") << false;
    QTest::newRow("second line's end selected and typed over")
        << QStringLiteral("{Ctrl+Home}{Down}{Shift+End}y") << false;
    QTest::newRow("first word deleted") << QStringLiteral("{Ctrl+Home}{Ctrl+Shift+Right}\x7f") << false;
    QTest::newRow("line break taken away") << QStringLiteral("{Ctrl+Home}{Down}{Home}\b") << false;
    QTest::newRow("word deleted forwards") << QStringLiteral("{Ctrl+Home}{Right}{Ctrl+Delete}") << false;
    QTest::newRow("selection shrunk and cut")
        << QStringLiteral("{Ctrl+Home}{Shift+Down}{Shift+Down}{Shift+Up}{Shift+Left}{Ctrl+X}^V^V") << false;
}

// The same keys on a short text and on the same text behind (or before) megabytes: the
// long text changes exactly as the short one does, and the same text is copied.
void MemoTest::editsAtTheEndsAsOnAShortText()
{
    QFETCH(QString, keys);
    QFETCH(bool, atEnd);
    const QString lines = QStringLiteral("Первая строка вопроса\r\nвторая, подлиннее: слова, слова, слова и ещё "
                                         "раз слова, пока строка не перенесётся\r\nтретья\r\nчетвёртая, последняя");
    const auto run = [&](const QString &textSql, QString *clipboard) {
        ShownEditor e(oneQuestion(textSql));
        QApplication::clipboard()->setText(QStringLiteral("прежде"));
        typeInto(e.memo, keys);
        e.chooseQuestion(1);
        *clipboard = QApplication::clipboard()->text();
        return e.stored();
    };
    QString shortCopy;
    const QString shortText = run(sqlText(lines), &shortCopy);
    QVERIFY(shortText != lines);

    const QString filler = QStringLiteral("replace(hex(zeroblob(200000)), '00', 'слово ')");
    const QString longSql = atEnd ? filler + QStringLiteral(" || char(13, 10) || ") + sqlText(lines)
                                  : sqlText(lines) + QStringLiteral(" || char(13, 10) || ") + filler;
    QString longCopy;
    const QString longText = run(longSql, &longCopy);
    const QString fill = QStringLiteral("слово ").repeated(200000) + QStringLiteral("\r\n");
    if (atEnd) {
        QVERIFY(longText.startsWith(fill));
        QCOMPARE(longText.mid(fill.size()), shortText);
    } else {
        QVERIFY(longText.endsWith(QStringLiteral("\r\n") + fill.chopped(2)));
        QCOMPARE(longText.chopped(fill.size()), shortText);
    }
    QCOMPARE(longCopy, shortCopy);
}

// The mouse on a long text: a click puts the caret where it points, a drag selects the lines
// it passes, a double click a word.
void MemoTest::mouseSelectsWhatItDrags()
{
    ShownEditor e(oneQuestion(FiveMegabytes));
    const QString text = e.stored();
    DataMemo *memo = e.memo;
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    const qsizetype top = memo->firstVisibleLine();
    QVERIFY(top > 1000);
    const QRect second = memo->characterRect(memo->lineStart(top + 1));

    // A click at the start of the second line in view.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, second.topLeft() + QPoint(0, second.height() / 2));
    QCOMPARE(memo->caretPosition(), memo->lineStart(top + 1));
    QCOMPARE(memo->firstVisibleLine(), top);

    // A drag from there to the right of the last line.
    const QPoint from = second.topLeft() + QPoint(0, second.height() / 2);
    const QPoint to(memo->viewport()->width() - 2, memo->cursorRect().height() * memo->visibleLineCount());
    QTest::mousePress(memo->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent drag(QEvent::MouseMove, to, memo->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo->viewport(), &drag);
    QTest::mouseRelease(memo->viewport(), Qt::LeftButton, {}, to);
    QCOMPARE(memo->selectionStart(), memo->lineStart(top + 1));
    QCOMPARE(memo->selectionEnd(), text.size());

    // Cut: the lines dragged over are gone, nothing else.
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(QApplication::clipboard()->text() == text.mid(memo->caretPosition()));
    e.chooseQuestion(1);
    QVERIFY(e.stored() == text.left(text.size() - QApplication::clipboard()->text().size()));

    // A double click on the first word in view selects it.
    e.chooseQuestion(0);
    memo->setFocus();
    const QRect word = memo->characterRect(2);
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, word.center());
    QCOMPARE(memo->selectedText(), QStringLiteral("слово"));
}

// The question window's box shows the whole question: Ctrl+End used to stop at character
// 20,000 of a longer one.
void MemoTest::questionWindowReachesTheLastCharacter()
{
    TestDatabase db(oneQuestion(ThirtyThousand + QStringLiteral(" || ' последние слова вопроса'")));
    Program program(db.path());
    TForm1 &main = program.form1();
    main.N6Click();
    const QString question = db.scalar(QStringLiteral("SELECT q_text FROM Questions WHERE q_id = 1"));
    ReadOnlyMemo *memo = program.form4().Memo1();
    qsizetype caret = -1;
    bool inView = false;
    QString copied;
    ModalAnswerer answers;
    answers.expect([&](QWidget *modal) {
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        caret = memo->caretPosition();
        inView = memo->viewport()->rect().contains(memo->cursorRect());
        // The last line of the question: before the line break the box adds.
        typeInto(memo, QStringLiteral("{Left}{Shift+Home}{Ctrl+C}"));
        copied = QApplication::clipboard()->text();
        modal->close();
    });
    main.board()->QuestionsLeft = 2; // not the last question: no end of the game
    QuestionButton button(QStringLiteral("100"), 1, nullptr);
    main.DynamicButtonClick(&button);
    QCOMPARE(answers.pending(), 0);
    QVERIFY(memo->text() == question + u'\n');
    QCOMPARE(caret, question.size() + 1);
    QVERIFY(inView);
    QVERIFY(copied.size() > 10);
    QVERIFY(question.endsWith(copied));
    QVERIFY(copied.endsWith(QStringLiteral("последние слова вопроса")));
    QVERIFY(noModalLeft());
}

// What a screen reader is told: the whole text, the caret where the person put it, the lines
// as the box wraps them; the editor's memo can be changed through it, the question's box not.
void MemoTest::screenReaderReadsTheWholeText()
{
    ShownEditor e(oneQuestion(ThirtyThousand));
    const QString text = e.stored();
    QTest::keyClick(e.memo, Qt::Key_End, Qt::ControlModifier);
    QAccessibleInterface *memo = QAccessible::queryAccessibleInterface(e.memo);
    QVERIFY(memo);
    QCOMPARE(memo->role(), QAccessible::EditableText);
    QVERIFY(memo->state().multiLine && !memo->state().readOnly);
    QAccessibleTextInterface *read = memo->textInterface();
    QVERIFY(read);
    QCOMPARE(read->characterCount(), 30000);
    QCOMPARE(read->cursorPosition(), 30000);
    QCOMPARE(read->text(29994, 30000), QStringLiteral("конец."));
    int start = -1;
    int end = -1;
    const QString lastLine = read->textAtOffset(29999, QAccessible::LineBoundary, &start, &end);
    const qsizetype line = e.memo->lineOf(29999);
    QCOMPARE(start, e.memo->lineStart(line));
    QCOMPARE(end, 30000);
    QVERIFY(lastLine.endsWith(QStringLiteral("конец.")) && lastLine.size() < 200);
    read->setSelection(0, 29994, 30000);
    QCOMPARE(e.memo->selectedText(), QStringLiteral("конец."));

    // A change through the reader goes where it says and is written like a typed one.
    QVERIFY(memo->editableTextInterface());
    memo->editableTextInterface()->replaceText(29994, 30000, QStringLiteral("итог"));
    e.chooseQuestion(1);
    QVERIFY(e.stored() == text.left(29994) + QStringLiteral("итог"));

    ReadOnlyMemo box;
    box.addLine(QStringLiteral("Вопрос"));
    QAccessibleInterface *question = QAccessible::queryAccessibleInterface(&box);
    QCOMPARE(question->role(), QAccessible::EditableText);
    QVERIFY(question->state().readOnly);
    QCOMPARE(question->textInterface()->text(0, 7), QStringLiteral("Вопрос\n"));
    QVERIFY(!question->editableTextInterface());
}

QTEST_MAIN(MemoTest)
#include "tst_memo.moc"
