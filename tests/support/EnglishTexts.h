#pragma once

// The content library counts in English the way the tool prints it ("1 theme", "2 themes":
// plural forms come from the English catalogue) in every test that calls it in-process,
// whatever the machine's locale.

#include "translations/UserLanguage.h"

#include <QCoreApplication>

static void installEnglishTexts()
{
    UserLanguage::installEnglish(*QCoreApplication::instance());
}

Q_COREAPP_STARTUP_FUNCTION(installEnglishTexts)
