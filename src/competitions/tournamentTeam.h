// tournamentTeam: one row of a World Cup table (the group master list and the knockout
// lists), and the record the World Cup save files hold. Members in declaration order,
// which is also their order in the files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tl {

struct tournamentTeam {
    std::optional<std::string> name;        // team name; null only in a damaged or foreign file
    std::optional<std::string> PlayerName;  // label carried with the record; null when never set
    int32_t pointss = 0;                    // points
    int32_t matchNumber = 0;                // line-up position (0 = the user's team)
    int32_t win = 0;                        // matches won
    int32_t lose = 0;                       // matches lost
    int32_t draw = 0;                       // matches drawn
    bool playing = false;                   // marker set by the group screen; nothing reads it
    bool alreadyPlayedWithHost = false;     // already scheduled against the user

    tournamentTeam() = default;
    tournamentTeam(std::string name, std::string playerName, int32_t points, int32_t matchNumber,
                   bool playing, int32_t win, int32_t lose, int32_t draw,
                   bool alreadyPlayedWithHost)
        : name(std::move(name)),
          PlayerName(std::move(playerName)),
          pointss(points),
          matchNumber(matchNumber),
          win(win),
          lose(lose),
          draw(draw),
          playing(playing),
          alreadyPlayedWithHost(alreadyPlayedWithHost) {}

    bool operator==(const tournamentTeam&) const = default;
};

}  // namespace tl
