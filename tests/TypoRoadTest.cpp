// The new-project road from the blocks to the crack index, through the main
// menu and the windows, twice: once typed right, once with the typos a user
// makes and corrects on the way (letters in the manual step table, in the
// latitude and in the per-step ambient list, a refused "O K" of the step
// table, a negative heat-transfer coefficient, the supports asked for
// before the mesh of the stress branch is read, letters in the stress
// material's expansion coefficient).  Each typo is refused where it is typed, with one
// message and the window kept open as typed; corrected, the road ends with
// the same project files, byte for byte, as the road without typos.  With
// TSA_SHOTS set the refusing windows are saved as screenshots.
#include "app/StressCommands.h"
#include "app/tests/ThermalMenuRoad.h"
#include "platform/testing/Shots.h"
#include "schedule/frmAmbient.h"
#include "schedule/frmStep.h"

#include <QRadioButton>

#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// The increments typed into the manual step table, hours.
const char* const kIncrements[24] = {"1", "2", "3", "3", "3",  "6",  "6",  "6",  "6",  "6",  "6",  "12",
                                     "12", "24", "24", "24", "24", "24", "48", "48", "48", "48", "48", "48"};

class TypoRoad : public ThermalMenuRoad {
protected:
    // Messages told since the last look, which must be exactly these.
    void Told(std::initializer_list<std::string> texts) {
        std::vector<std::string> expected(texts);
        EXPECT_EQ(platform.MessageTexts(), expected);
        platform.Messages.clear();
    }
    void ShotOnce(QWidget* window, const char* name) {
        if (typos_) Shot(window, name);
    }

    // "解析ステップ" → "マニュアル設定": the 24 increments typed row by row.
    // With typos: letters in row 5 (refused, Esc), -5 in row 10, whose
    // "O K" is refused with every row kept, then row 10 typed again.
    void ManualSteps() {
        Menu("mnuStep");
        QWidget* step = Window("frmStep");
        Control<QDateEdit>(step, "DTPicker1")->setDate(QDate(2024, 7, 29));
        Click(step, "cmdManual");
        auto* manual = static_cast<frmTimeStepCreate*>(Window("frmTimeStepCreate"));
        ASSERT_NE(manual, nullptr);
        GridEdit* grid = manual->Grid();
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        for (int row = 0; row < 24; ++row) {
            if (typos_ && row == 4) {
                Type("abc");
                Key(Qt::Key_Down);
                Told({frmTimeStepCreate::NotANumberMessage(5)});
                Key(Qt::Key_Escape);
            }
            // An increment below the cell's range is refused as it is left.
            if (typos_ && row == 9) {
                Type("-5");
                Key(Qt::Key_Down);
                Told({frmTimeStepCreate::OutOfRangeMessage(10)});
                ShotOnce(manual, "frmTimeStepCreate_refused");
                Key(Qt::Key_Escape);
            }
            Type(kIncrements[row]);
            Key(Qt::Key_Down);
        }
        Click(manual, "cmdOK");
        ReleaseClosed();
        Told({});
        QWidget* steps = Window("frmStepList");
        ASSERT_NE(steps, nullptr);
        Click(steps, "cndOK");
        ReleaseClosed();
    }

    // "外気温": 東京, then step 3 typed in the list (letters first with typos:
    // in the latitude, refused by "OK" before any temperature is computed,
    // and in the list).
    void Ambient() {
        Menu("mnuAmbient");
        QWidget* ambient = Window("frmAmbient");
        auto* places = Control<QComboBox>(ambient, "cboPlace");
        const int tokyo = places->findText(QString::fromUtf8("東京"));
        if (typos_) {
            auto* latitude = Control<QLineEdit>(ambient, "txtLatitude");
            latitude->setText("abc");
            Click(ambient, "cmdOK");
            Told({"緯度は数値で入力してください。"});
            ASSERT_EQ(Window("frmAmbient"), ambient) << "open, as typed";
            EXPECT_FALSE(main_->Windows().IsOpen("frmAmbientList"));
            EXPECT_EQ(Focus(), latitude);
            EXPECT_EQ(latitude->text(), "abc");
            ShotOnce(ambient, "frmAmbient_refused_abc");
        }
        places->setCurrentIndex(tokyo);
        emit places->activated(tokyo);
        Click(ambient, "cmdOK");
        auto* list = static_cast<frmAmbientList*>(Window("frmAmbientList"));
        ASSERT_NE(list, nullptr);
        GridEdit* grid = list->Grid();
        grid->setFocus();
        grid->setCurrentCell(3, 5);
        const QString before = grid->CellText(3, 5);
        if (typos_) {
            Type("abc");
            Key(Qt::Key_Return);
            Told({frmAmbientList::NotANumberMessage(3)});
            Key(Qt::Key_Escape);
            EXPECT_EQ(grid->CellText(3, 5), before);
        }
        Type("25.34");
        Key(Qt::Key_Return);
        EXPECT_EQ(grid->CellText(3, 5), "25.30");
        Click(list, "cmdOK");
        ReleaseClosed();
        Told({});
    }

    // "熱伝達境界": the sides of the thermal road; with typos the first
    // coefficient is typed -14 and refused, then corrected in the dialog.
    void HeatTransfer() {
        Menu("mnuThermalConductivity");
        auto* boundary = static_cast<frmConductivity*>(Window("frmConductivity"));
        ASSERT_NE(boundary, nullptr);
        boundary->resize(700, 600);
        QApplication::processEvents();
        const QDate none;
        const Side lift1[] = {{-100, -100, 100, 1100, {"8", "14", nullptr}, QDate(2024, 7, 4)},
                              {3900, -100, 4100, 1100, {"8", "14", nullptr}, QDate(2024, 7, 4)},
                              {-100, 900, 4100, 1100, {"5", nullptr, nullptr}, none}};
        for (const Side& s : lift1) {
            if (typos_ && &s == &lift1[0]) {
                Band(boundary->View(), s.X1, s.Y1, s.X2, s.Y2);
                boundary->findChild<QAction*>("mnuConductivity")->trigger();
                QWidget* dialog = Window("frmConductIn");
                auto* first = Control<QLineEdit>(dialog, "txtConductivity_0");
                first->setText("-14");
                Control<QLineEdit>(dialog, "txtConductivity_1")->setText(s.Coef[1]);
                Control<QDateEdit>(dialog, "DTPicker2ndHeatTrans")->setDate(s.Second);
                Click(dialog, "cmdOK");
                Told({frmConductIn::OutOfRangeMessage(1)});
                ASSERT_EQ(Window("frmConductIn"), dialog);
                EXPECT_EQ(Focus(), first);
                ShotOnce(dialog, "frmConductIn_refused_-14");
                first->setText(s.Coef[0]);
                Click(dialog, "cmdOK");
                ReleaseClosed();
                Told({});
                continue;
            }
            Drag(boundary, s);
        }
        boundary->findChild<QAction*>("mnuNextLift1")->trigger();
        const Side lift2[] = {{-100, -100, 100, 1100, {"14", nullptr, nullptr}, none},
                              {3900, -100, 4100, 1100, {"14", nullptr, nullptr}, none},
                              {-100, 900, 100, 3100, {"8", "14", nullptr}, QDate(2024, 7, 11)},
                              {3900, 900, 4100, 3100, {"8", "14", nullptr}, QDate(2024, 7, 11)},
                              {-100, 2900, 4100, 3100, {"5", "14", nullptr}, QDate(2024, 7, 15)}};
        for (const Side& s : lift2) Drag(boundary, s);
        boundary->findChild<QAction*>("mnuNextLift2")->trigger();
        ReleaseClosed();
        Told({});
    }

    // The project opened again (all items enabled), the supports asked for
    // first with typos, then the mesh read, the slab's bottom held, both
    // lifts of ordinary cement, the stress deck saved and analysed.
    void Stress(const fs::path& folder) {
        platform.AnswerFile((folder / "dam.dat").string());
        Menu("mnuFileOpen");
        if (typos_) {
            Menu("mnuFEMFixCondition");
            Told({"このプロジェクトの温度解析デ－タからメッシュが読み込まれていません。\r"
                  "「メッシュ読み込み」からやりなおしてください。"});
            EXPECT_EQ(main_->Windows().Find("frmBoundary"), nullptr);
        }
        Menu("mnuFEMMesh");
        frmBoundary* mesh = MeshWindow("mnuFEMFixCondition");
        ASSERT_NE(mesh, nullptr);
        BandAndChoose(mesh, -100, -100, 4100, 100, "mnuFix");
        QWidget* support = Window("frmFixedCondition");
        Control<QRadioButton>(support, "optXY")->click();
        Click(support, "cmdOK");
        ReleaseClosed();
        EndMeshWindow(mesh);
        EXPECT_EQ(Data.FixNodeCount, 9);

        mesh = MeshWindow("mnuFEMMaterial");
        ASSERT_NE(mesh, nullptr);
        BandAndChoose(mesh, -100, -100, 4100, 3100, "mnuStressMaterial");
        QWidget* material = Window("frmStressMaterialInput");
        auto* type = Control<QComboBox>(material, "cboMaterialType");
        type->setCurrentIndex(1);
        emit type->activated(1);
        Click(Window("frmCoefficient"), "cmdOK");
        ReleaseClosed();
        material = Window("frmStressMaterialInput");
        Control<QLineEdit>(material, "txtStrength")->setText("24");
        Control<QRadioButton>(material, "opt28")->click();
        Control<QLineEdit>(material, "txtPoisson")->setText("0.2");
        if (typos_) {
            // Letters in the expansion coefficient would be no thermal stress at all.
            auto* expansion = Control<QLineEdit>(material, "txtExpansion");
            expansion->setText("x1e-5");
            Click(material, "cmdOK");
            Told({"線膨張係数は数値で入力してください。"});
            ASSERT_EQ(Window("frmStressMaterialInput"), material) << "open, as typed";
            EXPECT_EQ(Focus(), expansion);
            EXPECT_EQ(Control<QLineEdit>(material, "txtStrength")->text(), "24");
            EXPECT_EQ(Data.ElementMaterial(1, 4), 0) << "nothing stored";
            ShotOnce(material, "frmStressMaterialInput_refused_expansion");
            expansion->setText("0.00001");
        }
        Click(material, "cmdOK");
        ReleaseClosed();
        EndMeshWindow(mesh);
        Told({});
        Menu("mnuSaveStressDat");
        Menu("mnuFEMCalcStart");
        Told({"計算終了"});
    }

    // The whole road in a folder of its own; its project files.
    std::map<std::string, std::string> Road(const char* name, bool typos) {
        typos_ = typos;
        const fs::path folder = dir_ / name;
        fs::create_directories(folder);
        Data = ProgramData();
        SetDefaults(Data);
        ArrayIni(Data);
        platform.Messages.clear();
        BlocksThroughTheWindows(folder);
        ConnectStressCommands(*main_);
        ModelThroughTheWindows();
        platform.Messages.clear();
        ManualSteps();
        Ambient();
        HeatTransfer();
        Menu("mnuTemperatureRise");
        Click(Window("frmTempRiseList"), "cmdOK");
        Menu("mnuSaveTempDat");
        Menu("mnuThermalCalcStart");
        Told({"計算終了"});
        Stress(folder);
        main_.reset();
        ReleaseClosed();
        return ProjectFiles(folder);
    }

    bool typos_ = false;
};

TEST_F(TypoRoad, TyposCorrectedOnTheWayEndWithTheFilesOfTheRoadWithout) {
    const auto right = Road("right", false);
    const auto corrected = Road("typos", true);
    for (const char* ext : {".dat", ".stp", ".tmp", ".del", ".mtp", ".out", ".qdt", ".wk5", ".wk8", ".wk7", ".sdt",
                            ".sot", ".sre", ".sra", ".dis", ".fem", ".fmx"})
        EXPECT_TRUE(right.count(ext)) << ext << " among the files compared";
    EXPECT_FALSE(right.at(".fem").empty());
    for (const auto& [ext, text] : right) {
        ASSERT_TRUE(corrected.count(ext)) << ext << " missing after the typos";
        EXPECT_TRUE(corrected.at(ext) == text) << ext << " differs after the typos";
    }
    for (const auto& [ext, text] : corrected) EXPECT_TRUE(right.count(ext)) << ext << " only after the typos";
}

}  // namespace
