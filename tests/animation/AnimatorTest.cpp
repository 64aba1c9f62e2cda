// Animator through the real runtime and the AnimationSystem: parameters, transitions and
// triggers, events once per play-through, state hooks, time scale and speed, crossfades,
// blends, root motion, the physics update mode, and the service's lifetime.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AnimationSystem.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

using test::kFrame;
using test::TestRuntime;

// A two-bone arm: root at the origin, elbow 1 m up, hand 1 m further.
std::shared_ptr<Skeleton> Arm() {
    auto s = std::make_shared<Skeleton>();
    // Parents are given by index, with -1 for the root, and each offset is relative to its parent.
    // The tests rely on the resulting numbers: 1 is the elbow and 2 the hand.
    s->AddBone("rig:Root", -1, Vec3(0.0f));
    s->AddBone("rig:Elbow", 0, Vec3(0.0f, 1.0f, 0.0f));
    s->AddBone("rig:Hand", 1, Vec3(0.0f, 1.0f, 0.0f));
    return s;
}

// A clip of `bones` bones whose elbow turns about z from 0 to `degrees` over the clip.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop, float degrees = 0,
                                    int bones = 3) {
    auto c = std::make_shared<AnimationClip>(name, length, loop, bones, 11);
    for (int f = 0; f < c->frameCount(); ++f) {
        // Dividing by the count minus one puts the full angle on the last frame: with 11 frames
        // and 90 degrees, frame 5 gets 45 and frame 10 gets 90.
        const float t = static_cast<float>(f) / static_cast<float>(c->frameCount() - 1);
        c->rotation(f, 1) = glm::angleAxis(glm::radians(degrees * t), Vec3(0, 0, 1));
    }
    return c;
}

// Records animation events with the time at which they came. It has to sit on the same object as
// the Animator, which it looks up on each event.
struct EventLog : Component {
    std::vector<std::string> events;
    std::vector<float> times;  // normalised time of the state playing when each arrived
    void OnAnimationEvent(std::string_view e) override {
        events.emplace_back(e);
        const Animator* a = GetComponent<Animator>();
        // During a crossfade the current state is still the one being left, so the time is taken
        // from the incoming state.
        const AnimatorStateInfo info =
            a->IsInTransition() ? a->GetNextAnimatorStateInfo() : a->GetCurrentAnimatorStateInfo();
        times.push_back(info.normalizedTime);
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
};

// Records the hook calls of the state it is attached to, so a test can check their number, their
// order and the times passed along.
struct HookLog : AnimatorStateBehaviour {
    int enters = 0;
    int exits = 0;
    std::vector<float> updates;
    std::vector<std::string> order;
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override {
        ++enters;
        order.push_back("enter");
        // Checked on each enter, in every test that uses this hook. A state started partway
        // through would fail here.
        EXPECT_FLOAT_EQ(s.normalizedTime, 0.0f);
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override {
        updates.push_back(s.normalizedTime);
        order.push_back("update");
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&) override {
        ++exits;
        order.push_back("exit");
    }
};

// Builds the graph that many of the tests share. Idle loops over 1 s, Action is a 1 s one-shot
// with the event "hit" at 0.4, and Run loops over 0.5 s. The trigger leads to Action from any
// state, Action returns to Idle at its end, and the speed parameter moves between Idle and Run
// around 0.5. Each fade takes 0.1 s. Tests that need other states give the Animator a different
// controller.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service has to be in the runtime to drive the Animator; an Animator without one logs
        // a complaint, as the last test checks.
        t_.runtime().AddService(&anim_);
        controller_ = std::make_shared<AnimatorController>("Test");
        controller_->AddBool("busy");
        controller_->AddFloat("speed");
        controller_->AddTrigger("go");
        // The first state added is the one the tests find playing before they touch a parameter.
        idle_ = controller_->AddState("Idle", Clip("idle", 1.0f, true));
        auto act = Clip("act", 1.0f, false, 90.0f);
        act->AddEvent(0.4f, "hit");
        action_ = controller_->AddState("Action", act);
        run_ = controller_->AddState("Run", Clip("run", 0.5f, true));
        controller_->AddAnyStateTransition(action_, 0.1f).Trigger("go");
        // Exit time is normalised, so 1.0 means the end of the clip. The fade starts there, and
        // Action keeps advancing past 1.0 while it lasts.
        controller_->AddTransition(action_, idle_, 0.1f).ExitTime(1.0f);
        controller_->AddTransition(idle_, run_, 0.1f).Greater("speed", 0.5f);
        controller_->AddTransition(run_, idle_, 0.1f).Less("speed", 0.5f);
        go_ = GameObject::Create("Body");
        log_ = go_->AddComponent<EventLog>();
        animator_ = go_->AddComponent<Animator>();
        animator_->setSkeleton(Arm());
        animator_->setController(controller_);
    }

    // Gives the current state's name, which during a crossfade is still the state being left.
    std::string State() const { return std::string(animator_->GetCurrentAnimatorStateInfo().name); }

    TestRuntime t_;
    AnimationSystem anim_;  // destroyed before the runtime: it must leave it cleanly
    std::shared_ptr<AnimatorController> controller_;
    int idle_ = -1, action_ = -1, run_ = -1;
    GameObject* go_ = nullptr;
    EventLog* log_ = nullptr;
    Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, ActionEventFiresOnceAtItsNormalisedTime) {
    // A few frames first, so Idle has been entered and is running when the trigger arrives.
    t_.Frames(5);
    animator_->SetTrigger("go");
    // Three seconds cover the 1 s action and its 0.1 s fade, with time left for a wrongly repeated
    // event to show up in the count.
    t_.Seconds(3.0f);
    ASSERT_EQ(log_->Count("hit"), 1);
    // It lands in the frame that crosses 0.4: no earlier, and less than a frame later.
    EXPECT_GE(log_->times[0], 0.4f);
    // The clip lasts 1 s, so normalised time equals seconds and a frame adds kFrame. The small
    // extra term absorbs rounding.
    EXPECT_LT(log_->times[0], 0.4f + kFrame + 1e-4f);
    EXPECT_EQ(State(), "Idle");  // the one-shot ended and handed back
}

TEST_F(AnimatorTest, HooksSeeEnterRisingTimesAndOneExit) {
    auto* hook = animator_->AddBehaviour<HookLog>("Action");
    ASSERT_NE(hook, nullptr);
    t_.Frames(3);
    animator_->SetTrigger("go");
    t_.Seconds(3.0f);
    EXPECT_EQ(hook->enters, 1);
    EXPECT_EQ(hook->exits, 1);
    // At 60 frames a second, 1 s of action plus the fade gives about 66 updates, so 50 leaves a
    // margin.
    ASSERT_GT(hook->updates.size(), 50u);
    for (size_t i = 1; i < hook->updates.size(); ++i) {
        // The times must strictly rise: an equal value would mean an update without progress, a
        // smaller one a restart.
        EXPECT_GT(hook->updates[i], hook->updates[i - 1]) << "update " << i;
    }
    EXPECT_GT(hook->updates.back(), 1.0f);  // it plays through its end during the fade out
    EXPECT_EQ(hook->order.front(), "enter");
    EXPECT_EQ(hook->order.back(), "exit");
}

TEST_F(AnimatorTest, DefaultStateIsEnteredOnTheFirstUpdate) {
    auto c = std::make_shared<AnimatorController>("Fresh");
    c->AddState("Only", Clip("only", 1.0f, true));
    GameObject* other = GameObject::Create("Other");
    auto* a = other->AddComponent<Animator>();
    // No skeleton is set on this Animator; entering states and calling hooks must work without
    // one.
    a->setController(c);
    auto* hook = a->AddBehaviour<HookLog>("Only");
    // The first of the three frames enters the state and the other two update it. The hook is
    // attached before them, or it would miss the enter.
    t_.Frames(3);
    EXPECT_EQ(hook->enters, 1);
    EXPECT_EQ(hook->updates.size(), 2u);  // not in the frame of the enter
}

TEST_F(AnimatorTest, TriggerStartsExactlyOneTransition) {
    auto* hook = animator_->AddBehaviour<HookLog>("Action");
    t_.Frames(2);
    animator_->SetTrigger("go");
    animator_->SetTrigger("go");  // a trigger is a flag: setting it twice is still once
    // Four seconds leave room for a second action of about 1.1 s, so a trigger left over from the
    // double set would raise both counts.
    t_.Seconds(4.0f);
    EXPECT_EQ(hook->enters, 1);
    EXPECT_EQ(log_->Count("hit"), 1);

    animator_->SetTrigger("go");
    animator_->ResetTrigger("go");  // withdrawn before the update: nothing starts
    t_.Seconds(1.0f);
    EXPECT_EQ(hook->enters, 1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesAnimationTime) {
    t_.Frames(2);
    animator_->SetTrigger("go");
    // After 0.2 s the 0.1 s fade is over, so Action is the current state, and the event at 0.4 is
    // still ahead.
    t_.Seconds(0.2f);
    const float before = animator_->GetCurrentAnimatorStateInfo().normalizedTime;
    ASSERT_EQ(State(), "Action");
    Time::setTimeScale(0.0f);
    // Frames go on running but add no scaled time. Two seconds at normal scale would pass both the
    // event and the end of the clip.
    t_.Seconds(2.0f);
    EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, before);
    EXPECT_EQ(log_->Count("hit"), 0);
    EXPECT_EQ(State(), "Action");
    Time::setTimeScale(1.0f);
    // From about 0.2 this reaches about 0.7, so the event at 0.4 is crossed once.
    t_.Seconds(0.5f);
    EXPECT_EQ(log_->Count("hit"), 1);
}

TEST_F(AnimatorTest, PausedTriggerWaitsForTime) {
    t_.Frames(2);
    Time::setTimeScale(0.0f);
    animator_->SetTrigger("go");
    // The trigger must survive these frames unconsumed, although no transition may start while
    // time stands still.
    t_.Frames(30);
    EXPECT_EQ(State(), "Idle");
    Time::setTimeScale(1.0f);
    // One frame is enough to start the fade but not to finish it, so Action shows as the next
    // state and not yet as the current one.
    t_.Frames(1);
    EXPECT_TRUE(animator_->IsInTransition());
    EXPECT_EQ(animator_->GetNextAnimatorStateInfo().name, "Action");
}

TEST_F(AnimatorTest, SpeedScalesThisAnimatorOnly) {
    t_.Frames(1);
    const float start = animator_->GetCurrentAnimatorStateInfo().normalizedTime;
    animator_->speed = 2.0f;
    t_.Frames(30);  // half a second
    // Half a second at speed 2 is one full pass of the 1 s Idle clip. Normalised time does not
    // wrap when a clip loops, so the difference is 1 and not 0.
    EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime - start, 1.0f, 1e-3f);
    animator_->speed = 0.0f;
    t_.Frames(30);
    // The same expected value again: 30 more frames at speed 0 must add nothing.
    EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime - start, 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, LoopingTimeKeepsGrowingAndLoopEventsFireEachLoop) {
    auto c = std::make_shared<AnimatorController>("Loop");
    auto clip = Clip("loop", 0.5f, true);
    clip->AddEvent(0.25f, "step");
    c->AddState("Loop", clip);
    animator_->setController(c);
    t_.Seconds(2.0f);  // four loops
    const AnimatorStateInfo s = animator_->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(s.loop);
    // Two seconds of a 0.5 s clip make 4 loops. One frame is about 0.033 in normalised time here,
    // so the tolerance allows for a single frame of difference.
    EXPECT_NEAR(s.normalizedTime, 4.0f, 0.05f);
    EXPECT_LT(s.normalizedTimeInLoop(), 1.0f);
    // The event lies well inside the loop, so stopping a frame before or after 4.0 gives the same
    // count.
    EXPECT_EQ(log_->Count("step"), 4);
}

TEST_F(AnimatorTest, FloatConditionsAndCrossfade) {
    t_.Frames(2);
    animator_->SetFloat("speed", 0.4f);
    t_.Frames(3);
    EXPECT_EQ(State(), "Idle");  // 0.4 is not > 0.5
    animator_->SetFloat("speed", 0.9f);
    t_.Frames(1);
    ASSERT_TRUE(animator_->IsInTransition());
    EXPECT_EQ(animator_->GetNextAnimatorStateInfo().name, "Run");
    EXPECT_EQ(State(), "Idle");  // the source stays current until the fade is done
    // With the frame already run this makes 8 frames, about 0.13 s, which is past the end of the
    // fade.
    t_.Frames(7);                // 0.1 s crossfade
    EXPECT_FALSE(animator_->IsInTransition());
    EXPECT_EQ(State(), "Run");
    animator_->SetFloat("speed", 0.1f);
    t_.Frames(8);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, BoolConditionsAndPlayByName) {
    auto c = std::make_shared<AnimatorController>("Bools");
    c->AddBool("on");
    const int a = c->AddState("A", Clip("a", 1.0f, true));
    const int b = c->AddState("B", Clip("b", 1.0f, true));
    // A fade of zero length completes within the frame that starts it, so one frame after each
    // change is enough to see the new state.
    c->AddTransition(a, b, 0.0f).If("on");
    c->AddTransition(b, a, 0.0f).IfNot("on");
    animator_->setController(c);
    t_.Frames(1);
    animator_->SetBool("on", true);
    EXPECT_TRUE(animator_->GetBool("on"));
    t_.Frames(1);
    EXPECT_EQ(State(), "B");
    animator_->SetBool("on", false);
    t_.Frames(1);
    EXPECT_EQ(State(), "A");
    // Play takes effect at once. No frame may run before the checks, because "on" is still false
    // and would send B back to A.
    animator_->Play("B", 0.5f);
    EXPECT_EQ(State(), "B");
    EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, UnknownNamesLogOnceAndAreIgnored) {
    t_.Frames(1);
    Log::StartCapture();
    animator_->SetBool("nope", true);
    animator_->SetBool("nope", true);
    animator_->SetFloat("busy", 2.0f);  // a bool, not a float
    EXPECT_FALSE(animator_->GetBool("nope"));
    EXPECT_EQ(animator_->GetFloat("missing"), 0.0f);
    EXPECT_EQ(animator_->AddBehaviour<HookLog>("NoSuchState"), nullptr);
    EXPECT_EQ(animator_->GetBoneObject("Tail"), nullptr);
    // Updates after the bad calls must not add further log lines, so the counts are read after
    // these frames.
    t_.Frames(2);
    EXPECT_EQ(Log::CountOf("'nope'"), 1);
    EXPECT_EQ(Log::CountOf("'busy'"), 1);
    EXPECT_EQ(Log::CountOf("NoSuchState"), 1);
    EXPECT_EQ(Log::CountOf("'Tail'"), 1);
    Log::StopCapture();
    // The rejected SetFloat must leave the bool of that name as it was.
    EXPECT_FALSE(animator_->GetBool("busy"));
}

TEST_F(AnimatorTest, TransitionOnUnknownParameterIsDisabledNotCrashing) {
    Log::StartCapture();
    auto c = std::make_shared<AnimatorController>("Broken");
    const int a = c->AddState("A", Clip("a", 1.0f, true));
    const int b = c->AddState("B", Clip("b", 1.0f, true));
    c->AddTransition(a, b, 0.1f).If("ghost");
    // The unknown name is reported while the graph is being built, so the log is checked before an
    // Animator uses the controller.
    EXPECT_GE(Log::CountOf("ghost"), 1);
    Log::StopCapture();
    animator_->setController(c);
    t_.Seconds(1.0f);
    // A condition on a missing parameter keeps the transition closed; treating it as no condition
    // would have moved the state on to B.
    EXPECT_EQ(State(), "A");
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStill) {
    t_.Frames(2);
    const float at = animator_->GetCurrentAnimatorStateInfo().normalizedTime;
    animator_->setEnabled(false);
    t_.Frames(20);
    EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, at);
    animator_->setEnabled(true);
    t_.Frames(6);
    // Six frames are added to the time at which it was disabled, so the 20 frames in between are
    // not caught up.
    EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, at + 6 * kFrame, 1e-4f);
}

TEST_F(AnimatorTest, BlendWeightsMixPosesAndOnlyTheHeavierClipSpeaks) {
    auto c = std::make_shared<AnimatorController>("Blend");
    c->AddFloat("mix");
    auto straight = Clip("straight", 1.0f, true, 0.0f);
    auto bent = Clip("bent", 1.0f, true, 0.0f);
    for (int f = 0; f < bent->frameCount(); ++f) {
        // Replaces the gradual turn from Clip() with the full bend on each frame, so the blended
        // pose does not depend on the time at which it is read.
        bent->rotation(f, 1) = glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
    }
    straight->AddEvent(0.5f, "straight");
    bent->AddEvent(0.5f, "bent");
    // The clips sit at 0 and 1 on the "mix" axis, so 0.5 weighs them equally and 0.8 gives the
    // bent one four fifths.
    c->AddBlendState("Mix", "mix", {{0.0f, straight}, {1.0f, bent}});
    animator_->setController(c);
    animator_->SetFloat("mix", 0.5f);
    t_.Frames(1);
    // Half of a 90 degree bend: the hand sits 45 degrees round from straight up.
    const Vec3 hand = animator_->GetBoneModelPosition(2);
    // A turn about +z swings the upright forearm towards -x, so x is about -0.707. The elbow's own
    // height of 1 brings y to about 1.707.
    EXPECT_NEAR(hand.x, -std::sin(glm::radians(45.0f)), 1e-3f);
    EXPECT_NEAR(hand.y, 1.0f + std::cos(glm::radians(45.0f)), 1e-3f);
    animator_->SetFloat("mix", 0.8f);
    // Two loops carry both clips past their event twice, but only the heavier one may report it.
    t_.Seconds(2.0f);
    EXPECT_EQ(log_->Count("bent"), 2);
    EXPECT_EQ(log_->Count("straight"), 0);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOnlyWhenOn) {
    auto c = std::make_shared<AnimatorController>("Travel");
    auto clip = std::make_shared<AnimationClip>("slide", 1.0f, false, 3, 11);
    std::vector<Vec3> travel;
    for (int f = 0; f < 11; ++f) {
        const float x = -2.0f * static_cast<float>(f) / 10.0f;
        // The root offset includes the height of 0.5, while the travel list holds ground movement
        // only. Height therefore stays in the pose when the travel is handed to the object.
        clip->rootOffset(f) = Vec3(x, 0.5f, 0.0f);
        travel.emplace_back(x, 0.0f, 0.0f);
    }
    clip->SetRootMotion(travel);
    c->AddState("Slide", clip);
    animator_->setController(c);
    go_->transform().setPosition(Vec3(10.0f, 0.0f, 0.0f));
    go_->transform().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));  // facing +x: its left is +z
    animator_->applyRootMotion = true;
    // Runs past the end of the 1 s one-shot, so the whole 2 m are covered and any movement after
    // the end would show.
    t_.Seconds(1.5f);
    // The object travelled 2 m along its own -x, which is world +z; the pose stays put.
    EXPECT_NEAR(go_->transform().position().z, 2.0f, 0.05f);
    EXPECT_NEAR(go_->transform().position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(animator_->GetBoneModelPosition(0).x, 0.0f, 1e-4f);
    EXPECT_NEAR(animator_->GetBoneModelPosition(0).y, 0.5f, 1e-4f);

    animator_->applyRootMotion = false;
    // Starts the finished clip again. With root motion off the same slide has to appear in the
    // pose while the object stays at z = 2.
    animator_->Play("Slide");
    t_.Seconds(1.5f);
    EXPECT_NEAR(go_->transform().position().z, 2.0f, 0.05f);          // no further travel
    EXPECT_NEAR(animator_->GetBoneModelPosition(0).x, -2.0f, 1e-3f);  // the body did
}

// Sets the trigger in FixedUpdate and checks, in the Update of the same frame, that the
// Animator in physics mode has already started the transition.
struct PhysicsDriver : Component {
    Animator* animator = nullptr;
    bool fire = false;
    bool sawTransitionInUpdate = false;
    void FixedUpdate() override {
        // Cleared after use, so one request sets the trigger once however many physics steps
        // follow.
        if (fire) {
            animator->SetTrigger("go");
            fire = false;
        }
    }
    void Update() override {
        if (animator->IsInTransition()) sawTransitionInUpdate = true;
    }
};

TEST_F(AnimatorTest, PhysicsModeActsOnParametersBeforeUpdate) {
    animator_->updateMode = AnimatorUpdateMode::AnimatePhysics;
    auto* d = go_->AddComponent<PhysicsDriver>();
    d->animator = animator_;
    t_.Frames(3);
    d->fire = true;
    t_.Frames(3);
    EXPECT_TRUE(d->sawTransitionInUpdate);
    // Long enough for the whole action and the return to Idle, so the event count covers a
    // complete pass in this mode too.
    t_.Seconds(2.0f);
    EXPECT_EQ(log_->Count("hit"), 1);
    // In physics mode the state advances by whole physics steps.
    const float a = animator_->GetCurrentAnimatorStateInfo().normalizedTime;
    // With time stopped no physics step is due, so ten more frames must leave the state's time
    // unchanged.
    Time::setTimeScale(0.0f);
    t_.Frames(10);
    EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, a);
}

TEST(AnimationSystemLifetime, ServiceMayGoBeforeOrAfterItsAnimators) {
    {
        // First order of destruction: the service goes while the runtime and an Animator are still
        // alive.
        auto anim = std::make_unique<AnimationSystem>();
        TestRuntime t;
        t.runtime().AddService(anim.get());
        GameObject::Create("A")->AddComponent<Animator>();
        t.Frames(2);
        EXPECT_EQ(anim->animatorCount(), 1);
        anim.reset();  // leaves the runtime; the animator forgets it
        EXPECT_EQ(t.runtime().GetService<AnimationSystem>(), nullptr);
        // More frames with the Animator still present show that it no longer calls on the service
        // that has gone.
        t.Frames(2);
    }
    {
        // Second order: the object is destroyed first, and the service must stop counting its
        // Animator.
        TestRuntime t;
        AnimationSystem anim;
        t.runtime().AddService(&anim);
        GameObject* a = GameObject::Create("A");
        a->AddComponent<Animator>();
        t.Frames(1);
        GameObject::Destroy(a);
        t.Frames(1);
        EXPECT_EQ(anim.animatorCount(), 0);
    }
}

TEST(AnimationSystemLifetime, AnimatorWithoutServiceSaysSoOnce) {
    TestRuntime t;
    Log::StartCapture();
    GameObject::Create("A")->AddComponent<Animator>();
    // A second Animator and a second frame make repeats visible: one message per Animator or per
    // frame would raise the count above 1.
    GameObject::Create("B")->AddComponent<Animator>();
    t.Frames(2);
    EXPECT_EQ(Log::CountOf("no AnimationSystem"), 1);
    Log::StopCapture();
}

}  // namespace
}  // namespace tl
