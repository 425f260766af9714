// The mesh window's table of input modes, one row each (BoundaryModes.h).
#include "frmBoundary.h"

#include "MeshInputMode.h"

namespace {

// Help texts, one message box each; "\r" breaks a line.
constexpr std::string_view kInitialTempHelp =
    "初期温度・温度固定境界の設定を行います。"
    "\r\r\r"
    "①マウスの左ボタンを押しながら領域を選択してください。"
    "\r\r"
    "②マウスの右ボタンを押して、「初期温度・温度固定境界設定」を選択してください。"
    "\r\r"
    "③選択した節点の初期温度を入力してください。"
    "\r\r"
    "④温度固定境界の場合は、Yesをチェックしてください。"
    "\r\r\r\r"
    "入力値の確認と修正を行うには、Microsoft Excelがインスト－ルされている必要があります。"
    "\r\r\r"
    "①マウスの右ボタンを押して、「入力値の確認と修正」を選んでください。"
    "\r\r"
    "②Excelが立ち上がるので、Excel上で確認および修正を行ってください。"
    "\r"
    "　節点ごとに初期温度、温度固定境界かどうか（1:温度固定境界、0:温度固定境界ではない）が表示されます。"
    "\r\r"
    "③終了を選択してください。デ－タを修正した場合には、保存するかどうか聞いてきます。";

constexpr std::string_view kLiftHelp1 =
    "打設リフトの設定を行います。"
    "\r\r"
    "①マウスの左ボタンを押しながら岩盤や既設コンクリ－ト、１回に打設するコンクリ－トのリフトを選択してください。"
    "\r\r"
    "②マウスの右ボタンを押して、「打設リフトの設定」を選択してください。"
    "\r\r"
    "③リフトの詳細を設定します。"
    "\r\r"
    "　(1)まず始めにリフト番号を設定します。"
    "\r"
    "　　 既設コンクリ－トや岩盤、地盤などの非発熱体のリフト番号は、０（ゼロ）を入力してください。"
    "\r"
    "　　 リフト番号は、打設順に順番に付けてください。"
    "\r\r"
    "　(2)次に発熱体か非発熱体かを選択します。発熱体の場合には以下の項目を入力します。"
    "\r\r"
    "　(3)コンクリ－トの打設日を入力します。"
    "\r\r"
    "　(4)使用するセメントを選択します。セメントのリストに使用するセメントがない場合には「マニュアル入力」を選択します。"
    "\r"
    "　　 セメントのリストに使用するセメントがない場合には「マニュアル入力」を選択し、断熱温度上昇特性を直接入力します。"
    "\r\r"
    "　(5)単位セメント量を選択します。リストにない場合は、直接数値で入力することもできます。"
    "\r\r"
    "　(6)打ち込み温度を選択します。リストにない場合は、直接数値で入力することもできます。"
    "\r\r"
    "　(7)終局断熱温度上昇量、温度上昇速度に関する定数が計算されます。";

constexpr std::string_view kLiftHelp2 =
    "入力値の確認と修正を行うには、Microsoft Excelがインスト－ルされている必要があります。"
    "\r\r\r"
    "①マウスの右ボタンを押して、「入力値の確認と修正」を選んでください。"
    "\r\r"
    "②Excelが立ち上がるので、Excel上で確認および修正を行ってください。"
    "\r"
    "　要素ごとにリフト番号が表示されます。"
    "\r\r"
    "③終了を選択してください。デ－タを書き換えた場合には、保存するかどうか聞いてきます。";

constexpr std::string_view kThermalMaterialHelp =
    "材料特性値を設定します。"
    "\r\r\r"
    "①マウスの左ボタンを押しながら領域を選択してください。"
    "\r\r"
    "②マウスの右ボタンを押して、「材料特性値の設定」を選択してください。"
    "\r\r"
    "③熱伝導率、密度、比熱を入力します。。"
    "\r\r"
    "④入力が終わったら「OK」ボタンを押して、次の領域を選択してください。"
    "\r\r\r\r"
    "入力値の確認と修正を行うには、Microsoft Excelがインスト－ルされている必要があります。"
    "\r\r\r"
    "①マウスの右ボタンを押して、「入力値の確認と修正」を選んでください。"
    "\r\r"
    "②Excelが立ち上がるので、Excel上で確認および修正を行ってください。"
    "\r"
    "　要素ごとに熱伝導率、密度、比熱が表示されます。"
    "\r\r"
    "③終了を選択してください。デ－タを修正した場合には、保存するかどうか聞いてきます。";

constexpr std::string_view kCPMMeshHelp =
    "ＣＰ法で計算する領域を取り出します。"
    "\r\r\r"
    "①マウスの左ボタンを押しながらＣＰ法で計算する領域を選択してください。"
    "\r\r"
    "②マウスの右ボタンを押して、「ＣＰ法解析領域選択」をクリックします。";

// "終了" of the modes whose job editor/MeshInputMode stores: the mode's work
// file, or the support list in "Fix".  A file that cannot be written raises
// before anything is enabled or cleared.
bool StoreInput(frmBoundary& window) {
    EndMeshInput(window.Data());
    return true;
}

const std::vector<BoundaryMode> kModes = {
    {"InitialTemp", "初期温度・温度固定境界の設定", BandSelects::Nodes,
     {{"mnuInitialTemp", "初期温度・温度固定境界の入力", [](frmBoundary& w) { w.mnuInitialTemp_Click(); }},
      {"Line1", nullptr, nullptr},
      {"mnuInitialTempEdit", "入力値の確認と修正", [](frmBoundary& w) { w.mnuInitialTempEdit_Click(); }}},
     {kInitialTempHelp},
     {".ini"},
     StoreInput},
    {"Lift", "打設リフトの設定", BandSelects::Elements,
     {{"mnuLift", "打設リフトの設定", [](frmBoundary& w) { w.mnuLift_Click(); }},
      {"Line2", nullptr, nullptr},
      {"mnuLiftEdit1", "入力値の確認と修正（リフト番号）", [](frmBoundary& w) { w.mnuLiftEdit1_Click(); }},
      {"mnuLiftEdit2", "入力値の確認と修正（リフト設定）", [](frmBoundary& w) { w.mnuLiftEdit2_Click(); }}},
     {kLiftHelp1, kLiftHelp2},
     {".lf1", ".lf2", ".wk6"},
     StoreInput},
    {"ThermalMaterial", "材料特性値（温度解析）の設定", BandSelects::Elements,
     {{"mnuMaterial", "材料特性値の設定", [](frmBoundary& w) { w.mnuMaterial_Click(); }},
      {"Line3", nullptr, nullptr},
      {"mnuMaterialEdit", "入力値の確認と修正", [](frmBoundary& w) { w.mnuMaterialEdit_Click(); }}},
     {kThermalMaterialHelp},
     {".mat"},
     StoreInput},
    {"Show", "有限要素メッシュの表示", BandSelects::Nothing, {}, {}, {}, StoreInput},
    // The supports and stress materials stay in memory until the stress data
    // are saved; their items "入力値の確認と修正" have no table to show.
    {"Fix", "固定条件の設定", BandSelects::Nodes,
     {{"mnuFix", "固定条件の設定", [](frmBoundary& w) { w.mnuFix_Click(); }},
      {"Line4", nullptr, nullptr},
      {"mnuFixEdit", "入力値の確認と修正", nullptr}},
     {},
     {},
     StoreInput},
    {"StressMaterial", "材料特性値（応力解析）の設定", BandSelects::Elements,
     {{"mnuStressMaterial", "材料特性値の設定", [](frmBoundary& w) { w.mnuStressMaterial_Click(); }},
      {"Line5", nullptr, nullptr},
      {"mnuStressMaterialEdit", "入力値の確認と修正", nullptr}},
     {},
     {},
     StoreInput},
    // "終了" cuts the section as the pop-up item does; without one it says
    // how to select it and the window stays.  When none can be cut before
    // the thermal run, "終了" leaves once that is said.
    {"CPMMesh", "ＣＰ法で用いる解析領域の選択", BandSelects::ElementsThenNodes,
     {{"mnuCPMMeshSelect", "ＣＰ法解析領域選択", [](frmBoundary& w) { w.mnuCPMMeshSelect_Click(); }}},
     {kCPMMeshHelp},
     {},
     [](frmBoundary& w) { return w.CutCPSection() != frmBoundary::SectionCut::Refused; }},
};

}  // namespace

const BoundaryMode* frmBoundary::FindMode(std::string_view word) {
    for (const BoundaryMode& mode : kModes)
        if (mode.Word == word) return &mode;
    return nullptr;
}
