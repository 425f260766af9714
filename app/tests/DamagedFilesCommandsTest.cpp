// Damaged project files through the commands of "解析結果", as a user meets
// them: each file as its writer leaves it, then damaged (an edited value, a
// cut, a named pipe in its place), loaded by the command that reads it.
// Each gives exactly one message, naming the file and the line where the
// reading broke and then the command that writes the file anew, and opens
// no window: nothing of a damaged file is drawn.  The result window and the
// time history give the same answer for the same file.
#include "app/HistoryCommands.h"
#include "app/ResultCommands.h"
#include "app/frmMDImain.h"
#include "history/frmTimeHistory.h"
#include "platform/NumberFormat.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/Shots.h"
#include "platform/QtPlatform.h"
#include "results/Pic.h"
#include "results/frmStepSelect.h"
#include "results/tests/ResultProject.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace result_files;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The line (from 1) of the first or last place of `part`, and the text with
// it replaced there.
int LineOf(const std::string& text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}
struct Damaged {
    std::string Text;
    int Line = 0;
};
Damaged Replaced(const std::string& text, const std::string& part, const std::string& by, bool last = false) {
    const std::size_t at = last ? text.rfind(part) : text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    if (at == std::string::npos) return {text, 0};
    return {std::string(text).replace(at, part.size(), by), LineOf(text, at)};
}
// The same text with its value field widened to hold `value` at its right.
std::string Padded(const std::string& field, const std::string& value) {
    return std::string(field.size() > value.size() ? field.size() - value.size() : 0, ' ') + value;
}

std::string Report(int number, const char* description, const std::string& file, int line, const std::string& remake) {
    std::string text = "Error Number =  " + std::to_string(number) + "\r" + description + "\r" + file;
    if (line > 0) text += " の " + std::to_string(line) + " 行目";
    if (!remake.empty()) text += "\r" + remake;
    return text;
}

// A deck a hand may edit: the field that broke it named as a work file's is.
std::string Named(const std::string& file, int line, const std::string& field, const std::string& item,
                  const std::string& kind, const std::string& remake) {
    return file + " の " + std::to_string(line) + " 行目「" + field + "」が「" + item + "」です。" + kind +
           "でなければなりません。\r" + remake;
}

const std::string kRemakeDeck = "「ＦＥＭ温度解析」→「温度解析デ－タの保存」で作成しなおしてください。";
const std::string kRemakeThermal = "「ＦＥＭ温度解析」→「温度解析」で作成しなおしてください。";
const std::string kRemakeStressDeck = "「ＦＥＭ応力解析」→「応力解析デ－タの保存」で作成しなおしてください。";
const std::string kRemakeStress = "「ＦＥＭ応力解析」→「ＦＥＭ温度応力解析」で作成しなおしてください。";
const std::string kRemakeSection = "「ＣＰＭ応力解析」→「メッシュ作成」で作成しなおしてください。";
const std::string kRemakeCP = "「ＣＰＭ応力解析」→「ＣＰＭ温度応力解析」で作成しなおしてください。";

class DamagedFilesCommandsTest : public ResultProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        ResultProjectTest::SetUp();
        WriteAll();
        main = std::make_unique<frmMDImain>(Data, platform);
        ConnectResultCommands(*main);
        ConnectHistoryCommands(*main, [](frmTimeHistory&) {});
    }
    void TearDown() override {
        main.reset();
        Settle();
    }

    // Chooses the item, with five seconds for its command to return: a
    // reading that waits for good fails the test instead of hanging it (a
    // writer then opens the project's FIFOs, which lets the reading go on).
    void Choose(const char* item) {
        bool done = false;
        std::thread release([&] {
            for (int i = 0; i < 50 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (done) return;
            ADD_FAILURE() << item << " waits";
            for (const char* e : {".tmp", ".dat", ".stp", ".fem", ".cst", ".sre", ".sdt", ".cm", ".csp"}) {
                const int fd = ::open(Path(e).c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
        });
        main->MenuItem(item)->trigger();
        done = true;
        release.join();
        Settle();
    }
    bool AnyWindow() const {
        return main->Windows().Find<Pic>("Pic") != nullptr ||
               main->Windows().Find<frmTimeHistory>("frmTimeHistory") != nullptr;
    }
    void CloseWindows() {
        if (Pic* pic = main->Windows().Find<Pic>("Pic")) pic->close();
        if (auto* graph = main->Windows().Find<frmTimeHistory>("frmTimeHistory")) graph->close();
        Settle();
    }

    std::unique_ptr<frmMDImain> main;
};

// Each damage in the files the pictures are drawn from, loaded by each
// command that reads the file: one message with the file, the line and the
// command that makes the file anew; no window.
TEST_F(DamagedFilesCommandsTest, EachDamagedFileGivesOneMessageNamingTheCommandThatWritesItAndNoWindow) {
    const auto files = AllFiles();
    const std::string dat = files.at(".dat"), sdt = files.at(".sdt"), cm = files.at(".cm"), tmp = files.at(".tmp"),
                      fem = files.at(".fem"), cst = files.at(".cst"), sre = files.at(".sre");
    const std::string temperature = FormatNumber(TempOf(1, 0), "0.000E+00");
    const std::string stress = FormatNumber(StressOf(1, 1), "#.00E+00");
    // Node 5 (x 500, y 400) of the last stage of the decks; of the section (x 0, y 400).
    const std::string datNode5 = "         5     500.0     400.0", cmNode5 = "         5       0.0     400.0";
    const Damaged x20 = Replaced(dat, datNode5, "         5 100000000000000000000.0     400.0", true);
    const Damaged sdtX306 = Replaced(sdt, datNode5, "         5    1E+306     400.0", true);
    const Damaged cmX306 = Replaced(cm, cmNode5, "         5    1E+306     400.0");
    const Damaged tmp39 = Replaced(tmp, temperature, Padded(temperature, "1.000E+39"));
    const Damaged tmp99 = Replaced(tmp, temperature, Padded(temperature, "9.999E+99"));
    const Damaged fem39 = Replaced(fem, stress, Padded(stress, "1.00E+39"));
    const Damaged cst39 = Replaced(cst, stress, Padded(stress, "1.00E+39"));
    const std::string sreHalf = sre.substr(0, sre.rfind("\r\n", sre.size() / 2) + 2);  // cut at a line end
    const int sreLast = static_cast<int>(Lines(sreHalf).size());

    struct Case {
        const char* name;
        const char* extension;
        std::string text;
        std::vector<const char*> items;  // the commands that read the file
        std::string message;
    } cases[] = {
        {"a node's x 1E+20 in the last stage", ".dat", x20.Text, {"mnuFEMThermalContour", "mnuFEMThermalMesh"},
         Named("p.dat", x20.Line, "x 座標", "100000000000000000000.0", "-9999999.999 から 99999999.999 の数値", kRemakeDeck)},
        {"a node's x 1E+306", ".sdt", sdtX306.Text, {"mnuFEMStressColor", "mnuFEMStressDeformation"},
         Named("p.sdt", sdtX306.Line, "x 座標", "1E+306", "-9999999.999 から 99999999.999 の数値", kRemakeStressDeck)},
        {"a node's x 1E+306", ".cm", cmX306.Text, {"mnuCPMStressContour", "mnuCPMStressMesh"},
         Named("p.cm", cmX306.Line, "x 座標", "1E+306", "-9999999.999 から 99999999.999 の数値", kRemakeSection)},
        {"a temperature of 1E+39 °C", ".tmp", tmp39.Text, {"mnuFEMThermalContour", "mnuFEMThermalTimeHistory"},
         Report(6, "Overflow", "p.tmp", tmp39.Line, kRemakeThermal)},
        {"a temperature of 9.999E+99 °C", ".tmp", tmp99.Text, {"mnuFEMThermalContour", "mnuFEMThermalTimeHistory"},
         Report(6, "Overflow", "p.tmp", tmp99.Line, kRemakeThermal)},
        {"a stress of 1E+39", ".fem", fem39.Text, {"mnuFEMStressCrackIndexContour", "mnuFEMStressTimeHistory"},
         Report(6, "Overflow", "p.fem", fem39.Line, kRemakeStress)},
        {"a CP stress of 1E+39", ".cst", cst39.Text, {"mnuCPMStressContour", "mnuCPMStressTimeHistory"},
         Report(6, "Overflow", "p.cst", cst39.Line, kRemakeCP)},
        {"cut to half", ".sre", sreHalf, {"mnuFEMStressColor"},
         Report(62, "Input past end of file", "p.sre", sreLast, kRemakeStress)},
    };
    std::string shown;  // the message of the first case, as the command showed it
    for (const Case& c : cases) {
        Write(c.extension, c.text);
        for (const char* item : c.items) {
            SCOPED_TRACE(std::string(c.extension) + " " + c.name + " via " + item);
            platform.Messages.clear();
            Choose(item);
            if (shown.empty() && !platform.Messages.empty()) shown = platform.Messages[0].Text;
            EXPECT_EQ(platform.OnlyMessage(), c.message);
            EXPECT_EQ(platform.Messages.empty() ? MsgIcon::None : platform.Messages[0].Icon, MsgIcon::Exclamation);
            EXPECT_FALSE(AnyWindow()) << "a window of a damaged file";
            EXPECT_FALSE(platform.Busy);
            CloseWindows();
        }
        Write(c.extension, files.at(c.extension));
    }
    // The project as written reads whole again.
    platform.Messages.clear();
    Choose("mnuFEMThermalContour");
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_TRUE(AnyWindow());

    if (std::getenv("TSA_SHOTS") != nullptr) {
        std::unique_ptr<QMessageBox> box(NewMessageBox(shown, MsgIcon::Exclamation, "", nullptr));
        Shot(box.get(), "damaged-mesh-message");
    }
}

// A named pipe where a result or deck file should be: refused at once with
// the file error naming it, by the result window, the time history and the
// pre-check of every command; nothing waits for a writer.
TEST_F(DamagedFilesCommandsTest, AFIFOInPlaceOfAFileIsRefusedAtOnce) {
    std::string shown;
    for (const auto& [extension, items] :
         std::vector<std::pair<const char*, std::vector<const char*>>>{
             {".tmp", {"mnuFEMThermalContour", "mnuFEMThermalTimeHistory"}},
             {".dat", {"mnuFEMThermalContour", "mnuFEMThermalTimeHistory"}},
             {".fem", {"mnuFEMStressCrackIndexContour", "mnuFEMStressTimeHistory"}}}) {
        Remove(extension);
        ASSERT_EQ(::mkfifo(Path(extension).c_str(), 0600), 0);
        for (const char* item : items) {
            SCOPED_TRACE(std::string(extension) + " via " + item);
            platform.Messages.clear();
            Choose(item);
            if (shown.empty() && !platform.Messages.empty()) shown = platform.Messages[0].Text;
            EXPECT_EQ(platform.OnlyMessage(), Report(75, "Path/File access error", std::string("p") + extension, 0, ""));
            EXPECT_FALSE(AnyWindow());
            CloseWindows();
        }
        Remove(extension);
        Write(extension, AllFiles().at(extension));
    }
    if (std::getenv("TSA_SHOTS") != nullptr) {
        std::unique_ptr<QMessageBox> box(NewMessageBox(shown, MsgIcon::Exclamation, "", nullptr));
        Shot(box.get(), "fifo-message");
    }
}

// A damaged schedule or section step window: one message, and neither the
// step window nor the result window opens on it.
TEST_F(DamagedFilesCommandsTest, ADamagedStepListOpensNoWindow) {
    const auto files = AllFiles();
    const std::string stp = files.at(".stp"), csp = files.at(".csp");
    const std::string stpStep5 = Lines(stp).at(4 + 2 + 5);
    struct Case {
        const char* name;
        const char* extension;
        const char* item;
        std::string text;
        std::string message;
    } cases[] = {
        {"lift count 0", ".stp", "mnuFEMThermalContour", "    0" + stp.substr(5),
         Named("p.stp", 1, "リフト数", "0", "1 から 20 の整数", kRemakeDeck)},
        {"step count lowered", ".stp", "mnuFEMStressColor", Replaced(stp, "\r\n    8\r\n", "\r\n    7\r\n").Text,
         Named("p.stp", static_cast<int>(Lines(stp).size()), "最後のステップの後", "8", "空欄", kRemakeDeck)},
        {"step 5 numbered 6", ".stp", "mnuFEMThermalContour", Replaced(stp, stpStep5, "    6" + stpStep5.substr(5)).Text,
         Named("p.stp", 4 + 2 + 6, "ステップ番号", "6", "5", kRemakeDeck)},
        {"a step appended", ".stp", "mnuFEMThermalContour", stp + Lines(stp).back() + "\r\n",
         Named("p.stp", static_cast<int>(Lines(stp).size()) + 1, "最後のステップの後", "8", "空欄", kRemakeDeck)},
        {"step 3 numbered 4", ".csp", "mnuCPMStressContour", Replaced(csp, "\r\n    3 ", "\r\n    4 ").Text,
         Named("p.csp", 5, "ステップ番号", "4", "3", kRemakeSection)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.extension) + " " + c.name);
        // Damaged under an open window: its step window does not open.
        platform.Messages.clear();
        Choose(c.item);
        Pic* pic = main->Windows().Find<Pic>("Pic");
        ASSERT_NE(pic, nullptr);
        EXPECT_TRUE(platform.Messages.empty());
        Write(c.extension, c.text);
        QAction* select = pic->findChild<QAction*>("mnuStepSelect");
        ASSERT_NE(select, nullptr);
        select->trigger();
        Settle();
        EXPECT_EQ(platform.OnlyMessage(), c.message);
        EXPECT_EQ(pic->findChild<QWidget*>("frmStepSelect"), nullptr) << "a step window of a damaged list";
        CloseWindows();
        // Damaged before the command: it opens no window.
        platform.Messages.clear();
        Choose(c.item);
        EXPECT_EQ(platform.OnlyMessage(), c.message);
        EXPECT_FALSE(AnyWindow()) << "a window over a damaged list";
        CloseWindows();
        Write(c.extension, files.at(c.extension));
    }
}

}  // namespace
