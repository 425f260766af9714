#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtTranslation(QCoreApplication& application, const QLocale& locale, const QString& folder) {
    // "qtbase" holds the texts of the widgets' dialogs and message boxes.
    auto* translator = new QTranslator(&application);
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

bool InstallQtTranslation(QCoreApplication& application) {
    return InstallQtTranslation(application, QLocale::system(), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
