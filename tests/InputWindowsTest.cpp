// No window drops input unasked.  The example wall (examples/wall1) through
// the menus as a user goes it: every window that can hold input, with input
// given in it as a user gives it, tried at every way out (its close box,
// Esc, ファイル → 終了, the main window's close box).  Each asks first;
// "いいえ" keeps the window, its input and the program; "はい" drops the
// input, from memory too.  The rows are checked against the program's own
// registry of windows: a window of input the walk meets without a row fails.
// Then the roads of what a user met before, one by one.
#include "MainWindowRoad.h"
#include "WallSectionRoad.h"

#include "app/ModelCommands.h"
#include "app/frmMDImain.h"
#include "cpmethod/frmCPM.h"
#include "editor/frmBoundary.h"
#include "editor/frmConductivity.h"
#include "platform/DateBox.h"
#include "platform/GridEdit.h"
#include "platform/InputWindow.h"
#include "platform/MeshView.h"
#include "platform/testing/HeldInput.h"
#include "platform/testing/MessageShots.h"
#include "platform/testing/WindowDriver.h"
#include "project/DeckReaders.h"
#include "project/InputArrays.h"
#include "schedule/StepLists.h"
#include "stress/StressDeck.h"
#include "stress/tests/WindowTestSupport.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using wall_section::kTop;
using wall_section::kWidth;

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A window the user could give input in: it says so (an InputWindow), or
// it has a box, a list, an option or a date to set.
bool CanHoldInput(const QWidget* window) {
    if (InputWindow::Of(window)) return true;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (const auto* box = qobject_cast<const QLineEdit*>(control); box && !box->isReadOnly()) return true;
        if (qobject_cast<const QComboBox*>(control) || qobject_cast<const QAbstractSpinBox*>(control)) return true;
        if (const auto* option = qobject_cast<const QAbstractButton*>(control); option && option->isCheckable())
            return true;
    }
    return false;
}

// The key of a window in the table: its registry name, with its mode for
// the mesh window.
std::string KeyOf(const std::string& name, const QWidget* window) {
    if (const auto* mesh = dynamic_cast<const frmBoundary*>(window)) return name + " " + std::string(mesh->Mode().Word);
    return name;
}

void Press(QWidget* window, const char* button) {
    Control<QAbstractButton>(window, button)->click();
    Settle();
}
void Retype(QWidget* window, const char* box, const char* text) { Fill(Control<QLineEdit>(window, box), text); }
void Choose(QWidget* window, const char* list, int entry) {
    auto* combo = Control<QComboBox>(window, list);
    combo->setCurrentIndex(entry);
    emit combo->activated(entry);
    Settle();
}

// The lift dialog's elements made lift `lift`, of a rise typed by hand.
void GiveLift(QWidget* dialog, int lift, const char* finalRise) {
    ASSERT_NE(dialog, nullptr);
    Choose(dialog, "cboLiftNo", lift);
    auto* cement = Control<QComboBox>(dialog, "cboCement");
    Choose(dialog, "cboCement", cement->findText(QString::fromUtf8("マニュアル入力")));
    Retype(dialog, "txtFinalTemp", finalRise);
    Retype(dialog, "txtRiseRate", "1.104");
    Retype(dialog, "txtT0", "0");
    Retype(dialog, "txtS", "1");
    Press(dialog, "cmdOK");
}

class InputWindowsRoad : public WallExampleProgram {
protected:
    InputWindowsRoad() : WallExampleProgram("input-windows") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartOnWallExample());
        main->SetEndProgram([this] { ++ended; });
        OpenWall();
    }
    void TearDown() override {
        DropHeldInput(main->Windows());
        platform.ForgetScript();
        main.reset();
        Settle();
    }

    std::string Path(const char* extension) const { return (folder_.Path() / ("wall1" + std::string(extension))).string(); }
    void OpenWall() {
        platform.AnswerFile(Path(".dat"));
        Menu("mnuFileOpen");
        ASSERT_EQ(Data.ProjectBase, Path(""));
    }
    void Menu(const char* item) { ChooseMenu(*main, item); }
    static QWidget* Shown(const char* name) { return WindowDriver::OpenWindow(QString::fromUtf8(name)); }
    template <typename T = QWidget>
    T* Registered(const char* name) const {
        return main->Windows().Find<T>(name);
    }

    // Every window closed, what it held dropped as "はい" would (a dialog
    // closed with its window may change another, which asks again).
    void CloseAll() {
        DropHeldInput(main->Windows());
        for (int i = 0; i < 8; ++i) platform.AnswerQuestion(true);
        for (const auto& [name, window] : main->Windows().OpenWindows())
            if (window) window->close();
        Settle();
        platform.ForgetScript();
        platform.Messages.clear();
        platform.Questions.clear();
    }

    // The mesh window of the last command, in view, a band dragged over it (mm).
    template <typename Window>
    Window* WithBand(const char* name, double x1, double y1, double x2, double y2) {
        auto* window = Registered<Window>(name);
        EXPECT_NE(window, nullptr) << name;
        if (!window) return nullptr;
        window->resize(640, 560);
        EXPECT_TRUE(Activate(window));
        Settle();
        wall_section::Band(window->View(), x1, y1, x2, y2);
        return window;
    }
    void PopupItem(frmBoundary* mesh, const char* item) {
        QAction* action = mesh->BuildPopup()->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        Settle();
    }
    // The thermal run and the CP section cut out of the whole wall, once.
    void SectionCutOut() {
        if (std::filesystem::exists(Path(".cm"))) return;
        Menu("mnuThermalCalcStart");
        platform.Messages.clear();
        wall_section::CutOutSection(*main, -100, 1900, kWidth + 100, kTop + 100);
        CloseAll();
    }

    // The stress material dialog over the whole wall, of the material at `entry`.
    QWidget* StressMaterialDialog(int entry) {
        Menu("mnuFEMMesh");
        Menu("mnuFEMMaterial");
        frmBoundary* mesh = WithBand<frmBoundary>("frmBoundary", -100, -100, kWidth + 100, kTop + 100);
        PopupItem(mesh, "mnuStressMaterial");
        QWidget* dialog = Shown("frmStressMaterialInput");
        EXPECT_NE(dialog, nullptr);
        if (dialog) Choose(dialog, "cboMaterialType", entry);
        return dialog;
    }

    // The block chain up to the drawing window, the count and corners as loaded.
    QWidget* DrawArea() {
        Menu("mnuThermalMesh");
        Press(Shown("frmBlock"), "cmdOK");
        Press(Shown("frmCorner"), "cmdOK");
        return Shown("frmDrawArea");
    }

    int ended = 0;
    InputArrays boundaryAtOpen;
};

// Input given in a dialog as a user gives it: the first box typed into, or
// else the first option not chosen clicked.
void TypeIntoTheFirstBox(QWidget* dialog) {
    for (QLineEdit* box : dialog->findChildren<QLineEdit*>()) {
        if (box->isReadOnly() || !box->isVisibleTo(dialog) || !box->isEnabled()) continue;
        if (qobject_cast<QComboBox*>(box->parentWidget()) || qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            continue;
        bool inTable = false;
        for (QWidget* up = box->parentWidget(); up && !inTable; up = up->parentWidget())
            inTable = qobject_cast<QAbstractItemView*>(up) != nullptr;
        if (inTable) continue;
        Fill(box, (box->text() + "7").toUtf8().constData());
        return;
    }
    for (QComboBox* list : dialog->findChildren<QComboBox*>())
        if (list->isEditable() && list->isVisibleTo(dialog) && list->isEnabled()) {
            Fill(list->lineEdit(), (list->currentText() + "7").toUtf8().constData());
            return;
        }
    for (QAbstractButton* option : dialog->findChildren<QAbstractButton*>())
        if (option->isCheckable() && !option->isChecked() && option->isVisibleTo(dialog) && option->isEnabled()) {
            option->click();
            return;
        }
    ADD_FAILURE() << dialog->objectName().toStdString() << ": nothing to give input in";
}

// One window that can hold input: how a user opens it through the menus,
// gives it input, and where that input is held: in memory (checked also
// once dropped) or in the window alone.
struct InputRow {
    const char* Key;  // the registry's name, with the mesh window's mode
    std::function<QWidget*(InputWindowsRoad&)> Open;
    std::function<void(InputWindowsRoad&, QWidget*)> Give;
    std::function<bool(const InputWindowsRoad&)> InMemory;  // null: held by the window alone
};

class InputWindowsTable : public InputWindowsRoad {
public:
    using InputWindowsRoad::CloseAll;
    using InputWindowsRoad::Data;
    using InputWindowsRoad::DrawArea;
    using InputWindowsRoad::Menu;
    using InputWindowsRoad::PopupItem;
    using InputWindowsRoad::Registered;
    using InputWindowsRoad::SectionCutOut;
    using WallExampleProgram::main;
    using InputWindowsRoad::Shown;
    using InputWindowsRoad::StressMaterialDialog;
    using InputWindowsRoad::WithBand;
    using InputWindowsRoad::boundaryAtOpen;
    using InputWindowsRoad::platform;
};

frmBoundary* MeshMode(InputWindowsTable& t, const char* command) {
    t.Menu(command);
    return t.WithBand<frmBoundary>("frmBoundary", -100, -100, kWidth + 100, kTop + 100);
}

// A cell typed and taken with Enter.
void TypeCell(QWidget* window, const char* grid, int row, int column, const char* text) {
    EXPECT_TRUE(WindowDriver::TypeIntoCell(Control<GridEdit>(window, grid), row, column, QString::fromUtf8(text)));
}

// A dialog opened from a window's pop-up: given input by its first box.
InputRow Dialog(const char* key, std::function<QWidget*(InputWindowsTable&)> open) {
    return {key, [open](InputWindowsRoad& r) { return open(static_cast<InputWindowsTable&>(r)); },
            [](InputWindowsRoad&, QWidget* w) { TypeIntoTheFirstBox(w); }, nullptr};
}

std::vector<InputRow> Rows() {
    using T = InputWindowsTable;
    auto row = [](const char* key, std::function<QWidget*(T&)> open, std::function<void(T&, QWidget*)> give,
                  std::function<bool(const T&)> memory) -> InputRow {
        return {key, [open](InputWindowsRoad& r) { return open(static_cast<T&>(r)); },
                [give](InputWindowsRoad& r, QWidget* w) { give(static_cast<T&>(r), w); },
                memory ? std::function<bool(const InputWindowsRoad&)>(
                             [memory](const InputWindowsRoad& r) { return memory(static_cast<const T&>(r)); })
                       : nullptr};
    };
    return {
        // The mesh window in each input mode, given input through its dialog.
        row("frmBoundary InitialTemp", [](T& t) { return MeshMode(t, "mnuInitialTemp"); },
            [](T& t, QWidget* w) {
                t.PopupItem(static_cast<frmBoundary*>(w), "mnuInitialTemp");
                Retype(t.Shown("frmInitialTemp"), "txtTemperature", "33");
                Press(t.Shown("frmInitialTemp"), "cmdOK");
            },
            [](const T& t) { return t.Data.NodeInitialTemp(1) == 33; }),
        row("frmBoundary Lift",
            [](T& t) {
                t.Menu("mnuLift");
                return t.WithBand<frmBoundary>("frmBoundary", -100, 3400, kWidth + 100, kTop + 100);
            },
            [](T& t, QWidget* w) {
                t.PopupItem(static_cast<frmBoundary*>(w), "mnuLift");
                GiveLift(t.Shown("frmLift"), 2, "41.5");
            },
            [](const T& t) { return t.Data.LiftData(2, 4) == 41.5; }),
        row("frmBoundary ThermalMaterial", [](T& t) { return MeshMode(t, "mnuMaterial"); },
            [](T& t, QWidget* w) {
                t.PopupItem(static_cast<frmBoundary*>(w), "mnuMaterial");
                QWidget* dialog = t.Shown("frmMaterialInput");
                Retype(dialog, "txtProperty_0", "2.6");
                Retype(dialog, "txtProperty_1", "2350");
                Retype(dialog, "txtProperty_2", "1.10");
                Press(dialog, "cmdOK");
            },
            [](const T& t) { return t.Data.ElementMaterial(1, 1) == 2.6; }),
        row("frmBoundary Fix",
            [](T& t) {
                t.Menu("mnuFEMMesh");
                t.Menu("mnuFEMFixCondition");
                return t.WithBand<frmBoundary>("frmBoundary", -100, -100, kWidth + 100, 100);
            },
            [](T& t, QWidget* w) {
                t.PopupItem(static_cast<frmBoundary*>(w), "mnuFix");
                Press(t.Shown("frmFixedCondition"), "optXY");
                Press(t.Shown("frmFixedCondition"), "cmdOK");
            },
            [](const T& t) { return t.Data.FixCondition(1) == 3; }),
        row("frmBoundary StressMaterial",
            [](T& t) {
                t.Menu("mnuFEMMesh");
                t.Menu("mnuFEMMaterial");
                return t.WithBand<frmBoundary>("frmBoundary", -100, -100, kWidth + 100, kTop + 100);
            },
            [](T& t, QWidget* w) {
                t.PopupItem(static_cast<frmBoundary*>(w), "mnuStressMaterial");
                QWidget* dialog = t.Shown("frmStressMaterialInput");
                Choose(dialog, "cboMaterialType", 0);
                Retype(dialog, "txtYoung", "20000");
                Retype(dialog, "txtPoisson", "0.2");
                Press(dialog, "cmdOK");
            },
            [](const T& t) { return t.Data.MaterialCode(1) == -1; }),
        // 熱伝達境界: the top of lift 1 given 13 W/m2°C.
        row("frmConductivity",
            [](T& t) -> QWidget* {
                t.Menu("mnuThermalConductivity");
                t.boundaryAtOpen = HeldInputArrays(t.Data, "HeatTransfer");
                return t.WithBand<frmConductivity>("frmConductivity", -100, 3400, kWidth + 100, 3600);
            },
            [](T& t, QWidget* w) {
                static_cast<frmConductivity*>(w)->mnuConductivity_Click();
                Settle();
                Retype(t.Shown("frmConductIn"), "txtConductivity_0", "13");
                Press(t.Shown("frmConductIn"), "cmdOK");
            },
            [](const T& t) { return HeldInputArrays(t.Data, "HeatTransfer") != t.boundaryAtOpen; }),
        // The CP strength window: the section of ordinary cement, 24 N/mm2 at 91 days.
        row("frmCPM",
            [](T& t) -> QWidget* {
                t.SectionCutOut();
                t.Menu("mnuCPMMaterial");
                return t.WithBand<frmCPM>("frmCPM", -100, -100, kWidth + 100, kTop + 100);
            },
            [](T& t, QWidget* w) {
                static_cast<frmCPM*>(w)->mnuStrength_Click();
                Settle();
                Choose(t.Shown("frmStrength"), "cboMaterialType", 0);
                Press(t.Shown("frmCoefficient"), "cmdOK");
                Retype(t.Shown("frmStrength"), "txtStrength", "24");
                Press(t.Shown("frmStrength"), "cmdOK");
            },
            [](const T& t) { return t.Data.ElementMaterial(1, 1) == 24; }),
        // The block drawing window: block 1 divided in three.
        row("frmDrawArea", [](T& t) { return t.DrawArea(); },
            [](T& t, QWidget* w) {
                t.Data.CurrentBlock = 1;
                t.platform.AnswerInput("3");
                WindowDriver::Trigger(w, "mnuXDivide_Regular");
                Settle();
                Press(t.Shown("frmInputDividedPoint"), "cmdOK");
            },
            [](const T& t) { return t.Data.DivCount(1, 1) == 3; }),
        // The six grids.
        row("frmCorner",
            [](T& t) {
                t.Menu("mnuThermalMesh");
                Press(t.Shown("frmBlock"), "cmdOK");
                return t.Shown("frmCorner");
            },
            [](T&, QWidget* w) { TypeCell(w, "MSFlexGrid1_0", 0, 0, "-5"); },
            [](const T& t) { return t.Data.BlockCorner(1, 1, 1) == -5; }),
        row("frmInputDividedPoint",
            [](T& t) {
                QWidget* area = t.DrawArea();
                t.Data.CurrentBlock = 1;
                t.platform.AnswerInput("2");
                WindowDriver::Trigger(area, "mnuXDivide_Input");
                Settle();
                return t.Shown("frmInputDividedPoint");
            },
            [](T&, QWidget* w) { TypeCell(w, "MSFlexGridDPoint", 1, 0, "1234"); },
            [](const T& t) { return t.Data.DivLower(1, 2, 1) == 1234; }),
        row("frmAmbientList",
            [](T& t) {
                t.Menu("mnuAmbient");
                Press(t.Shown("frmAmbient"), "cmdManual");
                return t.Shown("frmAmbientList");
            },
            [](T&, QWidget* w) { TypeCell(w, "MSFlexGrid1", 1, 5, "2"); },
            [](const T& t) { return t.Data.AmbientTemp(1) == 2; }),
        row("frmTimeStepCreate",
            [](T& t) {
                t.Menu("mnuStep");
                Press(t.Shown("frmStep"), "cmdManual");
                return t.Shown("frmTimeStepCreate");
            },
            [](T&, QWidget* w) { TypeCell(w, "MSFlexGrid1", 0, 0, "7"); }, nullptr),
        row("frmCorrection",
            [](T& t) {
                t.StressMaterialDialog(1);
                Press(t.Shown("frmCoefficient"), "cmdCorrection");
                return t.Shown("frmCorrection");
            },
            [](T&, QWidget* w) { TypeCell(w, "MSFlexGrid1", 0, 0, "0.5"); },
            [](const T& t) { return t.Data.YoungCorrection(1) == 0.5; }),
        row("frmManualInput",
            [](T& t) {
                t.StressMaterialDialog(6);
                return t.Shown("frmManualInput");
            },
            [](T&, QWidget* w) { TypeCell(w, "MSFlexGrid1", 0, 5, "1000"); },
            [](const T& t) { return t.Data.ManualInputTable(1, 1) == 1000; }),
        // The step window: an end date being typed.
        row("frmStep",
            [](T& t) {
                t.Menu("mnuStep");
                return t.Shown("frmStep");
            },
            [](T&, QWidget* w) {
                auto* date = Control<DateBox>(w, "DTPicker1");
                ClickIntoTheDay(date);
                TypeCharacters("2026/1/30");
            },
            nullptr),
        // The dialogs with boxes, lists and options.
        Dialog("frmBlock",
               [](T& t) {
                   t.Menu("mnuThermalMesh");
                   return t.Shown("frmBlock");
               }),
        Dialog("frmInitialTemp",
               [](T& t) {
                   t.PopupItem(MeshMode(t, "mnuInitialTemp"), "mnuInitialTemp");
                   return t.Shown("frmInitialTemp");
               }),
        Dialog("frmMaterialInput",
               [](T& t) {
                   t.PopupItem(MeshMode(t, "mnuMaterial"), "mnuMaterial");
                   return t.Shown("frmMaterialInput");
               }),
        Dialog("frmLift",
               [](T& t) {
                   t.PopupItem(MeshMode(t, "mnuLift"), "mnuLift");
                   return t.Shown("frmLift");
               }),
        Dialog("frmHeatGeneration",
               [](T& t) {
                   t.PopupItem(MeshMode(t, "mnuLift"), "mnuLift");
                   QWidget* lift = t.Shown("frmLift");
                   Choose(lift, "cboLiftNo", 1);
                   Press(lift, "Check1");
                   return t.Shown("frmHeatGeneration");
               }),
        Dialog("frmFixedCondition",
               [](T& t) {
                   t.Menu("mnuFEMMesh");
                   t.Menu("mnuFEMFixCondition");
                   t.PopupItem(t.WithBand<frmBoundary>("frmBoundary", -100, -100, kWidth + 100, 100), "mnuFix");
                   return t.Shown("frmFixedCondition");
               }),
        Dialog("frmStressMaterialInput", [](T& t) { return t.StressMaterialDialog(0); }),
        Dialog("frmCoefficient",
               [](T& t) {
                   t.StressMaterialDialog(5);
                   return t.Shown("frmCoefficient");
               }),
        Dialog("frmConductIn",
               [](T& t) {
                   t.Menu("mnuThermalConductivity");
                   auto* w = t.WithBand<frmConductivity>("frmConductivity", -100, 3400, kWidth + 100, 3600);
                   w->mnuConductivity_Click();
                   Settle();
                   return t.Shown("frmConductIn");
               }),
        Dialog("frmStrength",
               [](T& t) {
                   t.SectionCutOut();
                   t.Menu("mnuCPMMaterial");
                   t.WithBand<frmCPM>("frmCPM", -100, -100, kWidth + 100, kTop + 100)->mnuStrength_Click();
                   Settle();
                   return t.Shown("frmStrength");
               }),
        Dialog("frmRNRM",
               [](T& t) {
                   t.SectionCutOut();
                   t.Menu("mnuCPMFixCondition");
                   return t.Shown("frmRNRM");
               }),
        Dialog("frmCalcRNRM",
               [](T& t) {
                   t.SectionCutOut();
                   t.Menu("mnuCPMFixCondition");
                   Press(t.Shown("frmRNRM"), "cmdCalcR_1");
                   return t.Shown("frmCalcRNRM");
               }),
        row("frmAmbient",
            [](T& t) {
                t.Menu("mnuAmbient");
                return t.Shown("frmAmbient");
            },
            [](T&, QWidget* w) { Retype(w, "txtLatitude", "40.5"); },
            [](const T& t) { return t.Data.Latitude == 40.5; }),
        Dialog("frmOption",
               [](T& t) {
                   t.Menu("mnuOption");
                   return t.Shown("frmOption");
               }),
    };
}

const InputRow* RowOf(const std::vector<InputRow>& rows, const std::string& key) {
    for (const InputRow& row : rows)
        if (row.Key == key) return &row;
    return nullptr;
}

// The windows of input open in the registry, each with a row.
void EveryWindowOfInputHasARow(const frmMDImain& main, const std::vector<InputRow>& rows, std::set<std::string>& seen) {
    for (const auto& [name, window] : const_cast<frmMDImain&>(main).Windows().OpenWindows()) {
        if (!window || !window->isVisible() || !CanHoldInput(window)) continue;
        const std::string key = KeyOf(name, window);
        seen.insert(key);
        EXPECT_NE(InputWindow::Of(window), nullptr) << key << " can hold input and does not say whether it does";
        EXPECT_NE(RowOf(rows, key), nullptr) << key << " can hold input and has no row";
    }
}

struct WayOut {
    const char* Name;
    std::function<void(InputWindowsTable&, QWidget*)> Take;
};

const WayOut kWaysOut[] = {
    {"close box", [](InputWindowsTable&, QWidget* w) { w->close(); }},
    {"Esc",
     [](InputWindowsTable&, QWidget* w) {
         // Esc in a box is the box's; the window's Esc reaches it from a button.
         if (auto* cancel = w->findChild<QPushButton*>("cmdCancel")) cancel->setFocus();
         else if (auto* ok = w->findChild<QPushButton*>("cmdOK")) ok->setFocus();
         else w->setFocus();
         QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
     }},
    {"終了", [](InputWindowsTable& t, QWidget*) { t.main->MenuItem("mnuFileEnd")->trigger(); }},
    {"main close box", [](InputWindowsTable& t, QWidget*) { t.main->close(); }},
};

TEST_F(InputWindowsTable, EveryWayOutOfAWindowOfInputAsksAndNoKeepsTheInput) {
    const std::vector<InputRow> rows = Rows();
    std::set<std::string> seen;
    for (const InputRow& r : rows) {
        SCOPED_TRACE(r.Key);
        CloseAll();
        QPointer<QWidget> window = r.Open(*this);
        ASSERT_TRUE(window) << "not opened: " << (platform.Messages.empty() ? "" : platform.Messages.back().Text);
        ASSERT_TRUE(Activate(window));
        Settle();
        platform.Messages.clear();
        r.Give(*this, window);
        Settle();
        ASSERT_TRUE(window && window->isVisible());
        InputWindow* input = InputWindow::Of(window);
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(input->HoldsInput()) << "the input given";
        if (r.InMemory) {
            ASSERT_TRUE(r.InMemory(*this)) << "the input given, in memory";
        }
        EveryWindowOfInputHasARow(*main, rows, seen);
        const std::string asked = "「" + input->Name() + "」に入力して";
        const std::string name = input->Name();

        for (const WayOut& way : kWaysOut) {
            SCOPED_TRACE(way.Name);
            platform.Questions.clear();
            platform.AnswerQuestion(false);
            platform.AnswerQuestion(false);
            ASSERT_TRUE(Activate(window));
            way.Take(*this, window);
            Settle();
            platform.ForgetScript();
            ASSERT_TRUE(window && window->isVisible()) << "kept";
            EXPECT_TRUE(input->HoldsInput()) << "kept";
            if (r.InMemory) {
                EXPECT_TRUE(r.InMemory(*this)) << "kept in memory";
            }
            EXPECT_EQ(ended, 0) << "the program goes on";
            EXPECT_TRUE(main->isVisible());
            // Esc on a window without a Cancel of its own does nothing.
            if (platform.Questions.empty() && std::string(way.Name) == "Esc") continue;
            ASSERT_EQ(platform.Questions.size(), 1u) << "one question, then nothing more";
            const std::string& text = platform.Questions[0].Text;
            EXPECT_TRUE(text.find(asked) != std::string::npos || text == frmMDImain::EndQuestion()) << text;
            if (std::string(r.Key) == "frmBoundary ThermalMaterial" && std::string(way.Name) == "close box")
                ShotWithQuestion(window, text, "", "mesh-window-close-box-asks");
            if (std::string(r.Key) == "frmConductivity" && std::string(way.Name) == "終了")
                ShotWithQuestion(window, text, "", "end-of-program-asks-about-heat-transfer");
        }

        // "はい" at its close box: closed, and what it held gone from memory.
        platform.Questions.clear();
        platform.AnswerQuestion(true);
        platform.AnswerQuestion(true);
        window->close();
        Settle();
        platform.ForgetScript();
        EXPECT_FALSE(window && window->isVisible()) << "closed";
        ASSERT_GE(platform.Questions.size(), 1u);
        EXPECT_NE(platform.Questions.back().Text.find("「" + name + "」"), std::string::npos);
        if (r.InMemory) {
            EXPECT_FALSE(r.InMemory(*this)) << "dropped from memory";
        }
    }
    // Each row met its window in the registry.
    for (const InputRow& r : rows) EXPECT_TRUE(seen.count(r.Key)) << r.Key << " was never seen";
}

// The walk: every item of the main menu (but the file and help commands
// that leave the program's windows), and in every window it opens every
// item of its menus and pop-up, every button but its OK and Cancel, every
// entry of its lists, again in what these open.  Every window of the
// registry met on the way that can hold input says whether it does, and
// has its row in the table above.
class InputWindowsWalk : public InputWindowsTable {
protected:
    // An action that ends, confirms or leaves the window, or asks for a
    // file, is not taken on the walk.
    static bool Walked(const QString& name) {
        for (const char* skip : {"End", "OK", "Cancel", "Help", "File", "Print", "Clip", "Plot", "mnuNext", "Edit"})
            if (name.contains(QLatin1String(skip))) return false;
        for (const char* view : {"mnuBig", "mnuSmall", "mnuUp", "mnuDown", "mnuLeft", "mnuRight", "mnuInitial"})
            if (name == QLatin1String(view)) return false;
        return !name.isEmpty();
    }
    // Its OK, taken last: what it opens next (the corner dialog after the
    // block count) is met too.
    static bool IsOk(const QString& name) { return name == "cmdOK" || name == "cndOK" || name == "mnuOK"; }

    void Check(const std::vector<InputRow>& rows) {
        for (const auto& [name, window] : main->Windows().OpenWindows()) {
            if (!window || !window->isVisible() || !CanHoldInput(window)) continue;
            const std::string key = KeyOf(name, window);
            if (!met.insert(key).second) continue;
            EXPECT_NE(InputWindow::Of(window), nullptr) << key << " can hold input and does not say whether it does";
            EXPECT_NE(RowOf(rows, key), nullptr) << key << " can hold input and has no row";
        }
    }

    // Everything a user can set going in `window`, and in what it opens.
    void Walk(QWidget* window, const std::vector<InputRow>& rows, int depth) {
        // Windows that only show files hold nothing and open nothing of input.
        if (!window || depth > 5 || !CanHoldInput(window)) return;
        const std::string key = window->objectName().toStdString();
        if (!walked.insert(key).second) return;
        const QPointer<QWidget> kept = window;
        // A band over the whole picture of a mesh window, for its dialogs.
        MeshView* view = nullptr;
        for (QWidget* child : window->findChildren<QWidget*>())
            if (!view) view = dynamic_cast<MeshView*>(child);
        if (view && window->findChild<QMenu*>("mnuPopup")) {
            window->resize(640, 560);
            Activate(window);
            Settle();
            wall_section::Band(view, -500, -500, kWidth + 500, kTop + 500);
            Data.CurrentBlock = 1;
        }
        std::vector<QPointer<QObject>> steps;
        if (auto* mesh = dynamic_cast<frmBoundary*>(window)) mesh->BuildPopup();
        for (QAction* action : window->findChildren<QAction*>())
            if (!action->menu() && !action->isSeparator() && !action->isCheckable() && Walked(action->objectName()))
                steps.emplace_back(action);
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (Walked(button->objectName()) && !button->objectName().startsWith("cnd")) steps.emplace_back(button);
        for (QComboBox* list : window->findChildren<QComboBox*>())
            if (!list->isEditable()) steps.emplace_back(list);
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (IsOk(button->objectName())) steps.emplace_back(button);
        for (const QPointer<QObject>& step : steps) {
            if (!kept || !kept->isVisible()) return;
            if (!step) continue;
            const auto before = main->Windows().OpenWindows();
            for (int i = 0; i < 8; ++i) {
                platform.AnswerInput("2");
                platform.AnswerQuestion(false);
            }
            if (auto* action = qobject_cast<QAction*>(step.data()); action && action->isEnabled()) {
                action->trigger();
            } else if (auto* button = qobject_cast<QAbstractButton*>(step.data());
                       button && button->isEnabled() && button->isVisibleTo(window)) {
                button->click();
            } else if (auto* list = qobject_cast<QComboBox*>(step.data()); list && list->isEnabled()) {
                for (int entry = 0; entry < list->count() && list; ++entry) {
                    list->setCurrentIndex(entry);
                    emit list->activated(entry);
                    Settle();
                    Check(rows);
                    for (const auto& [name, opened] : main->Windows().OpenWindows())
                        if (opened && opened != window && !walked.count(name)) Walk(opened, rows, depth + 1);
                }
            }
            Settle();
            platform.ForgetScript();
            Check(rows);
            for (const auto& [name, opened] : main->Windows().OpenWindows())
                if (opened && opened != window && !walked.count(name)) Walk(opened, rows, depth + 1);
        }
    }

    std::set<std::string> met;
    std::set<std::string> walked;
};

TEST_F(InputWindowsWalk, EveryWindowOfInputTheMenusOpenHasItsRow) {
    const std::vector<InputRow> rows = Rows();
    // Analysed, with the CP section cut out: every command has what it reads.
    SectionCutOut();
    std::vector<QAction*> items;
    for (QAction* action : main->findChildren<QAction*>()) {
        const QString name = action->objectName();
        if (action->menu() || action->isSeparator() || !name.startsWith("mnu")) continue;
        if (name.startsWith("mnuFile") || name == "mnuHelpDisp" || name == "mnuWebPage" || name == "mnuMail") continue;
        items.push_back(action);
    }
    ASSERT_GT(items.size(), 30u);
    for (QAction* item : items) {
        SCOPED_TRACE(item->objectName().toStdString());
        if (!item->isEnabled()) continue;
        walked.clear();
        for (int i = 0; i < 4; ++i) {
            platform.AnswerFile(Path(".dat"));
            platform.AnswerQuestion(false);
        }
        item->trigger();
        Settle();
        platform.ForgetScript();
        Check(rows);
        for (const auto& [name, window] : main->Windows().OpenWindows()) Walk(window, rows, 1);
        CloseAll();
    }
    // The walk meets the windows of the rows (a row whose window it never
    // meets is a window the menus no longer open).
    for (const InputRow& r : rows) EXPECT_TRUE(met.count(r.Key)) << r.Key << " never met on the walk";
}

// ---- The roads on which input went without a word --------------------------------

// An end date typed in the step window and not taken goes when the window
// closes without its build, as the box's Cancel promises, but only once the
// user agrees, and a typing that cannot be read says so in the question:
// the end date kept is the one the box held, read or not.
TEST_F(InputWindowsRoad, AnEndDateBeingTypedIsAskedAboutAndDroppedWhenTheStepWindowCloses) {
    const std::string held = Slurp(Path(".wk9"));
    for (const char* typed : {"2026/13/45", "2026/1/30"}) {
        SCOPED_TRACE(typed);
        Menu("mnuStep");
        QPointer<QWidget> window = Shown("frmStep");
        ASSERT_TRUE(window && Activate(window));
        auto* date = Control<DateBox>(window, "DTPicker1");
        ClickIntoTheDay(date);
        TypeCharacters(typed);
        const bool unread = std::string(typed) == "2026/13/45";
        const std::string question =
            (unread ? std::string("解析終了日「2026/13/45」は日付として読めません。\r") : std::string()) +
            InputWindow::Question("解析ステップの設定", "");
        platform.Questions.clear();
        platform.AnswerQuestion(false);
        QTest::mouseClick(Control<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
        Settle();
        ASSERT_EQ(platform.Questions.size(), 1u);
        EXPECT_EQ(platform.Questions[0].Text, question);
        ASSERT_TRUE(window && window->isVisible()) << "kept";
        EXPECT_TRUE(date->IsTyping());
        if (unread) ShotWithQuestion(window, question, "", "step-window-asks-about-an-unread-end-date");
        EXPECT_EQ(Slurp(Path(".wk9")), held);
        platform.AnswerQuestion(true);
        window->close();
        Settle();
        EXPECT_FALSE(window && window->isVisible());
        EXPECT_EQ(Slurp(Path(".wk9")), held) << "the end date the box held, not the typing";
    }
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
}

// An ambient list opened before the lifts changed is refused at its O K,
// as 外気温 refuses to open then: its steps are no longer the lifts'.
TEST_F(InputWindowsRoad, AnAmbientListOfStagesTheLiftsNoLongerHaveIsNotSaved) {
    Menu("mnuAmbient");
    Press(Shown("frmAmbient"), "cmdManual");
    QPointer<QWidget> list = Shown("frmAmbientList");
    ASSERT_TRUE(list);
    const std::string wk8 = Slurp(Path(".wk8"));
    // The second lift made part of the first, and stored.
    Menu("mnuLift");
    auto* mesh = WithBand<frmBoundary>("frmBoundary", -100, 3400, kWidth + 100, kTop + 100);
    ASSERT_NE(mesh, nullptr);
    PopupItem(mesh, "mnuLift");
    GiveLift(Shown("frmLift"), 1, "46");
    WindowDriver::Trigger(mesh, "MeshEnd");
    Settle();
    ASSERT_FALSE(main->Windows().IsOpen("frmBoundary"));
    platform.Messages.clear();

    ASSERT_TRUE(list && Activate(list));
    Press(list, "cmdOK");
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "解析ステップを設定した後で打設リフトが変更されています。\r" +
                                             MenuPath("mnuStep") + "で解析ステップを設定しなおしてください。");
    EXPECT_TRUE(list && list->isVisible());
    EXPECT_EQ(Slurp(Path(".wk8")), wk8) << "nothing written";
}

// Values typed in a dialog of the mesh window and never applied by its OK
// are not what the window's "終了" stores: it asks before they go.
TEST_F(InputWindowsRoad, TheMeshWindowsEndAsksAboutValuesTypedInItsDialog) {
    Menu("mnuMaterial");
    frmBoundary* mesh = WithBand<frmBoundary>("frmBoundary", -100, -100, kWidth + 100, 2100);
    ASSERT_NE(mesh, nullptr);
    PopupItem(mesh, "mnuMaterial");
    QPointer<QWidget> dialog = Shown("frmMaterialInput");
    ASSERT_TRUE(dialog);
    Retype(dialog, "txtProperty_0", "2.6");
    Retype(dialog, "txtProperty_1", "2700");
    Retype(dialog, "txtProperty_2", "0.8");
    const std::string mat = Slurp(Path(".mat"));
    platform.AnswerQuestion(false);
    WindowDriver::Trigger(mesh, "MeshEnd");
    Settle();
    ASSERT_EQ(platform.Questions.size(), 1u);
    EXPECT_EQ(platform.Questions[0].Text, InputWindow::Question("材料特性値の入力", "O K"));
    EXPECT_TRUE(dialog && dialog->isVisible()) << "kept as typed";
    EXPECT_TRUE(main->Windows().IsOpen("frmBoundary"));
    // Applied, then stored by "終了".
    Press(dialog, "cmdOK");
    WindowDriver::Trigger(mesh, "MeshEnd");
    Settle();
    EXPECT_EQ(platform.Questions.size(), 1u) << "nothing more to ask";
    EXPECT_FALSE(main->Windows().IsOpen("frmBoundary"));
    EXPECT_NE(Slurp(Path(".mat")), mat);
    EXPECT_NE(Slurp(Path(".mat")).find(" 2.6 , 2700 , .8 "), std::string::npos);
}

// A scheme's table is shown, not used: 解析ステップ → 普通 → Esc on its list
// → Cancel leaves the confirmed manual schedule, its files and the menus as
// they were, and the manual table opened again shows its increments.
TEST_F(InputWindowsRoad, ASchemeButtonChangesNothingBeforeItsListIsConfirmed) {
    Menu("mnuStep");
    Press(Shown("frmStep"), "cmdManual");
    QWidget* manual = Shown("frmTimeStepCreate");
    ASSERT_NE(manual, nullptr);
    for (int row = 0; row < 24; ++row) TypeCell(manual, "MSFlexGrid1", row, 0, row < 12 ? "6" : "24");
    Press(manual, "cmdOK");
    Press(Shown("frmStepList"), "cndOK");
    ASSERT_FALSE(main->Windows().IsOpen("frmStep"));
    const std::string wk4 = Slurp(Path(".wk4")), wk5 = Slurp(Path(".wk5"));
    const int steps = Data.StepCount;
    std::vector<bool> menus;
    for (int i = 0; i < WorkFlowItemCount; ++i) menus.push_back(Data.WorkFlow.IsEnabled(static_cast<WorkFlowItem>(i)));
    // The ambient step is next, as the list's O K left it.
    Menu("mnuAmbient");
    CloseAll();

    Menu("mnuStep");
    Press(Shown("frmStep"), "cmdAuto_0");
    QPointer<QWidget> list = Shown("frmStepList");
    ASSERT_TRUE(list && Activate(list));
    EXPECT_EQ(Slurp(Path(".wk5")), wk5) << "nothing written at the click";
    QTest::keyClick(Control<QWidget>(list, "MSFlexGrid1"), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(list);
    Press(Shown("frmStep"), "cmdCancel");
    EXPECT_FALSE(main->Windows().IsOpen("frmStep"));
    EXPECT_EQ(Slurp(Path(".wk4")), wk4);
    EXPECT_EQ(Slurp(Path(".wk5")), wk5);
    EXPECT_EQ(Data.StepCount, steps);
    for (int i = 0; i < WorkFlowItemCount; ++i)
        EXPECT_EQ(Data.WorkFlow.IsEnabled(static_cast<WorkFlowItem>(i)), menus[i]) << WorkFlowItemName(static_cast<WorkFlowItem>(i));
    Menu("mnuStep");
    Press(Shown("frmStep"), "cmdManual");
    manual = Shown("frmTimeStepCreate");
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(Control<GridEdit>(manual, "MSFlexGrid1")->CellText(0, 0), "6.0");
    EXPECT_EQ(Control<GridEdit>(manual, "MSFlexGrid1")->CellText(23, 0), "24.0");
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
}

// Supports and stress materials saved, then the lift window opened and
// closed with no change: nothing of the stress input is gone.  終了 has
// nothing to ask, and the stress data save as they were saved.
TEST_F(InputWindowsRoad, OpeningAndClosingTheLiftWindowLeavesTheStressInputAsItWas) {
    Menu("mnuFEMMesh");
    Menu("mnuFEMFixCondition");
    frmBoundary* mesh = WithBand<frmBoundary>("frmBoundary", -100, -100, kWidth + 100, 100);
    ASSERT_NE(mesh, nullptr);
    PopupItem(mesh, "mnuFix");
    Press(Shown("frmFixedCondition"), "optXY");
    Press(Shown("frmFixedCondition"), "cmdOK");
    WindowDriver::Trigger(mesh, "MeshEnd");
    Settle();
    Menu("mnuFEMMaterial");
    mesh = WithBand<frmBoundary>("frmBoundary", -100, -100, kWidth + 100, kTop + 100);
    ASSERT_NE(mesh, nullptr);
    PopupItem(mesh, "mnuStressMaterial");
    QWidget* material = Shown("frmStressMaterialInput");
    Choose(material, "cboMaterialType", 0);
    Retype(material, "txtYoung", "20000");
    Retype(material, "txtPoisson", "0.2");
    Press(material, "cmdOK");
    WindowDriver::Trigger(mesh, "MeshEnd");
    Settle();
    platform.AnswerFile(Path(".dat"));
    Menu("mnuSaveStressDat");
    platform.ForgetScript();
    ASSERT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    const std::string sdt = Slurp(Path(".sdt"));

    Menu("mnuLift");
    mesh = Registered<frmBoundary>("frmBoundary");
    ASSERT_NE(mesh, nullptr);
    WindowDriver::Trigger(mesh, "MeshEnd");
    Settle();
    ASSERT_FALSE(main->Windows().IsOpen("frmBoundary"));

    platform.Questions.clear();
    Menu("mnuFileEnd");
    EXPECT_TRUE(platform.Questions.empty()) << platform.Questions.front().Text;
    EXPECT_EQ(ended, 1) << "nothing unsaved";
    platform.AnswerFile(Path(".dat"));
    Menu("mnuSaveStressDat");
    platform.ForgetScript();
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
    EXPECT_EQ(Slurp(Path(".sdt")), sdt) << "the same input, saved again";
}

// A command that reads the model or the schedule anew over what an open
// window holds in memory asks that window first, naming the command:
// "いいえ" keeps the window and its input and the command does nothing;
// "はい" drops the input, closes the window and the command goes on.
TEST_F(InputWindowsRoad, ACommandThatReadsAnewAsksTheWindowsHoldingInputInMemory) {
    Menu("mnuThermalConductivity");
    auto* boundary = WithBand<frmConductivity>("frmConductivity", -100, 3400, kWidth + 100, 3600);
    ASSERT_NE(boundary, nullptr);
    const InputArrays read = HeldInputArrays(Data, "HeatTransfer");
    boundary->mnuConductivity_Click();
    Settle();
    Retype(Shown("frmConductIn"), "txtConductivity_0", "13");
    Press(Shown("frmConductIn"), "cmdOK");
    const InputArrays given = HeldInputArrays(Data, "HeatTransfer");
    ASSERT_NE(given, read);
    const std::string question =
        InputWindow::Question("熱伝達境界", "終了", "ＦＥＭ温度解析の「解析ステップ」を選ぶ");
    platform.AnswerQuestion(false);
    Menu("mnuStep");
    ASSERT_EQ(platform.Questions.size(), 1u);
    EXPECT_EQ(platform.Questions[0].Text, question);
    ShotWithQuestion(Registered("frmConductivity"), question, "", "a-command-asks-the-window-holding-input");
    EXPECT_FALSE(main->Windows().IsOpen("frmStep"));
    ASSERT_TRUE(main->Windows().IsOpen("frmConductivity"));
    EXPECT_EQ(HeldInputArrays(Data, "HeatTransfer"), given) << "kept";
    platform.AnswerQuestion(true);
    Menu("mnuStep");
    EXPECT_EQ(platform.Questions.size(), 2u);
    EXPECT_FALSE(main->Windows().IsOpen("frmConductivity"));
    EXPECT_EQ(HeldInputArrays(Data, "HeatTransfer"), read) << "dropped from memory";
    EXPECT_TRUE(main->Windows().IsOpen("frmStep"));
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
}

// The block chain started again over divisions given and not written:
// the drawing window asks first; kept, nothing starts; dropped, the chain
// starts afresh from the count.
TEST_F(InputWindowsRoad, TheBlockChainStartedAgainAsksAboutTheDivisionsGiven) {
    QWidget* area = DrawArea();
    ASSERT_NE(area, nullptr);
    const int loaded = Data.DivCount(1, 1);
    Data.CurrentBlock = 1;
    platform.AnswerInput("3");
    WindowDriver::Trigger(area, "mnuXDivide_Regular");
    Settle();
    Press(Shown("frmInputDividedPoint"), "cmdOK");
    ASSERT_EQ(Data.DivCount(1, 1), 3);
    platform.AnswerQuestion(false);
    Menu("mnuThermalMesh");
    ASSERT_EQ(platform.Questions.size(), 1u);
    EXPECT_EQ(platform.Questions[0].Text,
              InputWindow::Question(area->windowTitle().toStdString(), "終了", "ＦＥＭ温度解析の「メッシュ作成」を選ぶ"));
    EXPECT_FALSE(Shown("frmBlock"));
    EXPECT_EQ(Data.DivCount(1, 1), 3);
    platform.AnswerQuestion(true);
    Menu("mnuThermalMesh");
    EXPECT_EQ(platform.Questions.size(), 2u);
    EXPECT_TRUE(Shown("frmBlock"));
    EXPECT_FALSE(main->Windows().IsOpen("frmDrawArea"));
    EXPECT_EQ(Data.DivCount(1, 1), loaded) << "dropped from memory";
}

}  // namespace
