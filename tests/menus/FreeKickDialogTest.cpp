// The free-kick dialog in the real match: play stays frozen while it is open and each of
// its buttons thaws it; a free kick is given only early in the fouled footballer's action,
// and a red card sends the last toucher off and hands the ball to the opponents.
#include <string>

#include "EndScreensFixture.h"
#include "menus/FreeKickDialogListner.h"
#include "platform/Animator.h"

namespace tl::test {
namespace {

class FreeKickDialogTest : public EndScreensFixture {
protected:
    // The ball's last owner, `at` of the way through its current animation.
    Player* FouledAt(float at) {
        Player* fouled = OwnPlayer(3);
        ball->lastBallOwner = fouled->gameObject();
        const std::string state(fouled->animator->GetCurrentAnimatorStateInfo().name);
        fouled->animator->Play(state, at);
        return fouled;
    }

    void OpenDialog() {
        Open("FreeKickDialog");
        ASSERT_NE(GameObject::Find("FreeKickDialog"), nullptr);
    }
};

TEST_F(FreeKickDialogTest, PlayIsFrozenUntilAnyButtonIsPressed) {
    for (const char* button : {"FreeKick", "RedCard", "Close"}) {
        SCOPED_TRACE(button);
        LoadQuickMatch();
        PutBall(Vec3(0.0f, 0.11f, 5.0f), Vec3(0.0f, 0.0f, 6.0f));
        FouledAt(0.9f);  // too late for a free kick: play simply goes on after any button
        OpenDialog();
        EXPECT_EQ(Time::timeScale(), 0.0f);
        const float clock = ScorerTimeHUD::share->timeMatch;
        ExpectFrozen();

        Press("FreeKickDialog", button);
        EXPECT_EQ(GameObject::Find("FreeKickDialog"), nullptr);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        t.Frames(30);
        EXPECT_GT(ScorerTimeHUD::share->timeMatch, clock);
    }
}

TEST_F(FreeKickDialogTest, AFreeKickIsGivenOnlyEarlyInTheFouledAction) {
    for (float at : {0.2f, 0.8f}) {
        SCOPED_TRACE(at);
        LoadQuickMatch();
        GameConstants::SlideCheck = true;
        FouledAt(at);
        OpenDialog();
        Press("FreeKickDialog", "FreeKick", /*after=*/0);
        const bool given = at < FreeKickDialogListner::kLatestFoulTime;
        EXPECT_EQ(core->state == InGameState::FREE_KICK, given);
        EXPECT_EQ(GameConstants::SlideCheck, !given);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(FreeKickDialogTest, ARedCardSendsTheLastToucherOffAndGivesTheOpponentsTheBall) {
    LoadQuickMatch();
    GameObject* offender = OwnPlayer(4)->gameObject();
    core->lastTouched = offender;
    ASSERT_NE(core->passed_opponent, nullptr);
    OpenDialog();
    Press("FreeKickDialog", "RedCard", /*after=*/0);
    EXPECT_FALSE(offender->activeSelf());
    EXPECT_EQ(ball->owner, core->passed_opponent->gameObject());
    EXPECT_NE(core->state, InGameState::FREE_KICK);
}

TEST_F(FreeKickDialogTest, PlayingOnChangesNothing) {
    LoadQuickMatch();
    GameObject* lastTouched = OwnPlayer(4)->gameObject();
    core->lastTouched = lastTouched;
    FouledAt(0.1f);
    GameObject* owner = ball->owner;
    OpenDialog();
    Press("FreeKickDialog", "Close", /*after=*/0);
    EXPECT_TRUE(lastTouched->activeSelf());
    EXPECT_EQ(ball->owner, owner);
    EXPECT_NE(core->state, InGameState::FREE_KICK);
    EXPECT_TRUE(GameConstants::SlideCheck);
}

}  // namespace
}  // namespace tl::test
