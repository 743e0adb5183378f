#pragma once

// Driving the themes window in its tests: typing as the host types, and the window shown
// over a base with what the tests look at in it.

#include "themes/BoardPreview.h"
#include "themes/ThemeDesk.h"
#include "themes/ThemeTableModel.h"
#include "themes/ThemesWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace ThemesDriving {

// Types text as keys; QTest spells only ASCII ones.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &up);
    }
}

// The window over a base, shown.
struct Shown
{
    // The window shown, and (unless told otherwise) its themes read.
    explicit Shown(const QString &path, bool themesRead = true) : desk(path), window(desk)
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (themesRead)
            QTRY_VERIFY(!window.isReadingThemes());
    }
    QTableView *table() const { return window.findChild<QTableView *>(QStringLiteral("themeTable")); }
    QAbstractItemModel *rows() const { return table()->model(); }
    BoardPreview *board() const { return window.findChild<BoardPreview *>(QStringLiteral("boardPreview")); }
    QLineEdit *filter() const { return window.findChild<QLineEdit *>(QStringLiteral("filterBox")); }
    QString cell(int row, int column) const { return rows()->index(row, column).data().toString(); }
    QStringList column(int column) const
    {
        QStringList cells;
        for (int row = 0; row < rows()->rowCount(); ++row)
            cells += cell(row, column);
        return cells;
    }
    // Clicks the row of key in the table, as the host picks a theme (with Ctrl: adds it to
    // the selection).
    void pick(qint64 key, Qt::KeyboardModifiers modifiers = {}) const
    {
        for (int row = 0; row < rows()->rowCount(); ++row) {
            if (rows()->index(row, 0).data(ThemeTableModel::KeyRole).toLongLong() != key)
                continue;
            const QRect cell = table()->visualRect(rows()->index(row, 0));
            QTest::mouseClick(table()->viewport(), Qt::LeftButton, modifiers, cell.center());
            return;
        }
        QFAIL(qPrintable(QStringLiteral("no row of key %1").arg(key)));
    }
    void press(const QKeySequence &key) const { QTest::keySequence(table(), key); }

    ThemeDesk desk;
    ThemesWindow window;
};

} // namespace ThemesDriving
