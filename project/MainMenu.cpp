/*
 * Holds the menu bar as one flat table in display order and works out the path to an item from it.
 * Nesting is given only by the level numbers and the order of the rows, so a path is found by
 * remembering the latest caption of each level while walking down to the item.
 */
#include "MainMenu.h"

#include <iterator>

namespace {

// An item belongs to the nearest earlier entry one level up, so moving a row can change its
// parent. Levels must stay within 0 to 2, the places MenuPath keeps. Captions repeat, so the names
// must be unique: MenuPath stops at the first match.
constexpr MenuEntry kMenuTree[] = {
    {0, "mnuFile", "ファイル "},
    {1, "mnuFileNew", "新規作成 "},
    {1, "mnuFileOpen", "開く "},
    {1, "mnuFileLine1", "-"},
    {1, "mnuFileEnd", "終了"},
    {0, "mnuThermalCalc", "ＦＥＭ温度解析"},
    {1, "mnuThermalMesh", "メッシュ作成"},
    {1, "mnuInitialTemp", "初期温度・温度固定境界"},
    {1, "mnuLift", "打設リフト"},
    {1, "mnuMaterial", "材料特性値"},
    {1, "mnuStep", "解析ステップ"},
    {1, "mnuAmbient", "外気温"},
    {1, "mnuThermalConductivity", "熱伝達境界"},
    {1, "mnuTemperatureRise", "断熱温度上昇量設定"},
    {1, "mnuSaveTempDat", "温度解析デ－タの保存"},
    {1, "mnuThermalLine1", "-"},
    {1, "mnuThermalCalcStart", "温度解析"},
    {0, "mnuFEMStressCalc", "ＦＥＭ応力解析"},
    {1, "mnuFEMMesh", "メッシュ読み込み"},
    {1, "mnuFEMFixCondition", "拘束条件"},
    {1, "mnuFEMMaterial", "材料の強度特性"},
    {1, "mnuSaveStressDat", "応力解析デ－タの保存"},
    {1, "mnuFEMCalcLine", "-"},
    {1, "mnuFEMCalcStart", "ＦＥＭ温度応力解析"},
    {0, "mnuCPMStressCalc", "ＣＰＭ応力解析"},
    {1, "mnuCPMMesh", "メッシュ作成"},
    {1, "mnuCPMMaterial", "強度設定"},
    {1, "mnuCPMFixCondition", "拘束条件（外部拘束係数）"},
    {1, "mnuCPMCalcLine", "-"},
    {1, "mnuCPMCalcStart", "ＣＰＭ温度応力解析"},
    {0, "mnuResult", "解析結果"},
    {1, "mnuFEMThermalResults", "ＦＥＭ温度解析"},
    {2, "mnuFEMThermalTimeHistory", "材齢と温度の関係"},
    {2, "mnuResultLine1", "-"},
    {2, "mnuFEMThermalContour", "温度分布"},
    {2, "mnuResultLine2", "-"},
    {2, "mnuFEMThermalMesh", "要素分割図"},
    {1, "mnuFEMStressResults", "ＦＥＭ温度応力解析"},
    {2, "mnuFEMStressTimeHistory", "材齢と応力の関係"},
    {2, "mnuFEMTensileStrength", "材齢と引張強度の関係"},
    {2, "mnuFEMStressCrackIndex", "材齢とひび割れ指数の関係"},
    {2, "mnuResultLine3", "-"},
    {2, "mnuFEMStressDeformation", "変形図"},
    {2, "mnuFEMStressArrow", "応力分布（矢印）"},
    {2, "mnuFEMStressColor", "応力分布（色）"},
    {2, "mnuFEMStressCrackIndexContour", "ひび割れ指数分布"},
    {2, "mnuResultLine4", "-"},
    {2, "mnuFEMStressMesh", "要素分割図"},
    {1, "mnuCPMStressResults", "ＣＰＭ温度応力解析"},
    {2, "mnuCPMStressTimeHistory", "材齢と応力の関係"},
    {2, "mnuCPMTensileStrength", "材齢と引張強度の関係"},
    {2, "mnuCPMStressCrackIndex", "材齢とひび割れ指数の関係"},
    {2, "mnuResultLine5", "-"},
    {2, "mnuCPMStressContour", "応力分布（色）"},
    {2, "mnuCPMStressCrackIndexContour", "ひび割れ指数分布"},
    {2, "mnuResultLine6", "-"},
    {2, "mnuCPMStressMesh", "要素分割図"},
    {0, "mnuHelp", "ヘルプ"},
    {1, "mnuHelpDisp", "ヘルプ"},
    {1, "mnuHelpLine1", "-"},
    {1, "mnuWebPage", "プログラムサポ－トWebペ－ジ"},
    {1, "mnuMail", "お問い合わせ"},
    {1, "mnuHelpLine2", "-"},
    {1, "mnuHelpVersion", "バ－ジョン情報"},
    {1, "mnuHelpLine3", "-"},
    {1, "mnuOption", "オプション"},
};

// Shortens only the view, so the table's caption keeps its blanks; a full-width blank is not
// removed.
std::string Trimmed(std::string_view caption) {
    while (!caption.empty() && caption.back() == ' ') caption.remove_suffix(1);
    return std::string(caption);
}

}  // namespace

// The span points into a constant table that lasts as long as the program, so callers may keep it.
std::span<const MenuEntry> MainMenuTree() { return kMenuTree; }

std::string MenuPath(std::string_view itemName) {
    const char* above[3] = {nullptr, nullptr, nullptr};  // the last entry met of each level
    for (const MenuEntry& entry : kMenuTree) {
        // Recorded before the name is compared, so the path includes the item's own caption.
        // Deeper places may still hold captions of an earlier branch, but the loop below stops at
        // entry.level.
        above[entry.level] = entry.caption;
        if (itemName != entry.name) continue;
        std::string path;
        // For "mnuFEMThermalContour" the three places hold the title, the group and the item,
        // giving 「解析結果」→「ＦＥＭ温度解析」→「温度分布」.
        for (int level = 0; level <= entry.level; ++level) {
            if (level > 0) path += "→";
            path += "「" + Trimmed(above[level]) + "」";
        }
        return path;
    }
    return {};
}
