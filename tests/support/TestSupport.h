#pragma once

#include "EnglishTexts.h"
#include "TestDatabase.h"

#include <QAccessible>
#include <QDir>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QPoint;
class QWidget;
class QWindow;

// Answers modal windows that the code under test will open: each call queues one answer,
// run on the next modal window that shows (by polling from a timer). Takes the widget and
// closes it however the test likes.
class ModalAnswerer
{
public:
    using Answer = std::function<void(QWidget *modal)>;

    ModalAnswerer();
    ~ModalAnswerer();

    void expect(Answer answer);
    // Shortcut: expect a QMessageBox, record its text, press its button with the given text
    // (empty: the default button).
    void expectBox(const QString &buttonText = QString());

    // Texts of the message boxes answered by expectBox(), in order.
    QStringList texts;
    // Answers queued and not yet used.
    int pending() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Makes Qt tell of focus changes as it tells a screen reader, and records what it tells while
// this lives. The offscreen platform has no accessibility bus, and without a listener on one
// Qt sends no accessibility events at all.
class AccessibilityEvents
{
public:
    struct Focus
    {
        QPointer<QObject> object; // the control that sent the event
        QString target;           // the name of what gets the focus: the control or its child
        int child = -1;           // the child's index, -1 for the control itself
    };

    AccessibilityEvents();
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents &) = delete;
    AccessibilityEvents &operator=(const AccessibilityEvents &) = delete;

    // A text control's selection as told: start == end when it went away.
    struct TextSelection
    {
        QPointer<QObject> object;
        int start = -1;
        int end = -1;
    };

    // The focus and text selection events told since the start or the last clear(), in order.
    QList<Focus> focus;
    QList<TextSelection> selections;
    void clear()
    {
        focus.clear();
        selections.clear();
    }

private:
    static void record(QAccessibleEvent *event);
};

// The menu key as the X platform reports it: the key to the focus, then a context menu event
// from the keyboard at `position` in the window (the offscreen platform sends none).
void pressMenuKey(QWindow *window, const QPoint &position);

// True when no modal window is left open.
bool noModalLeft();
