#pragma once

// The question editor window of a program over a test database, and the keys and clicks
// that drive its grids, with what the grids and navigators show.

#include "TestSupport.h"
#include "app/Program.h"
#include "controls/DataGrid.h"
#include "controls/DataMemo.h"
#include "controls/DataNavigator.h"
#include "controls/LookupList.h"
#include "controls/TableModel.h"
#include "dataset/DataTable.h"
#include "editor/EditQuestions.h"
#include "game/GameBoard.h"
#include "game/Main.h"
#include "platform/Conventions.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace EditorDriving {

using Nav = DataNavigator::Button;

// Three themes, four categories (one of a theme that does not exist), four questions (one
// without text, one with a picture and no value, one of a category that does not exist).
inline QStringList content()
{
    return {
        QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (1, 'Лармистон'), (2, 'Разное'), (3, 'Кино')"),
        QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'География', 1), "
                       "(2, 'История', 1), (3, 'Спорт', 2), (4, 'Сирота', 99)"),
        QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_img, q_cost, q_answer) VALUES "
                       "(1, 'Какая река самая длинная?', 1, NULL, 100, 'Волга'), "
                       "(2, NULL, 2, NULL, 200, 'Ответ'), "
                       "(3, 'Кто?', 3, X'FFD8', NULL, 'Ответ'), "
                       "(4, 'Ничей', 42, NULL, 300, 'Ответ')"),
    };
}

// The editor of a program over a test database, shown without modality for the grid tests.
struct Editor
{
    // The window makes its controls when first shown; most tests want them at once.
    enum class Controls { Now, WhenShown };

    explicit Editor(const QStringList &sql = content(), const QString &pathPrefix = QString(),
                    Controls controls = Controls::Now)
        : db(sql), program(pathPrefix.isEmpty() ? db.path() : pathPrefix.arg(db.path())), form(program.form2())
    {
        if (controls == Controls::Now)
            form.ensureControls();
    }

    void show()
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    template <typename T> T *child(const char *name) const
    {
        return form.findChild<T *>(QString::fromLatin1(name));
    }
    DataGrid *grid(int n) const { return child<DataGrid>(QByteArray("DBGrid" + QByteArray::number(n)).constData()); }
    DataNavigator *navigator(int n) const
    {
        return child<DataNavigator>(QByteArray("DBNavigator" + QByteArray::number(n)).constData());
    }
    DataMemo *memo() const { return child<DataMemo>("DBMemo1"); }

    TestDatabase db;
    Program program;
    TForm2 &form;
};

inline QWidget *focus()
{
    return QApplication::focusWidget();
}

// Types text into whatever has the focus, one key at a time (Cyrillic too).
inline void type(const QString &text)
{
    for (QChar c : text) {
        const auto key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QPointer<QWidget> target = focus();
        QVERIFY(target);
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        if (target)
            QApplication::sendEvent(target, &up);
    }
}

// Types text one character (code point) at a time: a character outside the Basic Multilingual
// Plane arrives as one key with both UTF-16 halves, as from a real keyboard.
inline void typeCharacters(const QString &text)
{
    for (char32_t c : text.toUcs4()) {
        QPointer<QWidget> target = focus();
        QVERIFY(target);
        const QString character = QString::fromUcs4(&c, 1);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        if (target)
            QApplication::sendEvent(target, &up);
    }
}

// A key without text (QTest cannot spell every key), pressed and released on the focus widget.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QPointer<QWidget> target = focus();
    QVERIFY(target);
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    if (target)
        QApplication::sendEvent(target, &up);
}

// Clicks the cell of a grid showing the given field in the given row.
inline void clickCell(DataGrid *grid, int row, const QString &field)
{
    int column = -1;
    for (int c = 0; c < grid->tableModel()->columns().size(); ++c)
        if (grid->tableModel()->columns().at(c).field == field)
            column = c;
    QVERIFY(column >= 0);
    const QRect cell = grid->visualRect(grid->tableModel()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center() - QPoint(cell.width() / 4, 0));
}

inline QString cellText(DataGrid *grid, int row, const QString &field)
{
    const TableModel *model = grid->tableModel();
    for (int c = 0; c < model->columns().size(); ++c)
        if (model->columns().at(c).field == field)
            return model->displayText(row, c);
    return QStringLiteral("<no column %1>").arg(field);
}

inline QStringList enabledButtons(DataNavigator *navigator)
{
    QStringList names;
    for (int i = 0; i < DataNavigator::ButtonCount; ++i)
        if (navigator->button(Nav(i))->isEnabled())
            names << DataNavigator::buttonName(Nav(i));
    return names;
}

} // namespace EditorDriving
