// Qt's own dialogs speak the user's language when Qt's translations are
// installed, and the program starts in English without them.  This
// executable starts its application under a Japanese environment, as a
// desktop session with LANG=ja_JP.UTF-8 would.
#include "platform/QtTranslations.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/Shots.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

namespace {

QString Folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

class QtTranslationsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", "ja_JP.UTF-8", 1);
        TestApplication();
    }
    // Each test starts from Qt's English.
    void TearDown() override {
        for (QTranslator* t : TestApplication().findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    static QString CancelText() {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    }
};

TEST_F(QtTranslationsTest, JapaneseSessionGetsJapaneseButtons) {
    if (!QFileInfo::exists(Folder() + QStringLiteral("/qtbase_ja.qm")))
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    ASSERT_EQ(QLocale::system().language(), QLocale::Japanese);
    EXPECT_EQ(CancelText().toStdString(), "Cancel");
    ASSERT_TRUE(InstallQtTranslation(TestApplication()));
    EXPECT_EQ(CancelText().toStdString(), "キャンセル");

    // The file dialog of File Open, in Qt's own widgets.
    TempFolder folder("open");
    std::ofstream(folder.Path() / "wall1.dat") << "1\r\n";
    QFileDialog dialog(nullptr, QStringLiteral("開く"), QString::fromStdString(folder.Path().string()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("デ－タ(*.dat)")});
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().toStdString(), "キャンセル");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text().toStdString(), "開く(&O)");
    if (std::getenv("TSA_SHOTS")) {
        dialog.resize(640, 400);
        dialog.show();
        Shot(&dialog, "file-open-ja");
    }
}

TEST_F(QtTranslationsTest, NoTranslationLeavesQtsEnglish) {
    struct Case {
        const char* name;
        QLocale locale;
        QString folder;
    };
    TempFolder empty("no-qm");
    const Case cases[] = {
        {"English locale", QLocale(QLocale::English, QLocale::UnitedStates), Folder()},
        {"no translation in the folder", QLocale(QLocale::Japanese, QLocale::Japan),
         QString::fromStdString(empty.Path().string())},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(InstallQtTranslation(TestApplication(), c.locale, c.folder)) << c.name;
        EXPECT_TRUE(TestApplication().findChildren<QTranslator*>(Qt::FindDirectChildrenOnly).isEmpty()) << c.name;
        EXPECT_EQ(CancelText().toStdString(), "Cancel") << c.name;
    }
}

}  // namespace
