// The look at a window's buttons finds what would take a click aimed at a
// button's middle, and only that: one small dialog, something placed over
// or under its OK in each case.
#include "platform/OkCancelRow.h"
#include "platform/testing/ButtonReach.h"
#include "platform/testing/QtTestApp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A dialog: a wide radio button over the OK and Cancel row.
struct Dialog {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QRadioButton* wide = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;

    Dialog() {
        window->setObjectName("dialog");
        auto* layout = new QVBoxLayout(window.get());
        wide = new QRadioButton(QStringLiteral("wide"), window.get());
        wide->setObjectName("wide");
        wide->setMinimumWidth(400);  // far wider than its indicator and caption
        layout->addWidget(wide);
        const OkCancelRow row = MakeOkCancelRow(window.get());
        ok = row.cmdOK;
        cancel = row.cmdCancel;
        layout->addLayout(row.Row);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The OK's rectangle in the window, moved and resized.
    QRect OkArea(int dx = 0, int dy = 0, int dw = 0, int dh = 0) const {
        return QRect(ok->mapTo(window.get(), QPoint(dx, dy)), ok->size() + QSize(dw, dh));
    }
};

struct Case {
    const char* What;
    std::function<void(Dialog&)> Place;
    bool OkMissesItsClick;
};

QLabel* LabelOver(Dialog& d, const QRect& area) {
    auto* label = new QLabel(d.window.get());
    label->setGeometry(area);
    label->show();
    return label;
}

const Case kCases[] = {
    {"nothing placed", [](Dialog&) {}, false},
    {"a blank label over the whole OK", [](Dialog& d) { LabelOver(d, d.OkArea()); }, true},
    {"a small blank label over the OK's middle",
     [](Dialog& d) { LabelOver(d, QRect(d.OkArea().center() - QPoint(3, 3), QSize(6, 6))); }, true},
    {"a label over the OK's right edge only",
     [](Dialog& d) { LabelOver(d, d.OkArea(d.ok->width() - 4, 0, 4 - d.ok->width(), 0)); }, true},
    {"a hidden label over the OK", [](Dialog& d) { LabelOver(d, d.OkArea())->hide(); }, false},
    {"a label that lets clicks through",
     [](Dialog& d) { LabelOver(d, d.OkArea())->setAttribute(Qt::WA_TransparentForMouseEvents); }, false},
    {"a label under the OK", [](Dialog& d) { LabelOver(d, d.OkArea())->lower(); }, false},
    {"a label in the gap between OK and Cancel",
     [](Dialog& d) {
         const int left = d.ok->geometry().right() + 1, right = d.cancel->geometry().left();
         if (right > left) LabelOver(d, QRect(left, d.ok->y(), right - left, d.ok->height()));
     },
     false},
    {"a window of the dialog's own over the OK",
     [](Dialog& d) {
         auto* owned = new QWidget(d.window.get(), Qt::Tool);
         owned->setGeometry(QRect(d.ok->mapToGlobal(QPoint(0, 0)), d.ok->size()));
         owned->show();
     },
     true},
};

TEST(ButtonReach, FindsWhatLiesOverAButtonAndNothingElse) {
    TestApplication();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.What);
        Dialog d;
        c.Place(d);
        QApplication::processEvents();
        bool okFault = false, otherFault = false;
        for (const std::string& fault : ButtonsMissingTheirClick(d.window.get())) {
            const bool aboutOk = fault.rfind("QPushButton \"cmdOK\"", 0) == 0;
            okFault |= aboutOk;
            otherFault |= !aboutOk;
            if (!aboutOk || !c.OkMissesItsClick) ADD_FAILURE() << fault;
        }
        EXPECT_EQ(okFault, c.OkMissesItsClick);
        EXPECT_FALSE(otherFault);
    }
}

// A radio button wider than its caption is aimed at where its indicator
// and caption are, which take its clicks; a button squeezed to nothing is
// a fault of its own.
TEST(ButtonReach, AimsAtWhatTakesTheClick) {
    TestApplication();
    Dialog d;
    const QRect clickable = button_reach::ClickRect(d.wide);
    EXPECT_LT(clickable.width(), d.wide->width() / 2);
    EXPECT_TRUE(clickable.contains(QPoint(4, d.wide->height() / 2)));
    EXPECT_TRUE(ButtonsMissingTheirClick(d.window.get()).empty());

    d.ok->setFixedSize(0, 0);
    QApplication::processEvents();
    const std::vector<std::string> faults = ButtonsMissingTheirClick(d.window.get());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("nothing of it takes a click"), std::string::npos) << faults[0];
}

}  // namespace
