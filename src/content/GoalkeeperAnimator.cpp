// GoalkeeperAnimator: the goalkeepers' state machines.
#include "content/GoalkeeperAnimator.h"

#include "content/HumanoidClips.h"
#include "content/HumanoidSkeleton.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"

namespace tl {

namespace {

using Children = std::vector<AnimatorBlendChild>;

std::shared_ptr<const AnimationClip> C(const char* name) {
    return HumanoidClips::Get(name);
}

std::shared_ptr<AnimatorController> BuildKeeper() {
    auto c = std::make_shared<AnimatorController>("Goalkeeper");
    for (const char* b :
         {"walk", "JumpLeft", "JumpRight", "Straight", "shoot", "throw", "action"}) {
        c->AddBool(b);
    }
    // Every blend state below reads this one "Blend" value, so its meaning changes with the
    // current state and it has to suit the state being entered.
    c->AddFloat("Blend", 0.0f);
    c->AddFloat("SpeedM", 1.0f);

    using K = GoalkeeperAnimator;
    // The idle clip sits on both sides of the hold clip. A "Blend" still at 2 from a high dive
    // therefore rests in the idle pose, and only values around 1 show the keeper holding the ball.
    const int rest = c->AddBlendState(
        K::kRest, "Blend",
        Children{{0, C("KeeperIdle")}, {1, C("KeeperCatchHold")}, {2, C("KeeperIdle")}}, 0.2f);
    const int walk = c->AddBlendState(K::kWalk, "Blend",
                                      Children{{0, C("KeeperWalk")}, {1, C("KeeperRun")}}, 0.2f);
    // The dives have children at 0 and 2 only, so 1 is an even mix of the low and the high dive.
    const int left = c->AddBlendState(
        K::kDiveLeft, "Blend", Children{{0, C("KeeperDiveLeftLow")}, {2, C("KeeperDiveLeftHigh")}});
    const int right =
        c->AddBlendState(K::kDiveRight, "Blend",
                         Children{{0, C("KeeperDiveRightLow")}, {2, C("KeeperDiveRightHigh")}});
    // The children follow their thresholds, not the height of the save: 2 is the low save and 3
    // the chest catch. A fractional value would mix two different saves, so whole numbers are
    // expected.
    const int straight = c->AddBlendState(K::kStraight, "Blend",
                                          Children{{0, C("KeeperSaveHigh")},
                                                   {1, C("KeeperSaveMidHigh")},
                                                   {2, C("KeeperSaveLow")},
                                                   {3, C("KeeperSaveChest")}});
    const int kick = c->AddBlendState(
        K::kGoalKick, "Blend", Children{{1, C("KeeperGoalKick1")}, {2, C("KeeperGoalKick2")}});
    const int throwing =
        c->AddBlendState(K::kThrow, "Blend", Children{{0, C("KeeperRoll")}, {1, C("KeeperThrow")}});
    // Action plays the same roll as Throw at 0, but as a plain state, so "Blend" has no effect on
    // it.
    const int action = c->AddState(K::kAction, C("KeeperRoll"));
    // "SpeedM" drives only these three states; kicks, throws and walking keep their own pace.
    for (int s : {left, right, straight}) c->SetSpeedParameter(s, "SpeedM");
    c->SetDefaultState(rest);

    c->AddAnyStateTransition(left, 0.08f).If("JumpLeft");
    c->AddAnyStateTransition(right, 0.08f).If("JumpRight");
    c->AddAnyStateTransition(straight, 0.08f).If("Straight");
    c->AddAnyStateTransition(kick, 0.15f).If("shoot");
    c->AddAnyStateTransition(throwing, 0.15f).If("throw");
    c->AddAnyStateTransition(action, 0.15f).If("action");

    c->AddTransition(rest, walk, 0.2f).If("walk");
    c->AddTransition(walk, rest, 0.2f).IfNot("walk");
    // Two separate transitions act as alternatives: the dive ends when its bool is cleared or at
    // 95% of the clip, whichever comes first. The same pairing serves the right dive, the central
    // saves and Action.
    c->AddTransition(left, rest, 0.25f).IfNot("JumpLeft");
    c->AddTransition(left, rest, 0.25f).ExitTime(0.95f);
    c->AddTransition(right, rest, 0.25f).IfNot("JumpRight");
    c->AddTransition(right, rest, 0.25f).ExitTime(0.95f);
    c->AddTransition(straight, rest, 0.25f).IfNot("Straight");
    c->AddTransition(straight, rest, 0.25f).ExitTime(0.95f);
    // Conditions chained on one transition must all hold. Both exits from the kick come due at
    // 0.95, so the one that also needs "walk" is listed ahead of the plain one, letting a moving
    // keeper go straight on to Walk.
    c->AddTransition(kick, walk, 0.25f).ExitTime(0.95f).If("walk");
    c->AddTransition(kick, rest, 0.25f).ExitTime(0.95f);
    // Throw, like the kick, has no exit on its bool, so clearing "throw" early does not cut the
    // clip short.
    c->AddTransition(throwing, rest, 0.25f).ExitTime(0.95f);
    c->AddTransition(action, rest, 0.25f).IfNot("action");
    c->AddTransition(action, rest, 0.25f).ExitTime(0.95f);
    return c;
}

std::shared_ptr<AnimatorController> BuildPenaltyKeeper() {
    auto c = std::make_shared<AnimatorController>("PenaltyKeeper");
    c->AddTrigger("LeftTrigger");
    c->AddTrigger("RightTrigger");
    // The default of 1 lies midway between the dive children at 0 and 2, which gives a mid-height
    // dive when the caller sets nothing.
    c->AddFloat("Blend", 1.0f);
    c->AddFloat("SpeedM", 1.0f);
    using K = GoalkeeperAnimator;
    const int rest = c->AddState(K::kRest, C("KeeperIdle"));
    const int left = c->AddBlendState(
        K::kDiveLeft, "Blend", Children{{0, C("KeeperDiveLeftLow")}, {2, C("KeeperDiveLeftHigh")}});
    const int right =
        c->AddBlendState(K::kDiveRight, "Blend",
                         Children{{0, C("KeeperDiveRightLow")}, {2, C("KeeperDiveRightHigh")}});
    for (int s : {left, right}) c->SetSpeedParameter(s, "SpeedM");
    c->AddAnyStateTransition(left, 0.08f).Trigger("LeftTrigger");
    c->AddAnyStateTransition(right, 0.08f).Trigger("RightTrigger");
    // A trigger leaves no bool to clear, so the end of the clip is the only way back to Rest.
    c->AddTransition(left, rest, 0.3f).ExitTime(1.0f);
    c->AddTransition(right, rest, 0.3f).ExitTime(1.0f);
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> GoalkeeperAnimator::Controller() {
    // Built on the first call and kept for the life of the program. Keepers share this one
    // instance, hence the pointer to const.
    static const std::shared_ptr<const AnimatorController> c = BuildKeeper();
    return c;
}

std::shared_ptr<const AnimatorController> GoalkeeperAnimator::PenaltyKeeper() {
    static const std::shared_ptr<const AnimatorController> c = BuildPenaltyKeeper();
    return c;
}

Animator* GoalkeeperAnimator::AddTo(GameObject& go,
                                    std::shared_ptr<const AnimatorController> controller) {
    return HumanoidSkeleton::AddAnimator(go, controller ? std::move(controller) : Controller());
}

}  // namespace tl
