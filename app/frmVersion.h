// The About window: the program's title, edition, version and notice.
#pragma once

#include <QWidget>

class frmVersion : public QWidget {
public:
    explicit frmVersion(QWidget* parent = nullptr);

    void cmdOK_Click();
};

// The version shown in the About window.
inline constexpr const char* ProgramVersion = "1.0";
