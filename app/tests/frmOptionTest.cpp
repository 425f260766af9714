/*
 * Opens the solver option window on a ProgramData, clicks its radio buttons as a user would, and
 * checks which codes it shows and which it stores. A code stays a choice in the window until OK
 * writes it; Cancel drops it after a question. Checked sums up both frames in a short text, so
 * that one comparison covers all six buttons.
 */
#include "app/frmOption.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"
#include "project/ProgramData.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class frmOptionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // Buttons are named by frame and code, such as optT_1. The check is an EXPECT because a fatal
    // assertion cannot be used in a function that returns a value.
    QRadioButton* Option(frmOption& window, const char* frame, int code) {
        auto* button = window.findChild<QRadioButton*>(QStringLiteral("%1_%2").arg(frame).arg(code));
        EXPECT_NE(button, nullptr) << frame << code;
        return button;
    }
    // On the left, where a radio button's indicator is: a wide button takes
    // clicks only on its indicator and caption.
    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2)); }
    // The codes whose buttons are checked, frame by frame: "T2 S0".
    std::string Checked(frmOption& window) {
        std::string shown;
        for (const char* frame : {"optT", "optS"})
            for (int code = 0; code < 3; ++code)
                if (Option(window, frame, code)->isChecked()) {
                    if (!shown.empty()) shown += ' ';
                    // The fourth letter of the frame name tells the frames apart: optT with code 2
                    // gives T2. A frame with nothing checked adds nothing.
                    shown += frame[3];
                    shown += static_cast<char>('0' + code);
                }
        return shown;
    }

    ProgramData Data;
    ScriptedPlatform platform;
};

TEST_F(frmOptionTest, ShowsAndStoresTheSolverCodes) {
    Data.ThermalSolver = 2;
    Data.StressSolver = 0;
    frmOption window(Data, platform);
    window.show();
    EXPECT_EQ(window.windowTitle().toStdString(), "オプション");
    EXPECT_EQ(Option(window, "optT", 0)->text().toStdString(), "ガウスの消去法（バンドマトリクス）");
    EXPECT_EQ(Option(window, "optS", 1)->text().toStdString(), "コレスキ－法（バンドマトリクス）");
    EXPECT_EQ(Option(window, "optS", 2)->text().toStdString(), "ＩＣＣＧ法");
    EXPECT_EQ(Checked(window), "T2 S0");

    Click(Option(window, "optT", 1));
    Click(Option(window, "optS", 2));
    EXPECT_EQ(Checked(window), "T1 S2") << "one button per frame";
    Click(window.findChild<QPushButton*>("cmdOK"));
    EXPECT_EQ(Data.ThermalSolver, 1);
    EXPECT_EQ(Data.StressSolver, 2);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(frmOptionTest, CancelChangesNothing) {
    Data.ThermalSolver = 2;
    Data.StressSolver = 1;
    frmOption window(Data, platform);
    window.show();
    Click(Option(window, "optT", 0));
    Click(Option(window, "optS", 0));
    // Chosen and not confirmed: Cancel asks before it drops the choice.
    platform.AnswerQuestion(true);
    Click(window.findChild<QPushButton*>("cmdCancel"));
    // Two frames were changed, yet Cancel asks once for the whole window.
    EXPECT_EQ(platform.Questions.size(), 1u);
    EXPECT_EQ(Data.ThermalSolver, 2);
    EXPECT_EQ(Data.StressSolver, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(frmOptionTest, CodeOutOfRangeChecksNothingAndStaysUnlessChosen) {
    // Codes run from 0 to 2, so neither 7 nor -1 has a button to check.
    Data.ThermalSolver = 7;
    Data.StressSolver = -1;
    frmOption window(Data, platform);
    window.show();
    EXPECT_EQ(Checked(window), "");
    Click(Option(window, "optS", 1));
    Click(window.findChild<QPushButton*>("cmdOK"));
    // OK stores only a frame with a checked button: the 7 stays as it was, while the chosen 1
    // replaces the -1.
    EXPECT_EQ(Data.ThermalSolver, 7);
    EXPECT_EQ(Data.StressSolver, 1);
}

}  // namespace
