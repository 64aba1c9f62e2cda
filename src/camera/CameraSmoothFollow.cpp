// CameraSmoothFollow: the simple follow rig.
#include "camera/CameraSmoothFollow.h"

#include <algorithm>

#include "camera/GoalFraming.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "match/InGameState.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace tl {

// Glides after the target in play and cuts to the scorer after a goal. Start fills only the
// references still empty, and in this order, since the ball may come from the controller and the
// target from the ball. In other match states LateUpdate leaves the camera alone.
void CameraSmoothFollow::Start() {
    if (!coreGame) coreGame = CoreGame::inGame;
    if (!ball) ball = coreGame && coreGame->sphere ? coreGame->sphere : Ball::share;
    if (!target && ball) target = &ball->transform();
}

void CameraSmoothFollow::LateUpdate() {
    if (!coreGame || !target) return;
    Transform& me = transform();
    const InGameState s = coreGame->state;
    if (s == InGameState::PLAYING || s == InGameState::PREPARE_TO_KICK_OFF) {
        me.setEulerAngles(Vec3(40.0f, -90.0f, 0.0f));
        const Vec3 t = target->position();
        // The target's own height is left out, so a lofted ball does not lift the camera.
        const Vec3 goal(t.x + valX, valY + 8.0f, t.z + valZ);
        const Vec3 p = me.position();
        // At dt 0.02 this covers 4% of the gap, 0.8 m of 20; the clamp keeps a frame longer than
        // half a second from overshooting.
        me.setPosition(p + (goal - p) * std::clamp(2.0f * Time::deltaTime(), 0.0f, 1.0f));
    } else if (s == InGameState::GOAL && ball) {
        // dz and yaw of goal-framing rows 1..8.
        static constexpr float kDz[] = {1.5f, -1.5f, 1.5f, -1.5f, -1.5f, -1.5f, 1.5f, -1.5f};
        static constexpr float kYaw[] = {180.0f, 0.0f, 180.0f, 180.0f, 0.0f, 0.0f, 180.0f, 0.0f};
        const int row = GoalFraming::Row(*coreGame, *ball);
        // The tables are read at row - 1, and only once a scorer is found; otherwise the camera
        // stays put.
        if (GameObject* scorer = GoalFraming::Scorer(*coreGame, row)) {
            me.setPosition(scorer->transform().position() + Vec3(0.0f, 1.5f, kDz[row - 1]));
            me.setEulerAngles(Vec3(15.0f, kYaw[row - 1], 0.0f));
        }
        ball->owner = nullptr;
    }
}

}  // namespace tl
