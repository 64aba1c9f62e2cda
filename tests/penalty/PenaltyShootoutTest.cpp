// The shootout's rules in the real scene: five kicks a side alternating with the user first
// and what the result pays and records; the kicks' formulas and how the user aims them
// (a swipe in UI units, the keys and the stick over the same range); the keepers' dives and
// depth; the swipe tutorial's gate; the opponents' kit; the pause screen.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PenaltyFixture.h"
#include "platform/Random.h"

namespace tl::test {
namespace {

const float kUserForwardZ = 15.0f * std::cos(glm::radians(218.17f));

GameObject* EndScreen() {
    if (GameObject* s = GameObject::Find("CollectCoins")) return s;
    return GameObject::Find("matchendQuick");
}

// ---- the shootout ---------------------------------------------------------------------------

TEST_F(PenaltyFixture, FiveKicksEachUserFirstAndTheResultPaysOnlyAWin) {
    struct Case {
        const char* user;      // the user's five kicks: G goal, - miss
        const char* opponent;  // the opponents' five
        Winner winner;
    };
    const Case cases[] = {
        {"GG-G-", "G--G-", Winner::PLAYER},
        {"G----", "GGG-G", Winner::AI},
        {"GGGGG", "GGGGG", Winner::DRAW},  // level after five each: no sudden death
        {"-----", "-----", Winner::DRAW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.opponent);
        Load();
        const int coins = GameConstants::getCoins();
        const int matchedWon = ControllerScript::totalNumberOfMatchesWon();
        const int matchesWon = GameConstants::totalNumberOfMatchesWon();
        const int played = GameConstants::totalNumberOfMatchesPlayed();
        std::string order;
        int u = 0, o = 0;
        while (!flow->decided()) {
            ASSERT_LT(order.size(), 10u) << "more than ten kicks";
            const bool user = flow->userTurn();
            order += user ? 'U' : 'O';
            const char result = user ? c.user[u++] : c.opponent[o++];
            TakeKick(result == 'G' ? Outcome::Goal : Outcome::Miss);
            // The kicker celebrates his goal or hangs his head, and the kick's icon bounces.
            t.Frames(2);
            Animator* kicker = (user ? flow->userKicker() : flow->opponentKicker())->GetComponent<Animator>();
            const char* reaction = result == 'G' ? "Celebration" : "Sad";
            EXPECT_TRUE(kicker->GetCurrentAnimatorStateInfo().IsName(reaction) ||
                        kicker->GetNextAnimatorStateInfo().IsName(reaction))
                << order.size();
            UiImage* icon = (user ? flow->Score : flow->ScoreOponent)[(user ? u : o) - 1];
            EXPECT_GT(icon->transform().localScale().x, 1.0f);
            if (!flow->decided()) {
                ASSERT_TRUE(NextTurn());
            }
        }
        EXPECT_EQ(order, "UOUOUOUOUO");
        const auto goals = [](const char* p) { return static_cast<int>(std::count(p, p + 5, 'G')); };
        EXPECT_EQ(P::ownGoal, goals(c.user));
        EXPECT_EQ(P::OpponentGoal, goals(c.opponent));
        EXPECT_EQ(GameStatsScript::ownTeamGoals, P::ownGoal);
        EXPECT_EQ(GameStatsScript::otherTeamGoals, P::OpponentGoal);
        EXPECT_EQ(flow->Team1Score->text, std::to_string(P::ownGoal));
        EXPECT_EQ(flow->Team2Score->text, std::to_string(P::OpponentGoal));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(flow->Score[i]->sprite, c.user[i] == 'G' ? flow->success : flow->fail) << i;
            EXPECT_EQ(flow->ScoreOponent[i]->sprite, c.opponent[i] == 'G' ? flow->success : flow->fail)
                << i;
        }
        EXPECT_EQ(GameConstants::winner, c.winner);
        EXPECT_FALSE(Shown(flow->HideCanvas));
        RunSeconds(1.0f);
        EXPECT_FLOAT_EQ(flow->ScoreOponent[4]->transform().localScale().x, 1.0f);  // settled

        ASSERT_TRUE(RunUntil([] { return EndScreen() != nullptr; }, 5.0f));
        const bool won = c.winner == Winner::PLAYER;
        EXPECT_EQ(GameObject::Find("CollectCoins") != nullptr, won);
        if (won) {
            t.Frames(2);
            UiButton* collect = ButtonOn("CollectCoins", "Collect");
            ASSERT_NE(collect, nullptr);
            PressWithPointer(t, ui, *collect);
            ASSERT_TRUE(RunUntil([] { return GameObject::Find("matchendQuick") != nullptr; }, 2.0f));
        }
        t.Frames(2);
        EXPECT_EQ(GameConstants::getCoins() - coins, won ? GameConstants::CoinsEarnQuickMatchWin : 0);
        EXPECT_EQ(ControllerScript::totalNumberOfMatchesWon() - matchedWon, won ? 1 : 0);
        EXPECT_EQ(GameConstants::totalNumberOfMatchesWon() - matchesWon, won ? 1 : 0);
        // A shootout is not a match played.
        EXPECT_EQ(GameConstants::totalNumberOfMatchesPlayed(), played);
    }
}

// ---- the user's kick ------------------------------------------------------------------------

// The user's kick: sideways 1 m/s for every 135 UI units of swipe to the side, whatever the
// window's size; lift 5 or 6 m/s; forward 15 x the kicker's facing. No swipe, straight.
TEST_F(PenaltyFixture, TheUsersKickFollowsTheSwipeInUiUnits) {
    Load();
    ASSERT_TRUE(UserKicks());  // the first kick, no swipe yet
    Vec3 v = KickVelocity();
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_TRUE(v.y == 5.0f || v.y == 6.0f) << v.y;
    EXPECT_NEAR(v.z, kUserForwardZ, 1e-3f);

    const glm::ivec2 screens[] = {{1280, 720}, {1920, 1080}, {1024, 768}};
    for (const glm::ivec2 size : screens) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        SetScreen(size.x, size.y);
        Load();
        ASSERT_TRUE(RunUntil([&] { return Shown(flow->InputPanel); }));
        // 405 units right (and up the screen, which does not aim): the release kicks.
        Drag(screenMiddle() - glm::vec2(200.0f * canvasScale(), 0.0f), {405.0f, -150.0f});
        ASSERT_TRUE(flow->kickUnderway());
        EXPECT_NEAR(flow->distance.x, 135.0f, 0.01f);
        v = KickVelocity();
        EXPECT_NEAR(v.x, -3.0f, 1e-3f);  // to the right of the screen: towards world -x
        EXPECT_NEAR(v.z, kUserForwardZ, 1e-3f);
    }
}

// The keys and the stick aim over exactly the range of a swipe, and the aiming ring shows
// where the kick crosses the goal line.
TEST_F(PenaltyFixture, KeysAndStickAimOverTheSwipesRangeAndTheRingShowsTheLine) {
    Load();
    flow->GoalKeeperOpponent->SetActive(false);  // nobody between the kick and the line
    ASSERT_TRUE(RunUntil([&] { return Shown(flow->InputPanel); }));
    HoldKey(Key::Right, 150);
    EXPECT_FLOAT_EQ(flow->distance.x, L::kMaxAim);
    HoldKey(Key::Left, 300);
    EXPECT_FLOAT_EQ(flow->distance.x, -L::kMaxAim);
    // Back towards the middle with the gamepad's stick, then its B.
    input.script().SetGamepadAxis(GamepadAxis::LeftX, 1.0f, input.script().FromNow(45));
    t.Frames(46);
    EXPECT_NEAR(flow->distance.x, -L::kMaxAim + L::kAimRate * 45.0f * kFrame, 0.5f);
    const GameObject* ring = GameObject::Find("AimTarget");
    ASSERT_TRUE(Shown(ring));
    const Vec3 aim = flow->AimPoint();
    EXPECT_NEAR(ring->transform().position().x, aim.x, 1e-4f);
    input.script().HoldGamepadButton(GamepadButton::B, input.script().FromNow(1));
    t.Frames(2);
    ASSERT_TRUE(flow->kickUnderway());
    EXPECT_FALSE(Shown(ring));
    ASSERT_TRUE(RunUntil([&] { return flow->kickInFlight(); }, 3.0f));
    ASSERT_TRUE(RunUntil([&] { return ball->transform().position().z < aim.z; }, 1.0f));
    EXPECT_NEAR(ball->transform().position().x, aim.x, 0.15f);
    ASSERT_TRUE(RunUntil([&] { return P::Count == 1; }, 2.0f));
    EXPECT_EQ(P::ownGoal, 1);

    // A swipe longer than the range stops where the keys stop.
    ASSERT_TRUE(NextTurn());
    TakeKick(Outcome::Miss);
    ASSERT_TRUE(NextTurn());
    ASSERT_TRUE(RunUntil([&] { return Shown(flow->InputPanel); }));
    Drag({ui.screenSize().x * 0.08f, ui.screenSize().y * 0.6f}, {1100.0f, -100.0f});
    ASSERT_TRUE(flow->kickUnderway());
    EXPECT_FLOAT_EQ(flow->distance.x, L::kMaxAim);
    EXPECT_NEAR(KickVelocity().x, -L::kMaxAim / 45.0f, 1e-3f);
}

// ---- the opponents' kick ------------------------------------------------------------------

// s = attack / 7 x p / q (p in [60, 70), q in [20, 30)); across -0.5 x the user's last swipe
// / s, lift 4 or 5, forward s x the kicker's facing, which is turned by [-2, 3] degrees or
// squared up to the goal.
TEST_F(PenaltyFixture, TheOpponentsKickFollowsItsFormula) {
    Load();
    ASSERT_TRUE(RunUntil([&] { return Shown(flow->InputPanel); }));
    Drag(screenMiddle() - glm::vec2(225.0f * canvasScale(), 0.0f), {450.0f, -150.0f});
    ASSERT_NEAR(flow->distance.x, 150.0f, 0.01f);
    Steer(Outcome::Miss);
    ASSERT_TRUE(RunUntil([&] { return P::Count == 1; }, 3.0f));
    for (int kick = 0; kick < 3; ++kick) {
        SCOPED_TRACE(kick);
        ASSERT_TRUE(NextTurn());
        if (flow->userTurn()) {
            // Kicked with the keys, so the last swipe stays the one above.
            ASSERT_TRUE(UserKicks());
            Steer(Outcome::Miss);
            ASSERT_TRUE(NextTurn());
        }
        ASSERT_TRUE(flow->opponentTurn());
        const Vec3 v = KickVelocity();
        const Transform& kicker = flow->opponentKicker()->transform();
        const float s = v.z / kicker.forward().z;
        const float attack = GameConstants::ENEMY_ATTACK_VALUE / 7.0f;
        EXPECT_GE(s, attack * 60.0f / 29.0f - 1e-3f);
        EXPECT_LE(s, attack * 69.0f / 20.0f + 1e-3f);
        EXPECT_NEAR(v.x, -0.5f * 150.0f / s, 1e-4f);
        EXPECT_TRUE(v.y == 4.0f || v.y == 5.0f) << v.y;
        const float yaw = glm::degrees(std::atan2(kicker.forward().x, kicker.forward().z));
        const Vec3 toGoal = Vec3(PenaltyScene::kGoalCentreX, 0.0f, PenaltyScene::kGoalLineZ) -
                            kicker.position();
        const float goalYaw = glm::degrees(std::atan2(toGoal.x, toGoal.z));
        const bool turned = yaw >= L::kOpponentKickerYaw - 2.001f && yaw <= L::kOpponentKickerYaw + 3.001f;
        EXPECT_TRUE(turned || std::abs(yaw - goalYaw) < 0.01f) << yaw;
        Steer(Outcome::Goal);
        ASSERT_TRUE(RunUntil([&] { return !flow->kickUnderway(); }, 3.0f));
    }
}

// ---- the keepers ------------------------------------------------------------------------------

// The user's keeper dives where the user sends him, with any input, and not at all without.
TEST_F(PenaltyFixture, TheUsersKeeperDivesOnlyWhereTheUserChooses) {
    enum How { kNothing, kLeftKey, kRightKey, kDragRight, kDragLeft, kStickLeft, kDownAfterLeft };
    struct Case {
        How how;
        int side;  // on the screen (the camera looks along +z: screen right is world +x)
    };
    const Case cases[] = {{kNothing, 0},  {kLeftKey, -1},  {kRightKey, 1},     {kDragRight, 1},
                          {kDragLeft, -1}, {kStickLeft, -1}, {kDownAfterLeft, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.how));
        Load();
        TakeKick(Outcome::Miss);
        ASSERT_TRUE(NextTurn());
        ASSERT_TRUE(Shown(flow->GoalkeeperInputPanel));
        switch (c.how) {
            case kNothing:
                break;
            case kLeftKey:
                HoldKey(Key::Left, 3);
                break;
            case kRightKey:
                HoldKey(Key::Right, 3);
                break;
            case kDragRight:
                Drag(screenMiddle(), {240.0f, 0.0f});
                break;
            case kDragLeft:
                Drag(screenMiddle(), {-240.0f, 0.0f});
                break;
            case kStickLeft:
                input.script().SetGamepadAxis(GamepadAxis::LeftX, -0.9f, input.script().FromNow(4));
                t.Frames(5);
                break;
            case kDownAfterLeft:
                HoldKey(Key::Left, 3);
                HoldKey(Key::Down, 3);
                break;
        }
        EXPECT_EQ(GameObject::Find("DiveArrow") != nullptr, c.side != 0);
        const float x0 = flow->GoalKeeperOwn->transform().position().x;
        EXPECT_FLOAT_EQ(x0, L::kOwnKeeperSpot.x);
        ASSERT_TRUE(RunUntil([&] { return flow->kickInFlight(); }, 6.0f));
        RunSeconds(1.0f);
        const float moved = flow->GoalKeeperOwn->transform().position().x - x0;
        if (c.side == 0) {
            EXPECT_NEAR(moved, 0.0f, 0.05f);
        } else {
            EXPECT_GT(moved * static_cast<float>(c.side), 0.8f);
        }
    }
}

// The opponents' keeper guesses at every kick: left (world -x as he faces +z) for a draw
// below 0, right above it.
TEST_F(PenaltyFixture, TheOpponentsKeeperDivesToTheSideHeGuessed) {
    Load();
    for (int kick = 0; kick < 5; ++kick) {
        SCOPED_TRACE(kick);
        if (kick > 0) {
            TakeKick(Outcome::Miss);  // the opponents'
            ASSERT_TRUE(NextTurn());
        }
        const float x0 = flow->GoalKeeperOpponent->transform().position().x;
        ASSERT_TRUE(UserKicks());
        const float guess = flow->randomGoalkeeperJump;
        EXPECT_GE(guess, -0.4f);
        EXPECT_LE(guess, 0.5f);
        ASSERT_TRUE(RunUntil([&] { return flow->kickInFlight(); }, 3.0f));
        RunSeconds(1.0f);
        const float moved = flow->GoalKeeperOpponent->transform().position().x - x0;
        EXPECT_GT(moved * (guess < 0.0f ? -1.0f : 1.0f), 0.8f) << guess;
        ASSERT_TRUE(RunUntil([&] { return !flow->kickUnderway(); }, 3.0f));
        ASSERT_TRUE(NextTurn());
    }
}

// Each keeper stands off his line by his side's defence, every time he is put back on it.
TEST_F(PenaltyFixture, TheKeepersStandAtTheirDefencesDepthEveryTurn) {
    struct Case {
        float playerDefence, enemyDefence;
        float ownZ, opponentZ;
    };
    const Case cases[] = {
        {10.0f, 60.0f, 49.9f, -49.4f},  // a weak user's keeper deeper in his goal
        {50.0f, 50.0f, 49.5f, -49.5f},  // 50 stands on the line
        {90.0f, 80.0f, 49.1f, -49.2f},
    };
    const float playerDefence = GameConstants::PLAYER_DEFENCE_VALUE;
    const float enemyDefence = GameConstants::ENEMY_DEFENCE_VALUE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerDefence);
        GameConstants::PLAYER_DEFENCE_VALUE = c.playerDefence;
        GameConstants::ENEMY_DEFENCE_VALUE = c.enemyDefence;
        Load();
        EXPECT_NEAR(flow->GoalKeeperOpponent->transform().position().z, c.opponentZ, 1e-4f);
        EXPECT_NEAR(flow->GoalKeeperOwn->transform().position().z, c.ownZ, 1e-4f);
        TakeKick(Outcome::Goal);
        ASSERT_TRUE(NextTurn());
        EXPECT_NEAR(flow->GoalKeeperOwn->transform().position().z, c.ownZ, 1e-4f);
        TakeKick(Outcome::Goal);
        ASSERT_TRUE(NextTurn());
        EXPECT_NEAR(flow->GoalKeeperOpponent->transform().position().z, c.opponentZ, 1e-4f);
    }
    GameConstants::PLAYER_DEFENCE_VALUE = playerDefence;
    GameConstants::ENEMY_DEFENCE_VALUE = enemyDefence;
}

// ---- the swipe tutorial -----------------------------------------------------------------------

// By shootouts started ("PaneltyPlayed"): the first two show "swipe right", the third
// "swipe left", later ones none, and the count only grows while a tutorial shows. The
// keeper's card comes with the first opponents' kick of the first shootout only.
TEST_F(PenaltyFixture, TheSwipeTutorialGoesByShootoutsStarted) {
    struct Case {
        int played;
        const char* message;  // "" for no tutorial
        int playedAfter;
        bool keeperCard;
    };
    const Case cases[] = {
        {0, "Swipe right", 1, true}, {1, "Swipe right", 2, false}, {2, "Swipe left", 3, false},
        {3, "", 3, false},           {9, "", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        Load(c.played);
        EXPECT_EQ(Prefs::GetInt(GameConstants::kPaneltyPlayedKey, 0), c.playedAfter);
        const bool shown = Shown(flow->tutorialScene);
        EXPECT_EQ(shown, c.message[0] != '\0');
        if (shown) {
            EXPECT_EQ(flow->tutorialMessage->text.rfind(c.message, 0), 0u);
        }
        ASSERT_TRUE(UserKicks());
        EXPECT_FALSE(Shown(flow->tutorialScene));  // the kick puts it away
        Steer(Outcome::Miss);
        ASSERT_TRUE(NextTurn());
        EXPECT_EQ(Shown(flow->GoalkeeperTutorial), c.keeperCard);
        if (c.keeperCard) {
            Drag(screenMiddle(), {-200.0f, 0.0f});  // the keeper's first swipe puts it away
            EXPECT_FALSE(Shown(flow->GoalkeeperTutorial));
        }
    }
}

// ---- the opponents' kit -------------------------------------------------------------------

TEST_F(PenaltyFixture, TheOpponentsWearOneOfTheFirstTenKitsNotTheUsers) {
    for (int kit : {1, 4, 10, 11, 12}) {
        for (int run = 0; run < 4; ++run) {
            SCOPED_TRACE(std::to_string(kit) + " / " + std::to_string(run));
            Random::InitState(static_cast<uint64_t>(kit * 10 + run));
            Prefs::SetInt(GameConstants::kKitKey, kit);
            Load();
            EXPECT_GE(flow->opponentMat, 1);
            EXPECT_LE(flow->opponentMat, 10);
            EXPECT_NE(flow->opponentMat, kit);
        }
    }
}

// ---- pause --------------------------------------------------------------------------------

TEST_F(PenaltyFixture, PauseFreezesTheShootoutAndItsQuitIsALoss) {
    Load();
    ASSERT_TRUE(RunUntil([&] { return Shown(flow->InputPanel); }));
    HoldKey(Key::Escape, 1);
    ASSERT_NE(GameObject::Find("pauseMenu"), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(Shown(flow->HideCanvas));
    HoldKey(Key::X, 1);  // no kick under the pause screen
    EXPECT_FALSE(flow->kickUnderway());
    HoldKey(Key::Escape, 1);
    t.Frames(2);
    EXPECT_EQ(GameObject::Find("pauseMenu"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown(flow->HideCanvas));

    // The pause button, then quit: asked, and answered, it counts as a loss.
    const int coins = GameConstants::getCoins();
    t.Frames(2);
    UiButton* pause = ButtonOn("PenaltyHud", "PauseButton");
    ASSERT_NE(pause, nullptr);
    PressWithPointer(t, ui, *pause);
    ASSERT_NE(GameObject::Find("pauseMenu"), nullptr);
    UiButton* quit = ButtonOn("pauseMenu", "Quit");
    ASSERT_NE(quit, nullptr);
    PressWithPointer(t, ui, *quit);
    UiButton* ok = ButtonOn("alertMenu", "OK");
    ASSERT_NE(ok, nullptr);
    PressWithPointer(t, ui, *ok);
    ASSERT_NE(GameObject::Find("matchendQuick"), nullptr);
    EXPECT_EQ(GameConstants::winner, Winner::AI);
    EXPECT_EQ(GameConstants::getCoins(), coins);
}

}  // namespace
}  // namespace tl::test
