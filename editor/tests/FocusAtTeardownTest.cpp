// The input dialogs closed, or destroyed with their owner, while one of
// their combo boxes or boxes has the keyboard focus and a typed text: an
// editable combo box then reports an activation and a box its being left,
// and none of it may reach a window whose destructor has begun (the
// sanitizer build checks that too).  Destroyed, nothing is stored and
// nothing is shown; closed, the dialog is gone.
#include "EditorTestSupport.h"

#include "cpmethod/frmStrength.h"
#include "editor/frmConductivity.h"
#include "editor/frmMaterialInput.h"
#include "mesh/frmBlock.h"
#include "platform/WindowRegistry.h"
#include "platform/testing/HeldInput.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/ScriptedPlatform.h"
#include "platform/testing/WindowDriver.h"
#include "schedule/frmAmbient.h"
#include "schedule/frmLift.h"
#include "stress/frmStressMaterialInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Ending { Closed, OwnerDestroyed };

struct Case {
    const char* window;
    const char* control;  // a combo box (its line edit when editable) or a box
    const char* typed;    // an entry of the editable list; a value out of range
    bool liftChosen = false;  // the lift dialog's lift 1 chosen first, which shows the rest
};

class FocusAtTeardownTest : public EditorTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        EditorTest::SetUp();
        Data.LiftCount = 2;
        Data.HeatTransLift = 1;
        Data.LiftDate.ReDim(2);
        Data.LiftDate(1) = DateTime::FromDate(2024, 4, 1);
        Data.LiftDate(2) = DateTime::FromDate(2024, 4, 8);
        Data.BlockCount = 3;
        owner = std::make_unique<QWidget>();
        windows = std::make_unique<WindowRegistry>(owner.get());
    }
    void TearDown() override {
        windows.reset();
        owner.reset();
        WindowDriver::Settle();
    }

    QWidget* Open(const std::string& name) {
        QWidget* parent = owner.get();
        const std::map<std::string, std::function<QWidget*()>> makers = {
            {"frmBlock", [&] { return new frmBlock(Data, platform, BlockMeshChain{}, parent); }},
            {"frmConductIn", [&] { return new frmConductIn(Data, platform, *windows, parent); }},
            {"frmMaterialInput", [&] { return new frmMaterialInput(Data, platform, parent); }},
            {"frmStrength", [&] { return new frmStrength(Data, platform, *windows, parent); }},
            {"frmAmbient", [&] { return new frmAmbient(Data, platform, *windows, parent); }},
            {"frmLift", [&] { return new frmLift(Data, platform, *windows, parent); }},
            {"frmStressMaterialInput", [&] { return new frmStressMaterialInput(Data, platform, *windows, parent); }},
        };
        QWidget* window = windows->Open<QWidget>(*WindowName::Listed(name), makers.at(name));
        EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) << name;
        return window;
    }

    // What the dialogs could store: the whole data block that they touch.
    std::string Stored() const {
        std::ostringstream out;
        out << Data.BlockCount << ' ' << Data.Latitude << ' ' << Data.Elevation << ' ' << Data.AmbientCorrection << ' '
            << Data.AmbientMode << ' ' << Data.CurrentLift << ' ' << Data.CurrentCoef(1) << ' ' << Data.CurrentCoef(2);
        return out.str();
    }

    // Opens the dialog, gives the control the focus and types into it, then
    // ends the dialog as asked.
    void EndWithFocus(const Case& c, Ending ending) {
        SCOPED_TRACE(std::string(c.window) + " " + c.control + (ending == Ending::Closed ? " closed" : " destroyed"));
        QPointer<QWidget> window = Open(c.window);
        ASSERT_TRUE(window);
        if (c.liftChosen) {
            auto* lifts = WindowDriver::Find<QComboBox>(window, "cboLiftNo");
            lifts->setCurrentIndex(1);
            emit lifts->activated(1);
        }
        QWidget* control = WindowDriver::Find<QWidget>(window, c.control);
        ASSERT_NE(control, nullptr);
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) control = combo->lineEdit();
        control->setFocus(Qt::OtherFocusReason);
        WindowDriver::Settle();
        ASSERT_TRUE(control->hasFocus());
        if (*c.typed) {
            if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
            WindowDriver::TypeText(control, QString::fromUtf8(c.typed));
        }
        platform.Messages.clear();
        const std::string before = Stored();

        if (ending == Ending::Closed) {
            // What was typed goes once the user agrees.
            CloseDroppingInput(platform, window);
            WindowDriver::Settle();
            EXPECT_TRUE(window.isNull());
        } else {
            owner.reset();
            EXPECT_TRUE(window.isNull());
            EXPECT_EQ(Stored(), before);
            EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{});
            owner = std::make_unique<QWidget>();
            windows = std::make_unique<WindowRegistry>(owner.get());
        }
        WindowDriver::Settle();
    }

    ScriptedPlatform platform;
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<WindowRegistry> windows;
};

TEST_F(FocusAtTeardownTest, ComboBoxWithTheFocus) {
    const Case cases[] = {
        {"frmBlock", "cboRectangular", "10"},
        {"frmConductIn", "cboConductivity_0", ""},
        {"frmStrength", "cboMaterialType", ""},
        {"frmAmbient", "cboPlace", ""},
        {"frmLift", "cboLiftNo", ""},
        {"frmLift", "cboCementKG", "250", true},
        {"frmStressMaterialInput", "cboMaterialType", ""},
    };
    for (Ending ending : {Ending::OwnerDestroyed, Ending::Closed})
        for (const Case& c : cases) EndWithFocus(c, ending);
}

TEST_F(FocusAtTeardownTest, BoxWithTheFocus) {
    const Case cases[] = {
        {"frmMaterialInput", "txtProperty_0", "99"},
        {"frmAmbient", "txtLatitude", "99"},
        {"frmLift", "DTPicker1", "", true},
    };
    for (Ending ending : {Ending::OwnerDestroyed, Ending::Closed})
        for (const Case& c : cases) EndWithFocus(c, ending);
}

}  // namespace
