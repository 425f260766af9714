// The look at a window's lists finds a list that holds rows and shows
// fewer, or shows them without their texts, or a column title clipped, and
// only that: one small window with a table of 30 rows of 20 px, spoiled in a
// different way in each case.
#include "platform/testing/ListRows.h"
#include "platform/testing/QtTestApp.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Ten rows are 200 px and all thirty 600 px, so a case can ask for a viewport of exactly so many
// rows.
constexpr int kRows = 30, kRowHeight = 20;

// The window owns the table as its child, so the plain pointer holds only as long as the window.
// The model belongs to the struct and goes before the window, which a Qt view allows: it lets go
// of a model that is destroyed.
struct Window {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QStandardItemModel model{kRows, 2};
    QTableView* table = nullptr;

    Window() {
        window->setObjectName("window");
        // The model takes over the items. Each text is unique: row 2 holds "20" and "21".
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < 2; ++c) model.setItem(r, c, new QStandardItem(QString::number(r * 10 + c)));
        table = new QTableView(window.get());
        table->setObjectName("table");
        table->setModel(&model);
        table->verticalHeader()->hide();
        // The header governs the row heights even while hidden. Fixed keeps each row at the
        // default size, on which the arithmetic of RowsHigh rests.
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setDefaultSectionSize(kRowHeight);
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(table);
    }
    // The table's viewport `rows` rows high.
    void RowsHigh(int rows) {
        // The size hint stands in for the title row's height because the header is not laid out
        // before the window is shown. Rows count as 20 px here whatever height a case gives them.
        table->setFixedHeight(2 * table->frameWidth() + table->horizontalHeader()->sizeHint().height() +
                              rows * kRowHeight);
    }
};

struct Case {
    const char* What;
    std::function<void(Window&)> Spoil;  // done before the window is shown
    // Compared when no fault is expected or when it is above 0; a case with a fault and 0 here is
    // judged by the fault's text.
    int Shown;                           // rows the look counts
    const char* Fault;                   // a part of the one fault expected; null: none
};

TEST(ListRowsCheck, FindsAListThatShowsFewerRowsThanItHoldsOrNoTexts) {
    TestApplication();
    const Case cases[] = {
        {"ten rows high", [](Window& w) { w.RowsHigh(10); }, 10, nullptr},
        {"scrolled to the end", [](Window& w) { w.RowsHigh(10); w.table->scrollToBottom(); }, 10, nullptr},
        {"higher than its rows", [](Window& w) { w.RowsHigh(40); }, kRows, nullptr},
        {"sized while empty",
         [](Window& w) {
             // Taking the rows away also deletes their items, so column 0 has to be filled again
             // below for the rows to hold texts.
             w.model.setRowCount(0);
             // Leaves the frame and the title row, with a viewport 0 px high.
             w.RowsHigh(0);
             w.model.setRowCount(kRows);
             for (int r = 0; r < kRows; ++r) w.model.setItem(r, 0, new QStandardItem(QString::number(r)));
         },
         0, "shows none"},
        {"rows lower than a text line",
         [](Window& w) {
             // The header keeps the default size at or above this minimum, so it must be lowered
             // before 4 px can take effect.
             w.table->verticalHeader()->setMinimumSectionSize(1);
             w.table->verticalHeader()->setDefaultSectionSize(4);
             // The viewport is 200 px and the thirty rows need 30 x 4 = 120, so the fault comes
             // from the row height and not from a lack of room.
             w.RowsHigh(10);
         },
         0, "less than a text line"},
        {"cut by its window",
         [](Window& w) {
             // Lets the window be lower than the table, which keeps its fixed height for twenty
             // rows; the window's edge cuts them, not the viewport.
             w.window->layout()->setSizeConstraint(QLayout::SetNoConstraint);
             w.RowsHigh(20);
             // Room for the title row alone.
             w.window->setFixedHeight(w.table->y() + w.table->horizontalHeader()->sizeHint().height());
         },
         0, "shows none"},
        {"texts painted in the background colour",
         [](Window& w) {
             for (int r = 0; r < kRows; ++r)
                 for (int c = 0; c < 2; ++c) w.model.item(r, c)->setForeground(w.table->palette().base());
             // A selected cell is painted in the highlight colours instead of its own foreground,
             // which would make its text visible again.
             w.table->setSelectionMode(QAbstractItemView::NoSelection);
             w.RowsHigh(10);
         },
         10, "is not drawn"},
        {"a row without a text",
         [](Window& w) {
             w.model.item(2, 0)->setText(QString());
             // Both cells must go, or the row would still show a text; a lone blank is expected to
             // count as none. The row number in the fault counts from 0.
             w.model.item(2, 1)->setText(QStringLiteral(" "));
             w.RowsHigh(10);
         },
         10, "row 2 is shown without a text"},
        {"a title wider than its column",
         [](Window& w) {
             w.model.setHorizontalHeaderLabels({QString::fromUtf8("弾性係数(N/mm2)"), QStringLiteral("2")});
             w.table->setColumnWidth(0, 60);
             w.RowsHigh(10);
         },
         10, "the title \"弾性係数(N/mm2)\" of column 0 needs"},
    };
    for (const Case& c : cases) {
        Window w;
        c.Spoil(w);
        w.window->show();
        // Sizes and painting are settled only once the window is exposed. A failure here ends the
        // test, so later cases do not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get())) << c.What;
        const std::vector<std::string> faults = ListsMissingTheirRows(w.window.get());
        const ListLook look = LookAtList(w.table, w.window->grab().toImage());
        if (c.Fault) {
            ASSERT_FALSE(faults.empty()) << c.What;
            // Only the first fault's text is compared, and only in part, so the rest of the
            // wording may change.
            EXPECT_NE(faults.front().find(c.Fault), std::string::npos) << c.What << ": " << faults.front();
        } else {
            for (const std::string& fault : faults) ADD_FAILURE() << c.What << ": " << fault;
        }
        if (!c.Fault || c.Shown > 0) {
            EXPECT_EQ(look.Shown, c.Shown) << c.What;
        }
    }
}

// Both tables sit in one window, and turning the tab is all that changes between the two looks.
// The empty table gives no fault while behind, and the filled one adds none once it is behind in
// turn.
TEST(ListRowsCheck, LooksOnlyAtTheListOnTheTabTurnedUp) {
    TestApplication();
    QWidget window;
    auto* tabs = new QTabWidget(&window);
    QStandardItemModel filled(3, 1), empty(0, 1);
    for (int r = 0; r < 3; ++r) filled.setItem(r, 0, new QStandardItem(QString::number(r)));
    // Made without a parent; addTab hands each table to the tab widget, which deletes it with the
    // window.
    auto* shown = new QTableView;
    shown->setModel(&filled);
    auto* behind = new QTableView;
    behind->setModel(&empty);
    tabs->addTab(shown, QStringLiteral("1"));
    tabs->addTab(behind, QStringLiteral("2"));
    (new QVBoxLayout(&window))->addWidget(tabs);
    window.resize(300, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(ListsMissingTheirRows(&window).empty());
    tabs->setCurrentIndex(1);
    const std::vector<std::string> faults = ListsMissingTheirRows(&window);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults.front().find("holds no rows"), std::string::npos) << faults.front();
}

}  // namespace
