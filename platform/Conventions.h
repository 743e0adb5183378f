#pragma once

#include "data/Error.h"

#include <QObject>
#include <QString>
#include <functional>

// The program's conventions for its title, its two standard boxes and its handlers.

// The executable's file name without its directory, cut at its first ".", with every character
// after the first in lower case.
QString applicationTitleFor(const QString &executablePath);
QString applicationTitle();

// The error box's text: the message, with a "." added when its last character comes after
// "." in character code.
QString errorBoxText(const QString &message);

// Error box: the message, the application title as caption, an error icon and one OK button;
// application-modal.
void showErrorBox(const QString &message);

// Message box: the application title as caption, no icon, one "OK" that Enter and Escape
// press; centred on the screen, modal.
void showMessageBox(const QString &text);

// Runs a menu, button or window handler: an error ends it at the failing step and is shown
// in the error box; the program goes on.
void runHandler(const std::function<void()> &handler);

// Connects a signal to a handler that runs through runHandler(); the handler's connection
// ends with the receiver.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectHandler(Sender *sender, Signal signal, QObject *receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver, [handler = std::move(handler)] { runHandler(handler); });
}

// The editor's beep for refused keys; tests watch it through the hook.
void beep();
void setBeepHook(std::function<void()> hook);
