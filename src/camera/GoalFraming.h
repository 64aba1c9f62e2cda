// GoalFraming: which framing of the scorer a camera rig uses after a goal. The rows are
// tried in order; the first that matches decides who is framed and from which side.
#pragma once

namespace tl {

class Ball;
class CoreGame;
class GameObject;

struct GoalFraming {
    // 1..7 the matching row, 8 when none matches:
    //   1 user's last input footballer, before half-time, user's team scored
    //   2 user's last input footballer, after half-time, user's team scored
    //   3 last ball owner not of the user's team, before half-time, user's team scored
    //   4 opponent last input footballer, before half-time, opponents scored
    //   5 opponent last input footballer, after half-time, opponents scored
    //   6 last ball owner an opponent, before half-time
    //   7 last ball owner an opponent, after half-time
    static int Row(const CoreGame& core, const Ball& ball);
    // The scorer a row frames: the controller's lastFootballer, or for row 3 the first
    // footballer of the user's team.
    static GameObject* Scorer(const CoreGame& core, int row);
};

}  // namespace tl
