// The block-count dialog "矩形領域の数": how many blocks (1 to 10) the mesh
// is built from.  It starts from the count of ".wk1"; its OK writes ".wk1"
// and opens the corner dialog.
#pragma once

#include "BlockMeshChain.h"
#include "platform/ControlSignals.h"

#include <QWidget>

class QComboBox;
class Platform;
struct ProgramData;

class frmBlock : public QWidget {
public:
    static constexpr const char* TooManyMessage = "入力できるブロックの最大値は１０です。";
    static constexpr const char* TooFewMessage = "矩形領域の数は１以上を入力してください。";

    frmBlock(ProgramData& Data, Platform& platform, BlockMeshChain chain, QWidget* parent = nullptr);

    void cboRectangular_Click();
    void cboRectangular_LostFocus();
    void cmdOK_Click();  // also "OK" of the menu
    void cmdCancel_Click();  // also "Cancel" of the menu
    void mnuHelp_Click();

private:
    void Form_Load();
    // The combo box's text as a count: the number it is, rounded, halves
    // to even; 0 when the text is not one number ("3 blocks" included), so
    // that OK refuses it; a number too large for a count gives 32767.
    int TypedCount() const;

    ProgramData& Data_;
    Platform& platform_;
    BlockMeshChain chain_;
    QComboBox* cboRectangular_;
    ControlSignals signals_;  // last: the first to go
};
