/*
 * Chooses between Russian and English by what the locale lets it load, and puts the matching
 * catalogues on the application. withEngineWords looks its phrases up through those installed
 * translators, so it changes nothing useful until install has run.
 */
#include "translations/UserLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace UserLanguage {

namespace {

void installOn(QCoreApplication &application, std::unique_ptr<QTranslator> translator)
{
    // The application becomes the owner and deletes the translator with itself. installTranslator
    // takes no ownership, and release() keeps the unique_ptr from deleting it as well.
    translator->setParent(&application);
    QCoreApplication::installTranslator(translator.release());
}

} // namespace

void installEnglish(QCoreApplication &application)
{
    // The texts are written in English; the English catalogue holds only their plural forms.
    auto english = std::make_unique<QTranslator>();
    if (english->load(QStringLiteral("zorvenga_en"), QStringLiteral(":/i18n")))
        installOn(application, std::move(english));
}

QString install(QCoreApplication &application)
{
    auto own = std::make_unique<QTranslator>();
    // A successful load is not enough, since the search also accepts a catalogue for another
    // language: under an English locale it can find zorvenga_en. The catalogue's own language
    // decides, and one that is not Russian is dropped.
    const bool russian = own->load(QLocale(), QStringLiteral("zorvenga"), QStringLiteral("_"),
                                   QStringLiteral(":/i18n"))
        && own->language().startsWith(QLatin1String("ru"));
    if (!russian) {
        installEnglish(application);
        return QStringLiteral("en");
    }
    installOn(application, std::move(own));
    auto qt = std::make_unique<QTranslator>();
    // If Qt's catalogue is not found, its own texts stay in English, but the result is still "ru".
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installOn(application, std::move(qt));
    return QStringLiteral("ru");
}

QString withEngineWords(QString message)
{
    // The engine's messages (sqlite3_errstr) that a person may meet through the tool.
    static constexpr const char *engineWords[] = {
        QT_TRANSLATE_NOOP("sqlite", "file is not a database"),
        QT_TRANSLATE_NOOP("sqlite", "database is locked"),
        QT_TRANSLATE_NOOP("sqlite", "database table is locked"),
        QT_TRANSLATE_NOOP("sqlite", "attempt to write a readonly database"),
        QT_TRANSLATE_NOOP("sqlite", "disk I/O error"),
        QT_TRANSLATE_NOOP("sqlite", "database disk image is malformed"),
        QT_TRANSLATE_NOOP("sqlite", "database or disk is full"),
        QT_TRANSLATE_NOOP("sqlite", "unable to open database file"),
        QT_TRANSLATE_NOOP("sqlite", "out of memory"),
        QT_TRANSLATE_NOOP("sqlite", "access permission denied"),
        QT_TRANSLATE_NOOP("sqlite", "constraint failed"),
        QT_TRANSLATE_NOOP("sqlite", "interrupted"),
    };
    for (const char *words : engineWords) {
        const QString english = QLatin1String(words);
        const QString translated = QCoreApplication::translate("sqlite", words);
        // translate returns the source text when no translation is found, so equal strings mean
        // there is nothing to replace.
        if (translated != english)
            message.replace(english, translated);
    }
    return message;
}

} // namespace UserLanguage
