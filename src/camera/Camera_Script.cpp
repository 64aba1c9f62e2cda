// Camera_Script: the broadcast camera's presets, follow, set-piece views, goal framing and
// pitch limits.
#include "camera/Camera_Script.h"

#include <algorithm>

#include "camera/CameraMath.h"
#include "camera/GoalFraming.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "match/GameModeManager.h"
#include "match/InGameState.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace tl {

namespace {

using S = InGameState;

// Places the match camera once per frame from the match state, the ball's owner and the chosen
// preset. LateUpdate first settles the offset and the target, then runs numbered steps in which a
// later one overwrites the pose of an earlier one, and ApplyLimits has the last word. Training
// mode takes a short path of its own but ends in the same limits. The preset is static and so
// shared by all instances, while the offset taken from it belongs to each instance. Start must
// have filled the target and ball references for the follow views to work.
bool OneOf(int state, std::initializer_list<S> states) {
    for (S s : states) {
        if (state == static_cast<int>(s)) return true;
    }
    return false;
}

// The states in which the camera holds its place on the pitch (z limited).
bool SetPieceState(int s) {
    // Compares raw numbers of the match state, so renumbering InGameState changes which states
    // skip the z limit. The -1 that LateUpdate passes without a controller matches neither range.
    return (s >= 9 && s <= 15) || (s >= 17 && s <= 20);
}

}  // namespace

Vec3 Camera_Script::PresetOffset(Camera_State preset) {
    switch (preset) {
        case Camera_State::FAR:
            return {19.4f, 0.7f, 0.0f};
        case Camera_State::BACK_VIEW:
            return {13.0f, 2.0f, 0.0f};
        case Camera_State::NEAR:
            return {15.0f, 4.0f, 0.0f};
        // Covers NORMAL, which stands furthest from the play: 33 m against 19.4 for FAR. The
        // follow views add 4 m to the heights given here, so FAR ends up 4.7 m above its reference
        // point.
        default:
            return {33.0f, 10.0f, 0.0f};
    }
}

void Camera_Script::changeCamera() {
    switch (state) {
        case Camera_State::NORMAL:
            state = Camera_State::FAR;
            break;
        case Camera_State::FAR:
            state = Camera_State::BACK_VIEW;
            break;
        case Camera_State::BACK_VIEW:
            state = Camera_State::NEAR;
            break;
        default:
            state = Camera_State::NORMAL;
            break;
    }
    // normalOffset is the copy that lasts; LateUpdate reloads targetOffsetPos from it every frame.
    normalOffset = targetOffsetPos = PresetOffset(state);
    prev_state = state;
}

void Camera_Script::Start() {
    camera_ = GetComponent<Camera>();
    if (!coregame) coregame = GetComponent<CoreGame>();
    if (!sphere) sphere = ball ? ball : Ball::share;
    if (!ball) ball = sphere;
    // LateUpdate copies prevTarget back into target each frame outside the centre-spot view, so a
    // lasting change of the followed object has to go into prevTarget.
    if (!prevTarget && sphere) prevTarget = &sphere->transform();
    if (!target) target = prevTarget;
}

void Camera_Script::LateUpdate() {
    if (Input::GetButtonDown("Camera")) changeCamera();
    Transform& me = transform();
    // Taken before any step moves the camera, so each smoothing below starts from last frame's
    // final place and not from what an earlier step has just set.
    oldPos = me.position();
    Ball* b = Sphere();
    GameObject* owner = b ? b->owner : nullptr;
    const int s = coregame ? static_cast<int>(coregame->state) : -1;

    // 1. The preset decides the offset, except while the user's footballer winds up a
    // power shot.
    targetOffsetPos = normalOffset;
    // The closer offset needs no reset: it is chosen afresh each frame and goes when the animation
    // state ends or the ball changes hands.
    if (owner && owner->CompareTag("PlayerTeam1")) {
        if (auto* a = owner->GetComponent<Animator>();
            a && a->GetCurrentAnimatorStateInfo().IsName("PowerShoot")) {
            targetOffsetPos = Vec3(10.0f, 4.0f, 0.0f);
        }
    }
    // 2. The centre spot during breaks.
    target = (s == static_cast<int>(S::BREAK_TIME) && coregame && coregame->center)
                 ? coregame->center
                 : prevTarget;
    const Vec3 off = targetOffsetPos;

    // 3. Training: a plain follow.
    if (GameModeManager::mode == GameModeManager::GameMode::TRAINING) {
        if (owner) {
            // The shares are per frame: a carrier is closed on by 70% of the gap, a target without
            // an owner by only 7%, which gives a much softer follow.
            me.setPosition(CameraMath::Lerp(oldPos, owner->transform().position() + off, 0.7f));
            me.LookAt(owner->transform().position());
        } else if (target) {
            me.setPosition(CameraMath::Lerp(oldPos, target->position() + off, 0.07f));
            me.LookAt(target->position());
        }
        ApplyLimits(s);
        return;
    }

    const bool following = OneOf(s, {S::PREPARE_TO_KICK_OFF, S::KICK_OFF, S::GOAL_KICK_RUNNING,
                                     S::GOAL_KICK_KICKING, S::TRAINING_MODE});
    // 4. Behind the play.
    if (state == Camera_State::BACK_VIEW) {
        // Of these states, the kick-off preparation and TRAINING_MODE get a fixed pose from
        // ApplyLimits afterwards, so the pose set here does not survive in them.
        if (following) {
            if (owner) {
                const Vec3 o = owner->transform().position();
                me.setPosition(CameraMath::Slerp(oldPos, o + off + Vec3(0.0f, 4.0f, 0.0f), 0.7f));
                if (coregame && coregame->center) me.LookAt(coregame->center->position());
            } else if (target) {
                const Vec3 t = target->position();
                me.setPosition(CameraMath::Slerp(oldPos, t + off + Vec3(0.0f, 4.0f, 0.0f), 0.7f));
                me.LookAt(t);
            }
        } else if (s == static_cast<int>(S::PLAYING)) {
            ChaseView(owner);
        }
    } else if (following || s == static_cast<int>(S::PLAYING)) {
        // 5. From the side, zoomed in.
        if (camera_ && camera_->fieldOfView > 40.0f) camera_->fieldOfView -= 0.5f;
        const float ty = target ? target->position().y : 0.0f;
        if (owner) {
            const Vec3 o = owner->transform().position();
            // Height comes from the target and the ground position from the carrier. With the
            // NORMAL preset, a carrier at (5, 0, 10) and the target at height 0, the goal is (38,
            // 14, 10). Slerp swings the camera round the world origin, not straight across.
            me.setPosition(
                CameraMath::Slerp(oldPos, Vec3(o.x + off.x, ty + off.y + 4.0f, o.z + off.z), 0.7f));
            me.LookAt(o);
        } else if (coregame && coregame->lastTouched && target) {
            const Vec3 t = target->position();
            me.setPosition(
                CameraMath::Slerp(oldPos, Vec3(t.x + off.x, ty + off.y + 4.0f, t.z + off.z), 0.7f));
            me.LookAt(t);
        }
    }
    if (coregame) {
        // 6. Breaks: the centre spot, from higher up.
        if (s == static_cast<int>(S::BREAK_TIME) && target) {
            me.setPosition(CameraMath::Slerp(oldPos, target->position() + targetOffsetPos, 0.7f));
            me.LookAt(target->position());
        }
        // 7. Corners: behind the taker, zoomed out.
        if (OneOf(s, {S::CORNER_CHASING, S::CORNER_DOING})) {
            if (camera_ && camera_->fieldOfView < 50.0f) camera_->fieldOfView += 0.5f;
            if (GameObject* taker = coregame->candidateToThrowIn) {
                const Transform& t = taker->transform();
                // Set outright, with no smoothing. A taker at the origin facing +z puts the camera
                // at (0, 2.3, -6.5).
                me.setPosition(t.position() - t.forward() * 6.5f + t.up() * 2.3f);
                if (target) me.LookAt(target->position());
            }
        }
        // 8. Goal kicks: behind the keeper.
        if (OneOf(s, {S::GOAL_KICK, S::GOAL_KICK_RUNNING, S::GOAL_KICK_KICKING})) {
            if (GameObject* keeper = coregame->goalKeeper) {
                const Transform& t = keeper->transform();
                me.setPosition(t.position() - t.forward() * 10.0f + t.up() * 4.0f);
                if (target) me.LookAt(target->position());
            }
        }
        // 9. Throw-ins: behind the thrower.
        if (OneOf(s, {S::THROW_IN_CHASING, S::THROW_IN_DOING})) {
            if (GameObject* thrower = coregame->candidateToThrowIn) {
                const Transform& t = thrower->transform();
                me.setPosition(t.position() - t.forward() * 10.0f + t.up() * 3.0f);
                if (target) me.LookAt(target->position());
            }
        }
        // 10. The goal, and the walk-on.
        if (s == static_cast<int>(S::GOAL)) {
            FrameScorer();
            // Cleared on every frame of the goal state, whether or not a scorer was found. The
            // local owner was read earlier and is not affected.
            if (b) b->owner = nullptr;
        } else if (s == static_cast<int>(S::START_TIME)) {
            if (GameObject* first = GameObject::FindWithTag("PlayerTeam1")) {
                me.LookAt(first->transform().position());
            }
        }
    }
    ApplyLimits(s);
}

void Camera_Script::ChaseView(GameObject* owner) {
    if (!target) return;
    if (owner) {
        const bool user = owner->CompareTag("PlayerTeam1");
        const bool opponent = owner->CompareTag("OponentTeam");
        // Both flags start true, so the first tagged owner turns the target by 180 degrees. After
        // that one flag is down, and only a change of side turns it again; passes within a side,
        // or an owner with neither tag, leave it alone.
        if ((user && shouldChangeRotationtoZero) || (opponent && shouldChangeRotationto180)) {
            target->Rotate(Vec3(0.0f, 180.0f, 0.0f), Space::World);
            shouldChangeRotationtoZero = !user;
            shouldChangeRotationto180 = user;
        }
    }
    Transform& me = transform();
    const float dt = Time::deltaTime();
    const Vec3 t = target->position();
    // The yaw is carried from frame to frame in the camera's own rotation. At dt 0.02 the default
    // damping closes 60% of the angle, while the height below closes only 4% of its gap.
    const float yaw =
        CameraMath::LerpAngle(me.eulerAngles().y, target->eulerAngles().y, rotationDamping * dt);
    const float y = CameraMath::Lerp(me.position().y, t.y + height, heightDamping * dt);
    Vec3 p =
        t - (Transform::EulerToQuat(Vec3(0.0f, yaw, 0.0f)) * Vec3(0.0f, 0.0f, 1.0f)) * distance;
    // The step back was taken level with the target, so the eased height must replace y before
    // LookAt tilts the view down.
    p.y = y;
    me.setPosition(p);
    me.LookAt(t, Vec3(0.0f, 1.0f, 0.0f));
}

void Camera_Script::FrameScorer() {
    Ball* b = Sphere();
    if (!coregame || !b) return;
    struct Framing {
        float dz;
        Vec3 euler;
    };
    // Rows 1..7 of the goal framing; row 8 only turns to the scorer.
    static constexpr Framing kRows[] = {
        {1.0f, {6.8f, 107.0f, 0.0f}},   {-1.0f, {15.0f, 0.0f, 0.0f}}, {1.0f, {15.0f, 180.0f, 0.0f}},
        {-1.0f, {15.0f, 180.0f, 0.0f}}, {-1.0f, {15.0f, 0.0f, 0.0f}}, {-1.0f, {15.0f, 0.0f, 0.0f}},
        {1.0f, {15.0f, 180.0f, 0.0f}},
    };
    const int row = GoalFraming::Row(*coregame, *b);
    GameObject* scorer = GoalFraming::Scorer(*coregame, row);
    // Stored even when null, so a footballer from an earlier goal does not linger here.
    PlayerScored = scorer;
    if (!scorer) return;
    // Must return before the table is read: kRows has seven entries, and row 8 would index past
    // its end.
    if (row == 8) {
        transform().LookAt(scorer->transform().position());
        return;
    }
    const Framing& f = kRows[row - 1];
    Vec3 p = scorer->transform().position() + Vec3(-3.0f, 1.5f, f.dz);
    if (row == 1) p.z = std::clamp(p.z, -61.0f, 61.0f);
    transform().setPosition(p);
    transform().setEulerAngles(f.euler);
}

void Camera_Script::ApplyLimits(int s) {
    Transform& me = transform();
    if (s == static_cast<int>(S::PREPARE_TO_KICK_OFF) || s == static_cast<int>(S::TRAINING_MODE)) {
        // These states ignore what the steps above worked out. The next frame's smoothing also
        // starts from this spot.
        me.setPosition(Vec3(1.0f, 7.3f, -17.2f));
        me.setEulerAngles(Vec3(24.13f, 360.0f, 0.0f));
    }
    Vec3 p = me.position();
    if (!SetPieceState(s)) p.z = std::clamp(p.z, -kMaxAbsZ, kMaxAbsZ);
    // Applies in every state, set pieces included; height is never limited. A carrier at x 20 with
    // the NORMAL offset asks for 53, and the camera is held at 38.
    p.x = std::clamp(p.x, kMinX, kMaxX);
    if (p != me.position()) me.setPosition(p);
}

}  // namespace tl
