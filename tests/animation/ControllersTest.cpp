// The humanoid controllers driven the way the match code drives them: parameters set as
// the footballer and goalkeeper logic sets them, hooks like theirs ending actions by
// normalised time, and the events that must arrive once at contact.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/FootballerAnimator.h"
#include "content/GoalkeeperAnimator.h"
#include "content/HumanoidKeeperClips.h"
#include "platform/AnimationSystem.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

using test::TestRuntime;

// Drives the footballer, goalkeeper, penalty, walk-out and dancer controllers through stepped
// frames and checks where they settle, which events fire and what their parameters read
// afterwards. A test puts a figure together, sets parameters and calls RunUntil, which reports
// whether a state was reached in time. The event log sits on the same object as the Animator, and
// small hooks attached to states clear the bools as play goes on. The fixture's events_ follows
// the figure built last, so its log has to be read before the next one is built. The last test
// steps no frames and inspects the built controllers instead.
struct Events : Component {
    // Parallel to `times`: entry i of both describes the same event, so code that reads both must
    // not clear just one of them.
    std::vector<std::string> names;
    std::vector<float> times;  // normalised time of the action state at the event
    void OnAnimationEvent(std::string_view e) override {
        names.emplace_back(e);
        const Animator* a = GetComponent<Animator>();
        // During a crossfade into an action the current state is still the one being left, so the
        // time has to come from the next state. Reading the current state there would log how far
        // idle or the run had got.
        times.push_back(a->IsInTransition() ? a->GetNextAnimatorStateInfo().normalizedTime
                                            : a->GetCurrentAnimatorStateInfo().normalizedTime);
    }
    int Count(const std::string& n) const {
        return static_cast<int>(std::count(names.begin(), names.end(), n));
    }
};

// The footballer's playAnimation: a bool, and for "action" the blend and the trigger.
void PlayAnimation(Animator& a, const char* name, float blend) {
    a.SetBool(name, true);
    // Wrapped in a std::string so the text is compared; two char pointers would compare addresses.
    if (std::string(name) == "action") {
        // The blend goes in before the trigger, so the action is already chosen when the
        // transition into it starts.
        a.SetFloat("BlendAction", blend);
        a.SetTrigger("fiction");
    } else {
        // Locomotion and celebrations share this parameter: 3 with "moving" picks a gait, 3 with
        // "celebration" picks a celebration.
        a.SetFloat("BlendVal", blend);
    }
}

// Ends the action late in the clip, as the footballer's action hook does.
struct EndActionLate : AnimatorStateBehaviour {
    // Counts entries, so a test can tell one played action from one that was restarted.
    int enters = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { ++enters; }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s) override {
        // Later than the 0.75 by which contact events must have fired, so ending the action here
        // cannot swallow one.
        if (s.normalizedTime > 0.8f) a.SetBool("action", false);
    }
    // Covers an action left before 0.8 as well, so the bool does not outlive the state.
    void OnStateExit(Animator& a, const AnimatorStateInfo&) override { a.SetBool("action", false); }
};

// Ends a celebration after one play-through and flips "Happy", as the celebration hook does.
struct EndCelebration : AnimatorStateBehaviour {
    explicit EndCelebration(bool happy) : isHappy(happy) {}
    // Tells which of the two states the hook sits on. On the celebration it is false, so the end
    // sets "Happy" on; on the happy state it is true, so the end sets "Happy" off and the chain
    // stops.
    bool isHappy;
    void OnStateEnter(Animator& a, const AnimatorStateInfo&) override {
        // With "moving" still on, locomotion would compete with idle once the celebrating is over.
        a.SetBool("moving", false);
    }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s) override {
        if (s.normalizedTime > 0.9f) {
            // Both bools change in the same update, so no frame sees the celebration finished and
            // "Happy" not yet raised.
            a.SetBool("celebration", false);
            a.SetBool("Happy", !isHappy);
        }
    }
};

// The dive hook: root motion on for the dive, the dive bools off when it ends.
struct DiveHook : AnimatorStateBehaviour {
    void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.applyRootMotion = true; }
    // Clears all three bools whichever one began the dive, so the same hook serves the left and
    // the right state. Root motion goes off here too, so later clips do not move the keeper
    // through it.
    void OnStateExit(Animator& a, const AnimatorStateInfo&) override {
        a.SetBool("Straight", false);
        a.SetBool("JumpRight", false);
        a.SetBool("JumpLeft", false);
        a.applyRootMotion = false;
    }
};

class ControllersTest : public ::testing::Test {
protected:
    // The animation system has to be in the runtime before a test steps its first frame, or
    // nothing would advance the animators.
    void SetUp() override { t_.runtime().AddService(&anim_); }

    // Each call makes a new object with an empty log and points events_ at it; the log of an
    // earlier figure can no longer be reached from here.
    Animator* Footballer() {
        GameObject* go = GameObject::Create("Player");
        events_ = go->AddComponent<Events>();
        return FootballerAnimator::AddTo(*go);
    }
    Animator* Keeper() {
        GameObject* go = GameObject::Create("GoalKeeper");
        events_ = go->AddComponent<Events>();
        return GoalkeeperAnimator::AddTo(*go);
    }
    static std::string State(const Animator* a) {
        return std::string(a->GetCurrentAnimatorStateInfo().name);
    }
    // Steps frames until the current state (after any crossfade) is `name`, or `seconds` pass.
    bool RunUntil(const Animator* a, const char* name, float seconds) {
        // Counts in frames of a sixtieth of a second: 0.5 s allows 30 steps. A frame runs before
        // the first check, so parameters set just before the call get a chance to act. A state
        // that is already current can satisfy the wait at once, which is why tests wait for the
        // action first and for the return to idle or the run second.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            t_.Frames(1);
            // The state being left stays current during a crossfade, so the name alone would
            // report it as settled while the figure is already on its way out.
            if (State(a) == name && !a->IsInTransition()) return true;
        }
        return false;
    }

    TestRuntime t_;
    AnimationSystem anim_;
    Events* events_ = nullptr;
};

TEST_F(ControllersTest, PassFromARunReachesTheActionAndReturnsToLocomotion) {
    Animator* a = Footballer();
    auto* hook = a->AddBehaviour<EndActionLate>(FootballerAnimator::kAction);
    ASSERT_NE(hook, nullptr);
    PlayAnimation(*a, "moving", 1.0f);
    ASSERT_TRUE(RunUntil(a, FootballerAnimator::kMove, 1.0f));
    // BlendVal 1 selects this clip, and the state reports the length of what the blend selects.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().length, 0.68f, 0.01f);  // the run

    PlayAnimation(*a, "action", 0.0f);
    t_.Frames(1);
    // One frame is enough to start the crossfade, but the action is still the next state and not
    // yet the current one.
    EXPECT_EQ(a->GetNextAnimatorStateInfo().name, FootballerAnimator::kAction);
    ASSERT_TRUE(RunUntil(a, FootballerAnimator::kAction, 0.3f));
    // Still on here because the hook waits for 0.8 of the clip.
    EXPECT_TRUE(a->GetBool("action"));
    ASSERT_TRUE(RunUntil(a, FootballerAnimator::kMove, 2.0f));  // "moving" is still on
    EXPECT_FALSE(a->GetBool("action"));
    // "moving" and "action" were on together, yet the action must be entered a single time.
    EXPECT_EQ(hook->enters, 1);
    ASSERT_EQ(events_->Count("_eventPass"), 1);
    EXPECT_NEAR(events_->times[0], 0.42f, 0.03f);
    // Two more seconds of running would expose an event repeated after the action has ended.
    t_.Seconds(2.0f);
    EXPECT_EQ(events_->Count("_eventPass"), 1);
}

// No hook clears "action" here, so the bool stays on throughout. The controller must return to
// idle by itself, and the leftover bool must not start the action again.
TEST_F(ControllersTest, ActionWithoutHooksEndsWithItsClipInIdle) {
    Animator* a = Footballer();
    t_.Frames(2);
    PlayAnimation(*a, "action", 0.0f);
    ASSERT_TRUE(RunUntil(a, FootballerAnimator::kAction, 0.3f));
    ASSERT_TRUE(RunUntil(a, FootballerAnimator::kIdle, 2.0f));
    EXPECT_EQ(events_->Count("_eventPass"), 1);
}

TEST_F(ControllersTest, EveryActionFiresItsContactEventOnceBeforeTheRelease) {
    const std::map<int, std::string> expected = {{0, "_eventPass"},
                                                 {1, "_eventShoot"},
                                                 {2, "_eventThrow"},
                                                 {3, "_eventTackle"},
                                                 {4, "_eventShoot"},
                                                 {5, "_eventCornerKick"},
                                                 {6, ""},
                                                 {7, ""},
                                                 {8, ""}};
    // A new footballer for each blend gives each one an empty log, so the counts below belong to
    // that blend alone.
    for (const auto& [blend, event] : expected) {
        SCOPED_TRACE("BlendAction " + std::to_string(blend));
        Animator* a = Footballer();
        a->AddBehaviour<EndActionLate>(FootballerAnimator::kAction);
        t_.Frames(2);
        PlayAnimation(*a, "action", static_cast<float>(blend));
        ASSERT_TRUE(RunUntil(a, FootballerAnimator::kAction, 0.3f));
        ASSERT_TRUE(RunUntil(a, FootballerAnimator::kIdle, 3.0f));
        // A blend with no event name in the table must leave the log empty, not merely lack one
        // particular event.
        if (event.empty()) {
            EXPECT_TRUE(events_->names.empty());
        } else {
            // Checks the whole log, so a stray second event of another name fails too. It also has
            // to pass before entry 0 may be read.
            ASSERT_EQ(events_->names.size(), 1u);
            EXPECT_EQ(events_->names[0], event);
            // The hooks let go of a shot ball at 0.75: contact must come first.
            EXPECT_GT(events_->times[0], 0.3f);
            EXPECT_LT(events_->times[0], 0.75f);
        }
        // events_ points into this object, so it must not be read again until the next
        // Footballer() call replaces it.
        GameObject::Destroy(a->gameObject());
    }
}

TEST_F(ControllersTest, LocomotionBlendFollowsBlendVal) {
    Animator* a = Footballer();
    const std::map<float, float> lengths = {
        {0.0f, 1.05f}, {1.0f, 0.68f}, {2.0f, 0.6f}, {3.0f, 1.2f}};
    for (const auto& [blend, length] : lengths) {
        // "moving" stays on from one blend to the next, so the gait changes inside the same state
        // without a trip through idle.
        PlayAnimation(*a, "moving", blend);
        t_.Seconds(1.5f);  // the blend settles
        EXPECT_EQ(State(a), FootballerAnimator::kMove);
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().length, length, 0.01f) << "BlendVal " << blend;
    }
    a->SetBool("moving", false);  // Reposo
    EXPECT_TRUE(RunUntil(a, FootballerAnimator::kIdle, 1.0f));
}

TEST_F(ControllersTest, CelebrationHandsOverToHappyThenIdle) {
    Animator* a = Footballer();
    // The flags form the chain: the first hook turns "Happy" on as the celebration ends, the
    // second turns it off again, and idle is what remains.
    a->AddBehaviour<EndCelebration>(FootballerAnimator::kCelebration, false);
    a->AddBehaviour<EndCelebration>(FootballerAnimator::kHappy, true);
    PlayAnimation(*a, "moving", 1.0f);
    t_.Seconds(0.5f);
    // "moving" goes off and "celebration" on before another frame runs, so the figure goes from
    // the run to the celebration without settling in idle.
    a->SetBool("moving", false);
    PlayAnimation(*a, "celebration", 3.0f);
    ASSERT_TRUE(RunUntil(a, FootballerAnimator::kCelebration, 0.5f));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().length, 2.2f, 0.01f);  // the aeroplane
    // The hook acts past 0.9 of the 2.2 s clip, at about 1.98 s, which leaves roughly a second of
    // the allowance for the crossfade.
    ASSERT_TRUE(RunUntil(a, FootballerAnimator::kHappy, 3.0f));
    EXPECT_FALSE(a->GetBool("celebration"));
    ASSERT_TRUE(RunUntil(a, FootballerAnimator::kIdle, 3.0f));
    EXPECT_FALSE(a->GetBool("Happy"));
}

TEST_F(ControllersTest, SadAndBackpedalComeAndGo) {
    Animator* a = Footballer();
    t_.Frames(2);
    a->SetTrigger("Sad");
    ASSERT_TRUE(RunUntil(a, FootballerAnimator::kSad, 0.5f));
    // Nothing is cleared or hooked for this state, so it has to end by itself.
    ASSERT_TRUE(RunUntil(a, FootballerAnimator::kIdle, 4.0f));
    a->SetBool("back", true);
    ASSERT_TRUE(RunUntil(a, FootballerAnimator::kBack, 0.5f));
    // "idle" goes on before "back" goes off, with no frame between, so the controller sees both
    // changes together.
    a->SetBool("idle", true);  // what the hook on leaving sets
    a->SetBool("back", false);
    EXPECT_TRUE(RunUntil(a, FootballerAnimator::kIdle, 0.5f));
}

TEST_F(ControllersTest, KeeperDivesTravelWithRootMotionAndLand) {
    for (const char* side : {"JumpLeft", "JumpRight"}) {
        SCOPED_TRACE(side);
        Animator* a = Keeper();
        // Both sides get the hook, although each pass of the loop dives to one side.
        a->AddBehaviour<DiveHook>(GoalkeeperAnimator::kDiveLeft);
        a->AddBehaviour<DiveHook>(GoalkeeperAnimator::kDiveRight);
        Transform& tr = a->gameObject()->transform();
        tr.setPosition(Vec3(0.0f, 0.0f, 49.5f));
        tr.setEulerAngles(Vec3(0.0f, 180.0f, 0.0f));  // facing down the pitch, -z
        t_.Frames(2);
        a->SetFloat("Blend", 0.0f);
        a->SetBool(side, true);  // startNewAnimation
        const bool left = std::string(side) == "JumpLeft";
        ASSERT_TRUE(RunUntil(
            a, left ? GoalkeeperAnimator::kDiveLeft : GoalkeeperAnimator::kDiveRight, 0.3f));
        ASSERT_TRUE(RunUntil(a, GoalkeeperAnimator::kRest, 3.0f));
        EXPECT_FALSE(a->GetBool(side));
        EXPECT_FALSE(a->applyRootMotion);
        EXPECT_EQ(events_->Count("_eventHitGround"), 1);
        // Facing -z, the keeper's left is world +x.
        const float dx = tr.position().x;
        // Distance and direction are checked apart: this line accepts either side, the next one
        // ties the sign to the dive.
        EXPECT_NEAR(std::fabs(dx), kKeeperDiveReach, 0.15f);
        EXPECT_EQ(dx > 0.0f, left);
        // The dive also carries the keeper about 0.1 m forward. Turned by 180 degrees, forward is
        // -z, so he should land near 49.4.
        EXPECT_NEAR(tr.position().z, 49.5f - 0.1f, 0.05f);
        GameObject::Destroy(a->gameObject());
        t_.Frames(1);
    }
}

TEST_F(ControllersTest, KeeperCentralSaveAndGoalKicksChooseByBlend) {
    Animator* a = Keeper();
    t_.Frames(2);
    a->SetFloat("Blend", 2.0f);
    a->SetBool("Straight", true);
    ASSERT_TRUE(RunUntil(a, GoalkeeperAnimator::kStraight, 0.3f));
    a->SetBool("Straight", false);  // the hook on leaving would; here the save is cut short
    ASSERT_TRUE(RunUntil(a, GoalkeeperAnimator::kRest, 1.0f));

    for (int kick : {1, 2}) {
        // Only the names are cleared, so `times` keeps older entries and no longer lines up with
        // them; this test reads names alone.
        events_->names.clear();
        a->SetFloat("Blend", static_cast<float>(kick));
        a->SetBool("shoot", true);
        ASSERT_TRUE(RunUntil(a, GoalkeeperAnimator::kGoalKick, 0.5f));
        a->SetBool("shoot", false);  // the kick hook turns it off part way through
        ASSERT_TRUE(RunUntil(a, GoalkeeperAnimator::kRest, 3.0f));
        // The bool went off as soon as the kick had settled, and the kick must still deliver its
        // one event, neither lost nor doubled.
        ASSERT_EQ(events_->names.size(), 1u);
        EXPECT_EQ(events_->names[0], kick == 1 ? "GoalKeeperKickEvent" : "GoalKeeperKickEvent2");
    }
}

TEST_F(ControllersTest, KeeperWalksAndHoldsTheBall) {
    Animator* a = Keeper();
    a->SetFloat("Blend", 1.0f);  // startNewAnimation("walk", 1): run out
    a->SetBool("walk", true);
    ASSERT_TRUE(RunUntil(a, GoalkeeperAnimator::kWalk, 0.5f));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().length, 0.68f, 0.01f);
    a->SetBool("walk", false);
    ASSERT_TRUE(RunUntil(a, GoalkeeperAnimator::kRest, 0.5f));
    t_.Seconds(0.5f);
    // "Blend" is still 1 from the walk, and the rest state reads the same parameter, so it chooses
    // the hold here. The half second before gives the blend time to settle.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().length, 2.0f, 0.01f);  // catch and hold
}

TEST_F(ControllersTest, PenaltyKickerAndKeeper) {
    GameObject* kicker = GameObject::Create("Kicker");
    // The fixture's builders are not used here, so events_ stays null and the kicker needs a log
    // of its own.
    auto* ev = kicker->AddComponent<Events>();
    Animator* k = FootballerAnimator::AddTo(*kicker, FootballerAnimator::PenaltyKicker());
    t_.Frames(2);
    // This controller takes its kick blend from BlendVal, unlike the match footballer, whose
    // actions use BlendAction.
    k->SetFloat("BlendVal", 0.0f);
    k->SetBool("action", true);
    k->SetTrigger("fiction");
    ASSERT_TRUE(RunUntil(k, FootballerAnimator::kKick, 0.3f));
    ASSERT_TRUE(RunUntil(k, FootballerAnimator::kIdle, 2.5f));
    EXPECT_EQ(ev->Count("_eventShoot"), 1);
    k->SetTrigger("Celebration");
    EXPECT_TRUE(RunUntil(k, FootballerAnimator::kCelebration, 0.5f));
    // Raised while the celebration is still the current state, so the way to sad must not depend
    // on passing through idle.
    k->SetTrigger("Sad");
    EXPECT_TRUE(RunUntil(k, FootballerAnimator::kSad, 0.5f));

    GameObject* keeper = GameObject::Create("Keeper");
    Animator* g = GoalkeeperAnimator::AddTo(*keeper, GoalkeeperAnimator::PenaltyKeeper());
    // No dive hook is attached, so root motion is switched on by hand; without it the dive would
    // play on the spot.
    g->applyRootMotion = true;
    t_.Frames(2);
    g->SetTrigger("RightTrigger");
    ASSERT_TRUE(RunUntil(g, GoalkeeperAnimator::kDiveRight, 0.3f));
    ASSERT_TRUE(RunUntil(g, GoalkeeperAnimator::kRest, 3.0f));
    EXPECT_GT(keeper->transform().position().x, 1.3f);  // facing +z, the right is +x
}

TEST_F(ControllersTest, WalkOutFiguresAndDancers) {
    GameObject* fig = GameObject::Create("Figure");
    Animator* w = FootballerAnimator::AddTo(*fig, FootballerAnimator::EntranceWalker());
    w->SetFloat("Celeb", 2.0f);
    w->SetBool("walk", true);
    w->SetBool("Celebrations", true);
    EXPECT_TRUE(RunUntil(w, "WalkCelebrate", 0.5f));
    w->SetFloat("Blend", 3.0f);
    // Rest is raised before the celebration is dropped, so "walk", which is still on, does not
    // take over between the two.
    w->SetBool("Rest", true);
    w->SetBool("Celebrations", false);
    EXPECT_TRUE(RunUntil(w, "Rest", 0.6f));
    t_.Seconds(1.0f);
    EXPECT_EQ(State(w), "Rest");  // "walk" stays on; rest wins

    GameObject* dancer = GameObject::Create("Dancer");
    Animator* d = FootballerAnimator::AddTo(*dancer, FootballerAnimator::Dancer());
    // Enters the state by name, without a parameter or a transition.
    d->Play("dance_2");
    t_.Frames(2);
    EXPECT_EQ(State(d), "dance_2");
}

TEST_F(ControllersTest, ControllersBuildWithoutMissingClipsOrParameters) {
    // Capture starts before the controllers are built, so warnings logged while building them are
    // counted below.
    Log::StartCapture();
    for (const auto& c : {FootballerAnimator::Controller(), FootballerAnimator::PenaltyKicker(),
                          FootballerAnimator::EntranceWalker(), FootballerAnimator::Dancer(),
                          GoalkeeperAnimator::Controller(), GoalkeeperAnimator::PenaltyKeeper()}) {
        ASSERT_NE(c, nullptr);
        for (int s = 0; s < c->stateCount(); ++s) {
            const AnimatorState& st = c->state(s);
            // A state needs a clip of its own or blend children; with neither it would have
            // nothing to play.
            EXPECT_TRUE(st.clip || !st.children.empty()) << st.name;
        }
        for (const AnimatorTransition& t : c->transitions()) EXPECT_FALSE(t.broken);
    }
    EXPECT_EQ(Log::CountOf("warning"), 0);
    Log::StopCapture();
    // The parameters the match code names, with their types.
    auto f = FootballerAnimator::Controller();
    for (const char* b : {"moving", "action", "celebration", "Happy", "idle", "back"}) {
        const int i = f->FindParameter(b);
        // A missing parameter gives a negative index, which would turn into a huge one in the cast
        // below, so the test stops here first.
        ASSERT_GE(i, 0) << b;
        EXPECT_EQ(f->parameters()[static_cast<size_t>(i)].type, AnimatorParameterType::Bool);
    }
    for (const char* n : {"BlendVal", "BlendAction"}) {
        EXPECT_EQ(f->parameters()[static_cast<size_t>(f->FindParameter(n))].type,
                  AnimatorParameterType::Float);
    }
    EXPECT_EQ(f->parameters()[static_cast<size_t>(f->FindParameter("fiction"))].type,
              AnimatorParameterType::Trigger);
    auto g = GoalkeeperAnimator::Controller();
    for (const char* b :
         {"walk", "JumpLeft", "JumpRight", "Straight", "shoot", "throw", "action"}) {
        EXPECT_GE(g->FindParameter(b), 0) << b;
    }
    EXPECT_GE(g->FindParameter("Blend"), 0);
    EXPECT_GE(g->FindParameter("SpeedM"), 0);
}

}  // namespace
}  // namespace tl
