// WallClock: the calendar clock, in whole seconds since the Unix epoch (UTC), and its text
// form. Game logic runs on game time (Time); only what is about the player's real day (the
// daily challenge) reads this one. The offset moves the whole clock (tests step it across
// days; the real clock keeps ticking underneath).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tl {

class WallClock {
public:
    WallClock() = delete;

    static constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

    // The system clock plus the offset, in seconds since 1970-01-01T00:00:00Z.
    static int64_t Now();
    // Seconds added to the system clock (0 at start).
    static int64_t Offset();
    static void SetOffset(int64_t seconds);

    // "2027-01-04T09:30:00Z": ISO-8601 in UTC, to the second.
    static std::string FormatUtc(int64_t epochSeconds);
    // The inverse of FormatUtc; nullopt for anything else (another form, a date that does
    // not exist, a year outside 1970..9999).
    static std::optional<int64_t> ParseUtc(std::string_view text);
};

}  // namespace tl
