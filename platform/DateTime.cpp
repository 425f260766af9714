/*
 * Keeps a moment as one count of seconds from midnight of 1899/12/30 and converts it to and from
 * calendar parts and text. FromParts goes through DaysFromCivil to reach the count; Year, Month,
 * Day and ToText go back through Days and CivilFromDays. FromParts rolls odd parts over instead of
 * refusing them, so Parse and Typed both check with IsValidDate before they build a value. Parse
 * takes a strict form with an optional time, Typed a looser one with a date alone.
 */
#include "DateTime.h"

#include "NumberGrammar.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the last months of the year before, so a leap day falls at the
    // end of the counted year.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The 399 makes the division round down for negative
    // years, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4, yoe 369 and doy 306 give doe 135080, and 584388 + 135080 - 719468 =
    // 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m, d;
};

// Inverse of DaysFromCivil, with the same years starting in March. Day 0 gives yoe 369, doy 306
// and mp 10, which is January 1, and the return moves 1969 on to 1970.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// Comes to -25569, the offset between the two day counts; it is subtracted when building a value
// and added back when reading one.
const std::int64_t kZeroDateDays = DaysFromCivil(1899, 12, 30);

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // Months and days outside their ranges roll over, as date arithmetic does.
    std::int64_t y = year;
    std::int64_t m0 = month - 1;
    // Rounds down, so month 0 is December of the year before and month 13 is January of the next.
    y += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    m0 = ((m0 % 12) + 12) % 12;
    // The day is added to the first of the month, so day 0 is the last day of the previous month.
    const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(m0 + 1), 1) + (day - 1) - kZeroDateDays;
    return FromSeconds(days * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second);
}

DateTime DateTime::Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::int64_t DateTime::Days() const {
    // Rounds down, where plain division would round toward zero: -1 second belongs to day -1, not
    // day 0.
    return seconds_ >= 0 ? seconds_ / 86400 : -((86399 - seconds_) / 86400);
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(Days() + kZeroDateDays).y); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(Days() + kZeroDateDays).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(Days() + kZeroDateDays).d); }

DateTime DateTime::DateOnly() const { return FromSeconds(Days() * 86400); }

DateTime DateTime::AddHours(double hours) const {
    // Rounded to the nearest second, so a third of an hour adds exactly 1200.
    return FromSeconds(seconds_ + static_cast<std::int64_t>(std::llround(hours * 3600.0)));
}

// Counts changes of date, not spans of 24 hours: 23:59 to 00:01 the next day is 1. Negative when b
// is the earlier day.
int DateTime::DaysBetween(DateTime a, DateTime b) { return static_cast<int>(b.Days() - a.Days()); }

bool DateTime::IsValidDate(int year, int month, int day) {
    // The month must pass here before it indexes kDays below.
    if (month < 1 || month > 12 || day < 1 || year < 100 || year > 9999) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string DateTime::ToText() const {
    const Civil c = CivilFromDays(Days() + kZeroDateDays);
    char buf[96];
    const std::int64_t sod = SecondOfDay();
    // The time is written only as far as it is not zero: midnight gives the date alone, and
    // seconds appear only when there are some.
    if (sod == 0)
        std::snprintf(buf, sizeof buf, "%04lld/%02u/%02u", static_cast<long long>(c.y), c.m, c.d);
    else if (sod % 60 == 0)
        std::snprintf(buf, sizeof buf, "%04lld/%02u/%02u %02d:%02d", static_cast<long long>(c.y), c.m, c.d, Hour(),
                      Minute());
    else
        std::snprintf(buf, sizeof buf, "%04lld/%02u/%02u %02d:%02d:%02d", static_cast<long long>(c.y), c.m, c.d,
                      Hour(), Minute(), Second());
    return buf;
}

bool DateTime::HeldByDateBox(int year, int month, int day) {
    if (!IsValidDate(year, month, day) || year > LatestYear) return false;
    // Packs a date into a number that sorts by date: 2024/1/13 becomes 20240113.
    const auto key = [](int y, int m, int d) { return (static_cast<long long>(y) * 100 + m) * 100 + d; };
    return key(year, month, day) >= key(EarliestYear, EarliestMonth, EarliestDay);
}

std::string DateTime::DateBoxRangeText() {
    return FromDate(EarliestYear, EarliestMonth, EarliestDay).ToText() + "～" + FromDate(LatestYear, 12, 31).ToText();
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '"')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '"' || text.back() == '\r')) text.remove_suffix(1);
    int parts[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && count < 6) {
        int v = 0;
        auto r = std::from_chars(p, end, v);
        // Also ends the reading when a number does not fit an int.
        if (r.ec != std::errc()) return std::nullopt;
        parts[count++] = v;
        p = r.ptr;
        if (p == end) break;
        const char sep = *p;
        // The separator allowed depends on how many numbers have been read: two in the date, a
        // blank or T before the hour, then colons.
        const bool dateSep = count < 3 && (sep == '/' || sep == '-');
        const bool dateTimeSep = count == 3 && (sep == ' ' || sep == 'T');
        const bool timeSep = count > 3 && sep == ':';
        if (!dateSep && !dateTimeSep && !timeSep) return std::nullopt;
        ++p;
        while (count == 3 && p < end && *p == ' ') ++p;
    }
    // A date alone or one with at least hour and minute passes; an hour by itself does not, nor
    // does a seventh number.
    if (p != end || count < 3 || count == 4) return std::nullopt;
    if (!IsValidDate(parts[0], parts[1], parts[2])) return std::nullopt;
    if (parts[3] < 0 || parts[3] > 23 || parts[4] < 0 || parts[4] > 59 || parts[5] < 0 || parts[5] > 59)
        return std::nullopt;
    return FromParts(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

std::optional<DateTime> DateTime::Typed(std::string_view utf8) {
    // 年 and 月 part the year, the month and the day as a "/" does; 日 may follow the day.
    constexpr std::string_view kYear = "年", kMonth = "月", kDay = "日";
    const std::string folded = FoldedTyping(utf8);
    std::string text;
    for (std::size_t at = 0; at < folded.size();) {
        const std::string_view rest = std::string_view(folded).substr(at);
        if (rest.starts_with(kYear) || rest.starts_with(kMonth)) {
            text += '/';
            at += kYear.size();  // both three bytes
        } else {
            text += folded[at++];
        }
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    // Removed only at the end, after trailing blanks are gone; anywhere else this mark makes the
    // typing unreadable.
    if (text.size() >= kDay.size() && text.compare(text.size() - kDay.size(), kDay.size(), kDay) == 0)
        text.erase(text.size() - kDay.size());
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < text.size() && blank(text[i])) ++i;
    std::size_t end = text.size();
    while (end > i && blank(text[end - 1])) --end;
    // The runs of digits and what parts them.
    std::string_view runs[3];
    int count = 0;
    while (i < end) {
        const std::size_t from = i;
        while (i < end && digit(text[i])) ++i;
        // No digits here means the text starts with something else; a count of 3 means a fourth
        // number follows.
        if (i == from || count == 3) return std::nullopt;
        runs[count++] = std::string_view(text).substr(from, i - from);
        if (i == end) break;
        // One separator, blanks around it allowed; blanks alone part too.
        int marks = 0;
        while (i < end && !digit(text[i])) {
            if (text[i] == '/' || text[i] == '-' || text[i] == '.') ++marks;
            else if (!blank(text[i])) return std::nullopt;
            ++i;
        }
        // Refuses doubled separators as in "2027//2" and one left at the end, while "2027 / 2 /
        // 26" passes.
        if (marks > 1 || i == end) return std::nullopt;
    }
    // Cannot overflow, since the lengths checked below limit a run to four digits.
    const auto number = [](std::string_view run) {
        int v = 0;
        for (char c : run) v = v * 10 + (c - '0');
        return v;
    };
    int year = 0, month = 0, day = 0;
    // Eight digits split 4-2-2, so "20270226" is 2027, 2, 26. A shorter lone number such as "26"
    // yields nothing here, which lets DateBox::ReadTyping try it as one part of the date.
    if (count == 1 && runs[0].size() == 8) {
        year = number(runs[0].substr(0, 4));
        month = number(runs[0].substr(4, 2));
        day = number(runs[0].substr(6, 2));
    } else if (count == 3 && runs[0].size() <= 4 && runs[1].size() <= 2 && runs[2].size() <= 2) {
        year = number(runs[0]);
        month = number(runs[1]);
        day = number(runs[2]);
    } else {
        return std::nullopt;
    }
    if (!IsValidDate(year, month, day)) return std::nullopt;
    return FromDate(year, month, day);
}
