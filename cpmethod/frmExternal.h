// The explanation window "L/H, Ec/Er の考え方" opened by the help of the
// restraint-coefficient window: how L, H, Ec and Er are taken for a wall on
// a footing, and which chart each part uses.  Its only menu item "終了"
// closes it.  Modeless.
#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class QImageCanvas;
struct ProgramData;

class frmExternal : public QWidget {
public:
    explicit frmExternal(ProgramData& Data, QWidget* parent = nullptr);
    ~frmExternal() override;

    void mnuEnd_Click();

    // The figure as shown.
    QImage Picture();

private:
    std::unique_ptr<QImageCanvas> canvas_;
};
