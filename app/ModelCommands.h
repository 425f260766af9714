// The commands that open the mesh window in its input modes: "初期温度・温度
// 固定境界", "打設リフト" and "材料特性値" of the thermal menu on the merged
// mesh, and "メッシュ読み込み", "拘束条件" and "材料の強度特性" of the FEM
// stress menu on the model of the saved thermal deck, and "メッシュ作成" of
// the CP method on the same model.
//
// The mesh window exists once and holds one mode for its whole stay.  A
// command that finds it open in its own mode brings it forward and changes
// nothing (no mesh read again, no array cleared).  Open in another mode with
// input, the window is brought forward and the user is asked to finish with
// "終了" first; open in "Show", which holds no input, it is closed and the
// command goes on.  A cancelled project check and a reader that fails change
// nothing of the window and switch no menu item.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class frmMDImain;
struct ProgramData;

// Attaches the seven commands to their menu items.
void ConnectModelCommands(frmMDImain& main);

void mnuInitialTemp_Click(frmMDImain& main);
void mnuLift_Click(frmMDImain& main);
void mnuMaterial_Click(frmMDImain& main);
// "拘束条件" and "材料の強度特性" wait for "メッシュ読み込み": on a model
// that is not the project's thermal deck they say so and open nothing.
// "メッシュ読み込み" and "材料の強度特性" start their input afresh: input
// never saved by "応力解析デ－タの保存" is dropped only when the user answers
// the question "はい" (otherwise the command does nothing); input saved is
// told to be gone once it is.
inline constexpr const char* StressInputClearedMessage =
    "メッシュを読み込み直したため、入力した拘束条件と材料の強度特性は消去されました。\r"
    "「拘束条件」から入力しなおしてください。";
inline constexpr const char* StressMaterialsClearedMessage =
    "入力した材料の強度特性は消去されました。\r"
    "すべての要素に材料の強度特性を入力しなおしてください。";
inline constexpr const char* StressMaterialsDropQuestion =
    "「材料の強度特性」はすべての要素に入力しなおすため、「応力解析デ－タの保存」で保存していない"
    "材料の強度特性は消去されます。\r消去して入力しなおしますか？\r"
    "「いいえ」で入力を残します。";
void mnuFEMMesh_Click(frmMDImain& main);
void mnuFEMFixCondition_Click(frmMDImain& main);
void mnuFEMMaterial_Click(frmMDImain& main);
// The mesh window in "CPMMesh", where a band selects the section to cut out;
// an unreadable deck opens nothing and switches no CP item.
void mnuCPMMesh_Click(frmMDImain& main);

// The question asked before a command named `command` (its menu and item)
// reads another model over supports and stress materials never saved.
// `why` tells why they go.
inline constexpr const char* ReadsAgain = "はデ－タを読み込み直すため、";
inline constexpr const char* LeavesProject = "は今のプロジェクトを閉じるため、";
inline std::string StressInputDropQuestion(std::string_view command, std::string_view why = ReadsAgain) {
    return std::string(command) + std::string(why) +
           "「応力解析デ－タの保存」で保存していない拘束条件と材料の強度特性は"
           "消去されます。\r消去して続けますか？\r"
           "「いいえ」で入力を残します（「応力解析デ－タの保存」で保存できます）。";
}
// Whether the user keeps the supports and stress materials held and never
// saved, which the command named `command` would drop: asked only when there
// are such; true means the command does nothing.
bool UnsavedStressInputKept(frmMDImain& main, std::string_view command, std::string_view why = ReadsAgain);
// Whether there are such: supports or stress materials on the model of the
// project's thermal deck that differ from what was last saved, in memory or
// set aside.
bool HoldsUnsavedStressInput(const ProgramData& Data);

// A command that reads another model into memory (the thermal mesh of a
// thermal window, a CP section) drops nothing of the FEM stress input: the
// model of the deck with its supports and stress materials is set aside
// (StressModelAside) and comes back, as it was, when the FEM stress input
// goes on ("拘束条件", "材料の強度特性", "応力解析デ－タの保存").  Only
// "メッシュ読み込み", which starts it afresh, another project, the end of
// the program and a thermal deck saved anew drop it (asking first when it
// was never saved).
void SetStressModelAside(ProgramData& Data);
// Brings the model set aside back into memory, when there is one of the
// project's deck; true when it did.
bool PutStressModelBack(ProgramData& Data);
// The same for a command of the FEM stress input named `command`, once the
// windows holding input in memory let it go (InputOfWindowsDropped); false
// when one kept its input.
bool StressModelBack(frmMDImain& main, std::string_view command);

// Before a command reads over the data block what open windows may hold in
// it: every window that holds input in memory (but the one the command
// opens, `opens`) is asked the one question (platform/InputWindow.h) with what
// the command is, `command`; "はい" drops its input and closes it, "いいえ"
// keeps it and ends the command (false).
bool InputOfWindowsDropped(frmMDImain& main, std::string_view command, std::string_view opens = {});

// The commands of the CP branch clear the data block and read the model of
// their step into it: the FEM stress model is set aside first.  `read`
// clears the data block and reads the model of the command named `command`
// (the CP menu's item); returns what `read` returned, or false when a
// window kept its input (InputOfWindowsDropped).
bool ReadReplacingStressInput(frmMDImain& main, std::string_view command, const std::function<bool()>& read);
// Those commands also wait while the mesh window holds input of a mode (the
// window is brought forward and named); a mesh window that only shows the
// model is closed once the new one is read.
bool MeshWindowHoldsInput(frmMDImain& main);
void CloseMeshShown(frmMDImain& main);
// The CP strength window keeps the strengths typed on the section in memory
// until its "終了" writes them: a command that clears the data block while
// it is open brings it forward with CPStrengthWindowOpenMessage and returns
// true.
inline constexpr const char* CPStrengthWindowOpenMessage =
    "「強度設定」の画面が開いています。\r強度の入力を「終了」で終えてから、選び直してください。";
bool CPStrengthWindowHoldsInput(frmMDImain& main);
