// The shootout's turn flow where it went wrong: a goal counted for the kick that scored it
// and no other, nothing after the tenth kick, the kick's "action" on the kicker in turn,
// a restart at 0-0, one turn change at a time and no kick before the kick input is up.
#include <iterator>
#include <string>

#include "PenaltyFixture.h"

namespace tl::test {
namespace {

// The user's goal, from the scene's own ball spot: every kick on target is wholly over the
// line before it is scored, so none is lost to the clock (or left to count for the next).
TEST_F(PenaltyFixture, EveryUserKickOnTargetIsInBeforeItIsScored) {
    Load();
    flow->GoalKeeperOpponent->SetActive(false);  // nobody to save it
    // Aims from inside the right post to inside the left one, low and high (lift 5 or 6).
    const float aims[] = {230.0f, 120.0f, 0.0f, -110.0f, -210.0f};
    for (size_t i = 0; i < std::size(aims); ++i) {
        SCOPED_TRACE(aims[i]);
        ASSERT_TRUE(RunUntil([&] { return Shown(flow->InputPanel); }));
        flow->distance.x = aims[i];  // where the swipe left it
        PressShoot();
        ASSERT_TRUE(flow->kickUnderway());
        const int goals = P::ownGoal;
        ASSERT_TRUE(RunUntil([&] { return P::Count == static_cast<int>(i) + 1; }, 3.0f));
        EXPECT_EQ(P::ownGoal, goals + 1);
        ASSERT_TRUE(NextTurn());
        TakeKick(Outcome::Miss);
        if (i + 1 < std::size(aims)) {
            ASSERT_TRUE(NextTurn());
        }
    }
}

// A ball that goes in after its kick was scored counts for nobody: not for that kick, and
// not for the side's next one either.
TEST_F(PenaltyFixture, ALateGoalIsCreditedToNoKick) {
    Load();
    ASSERT_TRUE(UserKicks());
    Steer(Outcome::Miss);
    ASSERT_TRUE(RunUntil([&] { return P::Count == 1; }, 3.0f));
    // Now it rolls in.
    ball->transform().setPosition(Vec3(PenaltyScene::kGoalCentreX, 0.5f, -PenaltyScene::kGoalLineZ - 0.8f));
    ball->rigidBody->setVelocity(Vec3(0.0f, 0.0f, -1.0f));
    t.Frames(3);
    EXPECT_FALSE(PaneltyGoal::OurGoal);
    EXPECT_FALSE(Shown(flow->GoalFx));
    EXPECT_EQ(P::ownGoal, 0);

    ASSERT_TRUE(NextTurn());
    TakeKick(Outcome::Miss);  // the opponents'
    ASSERT_TRUE(NextTurn());
    // A goal left waiting from before the kick (however it got there) is cleared by it.
    PaneltyGoal::OurGoal = true;
    TakeKick(Outcome::Miss);
    EXPECT_EQ(P::ownGoal, 0);
    EXPECT_EQ(flow->Score[1]->sprite, flow->fail);
    EXPECT_EQ(flow->Team1Score->text, "0");
}

// After the opponents' fifth kick nothing more is set up and no kick is taken, whatever is
// pressed: the five icons a side are all there are.
TEST_F(PenaltyFixture, NoKickAfterTheTenth) {
    Load();
    for (int k = 0; k < 10; ++k) {
        TakeKick(k % 2 == 0 ? Outcome::Goal : Outcome::Miss);
        if (k < 9) {
            ASSERT_TRUE(NextTurn());
        }
    }
    ASSERT_TRUE(flow->decided());
    for (int i = 0; i < 8; ++i) {
        PressShoot();
        flow->kickButtonPressed();
        flow->UserKick();
        flow->ChangeCameraAndBallPostion();
        RunSeconds(1.5f);
    }
    EXPECT_EQ(P::Count, 5);
    EXPECT_EQ(P::CountOponent, 5);
    EXPECT_FALSE(flow->kickUnderway());
    EXPECT_FALSE(flow->turnChangePending());
    EXPECT_EQ(ball->owner, nullptr);
    EXPECT_FALSE(ball->held());
    EXPECT_FALSE(Shown(flow->InputPanel));
    EXPECT_FALSE(Shown(flow->GoalkeeperInputPanel));
    // One end screen, opened once.
    int screens = 0;
    for (const UiCanvas* canvas : UiCanvas::ActiveCanvases()) {
        const std::string& name = canvas->gameObject()->name();
        if (name == "CollectCoins" || name == "matchendQuick") ++screens;
    }
    EXPECT_EQ(screens, 1);
}

// The kick's "action" goes on and off on the kicker who kicks, never on the other one.
TEST_F(PenaltyFixture, TheKicksActionIsTheKickersInTurn) {
    Load();
    Animator* user = flow->userKicker()->GetComponent<Animator>();
    Animator* opponent = flow->opponentKicker()->GetComponent<Animator>();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const bool userKick = flow->userTurn();
        Animator* kicker = userKick ? user : opponent;
        Animator* other = userKick ? opponent : user;
        if (userKick) {
            ASSERT_TRUE(UserKicks());
        } else {
            ASSERT_TRUE(RunUntil([&] { return flow->kickUnderway(); }, 6.0f));
        }
        EXPECT_TRUE(kicker->GetBool("action"));
        bool otherEver = false;
        const int count = P::Count + P::CountOponent;
        ASSERT_TRUE(RunUntil(
            [&] {
                otherEver = otherEver || other->GetBool("action");
                return P::Count + P::CountOponent == count + 1;
            },
            4.0f));
        EXPECT_FALSE(otherEver);
        EXPECT_FALSE(kicker->GetBool("action"));
        ASSERT_TRUE(NextTurn());
    }
}

// Restarting, from the pause screen or the end screen, is a new shootout at 0-0.
TEST_F(PenaltyFixture, ARestartStartsAtNilNil) {
    Load();
    TakeKick(Outcome::Goal);
    ASSERT_TRUE(NextTurn());
    TakeKick(Outcome::Goal);
    ASSERT_TRUE(NextTurn());
    ASSERT_EQ(P::ownGoal, 1);
    ASSERT_EQ(P::OpponentGoal, 1);

    HoldKey(Key::Escape, 1);
    UiButton* restart = ButtonOn("pauseMenu", "Restart");
    ASSERT_NE(restart, nullptr);
    // A new scene: a new listener, told by its object's id (the old one's memory may be
    // reused at once).
    const uint64_t first = flow->gameObject()->id();
    PressWithPointer(t, ui, *restart);
    ASSERT_TRUE(RunUntil([&] { return L::share && L::share->gameObject()->id() != first; }, 2.0f));
    flow = L::share;
    ball = flow->sphere;
    t.Frames(2);
    auto atNil = [&] {
        EXPECT_EQ(P::ownGoal, 0);
        EXPECT_EQ(P::OpponentGoal, 0);
        EXPECT_EQ(P::Count, 0);
        EXPECT_EQ(P::CountOponent, 0);
        EXPECT_FALSE(PaneltyGoal::OurGoal || PaneltyGoal::OponentGoal);
        EXPECT_EQ(flow->Team1Score->text, "0");
        EXPECT_EQ(flow->Team2Score->text, "0");
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(flow->userTurn());
    };
    atNil();

    // To the end, then the end screen's restart.
    for (int k = 0; k < 10; ++k) {
        TakeKick(k < 4 ? Outcome::Goal : Outcome::Miss);
        if (k < 9) {
            ASSERT_TRUE(NextTurn());
        }
    }
    ASSERT_TRUE(RunUntil([] { return GameObject::Find("matchendQuick") != nullptr; }, 5.0f));
    t.Frames(2);
    UiButton* again = ButtonOn("matchendQuick", "Restart");
    ASSERT_NE(again, nullptr);
    const uint64_t second = flow->gameObject()->id();
    PressWithPointer(t, ui, *again);
    ASSERT_TRUE(RunUntil([&] { return L::share && L::share->gameObject()->id() != second; }, 2.0f));
    flow = L::share;
    ball = flow->sphere;
    t.Frames(2);
    atNil();
    EXPECT_EQ(GameObject::Find("matchendQuick"), nullptr);
    TakeKick(Outcome::Goal);
    EXPECT_EQ(P::ownGoal, 1);

    // And the quit leaves for the main menu.
    for (int k = 1; k < 10; ++k) {
        ASSERT_TRUE(NextTurn());
        TakeKick(Outcome::Miss);
    }
    ASSERT_TRUE(RunUntil([] { return GameObject::Find("CollectCoins") != nullptr; }, 5.0f));
    t.Frames(2);
    PressWithPointer(t, ui, *ButtonOn("CollectCoins", "Collect"));
    ASSERT_NE(GameObject::Find("matchendQuick"), nullptr);
    t.Frames(2);
    PressWithPointer(t, ui, *ButtonOn("matchendQuick", "Quit"));
    ASSERT_TRUE(RunUntil([] { return GameObject::Find("MenuMarker") != nullptr; }, 2.0f));
}

// A scored kick hands over once: the turn change is set up once, and a kick taken as soon
// as its input is up is not undone by a second one.
TEST_F(PenaltyFixture, OneTurnChangeAtATime) {
    Load();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const bool userKick = flow->userTurn();
        TakeKick(Outcome::Miss);
        int scheduled = 0;
        bool was = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                const bool now = flow->turnChangePending();
                if (now && !was) ++scheduled;
                was = now;
                return ball->owner != nullptr;
            },
            6.0f));
        EXPECT_EQ(scheduled, 1);
        if (userKick) {
            // The keeper's choice made at once stays made up to the kick.
            HoldKey(Key::Left, 2);
            RunSeconds(4.0f);
            EXPECT_LT(flow->GoalkeeperDive.x, 0.0f);
        } else {
            // Kicked the frame the input is up: the ball flies on and the kick is scored once.
            ASSERT_TRUE(UserKicks());
            ASSERT_TRUE(RunUntil([&] { return flow->kickInFlight(); }, 2.0f));
            const int count = P::Count;
            RunSeconds(0.5f);
            EXPECT_FALSE(ball->held());
            ASSERT_TRUE(RunUntil([&] { return P::Count == count + 1; }, 2.0f));
            RunSeconds(2.5f);
            EXPECT_EQ(P::Count, count + 1);
            ASSERT_TRUE(NextTurn());
            TakeKick(Outcome::Goal);
            ++k;
            ASSERT_TRUE(NextTurn());
            continue;
        }
    }
}

// The kick keys, the KICK button and a swipe do nothing until the kick input is up, nor in
// the opponents' turn, whose kick comes when it comes.
TEST_F(PenaltyFixture, NoKickBeforeTheInputIsUp) {
    Load();
    ASSERT_TRUE(flow->userTurn());
    ASSERT_FALSE(Shown(flow->InputPanel));
    PressShoot();
    input.script().HoldGamepadButton(GamepadButton::A, input.script().FromNow(1));
    t.Frames(2);
    Drag(screenMiddle(), {300.0f, -100.0f});
    flow->UserKick();
    EXPECT_FALSE(flow->kickUnderway());
    EXPECT_TRUE(ball->held());
    ASSERT_TRUE(RunUntil([&] { return Shown(flow->InputPanel); }, 3.0f));
    PressShoot();
    EXPECT_TRUE(flow->kickUnderway());
    Steer(Outcome::Miss);
    ASSERT_TRUE(NextTurn());
    ASSERT_TRUE(flow->opponentTurn());
    const double turnStart = Time::time();
    PressShoot();
    flow->UserKick();
    EXPECT_FALSE(flow->kickUnderway());
    ASSERT_TRUE(RunUntil([&] { return flow->kickUnderway(); }, 6.0f));
    EXPECT_NEAR(Time::time() - turnStart, L::kOpponentKickDelay, 0.1);
}

}  // namespace
}  // namespace tl::test
