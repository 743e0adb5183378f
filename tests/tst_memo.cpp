// The memos over texts that other programs made: the editor's memo writes back only what the
// user changed, and a question of megabytes without a line break is held whole by both memos
// and stored back as it was.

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

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>
#include <QTextBlock>

namespace {

// One category of theme 1 with question 1 holding the text that `textSql` gives.
QStringList oneQuestion(const QString &textSql)
{
    return {QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (1, 'Лармистон')"),
            QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'История', 1)"),
            QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer) "
                           "VALUES (1, %1, 1, 100, 'Ответ')")
                .arg(textSql)};
}

// A text literal for SQL, with any character spelled by its code.
QString sqlText(const QString &text)
{
    QString sql = QStringLiteral("''");
    for (QChar c : text)
        sql += QStringLiteral(" || char(%1)").arg(c.unicode());
    return sql;
}

// The editor shown on a base, its memo holding the focus.
struct ShownEditor
{
    explicit ShownEditor(const QStringList &sql) : db(sql), program(db.path()), form(program.form2())
    {
        form.show();
        memo = form.findChild<DataMemo *>(QStringLiteral("DBMemo1"));
        memo->setFocus(Qt::TabFocusReason);
    }
    void post() { form.findChild<DataNavigator *>(QStringLiteral("DBNavigator1"))->button(DataNavigator::Button::Post)->click(); }
    QString stored() const { return db.scalar(QStringLiteral("SELECT q_text FROM Questions WHERE q_id = 1")); }

    TestDatabase db;
    Program program;
    TForm2 &form;
    DataMemo *memo = nullptr;
};

// Types keys into a widget: "\n" is Enter, "^A" select all, "^V" paste, "^E" the end of the text,
// "^H" its start, "\b" Backspace, "\x7f" Delete; other characters are typed as they are.
void typeInto(QWidget *widget, const QString &keys)
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        if (c == u'^' && i + 1 < keys.size()) {
            const QChar what = keys.at(++i);
            const Qt::Key key = what == u'A'   ? Qt::Key_A
                                : what == u'V' ? Qt::Key_V
                                : what == u'E' ? Qt::Key_End
                                               : Qt::Key_Home;
            QTest::keyClick(widget, key, Qt::ControlModifier);
        } else if (c == u'\n') {
            QTest::keyClick(widget, Qt::Key_Return);
        } else if (c == u'\b') {
            QTest::keyClick(widget, Qt::Key_Backspace);
        } else if (c == QChar(0x7f)) {
            QTest::keyClick(widget, Qt::Key_Delete);
        } else {
            // QTest spells only ASCII keys.
            QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &down);
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &up);
        }
    }
}

} // namespace

class MemoTest : public QObject
{
    Q_OBJECT

private slots:
    void editKeepsWhatNobodyTouched_data();
    void editKeepsWhatNobodyTouched();
    void longTextHeldWholeAndStoredBack_data();
    void longTextHeldWholeAndStoredBack();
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
    QTest::addColumn<QString>("stored"); // "%1" is the text as it was
    QTest::newRow("typed at the start") << QStringLiteral("^Hx") << QStringLiteral("x%1");
    // Ctrl+End reaches the end of the shown part; what is typed there goes to the text's end.
    QTest::newRow("typed at both ends") << QStringLiteral("^Hx^Ey") << QStringLiteral("x%1y");
    QTest::newRow("last shown character taken away") << QStringLiteral("^E\b!") << QStringLiteral("!");
    QTest::newRow("all selected and replaced") << QStringLiteral("^Ay") << QStringLiteral("y");
    // The clipboard holds the text itself; the memo shows its first lines again.
    QTest::newRow("pasted at the start") << QStringLiteral("^H^V") << QStringLiteral("%1%1");
    QTest::newRow("pasted over all of it") << QStringLiteral("^A^Vz") << QStringLiteral("%1z");
}

// 5 MB in one paragraph used to be laid out whole for every showing and every key, so the
// editor took seconds to appear; now the memos hold the whole text and lay out its first lines.
void MemoTest::longTextHeldWholeAndStoredBack()
{
    QFETCH(QString, keys);
    QFETCH(QString, stored);
    // 476,000 words of 11 bytes: 5.2 MB without a line break.
    ShownEditor e(oneQuestion(QStringLiteral("replace(hex(zeroblob(476000)), '00', 'слово ')")));
    const QString text = e.stored();
    QCOMPARE(text.toUtf8().size(), 476000 * 11);

    // The editor's memo holds it whole; its first lines are the text's first lines.
    QCOMPARE(e.memo->text(), text);
    const QString firstBlock = e.memo->document()->firstBlock().text();
    QVERIFY(firstBlock.size() >= 1000);
    QVERIFY(text.startsWith(firstBlock));

    // So does the question window, which adds its one line break.
    TForm1 &main = e.program.form1();
    main.N6Click();
    ReadOnlyMemo *question = e.program.form4().Memo1();
    QString held;
    QString shownFirst;
    ModalAnswerer answers;
    answers.expect([&](QWidget *modal) {
        held = question->text();
        shownFirst = question->document()->firstBlock().text();
        modal->close();
    });
    main.board()->QuestionsLeft = 2; // not the last question: no end of the game
    QuestionButton button(QStringLiteral("100"), 1, nullptr);
    main.DynamicButtonClick(&button);
    QCOMPARE(answers.pending(), 0);
    QVERIFY(held == text + u'\n');
    QVERIFY(shownFirst.size() >= 1000);
    QVERIFY(text.startsWith(shownFirst));
    QVERIFY(noModalLeft());

    // A character typed and taken back again: the whole text is written, as it was.
    e.memo->setFocus(Qt::TabFocusReason);
    typeInto(e.memo, QStringLiteral("^Hx\b"));
    QVERIFY(e.memo->isModified());
    e.post();
    QCOMPARE(e.form.tbQuest()->state(), DataTable::State::Browsing);
    QVERIFY(e.stored() == text);

    // An edit changes only what it touched.
    const qsizetype shown = e.memo->document()->characterCount() - 1; // one paragraph
    QVERIFY(shown > 1000 && shown < text.size());
    QApplication::clipboard()->setText(text);
    typeInto(e.memo, keys);
    QVERIFY(e.memo->document()->characterCount() < 2 * shown);
    e.post();
    const QString expected = stored.contains(QStringLiteral("%1"))
        ? QString(stored).replace(QStringLiteral("%1"), text)
        : stored == QStringLiteral("!") ? text.left(shown - 1) + u'!' : stored;
    QCOMPARE(e.stored().size(), expected.size());
    QVERIFY(e.stored() == expected);
}

QTEST_MAIN(MemoTest)
#include "tst_memo.moc"
