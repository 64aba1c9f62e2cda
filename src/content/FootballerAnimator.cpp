// FootballerAnimator: the outfield humanoids' state machines.
#include "content/FootballerAnimator.h"

#include "content/HumanoidClips.h"
#include "content/HumanoidSkeleton.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"

namespace tl {

namespace {

using Children = std::vector<AnimatorBlendChild>;

// Short lookup used by the builders below. Clips come back as shared const pointers, so a clip
// named in several controllers, such as IdleRelaxed, can't be altered through any of them.
std::shared_ptr<const AnimationClip> C(const char* name) {
    return HumanoidClips::Get(name);
}

// Parameters come first, then states, then transitions, because transitions refer to states by the
// index each Add call returns. Conditions chained on one transition must all hold, while separate
// transitions between the same two states act as alternatives.
std::shared_ptr<AnimatorController> BuildFootballer() {
    auto c = std::make_shared<AnimatorController>("Footballer");
    for (const char* b : {"moving", "action", "celebration", "Happy", "idle", "back", "throw"}) {
        c->AddBool(b);
    }
    // Starting at 1 gives IdleRelaxed while standing; 0 would show the ball-holding pose on a
    // player who has no ball.
    c->AddFloat("BlendVal", 1.0f);
    c->AddFloat("BlendAction", 0.0f);
    c->AddTrigger("fiction");
    c->AddTrigger("Sad");

    // Idle, Move and Celebration all read "BlendVal", so a value only has meaning together with
    // the state: 0 is the throw-in hold here, Walk in Move and Celebration0 in Celebration. Set it
    // along with the bool that changes state. The positions are explicit and skip 5, so keep the
    // numbers when adding or removing a clip.
    const int idle = c->AddBlendState(FootballerAnimator::kIdle, "BlendVal",
                                      Children{{0, C("IdleThrowHold")},
                                               {1, C("IdleRelaxed")},
                                               {2, C("IdleBounce")},
                                               {3, C("IdleHandsOnHips")},
                                               {4, C("IdleLookAround")},
                                               {6, C("IdleHandsBehind")}},
                                      0.25f);
    // Positions 0 to 2 rise in speed but 3 is the walk on or off the pitch, so the value can't be
    // treated as a continuous speed.
    const int move = c->AddBlendState(
        FootballerAnimator::kMove, "BlendVal",
        Children{{0, C("Walk")}, {1, C("Run")}, {2, C("Sprint")}, {3, C("WalkOn")}}, 0.2f);
    // Actions have their own float, so choosing a kick doesn't disturb the gait or idle held in
    // "BlendVal".
    const int action = c->AddBlendState(FootballerAnimator::kAction, "BlendAction",
                                        Children{{0, C("Pass")},
                                                 {1, C("Shot")},
                                                 {2, C("ThrowIn")},
                                                 {3, C("SlideTackle")},
                                                 {4, C("PowerShot")},
                                                 {5, C("CornerKick")},
                                                 {6, C("Header")},
                                                 {7, C("DivingHeader")},
                                                 {8, C("Bump")}});
    const int celebration = c->AddBlendState(FootballerAnimator::kCelebration, "BlendVal",
                                             Children{{0, C("Celebration0")},
                                                      {1, C("Celebration1")},
                                                      {2, C("Celebration2")},
                                                      {3, C("Celebration3")},
                                                      {4, C("Celebration4")},
                                                      {5, C("Celebration5")},
                                                      {6, C("Celebration6")}});
    const int happy = c->AddState(FootballerAnimator::kHappy, C("Happy"));
    const int sad = c->AddState(FootballerAnimator::kSad, C("Sad"));
    const int back = c->AddState(FootballerAnimator::kBack, C("Backpedal"));
    c->SetDefaultState(idle);

    // Actions cut in quickly so the foot reaches the ball on time.
    c->AddAnyStateTransition(action, 0.08f).Trigger("fiction").If("action");
    // Driven by a bool, not a trigger, and with no timed exit: the celebration lasts until the
    // caller clears it.
    c->AddAnyStateTransition(celebration, 0.25f).If("celebration");
    c->AddAnyStateTransition(sad, 0.3f).Trigger("Sad");

    // Back can be entered from both Idle and Move, but it leaves only to Idle. A player who stops
    // backpedalling with "moving" set therefore passes Back, Idle, Move, with a 0.2 blend on each
    // step.
    c->AddTransition(idle, move, 0.2f).If("moving");
    c->AddTransition(idle, back, 0.2f).If("back");
    c->AddTransition(move, back, 0.2f).If("back");
    c->AddTransition(move, idle, 0.25f).IfNot("moving");
    c->AddTransition(back, idle, 0.2f).IfNot("back");
    c->AddTransition(back, idle, 0.2f).If("idle");

    // With "action" cleared and "moving" set, this transition and the next both match, so the
    // narrower one is listed first. Keep that order in each such pair.
    c->AddTransition(action, move, 0.2f).IfNot("action").If("moving");
    c->AddTransition(action, idle, 0.25f).IfNot("action");
    // The clip's end also releases the state when "action" is still true. That leftover bool can't
    // restart the action, since entry needs a new "fiction" trigger as well.
    c->AddTransition(action, move, 0.2f).ExitTime(1.0f).If("moving");
    c->AddTransition(action, idle, 0.25f).ExitTime(1.0f);

    // Listed from most to least specific: with "celebration" cleared and both "Happy" and "moving"
    // set, all three match, and Happy is meant to come first.
    c->AddTransition(celebration, happy, 0.25f).IfNot("celebration").If("Happy");
    c->AddTransition(celebration, move, 0.25f).IfNot("celebration").If("moving");
    c->AddTransition(celebration, idle, 0.3f).IfNot("celebration");
    c->AddTransition(happy, move, 0.25f).IfNot("Happy").If("moving");
    c->AddTransition(happy, idle, 0.3f).IfNot("Happy");
    // After two play-throughs this leaves even if "Happy" is still set. Happy is entered only from
    // Celebration, so the bool alone doesn't bring it back.
    c->AddTransition(happy, idle, 0.3f).ExitTime(2.0f);

    // Movement cuts the reaction short at once; a standing player sees it through to the end of
    // the clip.
    c->AddTransition(sad, move, 0.3f).If("moving");
    c->AddTransition(sad, idle, 0.4f).ExitTime(1.0f);
    return c;
}

std::shared_ptr<AnimatorController> BuildPenaltyKicker() {
    auto c = std::make_shared<AnimatorController>("PenaltyKicker");
    c->AddBool("action");
    c->AddBool("Action");
    c->AddFloat("BlendVal", 0.0f);
    c->AddTrigger("fiction");
    c->AddTrigger("Celebration");
    c->AddTrigger("Sad");
    const int idle = c->AddState(FootballerAnimator::kIdle, C("IdleBounce"));
    const int kick = c->AddState(FootballerAnimator::kKick, C("PenaltyKick"));
    const int celebration = c->AddState(FootballerAnimator::kCelebration, C("Celebration0"));
    const int sad = c->AddState(FootballerAnimator::kSad, C("Sad"));
    // Unlike the match footballer's action, the kick needs only the trigger, with no bool beside
    // it.
    c->AddAnyStateTransition(kick, 0.1f).Trigger("fiction");
    c->AddAnyStateTransition(celebration, 0.25f).Trigger("Celebration");
    c->AddAnyStateTransition(sad, 0.3f).Trigger("Sad");
    c->AddTransition(kick, idle, 0.3f).ExitTime(1.0f);
    // Celebration is a trigger here, so nothing is cleared to end it; time does that, after two
    // play-throughs.
    c->AddTransition(celebration, idle, 0.4f).ExitTime(2.0f);
    c->AddTransition(sad, idle, 0.4f).ExitTime(1.0f);
    return c;
}

std::shared_ptr<AnimatorController> BuildEntranceWalker() {
    auto c = std::make_shared<AnimatorController>("EntranceWalker");
    c->AddBool("walk");
    c->AddBool("Celebrations");
    c->AddBool("Rest");
    c->AddFloat("Celeb", 0.0f);
    c->AddFloat("Blend", 0.0f);
    const int idle = c->AddState(FootballerAnimator::kIdle, C("IdleRelaxed"));
    const int walk = c->AddState("Walk", C("WalkOn"));
    const int greet = c->AddBlendState("WalkCelebrate", "Celeb",
                                       Children{{0, C("EntranceWave")},
                                                {1, C("EntranceClap")},
                                                {2, C("EntranceArmsUp")},
                                                {3, C("EntranceFistPump")}});
    const int rest = c->AddBlendState("Rest", "Blend",
                                      Children{{0, C("IdleRelaxed")},
                                               {1, C("IdleHandsBehind")},
                                               {2, C("IdleHandsOnHips")},
                                               {3, C("IdleLookAround")}});
    // Rest can interrupt any state but leaves only to Idle. If "walk" is still set when "Rest" is
    // cleared, the figure goes on from Idle into walking.
    c->AddAnyStateTransition(rest, 0.4f).If("Rest");
    // Listed before the plain walk, whose condition also holds here, so a figure told to walk and
    // greet together goes straight to greeting.
    c->AddTransition(idle, greet, 0.25f).If("walk").If("Celebrations");
    c->AddTransition(idle, walk, 0.25f).If("walk");
    c->AddTransition(walk, greet, 0.3f).If("Celebrations");
    c->AddTransition(walk, idle, 0.3f).IfNot("walk");
    c->AddTransition(greet, walk, 0.3f).IfNot("Celebrations");
    c->AddTransition(greet, idle, 0.3f).IfNot("walk");
    c->AddTransition(rest, idle, 0.3f).IfNot("Rest");
    return c;
}

// No parameters or transitions, so setting values can't change the state; a dance has to be
// started by its state name.
std::shared_ptr<AnimatorController> BuildDancer() {
    auto c = std::make_shared<AnimatorController>("Dancer");
    c->AddState(FootballerAnimator::kIdle, C("IdleRelaxed"));
    c->AddState("dance_1", C("Celebration6"));
    c->AddState("dance_2", C("Celebration5"));
    c->AddState("dance_3", C("Celebration3"));
    return c;
}

}  // namespace

// The function-local static is built on the first call, once even if threads race, and later calls
// return the same controller. The three getters below work the same way.
std::shared_ptr<const AnimatorController> FootballerAnimator::Controller() {
    static const std::shared_ptr<const AnimatorController> c = BuildFootballer();
    return c;
}

std::shared_ptr<const AnimatorController> FootballerAnimator::PenaltyKicker() {
    static const std::shared_ptr<const AnimatorController> c = BuildPenaltyKicker();
    return c;
}

std::shared_ptr<const AnimatorController> FootballerAnimator::EntranceWalker() {
    static const std::shared_ptr<const AnimatorController> c = BuildEntranceWalker();
    return c;
}

std::shared_ptr<const AnimatorController> FootballerAnimator::Dancer() {
    static const std::shared_ptr<const AnimatorController> c = BuildDancer();
    return c;
}

Animator* FootballerAnimator::AddTo(GameObject& go,
                                    std::shared_ptr<const AnimatorController> controller) {
    // The null test runs before the move, and only the chosen branch is evaluated, so the default
    // controller isn't built when the caller supplies one.
    return HumanoidSkeleton::AddAnimator(go, controller ? std::move(controller) : Controller());
}

}  // namespace tl
