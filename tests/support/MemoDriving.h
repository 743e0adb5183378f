#pragma once

// The memos driven as a person drives them: a base of one question, the editor shown with its
// memo holding the focus, and keys typed by name.

#include "EditorDriving.h"
#include "TestSupport.h"
#include "app/Program.h"
#include "controls/DataMemo.h"
#include "controls/DataNavigator.h"
#include "dataset/DataTable.h"
#include "editor/EditQuestions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace MemoDriving {

// One category of theme 1 with question 1 holding the text that `textSql` gives, and a short
// question 2.
inline QStringList oneQuestion(const QString &textSql)
{
    return {QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (1, 'Лармистон')"),
            QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'История', 1)"),
            QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer) "
                           "VALUES (1, %1, 1, 100, 'Ответ'), (2, 'Второй', 1, 200, 'Ответ')")
                .arg(textSql)};
}

// A text literal for SQL, with any character spelled by its code.
inline QString sqlText(const QString &text)
{
    // char() of a hundred codes at a time: one per character would pass the engine's limit
    // on the depth of an expression for a text of a thousand.
    QString sql = QStringLiteral("''");
    const QList<uint> codes = text.toUcs4();
    for (qsizetype i = 0; i < codes.size(); i += 100) {
        QStringList group;
        for (uint c : codes.mid(i, 100))
            group << QString::number(c);
        sql += QStringLiteral(" || char(%1)").arg(group.join(u','));
    }
    return sql;
}

// The editor shown on a base, its memo holding the focus.
struct ShownEditor
{
    explicit ShownEditor(const QStringList &sql) : db(sql), program(db.path()), form(program.form2())
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        memo = form.findChild<DataMemo *>(QStringLiteral("DBMemo1"));
        memo->setFocus(Qt::TabFocusReason);
    }
    // Another row chosen in the questions grid, as a person would: the memo's text is written
    // and the row posted.
    void chooseQuestion(int row)
    {
        EditorDriving::clickCell(form.findChild<DataGrid *>(QStringLiteral("DBGrid3")), row, QStringLiteral("q_cost"));
    }
    void post() { form.findChild<DataNavigator *>(QStringLiteral("DBNavigator1"))->button(DataNavigator::Button::Post)->click(); }
    QString stored() const { return db.scalar(QStringLiteral("SELECT q_text FROM Questions WHERE q_id = 1")); }

    TestDatabase db;
    Program program;
    TForm2 &form;
    DataMemo *memo = nullptr;
};

// Types keys into a widget: "\n" is Enter, "^A" select all, "^V" paste, "^E" the end of the text,
// "^H" its start, "\b" Backspace, "\x7f" Delete, "{Shift+Home}" any key by its name; other
// characters are typed as they are.
inline void typeInto(QWidget *widget, const QString &keys)
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        if (c == u'{' && keys.indexOf(u'}', i) > i) {
            const qsizetype end = keys.indexOf(u'}', i);
            const QKeySequence key = QKeySequence::fromString(keys.mid(i + 1, end - i - 1), QKeySequence::PortableText);
            QVERIFY2(!key.isEmpty(), qPrintable(keys.mid(i, end - i + 1)));
            QTest::keySequence(widget, key);
            i = end;
        } else if (c == u'^' && i + 1 < keys.size()) {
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

} // namespace MemoDriving
