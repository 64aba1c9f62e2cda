// WallClock: the calendar clock and its ISO-8601 text.
#include "platform/WallClock.h"

#include <atomic>
#include <chrono>
#include <cstdio>

namespace tl {
namespace {

// Keeps a calendar clock as epoch seconds and converts those seconds to and from a fixed
// 20-character UTC text. Both conversions treat a time as whole days plus seconds within the day,
// and two day helpers that undo each other handle the calendar part. The offset is the only shared
// state; it is atomic, so one thread may set it while another reads the time.
std::atomic<int64_t> offsetSeconds{0};

// Days from 1970-01-01 to the civil date (proleptic Gregorian), and back (H. Hinnant's
// algorithms): no time zone and no daylight saving anywhere near it.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March counts as month 0 and February as 11. For 2000-03-01, doy and doe are 0 and era is 5,
    // giving 5 * 146097 - 719468 = 11017 days.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    // Division truncates toward zero, so a negative z is shifted first to round down; doe then
    // stays within 0..146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

// Needs m in 1..12, since it indexes the table.
unsigned DaysInMonth(int64_t y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// `count` digits at `at`; false on anything else.
bool Digits(std::string_view text, size_t at, size_t count, int64_t& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

int64_t WallClock::Now() {
    using namespace std::chrono;
    const int64_t system = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    return system + offsetSeconds.load();
}

int64_t WallClock::Offset() {
    return offsetSeconds.load();
}

void WallClock::SetOffset(int64_t seconds) {
    offsetSeconds.store(seconds);
}

std::string WallClock::FormatUtc(int64_t epochSeconds) {
    int64_t days = epochSeconds / kSecondsPerDay;
    int64_t rest = epochSeconds % kSecondsPerDay;
    // Times before 1970 leave a negative remainder: -1 becomes day -1 with 86399 seconds, printed
    // as 1969-12-31T23:59:59Z.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ",
                  static_cast<long long>(y), m, d, static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text;
}

std::optional<int64_t> WallClock::ParseUtc(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ, exactly.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    int64_t y, mo, d, h, mi, s;
    // Digits does not check bounds; the length test above keeps these offsets inside the text.
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) ||
        !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s)) {
        return std::nullopt;
    }
    // The month is checked before DaysInMonth uses it.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 ||
        d > DaysInMonth(y, static_cast<unsigned>(mo)) || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * kSecondsPerDay +
           h * 3600 + mi * 60 + s;
}

}  // namespace tl
