// Qt's own texts (the buttons and messages of its file dialogs and message
// boxes) in the user's language, from the translations Qt installs
// (Debian: qt6-translations-l10n).
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// Loads Qt's translation for a locale from a folder and installs it on the
// application, which owns it.  Returns false, and changes nothing, when the
// folder holds none for that locale: the program then runs with Qt's English.
bool InstallQtTranslation(QCoreApplication& application, const QLocale& locale, const QString& folder);

// The same for the system's language, from the folder Qt was built to use.
bool InstallQtTranslation(QCoreApplication& application);
