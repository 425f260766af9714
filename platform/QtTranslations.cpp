/*
 * Loads a Qt translation file into a translator owned by the application, and sets the session and
 * default locale to Japanese.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtTranslation(QCoreApplication& application, const QLocale& locale, const QString& folder) {
    // "qtbase" holds the texts of the widgets' dialogs and message boxes.
    auto* translator = new QTranslator(&application);
    // The locale picks the file name, such as qtbase_ja.qm for Japanese.
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
        return true;
    // Without this the unused translator would live as long as the application.
    delete translator;
    return false;
}

void UseJapaneseSession() { qputenv("LC_ALL", "ja_JP.UTF-8"); }

bool UseJapanese(QCoreApplication& application) {
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    return InstallQtTranslation(application, japanese, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
