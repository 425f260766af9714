// Every box of an input dialog that holds a number, through one table: a
// text that is not one number (letters, letters after the digits, a
// thousands comma, two points) is never read as 0 nor as the number it
// begins with.  OK refuses it with one
// message naming the box, the dialog stays open with everything typed and
// the box in focus, nothing is stored; the box corrected, OK goes on.  A
// dialog added with a number box belongs in the table.
#include "MainWindowRoad.h"
#include "WallSectionRoad.h"

#include "app/frmOption.h"
#include "app/frmVersion.h"
#include "cpmethod/frmCalcRNRM.h"
#include "cpmethod/frmExternal.h"
#include "cpmethod/frmRNRM.h"
#include "cpmethod/frmStrength.h"
#include "editor/frmConductivity.h"
#include "editor/frmInitialTemp.h"
#include "editor/frmMaterialInput.h"
#include "mesh/BlockMeshChain.h"
#include "mesh/frmBlock.h"
#include "mesh/frmCorner.h"
#include "mesh/frmInputDividedPoint.h"
#include "platform/Files.h"
#include "platform/GridEdit.h"
#include "platform/TextIO.h"
#include "platform/TypedNumber.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/MessageShots.h"
#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"
#include "project/RestraintCharts.h"
#include "schedule/frmAmbient.h"
#include "schedule/StepLists.h"
#include "schedule/frmLift.h"
#include "schedule/frmStep.h"
#include "stress/frmCoefficient.h"
#include "stress/frmCorrection.h"
#include "stress/frmFixedCondition.h"
#include "stress/frmManualInput.h"
#include "stress/frmStressMaterialInput.h"
#include "stress/tests/WindowTestSupport.h"
#include "thermal/frmHeatGeneration.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class TypedBoxesTest;
QLineEdit* TypingBox(QWidget* window, const char* name);

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fifteen fields of the cement composition, with the names their
// refusals give them.
std::vector<std::pair<const char*, const char*>> CompositionBoxes() {
    return {
        {"txtUnitCement", "単位粉体量(kg/m3)"}, {"txtWaterPowderRatio", "水粉体比(%)"},
        {"Text1_0", "アルミネ－トの鉱物組成"},   {"Text1_1", "フェライトの鉱物組成"},
        {"Text1_2", "エ－ライトの鉱物組成"},     {"Text1_3", "ビ－ライトの鉱物組成"},
        {"Text1_4", "二水石膏の鉱物組成"},       {"Text2_0", "セメントの粉体比率"},
        {"Text2_1", "高炉スラグの粉体比率"},     {"Text2_2", "フライアッシュの粉体比率"},
        {"Text2_3", "石灰石微粉末の粉体比率"},   {"Text3_0", "セメントの比表面積"},
        {"Text3_1", "高炉スラグの比表面積"},     {"Text3_2", "フライアッシュの比表面積"},
        {"Text3_3", "石灰石微粉末の比表面積"},
    };
}

// One box: the dialog it stands in, opened and filled so that its OK would
// go on; the refusal of letters in the box; whether OK went on (stored);
// a number the box takes.
struct NumberBox {
    const char* Window;
    const char* Box;
    std::function<QWidget*(TypedBoxesTest&)> Open;
    std::string Letters;
    std::function<bool(const TypedBoxesTest&)> Stored;
    const char* Good;
};

class TypedBoxesTest : public WindowTest {
public:
    using WindowTest::windows;

    // Nine nodes and four elements; the last band holds node 1 and element 1.
    // Two steps of a day from 1 April 2024, lift 1 placed then.
    void SetUp() override {
        SetDefaults(Data);
        ArrayIni(Data);
        for (const auto& file : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove(file);
        Data.ProjectBase = (folder.Path() / "boxes").string();
        Data.LiftEdited = 0;
        Data.NodeCount = 9;
        Data.ElementCount = 4;
        Data.NodeInBand.ReDim(Data.MaxNode);
        Data.NodePick.ReDim(Data.MaxNode);
        Data.FixCondition.ReDim(Data.MaxNode);
        Data.ElementInBand.ReDim(Data.MaxElement);
        Data.ElementPick.ReDim(Data.MaxElement);
        Data.ElementMaterial.ReDim(Data.ElementCount, Data.MaterialPropCount);
        Data.NodeInitialTemp.ReDim(Data.NodeCount);
        Data.NodeTempFixed.ReDim(Data.NodeCount);
        Data.ManualInputTable.ReDim(Data.MaxStep, 2);
        Data.ManualPatternNo = 1;
        Data.NodeInBand(1) = 1;
        Data.ElementInBand(1) = 1;
        Data.LiftCount = 1;
        Data.LiftDate.ReDim(2);
        Data.LiftDate(1) = DateTime::FromDate(2024, 4, 1);
        Data.LiftDate(2) = DateTime::FromDate(2024, 4, 3);
        Data.StepCount = 2;
        Data.CPMeshStepCount = 2;
        Data.StepHour.ReDim(2);
        Data.StepDate.ReDim(2);
        for (int s = 0; s <= 2; ++s) {
            Data.StepHour(s) = 24.0 * s;
            Data.StepDate(s) = Data.LiftDate(1).AddHours(24.0 * s);
        }
        Data.CurrentCoef.ReDim(6);
        Data.CurrentLift = 1;
    }
    // A grid window that took a cell asks before its values go: the cleanup
    // lets them go.
    void TearDown() override {
        if (main) {
            platform.ForgetScript();
            main.reset();
            Settle();
            RestoreWall();
        }
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &owner && window->isVisible()) {
                platform.AnswerQuestion(true);
                window->close();
            }
        platform.ForgetScript();
        ReleaseClosed();
    }

    // An entry of a list chosen as a user chooses it.
    static void Choose(QWidget* window, const char* list, int entry) {
        auto* combo = Control<QComboBox>(window, list);
        combo->setCurrentIndex(entry);
        emit combo->activated(entry);
    }
    static void Set(QWidget* window, const char* box, const char* text) {
        Control<QLineEdit>(window, box)->setText(QString::fromUtf8(text));
    }
    template <typename Window, typename Make>
    QWidget* OpenWindow(WindowName name, Make make) {
        QWidget* window = windows.Open<Window>(name, make);
        EXPECT_TRUE(Activate(window));
        return window;
    }

    QWidget* StressMaterial(int entry, int analysisType = 2) {
        Data.AnalysisType = analysisType;
        Data.InputMode = "StressMaterial";
        QWidget* window = OpenWindow<frmStressMaterialInput>(
            "frmStressMaterialInput", [this] { return new frmStressMaterialInput(Data, platform, windows); });
        Choose(window, "cboMaterialType", entry);  // a cement opens the coefficient dialog beside it
        EXPECT_TRUE(Activate(window));
        Set(window, entry == 0 ? "txtYoung" : "txtStrength", entry == 0 ? "20000" : "30");
        if (analysisType != 2) Set(window, "txtThick", "500");
        return window;
    }
    QWidget* CPStrength() {
        Data.InputMode = "Strength";
        QWidget* window =
            OpenWindow<frmStrength>("frmStrength", [this] { return new frmStrength(Data, platform, windows); });
        Choose(window, "cboMaterialType", 0);
        EXPECT_TRUE(Activate(window));
        Set(window, "txtStrength", "24");
        return window;
    }
    QWidget* Coefficients() {
        Data.CurrentCoef(1) = 4.5;
        Data.CurrentCoef(2) = 0.95;
        return OpenWindow<frmCoefficient>("frmCoefficient",
                                          [this] { return new frmCoefficient(Data, platform, windows); });
    }
    // Tokyo chosen; the ambient box typed in when `constant`.
    QWidget* Ambient(bool constant) {
        QWidget* window =
            OpenWindow<frmAmbient>("frmAmbient", [this] { return new frmAmbient(Data, platform, windows, &owner); });
        Choose(window, "cboPlace", 12);
        if (constant) Fill(Control<QLineEdit>(window, "txtAmbient"), "15");
        return window;
    }
    QWidget* Composition() {
        QWidget* window = OpenWindow<frmHeatGeneration>("frmHeatGeneration",
                                                        [this] { return new frmHeatGeneration(Data, platform); });
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) box->setText("10");
        Control<QRadioButton>(window, "Option1_1")->setChecked(true);
        return window;
    }
    QWidget* InitialTemp() {
        QWidget* window =
            OpenWindow<frmInitialTemp>("frmInitialTemp", [this] { return new frmInitialTemp(Data, platform); });
        Set(window, "txtTemperature", "20");
        return window;
    }
    QWidget* ThermalMaterial() {
        QWidget* window =
            OpenWindow<frmMaterialInput>("frmMaterialInput", [this] { return new frmMaterialInput(Data, platform); });
        Set(window, "txtProperty_0", "2.7");
        Set(window, "txtProperty_1", "2400");
        Set(window, "txtProperty_2", "1.15");
        return window;
    }
    QWidget* Lift() {
        QWidget* window = OpenWindow<frmLift>("frmLift", [this] { return new frmLift(Data, platform, windows); });
        Choose(window, "cboLiftNo", 1);
        Control<QDateEdit>(window, "DTPicker1")->setDate(QDate(2024, 4, 1));
        auto* cement = Control<QComboBox>(window, "cboCement");
        Choose(window, "cboCement", cement->findText(QString::fromUtf8("マニュアル入力")));
        Set(window, "txtFinalTemp", "40");
        Set(window, "txtRiseRate", "1.2");
        Set(window, "txtT0", "0.5");
        Set(window, "txtS", "0.8");
        return window;
    }
    // Ordinary cement, its content and placing temperature typed in the
    // editable lists: the rise's constants proposed from them.
    QWidget* LiftOfOrdinaryCement() {
        QWidget* window = OpenWindow<frmLift>("frmLift", [this] { return new frmLift(Data, platform, windows); });
        Choose(window, "cboLiftNo", 1);
        Control<QDateEdit>(window, "DTPicker1")->setDate(QDate(2024, 4, 1));
        Choose(window, "cboCement", 0);
        Fill(TypingBox(window, "cboCementKG"), "300");
        Fill(TypingBox(window, "cboConcreteTemp"), "20");
        return window;
    }
    QWidget* HeatTransfer() {
        // Side 1-2 of element 1 in the band.
        Data.HeatTransLift = 1;
        Data.EdgeInBand.ReDim(Data.MaxElement, 4);
        Data.EdgeMark.ReDim(Data.MaxElement, 4);
        Data.EdgeInBand(1, 0) = 2;
        Data.EdgeInBand(1, 1) = Data.EdgeInBand(1, 2) = 1;
        Data.ElementNode(1, 1) = 1;
        Data.ElementNode(1, 2) = 2;
        QWidget* window = OpenWindow<frmConductIn>(
            "frmConductIn", [this] { return new frmConductIn(Data, platform, windows); });
        Set(window, "txtConductivity_0", "14");
        return window;
    }

    // The block count, 2 as the last one given.
    QWidget* BlockCount() {
        Data.BlockCount = 2;
        BlockMeshChain chain;
        chain.ShowBlock = chain.ShowDrawArea = chain.ShowDividedPoint = chain.ReturnToDrawArea = [] {};
        chain.ShowCorner = [this] { ++cornersShown; };
        return OpenWindow<frmBlock>("frmBlock", [this, chain] { return new frmBlock(Data, platform, chain); });
    }
    QWidget* Steps() {
        return OpenWindow<frmStep>("frmStep", [this] { return new frmStep(Data, platform, windows); });
    }
    // The manual increments, opened from the step window as a user opens them.
    QWidget* ManualSteps() {
        Data.ElementLift.ReDim(Data.ElementCount);
        for (int e = 1; e <= Data.ElementCount; ++e) Data.ElementLift(e) = 1;
        const int placing[] = {2024, 4, 1};
        for (int k = 0; k < 3; ++k) Data.LiftData(1, k + 1) = placing[k];
        for (int n = 1; n <= 24; ++n) Data.StepInterval(n) = 12;  // half-day steps, as held
        QWidget* steps = Steps();
        Control<QDateEdit>(steps, "DTPicker1")->setDate(QDate(2024, 5, 1));
        Control<QPushButton>(steps, "cmdManual")->click();
        QWidget* window = windows.Find("frmTimeStepCreate");
        EXPECT_TRUE(window && Activate(window));
        return window;
    }
    QWidget* AmbientList() {
        Data.AmbientTemp.ReDim(Data.StepCount);
        return OpenWindow<frmAmbientList>(
            "frmAmbientList", [this] { return new frmAmbientList(Data, platform, windows, &owner); });
    }
    // The lists with the item their OK enables not yet enabled.
    QWidget* StepList() {
        Data.WorkFlow.Disable(WorkFlowItem::mnuAmbient);
        return OpenWindow<frmStepList>("frmStepList",
                                       [this] { return new frmStepList(Data, platform, windows, &owner); });
    }
    QWidget* TempRiseList() {
        Data.HeatRise.ReDim(Data.StepCount, Data.LiftCount);
        Data.WorkFlow.Disable(WorkFlowItem::mnuSaveTempDat);
        return OpenWindow<frmTempRiseList>("frmTempRiseList",
                                           [this] { return new frmTempRiseList(Data, platform, &owner); });
    }
    QWidget* Version() {
        return OpenWindow<frmVersion>("frmVersion", [this] { return new frmVersion(&owner); });
    }

    // The windows of the restraint: its charts those that ship, one lift,
    // its three coefficients typed.
    QWidget* Restraint() {
        Data.AppPath = ExecutableFolder();
        EXPECT_FALSE(LoadRestraintCharts(Data).has_value());
        QWidget* window =
            OpenWindow<frmRNRM>("frmRNRM", [this] { return new frmRNRM(Data, platform, windows); });
        for (int k = 0; k < 3; ++k) Fill(static_cast<frmRNRM*>(window)->Box(k, 0), "0.5");
        return window;
    }
    // The chart window of a wall, its ratios and the coefficients it shows typed.
    QWidget* RestraintCharts() {
        QWidget* restraint = Restraint();
        Click(Control<QPushButton>(restraint, "cmdCalcR_1"));
        QWidget* window = windows.Find("frmCalcRNRM");
        EXPECT_TRUE(window && Activate(window));
        Fill(Control<QLineEdit>(window, "txtLH"), "1.5");
        Fill(Control<QLineEdit>(window, "txtEcEr"), "10");
        for (int k = 0; k < 3; ++k) Fill(Control<QLineEdit>(window, ("txtRNRM_" + std::to_string(k)).c_str()), "0.33");
        return window;
    }
    QWidget* Correction() {
        QWidget* window = OpenWindow<frmCorrection>("frmCorrection", [this] { return new frmCorrection(Data, platform); });
        Data.YoungCorrection(1) = -77;
        return window;
    }
    QWidget* DirectInput() {
        Data.StepCounter = Data.StepCount;
        for (int s = 0; s <= Data.StepCount; ++s) Data.StepDateParts(s, 1) = 2024;
        QWidget* window =
            OpenWindow<frmManualInput>("frmManualInput", [this] { return new frmManualInput(Data, platform); });
        Data.ManualInputTable(1, 1) = Data.ManualInputTable(1, 2) = -77;
        return window;
    }
    // One block of 1000 x 500 mm.
    void OneBlock() {
        Data.BlockCount = 1;
        Data.BlockCorner.ReDim(1, 4, 2);
        const double corners[4][2] = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
        for (int k = 0; k < 4; ++k)
            for (int d = 0; d < 2; ++d) Data.BlockCorner(1, k + 1, d + 1) = corners[k][d];
        Data.DivCount.ReDim(1, 2);
        Data.DivLower.ReDim(1, 100, 2);
        Data.DivUpper.ReDim(1, 100, 2);
        Data.CurrentBlock = 1;
    }
    QWidget* Corners() {
        OneBlock();
        QWidget* window = OpenWindow<frmCorner>("frmCorner", [this] { return new frmCorner(Data, platform, {}); });
        Data.BlockCorner(1, 1, 1) = -77;
        return window;
    }
    QWidget* DivisionPoints() {
        OneBlock();
        Data.DivMode = 21;  // x, points typed
        Data.XDivCount = 4;
        QWidget* window = OpenWindow<frmInputDividedPoint>(
            "frmInputDividedPoint", [this] { return new frmInputDividedPoint(Data, platform, {}); });
        Data.DivLower(1, 1, 1) = -77;
        return window;
    }

    // The windows that read a project's files or its results: the program
    // started on a copy of the example wall, the project opened and `walk`
    // gone through its menus as a user goes it.  The thermal run is made once
    // for the test, and the files the walk wrote are put back as the run
    // left them when the program ends.
    QWidget* OnTheWall(const char* window, const std::function<void(TypedBoxesTest&)>& walk) {
        const bool first = wallFiles.empty();
        if (first) CopyWallExample(wall.Path());
        Data.AppPath = ExecutableFolder();
        main = StartWithoutWaiting(Data, platform);
        platform.AnswerFile((wall.Path() / "wall1.dat").string());
        Menu("mnuFileOpen");
        if (first) {
            Menu("mnuThermalCalcStart");
            for (const auto& entry : std::filesystem::directory_iterator(wall.Path()))
                wallFiles[entry.path()] = FileBytes(entry.path());
        }
        platform.Messages.clear();
        walk(*this);
        platform.Messages.clear();
        QWidget* opened = main->Windows().Find(window);
        EXPECT_TRUE(opened && Activate(opened)) << window;
        return opened;
    }
    void Menu(const char* item) { ChooseMenu(*main, item); }
    void RestoreWall() const {
        for (const auto& entry : std::filesystem::directory_iterator(wall.Path()))
            if (!wallFiles.count(entry.path())) std::filesystem::remove(entry.path());
        for (const auto& [path, text] : wallFiles)
            if (!std::filesystem::exists(path) || FileBytes(path) != text) std::ofstream(path, std::ios::binary) << text;
    }

    bool ElementStored() const { return Data.ElementPick(1) > 0; }
    int cornersShown = 0;
    bool Exists(const char* extension) const { return std::filesystem::exists(Data.ProjectBase + extension); }

    ProgramData Data;
    ScriptedPlatform platform;
    TempFolder folder{"boxes"};
    std::unique_ptr<frmMDImain> main;
    TempFolder wall{"boxes-wall"};
    std::map<std::filesystem::path, std::string> wallFiles;  // as the thermal run left them
};

// The box typed into: a text box, or the text of an editable list box.
QLineEdit* TypingBox(QWidget* window, const char* name) {
    if (auto* list = window->findChild<QComboBox*>(name)) return list->lineEdit();
    return Control<QLineEdit>(window, name);
}

// The refusal as the user reads it.
std::string Letters(const char* name) { return std::string(name) + "は数値で入力してください。"; }

std::vector<NumberBox> Boxes() {
    std::vector<NumberBox> boxes;
    auto element = [](const TypedBoxesTest& t) { return t.ElementStored(); };
    auto add = [&](const char* window, const char* box, std::function<QWidget*(TypedBoxesTest&)> open,
                   std::string letters, std::function<bool(const TypedBoxesTest&)> stored, const char* good) {
        boxes.push_back({window, box, std::move(open), std::move(letters), std::move(stored), good});
    };

    // The stress material: each box its chosen material shows.
    const auto cement = [](TypedBoxesTest& t) { return t.StressMaterial(1); };
    add("frmStressMaterialInput", "txtExpansion", cement, Letters("線膨張係数"), element, "0.00001");
    add("frmStressMaterialInput", "txtStrength", cement, Letters("圧縮強度（N/mm2）"), element, "30");
    add("frmStressMaterialInput", "txtPoisson", cement, Letters("ポアソン比"), element, "0.2");
    add("frmStressMaterialInput", "txtYoung", [](TypedBoxesTest& t) { return t.StressMaterial(0); },
        Letters("ヤング係数（N/mm2）"), element, "20000");
    add("frmStressMaterialInput", "txtThick", [](TypedBoxesTest& t) { return t.StressMaterial(1, 1); },
        Letters("版厚（mm）"), element, "500");
    // The CP strength.
    const auto cp = [](TypedBoxesTest& t) { return t.CPStrength(); };
    add("frmStrength", "txtStrength", cp, Letters("圧縮強度（N/mm2）"), element, "24");
    add("frmStrength", "txtExpansion", cp, Letters("線膨張係数"), element, "0.00001");
    // The six strength coefficients.
    const char* const coefficients[] = {"4.5", "0.95", "0.44", "0.5", "4700", "0.5"};
    for (int i = 0; i < 6; ++i) {
        static const char* const names[] = {"txtCoefficient_0", "txtCoefficient_1", "txtCoefficient_2",
                                            "txtCoefficient_3", "txtCoefficient_4", "txtCoefficient_5"};
        add("frmCoefficient", names[i], [](TypedBoxesTest& t) { return t.Coefficients(); },
            Letters((std::string("係数 ") + static_cast<char>('a' + i) + " ").c_str()), element, coefficients[i]);
    }
    // The ambient temperature: the boxes of the formula, the correction, the constant.
    const auto formula = [](TypedBoxesTest& t) { return t.Ambient(false); };
    const auto listOpen = [](const TypedBoxesTest& t) { return t.windows.IsOpen("frmAmbientList"); };
    add("frmAmbient", "txtLatitude", formula, Letters("緯度"), listOpen, "35.68");
    add("frmAmbient", "txtHeight", formula, Letters("標高"), listOpen, "5.3");
    add("frmAmbient", "txtRevision", formula, Letters("温度補正"), listOpen, "-2");
    add("frmAmbient", "txtAmbient", [](TypedBoxesTest& t) { return t.Ambient(true); }, Letters("外気温"), listOpen,
        "15");
    // The cement composition: fifteen fields.
    for (const auto& [box, name] : CompositionBoxes())
        add("frmHeatGeneration", box, [](TypedBoxesTest& t) { return t.Composition(); }, Letters(name),
            [](const TypedBoxesTest& t) { return t.Exists(".a01"); }, "10");
    // The dialogs whose boxes already refused letters, in their own words.
    add("frmInitialTemp", "txtTemperature", [](TypedBoxesTest& t) { return t.InitialTemp(); },
        "初期温度（℃）に数値を入力してください。", [](const TypedBoxesTest& t) { return t.Data.NodePick(1) > 0; }, "20");
    const char* const properties[][3] = {{"txtProperty_0", "熱伝導率", "2.7"},
                                         {"txtProperty_1", "密度", "2400"},
                                         {"txtProperty_2", "比熱", "1.15"}};
    for (const auto& p : properties)
        add("frmMaterialInput", p[0], [](TypedBoxesTest& t) { return t.ThermalMaterial(); },
            std::string(p[1]) + "に数値を入力してください。", element, p[2]);
    const char* const lift[][3] = {{"txtFinalTemp", "終局断熱温度上昇量", "40"},
                                   {"txtRiseRate", "温度上昇速度に関する定数", "1.2"},
                                   {"txtT0", "温度上昇の原点t0 (日)", "0.5"},
                                   {"txtS", "速度パラメータ s", "0.8"}};
    for (const auto& l : lift)
        add("frmLift", l[0], [](TypedBoxesTest& t) { return t.Lift(); },
            "「" + std::string(l[1]) + "」に数値を入力してください。",
            [](const TypedBoxesTest& t) { return t.Data.LiftEdited == 1; }, l[2]);
    // The editable lists the rise's constants are proposed from.
    const char* const proposal[][3] = {{"cboCementKG", "単位セメント量", "300"},
                                       {"cboConcreteTemp", "打ち込み温度", "20"}};
    for (const auto& l : proposal)
        add("frmLift", l[0], [](TypedBoxesTest& t) { return t.LiftOfOrdinaryCement(); },
            "「" + std::string(l[1]) + "」に数値を入力してください。",
            [](const TypedBoxesTest& t) { return t.Data.LiftEdited == 1; }, l[2]);
    // The heat-transfer coefficient of a side's second period.
    add("frmConductIn", "txtConductivity_1", [](TypedBoxesTest& t) { return t.HeatTransfer(); },
        "熱伝達率２に数値を入力してください。",
        [](const TypedBoxesTest& t) { return t.Data.HeatTransEdgeCount(1) == 1; }, "8");
    return boxes;
}

// Letters, a blank, letters after the digits, a thousands comma and two
// points in every box: one message naming the box, the dialog open with
// every text as typed and the box in focus, nothing stored.  The box
// corrected, OK goes on without a word.
TEST_F(TypedBoxesTest, EveryNumberBoxRefusesATextThatIsNotANumberByName) {
    std::map<std::string, bool> shot;
    for (const NumberBox& b : Boxes()) {
        for (const char* typo : {"abc", " ", "12abc", "1e2x", "2,400", "1.2.3"}) {
            SCOPED_TRACE(std::string(b.Window) + " " + b.Box + " \"" + typo + "\"");
            SetUp();
            QPointer<QWidget> window = b.Open(*this);
            ASSERT_TRUE(window);
            auto* box = TypingBox(window, b.Box);
            ASSERT_TRUE(box->isVisible());
            Fill(box, typo);
            // A list's box is named by its list.
            auto name = [](const QLineEdit* any) {
                return (any->objectName().isEmpty() ? any->parent()->objectName() : any->objectName()).toStdString();
            };
            std::map<std::string, QString> texts;
            for (const QLineEdit* any : window->findChildren<QLineEdit*>()) texts[name(any)] = any->text();
            platform.Messages.clear();
            QTest::mouseClick(Control<QPushButton>(window, "cmdOK"), Qt::LeftButton);  // the focus leaves the box first
            EXPECT_EQ(platform.OnlyMessage(), b.Letters);
            if (!window || !window->isVisible()) {  // taken: the next case, so that every failing one is named
                ADD_FAILURE() << "the dialog stays open";
                TearDown();
                continue;
            }
            // A list takes the focus for the box it types into.
            EXPECT_EQ(Focus(), qobject_cast<QComboBox*>(box->parentWidget()) ? box->parentWidget() : box);
            for (const QLineEdit* any : window->findChildren<QLineEdit*>())
                EXPECT_EQ(any->text(), texts[name(any)]) << name(any);
            EXPECT_FALSE(b.Stored(*this)) << "nothing stored";
            const std::string shotName = std::string(b.Window) + (b.Box[0] == 'c' ? std::string("-") + b.Box : "") +
                                         (typo[0] == '2' ? "-comma" : "");
            if (!shot[shotName] && (typo[0] == 'a' || typo[0] == '2')) {
                const auto& said = platform.Messages.back();
                ShotWithMessage(window, said.Text, said.Icon, said.Title, (shotName + "-letters-refused").c_str());
                shot[shotName] = true;
            }

            Fill(box, b.Good);
            platform.Messages.clear();
            Control<QPushButton>(window, "cmdOK")->click();
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
            EXPECT_TRUE(b.Stored(*this)) << "corrected, OK goes on";
            TearDown();
        }
    }
}

}  // namespace

namespace {

// A number beyond a double, in every box: refused by the box's name with the
// range the box takes, as any number beyond it is (not "Error Number = 6"),
// the dialog open and nothing stored.
TEST_F(TypedBoxesTest, ANumberBeyondADoubleIsRefusedByTheBoxsNameAndRange) {
    bool shown = false;
    for (const NumberBox& b : Boxes()) {
        for (const char* huge : {"1e309", "-1e309"}) {
            SCOPED_TRACE(std::string(b.Window) + " " + b.Box + " " + huge);
            SetUp();
            QPointer<QWidget> window = b.Open(*this);
            ASSERT_TRUE(window);
            Fill(TypingBox(window, b.Box), huge);
            platform.Messages.clear();
            QTest::mouseClick(Control<QPushButton>(window, "cmdOK"), Qt::LeftButton);
            ASSERT_EQ(platform.Messages.size(), 1u) << "one message";
            const std::string said = platform.Messages[0].Text;
            EXPECT_EQ(said.find("Error Number"), std::string::npos) << said;
            EXPECT_NE(said, b.Letters) << "a number, beyond the box's range";
            // The box by the name its refusal of letters gives it, its unit aside.
            std::string name = b.Letters.substr(0, std::min(b.Letters.find("は数値"), b.Letters.find("に数値")));
            name = name.substr(0, name.find("（"));
            if (name.starts_with("「")) name.erase(0, std::string("「").size());
            EXPECT_NE(said.find(name), std::string::npos) << said << " names " << name;
            const bool ranged = said.find("範囲") != std::string::npos || said.find("以下") != std::string::npos ||
                                said.find("以上") != std::string::npos || said.find("正の値") != std::string::npos;
            EXPECT_TRUE(ranged) << said;
            EXPECT_TRUE(window && window->isVisible()) << "the dialog stays open";
            EXPECT_FALSE(b.Stored(*this)) << "nothing stored";
            if (!shown && std::string_view(b.Window) == "frmHeatGeneration") {
                ShotWithMessage(window, said, platform.Messages[0].Icon, platform.Messages[0].Title,
                                "frmHeatGeneration-beyond-a-double");
                shown = true;
            }
            TearDown();
        }
    }
}

// A box of each kind, and what it does with what it is given.
struct KindOfBox {
    const char* Kind;
    std::function<QWidget*(TypedBoxesTest&)> Open;
    // Types the text as a user does (any width) and confirms it.
    std::function<void(QWidget*, const char* typed)> Confirm;
    // The value stored, none when nothing was.
    std::function<std::optional<double>(const TypedBoxesTest&)> Stored;
    std::string NotANumber;
    // The refusal of a number, empty when the box takes it.
    std::function<std::string(double)> Refusal;
};

// The same typing through the one grammar and through a box of every kind
// (a text box, a grid cell, an editable list, the cement composition):
// each text read as meant or refused by the box's name, and what the box
// stores is the number it checked, never one it did not ("９" is 9, not 0;
// "1⁵" is no number, not 15).
TEST_F(TypedBoxesTest, WhatABoxChecksIsWhatItStores) {
    constexpr double kBeyond = std::numeric_limits<double>::infinity();
    const struct {
        const char* Typed;
        std::optional<double> Number;  // as meant, or none
    } typings[] = {
        {"９", 9},           {"－３．５", -3.5},   {"−5", -5},         {"ー5", -5},
        {"３０", 30},         {" 7 ", 7},          {"　１２　", 12},     {"10²", std::nullopt},
        {"1⁵", std::nullopt}, {"- 5", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {"①", std::nullopt}, {"1e309", kBeyond},   {"-1e309", -kBeyond},
    };
    const std::string general = "-1.79769313486231E+308～1.79769313486231E+308 の範囲で入力してください。";
    const auto clickOK = [](QWidget* window) {
        QTest::mouseClick(Control<QPushButton>(window, "cmdOK"), Qt::LeftButton);
    };
    const auto fill = [](QWidget* window, const char* box, const char* typed) {
        QLineEdit* edit = TypingBox(window, box);
        edit->setFocus();
        edit->selectAll();
        TypeCharacters(typed);
    };
    const KindOfBox kinds[] = {
        {"the cement composition: C3A", [](TypedBoxesTest& t) { return t.Composition(); },
         [&](QWidget* w, const char* typed) {
             fill(w, "Text1_0", typed);
             clickOK(w);
         },
         [](const TypedBoxesTest& t) -> std::optional<double> {
             if (!t.Exists(".a01")) return std::nullopt;
             // As the thermal run reads it back: the third line of the lift's file.
             std::ifstream in(t.Data.ProjectBase + ".a01");
             std::string line;
             for (int k = 0; k < 3; ++k) std::getline(in, line);
             EXPECT_EQ(WholeNumber(line), t.Data.MineralC3A) << "the file holds what is stored";
             return t.Data.MineralC3A;
         },
         "アルミネ－トの鉱物組成は数値で入力してください。",
         [&](double v) {
             return v >= 0 && v <= 100 ? std::string() : std::string("アルミネ－トの鉱物組成は 0～100 の範囲で入力してください。");
         }},
        {"a text box: the initial temperature", [](TypedBoxesTest& t) { return t.InitialTemp(); },
         [&](QWidget* w, const char* typed) {
             fill(w, "txtTemperature", typed);
             clickOK(w);
         },
         [](const TypedBoxesTest& t) {
             return t.Data.NodePick(1) > 0 ? std::optional(t.Data.NodeInitialTemp(1)) : std::nullopt;
         },
         "初期温度（℃）に数値を入力してください。",
         [](double v) {
             return std::abs(v) < 1e6 ? std::string()
                                      : "初期温度（℃）は -999999.99～9999999.99 の範囲で入力してください。";
         }},
        {"a grid cell: the modulus correction of age 1",
         [](TypedBoxesTest& t) {
             QWidget* window = t.OpenWindow<frmCorrection>("frmCorrection",
                                                           [&t] { return new frmCorrection(t.Data, t.platform); });
             t.Data.YoungCorrection(1) = -77;
             return window;
         },
         [](QWidget* w, const char* typed) {
             auto* grid = Control<GridEdit>(w, "MSFlexGrid1");
             grid->setFocus();
             grid->setCurrentCell(0, 0);
             Key(Qt::Key_Delete);  // an empty edit, whatever the first character typed is
             TypeCharacters(typed);
             Key(Qt::Key_Return);
         },
         [](const TypedBoxesTest& t) {
             return t.Data.YoungCorrection(1) != -77 ? std::optional(t.Data.YoungCorrection(1)) : std::nullopt;
         },
         "材齢 1 日の補正係数は数値で入力してください。",
         [&](double v) {
             return v >= 0.001 && v <= 10 ? std::string()
                                          : std::string("材齢 1 日の補正係数は 0.001～10 の範囲で入力してください。");
         }},
        {"an editable list: the block count",
         [](TypedBoxesTest& t) {
             t.cornersShown = 0;
             return t.BlockCount();
         },
         [&](QWidget* w, const char* typed) {
             fill(w, "cboRectangular", typed);
             clickOK(w);
         },
         [](const TypedBoxesTest& t) {
             return t.cornersShown == 1 ? std::optional<double>(t.Data.BlockCount) : std::nullopt;
         },
         frmBlock::TooFewMessage,
         [](double v) {
             return v < 0.5 ? std::string(frmBlock::TooFewMessage)
                            : v > 10.5 ? std::string(frmBlock::TooManyMessage) : std::string();
         }},
    };
    bool shown = false;
    for (const KindOfBox& kind : kinds) {
        for (const auto& t : typings) {
            SCOPED_TRACE(std::string(kind.Kind) + " \"" + t.Typed + "\"");
            // The grammar as the table says, boxes aside.
            EXPECT_EQ(TypedNumber(std::string_view(t.Typed)), t.Number);
            SetUp();
            QPointer<QWidget> window = kind.Open(*this);
            ASSERT_TRUE(window);
            platform.Messages.clear();
            kind.Confirm(window, t.Typed);
            const std::string refusal = t.Number ? kind.Refusal(*t.Number) : kind.NotANumber;
            if (refusal.empty()) {
                EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
                EXPECT_EQ(kind.Stored(*this), t.Number) << "stored as checked";
            } else {
                EXPECT_EQ(platform.OnlyMessage(), refusal);
                EXPECT_EQ(kind.Stored(*this), std::nullopt) << "nothing stored";
                if (!shown && !platform.Messages.empty() && std::string_view(t.Typed) == "1⁵" &&
                    std::string_view(kind.Kind).starts_with("a text box")) {
                    const auto& said = platform.Messages.back();
                    ShotWithMessage(window, said.Text, said.Icon, said.Title, "frmInitialTemp-superscript-refused");
                    shown = true;
                }
            }
            TearDown();
        }
    }
}

// A value beyond the deck's range is refused by OK, and leaving its box
// first asks nothing about a standard range: a question would offer as one
// to go on with a value that is then refused.  A value within the deck
// but beyond the standard range is still asked about as the box is left.
TEST_F(TypedBoxesTest, AValueThatWillBeRefusedIsNotFirstOfferedToGoOnWith) {
    const struct {
        const char* Window;
        std::function<QWidget*(TypedBoxesTest&)> Open;
        const char* Box;
        const char* Beyond;  // beyond the deck: refused by OK, nothing asked first
        std::string Refusal;
        const char* Unusual;  // beyond the standard range only: asked about as the box is left
        std::string Question;
    } cases[] = {
        {"frmMaterialInput", [](TypedBoxesTest& t) { return t.ThermalMaterial(); }, "txtProperty_1", "1e100",
         "密度は 1.000E-99～9.999E+99 の範囲で入力してください。", "4000",
         "入力された密度が標準的な範囲(500～3000kg/m3）を越えています。\rこのまま処理を続けても良いですか。"},
        {"frmMaterialInput", [](TypedBoxesTest& t) { return t.ThermalMaterial(); }, "txtProperty_0", "1e309",
         "熱伝導率は 1.000E-99～9.999E+99 の範囲で入力してください。", "7",
         "入力された熱伝導率が標準的な範囲(1～5W/m℃）を越えています。\rこのまま処理を続けても良いですか。"},
        // What the thermal run refuses, the box refuses, whatever a question
        // about the standard range would have been answered: 0 or below,
        // an input method's minus among them, and a number too near 0 for a
        // double, which reads as 0.
        {"frmMaterialInput", [](TypedBoxesTest& t) { return t.ThermalMaterial(); }, "txtProperty_0", "-5",
         "熱伝導率は 1.000E-99～9.999E+99 の範囲で入力してください。", "7",
         "入力された熱伝導率が標準的な範囲(1～5W/m℃）を越えています。\rこのまま処理を続けても良いですか。"},
        {"frmMaterialInput", [](TypedBoxesTest& t) { return t.ThermalMaterial(); }, "txtProperty_1", "ー5",
         "密度は 1.000E-99～9.999E+99 の範囲で入力してください。", "4000",
         "入力された密度が標準的な範囲(500～3000kg/m3）を越えています。\rこのまま処理を続けても良いですか。"},
        {"frmMaterialInput", [](TypedBoxesTest& t) { return t.ThermalMaterial(); }, "txtProperty_2", "1e-400",
         "比熱は 1.000E-99～9.999E+99 の範囲で入力してください。", "0.1",
         "入力された比熱が標準的な範囲(0.5～5kJ/kg℃）を越えています。\rこのまま処理を続けても良いですか。"},
        {"frmAmbient", [](TypedBoxesTest& t) { return t.Ambient(true); }, "txtAmbient", "100000",
         "外気温は -9999.99～99999.99 の範囲で入力してください。", "60", "入力された外気温が標準の範囲を越えています。"},
        {"frmAmbient", [](TypedBoxesTest& t) { return t.Ambient(false); }, "txtLatitude", "1e7",
         "緯度は -90～90 の範囲で入力してください。", "50", "入力された緯度が標準の範囲を越えています。"},
        {"frmAmbient", [](TypedBoxesTest& t) { return t.Ambient(false); }, "txtHeight", "1e309",
         "標高は -500～9000 の範囲で入力してください。", "5000",
         "入力された標高が標準の範囲を越えています。"},
    };
    for (const auto& c : cases) {
        for (const bool beyond : {true, false}) {
            SCOPED_TRACE(std::string(c.Window) + " " + c.Box + " " + (beyond ? c.Beyond : c.Unusual));
            SetUp();
            QPointer<QWidget> window = c.Open(*this);
            ASSERT_TRUE(window);
            auto* box = Control<QLineEdit>(window, c.Box);
            box->setFocus();
            box->selectAll();
            TypeCharacters(beyond ? c.Beyond : c.Unusual);
            platform.Messages.clear();
            Key(Qt::Key_Tab);  // the box left
            if (beyond) {
                EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
                QTest::mouseClick(Control<QPushButton>(window, "cmdOK"), Qt::LeftButton);
                EXPECT_EQ(platform.OnlyMessage(), c.Refusal);
                EXPECT_TRUE(window && window->isVisible());
            } else {
                EXPECT_EQ(platform.OnlyMessage(), c.Question);
            }
            TearDown();
        }
    }
}

}  // namespace

namespace {

// A number the decks cannot hold, typed in a box whose value goes into a
// field of the thermal deck, the step schedule or the stress deck: refused
// where it is typed, by OK, with one message naming the box and the range
// as the field prints its ends; the dialog stays open and nothing is
// stored.  The end of the range itself goes on.
struct DeckBox {
    const char* Window;
    const char* Box;
    std::function<QWidget*(TypedBoxesTest&)> Open;
    const char* Beyond;
    std::string Refusal;
    std::function<bool(const TypedBoxesTest&)> Stored;
    const char* End;  // the last value held
};

TEST_F(TypedBoxesTest, ANumberTheDecksCannotHoldIsRefusedWhereItIsTyped) {
    auto element = [](const TypedBoxesTest& t) { return t.ElementStored(); };
    auto listOpen = [](const TypedBoxesTest& t) { return t.windows.IsOpen("frmAmbientList"); };
    const auto cement = [](TypedBoxesTest& t) { return t.StressMaterial(1); };
    const auto rock = [](TypedBoxesTest& t) { return t.StressMaterial(0); };
    const auto coefficients = [](TypedBoxesTest& t) { return t.Coefficients(); };
    const auto initial = [](TypedBoxesTest& t) { return t.InitialTemp(); };
    std::vector<DeckBox> boxes = {
        // ".mtp": a node's first temperature may be its highest, "##0.00" in
        // ten columns; a material value of ".dat" in "0.000E+00".
        {"frmInitialTemp", "txtTemperature", initial, "9999999.995",
         "初期温度（℃）は -999999.99～9999999.99 の範囲で入力してください。",
         [](const TypedBoxesTest& t) { return t.Data.NodePick(1) > 0; }, "9999999.99"},
        {"frmInitialTemp", "txtTemperature", initial, "-1000000",
         "初期温度（℃）は -999999.99～9999999.99 の範囲で入力してください。",
         [](const TypedBoxesTest& t) { return t.Data.NodePick(1) > 0; }, "-999999.99"},
        {"frmInitialTemp", "txtTemperature", initial, "99999999.99",
         "初期温度（℃）は -999999.99～9999999.99 の範囲で入力してください。",
         [](const TypedBoxesTest& t) { return t.Data.NodePick(1) > 0; }, "-999999.994"},
        {"frmMaterialInput", "txtProperty_1", [](TypedBoxesTest& t) { return t.ThermalMaterial(); }, "1e100",
         "密度は 1.000E-99～9.999E+99 の範囲で入力してください。", element, "9.999e99"},
        // ".stp": a rise in "#0.0000" of ten columns, which the rise tends to.
        {"frmLift", "txtFinalTemp", [](TypedBoxesTest& t) { return t.Lift(); }, "100000",
         "「終局断熱温度上昇量」は 0～99999.9999 の範囲で入力してください。",
         [](const TypedBoxesTest& t) { return t.Data.LiftEdited == 1; }, "99999.9999"},
        // 999 marks a lift of the composite model in the lift table.
        {"frmLift", "txtFinalTemp", [](TypedBoxesTest& t) { return t.Lift(); }, "999.0",
         "「終局断熱温度上昇量」の 999 は、複合水和発熱モデルのリフトの印です。ほかの値を入力してください。",
         [](const TypedBoxesTest& t) { return t.Data.LiftEdited == 1; }, "998.9999"},
        // ".stp": an ambient temperature in "#0.00" of eight columns.
        {"frmAmbient", "txtAmbient", [](TypedBoxesTest& t) { return t.Ambient(true); }, "100000",
         "外気温は -9999.99～99999.99 の範囲で入力してください。", listOpen, "99999.99"},
        {"frmAmbient", "txtHeight", [](TypedBoxesTest& t) { return t.Ambient(false); }, "20000000",
         "標高は -500～9000 の範囲で入力してください。", listOpen, "9000"},
        // ".sdt": the material values, and the strength coefficients in their own fields.
        {"frmStressMaterialInput", "txtYoung", rock, "1e100", "ヤング係数は 1.000E-99～9.999E+99 の範囲で入力してください。",
         element, "9.999e99"},
        {"frmStressMaterialInput", "txtStrength", cement, "1e100", "圧縮強度は 1.000E-99～9.999E+99 の範囲で入力してください。",
         element, "9.999e99"},
        {"frmStressMaterialInput", "txtExpansion", cement, "-1e100",
         "線膨張係数は 0～9.999E+99 の範囲で入力してください。", element, "0"},
        {"frmStressMaterialInput", "txtExpansion", cement, "1e100",
         "線膨張係数は 0～9.999E+99 の範囲で入力してください。", element, "9.999e99"},
        {"frmStressMaterialInput", "txtThick", [](TypedBoxesTest& t) { return t.StressMaterial(1, 1); }, "1e100",
         "版厚は 1.000E-99～9.999E+99 の範囲で入力してください。", element, "9.999e99"},
        {"frmCoefficient", "txtCoefficient_0", coefficients, "100000",
         "係数 a は 0.01～99999.99 の範囲で入力してください。", element, "99999.99"},
        {"frmCoefficient", "txtCoefficient_2", coefficients, "1000",
         "係数 c は 0.0001～999.9999 の範囲で入力してください。", element, "999.9999"},
        {"frmCoefficient", "txtCoefficient_3", coefficients, "-10000",
         "係数 d は -9999.99～99999.99 の範囲で入力してください。", element, "-9999.99"},
        {"frmCoefficient", "txtCoefficient_4", coefficients, "1e100",
         "係数 e は 1.0000E-99～9.9999E+99 の範囲で入力してください。", element, "9.9999e99"},
        // Nor a value so near 0 that its exponent would take a third digit
        // ("1.000E-100").
        {"frmMaterialInput", "txtProperty_0", [](TypedBoxesTest& t) { return t.ThermalMaterial(); }, "1e-100",
         "熱伝導率は 1.000E-99～9.999E+99 の範囲で入力してください。", element, "1e-99"},
        {"frmStressMaterialInput", "txtYoung", rock, "9.99e-100", "ヤング係数は 1.000E-99～9.999E+99 の範囲で入力してください。",
         element, "1e-99"},
        {"frmStressMaterialInput", "txtExpansion", cement, "1e-100",
         "線膨張係数は 0 か、1.000E-99 以上の値を入力してください。", element, "1e-99"},
        {"frmCoefficient", "txtCoefficient_4", coefficients, "5e-100", "係数 e は 1.0000E-99～9.9999E+99 の範囲で入力してください。",
         element, "1e-99"},
        // ".cpm": the CP strength and expansion in "0.0000E+00".
        {"frmStrength", "txtStrength", [](TypedBoxesTest& t) { return t.CPStrength(); }, "1e100",
         "圧縮強度（N/mm2）は 1.0000E-99～9.9999E+99 の範囲で入力してください。", element, "9.9999e99"},
        {"frmStrength", "txtStrength", [](TypedBoxesTest& t) { return t.CPStrength(); }, "1e-100",
         "圧縮強度（N/mm2）は 1.0000E-99～9.9999E+99 の範囲で入力してください。", element, "1e-99"},
        {"frmStrength", "txtExpansion", [](TypedBoxesTest& t) { return t.CPStrength(); }, "1e100",
         "線膨張係数は 0～9.9999E+99 の範囲で入力してください。", element, "9.9999e99"},
        // A node of the CP section takes the largest expansion of its
        // elements from 0: a negative one would give no stress.
        {"frmStrength", "txtExpansion", [](TypedBoxesTest& t) { return t.CPStrength(); }, "-0.00001",
         "線膨張係数は 0～9.9999E+99 の範囲で入力してください。", element, "0"},
        {"frmStrength", "txtExpansion", [](TypedBoxesTest& t) { return t.CPStrength(); }, "1e-100",
         "線膨張係数は 0 か、1.0000E-99 以上の値を入力してください。", element, "1e-99"},
    };
    std::map<std::string, bool> shot;
    for (const DeckBox& b : boxes) {
        SCOPED_TRACE(std::string(b.Window) + " " + b.Box + " " + b.Beyond);
        SetUp();
        QPointer<QWidget> window = b.Open(*this);
        ASSERT_TRUE(window);
        auto* box = Control<QLineEdit>(window, b.Box);
        Fill(box, b.Beyond);
        platform.Messages.clear();
        Control<QPushButton>(window, "cmdOK")->click();
        EXPECT_EQ(platform.OnlyMessage(), b.Refusal);
        ASSERT_TRUE(window && window->isVisible()) << "the dialog stays open";
        EXPECT_EQ(box->text(), QString::fromUtf8(b.Beyond)) << "kept as typed";
        EXPECT_FALSE(b.Stored(*this)) << "nothing stored";
        const std::string shotName =
            std::string(b.Window) + (std::string_view(b.Beyond).find("e-") != std::string_view::npos ? "-near-zero"
                                                                                                      : "-beyond-the-deck");
        if (!shot[shotName]) {
            const auto& said = platform.Messages.back();
            ShotWithMessage(window, said.Text, said.Icon, said.Title, shotName.c_str());
            shot[shotName] = true;
        }

        // The end of the range: taken (a range warning of its own may come first).
        Fill(box, b.End);
        platform.Messages.clear();
        Control<QPushButton>(window, "cmdOK")->click();
        for (const auto& said : platform.MessageTexts()) EXPECT_NE(said, b.Refusal);
        EXPECT_TRUE(b.Stored(*this)) << "the end of the range goes on";
        TearDown();
    }
}

}  // namespace

namespace {

// The keyboard of the dialogs.  Enter where the dialog gives it no move of
// its own presses OK (a box whose Enter moves on keeps that, and Enter on
// the button it reached presses it); Esc presses Cancel; a box reached by
// the keyboard has its text selected, so typing replaces it.
struct EnterCase {
    const char* Window;
    std::function<QWidget*(TypedBoxesTest&)> Open;
    const char* Start;  // the control with the focus
    int Enters;         // Enter pressed this often before OK has gone on
    std::function<bool(const TypedBoxesTest&)> Stored;
};

QWidget* Named(QWidget* window, const char* name) {
    auto* control = window->findChild<QWidget*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

TEST_F(TypedBoxesTest, EnterPressesOkWhereTheDialogGivesItNoMoveOfItsOwn) {
    auto element = [](const TypedBoxesTest& t) { return t.ElementStored(); };
    auto lift = [](const TypedBoxesTest& t) { return t.Data.LiftEdited == 1; };
    auto initial = [](const TypedBoxesTest& t) { return t.Data.NodePick(1) > 0; };
    const EnterCase cases[] = {
        {"frmInitialTemp", [](TypedBoxesTest& t) { return t.InitialTemp(); }, "optYes", 1, initial},
        {"frmInitialTemp", [](TypedBoxesTest& t) { return t.InitialTemp(); }, "txtTemperature", 2, initial},
        {"frmStressMaterialInput", [](TypedBoxesTest& t) { return t.StressMaterial(1, 1); }, "txtThick", 1, element},
        {"frmStressMaterialInput", [](TypedBoxesTest& t) { return t.StressMaterial(1); }, "opt28", 1, element},
        {"frmStressMaterialInput", [](TypedBoxesTest& t) { return t.StressMaterial(1); }, "txtStrength", 4, element},
        {"frmMaterialInput", [](TypedBoxesTest& t) { return t.ThermalMaterial(); }, "txtProperty_0", 4, element},
        {"frmLift", [](TypedBoxesTest& t) { return t.Lift(); }, "txtS", 1, lift},
        {"frmLift", [](TypedBoxesTest& t) { return t.Lift(); }, "DTPicker1", 1, lift},
        {"frmLift", [](TypedBoxesTest& t) { return t.LiftOfOrdinaryCement(); }, "cboCementKG", 1, lift},
        {"frmBlock", [](TypedBoxesTest& t) { return t.BlockCount(); }, "cboRectangular", 1,
         [](const TypedBoxesTest& t) { return t.cornersShown == 1; }},
        {"frmConductIn", [](TypedBoxesTest& t) { return t.HeatTransfer(); }, "txtConductivity_0", 1,
         [](const TypedBoxesTest& t) { return t.Data.HeatTransEdgeCount(1) == 1; }},
    };
    const auto Stored = [this](const EnterCase& c) { return c.Stored(*this); };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(std::string(c.Window) + " " + c.Start);
        SetUp();
        if (c.Open(*this) == nullptr) continue;
        Named(windows.Find(c.Window), c.Start)->setFocus(Qt::TabFocusReason);
        platform.Messages.clear();
        for (int press = 1; press < c.Enters; ++press) {
            Key(Qt::Key_Return);
            EXPECT_FALSE(Stored(c)) << "not yet at Enter " << press;
        }
        Key(Qt::Key_Return);
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        EXPECT_TRUE(Stored(c)) << "OK pressed";
        TearDown();
    }
}

// Esc in a box of every dialog with a Cancel: closed, nothing stored.
TEST_F(TypedBoxesTest, EscIsCancelInEveryDialog) {
    std::map<std::string, bool> done;
    for (const NumberBox& b : Boxes()) {
        if (done[b.Window]) continue;
        done[b.Window] = true;
        SCOPED_TRACE(b.Window);
        SetUp();
        QPointer<QWidget> window = b.Open(*this);
        QLineEdit* box = TypingBox(window, b.Box);
        const QString shown = box->text();
        Fill(box, b.Good);
        // A value other than the one shown is typed.
        if (box->text() == shown) QTest::keyClick(box, '9');
        const QString typed = box->text();
        platform.Messages.clear();
        platform.Questions.clear();
        // Typed and not confirmed: Esc asks first, and "いいえ" keeps it all.
        platform.AnswerQuestion(false);
        Key(Qt::Key_Escape);
        ASSERT_EQ(platform.Questions.size(), 1u);
        EXPECT_EQ(platform.Questions[0].Text.rfind("「" + window->windowTitle().toStdString() + "」に入力して", 0), 0u)
            << platform.Questions[0].Text;
        ASSERT_TRUE(window && window->isVisible()) << "kept";
        EXPECT_EQ(box->text(), typed);
        platform.AnswerQuestion(true);
        box->setFocus();
        Key(Qt::Key_Escape);
        EXPECT_EQ(platform.Questions.size(), 2u);
        EXPECT_TRUE(!window || !window->isVisible()) << "cancelled";
        EXPECT_FALSE(b.Stored(*this)) << "nothing stored";
        EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
        TearDown();
    }
    for (const auto& [name, open] : std::initializer_list<std::pair<const char*, QWidget* (TypedBoxesTest::*)()>>{
             {"frmBlock", &TypedBoxesTest::BlockCount}, {"frmStep", &TypedBoxesTest::Steps}}) {
        SCOPED_TRACE(name);
        SetUp();
        QPointer<QWidget> window = (this->*open)();
        platform.Questions.clear();
        Key(Qt::Key_Escape);
        EXPECT_TRUE(!window || !window->isVisible()) << "cancelled";
        EXPECT_TRUE(platform.Questions.empty()) << "nothing typed, nothing asked";
        EXPECT_EQ(cornersShown, 0);
        TearDown();
    }
}

// The block count shows the last count; typed over as the dialog opens,
// then Enter: the count typed, not the two run together.
TEST_F(TypedBoxesTest, TheBlockCountIsTypedOverAndEnterTakesIt) {
    QWidget* window = BlockCount();
    auto* list = Control<QComboBox>(window, "cboRectangular");
    EXPECT_EQ(Focus(), list);
    EXPECT_EQ(list->currentText(), " 2");
    EXPECT_EQ(list->lineEdit()->selectedText(), " 2") << "ready to be typed over";
    Type("3");
    EXPECT_EQ(list->currentText(), "3");
    Key(Qt::Key_Return);
    EXPECT_EQ(cornersShown, 1);
    EXPECT_EQ(Data.BlockCount, 3);
    EXPECT_EQ(list->count(), 10) << "the list keeps its ten counts";
}

// A box the focus reaches by the keyboard (Tab, a box's Enter moving on, a
// choice that asks for the box) holds its text selected: typing replaces it.
TEST_F(TypedBoxesTest, ABoxReachedByTheKeyboardIsTypedOver) {
    QWidget* window = StressMaterial(1);
    Set(window, "txtPoisson", "0.2");
    Set(window, "txtExpansion", "0.00001");
    Control<QLineEdit>(window, "txtStrength")->setFocus(Qt::MouseFocusReason);
    Key(Qt::Key_Return);  // on to the Poisson's ratio
    ASSERT_EQ(Focus(), Control<QLineEdit>(window, "txtPoisson"));
    Type("0.3");
    EXPECT_EQ(Control<QLineEdit>(window, "txtPoisson")->text(), "0.3");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), Control<QLineEdit>(window, "txtExpansion"));
    Type("0.00002");
    EXPECT_EQ(Control<QLineEdit>(window, "txtExpansion")->text(), "0.00002");
    // A click places the caret where it falls: nothing selected.
    auto* strength = Control<QLineEdit>(window, "txtStrength");
    QTest::mouseClick(strength, Qt::LeftButton, {}, QPoint(strength->width() - 4, strength->height() / 2));
    EXPECT_EQ(Focus(), strength);
    EXPECT_FALSE(strength->hasSelectedText());

    // "マニュアル入力" chosen for a side: the box takes the focus for the
    // coefficient, typed over.
    QWidget* heat = HeatTransfer();
    Choose(heat, "cboConductivity_0", 0);
    ASSERT_EQ(Focus(), Control<QLineEdit>(heat, "txtConductivity_0"));
    Type("12");
    EXPECT_EQ(Control<QLineEdit>(heat, "txtConductivity_0")->text(), "12");
}

// The box a date is typed into, and how the typing came to it: a click
// (the caret where it fell, in the day) or Tab (onto the year).
enum class DateEntry { Click, Tab };

void EnterDateBox(QDateEdit* date, DateEntry entry) {
    if (entry == DateEntry::Tab) date->setFocus(Qt::TabFocusReason);
    else ClickIntoTheDay(date);
}

// A date typed whole in every date box of a dialog is that date, wherever
// the caret stood when the typing began and whatever the common separators
// and digit widths; Tab then leaves the box.  What is no date is refused by
// the box's name and the text typed, never turned into another date: the
// box keeps the date it held, the text as typed and the focus.
TEST_F(TypedBoxesTest, ADateTypedWholeIsThatDateWhereverTheCaretStood) {
    const struct {
        const char* Window;
        QWidget* (TypedBoxesTest::*Open)();
        const char* Box;
        const char* Name;
    } boxes[] = {{"frmStep", &TypedBoxesTest::Steps, "DTPicker1", "解析終了日"},
                 {"frmLift", &TypedBoxesTest::Lift, "DTPicker1", "打設日"},
                 {"frmConductIn", &TypedBoxesTest::HeatTransfer, "DTPicker2ndHeatTrans", "熱伝達率２の期間"}};
    const struct {
        const char* Typed;
        QDate Date;  // invalid: refused
    } dates[] = {
        {"2027/02/26", QDate(2027, 2, 26)},   {"2028/04/20", QDate(2028, 4, 20)},
        {"2027/01/13", QDate(2027, 1, 13)},   {"2027/1/13", QDate(2027, 1, 13)},
        {"2027-1-13", QDate(2027, 1, 13)},    {"2027.1.13", QDate(2027, 1, 13)},
        {"2027 1 13", QDate(2027, 1, 13)},    {"20270113", QDate(2027, 1, 13)},
        {"2026/12/01", QDate(2026, 12, 1)},   {"２０２７／０２／２６", QDate(2027, 2, 26)},
        {"２０２７－１－１３", QDate(2027, 1, 13)}, {"2027年1月13日", QDate(2027, 1, 13)},
        {"2027/02/30", QDate()},              {"2027/13/01", QDate()},
        {"2027/1", QDate()},                  {"27/1/13", QDate()},
        {"abc", QDate()},
    };
    const QDate held(2024, 4, 1);
    std::map<std::string, bool> shot;
    for (const auto& b : boxes) {
        for (const DateEntry entry : {DateEntry::Click, DateEntry::Tab}) {
            for (const auto& d : dates) {
                SCOPED_TRACE(std::string(b.Window) + (entry == DateEntry::Click ? " click " : " Tab ") + d.Typed);
                SetUp();
                QWidget* window = (this->*b.Open)();
                auto* date = Control<QDateEdit>(window, b.Box);
                date->setMinimumDate(QDate(2000, 1, 1));
                date->setDate(held);
                EnterDateBox(date, entry);
                ASSERT_EQ(Focus(), date);
                ASSERT_EQ(date->currentSection(),
                          entry == DateEntry::Click ? QDateTimeEdit::DaySection : QDateTimeEdit::YearSection);
                platform.Messages.clear();
                TypeCharacters(d.Typed);
                EXPECT_EQ(date->text(), QString::fromUtf8(d.Typed)) << "shown as typed";
                Key(Qt::Key_Tab);
                if (d.Date.isValid()) {
                    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
                    EXPECT_EQ(date->date(), d.Date);
                    EXPECT_EQ(date->text(), d.Date.toString("yyyy/MM/dd"));
                    EXPECT_NE(Focus(), date) << "Tab leaves the box";
                } else {
                    EXPECT_EQ(platform.OnlyMessage(), std::string(b.Name) + "「" + d.Typed +
                                                          "」は日付として読めません。\r年、月、日の順に、2027/01/13 "
                                                          "のように入力してください。");
                    EXPECT_EQ(date->date(), held) << "never another date";
                    EXPECT_EQ(date->text(), QString::fromUtf8(d.Typed)) << "kept as typed";
                    EXPECT_EQ(Focus(), date);
                    if (!shot[b.Window] && !platform.Messages.empty()) {
                        const auto& said = platform.Messages.back();
                        ShotWithMessage(window, said.Text, said.Icon, said.Title,
                                        (std::string(b.Window) + "-date-refused").c_str());
                        shot[b.Window] = true;
                    }
                    // Typed over, the date goes on.
                    platform.Messages.clear();
                    Type("2027/3/4");
                    Key(Qt::Key_Tab);
                    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
                    EXPECT_EQ(date->date(), QDate(2027, 3, 4));
                }
                TearDown();
            }
        }
    }
}

// A part typed alone sets the part the caret stood in, as a date box does,
// and Tab moves on to the next part; Esc drops a typing, the date held.
TEST_F(TypedBoxesTest, APartTypedAloneSetsThePartTheCaretStoodIn) {
    QWidget* window = Lift();
    auto* date = Control<QDateEdit>(window, "DTPicker1");
    date->setDate(QDate(2024, 4, 1));
    EnterDateBox(date, DateEntry::Click);
    Type("26");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(date->date(), QDate(2024, 4, 26));

    date->setFocus(Qt::TabFocusReason);
    Type("2027");
    Key(Qt::Key_Tab);
    EXPECT_EQ(date->date(), QDate(2027, 4, 26));
    EXPECT_EQ(Focus(), date);
    EXPECT_EQ(date->currentSection(), QDateTimeEdit::MonthSection) << "on to the month";

    Type("2027/9/9");
    Key(Qt::Key_Escape);
    EXPECT_EQ(date->date(), QDate(2027, 4, 26));
    EXPECT_EQ(date->text(), "2027/04/26");
    EXPECT_TRUE(window->isVisible()) << "the first Esc drops the typing only";
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
}

// Leaving the box for another takes the typing: the lift dialog's check of
// the placing date against the previous lift's reads the date typed.  A
// typing that is no date is told once, not again each time the box is
// left; the box takes the focus back, and OK tells it again.
TEST_F(TypedBoxesTest, LeavingADateBoxTakesTheTypingAndTellsARefusalOnce) {
    const int previous[] = {2026, 4, 10};
    for (int k = 0; k < 3; ++k) Data.LiftData(1, k + 1) = previous[k];
    QWidget* window = Lift();
    Choose(window, "cboLiftNo", 2);
    auto* date = Control<QDateEdit>(window, "DTPicker1");
    const auto clickInto = [](QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); };

    TypeDate(date, QDate(2026, 4, 1), "yyyy/M/d");
    platform.Messages.clear();
    clickInto(Control<QLineEdit>(window, "txtFinalTemp"));
    EXPECT_EQ(platform.OnlyMessage(), "打設日が前リフトの打設日より前になっています。");
    EXPECT_EQ(date->date(), QDate(2026, 4, 1));
    TypeDate(date, QDate(2026, 4, 12), "yyyy/M/d");
    platform.Messages.clear();
    clickInto(Control<QLineEdit>(window, "txtFinalTemp"));
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(date->date(), QDate(2026, 4, 12));

    ClickIntoTheDay(date);
    TypeCharacters("2026/04/31");
    platform.Messages.clear();
    clickInto(Control<QLineEdit>(window, "txtRiseRate"));
    EXPECT_EQ(platform.OnlyMessage(), "打設日「2026/04/31」は日付として読めません。\r年、月、日の順に、2027/01/13 "
                                      "のように入力してください。");
    QApplication::processEvents();
    EXPECT_EQ(Focus(), date) << "back to be corrected";
    platform.Messages.clear();
    clickInto(Control<QLineEdit>(window, "txtS"));
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(date->date(), QDate(2026, 4, 12)) << "never another date";
    platform.Messages.clear();
    Control<QPushButton>(window, "cmdOK")->click();
    EXPECT_EQ(platform.OnlyMessage(), "打設日「2026/04/31」は日付として読めません。\r年、月、日の順に、2027/01/13 "
                                      "のように入力してください。");
    EXPECT_EQ(Data.LiftEdited, 0);
}

// OK reads a date still being typed: typed after a click and confirmed by
// OK at once, the lift's placing date is the date typed; one that is no
// date is refused by OK, by name, and nothing is stored.
TEST_F(TypedBoxesTest, OkReadsTheDateBeingTyped) {
    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "a date" : "no date");
        SetUp();
        QWidget* window = Lift();
        auto* date = Control<QDateEdit>(window, "DTPicker1");
        date->setDate(QDate(2026, 2, 26));
        EnterDateBox(date, DateEntry::Click);
        TypeCharacters(readable ? "2027/02/26" : "2027/02/29");
        platform.Messages.clear();
        QTest::mouseClick(Control<QPushButton>(window, "cmdOK"), Qt::LeftButton);
        if (readable) {
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
            ASSERT_EQ(Data.LiftEdited, 1);
            EXPECT_EQ(Data.LiftData(1, 1), 2027);
            EXPECT_EQ(Data.LiftData(1, 2), 2);
            EXPECT_EQ(Data.LiftData(1, 3), 26);
        } else {
            EXPECT_EQ(platform.OnlyMessage(), "打設日「2027/02/29」は日付として読めません。\r年、月、日の順に、"
                                              "2027/01/13 のように入力してください。");
            EXPECT_EQ(Data.LiftEdited, 0);
            EXPECT_TRUE(window->isVisible());
            QApplication::processEvents();
            EXPECT_EQ(Focus(), date) << "ready to be corrected";
        }
        TearDown();
    }
}

}  // namespace

namespace {

// The windows whose close box is their Cancel (a list, a table whose OK is
// the only thing that builds): Esc closes them as the close box does, doing
// nothing; Enter where the window gives it no move of its own presses OK.
struct ListKeys {
    const char* Window;
    QWidget* (TypedBoxesTest::*Open)();
    const char* EscFrom;    // the control with the focus when Esc is pressed
    const char* EnterFrom;  // the same for Enter: the grid's own Enter opens its cell
    std::function<bool(const TypedBoxesTest&)> Done;  // what OK does; null: it only closes
    bool OkKeepsItOpen = false;  // under the window its OK opens, until that one's OK
};

TEST_F(TypedBoxesTest, EscClosesAListAsItsCloseBoxAndEnterPressesItsOk) {
    auto enabled = [](WorkFlowItem item) {
        return [item](const TypedBoxesTest& t) { return t.Data.WorkFlow.IsEnabled(item); };
    };
    const ListKeys windowsOfTheList[] = {
        {"frmTimeStepCreate", &TypedBoxesTest::ManualSteps, "MSFlexGrid1", "cmdOK",
         [](const TypedBoxesTest& t) { return t.windows.Find("frmStepList") != nullptr; }, true},
        {"frmAmbientList", &TypedBoxesTest::AmbientList, "MSFlexGrid1", "cmdOK",
         [](const TypedBoxesTest& t) { return t.Exists(".wk8"); }},
        {"frmStepList", &TypedBoxesTest::StepList, "MSFlexGrid1", "MSFlexGrid1", enabled(WorkFlowItem::mnuAmbient)},
        {"frmTempRiseList", &TypedBoxesTest::TempRiseList, "MSFlexGrid1", "MSFlexGrid1",
         enabled(WorkFlowItem::mnuSaveTempDat)},
        {"frmVersion", &TypedBoxesTest::Version, "cmdOK", "cmdOK", nullptr},
    };
    for (const ListKeys& w : windowsOfTheList) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            const bool enter = key == Qt::Key_Return;
            SCOPED_TRACE(std::string(w.Window) + (enter ? " Enter" : " Esc"));
            SetUp();
            QPointer<QWidget> window = (this->*w.Open)();
            ASSERT_TRUE(window);
            Named(window, enter ? w.EnterFrom : w.EscFrom)->setFocus(Qt::TabFocusReason);
            platform.Messages.clear();
            Key(key);
            EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
            if (enter && w.OkKeepsItOpen)
                EXPECT_TRUE(window && window->isVisible()) << "kept";
            else
                EXPECT_TRUE(!window || !window->isVisible()) << "closed";
            if (w.Done) {
                EXPECT_EQ(w.Done(*this), enter);
            }
            TearDown();
        }
    }
}

}  // namespace

namespace {

// A box the dialog hides holds no input of the material chosen, but what it
// holds goes to the elements all the same: the thickness of a plane-strain
// section, hidden, is read whole as every box is, never by its leading digits.
TEST_F(TypedBoxesTest, AHiddenBoxIsReadWhole) {
    QWidget* window = StressMaterial(1);
    ASSERT_FALSE(Control<QLineEdit>(window, "txtThick")->isVisibleTo(window));
    Set(window, "txtThick", "5abc");
    Control<QPushButton>(window, "cmdOK")->click();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    ASSERT_TRUE(ElementStored());
    EXPECT_EQ(Data.ElementMaterial(1, 3), 0.0);

    // Nor is a number beyond a double kept in a box hidden since it was
    // typed: a lift that generates no heat stores 0 for its rise, a number
    // its files can hold.
    window = Lift();
    Set(window, "txtFinalTemp", "1e309");
    Click(Control<QRadioButton>(window, "Option2"));
    ASSERT_FALSE(Control<QLineEdit>(window, "txtFinalTemp")->isVisibleTo(window));
    platform.Messages.clear();
    Control<QPushButton>(window, "cmdOK")->click();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    ASSERT_EQ(Data.LiftEdited, 1);
    EXPECT_EQ(Data.LiftData(1, 4), 0.0);
}

}  // namespace

namespace {

// A value below a declared range, beyond it, or a number beyond a double,
// as typed: the end itself when the range does not hold it, past it
// otherwise.  Below a positive end that is 0, which a box keeping one
// decimal does not round back into the range, unless the box has its own
// words for what falls just short of the range: then half the end, which
// those words are for (0 may have words of its own).
std::string Beside(const NumberBoxDeclaration& declared, bool below) {
    const FieldRange& range = declared.Range;
    const double end = below ? range.Low : range.High;
    const bool held = below ? range.LowHeld : range.HighHeld;
    if (!(std::abs(end) < 1e300)) return below ? "-1e309" : "1e309";
    double v = end;
    const double underPositive = declared.Below.empty() ? 0 : end / 2;
    if (held) v = end == 0 ? (below ? -1 : 1) : (end > 0) == below ? (below ? underPositive : end / 2) : end * 2;
    char text[40];
    const auto r = std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
}

// Whether a message states an end of a range: as the range prints it, or in
// full-width digits where a dialog has always given its own text.
bool States(const std::string& said, const std::string& end) {
    if (said.find(end) != std::string::npos) return true;
    std::string wide;
    for (char c : end) wide += c >= '0' && c <= '9' ? FullWidthNumber(c - '0') : std::string(1, c);
    return said.find(wide) != std::string::npos;
}

// A way of opening a window of the program, filled so that what confirms
// its boxes goes on; whether it went on (what it stores), where the test can
// tell; the button that confirms a text box, where it is not "cmdOK".
struct WindowOpening {
    std::function<QWidget*(TypedBoxesTest&)> Open;
    std::function<bool(const TypedBoxesTest&)> Stored;
    std::map<std::string, const char*> ConfirmedBy = {};
};

// Every window of the program, by its name in the registry's list, and the
// ways of opening it that show all of its boxes.
std::map<std::string, std::vector<WindowOpening>> Openings() {
    const auto element = [](const TypedBoxesTest& t) { return t.ElementStored(); };
    const auto exists = [](const char* extension) {
        return [extension](const TypedBoxesTest& t) { return t.Exists(extension); };
    };
    const auto listOpen = [](const TypedBoxesTest& t) { return t.windows.IsOpen("frmAmbientList"); };
    const auto lift = [](const TypedBoxesTest& t) { return t.Data.LiftEdited == 1; };
    const auto wall = [](const char* window, std::function<void(TypedBoxesTest&)> walk) {
        return [window, walk](TypedBoxesTest& t) { return t.OnTheWall(window, walk); };
    };
    const auto menu = [](const char* item) { return [item](TypedBoxesTest& t) { t.Menu(item); }; };
    return {
        {"frmBlock", {{[](TypedBoxesTest& t) {
                           t.cornersShown = 0;
                           return t.BlockCount();
                       },
                       [](const TypedBoxesTest& t) { return t.cornersShown == 1; }}}},
        {"frmCorner", {{[](TypedBoxesTest& t) { return t.Corners(); },
                        [](const TypedBoxesTest& t) { return t.Data.BlockCorner(1, 1, 1) != -77; }}}},
        {"frmDrawArea", {{wall("frmDrawArea",
                               [](TypedBoxesTest& t) {
                                   t.Menu("mnuThermalMesh");
                                   Click(Control<QPushButton>(t.main->Windows().Find("frmBlock"), "cmdOK"));
                                   Click(Control<QPushButton>(t.main->Windows().Find("frmCorner"), "cmdOK"));
                                   t.Data.CurrentBlock = 2;
                               }),
                          nullptr}}},
        {"frmInputDividedPoint", {{[](TypedBoxesTest& t) { return t.DivisionPoints(); },
                                   [](const TypedBoxesTest& t) { return t.Data.DivLower(1, 1, 1) != -77; }}}},
        {"frmBoundary", {{wall("frmBoundary", menu("mnuInitialTemp")), nullptr}}},
        {"frmInitialTemp", {{[](TypedBoxesTest& t) { return t.InitialTemp(); },
                             [](const TypedBoxesTest& t) { return t.Data.NodePick(1) > 0; }}}},
        {"frmLift", {{[](TypedBoxesTest& t) { return t.Lift(); }, lift},
                     {[](TypedBoxesTest& t) { return t.LiftOfOrdinaryCement(); }, lift}}},
        {"frmHeatGeneration", {{[](TypedBoxesTest& t) { return t.Composition(); }, exists(".a01")}}},
        {"frmMaterialInput", {{[](TypedBoxesTest& t) { return t.ThermalMaterial(); }, element}}},
        {"frmStep", {{[](TypedBoxesTest& t) { return t.Steps(); }, nullptr}}},
        {"frmTimeStepCreate", {{[](TypedBoxesTest& t) { return t.ManualSteps(); },
                                [](const TypedBoxesTest& t) { return t.windows.IsOpen("frmStepList"); }}}},
        {"frmStepList", {{[](TypedBoxesTest& t) { return t.StepList(); }, nullptr}}},
        {"frmAmbient", {{[](TypedBoxesTest& t) { return t.Ambient(false); }, listOpen},
                        {[](TypedBoxesTest& t) { return t.Ambient(true); }, listOpen}}},
        {"frmAmbientList", {{[](TypedBoxesTest& t) { return t.AmbientList(); },
                             [](const TypedBoxesTest& t) { return t.Data.AmbientTemp(0) != 0; }}}},
        {"frmConductivity", {{wall("frmConductivity", menu("mnuThermalConductivity")), nullptr}}},
        {"frmConductIn", {{[](TypedBoxesTest& t) { return t.HeatTransfer(); },
                           [](const TypedBoxesTest& t) { return t.Data.HeatTransEdgeCount(1) == 1; }}}},
        {"frmTempRiseList", {{[](TypedBoxesTest& t) { return t.TempRiseList(); }, nullptr}}},
        {"frmFixedCondition",
         {{[](TypedBoxesTest& t) {
               return t.OpenWindow<frmFixedCondition>(
                   "frmFixedCondition", [&t] { return new frmFixedCondition(t.Data, t.platform); });
           },
           nullptr}}},
        {"frmStressMaterialInput", {{[](TypedBoxesTest& t) { return t.StressMaterial(1); }, element},
                                    {[](TypedBoxesTest& t) { return t.StressMaterial(0); }, element},
                                    {[](TypedBoxesTest& t) { return t.StressMaterial(1, 1); }, element}}},
        {"frmCoefficient", {{[](TypedBoxesTest& t) { return t.Coefficients(); }, element}}},
        {"frmManualInput", {{[](TypedBoxesTest& t) { return t.DirectInput(); },
                             [](const TypedBoxesTest& t) {
                                 return t.Data.ManualInputTable(1, 1) != -77 || t.Data.ManualInputTable(1, 2) != -77;
                             }}}},
        {"frmCorrection", {{[](TypedBoxesTest& t) { return t.Correction(); },
                            [](const TypedBoxesTest& t) { return t.Data.YoungCorrection(1) != -77; }}}},
        {"frmVersion", {{[](TypedBoxesTest& t) { return t.Version(); }, nullptr}}},
        {"frmOption", {{[](TypedBoxesTest& t) {
                            return t.OpenWindow<frmOption>("frmOption", [&t] { return new frmOption(t.Data, t.platform); });
                        },
                        nullptr}}},
        // The result windows of the thermal run: a contour, which offers
        // every question of the window, and the history of temperatures.
        {"Pic", {{wall("Pic", menu("mnuFEMThermalContour")), nullptr}}},
        {"frmTimeHistory", {{wall("frmTimeHistory", menu("mnuFEMThermalTimeHistory")), nullptr}}},
        {"frmCPM", {{wall("frmCPM",
                          [](TypedBoxesTest& t) {
                              wall_section::CutOutSection(*t.main, -100, 1900, wall_section::kWidth + 100, 5400);
                              t.Menu("mnuCPMMaterial");
                          }),
                     nullptr}}},
        {"frmStrength", {{[](TypedBoxesTest& t) { return t.CPStrength(); }, element}}},
        {"frmRNRM", {{[](TypedBoxesTest& t) { return t.Restraint(); }, exists(".rnm")}}},
        // The ratios are confirmed by the computation, the coefficients by
        // OK, which hands them to the lift's boxes.
        {"frmCalcRNRM", {{[](TypedBoxesTest& t) { return t.RestraintCharts(); },
                          [](const TypedBoxesTest& t) {
                              auto* restraint = t.windows.Find<frmRNRM>("frmRNRM");
                              if (restraint && restraint->Box(0, 0)->text() != "0.5") return true;
                              // A computation shows all three anew; a refused
                              // coefficient leaves the other two as typed.
                              const QWidget* charts = t.windows.Find("frmCalcRNRM");
                              int computed = 0;
                              for (int k = 0; charts && k < 3; ++k) {
                                  const QString shown =
                                      Control<QLineEdit>(charts, ("txtRNRM_" + std::to_string(k)).c_str())->text();
                                  computed += !shown.isEmpty() && shown != "0.33";
                              }
                              return computed > 1;
                          },
                          {{"txtLH", "cmdCalc"}, {"txtEcEr", "cmdCalc"}}}}},
        {"frmExternal", {{[](TypedBoxesTest& t) {
                              return t.OpenWindow<frmExternal>("frmExternal", [&t] { return new frmExternal(t.Data); });
                          },
                          nullptr}}},
    };
}

// A box of a window as the test finds it in the window: a text box (one of
// an editable list among them), a column of a grid, or a question an item
// of its menus asks in an input box.
enum class BoxKind { Text, Cell, Question };
struct FoundBox {
    BoxKind Kind;
    std::string Name;  // the object name: of the box, the grid, the item
    int Index = 0;     // the grid's column, the item's question
    std::string Label() const {
        return Kind == BoxKind::Text ? Name
                                     : Name + (Kind == BoxKind::Cell ? " column " : " question ") + std::to_string(Index);
    }
};

GridEdit* GridOf(const QWidget* window, const std::string& name) {
    return dynamic_cast<GridEdit*>(Control<QTableWidget>(window, name.c_str()));
}

// Every box the window shows, and those of them that declare nothing.
std::vector<FoundBox> BoxesOf(QWidget* window, std::vector<std::string>& undeclared) {
    std::vector<FoundBox> found;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(window) || box->isReadOnly()) continue;
        // A date box's text and a grid's editing box have their own rules.
        const QWidget* up = box->parentWidget();
        if (qobject_cast<const QDateEdit*>(up) || (up && dynamic_cast<const GridEdit*>(up->parentWidget()))) continue;
        const std::string name =
            (box->objectName().isEmpty() ? box->parentWidget()->objectName() : box->objectName()).toStdString();
        if (DeclaredNumberBox(box)) found.push_back({BoxKind::Text, name});
        else undeclared.push_back(name);
    }
    // A grid is a table of the program's own kind (not a Qt class of its own).
    for (QTableWidget* table : window->findChildren<QTableWidget*>()) {
        auto* grid = dynamic_cast<GridEdit*>(table);
        if (!grid || !grid->isVisibleTo(window) || grid->rowCount() == 0) continue;
        for (const int column : grid->EditableColumns()) {
            const FoundBox cell{BoxKind::Cell, grid->objectName().toStdString(), column};
            if (grid->DeclaredCell(0, column)) found.push_back(cell);
            else undeclared.push_back(cell.Label());
        }
    }
    for (QAction* item : window->findChildren<QAction*>()) {
        if (!item->isVisible() || !item->isEnabled()) continue;
        const std::vector<NumberQuestion> questions = DeclaredNumberQuestions(item);
        for (int k = 0; k < static_cast<int>(questions.size()); ++k)
            found.push_back({BoxKind::Question, item->objectName().toStdString(), k});
    }
    return found;
}

// Every box of every window of the program, the windows taken from the
// registry's list of them and each box from its window as the window
// declares it (the name its refusals give it and the range of what it
// holds): a window of the program the table cannot open, or a box that
// holds a number and declares nothing, fails.  Below its range, beyond it,
// "1e309" and blank, what confirms the box (OK, Enter in a cell, the
// answer to an input box) refuses it with one message naming the box and,
// for a number, the end of the range it crossed; the window stays open and
// nothing is stored, an input box asks again.  A blank is taken only where
// the window has always read it as none (a correction, a share or a
// surface of a powder that is not used), and an input box left blank is
// its Cancel.
TEST_F(TypedBoxesTest, EveryBoxOfEveryDialogRefusesWhatLiesBeyondItsRangeByName) {
    const std::set<std::string> blankIsNone = {"txtRevision",       "Text2_1",           "Text2_2", "Text2_3",
                                               "Text3_1",           "Text3_2",           "Text3_3", "cboCementKG",
                                               "cboConcreteTemp",   "txtConductivity_1", "txtConductivity_2"};
    const std::map<std::string, std::vector<WindowOpening>> openings = Openings();
    std::set<std::string> shots;
    std::map<BoxKind, int> checked;
    for (const std::string_view windowName : kProgramWindows) {
        const std::string name(windowName);
        if (!openings.count(name)) {
            ADD_FAILURE() << name << ": a window of the program the table does not open";
            continue;
        }
        std::set<std::string> seen;
        for (const WindowOpening& opening : openings.at(name)) {
            SCOPED_TRACE(name);
            SetUp();
            QPointer<QWidget> window = opening.Open(*this);
            ASSERT_TRUE(window) << name;
            std::vector<std::string> undeclared;
            std::vector<FoundBox> boxes;
            for (const FoundBox& box : BoxesOf(window, undeclared))
                if (seen.insert(box.Label()).second) boxes.push_back(box);
            for (const std::string& box : undeclared) ADD_FAILURE() << name << " " << box << " declares no name and range";
            TearDown();
            for (const FoundBox& box : boxes) {
                for (const std::string kind : {"below", "beyond", "1e309", "blank"}) {
                    SetUp();
                    QPointer<QWidget> again = opening.Open(*this);
                    ASSERT_TRUE(again);
                    NumberBoxDeclaration declared;
                    std::string prompt;
                    if (box.Kind == BoxKind::Text) {
                        declared = *DeclaredNumberBox(TypingBox(again, box.Name.c_str()));
                    } else if (box.Kind == BoxKind::Cell) {
                        declared = *GridOf(again, box.Name)->DeclaredCell(0, box.Index);
                    } else {
                        const NumberQuestion question =
                            DeclaredNumberQuestions(Control<QAction>(again, box.Name.c_str()))[box.Index];
                        declared = question.Box;
                        prompt = question.Prompt;
                    }
                    const std::string typed = kind == "below"    ? Beside(declared, true)
                                              : kind == "beyond" ? Beside(declared, false)
                                              : kind == "1e309"  ? "1e309"
                                                                 : "";
                    SCOPED_TRACE(name + " " + box.Label() + " " + kind + " \"" + typed + "\"");
                    platform.Messages.clear();
                    platform.InputPrompts.clear();
                    if (box.Kind == BoxKind::Text) {
                        Fill(TypingBox(again, box.Name.c_str()), typed.c_str());
                        platform.AnswerQuestion(true);
                        const auto by = opening.ConfirmedBy.find(box.Name);
                        QTest::mouseClick(
                            Control<QPushButton>(again, by == opening.ConfirmedBy.end() ? "cmdOK" : by->second),
                            Qt::LeftButton);
                    } else if (box.Kind == BoxKind::Cell) {
                        GridEdit* grid = GridOf(again, box.Name);
                        grid->setFocus();
                        grid->setCurrentCell(0, box.Index);
                        Key(Qt::Key_Delete);  // an empty edit of the cell
                        TypeCharacters(typed.c_str());
                        Key(Qt::Key_Return);
                    } else {
                        // The questions before it answered as offered, this one
                        // as the case types it, and every later one cancelled.
                        const std::vector<NumberQuestion> questions =
                            DeclaredNumberQuestions(Control<QAction>(again, box.Name.c_str()));
                        for (int k = 0; k < box.Index; ++k) platform.AnswerInput(questions[k].Default);
                        platform.AnswerInput(typed);
                        for (std::size_t k = box.Index; k < questions.size(); ++k) platform.AnswerInput("");
                        Control<QAction>(again, box.Name.c_str())->trigger();
                        Settle();
                        platform.ForgetScript();
                    }
                    const std::vector<std::string> told = platform.MessageTexts();
                    if (kind == "blank" && (box.Kind == BoxKind::Question || blankIsNone.count(box.Name))) {
                        // Taken as none, or an input box's Cancel: nothing said of the box.
                        for (const std::string& said : told) EXPECT_EQ(said.find(declared.Name), std::string::npos) << said;
                        if (box.Kind == BoxKind::Question) {
                            EXPECT_EQ(std::count(platform.InputPrompts.begin(), platform.InputPrompts.end(), prompt), 1)
                                << "not asked again";
                        }
                        TearDown();
                        continue;
                    }
                    ++checked[box.Kind];
                    ASSERT_FALSE(told.empty()) << "taken";
                    const std::string said = told.front();
                    // An input box may go on with its next question; a window
                    // says nothing more.
                    if (box.Kind != BoxKind::Question) {
                        EXPECT_EQ(told.size(), 1u) << told.back();
                    }
                    const std::string& own = kind == "below" ? declared.Below : declared.Beyond;
                    if (kind != "blank" && !own.empty()) {
                        EXPECT_EQ(said, own);
                    } else {
                        const std::string bare = declared.Name.substr(0, declared.Name.find("（"));
                        EXPECT_NE(said.find(bare), std::string::npos) << said << "\nnames " << bare;
                        if (kind == "below") {
                            EXPECT_TRUE(States(said, SmallestText(declared.Range))) << said;
                        }
                        if (kind == "beyond" || kind == "1e309") {
                            EXPECT_TRUE(States(said, LargestText(declared.Range))) << said;
                        }
                    }
                    for (const std::string& any : told) EXPECT_EQ(any.find("Error Number"), std::string::npos) << any;
                    EXPECT_TRUE(again && again->isVisible()) << "the window stays open";
                    if (box.Kind == BoxKind::Question) {
                        EXPECT_EQ(std::count(platform.InputPrompts.begin(), platform.InputPrompts.end(), prompt), 2)
                            << "asked again";
                    }
                    if (opening.Stored) {
                        EXPECT_FALSE(opening.Stored(*this)) << "nothing stored";
                    }
                    // One picture of each kind of refusal in each window.
                    const std::string shotName = name + "-" + kind + "-refused";
                    if (again && shots.insert(shotName).second) {
                        const auto& m = platform.Messages.front();
                        ShotWithMessage(again, m.Text, m.Icon, m.Title, shotName.c_str());
                    }
                    if (box.Kind == BoxKind::Cell && again && Focus()) Key(Qt::Key_Escape);
                    TearDown();
                }
            }
        }
    }
    EXPECT_GT(checked[BoxKind::Text], 100);
    EXPECT_GT(checked[BoxKind::Cell], 15);
    EXPECT_GT(checked[BoxKind::Question], 25);
}

}  // namespace
