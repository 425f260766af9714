// The two ways a user ends the program, for the tests of what it asks
// first: the File menu's "終了" and the main window's close box.
#pragma once

#include "app/frmMDImain.h"
#include "platform/testing/ScriptedPlatform.h"

#include <QAction>

#include <gtest/gtest.h>

#include <functional>
#include <string>

struct WayToEnd {
    const char* Name;
    std::function<void(frmMDImain&)> Take;
};

inline const WayToEnd kWaysToEnd[] = {
    {"終了", [](frmMDImain& main) { main.MenuItem("mnuFileEnd")->trigger(); }},
    {"close box", [](frmMDImain& main) { main.close(); }},
};

// Each way taken with `question` answered "いいえ": asked once, and the
// program goes on (`ended` counts the ends); `kept` checks what it keeps.
inline void EachWayAsksAndKeepsTheProgram(frmMDImain& main, ScriptedPlatform& platform, const std::string& question,
                                          const int& ended, const std::function<void()>& kept) {
    for (const WayToEnd& way : kWaysToEnd) {
        SCOPED_TRACE(way.Name);
        platform.Questions.clear();
        platform.AnswerQuestion(false);
        way.Take(main);
        ASSERT_EQ(platform.Questions.size(), 1u);
        EXPECT_EQ(platform.Questions[0].Text, question);
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(main.isVisible());
        kept();
    }
}
