// The ten picture commands of "解析結果", chosen on the main window.
#include "app/ResultCommands.h"
#include "app/frmMDImain.h"
#include "platform/QImageCanvas.h"
#include "platform/testing/PixelCount.h"
#include "platform/testing/QtTestApp.h"
#include "results/Pic.h"
#include "results/tests/ResultProject.h"

#include "project/FieldFormat.h"
#include "results/ResultView.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

#include <string>
#include <vector>

namespace {


// Fixture that drives the picture commands as a user would, through the main window's menu
// actions, and then inspects the Pic window that the main window keeps registered. Data, platform
// and the file helpers are inherited, so a test usually writes the result files first and chooses
// a command afterwards.
class ResultCommandsTest : public ResultProjectTest {
protected:
    // Runs before the first test of the suite, since Qt needs its application object to exist
    // before a widget is constructed.
    static void SetUpTestSuite() { TestApplication(); }

    // The inherited set-up comes first because the main window is built on Data and platform. The
    // commands are connected last, as they need the window, and must be connected before a test
    // calls Choose().
    void SetUp() override {
        ResultProjectTest::SetUp();
        main = std::make_unique<frmMDImain>(Data, platform);
        ConnectResultCommands(*main);
    }
    // Resetting the pointer here destroys the main window while the Data and platform it was given
    // still exist; Settle() follows so nothing of that window is left pending for the next test.
    void TearDown() override {
        main.reset();
        Settle();
    }

    // The item name must exist in the menu, because the result of MenuItem() is dereferenced
    // unchecked. Settling is part of the choice, so the assertions that follow see the state after
    // the command has run its course.
    void Choose(const char* item) {
        main->MenuItem(item)->trigger();
        Settle();
    }
    // Looks the window up anew at each call, so a null result means that no picture window is
    // registered at that moment. A pointer kept from an earlier call says nothing about that.
    Pic* Window() const { return main->Windows().Find<Pic>("Pic"); }
    // Pixels of that colour in the open window's picture.
    int CountOf(Color c) const { return PixelCount(Window()->Canvas().Image(), c); }

    // Held by pointer so that SetUp() can build it after the application object exists and
    // TearDown() can choose the moment it goes.
    std::unique_ptr<frmMDImain> main;
};

TEST_F(ResultCommandsTest, EachCommandStoresItsWordAndOpensTheWindowLoadedForIt) {
    WriteAll();
    for (const PictureCommand& command : PictureCommands) {
        SCOPED_TRACE(command.Item);
        // Set again in each pass, so a command that overwrote the history mode would be caught
        // under its own name in the trace.
        Data.HistoryMode = "Temperature";
        Choose(command.Item);
        EXPECT_EQ(Data.DisplayMode, command.Word);
        EXPECT_EQ(Data.HistoryMode, "Temperature");
        Pic* pic = Window();
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->LoadedMode(), command.Word);
        EXPECT_TRUE(pic->isVisible());
        // Closing the window makes the next pass open a new one. Without it, the later commands
        // would test the reload of an existing window instead.
        pic->close();
        Settle();
        EXPECT_EQ(Window(), nullptr);
    }
    EXPECT_TRUE(platform.FileDialogs.empty()) << "a project is named";
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(ResultCommandsTest, WithoutAProjectTheOpenDialogNamesOneAndACancelOpensNothing) {
    WriteAll();
    const std::string base = Data.ProjectBase;
    // An empty project base is what makes the command ask for a file. The old value was copied
    // first because the second half of the test answers with it.
    Data.ProjectBase.clear();
    // Dialog answers are scripted before the command is chosen, since the dialog asks for its
    // answer while the command runs.
    platform.CancelFile();
    Choose("mnuFEMThermalContour");
    ASSERT_EQ(platform.FileDialogs.size(), 1u);
    EXPECT_EQ(platform.FileDialogs[0].Request.Kind, FileDialogKind::Open);
    EXPECT_EQ(platform.FileDialogs[0].Request.Title, "ファイル名を入力してください。");
    EXPECT_EQ(platform.FileDialogs[0].Filter, "デ－タ(*.dat)|*.dat");
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "ファイルを選んでください。");
    EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
    EXPECT_EQ(Window(), nullptr);

    // The cancel left the base empty, so this command asks a second time. The answer ends in
    // ".sdt", the extension its filter offers, and the stored base is that path without those four
    // characters.
    platform.AnswerFile(base + ".sdt");
    Choose("mnuFEMStressArrow");
    EXPECT_EQ(platform.FileDialogs[1].Filter, "デ－タ(*.sdt)|*.sdt");
    EXPECT_EQ(Data.ProjectBase, base);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->LoadedMode(), "FEMStressArrow");
}

TEST_F(ResultCommandsTest, ACommandForAnotherModeReloadsTheWindowWhereItStands) {
    WriteAll();
    Choose("mnuFEMThermalContour");
    // A QPointer turns null when its object is deleted, so the later comparison with Window()
    // detects a window that was destroyed and replaced, which a plain pointer could not do
    // reliably.
    QPointer<Pic> pic = Window();
    ASSERT_TRUE(pic);
    pic->setGeometry(130, 90, 700, 520);
    Settle();
    // The geometry is read back after settling instead of being compared with 130, 90, 700, 520,
    // because a window system may adjust what was asked for.
    const QRect placed = pic->geometry();
    // What the temperature window holds beyond its files: the step window,
    // an all-period choice, numbers, magnification, zoom.
    pic->mnuStepSelect_Click();
    Settle();
    ASSERT_NE(pic->findChild<QWidget*>("frmStepSelect"), nullptr);
    Data.MaxViewKind = "Temparature";
    pic->Item("mnuPlotNodalNo")->trigger();
    // The magnification command asks for a number, so its answer has to be queued before the
    // click. The factor must differ from 1.0, or the reset checked further down would prove
    // nothing.
    platform.AnswerInput("2");
    pic->mnuMagnification_Click();
    // Any zoom other than the 1.3 expected after the mode change would serve; the same goes for
    // the pan, which must come back to 0.
    Data.ZoomX = 0.65;
    Data.PanX = 40;
    ASSERT_FALSE(pic->Item("mnuMonochrome")->isVisible());
    const int drawings = pic->DrawingCount();

    Choose("mnuFEMStressDeformation");
    ASSERT_EQ(Window(), pic.data()) << "the same window";
    EXPECT_EQ(pic->LoadedMode(), "FEMStressDeformation");
    EXPECT_EQ(pic->geometry(), placed) << "where it stood, at its size";
    // Gathers the extensions in the order the files were read, for example ".sdt" from a path
    // ending in "p.sdt". Searching from the right keeps a dot in a directory name from being taken
    // for the extension.
    std::vector<std::string> read;
    for (const ReaderRun& run : pic->View().Runs) {
        read.push_back(run.Path.substr(run.Path.rfind('.')));
        EXPECT_EQ(run.Outcome, ReadOutcome::Whole) << run.Path;
    }
    EXPECT_EQ(read, (std::vector<std::string>{".sdt", ".dis"}));
    EXPECT_GT(pic->DrawingCount(), drawings) << "drawn at once";
    EXPECT_EQ(pic->windowTitle().toStdString(), "ＦＥＭ応力解析（変形図） - p");
    // The items of the new mode: monochrome again, the step choice alone.
    EXPECT_TRUE(pic->Item("mnuMonochrome")->isVisible());
    EXPECT_TRUE(pic->Item("mnuStepSelect")->isVisible());
    EXPECT_FALSE(pic->Item("mnuStepMaxTemp")->isVisible());
    EXPECT_FALSE(pic->Item("mnuPlotNodalNo")->isChecked());
    EXPECT_EQ(pic->Options().PicFactor, 1.0);
    EXPECT_TRUE(Data.MaxViewKind.empty());
    EXPECT_EQ(Data.ZoomX, 1.3);
    EXPECT_EQ(Data.PanX, 0.0);
    // The step window is looked for after one more Settle(), which leaves room for a deletion that
    // is still queued once the command has returned.
    Settle();
    EXPECT_EQ(pic->findChild<QWidget*>("frmStepSelect"), nullptr) << "the old mode's step window closed";
    // Colour index 5 marks the deformed mesh. The count of 0 after switching to the plain mesh is
    // the counter-check that the colour does not come from something both pictures share.
    EXPECT_GT(CountOf(IndexColor(Data, 5)), 0) << "the deformed mesh";

    // Back to a mesh mode: the step menus go, the magnification too.
    Choose("mnuFEMStressMesh");
    EXPECT_EQ(pic->LoadedMode(), "FEMStressMesh");
    EXPECT_FALSE(pic->Item("mnuStep")->isVisible());
    EXPECT_FALSE(pic->Item("mnuMagnification")->isVisible());
    EXPECT_EQ(CountOf(IndexColor(Data, 5)), 0);
    EXPECT_TRUE(platform.Messages.empty());
}

// The same command again: forward only while nothing of the window's files
// changed; a file written since has them all read again in place, with
// what the user set kept; one gone gives its one message and a caption
// that says the window shows the earlier run, until they read whole again.
TEST_F(ResultCommandsTest, TheSameModeReadsItsFilesAgainOnlyWhenOneChanged) {
    using namespace result_files;
    WriteAll();
    Choose("mnuFEMThermalContour");
    Pic* pic = Window();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->windowTitle().toStdString(), "ＦＥＭ温度解析　温度分布 - p");
    const int drawings = pic->DrawingCount();
    // QImage shares its pixels between copies; copy() makes the reference independent of later
    // painting on the canvas.
    const QImage before = pic->Canvas().Image().copy();
    Choose("mnuFEMThermalContour");
    EXPECT_EQ(Window(), pic);
    EXPECT_FALSE(pic->FilesChanged());
    EXPECT_EQ(pic->DrawingCount(), drawings) << "not drawn again";
    EXPECT_EQ(pic->Canvas().Image(), before);
    EXPECT_TRUE(platform.Messages.empty());

    // What the user set: the step, the all-period view with its list, zoom.
    Data.DisplayStep = 5;
    pic->mnuStepMax_Click("Temparature");
    Settle();
    // Tracks the list so that its survival can be checked after the reload: the pointer would be
    // null had the window been closed and deleted.
    QPointer<QWidget> list = pic->findChild<QWidget*>("frmMaxList");
    ASSERT_FALSE(list.isNull());
    Data.ZoomX = 0.65;
    Data.PanX = 40;

    // A new run's temperatures, written as the analysis writes them: a new
    // file put in the old one's place.
    auto warmer = [](int n, int k) { return TempOf(n, k) + 5; };
    // The new run adds 5 to each temperature, so the value for node 3 at step 6 tells the two runs
    // apart: TempOf(3, 6) + 5 after this reload, plain TempOf(3, 6) once the original files are
    // back.
    ReplaceFile(".tmp", TemperatureFile(TwoLifts(), warmer));
    EXPECT_TRUE(pic->FilesChanged());
    Choose("mnuFEMThermalContour");
    ASSERT_EQ(Window(), pic);
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_FALSE(pic->FilesChanged());
    EXPECT_EQ(pic->View().NodeTemp.At(3, 6), warmer(3, 6)) << "the new run's values";
    EXPECT_GT(pic->DrawingCount(), drawings);
    EXPECT_EQ(Data.DisplayStep, 5);
    EXPECT_EQ(Data.MaxViewKind, "Temparature");
    EXPECT_EQ(Data.ZoomX, 0.65);
    EXPECT_EQ(Data.PanX, 40.0);
    EXPECT_FALSE(list.isNull()) << "the extreme list stays open";
    EXPECT_EQ(pic->windowTitle().toStdString(), "ＦＥＭ温度解析　温度分布 - p");

    // A file gone: one message; the window stays on the earlier run.
    Remove(".mtp");
    // The temperatures in ".tmp" are still there, but one missing file is enough to refuse the
    // reload, and the values already held must stay.
    Choose("mnuFEMThermalContour");
    EXPECT_EQ(platform.OnlyMessage(),
              "ファイルが見つかりません。\rp.mtp\r「ＦＥＭ温度解析」→「温度解析」で作成してください。");
    ASSERT_EQ(Window(), pic);
    EXPECT_TRUE(pic->ShowsEarlierRun());
    EXPECT_EQ(pic->windowTitle().toStdString(), "ＦＥＭ温度解析　温度分布 - p（前回の計算結果）");
    EXPECT_EQ(pic->View().NodeTemp.At(3, 6), warmer(3, 6));
    // ... also at a redraw of the all-period picture, which keeps the caption.
    pic->DrawPicture();
    EXPECT_EQ(pic->windowTitle().toStdString(), "ＦＥＭ温度解析　温度分布 - p（前回の計算結果）");

    // Back: read again, the mark gone.
    platform.Messages.clear();
    // Writes the complete original set, which also undoes the warmer temperatures, not just the
    // removed file.
    WriteAll();
    Choose("mnuFEMThermalContour");
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_FALSE(pic->ShowsEarlierRun());
    EXPECT_EQ(pic->windowTitle().toStdString(), "ＦＥＭ温度解析　温度分布 - p");
    EXPECT_EQ(pic->View().NodeTemp.At(3, 6), TempOf(3, 6));
}

TEST_F(ResultCommandsTest, AMissingFileGivesOneMessageNamingItsCommandAndNoWindow) {
    // Pairs a missing extension with a command that reads it and the menu path that produces it.
    // The contour appears twice because it needs both ".tmp" and ".mtp".
    const struct {
        const char* Missing;
        const char* Item;
        const char* Line;  // the message's last line
    } cases[] = {
        {".dat", "mnuFEMThermalMesh", "「ＦＥＭ温度解析」→「温度解析デ－タの保存」で作成してください。"},
        {".tmp", "mnuFEMThermalContour", "「ＦＥＭ温度解析」→「温度解析」で作成してください。"},
        {".mtp", "mnuFEMThermalContour", "「ＦＥＭ温度解析」→「温度解析」で作成してください。"},
        {".sdt", "mnuFEMStressColor", "「ＦＥＭ応力解析」→「応力解析デ－タの保存」で作成してください。"},
        {".dis", "mnuFEMStressDeformation", "「ＦＥＭ応力解析」→「ＦＥＭ温度応力解析」で作成してください。"},
        {".fmx", "mnuFEMStressCrackIndexContour", "「ＦＥＭ応力解析」→「ＦＥＭ温度応力解析」で作成してください。"},
        {".cm", "mnuCPMStressMesh", "「ＣＰＭ応力解析」→「メッシュ作成」で作成してください。"},
        {".cmx", "mnuCPMStressContour", "「ＣＰＭ応力解析」→「ＣＰＭ温度応力解析」で作成してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        // Restores what the previous case removed, so exactly one file is missing in each pass and
        // the message can name no other.
        WriteAll();
        Remove(c.Missing);
        platform.Messages.clear();
        Choose(c.Item);
        ASSERT_EQ(platform.Messages.size(), 1u) << platform.MessageTexts().front();
        EXPECT_EQ(platform.Messages[0].Text, std::string("ファイルが見つかりません。\rp") + c.Missing + "\r" + c.Line);
        EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
        EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
        EXPECT_EQ(Window(), nullptr);
        // Window() sees registered windows alone; searching the main window's children also finds
        // a Pic that was constructed but not registered or shown.
        EXPECT_TRUE(main->findChildren<Pic*>().isEmpty()) << "nothing made and hidden";
        EXPECT_FALSE(platform.Busy);
    }
}

TEST_F(ResultCommandsTest, AReloadThatFailsLeavesTheWindowAsItWasWithOneMessage) {
    WriteAll();
    Choose("mnuFEMThermalContour");
    Pic* pic = Window();
    ASSERT_NE(pic, nullptr);
    const QImage before = pic->Canvas().Image().copy();
    const int drawings = pic->DrawingCount();
    const QString caption = pic->windowTitle();

    // A file missing, then one cut short: each one message, the window
    // still the temperature contour, not redrawn.
    Remove(".sre");
    Choose("mnuFEMStressColor");
    EXPECT_EQ(platform.OnlyMessage(),
              "ファイルが見つかりません。\rp.sre\r「ＦＥＭ応力解析」→「ＦＥＭ温度応力解析」で作成してください。");
    // Cleared so that the count below belongs to the second failure.
    platform.Messages.clear();
    WriteAll();
    const std::string fmx = AllFiles().at(".fmx");
    // Keeps the first half of the file, so it opens normally and the reading runs out of data
    // partway. This failure comes later than a missing file and must still leave the old picture's
    // data untouched.
    Write(".fmx", fmx.substr(0, fmx.size() / 2));
    Choose("mnuFEMStressColor");
    ASSERT_EQ(platform.Messages.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the text is left open.
    EXPECT_EQ(platform.Messages[0].Text.rfind("Error Number =  62", 0), 0u) << platform.Messages[0].Text;
    ASSERT_EQ(Window(), pic);
    // The stored word differs from the menu item's name: mnuFEMThermalContour loads the mode
    // "FEMThermalColor".
    EXPECT_EQ(pic->LoadedMode(), "FEMThermalColor");
    EXPECT_TRUE(pic->View().NodeTemp.IsAllocated());
    EXPECT_EQ(pic->windowTitle(), caption);
    EXPECT_EQ(pic->DrawingCount(), drawings);
    EXPECT_EQ(pic->Canvas().Image(), before);
    EXPECT_FALSE(platform.Busy);
}

TEST_F(ResultCommandsTest, ViewingTheStressMeshLeavesUnsavedSupportsAndMaterials) {
    WriteAll();
    // These values stand for input typed but not yet saved, and are set to differ from what the
    // mesh files hold. The view reads the mesh into its own View().Mesh, and a reader that filled
    // Data instead would overwrite them.
    Data.FixNodeCount = 2;
    Data.FixNode(1) = 7;
    Data.FixNode(2) = 9;
    Data.FixFlag(1, 1) = 1;
    Data.MaterialCode(3) = 2;
    Data.ElementMaterial(3, 1) = 28000;
    Data.NodeCount = 3;
    Data.ElementCount = 1;
    Choose("mnuFEMStressMesh");
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->View().Mesh.Loaded);
    EXPECT_EQ(Data.FixNodeCount, 2);
    EXPECT_EQ(Data.FixNode(1), 7);
    EXPECT_EQ(Data.FixNode(2), 9);
    EXPECT_EQ(Data.FixFlag(1, 1), 1);
    EXPECT_EQ(Data.MaterialCode(3), 2);
    EXPECT_EQ(Data.ElementMaterial(3, 1), 28000);
    EXPECT_EQ(Data.NodeCount, 3);
    EXPECT_EQ(Data.ElementCount, 1);
}

}  // namespace
