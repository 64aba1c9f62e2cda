// The calendar clock's text: what reads as a date and what does not, and that every second
// written reads back as itself.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/WallClock.h"

namespace tl {
namespace {

TEST(WallClock, OnlyWholeUtcTimestampsReadAsDates) {
    struct Case {
        const char* text;
        std::optional<int64_t> seconds;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2027-01-04T09:30:05Z", 1799055005},
        {"2028-02-29T23:59:59Z", 1835481599},  // a leap day
        {"2000-03-01T00:00:00Z", 951868800},   // after the 400-year leap day
        {"", std::nullopt},
        {"1/4/2027 9:30:05 AM", std::nullopt},  // a locale's general form
        {"2027-01-04 09:30:05Z", std::nullopt},
        {"2027-01-04T09:30:05", std::nullopt},  // no zone: not UTC
        {"2027-01-04T09:30:05+01:00", std::nullopt},
        {" 2027-01-04T09:30:05Z", std::nullopt},
        {"2027-02-29T00:00:00Z", std::nullopt},  // not a leap year
        {"2027-13-01T00:00:00Z", std::nullopt},
        {"2027-04-31T00:00:00Z", std::nullopt},
        {"2027-01-04T24:00:00Z", std::nullopt},
        {"2027-01-04T23:60:00Z", std::nullopt},
        {"1969-12-31T23:59:59Z", std::nullopt},
        {"2O27-01-04T09:30:05Z", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WallClock::ParseUtc(c.text), c.seconds);
        if (c.seconds) {
            EXPECT_EQ(WallClock::FormatUtc(*c.seconds), c.text);
        }
    }
    // Every moment written reads back, across years, month ends and leap days.
    for (int64_t t = 0; t < 4102444800; t += 86400 * 37 + 3607) {
        ASSERT_EQ(WallClock::ParseUtc(WallClock::FormatUtc(t)), t) << WallClock::FormatUtc(t);
    }
}

TEST(WallClock, TheOffsetMovesNow) {
    const int64_t before = WallClock::Now();
    WallClock::SetOffset(3 * WallClock::kSecondsPerDay);
    const int64_t moved = WallClock::Now();
    WallClock::SetOffset(0);
    EXPECT_GE(moved - before, 3 * WallClock::kSecondsPerDay);
    EXPECT_LE(moved - before, 3 * WallClock::kSecondsPerDay + 5);
}

}  // namespace
}  // namespace tl
