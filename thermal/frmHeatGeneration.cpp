/*
 * Builds a lift's cement composition window and moves its numbers between text boxes, ProgramData
 * and composition files. The boxes are the working copy: DataSet parses them into data_, DataDisp
 * prints data_ back into them, and WriteCementComposition writes from data_ rather than from the
 * boxes. Both writing paths therefore run RequireNumbers first, then DataSet, then the write and
 * Commit. Enter is caught by an event filter and handed to per-field handlers that either complain
 * about an empty box or move the focus on. Fields() gives the one order that ties the boxes to the
 * names and ranges of CompositionQuantities.
 */
#include "frmHeatGeneration.h"

#include "HydrationHeat.h"
#include "platform/InputWindow.h"
#include "platform/ErrorTraps.h"
#include "platform/FieldRange.h"
#include "platform/Files.h"
#include "platform/OkCancelRow.h"
#include "platform/Platform.h"
#include "platform/TextIO.h"
#include "platform/TypedNumber.h"
#include "project/ProgramData.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <charconv>
#include <vector>

namespace {

// Indexed in step with kMineralFormulas and Text1, so reordering one means reordering the others
// as well as the assignments in DataSet and DataDisp.
constexpr const char* kMineralNames[5] = {"アルミネ－ト", "フェライト", "エ－ライト", "ビ－ライト", "二水石膏"};
constexpr const char* kMineralFormulas[5] = {"C3A", "C4AF", "C3S", "C2S", "CS2H"};
constexpr const char* kPowderNames[4] = {"セメント", "高炉スラグ", "フライアッシュ", "石灰石微粉末"};
// Index equals the admixture type, 1 to 4. The empty entry at 0 keeps the two aligned, since 0
// means that no type is chosen.
constexpr const char* kAdmixtureCaptions[5] = {"", "AE減水剤（遅延型）", "AE減水剤（標準型）", "高性能AE減衰剤（遅延型）",
                                               "高性能AE減水剤（標準型）"};

constexpr const char* kNoUnitPowder = "単位粉体量(kg/m3)が入力されていません。";
constexpr const char* kNoWaterRatio = "水粉体比(%)が入力されていません。";
constexpr const char* kNoMineral = "鉱物組成が入力されていません。";
constexpr const char* kNoCementShare = "セメントの粉体比率が入力されていません。";
constexpr const char* kNoCementBlaine = "セメントの比表面積が入力されていません。";
constexpr const char* kNoAdmixture = "混和剤の種類が入力されていません。";
// Only four entries, for Text1[0] to Text1[3]; the fifth mineral box, gypsum, gets the longer
// kNoGypsum, which also explains how to work out its value.
constexpr const char* kMineralMissing[4] = {"アルミネ－トの鉱物組成が入力されていません。",
                                            "フェライトの鉱物組成が入力されていません。",
                                            "エ－ライトの鉱物組成が入力されていません。",
                                            "ビ－ライトの鉱物組成が入力されていません。"};

const std::string kGypsumNote =
    std::string("これはセメント試験成績表にあるSO3量に、組成式量に基づいて2.15を掛けて求めた値です。") + "\r\r" +
    "正確には、セメント中のSO3は石膏のみならずクリンカ－中に微量に含まれるものもあるようですが、全て石膏中のものとして取り扱います。" +
    "\r\r" + "石膏の形態としては、全て２水和物を想定しています。" + "\r";
const std::string kNoGypsum = std::string("二水石膏の鉱物組成が入力されていません。") + "\r" + kGypsumNote;
const std::string kHelp =
    std::string("複合水和発熱モデルとは、セメントの鉱物組成によって断熱温度上昇量を求めるモデルです。") + "\r\r\r" +
    "このモデルを使うためには、リフトごとに鉱物組成を入力する必要があります。" + "\r\r\r" + "CS2Hは、二水石膏です。" +
    kGypsumNote;

constexpr const char* kSettingsTitle = "ファイル名を入力してください。";
constexpr const char* kSettingsFilter = "デ－タ(*.set)|*.set";

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// A number as the user would type it: up to 15 significant digits, a zero
// before the point of a value below 1, no leading blank.
QString FieldText(double value) {
    // The longest result, a sign, 15 digits, a point and an exponent such as E-308, is well under
    // 40 characters, so the conversion cannot run out of room and its error code needs no test.
    char buf[40];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3, not 0.30000000000000004. The
    // general format also drops trailing zeros, so 300.0 shows as 300.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    for (char& ch : s)
        if (ch == 'e') ch = 'E';
    return QString::fromStdString(s);
}

QLineEdit* NewField(QWidget* parent, const QString& name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMinimumWidth(70);
    return field;
}

// Indexed("Text1", 0) gives "Text1_0".
QString Indexed(const char* name, int index) { return QStringLiteral("%1_%2").arg(Utf8(name)).arg(index); }

// What a field stores: the number its whole text is, read as its check
// read it; 0 for the empty field that saving settings takes as 0.
double Value(const QLineEdit* field) { return TypedNumberOrZero(field->text()); }

// A field the checks leave to 0: empty becomes "0".
void ZeroIfEmpty(QLineEdit* field) {
    // Only a truly empty text counts; a box holding a blank is left as it is and goes on to the
    // number check.
    if (field->text().isEmpty()) field->setText(QStringLiteral("0"));
}

}  // namespace

frmHeatGeneration::frmHeatGeneration(ProgramData& Data, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), data_(Data), platform_(platform) {
    setObjectName("frmHeatGeneration");

    auto* menuBar = new QMenuBar(this);
    QMenu* mnuFile = menuBar->addMenu(Utf8("ファイル"));
    mnuFile->setObjectName("mnuFile");
    QAction* mnuFileOpen = mnuFile->addAction(Utf8("設定ファイル読み込み"));
    mnuFileOpen->setObjectName("mnuFileOpen");
    QAction* mnuFileSave = mnuFile->addAction(Utf8("設定ファイル書き込み"));
    mnuFileSave->setObjectName("mnuFileSave");
    QAction* mnuHelp = menuBar->addAction(Utf8("ヘルプ"));
    mnuHelp->setObjectName("mnuHelp");

    // Left column: the mineral composition and the mix.
    auto* minerals = new QGroupBox(Utf8("セメント鉱物組成（重量％）"), this);
    auto* mineralGrid = new QGridLayout(minerals);
    // Column i of the grid belongs to Text1[i]: name, formula and box stand one above the other.
    for (int i = 0; i < 5; ++i) {
        mineralGrid->addWidget(new QLabel(Utf8(kMineralNames[i]), minerals), 0, i, Qt::AlignHCenter);
        mineralGrid->addWidget(new QLabel(Utf8(kMineralFormulas[i]), minerals), 1, i, Qt::AlignHCenter);
        Text1[i] = NewField(minerals, Indexed("Text1", i));
        mineralGrid->addWidget(Text1[i], 2, i);
    }

    auto* mix = new QGroupBox(this);
    auto* mixGrid = new QGridLayout(mix);
    txtUnitCement = NewField(mix, "txtUnitCement");
    txtWaterPowderRatio = NewField(mix, "txtWaterPowderRatio");
    mixGrid->addWidget(new QLabel(Utf8("単位粉体量 (kg/m3)"), mix), 0, 0);
    mixGrid->addWidget(txtUnitCement, 0, 1);
    mixGrid->addWidget(new QLabel(Utf8("水粉体比 （%）"), mix), 1, 0);
    mixGrid->addWidget(txtWaterPowderRatio, 1, 1);
    mixGrid->addWidget(new QLabel(Utf8("混和剤の種類"), mix), 2, 0);
    auto* admixtures = new QButtonGroup(mix);  // exclusive, yet none chosen at first
    // Starts at 1, so Option1[0] stays null and must never be dereferenced. Type 1 lands in grid
    // row 3, just below the caption in row 2.
    for (int type = 1; type <= 4; ++type) {
        Option1[type] = new QRadioButton(Utf8(kAdmixtureCaptions[type]), mix);
        Option1[type]->setObjectName(Indexed("Option1", type));
        admixtures->addButton(Option1[type], type);
        mixGrid->addWidget(Option1[type], 2 + type, 0, 1, 2);
    }

    // Right column: the powder shares, the specific surfaces and the buttons.
    const auto powderGroup = [this](const char* caption, const char* name, std::array<QLineEdit*, 4>& fields) {
        auto* group = new QGroupBox(Utf8(caption), this);
        auto* grid = new QGridLayout(group);
        for (int i = 0; i < 4; ++i) {
            grid->addWidget(new QLabel(Utf8(kPowderNames[i]), group), 0, i, Qt::AlignHCenter);
            fields[i] = NewField(group, Indexed(name, i));
            grid->addWidget(fields[i], 1, i);
        }
        return group;
    };
    QGroupBox* shares = powderGroup("粉体比率（重量％）", "Text2", Text2);
    QGroupBox* surfaces = powderGroup("比表面積（ブレ－ン値）(cm2/g)", "Text3", Text3);

    const OkCancelRow buttons = MakeOkCancelRow(this, QStringLiteral("OK."));
    new TypedBoxesGuard(this, platform, buttons.cmdOK->text().toStdString());
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;

    auto* left = new QVBoxLayout;
    left->addWidget(minerals);
    left->addWidget(mix);
    auto* right = new QVBoxLayout;
    right->addWidget(shares);
    right->addWidget(surfaces);
    right->addLayout(buttons.Row);
    right->addStretch();
    auto* columns = new QHBoxLayout(this);
    columns->setMenuBar(menuBar);
    columns->addLayout(left);
    columns->addLayout(right);

    // The handlers that check input or touch files run inside a trap, so that an error they raise
    // is dealt with there instead of escaping into Qt's event loop. Cancel and Help only close the
    // window or show a text and are connected directly.
    connect(cmdOK, &QPushButton::clicked, this, Trapped(platform_, Trap::RunTimeError, [this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(mnuFileOpen, &QAction::triggered, this,
            Trapped(platform_, Trap::FileDialog, [this] { mnuFileOpen_Click(); }));
    connect(mnuFileSave, &QAction::triggered, this,
            Trapped(platform_, Trap::FileDialog, [this] { mnuFileSave_Click(); }));
    connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });

    // Tab goes the way Enter does, from the powder content on.
    std::vector<QWidget*> order = {txtUnitCement, txtWaterPowderRatio};
    order.insert(order.end(), Text1.begin(), Text1.end());
    order.insert(order.end(), Text2.begin(), Text2.end());
    order.insert(order.end(), Text3.begin(), Text3.end());
    order.push_back(cmdOK);
    // Links each widget to its predecessor, hence the start at 1. This order must agree with the
    // focus targets in the KeyPress handlers, or Tab and Enter would part ways.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    txtUnitCement->setFocus();

    // The search goes through the group boxes as well, so it reaches every line edit created
    // above. One added after this loop would not react to Enter.
    for (QLineEdit* field : findChildren<QLineEdit*>()) field->installEventFilter(this);
    const std::vector<QLineEdit*> fields = Fields();
    // Pairs box i with quantity i purely by position. A new field has to be inserted at the same
    // place in Fields() and in CompositionQuantities, otherwise boxes would be checked against
    // another quantity's range and refused under its name.
    for (std::size_t i = 0; i < fields.size(); ++i)
        DeclareNumberBox(fields[i], CompositionQuantities()[i].Name, CompositionQuantities()[i].Range);
    // Sets the title only. The boxes are not filled from data_ here; DataDisp runs only after a
    // settings file has been read.
    Form_Load();
}

void frmHeatGeneration::Form_Load() {
    setWindowTitle(QString::fromStdString("リフト" + NumberText(data_.CurrentLift) + " のセメントの鉱物組成の設定"));
}

// Handles Return and the keypad Enter alike, passing both on as 13. Every other event goes to the
// base class, so ordinary typing reaches the box untouched.
bool frmHeatGeneration::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QWidget::eventFilter(watched, event);
    // The watched object is a single box, so at most one of these comparisons holds, and a focus
    // change made by a handler cannot set off a second one.
    RunInTrap(platform_, Trap::RunTimeError, [&] {
        if (watched == txtUnitCement) txtUnitCement_KeyPress(13);
        if (watched == txtWaterPowderRatio) txtWaterPowderRatio_KeyPress(13);
        for (int i = 0; i < 5; ++i)
            if (watched == Text1[i]) Text1_KeyPress(i, 13);
        for (int i = 0; i < 4; ++i) {
            if (watched == Text2[i]) Text2_KeyPress(i, 13);
            if (watched == Text3[i]) Text3_KeyPress(i, 13);
        }
    });
    // Marks the key as consumed, so the line edit does not process Enter as well.
    return true;
}

void frmHeatGeneration::Message(const std::string& text) { platform_.MsgBox(text); }

// Tests for emptiness only; whether the text is a number within range is settled later by
// RequireNumbers. On an empty box the focus returns to it after the message.
void frmHeatGeneration::EnterIn(QLineEdit* field, const char* emptyMessage, QWidget* next) {
    if (field->text().isEmpty()) {
        Message(emptyMessage);
        field->setFocus();
        return;
    }
    next->setFocus();
}

void frmHeatGeneration::txtUnitCement_KeyPress(int KeyAscii) {
    if (KeyAscii == 13) EnterIn(txtUnitCement, kNoUnitPowder, txtWaterPowderRatio);
}

void frmHeatGeneration::txtWaterPowderRatio_KeyPress(int KeyAscii) {
    if (KeyAscii == 13) EnterIn(txtWaterPowderRatio, kNoWaterRatio, Text1[0]);
}

void frmHeatGeneration::Text1_KeyPress(int Index, int KeyAscii) {
    // Runs through indices 0 to 4 and then leaves the group: Enter in Text1[3] goes to Text1[4],
    // and in Text1[4] to Text2[0].
    if (KeyAscii == 13) EnterIn(Text1[Index], kNoMineral, Index < 4 ? Text1[Index + 1] : Text2[0]);
}

void frmHeatGeneration::Text2_KeyPress(int Index, int KeyAscii) {
    if (KeyAscii != 13) return;
    // Only the cement share is compulsory. The other three are filled with 0 before EnterIn looks
    // at them, so the message can appear for index 0 alone.
    if (Index > 0) ZeroIfEmpty(Text2[Index]);
    EnterIn(Text2[Index], kNoCementShare, Index < 3 ? Text2[Index + 1] : Text3[0]);
}

void frmHeatGeneration::Text3_KeyPress(int Index, int KeyAscii) {
    if (KeyAscii != 13) return;
    if (Index > 0) ZeroIfEmpty(Text3[Index]);
    // After the last surface the focus goes to the OK button. The cast gives both branches the
    // common type QWidget*, which the compiler would not find by itself for a line edit and a
    // button.
    EnterIn(Text3[Index], kNoCementBlaine, Index < 3 ? static_cast<QWidget*>(Text3[Index + 1]) : cmdOK);
}

int frmHeatGeneration::AdmixtureType() const {
    for (int type = 1; type <= 4; ++type)
        if (Option1[type]->isChecked()) return type;
    return 0;
}

// Positions 0 and 1 are powder content and water ratio, 2 to 6 the minerals, 7 to 10 the shares,
// 11 to 14 the surfaces. In a file starting 300, 50, 9, 9, 55, 19, 4.3, 100, the 4.3 at position 6
// is therefore Text1[4], gypsum. The admixture type is not a box and is handled separately.
std::vector<QLineEdit*> frmHeatGeneration::Fields() const {
    // In the order of the lines of the file (CompositionQuantities).
    std::vector<QLineEdit*> fields = {txtUnitCement, txtWaterPowderRatio};
    fields.insert(fields.end(), Text1.begin(), Text1.end());
    fields.insert(fields.end(), Text2.begin(), Text2.end());
    fields.insert(fields.end(), Text3.begin(), Text3.end());
    return fields;
}

// Expects RequireNumbers to have run, since Value itself reports nothing to the user. Each
// assignment here has its mirror in DataDisp; the two must be changed together.
void frmHeatGeneration::DataSet() {
    data_.UnitPowder = Value(txtUnitCement);
    data_.WaterPowderRatio = Value(txtWaterPowderRatio);
    data_.MineralC3A = Value(Text1[0]);
    data_.MineralC4AF = Value(Text1[1]);
    data_.MineralC3S = Value(Text1[2]);
    data_.MineralC2S = Value(Text1[3]);
    data_.GypsumCS2H = Value(Text1[4]);
    data_.RatioCement = Value(Text2[0]);
    data_.RatioSlag = Value(Text2[1]);
    data_.RatioFlyAsh = Value(Text2[2]);
    data_.RatioLimestone = Value(Text2[3]);
    data_.BlaineCement = Value(Text3[0]);
    data_.BlaineSlag = Value(Text3[1]);
    data_.BlaineFlyAsh = Value(Text3[2]);
    data_.BlaineLimestone = Value(Text3[3]);
    // With no admixture chosen the coefficient already in data_ is kept. That can happen only when
    // saving settings, because OK insists on a choice.
    if (const int type = AdmixtureType(); type != 0) data_.AdmixCoef = AdmixtureCoefficient(type);
}

// Does not touch the admixture buttons: data_ holds a coefficient, not the type, so
// mnuFileOpen_Click sets the button from the type it has read.
void frmHeatGeneration::DataDisp() {
    txtUnitCement->setText(FieldText(data_.UnitPowder));
    txtWaterPowderRatio->setText(FieldText(data_.WaterPowderRatio));
    Text1[0]->setText(FieldText(data_.MineralC3A));
    Text1[1]->setText(FieldText(data_.MineralC4AF));
    Text1[2]->setText(FieldText(data_.MineralC3S));
    Text1[3]->setText(FieldText(data_.MineralC2S));
    Text1[4]->setText(FieldText(data_.GypsumCS2H));
    Text2[0]->setText(FieldText(data_.RatioCement));
    Text2[1]->setText(FieldText(data_.RatioSlag));
    Text2[2]->setText(FieldText(data_.RatioFlyAsh));
    Text2[3]->setText(FieldText(data_.RatioLimestone));
    Text3[0]->setText(FieldText(data_.BlaineCement));
    Text3[1]->setText(FieldText(data_.BlaineSlag));
    Text3[2]->setText(FieldText(data_.BlaineFlyAsh));
    Text3[3]->setText(FieldText(data_.BlaineLimestone));
}

void frmHeatGeneration::cmdOK_Click() {
    const struct {
        QLineEdit* field;
        std::string message;
    } required[] = {
        {txtUnitCement, kNoUnitPowder}, {txtWaterPowderRatio, kNoWaterRatio}, {Text1[0], kMineralMissing[0]},
        {Text1[1], kMineralMissing[1]}, {Text1[2], kMineralMissing[2]},       {Text1[3], kMineralMissing[3]},
        {Text1[4], kNoGypsum},          {Text2[0], kNoCementShare},
    };
    // Stops at the first empty box in table order, so the user gets one message at a time with the
    // focus on the box concerned.
    for (const auto& r : required)
        if (r.field->text().isEmpty()) {
            Message(r.message);
            r.field->setFocus();
            return;
        }
    // Zeros are filled in before the number check below, which is called with emptyIsZero false
    // and so examines these optional boxes too.
    for (int i = 1; i <= 3; ++i) ZeroIfEmpty(Text2[i]);
    if (Text3[0]->text().isEmpty()) {
        Message(kNoCementBlaine);
        Text3[0]->setFocus();
        return;
    }
    for (int i = 1; i <= 3; ++i) ZeroIfEmpty(Text3[i]);
    if (AdmixtureType() == 0) {
        Message(kNoAdmixture);
        Option1[1]->setFocus();
        return;
    }
    // Every field holds a number: letters would be a content, a share or a
    // surface of 0 in the lift's heat, without a word.
    RequireNumbers(/*emptyIsZero=*/false);
    DataSet();
    StagedFiles files;
    // The file belongs to the lift that is current at this moment. DataSet has to come first, as
    // the numbers are taken from data_; only the admixture type is passed straight from the
    // buttons.
    WriteCementComposition(files.Open(CementCompositionFile(data_, data_.CurrentLift)), data_, AdmixtureType());
    // Commit follows the complete write, and the window closes only after it, so an error on the
    // way leaves the window open with its input.
    files.Commit();
    CloseWithInputTaken(this);
}

// With emptyIsZero set, empty boxes are skipped here and DataSet later stores them as 0; without
// it, an empty box is put through the check like any other.
void frmHeatGeneration::RequireNumbers(bool emptyIsZero) {
    // Each box holds what its line of the file holds, which the thermal run
    // and the File menu read back by the same range.
    for (QLineEdit* field : Fields())
        if (!emptyIsZero || !field->text().isEmpty()) CheckedNumber(field, MsgIcon::None);
}

// Restores nothing: values that a File menu command has already put into data_ remain there.
void frmHeatGeneration::cmdCancel_Click() { close(); }

void frmHeatGeneration::mnuFileOpen_Click() {
    FileDialogRequest request;
    request.Kind = FileDialogKind::Open;
    request.Title = kSettingsTitle;
    request.Filter = kSettingsFilter;
    const std::string path = platform_.FileDialog(request);
    const int type = ReadCementComposition(data_, path);
    // The range test protects the array access, as Option1[0] is null and there is no entry above
    // 4.
    if (type >= 1 && type <= 4) Option1[type]->setChecked(true);
    DataDisp();
}

void frmHeatGeneration::mnuFileSave_Click() {
    FileDialogRequest request;
    request.Kind = FileDialogKind::Save;
    request.Title = kSettingsTitle;
    request.Filter = kSettingsFilter;
    // Checked before the dialog opens, so a bad entry is refused before the user has picked a file
    // name.
    RequireNumbers(/*emptyIsZero=*/true);
    const std::string path = platform_.FileDialog(request);
    DataSet();
    StagedFiles files;
    // Unlike OK, saving accepts a half-filled form: empty boxes go out as 0, and the type is
    // passed as 0 when no admixture is chosen.
    WriteCementComposition(files.Open(path), data_, AdmixtureType());
    files.Commit();
}

void frmHeatGeneration::mnuHelp_Click() { Message(kHelp); }
