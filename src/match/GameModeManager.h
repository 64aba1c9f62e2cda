// GameModeManager: the mode of the match being set up or played, and the bookkeeping of
// the knockout tournament. Class-level only; the values survive scene loads.
#pragma once

#include <string>
#include <vector>

namespace tl {

class GameModeManager {
public:
    GameModeManager() = delete;

    // The numbers are stored and compared across screens; never renumber.
    enum class GameMode : int {
        NONE = 0,             // nothing chosen yet
        QUICK_MATCH = 1,      // one match against a chosen opponent
        WORLDMAP = 2,         // career level; team2 holds the level index
        TUTORIAL = 3,         // tutorial match from the settings screen
        DAILY_CHALLENGE = 4,  // challenge match
        TOURNAMENT = 5,       // knockout-tournament match; team2 holds the stage
        WORLDCUP = 6,         // World Cup group match
        LEAGUE = 7,           // league match
        SUDDEN_DEATH = 8,     // sudden-death series match
        QUARTERFINAL = 9,     // World Cup knockout match
        WCKNOCKOUTS = 10,     // World Cup knockout bracket (menus only)
        TRAINING = 11,        // free training: no goals, corners or throw-ins
        KNOCKOUT = 12,        // knockout competition (menus only)
        MAP = 13,             // map mode (abandoned like a quick match)
        PENALTY = 14,         // penalty shootout, in its own scene
    };

    static inline GameMode mode = GameMode::NONE;                  // mode being set up or played
    static inline int tournamentMatchNumber = 0;                   // current tournament stage 0..3
    static inline int tournamentTotalMatches = 4;                  // rounds in the tournament
    static inline std::vector<std::string> tornamentPlayingTeams;  // one drawn opponent a stage

    // "Qualifying", "First Round", "Semi Final", "Final" for stages 0..3; "" otherwise.
    static std::string tournamentMatchTitle(int stage);
    // The opponent's shown skill: 60, 70, 80 or 90 for stages 0..3 plus a draw in [0, 9),
    // followed by "%". "" for any other stage.
    static std::string tournamentTeamsSkillLevelPercentage(int stage);
    // Fills tornamentPlayingTeams up to tournamentTotalMatches different opponents drawn
    // from the first nine teams of the top international list, never the user's team.
    static void tournamentRandomTeamSelection();
    static void tournamentQuitAndResetStaticVariables();
};

}  // namespace tl
