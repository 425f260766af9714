// The cement composition dialog of the composite hydration-heat model: the
// powder content, water-powder ratio, mineral composition, powder shares,
// specific surfaces and admixture of one lift.  OK writes the lift's
// composition file, which the thermal analysis reads; the File menu saves and
// loads the same data as a settings file for reuse in other lifts.
#pragma once

#include <QWidget>

#include <array>
#include <string>
#include <utility>
#include <vector>

class Platform;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
struct ProgramData;

class frmHeatGeneration : public QWidget {
public:
    frmHeatGeneration(ProgramData& Data, Platform& platform, QWidget* parent = nullptr);

    // After the checks of empty fields and of the admixture, a field that
    // holds no number is refused by its name; nothing is stored or written.
    void cmdOK_Click();
    void cmdCancel_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuHelp_Click();

    // The Enter key (13) in a field; every other key is left alone.
    void txtUnitCement_KeyPress(int KeyAscii);
    void txtWaterPowderRatio_KeyPress(int KeyAscii);
    void Text1_KeyPress(int Index, int KeyAscii);
    void Text2_KeyPress(int Index, int KeyAscii);
    void Text3_KeyPress(int Index, int KeyAscii);

    // The fifteen fields in the order of the files, each with the name its
    // refusal gives it ("アルミネ－トの鉱物組成").
    std::vector<QLineEdit*> Fields() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void DataSet();
    void DataDisp();
    // The type of the first chosen admixture option, 0 when none is.
    int AdmixtureType() const;
    // Moves on from a field: the message when it is empty, else the focus to
    // the next.
    void EnterIn(QLineEdit* field, const char* emptyMessage, QWidget* next);
    void Message(const std::string& text);
    // Every field holds a number its files hold: letters, or a number
    // beyond them, are refused by the field's name (the range named), never
    // written as another number.  Saving settings writes an empty field as
    // 0 (`emptyIsZero`).
    void RequireNumbers(bool emptyIsZero);

    ProgramData& data_;
    Platform& platform_;
    QLineEdit* txtUnitCement = nullptr;
    QLineEdit* txtWaterPowderRatio = nullptr;
    std::array<QLineEdit*, 5> Text1{};  // C3A, C4AF, C3S, C2S, CS2H
    std::array<QLineEdit*, 4> Text2{};  // shares of cement, slag, fly ash, limestone
    std::array<QLineEdit*, 4> Text3{};  // their specific surfaces
    std::array<QRadioButton*, 5> Option1{};  // admixture types 1 to 4; index 0 unused
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
