// Qt's own texts (the buttons and labels of its file dialogs, message boxes
// and input boxes) and the locale of its dialogs and calendars.  The program
// speaks only Japanese, so both are Japanese on every system, whatever its
// locale (LANG=C.UTF-8 included), from the translations Qt installs
// (Debian: qt6-translations-l10n).
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// Loads Qt's translation for a locale from a folder and installs it on the
// application, which owns it.  Returns false, and changes nothing, when the
// folder holds none for that locale: the program then runs with Qt's English.
bool InstallQtTranslation(QCoreApplication& application, const QLocale& locale, const QString& folder);

// Before the application is made: a Japanese session for Qt whatever the
// system's locale (LC_ALL=ja_JP.UTF-8), so that what Qt takes from the
// system locale rather than the default one (the dates and sizes of the
// file dialog's list, the fonts preferred for Japanese) is Japanese too.
void UseJapaneseSession();

// Makes Japanese the default locale (month and day names of the calendars,
// the file dialogs' dates) and installs Qt's Japanese translation from the
// folder Qt was built to use.  Called before the first window is made;
// returns whether the translation was found (the locale is set either way).
bool UseJapanese(QCoreApplication& application);
