/*
 * Checks a date and time value counted in seconds: building it from calendar parts, stepping and
 * measuring it, and turning it into text and back. Building rolls parts that are out of range over
 * into the next or previous month or year. Reading text refuses them instead and gives an empty
 * optional, both in Parse and in the more lenient Typed.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, CivilPartsRoundTrip) {
    struct Case {
        int y, m, d, h;
    } cases[] = {{1899, 12, 30, 0}, {2000, 2, 29, 13}, {2024, 12, 31, 23}, {2026, 1, 1, 0}, {1900, 3, 1, 6}};
    for (const auto& c : cases) {
        DateTime t = DateTime::FromParts(c.y, c.m, c.d, c.h, 0, 0);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
    }
    // The count of seconds starts at midnight on 1899/12/30, so 1900/01/01 is two days on.
    EXPECT_EQ(DateTime::FromDate(1899, 12, 30).Seconds(), 0);
    EXPECT_EQ(DateTime::FromDate(1900, 1, 1).Seconds(), 2 * 86400);
}

TEST(DateTime, HoursAddUpExactlyAtTheCompositeModelStep) {
    DateTime t = DateTime::FromDate(2026, 7, 1);
    DateTime start = t;
    // A step of 0.24 h is 864 s, and a hundred of them make 86400 s, one day. As 0.24 has no exact
    // binary form, an error carried from step to step would break the exact comparison below.
    for (int i = 0; i < 100; ++i) t = t.AddHours(0.24);
    EXPECT_EQ(t, DateTime::FromDate(2026, 7, 2));
    EXPECT_DOUBLE_EQ(DateTime::HoursBetween(start, t), 24.0);
}

TEST(DateTime, DaysBetweenCountsMidnights) {
    DateTime a = DateTime::FromParts(2026, 2, 28, 23, 0, 0);
    DateTime b = DateTime::FromParts(2026, 3, 1, 1, 0, 0);
    // The two times are only two hours apart, but one midnight lies between them; swapping them
    // changes the sign.
    EXPECT_EQ(DateTime::DaysBetween(a, b), 1);
    EXPECT_EQ(DateTime::DaysBetween(b, a), -1);
    // 2024 is a leap year, so February 29 adds a day.
    EXPECT_EQ(DateTime::DaysBetween(DateTime::FromDate(2024, 2, 28), DateTime::FromDate(2024, 3, 1)), 2);
}

TEST(DateTime, TextFormIsLocaleFreeAndRoundTrips) {
    // The text is as short as the value allows: no time at midnight, no seconds when they are 0.
    EXPECT_EQ(DateTime::FromDate(2026, 4, 1).ToText(), "2026/04/01");
    EXPECT_EQ(DateTime::FromParts(2026, 4, 1, 12, 0, 0).ToText(), "2026/04/01 12:00");
    EXPECT_EQ(DateTime::FromParts(2026, 4, 1, 0, 14, 24).ToText(), "2026/04/01 00:14:24");
    for (const char* text : {"2026/04/01", "2026/04/01 12:00", "1999/12/31 23:59:59"})
        EXPECT_EQ(DateTime::Parse(text)->ToText(), text);
    EXPECT_EQ(DateTime::Parse("2026-04-01T06:30"), DateTime::FromParts(2026, 4, 1, 6, 30, 0));
    // 2026 is no leap year, so its February 29 is refused here, not rolled over to March 1.
    for (const char* bad : {"", "2026/13/01", "2026/02/29", "2026/04", "yesterday", "2026/04/01 25:00"})
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

TEST(DateTime, MonthsAndDaysRollOver) {
    EXPECT_EQ(DateTime::FromDate(2026, 13, 1), DateTime::FromDate(2027, 1, 1));
    // Day 0 is the day before the first of the month, just as month 0 below is December of the
    // year before.
    EXPECT_EQ(DateTime::FromDate(2026, 3, 0), DateTime::FromDate(2026, 2, 28));
    EXPECT_EQ(DateTime::FromDate(2026, 0, 1), DateTime::FromDate(2025, 12, 1));
}

}  // namespace

// A date as a person types it: that date, in any of the common forms, or
// none; never another date.
TEST(DateTime, ATypedDateIsThatDateOrNone) {
    // The year needs four digits, and month and day take one or two, with a single separator
    // between parts. Without separators all eight digits are needed: 2027113 could mean 1/13 or
    // 11/3, so it gives none.
    struct Case {
        const char* Typed;
        std::optional<DateTime> Date;
    } cases[] = {
        {"2027/01/13", DateTime::FromDate(2027, 1, 13)},
        {"2027/1/13", DateTime::FromDate(2027, 1, 13)},
        {"2027-1-13", DateTime::FromDate(2027, 1, 13)},
        {"2027.1.13", DateTime::FromDate(2027, 1, 13)},
        {"2027 1 13", DateTime::FromDate(2027, 1, 13)},
        {" 2027 / 1 / 13 ", DateTime::FromDate(2027, 1, 13)},
        {"20270113", DateTime::FromDate(2027, 1, 13)},
        {"２０２７／０２／２６", DateTime::FromDate(2027, 2, 26)},
        {"２０２７－１－１３", DateTime::FromDate(2027, 1, 13)},
        {"２０２７ー１ー１３", DateTime::FromDate(2027, 1, 13)},
        {"２０２７　１　１３", DateTime::FromDate(2027, 1, 13)},
        {"2027年1月13日", DateTime::FromDate(2027, 1, 13)},
        {"2028/02/29", DateTime::FromDate(2028, 2, 29)},
        // No date, or one that does not exist: none.
        {"2027/02/30", std::nullopt},
        {"2027/13/01", std::nullopt},
        {"2027/0/1", std::nullopt},
        {"2027/1", std::nullopt},
        {"2027/1/13/", std::nullopt},
        {"/2027/1/13", std::nullopt},
        {"2027//1/13", std::nullopt},
        {"2027/1/13/5", std::nullopt},
        {"2027/001/13", std::nullopt},
        {"27/1/13", std::nullopt},
        {"2027,1,13", std::nullopt},
        {"2027/1/13x", std::nullopt},
        {"2027/1/１３²", std::nullopt},
        {"2027113", std::nullopt},
        {"13", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTime::Typed(c.Typed), c.Date) << c.Typed;
}
