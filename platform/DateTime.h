// Calendar dates with a time of day, to the second.
//
// Placing dates, step dates and the analysis end date are civil dates with
// an hour; steps as short as 0.24 h (864 s) must add up exactly, so the value
// is a whole number of seconds rather than a fraction of a day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
public:
    DateTime() = default;  // 1899-12-30 00:00, the zero date

    static DateTime FromDate(int year, int month, int day) { return FromParts(year, month, day, 0, 0, 0); }
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second);
    // Today at midnight, from the system clock in local time.
    static DateTime Today();

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(SecondOfDay() / 3600); }
    int Minute() const { return static_cast<int>(SecondOfDay() % 3600 / 60); }
    int Second() const { return static_cast<int>(SecondOfDay() % 60); }
    // Midnight of the same day.
    DateTime DateOnly() const;

    // Adds hours, rounded to the nearest second.
    DateTime AddHours(double hours) const;
    DateTime AddSeconds(std::int64_t seconds) const { return FromSeconds(seconds_ + seconds); }
    DateTime AddDays(int days) const { return FromSeconds(seconds_ + std::int64_t{days} * 86400); }

    // b - a in hours (fractional).
    static double HoursBetween(DateTime a, DateTime b) { return static_cast<double>(b.seconds_ - a.seconds_) / 3600.0; }
    // Calendar days from a's date to b's date (midnights crossed; negative when b is earlier).
    static int DaysBetween(DateTime a, DateTime b);

    // "yyyy/MM/dd", with " HH:mm" (and ":ss" when needed) only when the time is not midnight.
    std::string ToText() const;
    // Reads that form; also "yyyy-MM-dd" and a "T" before the time.
    static std::optional<DateTime> Parse(std::string_view text);

    // A date as a person types it, in any digit width (NumberGrammar.h
    // folds the typing): year, month and day in that order, parted by "/",
    // "-", "." or blanks (or by 年 and 月, 日 behind), "2027/1/13",
    // "２０２７－０１－１３", "2027 1 13", "2027年1月13日"; or eight digits,
    // "20270113".  None for any other text and for a date that does not
    // exist ("2027/02/30"): never another date.  Midnight of that day.
    static std::optional<DateTime> Typed(std::string_view utf8);

    std::int64_t Seconds() const { return seconds_; }
    static DateTime FromSeconds(std::int64_t seconds) {
        DateTime d;
        d.seconds_ = seconds;
        return d;
    }
    static bool IsValidDate(int year, int month, int day);

    // The dates a date box holds (the range of its calendar), and so every
    // date a file holds for one: from 1752/09/14 to 9999/12/31.
    static constexpr int EarliestYear = 1752, EarliestMonth = 9, EarliestDay = 14;
    static constexpr int LatestYear = 9999;
    static bool HeldByDateBox(int year, int month, int day);
    static std::string DateBoxRangeText();  // "1752/09/14～9999/12/31"

    friend bool operator==(DateTime a, DateTime b) { return a.seconds_ == b.seconds_; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.seconds_ <=> b.seconds_; }

private:
    std::int64_t Days() const;  // whole days since the zero date (floor)
    std::int64_t SecondOfDay() const { return seconds_ - Days() * 86400; }
    std::int64_t seconds_ = 0;  // seconds since 1899-12-30 00:00
};
