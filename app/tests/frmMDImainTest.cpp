/*
 * Drives the main window through its menu against a scripted desktop, then checks the project
 * data, the enabled items, and the messages and dialogs that result. The fixture shares one
 * ProgramData and one platform with the window, so a test can change the work flow or a setting
 * and see the menu or a window answer to it. Answers to dialogs are given to the platform before
 * the click that asks for them. Windows closed in a test are deleted by a posted event, which the
 * tests deliver themselves before they look for the window again or open a new one.
 */
#include "EndOfProgram.h"
#include "app/frmMDImain.h"
#include "app/frmOption.h"
#include "app/frmVersion.h"
#include "editor/frmMaterialInput.h"
#include "platform/GridEdit.h"
#include "platform/WindowRegistry.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"
#include "project/ProgramData.h"
#include "project/ProjectNaming.h"
#include "schedule/StepLists.h"
#include "schedule/frmAmbient.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

// One entry of the flattened menu tree; level 0 is the menu bar itself. The action is borrowed
// from the menu, so a row must not be used once the main window is gone.
struct MenuRow {
    int level;
    std::string name;
    std::string caption;
    QAction* action;
};

// Visits the tree in menu order, a menu before its own entries, and gives separators a row too.
// The nearest earlier row of a lower level is therefore the menu that an entry sits in, which the
// menu tree test relies on.
void Walk(const QList<QAction*>& actions, int level, std::vector<MenuRow>& rows) {
    for (QAction* action : actions) {
        rows.push_back({level, action->objectName().toStdString(), action->text().toStdString(), action});
        if (action->menu()) Walk(action->menu()->actions(), level + 1, rows);
    }
}

class frmMDImainTest : public ::testing::Test {
protected:
    // Qt widgets need an application object, so it has to exist before SetUp builds the first
    // window.
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        SetDefaults(Data);
        // The window works on the fixture's Data, which already has its defaults here. The
        // start-up state is set only after the window exists, so the menu has to pick it up from
        // the work flow.
        main = std::make_unique<frmMDImain>(Data, platform);
        Data.WorkFlow.AfterStartUp();
        // The end only counts here instead of leaving the program, so that a test can go on after
        // it and tell one end from two.
        main->SetEndProgram([this] { ++endCount; });
    }

    // The assertion leaves only this helper: a misspelt item fails the test, yet the lines after
    // the Click still run.
    void Click(const char* item) {
        QAction* action = main->MenuItem(item);
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    std::vector<MenuRow> Rows() const {
        std::vector<MenuRow> rows;
        Walk(main->menuBar()->actions(), 0, rows);
        return rows;
    }

    // The work-flow items whose menu actions are enabled, in menu order.
    std::vector<std::string> EnabledWorkFlowItems() const {
        std::vector<std::string> names;
        // Rows is read again on each call, so the list shows the state of this moment. Items that
        // the work flow does not know are left out although they are enabled.
        for (const MenuRow& row : Rows())
            if (FindWorkFlowItem(row.name) && row.action->isEnabled()) names.push_back(row.name);
        return names;
    }

    // The names come in the order of the enumeration, while EnabledWorkFlowItems follows the menu.
    // Tests that compare the two lists therefore also need both orders to agree, and a new item
    // has to take the same place in both.
    std::vector<std::string> AllWorkFlowItems() const {
        std::vector<std::string> names;
        // The cast needs the enumerators to run from 0 to WorkFlowItemCount - 1 without a gap.
        for (int i = 0; i < WorkFlowItemCount; ++i) names.emplace_back(WorkFlowItemName(static_cast<WorkFlowItem>(i)));
        return names;
    }

    // Members are destroyed in reverse order, so the window goes first, while the Data and the
    // platform it was built on still exist.
    ProgramData Data;
    ScriptedPlatform platform;
    std::unique_ptr<frmMDImain> main;
    int endCount = 0;
};

TEST_F(frmMDImainTest, MenuTreeHasEveryItemUnderItsDocumentedName) {
    EXPECT_EQ(main->windowTitle().toStdString(), "温度応力解析プログラム");
    const std::vector<MenuRow> rows = Rows();
    // The 66 rows include the menu titles and the 13 separators, not only commands. It is an
    // ASSERT because the captions below are read by fixed index.
    ASSERT_EQ(rows.size(), 66u);
    std::set<std::string> names;
    std::vector<std::string> titles;
    int separators = 0;
    for (const MenuRow& row : rows) {
        names.insert(row.name);
        if (row.level == 0) titles.push_back(row.name);
        if (row.action->isSeparator()) ++separators;
        // The lookup by name has to lead back to the very same action, for separators as well;
        // with two equal names, one of them would fail here.
        EXPECT_EQ(main->MenuItem(row.name), row.action) << row.name;
        EXPECT_TRUE(row.action->isVisible()) << row.name;
        EXPECT_FALSE(row.action->isChecked()) << row.name;
        EXPECT_TRUE(row.action->shortcut().isEmpty()) << row.name;
    }
    // The set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(names.size(), rows.size()) << "names are unique";
    EXPECT_EQ(titles, (std::vector<std::string>{"mnuFile", "mnuThermalCalc", "mnuFEMStressCalc", "mnuCPMStressCalc",
                                                "mnuResult", "mnuHelp"}));
    EXPECT_EQ(separators, 13);

    // Captions keep their trailing blanks and full-width characters.
    EXPECT_EQ(rows[0].caption, "ファイル ");
    EXPECT_EQ(rows[1].caption, "新規作成 ");
    EXPECT_EQ(rows[2].caption, "開く ");
    EXPECT_TRUE(rows[3].action->isSeparator());
    EXPECT_EQ(rows[3].name, "mnuFileLine1");
    EXPECT_EQ(main->MenuItem("mnuSaveTempDat")->text().toStdString(), "温度解析デ－タの保存");
    EXPECT_EQ(main->MenuItem("mnuHelpVersion")->text().toStdString(), "バ－ジョン情報");

    // The result items sit two levels down, under their sub-menu.
    const auto contour = std::find_if(rows.begin(), rows.end(), [](const MenuRow& r) { return r.name == "mnuFEMThermalContour"; });
    ASSERT_NE(contour, rows.end());
    EXPECT_EQ(contour->level, 2);
    EXPECT_EQ(contour->caption, "温度分布");
    // The search starts at the row just before the contour item and runs upwards. As Walk puts a
    // menu before its entries, the first row of level 1 it meets is the sub-menu that holds the
    // item.
    const auto parent = std::find_if(std::make_reverse_iterator(contour), rows.rend(),
                                     [](const MenuRow& r) { return r.level == 1; });
    EXPECT_EQ(parent->name, "mnuFEMThermalResults");
}

TEST_F(frmMDImainTest, StartUpEnablesTheThreeMeshItemsAndEveryOtherMenu) {
    EXPECT_EQ(EnabledWorkFlowItems(), (std::vector<std::string>{"mnuThermalMesh", "mnuFEMMesh", "mnuCPMMesh"}));
    for (const MenuRow& row : Rows()) {
        // Items outside the work flow must not be switched off by it, whatever the state of the
        // project.
        if (!FindWorkFlowItem(row.name)) {
            EXPECT_TRUE(row.action->isEnabled()) << row.name;
        }
    }
}

TEST_F(frmMDImainTest, FileNewNamesTheProjectAndRestoresTheDefaults) {
    // These three differ from the defaults checked below (0, 0 and 1), so a reset that did not
    // happen would show. NodeCount belongs to the model, which File New leaves alone.
    Data.ThermalSolver = 2;
    Data.StressSolver = 1;
    Data.DofPerNode = 2;
    Data.NodeCount = 12;
    platform.AnswerFile("/work/ダム１.dat");
    Click("mnuFileNew");
    // The streamed text is evaluated only when the check fails, so the index into the list of
    // messages is never used while that list is empty.
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts()[0];
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    EXPECT_EQ(platform.FileDialogs[0].Request.Title, "新規ファイルのファイル名を入力してください。");
    EXPECT_EQ(platform.FileDialogs[0].Request.Kind, FileDialogKind::Save);
    EXPECT_EQ(platform.FileDialogs[0].Filter, Platform::StartFilter);
    EXPECT_EQ(Data.ProjectFile, "/work/ダム１.dat");
    // The base is the chosen file without its extension; the work files of the project are named
    // from it.
    EXPECT_EQ(Data.ProjectBase, "/work/ダム１");
    EXPECT_EQ(EnabledWorkFlowItems(), (std::vector<std::string>{"mnuThermalMesh", "mnuFEMMesh", "mnuCPMMesh"}));
    EXPECT_EQ(Data.ThermalSolver, 0);
    EXPECT_EQ(Data.StressSolver, 0);
    EXPECT_EQ(Data.DofPerNode, 1);
    EXPECT_EQ(Data.NodeCount, 12) << "the model stays in memory";
}

TEST_F(frmMDImainTest, FileOpenEnablesEveryStepAndKeepsTheData) {
    Data.ThermalSolver = 2;
    platform.AnswerFile("/work/dam1.dat");
    Click("mnuFileOpen");
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    EXPECT_EQ(platform.FileDialogs[0].Request.Title, "ファイル名を入力してください。");
    EXPECT_EQ(platform.FileDialogs[0].Request.Kind, FileDialogKind::Open);
    EXPECT_EQ(Data.ProjectBase, "/work/dam1");
    EXPECT_EQ(EnabledWorkFlowItems(), AllWorkFlowItems());
    EXPECT_EQ(Data.ThermalSolver, 2) << "File Open restores no defaults";

    platform.AnswerFile("/work/dam2.dat");
    Click("mnuFileNew");
    EXPECT_EQ(platform.FileDialogs.size(), 2u) << "File New asks even with a project named";
    EXPECT_EQ(Data.ProjectBase, "/work/dam2");
    EXPECT_EQ(EnabledWorkFlowItems(), AllWorkFlowItems()) << "File New after File Open disables nothing";
}

// The step list and the temperature-rise list only show the previous
// project's table: File Open of another project and File New close them,
// without a word and without holding the command back, while a window of
// input still does and is named alone.
TEST_F(frmMDImainTest, FileOpenAndNewCloseTheStepListAndTheRiseListOfThePreviousProject) {
    // A step table of two steps and its rises in memory, as the lists show them.
    ArrayIni(Data);
    Data.LiftCount = 1;
    Data.StepCount = 2;
    // ReDim(2) makes 2 the highest index, so each array holds three entries: the start and two
    // steps. The loop fills hours 0, 24 and 48, which fall on April 1, 2 and 3.
    Data.StepHour.ReDim(2);
    Data.StepDate.ReDim(2);
    Data.HeatRise.ReDim(2, 1);
    for (int s = 0; s <= 2; ++s) {
        Data.StepHour(s) = 24.0 * s;
        Data.StepDate(s) = DateTime::FromDate(2024, 4, 1).AddHours(24.0 * s);
    }
    WindowRegistry& windows = main->Windows();
    const struct {
        WindowName list;
        std::function<QWidget*()> open;
    } lists[] = {
        {"frmStepList",
         [&] { return new frmStepList(Data, platform, windows, windows.Owner()); }},
        {"frmTempRiseList", [&] { return new frmTempRiseList(Data, platform, windows.Owner()); }},
    };
    // Two lists with two commands make four rounds, dam1 to dam4. A name of its own for each round
    // keeps a base left by the round before from passing for the new one.
    int project = 0;
    for (const auto& l : lists)
        for (const char* command : {"mnuFileOpen", "mnuFileNew"}) {
            SCOPED_TRACE(std::string(l.list) + " " + command);
            const std::string base = "/work/dam" + std::to_string(++project);
            windows.Open<QWidget>(l.list, l.open);
            ASSERT_TRUE(windows.IsOpen(l.list));
            // With a dialog of input open beside it, the command waits and
            // names the dialog, not the list.
            windows.Open<frmMaterialInput>("frmMaterialInput", [&] { return new frmMaterialInput(Data, platform); });
            // Messages pile up over the rounds, and the checks below expect exactly the one of
            // this click.
            platform.Messages.clear();
            platform.AnswerFile(base + ".dat");
            Click(command);
            ASSERT_EQ(platform.Messages.size(), 1u);
            EXPECT_NE(platform.Messages[0].Text.find("「材料特性値の入力」"), std::string::npos) << platform.Messages[0].Text;
            EXPECT_EQ(platform.Messages[0].Text.find("解析ステップ"), std::string::npos) << platform.Messages[0].Text;
            EXPECT_EQ(platform.Messages[0].Text.find("断熱温度上昇量"), std::string::npos) << platform.Messages[0].Text;
            EXPECT_TRUE(windows.IsOpen(l.list));
            EXPECT_NE(Data.ProjectBase, base);

            // The dialog finished: the command goes on and the list is gone.
            windows.Find("frmMaterialInput")->close();
            // The test runs no event loop, so the deletion posted by the closed dialog is
            // delivered by hand before the command is tried again.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            platform.Messages.clear();
            // No second answer is given for this click: the path set before the first one has to
            // serve, as the command was held back before it took a project.
            Click(command);
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
            EXPECT_EQ(Data.ProjectBase, base);
            // The test delivers no deferred deletion after the click, so the registry must be rid
            // of the list by the time the command returns.
            EXPECT_FALSE(windows.IsOpen(l.list));
            EXPECT_EQ(windows.Find(l.list), nullptr);
        }
}

// An export of text tables leaves its own filter in the dialog; File New
// and File Open still offer the project's files.
TEST_F(frmMDImainTest, FileNewAndOpenAlwaysShowTheProjectFilter) {
    for (const char* command : {"mnuFileNew", "mnuFileOpen"}) {
        platform.AnswerFile("/work/table.txt");
        // Stands for the export: called directly, it takes the first answer and leaves its own
        // filter as the current one.
        platform.FileDialog({FileDialogKind::Save, "", "テキストデ－タ(*.txt)|*.txt", "", ""});
        // Makes sure the filter really changed; otherwise the checks after the click would hold
        // without the command doing anything.
        ASSERT_EQ(platform.CurrentFilter(), "テキストデ－タ(*.txt)|*.txt");
        platform.AnswerFile("/work/dam1.dat");
        Click(command);
        EXPECT_EQ(platform.FileDialogs.back().Filter, Platform::StartFilter) << command;
        EXPECT_EQ(platform.CurrentFilter(), Platform::StartFilter) << command;
    }
}

// The caption names the project after the program's name, from whichever
// command named it; a cancelled dialog leaves it.
TEST_F(frmMDImainTest, CaptionNamesTheOpenProject) {
    EXPECT_EQ(main->windowTitle().toStdString(), "温度応力解析プログラム");
    EXPECT_TRUE(main->windowFilePath().isEmpty());
    struct Case {
        const char* name;
        const char* command;
        const char* chosen;  // empty: cancelled
        const char* title;
    } cases[] = {
        {"File New", "mnuFileNew", "/work/新しいダム.dat", "温度応力解析プログラム - 新しいダム"},
        {"File Open", "mnuFileOpen", "/work/wall1.dat", "温度応力解析プログラム - wall1"},
        {"File Open cancelled", "mnuFileOpen", "", "温度応力解析プログラム - wall1"},
        {"a file without an extension", "mnuFileOpen", "/work/dam1", "温度応力解析プログラム - /work/"},
    };
    // The cases build on each other in this order. The cancelled one expects the title of wall1,
    // which the case before it set.
    for (const Case& c : cases) {
        if (*c.chosen) platform.AnswerFile(c.chosen);
        else platform.CancelFile();
        Click(c.command);
        EXPECT_EQ(main->windowTitle().toStdString(), c.title) << c.name;
        // The file path of the window follows ProjectBase in each case, so after the cancelled
        // dialog it still has to be /work/wall1.
        EXPECT_EQ(main->windowFilePath().toStdString(), Data.ProjectBase) << c.name;
    }
    // The project check of any command names one too.
    Data.ProjectBase.clear();
    // Gives the help item a command that does nothing but the project check. With the base cleared
    // above, the check has to ask for a file, and the caption must follow although no file command
    // ran.
    main->SetCommand("mnuHelpDisp", Trap::FileDialog, [this] {
        EnsureProject(Data, platform, std::nullopt, FileDialogKind::Open);
    });
    platform.AnswerFile("/work/dam3.dat");
    Click("mnuHelpDisp");
    EXPECT_EQ(main->windowTitle().toStdString(), "温度応力解析プログラム - dam3");
}

TEST_F(frmMDImainTest, CancelledFileCommandChangesNothing) {
    Data.ProjectBase = "/work/dam1";
    Data.ProjectFile = "/work/dam1.dat";
    // File New would put this back to 0, so the 2 that is still there afterwards shows that a
    // cancelled dialog stops the command before the defaults.
    Data.ThermalSolver = 2;
    for (const char* command : {"mnuFileNew", "mnuFileOpen"}) {
        platform.Messages.clear();
        // The list of dialogs is not cleared between the two commands, so the count is taken
        // relative to this one.
        const std::size_t dialogs = platform.FileDialogs.size();
        platform.CancelFile();
        Click(command);
        EXPECT_EQ(platform.FileDialogs.size(), dialogs + 1) << "one dialog, no second try";
        ASSERT_EQ(platform.Messages.size(), 1u) << command;
        EXPECT_EQ(platform.Messages[0].Text, "ファイルを選んでください。");
        EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
        EXPECT_EQ(Data.ProjectBase, "/work/dam1") << command;
        EXPECT_EQ(Data.ProjectFile, "/work/dam1.dat") << command;
        EXPECT_EQ(Data.ThermalSolver, 2) << command;
        EXPECT_EQ(EnabledWorkFlowItems(), (std::vector<std::string>{"mnuThermalMesh", "mnuFEMMesh", "mnuCPMMesh"}));
    }
}

TEST_F(frmMDImainTest, FileEndEndsAtOnceWithoutQuestion) {
    // Leaves a window of input open with nothing changed in it, which by itself must not raise a
    // question at the end.
    Click("mnuOption");
    Click("mnuFileEnd");
    EXPECT_EQ(endCount, 1);
    // The close box alike.
    EXPECT_TRUE(main->close());
    EXPECT_EQ(endCount, 2);
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_TRUE(platform.FileDialogs.empty());
    EXPECT_TRUE(platform.Questions.empty());
}

// Temperatures typed in the ambient list and never written: the end of the
// program asks the list's question, with the list in view; "いいえ" keeps
// the program and the list as typed, "はい" drops them, closes the list and
// ends.  Its window shows what memory holds again when opened.
TEST_F(frmMDImainTest, TheEndAsksAboutCellsTypedInAGridWindow) {
    ArrayIni(Data);
    Data.StepCount = 2;
    Data.StepHour.ReDim(2);
    Data.StepDate.ReDim(2);
    for (int s = 0; s <= 2; ++s) {
        Data.StepHour(s) = 24.0 * s;
        Data.StepDate(s) = DateTime::FromDate(2024, 4, 1).AddHours(24.0 * s);
    }
    Data.AmbientTemp.ReDim(2);
    // Each step starts at 15, so the 2 typed below can be told from a value that was kept or
    // restored.
    for (int s = 0; s <= 2; ++s) Data.AmbientTemp(s) = 15;
    WindowRegistry& windows = main->Windows();
    main->show();
    auto* list = windows.Open<frmAmbientList>(
        "frmAmbientList", [&] { return new frmAmbientList(Data, platform, windows, windows.Owner()); });
    GridEdit* grid = list->Grid();
    // Row 1, column 5 shows AmbientTemp(1). The edit box opens with the typed character 2, and
    // FinishEdit takes it over as 2.0, shown as 2.00.
    grid->setCurrentCell(1, 5);
    grid->ShowEditBox(U'2');
    ASSERT_TRUE(grid->FinishEdit());
    // The typed value is in Data as soon as the cell is finished, before the list is confirmed.
    // Dropping it therefore means putting the 15 back, not just closing the window.
    ASSERT_EQ(Data.AmbientTemp(1), 2.0);
    const std::string question = InputWindow::Question("外気温", "O K", InputWindow::Ending);
    // The checks handed over say what a refused end must leave: the list open, and the typed 2
    // both in its cell and in memory.
    EachWayAsksAndKeepsTheProgram(*main, platform, question, endCount, [&] {
        ASSERT_TRUE(windows.IsOpen("frmAmbientList"));
        EXPECT_EQ(grid->CellText(1, 5), "2.00");
        EXPECT_EQ(Data.AmbientTemp(1), 2.0);
    });
    platform.AnswerQuestion(true);
    main->close();
    // Only the confirmed end has been counted; none of the refused ones before it reached the
    // handler.
    EXPECT_EQ(endCount, 1);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(windows.IsOpen("frmAmbientList"));
    EXPECT_EQ(Data.AmbientTemp(1), 15.0);
    // The first list has been deleted by now, so list is set anew, and grid, which pointed into
    // the old window, must not be used from here on.
    list = windows.Open<frmAmbientList>(
        "frmAmbientList", [&] { return new frmAmbientList(Data, platform, windows, windows.Owner()); });
    EXPECT_EQ(list->Grid()->CellText(1, 5), "15.00");
    // Nothing typed since: the end asks nothing more.
    platform.Questions.clear();
    // The list is open again but untouched, so this end is counted at once as the second.
    Click("mnuFileEnd");
    EXPECT_TRUE(platform.Questions.empty());
    EXPECT_EQ(endCount, 2);
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
}

TEST_F(frmMDImainTest, HelpCommands) {
    Click("mnuHelpDisp");
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "この機能は、現在サポ－トされておりません。");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::None);
    EXPECT_EQ(platform.Messages[0].Title, "");

    Click("mnuWebPage");
    Click("mnuMail");
    ASSERT_EQ(platform.ShellOpened.size(), 2u);
    EXPECT_EQ(platform.ShellOpened[0], Data.AppPath + "/support.html");
    EXPECT_EQ(platform.ShellOpened[1], std::string("mailto:") + SupportMailAddress);
    EXPECT_TRUE(platform.FileDialogs.empty()) << "no help command needs a project";
    EXPECT_TRUE(Data.ProjectBase.empty());
    EXPECT_EQ(platform.Messages.size(), 1u) << "a page or a mail program opened says nothing";
}

// On a desktop without a browser or a mail program each support command
// says so once, with the page or the address to take by hand.
TEST_F(frmMDImainTest, SupportCommandsThatTheDesktopCannotOpenSaySo) {
    // A fixed folder lets the table below spell out the whole path and message.
    Data.AppPath = "/opt/thermal-stress";
    platform.DesktopOpens = false;
    struct Case {
        const char* Item;
        std::string Opened;
        std::string Message;
    } cases[] = {
        {"mnuWebPage", "/opt/thermal-stress/support.html",
         "Webブラウザを起動できませんでした。\r次のファイルをブラウザで開いて、サポートページをご覧ください。\r"
         "/opt/thermal-stress/support.html"},
        {"mnuMail", std::string("mailto:") + SupportMailAddress,
         std::string("メールソフトを起動できませんでした。\rお問い合わせは、次のアドレスへメールでお送りください。\r") +
             SupportMailAddress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        platform.Messages.clear();
        platform.ShellOpened.clear();
        Click(c.Item);
        // The platform notes the attempt even though it fails, so exactly one entry also shows
        // that the command does not try again.
        EXPECT_EQ(platform.ShellOpened, std::vector<std::string>{c.Opened});
        ASSERT_EQ(platform.Messages.size(), 1u);
        EXPECT_EQ(platform.Messages[0].Text, c.Message);
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    }
}

TEST_F(frmMDImainTest, WindowsOpenOnceAndComeForward) {
    // The buttons are named by solver code, so code 1 has to show as optT_1.
    Data.ThermalSolver = 1;
    Click("mnuOption");
    auto* options = main->Windows().Find<frmOption>("frmOption");
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    EXPECT_TRUE(options->isWindow());
    EXPECT_EQ(options->parentWidget(), main.get()) << "owned by the main window";
    EXPECT_TRUE(options->findChild<QAbstractButton*>("optT_1")->isChecked());

    // Changed behind the open window: if the second click loaded it again, optT_2 would be checked
    // instead of optT_1.
    Data.ThermalSolver = 2;
    Click("mnuOption");
    EXPECT_EQ(main->Windows().Find<frmOption>("frmOption"), options) << "the same window";
    EXPECT_TRUE(options->findChild<QAbstractButton*>("optT_1")->isChecked()) << "not loaded again";

    options->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(main->Windows().IsOpen("frmOption"));
    Click("mnuOption");
    // The pointer to the deleted window is of no use any more, so the new one is looked up by
    // name.
    options = main->Windows().Find<frmOption>("frmOption");
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->findChild<QAbstractButton*>("optT_2")->isChecked()) << "a closed window loads afresh";

    Click("mnuHelpVersion");
    auto* about = main->Windows().Find<frmVersion>("frmVersion");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->windowTitle().isEmpty());
    auto* charts = about->findChild<QLabel*>("lblCharts");
    ASSERT_NE(charts, nullptr);
    // Only fragments are compared, which leaves the wording around them free to change.
    EXPECT_TRUE(charts->text().contains("rnrm.dat"));
    EXPECT_TRUE(charts->text().contains(QString::fromUtf8("独自の有限要素解析")));
    EXPECT_TRUE(charts->text().contains(QString::fromUtf8("近似値")));
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(frmMDImainTest, AttachedCommandsRunInsideTheirTrap) {
    // Both commands throw the same type, and the trap decides the wording: FileDialog shows the
    // plain text of the error, RunTimeError its number as well, 32755 for a cancelled dialog.
    main->SetCommand("mnuThermalMesh", Trap::FileDialog, [] { throw RunTimeError(Err::FileNotFound); });
    main->SetCommand("mnuStep", Trap::RunTimeError, [] { throw RunTimeError(Err::Cancelled); });
    // Enables every work-flow item, so that none of the three clicks falls on one that the
    // start-up state has switched off.
    Data.WorkFlow.AfterFileOpen();
    Click("mnuThermalMesh");
    Click("mnuStep");
    Click("mnuFEMThermalContour");  // no command yet: nothing happens
    // Three clicks, two messages: the item without a command adds none.
    ASSERT_EQ(platform.Messages.size(), 2u);
    EXPECT_EQ(platform.Messages[0].Text, "ファイルが見つかりません。");
    EXPECT_EQ(platform.Messages[1].Text, "Error Number =  32755\rCancel was selected.");
}

TEST_F(frmMDImainTest, MenuMirrorsTheWorkFlowStates) {
    // Compared with the start-up state, a finished block mesh adds just mnuInitialTemp to the
    // three mesh items.
    Data.WorkFlow.BlockMeshFinished();
    EXPECT_EQ(EnabledWorkFlowItems(),
              (std::vector<std::string>{"mnuThermalMesh", "mnuInitialTemp", "mnuFEMMesh", "mnuCPMMesh"}));
    Data.WorkFlow.CPMFixConditionOpened();
    EXPECT_TRUE(main->MenuItem("mnuCPMCalcStart")->isEnabled());

    // Destroys the window and its menu while Data lives on. The next change of state must no
    // longer reach the deleted actions.
    main.reset();
    Data.WorkFlow.AfterFileOpen();  // the model outlives its window without harm
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuLift));
}

}  // namespace
