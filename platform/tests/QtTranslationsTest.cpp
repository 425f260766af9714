// The program speaks Japanese on any system: this executable starts its
// application under LANG=C.UTF-8, as a desktop session of another language
// would, and Qt's dialogs and calendars must still be Japanese.
#include "platform/QtPlatform.h"
#include "platform/QtTranslations.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/Shots.h"
#include "platform/testing/TempFolder.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTranslator>

#include <cstdlib>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

namespace {

QString Folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }
// The translation is a separate package, so the Japanese test is skipped, not failed, on a machine
// without it.
bool HaveJapanese() { return QFileInfo::exists(Folder() + QStringLiteral("/qtbase_ja.qm")); }

// The environment is set once for the whole suite, before the application exists. Translators and
// the default locale belong to the process, so TearDown must undo them or one test's Japanese
// would show up in the next.
class QtTranslationsTest : public ::testing::Test {
protected:
    // The program's start-up in a session of LANG=C.UTF-8.
    static void SetUpTestSuite() {
        // These variables take precedence over LANG; one left over from the machine would hide the
        // value set below.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_TIME", "LANGUAGE"}) ::unsetenv(name);
        ::setenv("LANG", "C.UTF-8", 1);
        // Comes before the application is made, so that Qt starts in the prepared session. LANG
        // itself keeps its value, which the first test checks.
        UseJapaneseSession();
        TestApplication();
    }
    // Each test starts from Qt's English and the C locale.
    void TearDown() override {
        // findChildren returns a list of its own, so the children can be deleted while it is
        // walked.
        for (QTranslator* t : TestApplication().findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QLocale::setDefault(QLocale::c());
    }

    // A standard button takes its text when it is made, so a new box is built for each call and
    // shows the translation installed at that moment.
    static QString CancelText() {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    }
};

TEST_F(QtTranslationsTest, JapaneseWhateverTheSystemLocale) {
    if (!HaveJapanese()) GTEST_SKIP() << "qt6-translations-l10n is not installed";
    ASSERT_EQ(qgetenv("LANG"), "C.UTF-8");
    // Already Japanese before UseJapanese is called, while the button text below is still English:
    // the session's locale and Qt's translated texts are two separate steps.
    EXPECT_EQ(QLocale::system().language(), QLocale::Japanese) << "the session Qt sees";
    EXPECT_EQ(CancelText().toStdString(), "Cancel");
    ASSERT_TRUE(UseJapanese(TestApplication()));
    EXPECT_EQ(CancelText().toStdString(), "キャンセル");
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);

    // File Open's dialog, as the desktop shows it: Qt's own, in Japanese.
    TempFolder folder("open");
    // The list needs at least one row, because a date is read from it further down.
    std::ofstream(folder.Path() / "wall1.dat") << "1\r\n";
    std::ofstream(folder.Path() / "wall1.txt") << "1\r\n";
    const FileDialogRequest open{FileDialogKind::Open, "ファイル名を入力してください。", std::nullopt, "", ""};
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(
        nullptr, open, std::string(Platform::StartFilter), QString::fromStdString(folder.Path().string()));
    // A native dialog would not hold the Qt child widgets that are looked up by name below.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().toStdString(), "キャンセル");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text().toStdString(), "開く(&O)");
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        auto* label = dialog->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        bool japanese = false;
        // Kana and kanji lie above U+3000, so one such character tells a translated label from an
        // English one.
        for (const QChar c : label->text()) japanese = japanese || c.unicode() >= 0x3000;
        EXPECT_TRUE(japanese) << name << ": " << label->text().toStdString();
    }
    dialog->resize(720, 420);
    dialog->show();
    Settle();
    // The file list's dates, in the system locale's form: Japanese too.
    auto* list = dialog->findChild<QAbstractItemView*>("treeView");
    ASSERT_NE(list, nullptr);
    // Qt's file model reads the folder in the background, so rows appear after events have run.
    // Without this wait the index below could be invalid and its text empty.
    ASSERT_TRUE(RunUntil([&] { return list->model()->rowCount(list->rootIndex()) > 0; }, 5000));
    // Column 3 of Qt's file model is the modification date. The Japanese short form has slashes,
    // as in 2024/12/02; the C locale's form has none.
    const QString modified = list->model()->index(0, 3, list->rootIndex()).data().toString();
    EXPECT_TRUE(modified.contains(QChar('/'))) << modified.toStdString();
    Shot(dialog.get(), "file-open-LANG-C");
    dialog->hide();

    // The calendar of a date box: Japanese month and day names.
    QDateEdit date(QDate(2024, 12, 2));
    // Without the popup, calendarWidget() returns null.
    date.setCalendarPopup(true);
    QCalendarWidget* calendar = date.calendarWidget();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->locale().language(), QLocale::Japanese);
    calendar->setCurrentPage(2024, 12);
    auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text().toStdString(), "12月");
    auto* days = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    ASSERT_NE(days, nullptr);
    // Row 0 of the calendar's model holds the day names. A set makes the check independent of the
    // first day of the week and of any further column.
    std::set<std::string> header;
    for (int c = 0; c < days->model()->columnCount(); ++c)
        header.insert(days->model()->index(0, c).data().toString().toStdString());
    for (const char* day : {"日", "月", "火", "水", "木", "金", "土"}) EXPECT_EQ(header.count(day), 1u) << day;
    QCalendarWidget shown;
    shown.setSelectedDate(QDate(2024, 12, 2));
    shown.resize(320, 220);
    shown.show();
    Shot(&shown, "calendar-LANG-C");
}

TEST_F(QtTranslationsTest, NoTranslationLeavesQtsEnglish) {
    struct Case {
        const char* name;
        QLocale locale;
        QString folder;
    };
    TempFolder empty("no-qm");
    // The two cases fail for different reasons: English is refused even where the folder holds a
    // Japanese translation, and Japanese is refused because its folder is empty.
    const Case cases[] = {
        {"English locale", QLocale(QLocale::English, QLocale::UnitedStates), Folder()},
        {"no translation in the folder", QLocale(QLocale::Japanese, QLocale::Japan),
         QString::fromStdString(empty.Path().string())},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(InstallQtTranslation(TestApplication(), c.locale, c.folder)) << c.name;
        // A failed attempt must leave no translator behind as a child of the application.
        EXPECT_TRUE(TestApplication().findChildren<QTranslator*>(Qt::FindDirectChildrenOnly).isEmpty()) << c.name;
        EXPECT_EQ(CancelText().toStdString(), "Cancel") << c.name;
    }
}

}  // namespace
