// leaguaeTeam: one row of the league table, and the record the league save file holds.
// Members in declaration order, which is also their order in the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tl {

struct leaguaeTeam {
    std::optional<std::string> name;     // team name; null only in a damaged or foreign file
    int32_t pointss = 0;                 // points
    int32_t matchNumber = 0;             // 0..8 for the opponents in list order, 10 for the user
    int32_t win = 0;                     // matches won
    int32_t lose = 0;                    // matches lost
    int32_t draw = 0;                    // matches drawn
    bool playing = false;                // marker; nothing reads it
    bool alreadyPlayedWithHost = false;  // already scheduled against the user

    leaguaeTeam() = default;
    leaguaeTeam(std::string name, int32_t points, int32_t matchNumber, bool playing, int32_t win,
                int32_t lose, int32_t draw, bool alreadyPlayedWithHost)
        : name(std::move(name)),
          pointss(points),
          matchNumber(matchNumber),
          win(win),
          lose(lose),
          draw(draw),
          playing(playing),
          alreadyPlayedWithHost(alreadyPlayedWithHost) {}

    bool operator==(const leaguaeTeam&) const = default;
};

}  // namespace tl
