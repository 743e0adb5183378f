#pragma once

#include <QString>

class QCoreApplication;

// The language of the content tool and the themes window: Russian under a Russian locale
// (LC_ALL, LC_MESSAGES, LANG or LANGUAGE), English otherwise, with the plural forms each
// language needs, and Qt's own texts (command-line errors, dialog buttons) in the same one.
namespace UserLanguage {

// Installs the translators on application (they live as long as it does) and returns the
// language chosen: "ru" or "en".
QString install(QCoreApplication &application);

// Installs the English catalogue whatever the locale: for programs and tests that compare the
// texts as written.
void installEnglish(QCoreApplication &application);

// message with the database engine's own phrases in it ("database is locked", "file is not a
// database", ...) put in the language installed; the rest is left as it is.
QString withEngineWords(QString message);

} // namespace UserLanguage
