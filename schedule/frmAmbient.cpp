#include "frmAmbient.h"

#include "AmbientTemp.h"
#include "StepLists.h"
#include "platform/DialogKeys.h"
#include "platform/ErrorTraps.h"
#include "platform/GridEdit.h"
#include "platform/InputWindow.h"
#include "platform/HelpEndMenuBar.h"
#include "platform/NumberFormat.h"
#include "platform/Platform.h"
#include "platform/TextIO.h"
#include "platform/TypedNumber.h"
#include "platform/WindowRegistry.h"
#include "project/DeckFields.h"
#include "project/Quantities.h"
#include "project/ProgramData.h"
#include "project/WorkFileRows.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr const char* kTitle = "外気温設定エラ－";
constexpr const char* kNoStepTable = "解析ステップの設定を行った後に、外気温の設定を行ってください。";
constexpr const char* kEmptyTemperature = "外気温が入力されていないステップがあります。\r外気温を入力してください。";
constexpr const char* kNoPlace = "施工場所あるいは施工場所の緯度と標高を入力して下さい。";
constexpr const char* kAmbientWarning = "入力された外気温が標準の範囲を越えています。";

bool OutOfAmbientRange(double temperature) { return temperature < -20 || temperature > 50; }

// Whether the step schedule holds every step's temperature.
bool ScheduleHolds(const Array<double>& temperatures, int stepCount) {
    for (int s = 0; s <= stepCount; ++s)
        if (!deck_field::AmbientTemperature.Holds(temperatures(s))) return false;
    return true;
}

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Text(const std::string& text) { return QString::fromStdString(text); }
double Value(const QLineEdit* box) { return TypedNumberOrZero(box->text()); }
QString OneDecimal(double value) { return Text(FormatNumber(value, "0.0")); }
QString ListTemperature(double value) { return Text(FormatNumber(value, "0.00")); }

const std::string kHelp = std::string("外気温を設定します。外気温は、次のいずれかの方法で設定します。") + "\r\r\r" +
                          "①施工場所のリストから施工場所を選択する。" + "\r\r" + "②施工場所の緯度と標高を入力する。" +
                          "\r\r" + "③外気温を直接入力する。" + "\r\r" + "④ステップごとに外気温を入力する。" +
                          "\r\r\r\r" +
                          "外気温を直接入力した場合には、外気温は一定値となります。（年変動は考慮されません。）" +
                          "\r\r\r" + "マニュアル設定ボタンをクリックすると、ステップごとの外気温が任意に設定できます。" + "\r";

QLineEdit* NewBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(110);
    return box;
}

}  // namespace

frmAmbient::frmAmbient(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent,
                       std::function<void()> checkStages)
    : QWidget(parent, Qt::Window), data_(Data), platform_(platform), windows_(windows),
      checkStages_(std::move(checkStages)) {
    setObjectName("frmAmbient");
    setWindowTitle(Utf8("外気温の設定"));

    const HelpEndMenuBar menus = MakeHelpEndMenuBar(this);

    cboPlace = new QComboBox(this);
    cboPlace->setObjectName("cboPlace");
    for (const Place& place : PlaceTable)
        cboPlace->addItem(QString::fromUtf8(place.Name.data(), static_cast<int>(place.Name.size())));
    cboPlace->setCurrentIndex(-1);
    txtLatitude = NewBox(this, "txtLatitude");
    txtHeight = NewBox(this, "txtHeight");
    txtAmbient = NewBox(this, "txtAmbient");
    txtRevision = NewBox(this, "txtRevision");
    DeclareNumberBox(txtLatitude, "緯度", quantity::Latitude);
    DeclareNumberBox(txtHeight, "標高", quantity::Elevation);
    DeclareNumberBox(txtAmbient, "外気温", quantity::AmbientTemperature);
    DeclareNumberBox(txtRevision, "温度補正", quantity::AmbientCorrection);
    txtAmbientNew = NewBox(this, "txtAmbientNew");
    txtAmbientNew->setReadOnly(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    cmdManual = new QPushButton(Utf8("マニュアル設定"), this);
    cmdManual->setObjectName("cmdManual");
    UseDialogKeys(this, cmdOK, cmdCancel);

    auto* heading = new QLabel(Utf8("外気温の設定"), this);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(Utf8("施工場所あるいは施工場所の緯度と標高を入力して下さい。"), this), row++, 0, 1, 3);
    grid->addWidget(new QLabel(Utf8("施工場所 ："), this), row, 0, Qt::AlignRight);
    grid->addWidget(cboPlace, row++, 1);
    const auto addBox = [&](const char* label, QLineEdit* box, const char* unit) {
        grid->addWidget(new QLabel(Utf8(label), this), row, 0, Qt::AlignRight);
        grid->addWidget(box, row, 1);
        grid->addWidget(new QLabel(Utf8(unit), this), row++, 2);
    };
    addBox("緯度 ：", txtLatitude, "度");
    addBox("標高 ：", txtHeight, "ｍ");
    grid->addWidget(new QLabel(Utf8("外気温を直接入力することも可能です。"), this), row++, 0, 1, 3);
    addBox("外気温 ：", txtAmbient, "℃");
    addBox("温度補正：", txtRevision, "℃");
    addBox("補正後外気温 ：", txtAmbientNew, "℃");
    grid->addWidget(new QLabel(Utf8("「マニュアル設定」ボタンを選択すると、ステップごとの"), this), row++, 0, 1, 3);
    grid->addWidget(new QLabel(Utf8("外気温を直接入力することができます。"), this), row++, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdManual);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus.Bar);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    const auto trapped = [this](auto procedure) { return Trapped(platform_, Trap::RunTimeError, procedure); };
    signals_.Connect(cboPlace, &QComboBox::activated, [this](int position) {
        RunInTrap(platform_, Trap::RunTimeError, [this, position] { cboPlace_Click(position); });
    });
    // A constant typed is used as it stands, no correction added: the
    // corrected preview of the formula no longer tells what OK takes.
    connect(txtAmbient, &QLineEdit::textEdited, this, [this](const QString& text) {
        ambientTyped_ = true;
        const std::optional<double> typed = TypedNumber(text);
        txtAmbientNew->setText(typed && std::isfinite(*typed) ? OneDecimal(*typed) : QString());
    });
    for (QLineEdit* box : {txtLatitude, txtHeight, txtRevision})
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            RunInTrap(platform_, Trap::RunTimeError, [this, box] { BoxChanged(box); });
        });
    for (QLineEdit* box : {txtLatitude, txtHeight, txtAmbient, txtRevision})
        signals_.Watch(box, [this, box](QEvent* event) { return BoxEvent(box, event); });
    connect(cmdOK, &QPushButton::clicked, this, trapped([this] { cmdOK_Click(); }));
    connect(menus.mnuOK, &QAction::triggered, this, trapped([this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(menus.mnuCancel, &QAction::triggered, this, [this] { cmdCancel_Click(); });
    connect(cmdManual, &QPushButton::clicked, this, trapped([this] { cmdManual_Click(); }));
    connect(menus.mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    Form_Load();
    // The place and its correction are held as they are typed; dropped, they
    // are the ones the window opened with.
    new TypedBoxesGuard(this, platform_, cmdOK->text().toStdString(),
                        [this, mode = data_.AmbientMode, direct = data_.AmbientDirect, latitude = data_.Latitude,
                         elevation = data_.Elevation, correction = data_.AmbientCorrection] {
                            data_.AmbientMode = mode;
                            data_.AmbientDirect = direct;
                            data_.Latitude = latitude;
                            data_.Elevation = elevation;
                            data_.AmbientCorrection = correction;
                        });
}

void frmAmbient::Form_Load() {
    data_.AmbientTemp.ReDim(std::max(data_.StepCount, 0));
    // The place of an earlier use, as it is held, so OK at once computes with what is shown.
    loading_ = true;
    txtLatitude->setText(Text(NumberText(data_.Latitude)));
    txtHeight->setText(Text(NumberText(data_.Elevation)));
    txtRevision->setText(Text(NumberText(data_.AmbientCorrection)));
    loading_ = false;
    ShowPreview();
    data_.AmbientMode = 0;
}

void frmAmbient::ShowPreview() {
    double temperature = 0;
    const auto& date = data_.LiftDate;
    if (date.IsAllocated() && date.UBound(1) >= 1 && date(1) != DateTime()) {
        // Lift 1's placing day, as the step table that is in memory has it.
        data_.MonthValue = FoldMonth(date(1).Month() + date(1).Day() / 30.0);
        temperature = AmbientFormula(data_.MonthValue, data_.Latitude, data_.Elevation);
    } else {
        temperature = AmbientPreview(data_);
    }
    txtAmbient->setText(OneDecimal(temperature));
    txtAmbientNew->setText(OneDecimal(data_.AmbientCorrection + temperature));
    ambientTyped_ = false;
}

void frmAmbient::BoxChanged(QLineEdit* box) {
    if (loading_) return;
    if (box == txtHeight) data_.Elevation = Value(txtHeight);
    else data_.Latitude = Value(txtLatitude);
    data_.AmbientCorrection = Value(txtRevision);
    data_.AmbientMode = 0;
    ShowPreview();
}

void frmAmbient::cboPlace_Click(int position) {
    if (position < 0 || position >= static_cast<int>(PlaceTable.size())) return;
    const Place& place = PlaceTable[position];
    loading_ = true;
    data_.Latitude = place.Latitude;
    data_.Elevation = place.Elevation;
    txtLatitude->setText(Text(NumberText(place.Latitude)));
    txtHeight->setText(Text(NumberText(place.Elevation)));
    loading_ = false;
    data_.AmbientCorrection = Value(txtRevision);
    data_.AmbientMode = 0;
    ShowPreview();
}

const char* frmAmbient::RangeWarning(const QLineEdit* box, double v) const {
    if (box == txtAmbient && OutOfAmbientRange(v)) return kAmbientWarning;
    if (box == txtHeight && (v < -50 || v > 3000)) return "入力された標高が標準の範囲を越えています。";
    if (box == txtLatitude && (v < 25 || v > 45)) return "入力された緯度が標準の範囲を越えています。";
    return nullptr;
}

void frmAmbient::Warn(const char* warning, const QLineEdit* box) {
    if (box) warnedText_[box] = box->text();
    platform_.MsgBox(warning, MsgIcon::Critical);
}

void frmAmbient::BoxLeft(QLineEdit* box) {
    if (box == txtRevision) data_.AmbientCorrection = Value(box);
    // A text that is not a number is told by OK, by name: a range warning
    // would read it as 0, a second message about one typo.  So is a value
    // OK refuses: a warning first would offer it as one to go on with.
    // An empty box holds no value to warn about: OK tells it, or takes it
    // as no correction.
    const std::optional<double> typed = TypedNumber(box->text());
    if (!typed) return;
    const double v = *typed;
    if (OkRefuses(box, v)) return;
    if (const char* warning = RangeWarning(box, v)) Warn(warning, box);
}

bool frmAmbient::OkRefuses(const QLineEdit* box, double v) {
    if (!DeclaredNumberBox(box)->Range.Holds(v)) return true;
    if (box == txtAmbient) return false;
    if (data_.AmbientMode != 0) return false;
    // The temperatures of the formula, as OK computes them, the ones held kept.
    const Array<double> held = data_.AmbientTemp;
    const double month = data_.MonthValue;
    bool refused = false;
    try {
        CalcAmbientTemp(data_);
        refused = !ScheduleHolds(data_.AmbientTemp, data_.StepCount);
    } catch (const UserMessageError&) {
        // No step table or no place yet: OK tells that.
    }
    data_.AmbientTemp = held;
    data_.MonthValue = month;
    return refused;
}

bool frmAmbient::Warned(const QLineEdit* box) const {
    const auto it = warnedText_.find(box);
    return it != warnedText_.end() && it->second == box->text();
}

void frmAmbient::WarnBeforeAccepting(bool computed) {
    // A box left with its value out of range has said so; what was never
    // left (the place held from an earlier use, the preview taken over as
    // the constant) is said here.
    if (computed)
        for (const QLineEdit* box : {txtLatitude, txtHeight})
            if (const char* warning = RangeWarning(box, Value(box)); warning && !Warned(box)) {
                Warn(warning, box);
                return;
            }
    if (data_.AmbientMode == 0) {
        for (int s = 0; s <= data_.StepCount; ++s)
            if (OutOfAmbientRange(data_.AmbientTemp(s))) {
                Warn(kAmbientWarning, nullptr);
                return;
            }
    } else if (OutOfAmbientRange(data_.AmbientDirect) && !Warned(txtAmbient)) {
        Warn(kAmbientWarning, txtAmbient);
    }
}

bool frmAmbient::BoxEvent(QLineEdit* box, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        RunInTrap(platform_, Trap::RunTimeError, [this, box] { BoxLeft(box); });
    } else if (box == txtAmbient && event->type() == QEvent::MouseButtonPress) {
        data_.AmbientMode = 1;
    } else if (box == txtAmbient && event->type() == QEvent::KeyPress) {
        data_.AmbientMode = 1;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdOK->setFocus();
            return true;
        }
    }
    return false;
}

void frmAmbient::cmdOK_Click() {
    // The preview taken over as the constant is the formula's temperature
    // all the same: without a latitude it is a tropical one.
    const bool computed = data_.AmbientMode == 0 || !ambientTyped_;
    // The boxes the temperatures come from hold numbers: letters would be a
    // latitude or an elevation of 0 and a plausible but wrong temperature,
    // or a constant of 0 °C.  An empty correction box is no correction.
    // A number beyond its box's range is refused by the box's name, one
    // beyond a double among them.
    double direct = Value(txtAmbient);  // the preview, when it is not the one used
    if (computed) {
        CheckedNumber(txtLatitude);
        CheckedNumber(txtHeight);
    } else {
        direct = RequiredNumber(txtAmbient, "外気温");
        if (!quantity::AmbientTemperature.Holds(direct)) RefuseBox(txtAmbient, UserMessageError(OutOfRangeMessage(), kTitle));
    }
    if (data_.AmbientMode == 0 && !txtRevision->text().isEmpty()) CheckedNumber(txtRevision);
    data_.AmbientDirect = direct;
    data_.AmbientCorrection = Value(txtRevision);
    if (data_.AmbientMode == 1 && computed && data_.Latitude == 0)
        throw UserMessageError(kNoPlace, kTitle);
    if (!ListMayBeRefilled()) return;
    // The step schedule keeps a temperature in a field of eight columns; a
    // refused computation leaves the temperatures the list holds.
    const Array<double> held = data_.AmbientTemp;
    CalcAmbientTemp(data_);
    if (!ScheduleHolds(data_.AmbientTemp, data_.StepCount)) {
        data_.AmbientTemp = held;
        if (data_.AmbientMode == 0) throw UserMessageError(ComputedOutOfRangeMessage(), kTitle);
        RefuseBox(txtAmbient, UserMessageError(OutOfRangeMessage(), kTitle));
    }
    WarnBeforeAccepting(computed);
    OpenList();
    // Taken into the list, whose O K writes them.
    InputWindow::Of(this)->Taken();
}

std::string frmAmbient::OutOfRangeMessage() { return InRangeText("外気温", quantity::AmbientTemperature); }

std::string frmAmbient::ComputedOutOfRangeMessage() {
    return "緯度、標高と温度補正から求めた外気温が " + RangeText(deck_field::AmbientTemperature) +
           " (℃) の範囲を越えます。\r緯度、標高と温度補正を確認してください。";
}

void frmAmbient::cmdManual_Click() {
    if (!ListMayBeRefilled()) return;
    data_.AmbientMode = 2;
    try {
        if (LoadAmbientTable(data_)) data_.AmbientMode = 1;
    } catch (const WorkFileError& e) {
        // A table edited by hand is told where it stopped; the list starts
        // with every step to type.
        platform_.MsgBox(e.Text(), MsgIcon::Exclamation);
    } catch (const std::exception&) {
        // An unreadable file only means that every step is typed.
    }
    OpenList();
}

bool frmAmbient::ListMayBeRefilled() {
    auto* list = windows_.Find<frmAmbientList>("frmAmbientList");
    return !list || list->MayRecompute();
}

void frmAmbient::OpenList() {
    if (auto* list = windows_.Find<frmAmbientList>("frmAmbientList")) list->Form_Load();
    windows_.Open<frmAmbientList>("frmAmbientList",
                                  [this] { return new frmAmbientList(data_, platform_, windows_, windows_.Owner(), checkStages_); });
}

void frmAmbient::mnuHelp_Click() { platform_.MsgBox(kHelp); }

// ---- frmAmbientList -----------------------------------------------------------------

frmAmbientList::frmAmbientList(ProgramData& Data, Platform& platform, WindowRegistry& windows, QWidget* parent,
                               std::function<void()> checkStages)
    : QWidget(parent, Qt::Window), data_(Data), platform_(platform), windows_(windows),
      checkStages_(std::move(checkStages)) {
    setObjectName("frmAmbientList");
    setWindowTitle(Utf8("外気温"));
    MSFlexGrid1 = new GridEdit(platform_, this);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    cmdOK = new QPushButton(QStringLiteral("O K"), this);
    cmdOK->setObjectName("cmdOK");
    // Its close box writes nothing: Esc is that.
    UseDialogKeys(this, cmdOK, nullptr);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MSFlexGrid1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdOK);
    layout->addLayout(row);
    // A typed temperature is kept to one decimal, shown as the list shows
    // every temperature.
    MSFlexGrid1->SetColumnRule(5, {.Format = [](double v) { return ListTemperature(LeadingNumber(OneDecimal(v).toStdString())); },
                                   .Store = [this](int step, double v) { data_.AmbientTemp(step) = v; },
                                   .Declared = [](int step) {
                                       const std::string own = OutOfRangeMessage(step);
                                       return NumberBoxDeclaration{TemperatureName(step), ListRange(), own, own};
                                   }});
    MSFlexGrid1->SetKeyPressColumn(5);
    guard_ = new TypedCellsGuard(this, platform_, {MSFlexGrid1}, "O K", [this] { data_.AmbientTemp = loaded_; });
    connect(cmdOK, &QPushButton::clicked, this, Trapped(platform_, Trap::RunTimeError, [this] { cmdOK_Click(); }));
    Form_Load();
}

void frmAmbientList::Form_Load() {
    const bool whole = StepTableInMemory(data_) && data_.AmbientTemp.IsAllocated() &&
                       data_.AmbientTemp.UBound(1) >= data_.StepCount;
    const int rows = whole ? data_.StepCount + 1 : 0;
    MSFlexGrid1->SetShape(rows,
                          {Utf8("経過時間(h)"), Utf8("年"), Utf8("月"), Utf8("日"), Utf8("時"), Utf8("外気温(℃)")},
                          Utf8("ステップ"));
    QStringList titles;
    for (int s = 0; s < rows; ++s) {
        titles << Text(NumberText(s));
        const DateTime date = data_.StepDate(s);
        MSFlexGrid1->SetCellText(s, 0, Text(FormatNumber(data_.StepHour(s), "0.00")));
        MSFlexGrid1->SetCellText(s, 1, QString::number(date.Year()));
        MSFlexGrid1->SetCellText(s, 2, QString::number(date.Month()));
        MSFlexGrid1->SetCellText(s, 3, QString::number(date.Day()));
        MSFlexGrid1->SetCellText(s, 4, QString::number(date.Hour()));
        if (data_.AmbientMode != 2) MSFlexGrid1->SetCellText(s, 5, ListTemperature(data_.AmbientTemp(s)));
    }
    MSFlexGrid1->SetRowTitles(titles);
    MSFlexGrid1->SetRowHeightTwips(300);
    const int widths[] = {1000, 600, 400, 400, 400, 1000};
    MSFlexGrid1->SetColumnWidthTwips(-1, 800);
    for (int c = 0; c < 6; ++c) MSFlexGrid1->SetColumnWidthTwips(c, widths[c]);
    MSFlexGrid1->setMinimumSize(MSFlexGrid1->ContentSize().boundedTo(QSize(2000, 480)) +
                                QSize(MSFlexGrid1->verticalScrollBar()->sizeHint().width(), 0));
    if (rows > 0) MSFlexGrid1->setCurrentCell(0, 5);
    loaded_ = data_.AmbientTemp;
    guard_->Taken();
    cmdOK->setEnabled(whole);
    if (!whole) platform_.MsgBox(std::string(kNoStepTable) + "\r", MsgIcon::Exclamation, kTitle);
}

bool frmAmbientList::MayRecompute() {
    if (!guard_->Held()) return true;
    if (!guard_->MayDrop("外気温の設定をやりなおす")) {
        raise();
        activateWindow();
        return false;
    }
    // Dropped: the list shows what is held again, whatever comes next.
    Form_Load();
    return true;
}

std::string frmAmbientList::TemperatureName(int step) { return "ステップ " + std::to_string(step) + " の外気温"; }

FieldRange frmAmbientList::ListRange() {
    // The list keeps a typed temperature to one decimal.
    FieldRange oneDecimal = quantity::AmbientTemperature;
    oneDecimal.Decimals = 1;
    return oneDecimal;
}

std::string frmAmbientList::NotANumberMessage(int step) { return NotANumberText(TemperatureName(step)); }

std::string frmAmbientList::OutOfRangeMessage(int step) {
    return TemperatureName(step) + "は " + RangeText(ListRange()) + " (℃) の範囲で入力してください。";
}

void frmAmbientList::cmdOK_Click() {
    if (!MSFlexGrid1->FinishEdit()) return;
    // A list opened before the lifts changed would be refused later, at
    // "熱伝達境界" and at the save of the thermal data.
    if (checkStages_) checkStages_();
    if (data_.AmbientMode == 2)
        for (int s = 0; s <= data_.StepCount; ++s)
            if (MSFlexGrid1->CellText(s, 5).trimmed().isEmpty()) {
                MSFlexGrid1->setCurrentCell(s, 5);
                throw UserMessageError(kEmptyTemperature, kTitle, MsgIcon::Exclamation);
            }
    SaveAmbientTable(data_);
    guard_->Taken();
    data_.WorkFlow.AmbientListConfirmed();
    // The stage is confirmed with the place the window shows.
    if (QWidget* ambient = windows_.Find("frmAmbient")) CloseWithInputTaken(ambient);
    close();
}
