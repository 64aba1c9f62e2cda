// GameStatsScript: the match statistics, process-wide so the end-of-match screens (and
// the next match of a competition) can read them. Reset together by resetStatsData.
#pragma once

namespace tl {

class GameStatsScript {
public:
    GameStatsScript() = delete;

    static inline int ownTempTeamGoals = 0;     // running score, user's team
    static inline int otherTempTeamGoals = 0;   // running score, opponents
    static inline int ownTeamGoals = 0;         // score at the last break / final
    static inline int otherTeamGoals = 0;
    static inline int ownTeamPasses = 0;        // through the statistics gate
    static inline int otherTeamPasses = 0;
    static inline int ownTeamAttacks = 0;       // shots
    static inline int otherTeamAttacks = 0;
    static inline int totalOwnPlayerDeaths = 0; // always 0; shown on the summary
    static inline int totalOpponentDeaths = 0;

    static void resetStatsData() {
        ownTempTeamGoals = otherTempTeamGoals = ownTeamGoals = otherTeamGoals = 0;
        ownTeamPasses = otherTeamPasses = ownTeamAttacks = otherTeamAttacks = 0;
        totalOwnPlayerDeaths = totalOpponentDeaths = 0;
    }
};

}  // namespace tl
