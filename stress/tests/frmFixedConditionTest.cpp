/*
 * Drives the dialog that fixes nodes in x, y or both, and checks the codes it leaves in the model.
 * A test marks nodes in Data.NodeInBand, and OK writes the chosen direction to FixCondition and
 * counts up NodePick for those nodes only. OK without a choice, or Cancel, leaves both arrays
 * unchanged.
 */
#include "StressTestSupport.h"
#include "WindowTestSupport.h"
#include "platform/testing/ScriptedPlatform.h"
#include "stress/frmFixedCondition.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

class frmFixedConditionTest : public WindowTest {
protected:
    void SetUp() override { MakeModel(Data, 5, 2); }

    // Opens the dialog, chooses the option (none when null) and presses OK.
    void Support(const char* option) {
        // A new dialog for each call, so no choice is carried over from the one before.
        frmFixedCondition window(Data, platform);
        window.show();
        if (option) Click(Control<QRadioButton>(&window, option));
        Click(Control<QPushButton>(&window, "cmdOK"));
        // OK closes the dialog only when a direction was chosen.
        EXPECT_EQ(window.isVisible(), option == nullptr);
    }

    ProgramData Data;
    ScriptedPlatform platform;
};

TEST_F(frmFixedConditionTest, ShowsItsTextsWithNoDirectionChosen) {
    frmFixedCondition window(Data, platform);
    window.show();
    EXPECT_EQ(window.windowTitle(), "固定条件の設定");
    const char* options[][2] = {{"optX", "Ｘ方向固定"}, {"optY", "Ｙ方向固定"}, {"optXY", "Ｘ，Ｙ方向固定"}};
    for (const auto& [name, text] : options) {
        EXPECT_EQ(Control<QRadioButton>(&window, name)->text(), QString::fromUtf8(text)) << name;
        EXPECT_FALSE(Control<QRadioButton>(&window, name)->isChecked()) << name;
    }
    EXPECT_EQ(Control<QPushButton>(&window, "cmdOK")->text(), "O K");
    EXPECT_EQ(Control<QPushButton>(&window, "cmdCancel")->text(), "Cancel");
    EXPECT_EQ(Control<QRadioButton>(&window, "optX")->nextInFocusChain(), Control<QRadioButton>(&window, "optY"));
}

TEST_F(frmFixedConditionTest, DirectionLandsOnTheBandNodesAndTheLastChoiceWins) {
    Data.NodeInBand(2) = 1;
    Data.NodeInBand(3) = 1;
    Support("optX");
    // Clears the band first; otherwise node 2 would be fixed both ways by the next step.
    Data.NodeInBand.Fill(0);
    Data.NodeInBand(3) = 1;
    Data.NodeInBand(4) = 1;
    Support("optXY");
    Data.NodeInBand.Fill(0);
    Data.NodeInBand(5) = 1;
    Support("optY");

    // The codes are 1 for x, 2 for y and 3 for both. Node 3 is in the first two bands: its 1 is
    // replaced by 3, and its pick count reaches 2.
    const int fix[6] = {0, 0, 1, 3, 3, 2};
    const int pick[6] = {0, 0, 1, 2, 1, 1};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(Data.FixCondition(n), fix[n]) << "node " << n;
        EXPECT_EQ(Data.NodePick(n), pick[n]) << "node " << n;
    }
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(frmFixedConditionTest, OkWithoutDirectionAsksForOneAndStoresNothing) {
    Data.NodeInBand(2) = 1;
    // A condition set beforehand shows that the refused OK neither overwrites nor clears it.
    Data.FixCondition(2) = 2;
    Support(nullptr);
    EXPECT_EQ(platform.OnlyMessage(), "固定する方向を選んでください。");
    EXPECT_EQ(Data.FixCondition(2), 2);
    EXPECT_EQ(Data.NodePick(2), 0);
}

TEST_F(frmFixedConditionTest, CancelChangesNothing) {
    Data.NodeInBand(1) = 1;
    frmFixedCondition window(Data, platform);
    window.show();
    Click(Control<QRadioButton>(&window, "optY"));
    // A direction chosen and not confirmed: Cancel asks before it drops it.
    platform.AnswerQuestion(true);
    Click(Control<QPushButton>(&window, "cmdCancel"));
    EXPECT_EQ(platform.Questions.size(), 1u);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Data.FixCondition(1), 0);
    EXPECT_EQ(Data.NodePick(1), 0);
}

}  // namespace
