// FootballerFactory: builds the footballer and goalkeeper objects of a match: the skinned
// humanoid in a kit with one of ten hair styles, the animator with its state hooks, the
// kinematic body capsule, the head and right-hand bone objects and the ball node at the
// feet. Match scenes and tests place what it returns.
#pragma once

#include <functional>
#include <string>

#include "content/KitColors.h"
#include "platform/Transform.h"

namespace tl {

class Animator;
class GameObject;
class Player;

class FootballerFactory {
public:
    FootballerFactory() = delete;

    static constexpr const char* kUserTeamTag = "PlayerTeam1";
    static constexpr const char* kOpponentTag = "OponentTeam";
    static constexpr float kCapsuleRadius = 0.35f;
    static constexpr float kCapsuleHeight = 1.8f;
    // Where a received ball sits, in the footballer's frame.
    static constexpr float kNodeBallForward = 0.55f;
    // The opponents' own attack speed (their template value; the user's side gets theirs
    // from the strength upgrade). It scales a chaser's extra pace: with the default
    // opponents' Speed of 4.3 a chaser closes on the user's carrier at about 5.2 m/s and
    // runs onto a loose ball at about 5.6 m/s, against the carrier's 7.8 (9.75 sprinting).
    // So a dribble that turns or slows is caught, an outright run is not. Measured over
    // seeded matches: 3.5 made the opponents score about nine a match and win every one; 1
    // gives matches of two to six goals that either side can win.
    static constexpr float kOpponentAttackSpeed = 1.0f;

    // An outfield footballer of the user's team (tag "PlayerTeam1") or of the opponents
    // ("OponentTeam") at `position`, turned `yaw` degrees about the vertical axis, with its
    // Player component (Name = `name`). The caller sets goalPosition, type and the like.
    static Player* CreateFootballer(const std::string& name, bool userTeam, const Vec3& position,
                                    float yaw, const KitColors& kit);

    // A goalkeeper figure tagged `tag` ("GoalKeeper" or "GoalKeeper_Opponent"): the keeper
    // model (long sleeves, gloves), its animator, capsule and bones. The GoalKeeper
    // component is the caller's to add (`addComponents` runs on the object before it
    // wakes, so the component sees a complete figure).
    static GameObject* CreateGoalkeeper(const std::string& name, const std::string& tag,
                                        const Vec3& position, float yaw, const KitColors& kit,
                                        const std::function<void(GameObject&)>& addComponents = {});

    // The footballer controller's state hooks on one Animator (done by CreateFootballer).
    static void AttachStateHooks(Animator& animator);
};

}  // namespace tl
