// LevelManager: the record of one career level (a short scenario match on the world map):
// where its clock and score start and the goal target that wins it.
#pragma once

#include <string>

namespace tl {

class LevelManager {
public:
    LevelManager() = delete;

    struct Level {
        float timePassed = 0.0f;     // match clock at the start, game seconds (90 min = 5400)
        int ownGoals = 0;            // user's score at the start
        int opponentGoals = 0;       // opponent's score at the start
        bool isHalfTime = true;      // handed to the controller's half-time flag at the start
        int matchGoal = 1;           // goals the user must score in this level
        int isHalf = 0;              // the controller's period marker at the start; 2 once won
        std::string statement;       // the objective as the player reads it
        std::string challengeType;   // kind of objective; every level is "TimeLapse"
        bool levelUnlocked = false;  // the objective is met in the current attempt

        Level() = default;
        // Arguments in the order the level table is written in.
        Level(float timePassed_, int ownGoals_, int opponentGoals_, bool isHalfTime_,
              int matchGoal_, int isHalf_, std::string statement_, std::string challengeType_,
              bool levelUnlocked_)
            : timePassed(timePassed_),
              ownGoals(ownGoals_),
              opponentGoals(opponentGoals_),
              isHalfTime(isHalfTime_),
              matchGoal(matchGoal_),
              isHalf(isHalf_),
              statement(std::move(statement_)),
              challengeType(std::move(challengeType_)),
              levelUnlocked(levelUnlocked_) {}
    };
};

}  // namespace tl
