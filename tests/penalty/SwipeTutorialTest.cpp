// The swipe tutorial (uTutorialManager) in the real shootout scene: the state the shootout
// asks for shows after its delay with its gesture and message and the counter "n / 7";
// releasing T walks the seven states round, "complete" takes the overlay away 2 s later;
// "uTraining" is forgotten with `reset` and otherwise keeps a seen tutorial hidden; and the
// user's kick puts the panel away.
#include <string>
#include <utility>

#include "PenaltyFixture.h"
#include "platform/SettingsStore.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "tutorial/uTutorialManager.h"

namespace tl::test {
namespace {

using S = TutorialStates;

class SwipeTutorial : public PenaltyFixture {
protected:
    uTutorialManager* Manager() const { return flow->TutorialManager; }
    GameObject* Widget(S s) const {
        uTutorialManager* m = Manager();
        switch (s) {
            case S::tap:
                return m->tap;
            case S::joystick:
                return m->joystick;
            case S::swipeUp:
                return m->swipeUp;
            case S::swipeRight:
                return m->swipeRight;
            case S::swipeLeft:
                return m->swipeLeft;
            default:
                return nullptr;
        }
    }
    void ReleaseT() {
        input.script().HoldKey(Key::T, input.script().FromNow(2));
        t.Frames(4);
    }
    // Only `s`'s widget is up (none for welcome and complete).
    void ExpectOnly(S s) {
        for (S w : {S::tap, S::joystick, S::swipeUp, S::swipeRight, S::swipeLeft}) {
            EXPECT_EQ(Shown(Widget(w)), w == s) << static_cast<int>(w);
        }
    }
};

// The shootout's first tutorial: "swipe right" after the delay, counted once though the
// shootout and the tutorial's own start both show it.
TEST_F(SwipeTutorial, TheShootoutsStateShowsAfterItsDelay) {
    Load(0);
    uTutorialManager* m = Manager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(uTutorialManager::instance, m);
    EXPECT_EQ(Prefs::GetInt(uTutorialManager::kTrainingKey, 0), 1);
    EXPECT_TRUE(Shown(m->panel));
    EXPECT_EQ(m->state, S::swipeRight);
    ExpectOnly(S::welcome);  // nothing until the delay has run
    t.Seconds(m->delayTime + 0.1f);
    ExpectOnly(S::swipeRight);
    EXPECT_EQ(m->message->text, "swipe right the finger");
    EXPECT_EQ(m->tutorialSteps->text, "1 / 7");
}

// T walks the seven states in order, each with its gesture and message after the delay;
// the counter goes to 7 and then starts again at 0; "complete" takes the overlay away 2 s
// after it shows, whatever was asked for since.
TEST_F(SwipeTutorial, TWalksTheStatesRound) {
    Load(3);  // no tutorial in this shootout: the overlay on its own
    UiCanvas* canvas = UiCanvas::Create("Overlay");
    uTutorialManager* m = uTutorialManager::Build(canvas->GetComponent<UiRect>());
    t.Frames(1);
    struct Step {
        S state;
        const char* message;
        const char* steps;
    };
    const Step walk[] = {
        {S::welcome, "welcome to the training", "1 / 7"},
        {S::tap, "tap on the button", "2 / 7"},
        {S::joystick, "move the joystick", "3 / 7"},
        {S::swipeUp, "swipe up the finger", "4 / 7"},
        {S::swipeRight, "swipe right the finger", "5 / 7"},
        {S::swipeLeft, "swipe left the finger", "6 / 7"},
        {S::complete, "congratulation, your training is completed.", "7 / 7"},
        {S::welcome, "welcome to the training", "0 / 7"},  // past the last step: 0
    };
    const std::pair<S, GameObject*> widgets[] = {{S::tap, m->tap},
                                                 {S::joystick, m->joystick},
                                                 {S::swipeUp, m->swipeUp},
                                                 {S::swipeRight, m->swipeRight},
                                                 {S::swipeLeft, m->swipeLeft}};
    bool first = true;
    for (const Step& s : walk) {
        SCOPED_TRACE(s.message);
        if (!first) ReleaseT();
        first = false;
        EXPECT_EQ(m->state, s.state);
        for (const auto& [w, widget] : widgets) EXPECT_FALSE(widget->activeSelf());
        t.Seconds(m->delayTime + 0.05f);
        for (const auto& [w, widget] : widgets) {
            EXPECT_EQ(widget->activeSelf(), w == s.state) << static_cast<int>(w);
        }
        EXPECT_EQ(m->message->text, s.message);
        EXPECT_EQ(m->tutorialSteps->text, s.steps);
        EXPECT_TRUE(m->gameObject()->activeSelf());
    }
    t.Seconds(1.0f);  // 2 s after "complete" showed
    EXPECT_FALSE(m->gameObject()->activeSelf());
    ReleaseT();  // hidden, it no longer listens
    EXPECT_EQ(m->state, S::welcome);
}

// With `reset` the overlay comes back every time; without it, once seen it stays away.
TEST_F(SwipeTutorial, ResetForgetsThatTheTutorialWasSeen) {
    struct Case {
        const char* name;
        bool reset;
        int seenBefore;  // "uTraining" before it starts
        bool shown;
    };
    const Case cases[] = {
        {"reset, seen", true, 1, true},
        {"no reset, new", false, 0, true},
        {"no reset, seen", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt(uTutorialManager::kTrainingKey, c.seenBefore);
        UiCanvas* canvas = UiCanvas::Create("Overlay");
        uTutorialManager* m = uTutorialManager::Build(canvas->GetComponent<UiRect>());
        m->reset = c.reset;
        t.Frames(1);
        EXPECT_EQ(m->gameObject()->activeSelf(), c.shown);
        EXPECT_EQ(Prefs::GetInt(uTutorialManager::kTrainingKey, 0), 1);
        GameObject::Destroy(canvas->gameObject());
        t.Frames(1);
    }
}

// The user's kick takes the panel away.
TEST_F(SwipeTutorial, TheKickPutsThePanelAway) {
    Load(0);
    t.Seconds(Manager()->delayTime + 0.1f);
    ASSERT_TRUE(UserKicks());
    EXPECT_FALSE(Shown(Manager()->panel));
}

}  // namespace
}  // namespace tl::test
