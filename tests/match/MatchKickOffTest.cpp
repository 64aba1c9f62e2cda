// The match scene's contract (tags, formations, links) and the kick-off: the arrangement,
// the user's taker waiting for pass or kick, the opponents' taker going after 3 s, the
// tutorial's first match.
#include <cmath>
#include <set>
#include <string>

#include "MatchScene.h"
#include "competitions/FlagScript.h"
#include "content/Flags.h"
#include "content/PitchGeometry.h"
#include "match/Corner_Script.h"
#include "match/FormationSlot.h"
#include "match/Goal.h"
#include "match/GoalIndicator.h"
#include "match/MatchFormations.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"

namespace tl::test {
namespace {

using G = PitchGeometry;

// Checks the loaded match scene and carries it through the kick-off. After Load the match waits in
// PREPARE_TO_KICK_OFF; a few frames place the players and give the ball to the taker, and then a
// key press by the user, or the opponents' own wait, leads to PLAYING. The scoredbylocal flag
// decides which side takes the kick-off, so a test that wants the opponents' one sets it before
// those frames run. The determinism test at the end does without the fixture and builds its own
// runtime, because it needs two complete matches from a chosen seed.
class MatchKickOff : public MatchScene {};

TEST_F(MatchKickOff, SceneHoldsEveryTaggedObjectThePlayReliesOn) {
    Load();
    // The keepers carry tags of their own, so each team tag covers the ten outfield players only.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("PlayerTeam1").size(), 10u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("OponentTeam").size(), 10u);
    for (const char* tag :
         {"MainCamera", "GoalKeeper", "GoalKeeper_Opponent", "Referee", "HUD", "HudButtonListener",
          "Ball", "ShadowBall", "PlayerSelected", "Goal_Trigger_Own", "Goal_Trigger_Opponent",
          "Corner_own", "Corner_opponent"}) {
        // Exactly one of each: a second object with the same tag would leave it open which one a
        // lookup by tag returns.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(tag).size(), 1u) << tag;
    }
    GameObject* cam = Tagged("MainCamera");
    EXPECT_EQ(cam->GetComponent<CoreGame>(), core);
    EXPECT_NE(cam->GetComponent<Camera>(), nullptr);
    EXPECT_EQ(core->players.size(), 10u);
    EXPECT_EQ(core->playerComponents.size(), 10u);
    EXPECT_EQ(core->opponentComponents.size(), 10u);

    // The user attacks the -z goal: its trigger is the opponents' and their keeper guards it.
    GameObject* attacked = Tagged("Goal_Trigger_Opponent");
    EXPECT_LT(attacked->transform().position().z, G::kGoalLineMinZ);
    EXPECT_EQ(attacked->GetComponent<Goal>()->goalKeeper, Tagged("GoalKeeper_Opponent"));
    EXPECT_EQ(Tagged("Goal_Trigger_Own")->GetComponent<Goal>()->goalKeeper, Tagged("GoalKeeper"));
    EXPECT_EQ(Tagged("Corner_opponent")->GetComponent<Corner_Script>()->goalKeeper,
              Tagged("GoalKeeper_Opponent"));
    // The pitch is centred on z = 1.5, not 0, which is why the two limits are not mirror images:
    // 45 and -42 both lie 43.5 from the centre.
    EXPECT_GT(Tagged("GoalKeeper")->transform().position().z, 45.0f);
    EXPECT_LT(Tagged("GoalKeeper_Opponent")->transform().position().z, -42.0f);
    EXPECT_EQ(core->goalTrigger2, attacked);
    EXPECT_NE(core->center, nullptr);
    EXPECT_NE(core->endPoint, nullptr);
    EXPECT_FLOAT_EQ(core->center->position().z, 1.5f);
}

TEST_F(MatchKickOff, FormationsAreTenPlacesWithRolesInTheRightHalves) {
    // No scene is loaded in this test, so the formations are registered here before they are
    // looked up by name.
    MatchFormations::RegisterAll();
    struct Case {
        const char* name;
        bool userSide;
        bool kickOff;
    };
    for (const Case& c : {Case{MatchFormations::kSet1PlayerTeamPositions, true, false},
                          Case{MatchFormations::kSet1OppnentTeamPositions, false, false},
                          Case{MatchFormations::kKickOffPlayerTeamPositions, true, true},
                          Case{MatchFormations::kKickOffOppnentTeamPositions, false, true},
                          Case{MatchFormations::kCornerKickPositionPlayers, true, false},
                          Case{MatchFormations::kCornerKickPositionOpponents, false, false}}) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<ObjectTemplate> tmpl = MatchFormations::Template(c.name);
        ASSERT_NE(tmpl, nullptr);
        GameObject* root = GameObject::Instantiate(*tmpl);
        ASSERT_EQ(root->transform().childCount(), MatchFormations::kSlots);
        std::set<int> roles;
        for (int i = 0; i < MatchFormations::kSlots; ++i) {
            Transform* slot = root->transform().GetChild(i);
            auto* s = slot->gameObject()->GetComponent<FormationSlot>();
            ASSERT_NE(s, nullptr);
            // The set drops repeated roles, so a size of 3 after ten slots means that exactly
            // three different roles occur in the formation.
            roles.insert(static_cast<int>(s->type));
            const Vec3 p = slot->position();
            EXPECT_TRUE(G::InsideField(p));
            // Only the kick-off shapes are held to their own half and kept out of the circle; the
            // open play and corner shapes just have to lie inside the field.
            if (c.kickOff) {
                // In its own half and out of the centre circle (the taker is moved to the ball).
                EXPECT_TRUE(c.userSide ? p.z > G::kCentreZ : p.z < G::kCentreZ) << i;
                EXPECT_GT(glm::distance(p, G::CentreMark()), G::kCentreCircleRadius) << i;
            }
        }
        EXPECT_EQ(roles.size(), 3u);  // defenders, midfielders and forwards
        // The order of the slots matters: player i is placed by slot i, and player 0, who receives
        // the user's kick-off, is expected to be an attacker.
        EXPECT_EQ(root->transform().GetChild(0)->gameObject()->GetComponent<FormationSlot>()->type,
                  TypePlayer::ATTACKER);
        GameObject::Destroy(root);
    }
    // An unknown name gives null, so callers can test for it.
    EXPECT_EQ(MatchFormations::Template("NoSuchFormation"), nullptr);
}

TEST_F(MatchKickOff, UsersKickOffIsArrangedAtTheCentreMark) {
    Load();
    // The arrangement is carried out by the frames after Load, so positions and states are read
    // only once these have run.
    t.Frames(3);
    EXPECT_EQ(core->state, InGameState::PREPARE_TO_KICK_OFF);
    // passed = first active, passer = the next one.
    EXPECT_EQ(core->passed, OwnPlayer(0));
    EXPECT_EQ(core->passer, OwnPlayer(1));
    EXPECT_EQ(core->passer->state, Player_State::KICK_OFFER);
    EXPECT_EQ(ball->owner, core->passer->gameObject());
    const Vec3 c = core->center->position();
    const Vec3 b = ball->transform().position();
    const Vec3 taker = core->passer->transform().position();
    const Vec3 receiver = core->passed->transform().position();
    EXPECT_NEAR(taker.x, b.x + 1.3f, 0.05f);
    EXPECT_NEAR(taker.z, c.z, 0.05f);
    EXPECT_NEAR(glm::distance(taker, receiver), 4.0f, 0.05f);
    EXPECT_LT(receiver.x, taker.x);  // ahead of the taker, who faces the ball
    // The rest stand where the user's kick-off formation puts them, homes from open play.
    const MatchFormations::Slot* shape =
        MatchFormations::Slots(MatchFormations::kKickOffPlayerTeamPositions);
    const MatchFormations::Slot* home =
        MatchFormations::Slots(MatchFormations::kSet1PlayerTeamPositions);
    // Starts at 2 because players 0 and 1 are the receiver and the taker, who have been moved from
    // their slots to the ball. The place on the pitch comes from the kick-off shape, but
    // initialPosition from the open play shape, so the two tables must keep the same player order.
    for (size_t i = 2; i < 10; ++i) {
        EXPECT_NEAR(glm::distance(OwnPlayer(i)->transform().position(), shape[i].position), 0.0f,
                    0.01f);
        EXPECT_EQ(OwnPlayer(i)->initialPosition, home[i].position);
        EXPECT_EQ(OwnPlayer(i)->state, Player_State::RESTING);
    }
    EXPECT_EQ(OwnPlayer(0)->type, TypePlayer::ATTACKER);
    EXPECT_FLOAT_EQ(OwnPlayer(0)->accelerationValue, 3.0f);
    // The same index has a different acceleration in each team, 2.0 for the user and 2.6 for the
    // opponents, so the values cannot be shared between the sides.
    EXPECT_FLOAT_EQ(OwnPlayer(9)->accelerationValue, 2.0f);
    EXPECT_FLOAT_EQ(OpponentPlayer(9)->accelerationValue, 2.6f);
    EXPECT_TRUE(core->goalIndicators->activeSelf());
}

// The next two wait on the footballer (Player): its KICK_OFFER state plays the ball.
TEST_F(MatchKickOff, UsersKickOffWaitsForPassOrKick) {
    for (Key key : {Key::Z, Key::X}) {
        SCOPED_TRACE(KeyName(key));
        Load();
        // Five seconds is longer than the 3 s after which the opponents' taker plays by himself,
        // which shows that the user's taker has no such time limit.
        t.Seconds(5.0f);
        EXPECT_EQ(core->state, InGameState::PREPARE_TO_KICK_OFF);
        EXPECT_EQ(core->passer->state, Player_State::KICK_OFFER);
        input.script().HoldKey(key, input.script().FromNow(3));
        const double took = RunUntil([&] { return core->state == InGameState::PLAYING; }, 2.0f);
        EXPECT_GE(took, 0.0) << "the taker never played the ball";
        EXPECT_FALSE(core->scoredbyvisiting);
        // Drops the scripted key, so that Z is not still held when the round for X begins and
        // plays the ball in its place.
        input.script().Clear();
    }
}

TEST_F(MatchKickOff, OpponentsKickOffThreeSecondsAfterTheirTakerIsReady) {
    Load();
    // Set before any further frame runs, because the arrangement reads these flags to choose the
    // side that kicks off.
    core->scoredbylocal = true;  // as after a goal by the user
    core->scoredbyvisiting = false;
    RunUntil([&] { return core->passer_opponent->state == Player_State::KICK_OFFER; }, 1.0f);
    EXPECT_EQ(ball->owner, core->passer_opponent->gameObject());
    EXPECT_EQ(core->passed_opponent->state, Player_State::RESTING);
    // Timing starts when the taker is ready, so the expected 3 s do not include the frames spent
    // on the arrangement.
    const double took = RunUntil([&] { return core->state == InGameState::PLAYING; }, 5.0f);
    EXPECT_NEAR(took, 3.0, 0.1);
}

TEST_F(MatchKickOff, GoalIndicatorMarksTheAttackedGoalWhileTheUserKicksOff) {
    Load();
    ASSERT_TRUE(core->goalIndicators->activeSelf());
    auto arrowShown = [](GameObject* indicator) {
        // Looks at the renderer of the child, since an indicator can be active while its arrow is
        // hidden.
        return indicator->GetComponent<GoalIndicator>()
            ->child->GetComponent<MeshRenderer>()
            ->visible;
    };
    Transform& group = core->goalIndicators->transform();
    GameObject* inOwnGoal = group.GetChild(0)->gameObject();       // end 1, +z
    GameObject* inAttackedGoal = group.GetChild(1)->gameObject();  // end 2, -z
    t.Seconds(0.6f);
    EXPECT_TRUE(arrowShown(inAttackedGoal));
    EXPECT_FALSE(arrowShown(inOwnGoal));
    t.Seconds(3.5f);  // 4 s after it came on the group goes; the kick-off brings it back
    EXPECT_TRUE(core->goalIndicators->activeSelf());
    // At 0.6 + 3.5 = 4.1 s the group has only just come back. It is active again, yet the arrow is
    // expected to be hidden at this point.
    EXPECT_FALSE(arrowShown(inAttackedGoal));
}

TEST_F(MatchKickOff, KickOffReleasesEveryoneIntoPlay) {
    Load();
    core->SetState(static_cast<int>(InGameState::KICK_OFF));
    // Raised after the state change on purpose: the kick-off step has to clear it, or the next
    // arrangement would take it for a new goal by the user.
    core->scoredbylocal = true;
    t.Frames(3);
    EXPECT_EQ(core->state, InGameState::PLAYING);
    EXPECT_FALSE(core->scoredbylocal);
    EXPECT_FALSE(core->scoredbyvisiting);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
}

TEST_F(MatchKickOff, FirstMatchStartsTheTutorialKickOff) {
    // With no matches played the scene goes into the tutorial instead of the normal kick-off. This
    // match is counted too, so the total checked at the end is 1.
    Load(/*matchesPlayed=*/0);
    EXPECT_EQ(core->state, InGameState::TRAINING_MODE);
    EXPECT_TRUE(GameConstants::TutorialOnHai);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);  // SetKickOffPositions put it back
    t.Frames(3);
    for (Player* p : core->opponentComponents) EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(core->passer->state, Player_State::KICK_OFFER);
    EXPECT_EQ(ball->owner, core->passer->gameObject());
    EXPECT_FALSE(core->scorerBarAndTime->activeSelf());
    EXPECT_EQ(GameConstants::totalNumberOfMatchesPlayed(), 1);
}

TEST_F(MatchKickOff, BothTeamsFlagsFlyWhereTheKickOffCameraSeesThem) {
    Flags::RegisterAll();
    Prefs::SetString(GameConstants::kMySelectedTeamKey, "Spain");
    Load();
    FlagScript* flags = FlagScript::share;
    ASSERT_NE(flags, nullptr);
    ASSERT_NE(flags->ownFlag, nullptr);
    ASSERT_NE(flags->OppFlag, nullptr);
    // Which opponent loading picks is not fixed here, so the expected image is built from the name
    // it left behind.
    const std::string opponent = ControllerScript::team2Name;
    EXPECT_EQ(flags->ownFlag->texture, Resources::Find<ImageData>("Flags/Spain"));
    EXPECT_EQ(flags->OppFlag->texture, Resources::Find<ImageData>("Flags/" + opponent));
    // Without this check the comparison above would also pass if the flag had no texture and the
    // lookup found no image.
    EXPECT_NE(flags->OppFlag->texture, nullptr);

    // Some cloth of each team inside the picture of the kick-off camera.
    const Camera* camera = Tagged("MainCamera")->GetComponent<Camera>();
    for (const char* side : {"OwnFlags", "OppFlags"}) {
        const MeshRenderer* cloth = GameObject::Find(side)->GetComponent<MeshRenderer>();
        int inView = 0;
        for (const Vec3& p : cloth->mesh->positions) {
            const Vec3 v = camera->WorldToViewportPoint(cloth->transform().TransformPoint(p),
                                                        16.0f / 9.0f);
            // Counts a cloth vertex when it lies in front of the camera and inside the picture,
            // which spans 0 to 1 both ways. A point at (0.5, 0.5, 10) adds 1, one at (1.2, 0.5,
            // 10) adds 0. The z test is needed because points behind the camera can also project
            // into that range.
            inView += v.z > 0.0f && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
        }
        EXPECT_GT(inView, 8) << side;
    }

    // Another opponent: the flags follow; and the holder is let go with its scene.
    ControllerScript::team2Name = "Brazil";
    flags->updateFlags();
    EXPECT_EQ(flags->OppFlag->texture, Resources::Find<ImageData>("Flags/Brazil"));
    GameObject::Destroy(flags->gameObject());
    t.Frames(1);
    EXPECT_EQ(FlagScript::share, nullptr);
}

TEST_F(MatchKickOff, CommandLineStartIsAQuickMatchWithTheSavedTeams) {
    Prefs::SetString(GameConstants::kMySelectedTeamKey, "Spain");
    Load();
    EXPECT_EQ(GameModeManager::mode, GameModeManager::GameMode::QUICK_MATCH);
    EXPECT_EQ(ControllerScript::team1Name, "Spain");
    EXPECT_FALSE(ControllerScript::team2Name.empty());
    EXPECT_EQ(core->state, InGameState::PREPARE_TO_KICK_OFF);
    // The teams must not wear the same uniform, or they could not be told apart on the pitch.
    EXPECT_NE(GameConstants::getUniformOpponent(), GameConstants::getUniform());
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

// A seeded match played headless for 20 s: the places of the ball and of every footballer.
std::vector<Vec3> PlaySeededMatch(uint64_t seed) {
    // The holders are static and outlive a runtime, so they are reset before and after each run;
    // otherwise the second match could start with objects of the first.
    MatchScene::ResetHolders();
    TestRuntime rt(seed);
    InputService input;
    PhysicsWorld world;
    AnimationSystem animation;
    rt.runtime().AddService(&input);
    rt.runtime().AddService(&world);
    rt.runtime().AddService(&animation);
    // One match already played keeps the scene out of the tutorial, in which the opponents are
    // inactive.
    Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);
    RegisterFootballMatchScene();
    SceneManager::LoadScene(FootballMatchScene::kName);
    rt.Frames(2);
    PressIntroPlay(rt);
    // The user's taker waits without limit, so without this key both runs would just compare
    // players standing at the kick-off.
    input.script().HoldKey(Key::Z, input.script().FromNow(3));  // the user kicks off
    rt.Seconds(20.0f);
    std::vector<Vec3> out;
    out.push_back(Ball::share->transform().position());
    for (GameObject* go : CoreGame::inGame->players) out.push_back(go->transform().position());
    for (GameObject* go : CoreGame::inGame->opponents) out.push_back(go->transform().position());
    rt.runtime().RemoveService(&input);
    MatchScene::ResetHolders();
    return out;
}

TEST(MatchDeterminism, SameSeedAndInputPlayTheSameMatch) {
    const std::vector<Vec3> a = PlaySeededMatch(5);
    const std::vector<Vec3> b = PlaySeededMatch(5);
    // One ball and ten players from each team make 21. The size is checked first, so two empty
    // results cannot count as equal.
    ASSERT_EQ(a.size(), 21u);
    // Compared without tolerance: a single step that differs between the runs is enough to fail,
    // however small the drift.
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace tl::test
