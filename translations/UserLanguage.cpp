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
    translator->setParent(&application);
    QCoreApplication::installTranslator(translator.release());
}

} // namespace

QString install(QCoreApplication &application)
{
    auto own = std::make_unique<QTranslator>();
    const bool russian = own->load(QLocale(), QStringLiteral("zorvenga"), QStringLiteral("_"),
                                   QStringLiteral(":/i18n"))
        && own->language().startsWith(QLatin1String("ru"));
    if (!russian) {
        // The texts are written in English; the English catalogue holds only their plural forms.
        if (own->load(QStringLiteral("zorvenga_en"), QStringLiteral(":/i18n")))
            installOn(application, std::move(own));
        return QStringLiteral("en");
    }
    installOn(application, std::move(own));
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installOn(application, std::move(qt));
    return QStringLiteral("ru");
}

} // namespace UserLanguage
