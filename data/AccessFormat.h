#pragma once

#include <QByteArray>
#include <QString>

// Microsoft Access database files, which the game cannot open but the content tool converts.
// Such a file starts with 00 01 00 00 and then "Standard Jet DB" (Jet 3 and 4, .mdb) or
// "Standard ACE DB" (the later format, .accdb).
enum class AccessFormat { None, Jet, Ace };

// The format told by a file's first bytes (at least 19 are needed).
AccessFormat accessFormatOf(const QByteArray &head);
// The format of the file at path; None when it cannot be read.
AccessFormat accessFormatOfFile(const QString &path);

// The message shown when the game is given an Access file as its base: what it is and the
// command that converts it.
QString accessBaseMessage(const QString &path, AccessFormat format);
