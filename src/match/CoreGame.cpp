// CoreGame: the match controller's creation, first activation, per-step dispatch and the
// handlers of every match state, the formation placement, the goal sequence and the end.
//
// Sections: helpers | creation and start | the physics step | kick-off | goal sequence |
// tutorial and scripted states | periods and the end | breaks and change of ends |
// set pieces | restart helpers | corner and goal kick | throw-in | free kick
#include "match/CoreGame.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "audio/SoundEffectManager.h"
#include "camera/Camera_Script.h"
#include "content/PitchGeometry.h"
#include "controls/HudButtonListener.h"
#include "economy/AchievementManager.h"
#include "economy/GameConstants.h"
#include "footballers/GoalKeeper.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "match/ControllerScript.h"
#include "match/Corner_Script.h"
#include "match/FormationSlot.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "match/Goal.h"
#include "match/MatchFormations.h"
#include "match/MatchKits.h"
#include "match/ScorerTimeHUD.h"
#include "menus/EntranceSceneManager.h"
#include "menus/InstantiateMenuManager.h"
#include "platform/Animator.h"
#include "platform/BallPhysics.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "replay/ReplaySubManager.h"

namespace tl {

namespace {

using GameMode = GameModeManager::GameMode;
using KeeperState = GoalKeeper::GoalKeeper_State;

constexpr float kKickOffBallOffset = 1.5f;   // ball beside the centre mark, along +x
constexpr float kKickOffTakerGap = 1.3f;     // taker beside the ball, along +x
constexpr float kKickOffReceiverGap = 4.0f;  // receiver ahead of the taker
constexpr float kCelebrationRate = 0.6f;     // countdown speed: 4 / 0.6 = 6.7 s
// A closed statistics gate opens again once its timer has passed this many seconds; FixedUpdate
// runs one timer for the user's side and one for the opponents.
constexpr float kStatsGateSeconds = 2.0f;
constexpr float kSetPieceBallHeight = 0.18f;  // the ball on its spot at a corner
constexpr const char* kTutorialStartText = " Press Pass button to Start the game. ";

// Handlers call this on every physics step, so SetActive is reached only when the object's own
// flag differs. The test uses activeSelf, so an object under a hidden parent is still judged by
// its own flag. A null object is ignored, which lets a scene lack any of the HUD pieces.
void Show(GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void Show(const Ref<GameObject>& go, bool shown) {
    Show(go.get(), shown);
}

// Looks at the whole hierarchy, so a footballer under a switched-off parent counts as absent even
// if his own flag is on. A null pointer counts as absent too.
bool Active(const Player* p) {
    return p && p->gameObject()->activeInHierarchy();
}

// Turns `t` about the vertical axis to look at `target`; nothing when they coincide.
void FaceHorizontally(Transform& t, const Vec3& target) {
    Vec3 d = target - t.position();
    d.y = 0.0f;
    // The limit is on the squared length, so 1e-8 stands for a horizontal distance of 0.0001.
    // Below that there is no usable direction, and the old facing is kept.
    if (glm::dot(d, d) > 1e-8f) t.setForward(d);
}

// The ball rests on the ground at a point of the pitch.
Vec3 OnGround(const Vec3& p) {
    // The height of the point passed in is dropped. The ball's centre goes one radius above y = 0,
    // so its surface just touches a pitch at height zero.
    return {p.x, BallPhysics::kRadius, p.z};
}

float AccelerationFor(TypePlayer type, bool opponents) {
    switch (type) {
        case TypePlayer::ATTACKER:
            return 3.0f;
        case TypePlayer::MIDDLER:
            return opponents ? 2.8f : 2.5f;
        case TypePlayer::DEFENDER:
            return opponents ? 2.6f : 2.0f;
    }
    // Reached only by a type value outside the three cases; it gets the acceleration of a
    // midfielder on the user's side.
    return 2.5f;
}

// A formation found in the scene by tag, or else instantiated from its template.
GameObject* FindOrInstantiate(const char* tag, std::string_view templateName) {
    // An object already in the scene wins over the template. The result is null when neither
    // exists, and Slot passes that on as a missing place, so the placement loops stop without
    // moving anybody. Callers destroy the formation once its places have been copied.
    if (GameObject* go = GameObject::FindWithTag(tag)) return go;
    std::shared_ptr<ObjectTemplate> tmpl = MatchFormations::Template(templateName);
    return tmpl ? GameObject::Instantiate(*tmpl) : nullptr;
}

// Null means there is no such place, either because the formation is missing or because it has too
// few children. Only the upper bound is tested, so the index must not be negative; callers count
// up from 0.
Transform* Slot(GameObject* formation, int i) {
    if (!formation || i >= formation->transform().childCount()) return nullptr;
    return formation->transform().GetChild(i);
}

// The search includes inactive objects because several HUD pieces, such as the tutorial hints, are
// hidden for much of the match and must still be found to be shown later.
GameObject* FindHudObject(const char* name) {
    return GameObject::FindIncludingInactive(name);
}

}  // namespace

// ---- helpers ------------------------------------------------------------------------------

bool CoreGame::TrainingMode() const {
    return GameModeManager::mode == GameMode::TRAINING;
}

// Without a ball this gives the origin, so distance and facing calculations still have a point to
// work from.
Vec3 CoreGame::BallPosition() const {
    return sphere ? sphere->transform().position() : Vec3(0.0f);
}

// Reaches just the footballers in the two component lists; the keepers have their own state type
// and are set by SetKeepersResting. It overwrites the state of everyone listed, so a handler that
// gives a taker a special state must do so after this call.
void CoreGame::SetAllFootballers(int playerState) {
    const auto s = static_cast<Player_State>(playerState);
    for (Player* p : playerComponents) p->SetState(s);
    for (Player* p : opponentComponents) p->SetState(s);
}

void CoreGame::SetKeepersResting() {
    if (goalKeeperOwnScript) goalKeeperOwnScript->state = KeeperState::RESTING;
    if (goalKeeperOpponentScript) goalKeeperOpponentScript->state = KeeperState::RESTING;
}

void CoreGame::SetKeepersActive(bool active) {
    Show(goalKeeperOwn, active);
    Show(goalKeeperOpponent, active);
}

// Called again on each step while a kick-off is being prepared, which pins the ball to its place
// until play starts. It needs both a ball and a centre mark and otherwise leaves the ball alone.
void CoreGame::PlaceBallBesideCentre() {
    if (!sphere || !center) return;
    sphere->transform().setPosition(
        OnGround(center->position() + Vec3(kKickOffBallOffset, 0.0f, 0.0f)));
}

// Run at the start of every stoppage: kick-off preparation, breaks, full time, corners, goal
// kicks, throw-ins, free kicks and fouls. Some of those handlers repeat each step, so it has to
// tolerate being called many times for one stop.
void CoreGame::EndOfPlay() {
    hasShooted = false;  // a keeper must not dive at a shot from before the stop
    tally.Restart();
}

// Prefers the HUD clock, which carries seconds. Without it the whole minutes are converted, so
// minute 12 gives 720 and the seconds within the minute are lost.
float CoreGame::ClockSeconds() const {
    if (const ScorerTimeHUD* clock = ScorerTimeHUD::share) return clock->timeMatch;
    return static_cast<float>(gameTime) * 60.0f;
}

// ---- creation and start -------------------------------------------------------------------

void CoreGame::Awake() {
    // Publishes this controller for code that looks it up, such as the ball's pick-up trigger,
    // which does nothing while the pointer is null.
    inGame = this;
    GameConstants::ComingFromFootballScene = true;

    players = GameObject::FindGameObjectsWithTag("PlayerTeam1");
    opponents = GameObject::FindGameObjectsWithTag("OponentTeam");
    playerComponents.clear();
    opponentComponents.clear();
    for (GameObject* go : players) {
        if (Player* p = go->GetComponent<Player>()) playerComponents.push_back(p);
    }
    for (GameObject* go : opponents) {
        if (Player* p = go->GetComponent<Player>()) opponentComponents.push_back(p);
    }
    // Different sizes mean that at least one tagged object had no Player. The object lists are
    // then rebuilt from the component lists, so index i names the same footballer in both. This
    // comes before ApplyKits, so a footballer left out here is not dressed either.
    if (playerComponents.size() != players.size() ||
        opponentComponents.size() != opponents.size()) {
        Log::Warning("CoreGame: a footballer without a Player component is left out of play");
        // Keep the object lists in step with the component lists: everything indexes both.
        players.clear();
        opponents.clear();
        for (Player* p : playerComponents) players.push_back(p->gameObject());
        for (Player* p : opponentComponents) opponents.push_back(p->gameObject());
    }
    ApplyKits();

    // References already set are kept; the tags are just a fallback. The script pointers are
    // looked up afterwards in either case and stay null for a missing keeper, which later code
    // tests for.
    if (!goalKeeperOwn) goalKeeperOwn = GameObject::FindWithTag("GoalKeeper");
    if (!goalKeeperOpponent) goalKeeperOpponent = GameObject::FindWithTag("GoalKeeper_Opponent");
    goalKeeperOwnScript = goalKeeperOwn ? goalKeeperOwn->GetComponent<GoalKeeper>() : nullptr;
    goalKeeperOpponentScript =
        goalKeeperOpponent ? goalKeeperOpponent->GetComponent<GoalKeeper>() : nullptr;
    if (!sphere) {
        if (GameObject* b = GameObject::FindWithTag("Ball")) sphere = b->GetComponent<Ball>();
    }
    ReportMatchStart();
}

void CoreGame::ReportMatchStart() {
    InstantiateMenuManager* catalogue = InstantiateMenuManager::mInstance;
    if (!catalogue) return;
    switch (GameModeManager::mode) {
        case GameModeManager::GameMode::QUICK_MATCH:
            catalogue->ModeAnalytics("QuickMatches", "Started");
            break;
        case GameModeManager::GameMode::WORLDCUP:
        case GameModeManager::GameMode::QUARTERFINAL:
            // The match number sent is the sum of the group and knockout counters: 3 and 1 give
            // "Started 4".
            catalogue->SoccerCupAnalytics(
                "Started " +
                std::to_string(GameConstants::wcMatchNumber + GameConstants::wcknockoutMatch));
            break;
        case GameModeManager::GameMode::PENALTY:
            catalogue->ModeAnalytics("Penalties", "Started");
            break;
        default:
            break;
    }
}

void CoreGame::OnDestroy() {
    // Clears the pointer only if it still refers to this object. If another controller has
    // registered itself in the meantime, its registration survives the destruction of this one.
    if (inGame == this) inGame = nullptr;
}

void CoreGame::ApplyKits() {
    const int ownKit = GameConstants::getUniform();
    // After the walk-out the opponents play in the shirt they walked out in.
    int opponentKit = EntranceSceneManager::TakeOpponentShirt(ownKit);
    // A shirt number of 0 means that no walk-out shirt was handed over. The upper bound of the
    // draw is excluded, so it yields 1 to 10 and is repeated while it matches the user's kit: with
    // own kit 4, a drawn 4 is thrown away and a 7 is kept. The teams therefore differ whenever the
    // shirt is drawn here.
    if (opponentKit == 0) {
        opponentKit = Random::Range(1, 11);
        while (opponentKit == ownKit) opponentKit = Random::Range(1, 11);
    }
    GameConstants::setUniformOpponent(opponentKit);
    for (GameObject* go : players) MatchKits::Dress(*go, ownKit);
    for (GameObject* go : opponents) MatchKits::Dress(*go, opponentKit);
}

void CoreGame::OnEnable() {
    // Assigned only when something is found, so a referee reference that is already set is not
    // lost in a scene without the tag.
    if (GameObject* r = GameObject::FindWithTag("Referee")) referee = r;
    // The banner adverts are hidden here once the advertising hooks exist.
}

// Must run before Start chooses between the tutorial and a normal match, because both branches
// show and hide the objects gathered here. Pieces that are not found stay null and Show skips
// them. A sprite that cannot be loaded leaves the button picture as it is.
void CoreGame::CacheHudObjects() {
    hud_ = GameObject::FindWithTag("HUD");
    if (!scorerBarAndTime) scorerBarAndTime = FindHudObject("ScorerBarAndTime");
    if (!joystick) joystick = FindHudObject("Joystick");
    if (!joystickAnimation) joystickAnimation = FindHudObject("JoystickAnimation");
    HudObjects& h = hudObjects_;
    h.handPointerOnPassButton = FindHudObject("HandPointerOnPassButton");
    h.handPointerOnKickButton = FindHudObject("HandPointerOnKickButton");
    h.handPointerOnSprintButton = FindHudObject("HandPointerOnSprintButton");
    h.startTutorialText = FindHudObject("StartTutorialText");
    h.shootButtonInstruction = FindHudObject("ShootButtonInstruction");
    h.completeTutorialText = FindHudObject("CompleteTutorialText");
    h.tutorialDialog = FindHudObject("TutorialDialog");
    h.tutorialDialogText = FindHudObject("TutorialDialogText");
    h.kick = FindHudObject("Kick");
    h.sprint = FindHudObject("Sprint");
    if (GameObject* go = GameObject::FindWithTag("HudButtonListener")) {
        hbl_ = go->GetComponent<HudButtonListener>();
    }
    passSpriteImage_ = Resources::Find<ImageData>(passSprite);
    slideSpriteImage_ = Resources::Find<ImageData>(slideSprite);
}

// Prepares the match in a fixed order: HUD lookup, sounds, the choice between tutorial and normal
// kick-off, then home positions and kick-off places. The state chosen here is acted on by Dispatch
// in later physics steps, once the cut scene has ended.
void CoreGame::Start() {
    isHalfTime = false;
    GameConstants::headerPlayerCheck = false;
    cameraScript = GetComponent<Camera_Script>();
    CacheHudObjects();

    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) {
        sfx->stopMenuBackgroundSound();
        sfx->playMatchBackgroundSound();
        sfx->playWhislteSound();
    }
    gameTime = 0;

    const HudObjects& h = hudObjects_;
    // The tutorial runs when no match has been played yet or when its flag is still set from
    // before.
    if (GameConstants::totalNumberOfMatchesPlayed() <= 0 || GameConstants::TutorialOnHai) {
        Show(scorerBarAndTime, false);
        Show(h.handPointerOnPassButton, true);
        for (GameObject* go : {h.startTutorialText.get(), h.tutorialDialogText.get()}) {
            if (auto* text = go ? go->GetComponent<UiText>() : nullptr) {
                text->SetText(kTutorialStartText);
            }
        }
        Show(h.startTutorialText, true);
        Show(h.tutorialDialog, true);
        Show(joystick, false);
        Show(joystickAnimation, true);
        if (hbl_) hbl_->joystickThumbAnimation = true;  // the joystick step waits for it
        Time::setTimeScale(0.0f);  // SetKickOffPositions below sets it back to 1
        state = InGameState::TRAINING_MODE;
        tutorialMatch = true;
    } else {
        GameConstants::TutorialOnHai = false;
        Show(scorerBarAndTime, true);
        Show(joystick, true);
        for (GameObject* go :
             {joystickAnimation, h.startTutorialText.get(), h.shootButtonInstruction.get(),
              h.handPointerOnPassButton.get(), h.handPointerOnKickButton.get(),
              h.handPointerOnSprintButton.get()}) {
            Show(go, false);
        }
        state = InGameState::PREPARE_TO_KICK_OFF;
    }

    // Provisional pairs taken by list order. SetKickOffPositions below ends in ChooseKickOffRoles,
    // which sets all four again from the footballers who are active.
    passer = playerComponents.size() > 0 ? playerComponents[0] : nullptr;
    passed = playerComponents.size() > 1 ? playerComponents[1] : nullptr;
    passer_opponent = opponentComponents.size() > 0 ? opponentComponents[0] : nullptr;
    passed_opponent = opponentComponents.size() > 1 ? opponentComponents[1] : nullptr;

    // The first call records each footballer's home place, type and acceleration without moving
    // him; the second puts him on his kick-off place and turns him to the ball.
    SetInitialPositions();
    SetKickOffPositions();

    // Comes after the test on totalNumberOfMatchesPlayed above, so the current match is not yet
    // counted when the tutorial is chosen.
    GameConstants::recordAMatchPlay();
    // The keeper HandleGoalKick will use unless the pointer has been changed by then.
    goalKeeper = goalKeeperOwn;
}

// ---- the physics step ---------------------------------------------------------------------

void CoreGame::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();

    // Both gates work alike: while a flag is false its own timer grows, and once that exceeds 2 s
    // the flag turns true and the timer goes back to zero for the next closing. An open gate costs
    // nothing and its timer stands still.
    for (auto [open, time] : {std::pair{&gameStatsUpdate, &gameStatsUpdateTime},
                              std::pair{&gameStatsUpdateOpponent, &gameStatsUpdateTimeOpponent}}) {
        if (*open) continue;
        *time += dt;
        if (*time > kStatsGateSeconds) {
            *open = true;
            *time = 0.0f;
        }
    }

    GameObject* owner = sphere ? sphere->owner : nullptr;
    // Acts on changes of owner only. A loose ball is stored as null, so a footballer who loses the
    // ball and wins it back counts twice: owner A, then nobody, then A again gives two BallGained
    // calls. Without the comparison a gain would be reported on every step.
    if (owner != lastOwnerSeen_.get()) {
        lastOwnerSeen_ = owner;
        if (owner) {
            const bool keeper = owner == goalKeeperOwn || owner == goalKeeperOpponent;
            // The user's keeper has a tag of his own and is therefore compared by object; any
            // owner who is neither he nor a PlayerTeam1 footballer is booked for the visitors.
            const bool local = owner == goalKeeperOwn || owner->CompareTag("PlayerTeam1");
            tally.BallGained(local ? MatchTally::kLocal : MatchTally::kVisiting, keeper);
        }
    }
    if (owner) {
        // Whoever has the ball now, the last shot is over: a keeper must not dive at it
        // later.
        hasShooted = false;
        // Kept while the ball is loose, which is what lets the corner and throw-in handlers know
        // who sent it out. The footballer memory below leaves keepers out, so it still names the
        // last outfield player after a keeper has held the ball.
        lastTouched = owner;
        if (!owner->CompareTag("GoalKeeper") && !owner->CompareTag("GoalKeeper_Opponent")) {
            lastFootballer = owner;
        }
    }

    if (cameraScript) cameraScript->setEnabled(false);

    if (GameObject* hud = hud_.get(); hud && hud->activeInHierarchy()) {
        // The button passes only while a user footballer has the ball. With a loose ball, an
        // opponent or either keeper in possession it reads SLIDE. The text and sprite are written
        // only when they change.
        const bool pass = owner && owner->CompareTag("PlayerTeam1");
        if (passButtonHUDLabel) {
            const char* caption = pass ? "PASS" : "SLIDE";
            if (passButtonHUDLabel->text != caption) passButtonHUDLabel->SetText(caption);
        }
        if (passButtonHUDSprite) {
            const auto& sprite = pass ? passSpriteImage_ : slideSpriteImage_;
            if (sprite && passButtonHUDSprite->sprite != sprite)
                passButtonHUDSprite->sprite = sprite;
        }
    }

    // Nothing starts under the intro cut scene: no kick-off, no taker waiting to play.
    if (!isCutSceneEnd) return;

    // The dispatch gate: the line triggers hold the handlers for 2 s, a goal opens it.
    timeToChangeState -= dt;
    // The timer goes on falling below zero, so in normal play the handlers run on each step.
    // Setting it to 2 stops them for about two seconds, while the ownership memory, statistics
    // gates and button caption above carry on. A value of exactly zero still waits.
    if (timeToChangeState >= 0.0f) return;
    Dispatch();
}

// Runs one handler per physics step. A state set by a handler takes effect on the next step, so a
// ball over the goal line that turns out to be a goal kick spends one step in CORNER and is set up
// on the following one.
void CoreGame::Dispatch() {
    switch (state) {
        case InGameState::PLAYING:
            HandlePlaying();
            break;
        case InGameState::WAIT_PLAYING:
            HandleWaitPlaying();
            break;
        case InGameState::PREPARE_TO_KICK_OFF:
            HandlePrepareToKickOff();
            break;
        case InGameState::KICK_OFF:
            HandleKickOff();
            break;
        case InGameState::PRE_GOAL:
            HandlePreGoal();
            break;
        case InGameState::GOAL:
            HandleGoal();
            break;
        case InGameState::BREAK_TIME:
            HandleBreakTime();
            break;
        case InGameState::START_TIME:
            HandleStartTime();
            break;
        case InGameState::PANELTY_KICK:
            HandlePaneltyKick();
            break;
        case InGameState::TRAINING_MODE:
            HandleTrainingMode();
            break;
        case InGameState::TRAINING_MODE2:
            HandleTrainingMode2();
            break;
        case InGameState::GOAL_CELEBRATION_DELAY:
            HandleGoalCelebrationDelay();
            break;
        case InGameState::CORNER:
            HandleCorner();
            break;
        case InGameState::CORNER_CHASING:
            HandleCornerChasing();
            break;
        case InGameState::CORNER_DOING:
            HandleCornerDoing();
            break;
        case InGameState::CORNER_DOING_2:
            HandleCornerDoing2();
            break;
        case InGameState::CORNER_DONE:
            HandleCornerDone();
            break;
        case InGameState::GOAL_KICK:
            HandleGoalKick();
            break;
        case InGameState::GOAL_KICK_RUNNING:
            HandleGoalKickRunning();
            break;
        case InGameState::GOAL_KICK_KICKING:
            HandleGoalKickKicking();
            break;
        case InGameState::THROW_IN:
            HandleThrowIn();
            break;
        case InGameState::THROW_IN_CHASING:
            HandleThrowInChasing();
            break;
        case InGameState::THROW_IN_DOING:
            HandleThrowInDoing();
            break;
        case InGameState::THROW_IN_DONE:
            HandleThrowInDone();
            break;
        case InGameState::FREE_KICK:
            HandleFreeKick();
            break;
        // These states have nothing to do per step; the match stays in them until the state is set
        // from elsewhere.
        case InGameState::CAMERA_SHOW:
        case InGameState::TRAINING:
        case InGameState::TRAINING_FINISH:
        case InGameState::GAME_OVER:
            break;
    }
}

void CoreGame::HandlePlaying() {
    CheckPeriods();
    // HandleTrainingMode hides the opponents, and this brings them back once the tutorial flag has
    // dropped. Show tests the flag first, so repeating the loop each step does no further work for
    // those already visible.
    if (!GameConstants::TutorialOnHai) {
        for (GameObject* go : opponents) Show(go, true);
    }
}

void CoreGame::HandleWaitPlaying() {
    timeWaiting += Time::fixedDeltaTime();
    // A pause of just over 0.3 s before play resumes. The timer is put back to zero so that the
    // next wait has its full length.
    if (timeWaiting > 0.3f) {
        state = InGameState::PLAYING;
        timeWaiting = 0.0f;
    }
}

// ---- kick-off -----------------------------------------------------------------------------

void CoreGame::SetInitialPositions() {
    GameObject* own = GameObject::FindWithTag("InitialPlayersPositions");
    GameObject* other = GameObject::FindWithTag("InitialOpponentsPositions");
    if (!own) {
        // Markers 0 to 3 lie before half-time. From 4 on the two templates are exchanged, so each
        // team takes its home places from the shape the other one used, to match the change of
        // ends.
        const bool firstHalf = bFirstHalf < 4;
        own = FindOrInstantiate("InitialPlayersPositions",
                                firstHalf ? MatchFormations::kSet1PlayerTeamPositions
                                          : MatchFormations::kSet1OppnentTeamPositions);
        if (!other) {
            std::shared_ptr<ObjectTemplate> t =
                MatchFormations::Template(firstHalf ? MatchFormations::kSet1OppnentTeamPositions
                                                    : MatchFormations::kSet1PlayerTeamPositions);
            other = t ? GameObject::Instantiate(*t) : nullptr;
        }
    }
    if (!own || !other) Log::WarningOnce("CoreGame.initial", "CoreGame: no formation to place");

    auto place = [](const std::vector<Player*>& team, size_t count, GameObject* formation,
                    bool opponents) {
        // Place i belongs to footballer i, so the order of the formation's children matters. The
        // loop ends at the first missing place, and the remaining footballers keep their previous
        // home positions, types and accelerations.
        for (size_t i = 0; i < count && i < team.size(); ++i) {
            Transform* slot = Slot(formation, static_cast<int>(i));
            if (!slot) {
                Log::WarningOnce("CoreGame.slots", "CoreGame: a formation has too few places");
                return;
            }
            Player* p = team[i];
            p->initialPosition = p->originalPosition = slot->position();
            // A place without a FormationSlot leaves the footballer's type as it was. The
            // acceleration on the next line depends on the type and must therefore be set after
            // it.
            if (auto* s = slot->gameObject()->GetComponent<FormationSlot>()) p->type = s->type;
            p->accelerationValue = AccelerationFor(p->type, opponents);
        }
    };
    // The limit is clamped to zero before the cast, since a negative int turned into size_t would
    // become a huge count. It applies to the user's team; the opponents are placed in full.
    place(playerComponents, static_cast<size_t>(std::max(teamPlayersLimit, 0)), own, false);
    place(opponentComponents, opponentComponents.size(), other, true);
    // The positions have been copied by now, so the formations are no longer needed. No pointer to
    // a place may be kept beyond this point.
    GameObject::Destroy(own);
    GameObject::Destroy(other);
}

// Puts both teams on their kick-off places and chooses who takes it. It also restores normal time,
// which ends the freeze Start sets for the tutorial, and rewinds the countdown that the goal
// handlers run down.
void CoreGame::SetKickOffPositions() {
    Time::setTimeScale(1.0f);
    timeToKickOff = 4.0f;
    const bool firstHalf = bFirstHalf < 4;
    GameObject* own = FindOrInstantiate("KickOffPlayersPositions",
                                        firstHalf ? MatchFormations::kKickOffPlayerTeamPositions
                                                  : MatchFormations::kKickOffOppnentTeamPositions);
    GameObject* other = FindOrInstantiate("KickOffOpponentsPositions",
                                          firstHalf ? MatchFormations::kKickOffOppnentTeamPositions
                                                    : MatchFormations::kKickOffPlayerTeamPositions);
    const Vec3 ball = BallPosition();
    auto place = [&ball](const std::vector<Player*>& team, size_t count, GameObject* formation) {
        for (size_t i = 0; i < count && i < team.size(); ++i) {
            Transform* slot = Slot(formation, static_cast<int>(i));
            if (!slot) {
                Log::WarningOnce("CoreGame.slots", "CoreGame: a formation has too few places");
                return;
            }
            Transform& t = team[i]->transform();
            t.setPosition(slot->position());
            // The rotation stored in the formation is not used; each footballer is turned towards
            // the ball's current place instead.
            FaceHorizontally(t, ball);
            team[i]->SetState(Player_State::PREPARE_TO_KICK_OFF);
        }
    };
    place(playerComponents, static_cast<size_t>(std::max(teamPlayersLimit, 0)), own);
    place(opponentComponents, opponentComponents.size(), other);
    ChooseKickOffRoles();
    GameObject::Destroy(own);
    GameObject::Destroy(other);
}

// Picks the first active footballer of a team and the next active one whose object name differs.
// The second is null when there is nobody else, and both are null when no one is active. The two
// must be told apart by name, so footballers of one team need different names to be paired.
void CoreGame::ChooseKickOffRoles() {
    auto choose = [](const std::vector<Player*>& team, Player*& first, Player*& second) {
        Player* a = nullptr;
        for (Player* p : team) {
            if (Active(p)) {
                a = p;
                break;
            }
        }
        Player* b = nullptr;
        for (Player* p : team) {
            if (Active(p) && a && p->gameObject()->name() != a->gameObject()->name()) {
                b = p;
                break;
            }
        }
        first = a;
        second = b;
    };
    // With active lists A, B, C and X, Y this gives passed = A and passer = B for the user, but
    // passer_opponent = X and passed_opponent = Y for the other side. The user's kick-off is thus
    // taken by the second footballer and the opponents' by the first.
    choose(playerComponents, passed, passer);  // passed = first, passer = second
    choose(opponentComponents, passer_opponent, passed_opponent);
}

// Places the taker on the +x side of the ball, facing it, and the receiver straight ahead of him
// beyond the ball. With the centre at x = 0 the ball lies at 1.5; a gap of 1.3 puts the taker at
// 2.8, and 4.0 ahead puts the receiver at -1.2. Both keep their own height. Nothing happens
// without a taker or a ball.
void CoreGame::ArrangeKickOffTaker(Player* taker, Player* receiver, float takerGap,
                                   float receiverGap) {
    if (!taker || !sphere) return;
    const Vec3 ball = BallPosition();
    Transform& t = taker->transform();
    t.setPosition(Vec3(ball.x + takerGap, t.position().y, ball.z));
    FaceHorizontally(t, ball);
    if (receiver) {
        Transform& r = receiver->transform();
        // Uses the taker's forward direction, so he has to be turned to the ball before the
        // receiver's place is worked out.
        Vec3 ahead = t.position() + t.forward() * receiverGap;
        r.setPosition(Vec3(ahead.x, r.position().y, ahead.z));
        FaceHorizontally(r, ball);
    }
    taker->SetState(Player_State::KICK_OFFER);
    sphere->owner = taker->gameObject();
}

// Leaves the state as it is, so it runs again on each step until the kick-off is taken. Everything
// in it must bear repetition: it puts the ball, keepers and kick-off pair back in place each time.
void CoreGame::HandlePrepareToKickOff() {
    EndOfPlay();
    if (ReplaySubManager::share) ReplaySubManager::share->stopReplay();
    for (Player* p : playerComponents) p->celebCompleted = false;
    for (Player* p : opponentComponents) p->celebCompleted = false;
    isGoalScored = false;
    SetKeepersActive(true);
    if (!TrainingMode()) {
        Show(goalHud, false);
        Show(gameplayHud, true);
    }
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->stopGoalSound();

    for (GoalKeeper* k : {goalKeeperOwnScript, goalKeeperOpponentScript}) {
        if (!k) continue;
        k->transform().setPosition(k->initial_Position);
        k->state = KeeperState::RESTING;
    }
    // Everyone is put to rest first because ArrangeKickOffTaker then gives the taker his own
    // state; the other way round he would lose it.
    SetAllFootballers(static_cast<int>(Player_State::RESTING));
    PlaceBallBesideCentre();

    // The side that conceded kicks off. scoredbyvisiting therefore stands for a kick-off by the
    // user, and SetupGameAfterHalf sets the same flags to decide who starts a period although
    // nobody has scored.
    if (scoredbyvisiting) {
        // If either of the user's pair has become inactive, both teams are placed again, which
        // also chooses a new pair.
        if (!Active(passer) || !Active(passed)) SetKickOffPositions();
        ArrangeKickOffTaker(passer, passed, kKickOffTakerGap, kKickOffReceiverGap);
    }
    if (scoredbylocal) {
        ArrangeKickOffTaker(passer_opponent, passed_opponent, kKickOffTakerGap,
                            kKickOffReceiverGap);
        if (passed_opponent) passed_opponent->SetState(Player_State::RESTING);
    } else if (goalIndicators && !goalIndicators->activeSelf()) {
        goalIndicators->SetActive(true);
    }
    // A kinematic body does not react to forces, so the ball must be released here for the kick to
    // move it.
    if (sphere && sphere->rigidBody) sphere->rigidBody->setIsKinematic(false);
}

void CoreGame::HandleKickOff() {
    // The flags tell who kicked off and must be read before they are cleared at the end of the
    // method. If the user's side scored, the visitors kick off; in any other case it is the local
    // side.
    tally.KickedOff(scoredbylocal ? MatchTally::kVisiting : MatchTally::kLocal, ClockSeconds());
    for (const auto* team : {&playerComponents, &opponentComponents}) {
        for (Player* p : *team) {
            // The footballer in the middle of his pass is left alone, since a new state would take
            // him out of it; everyone else starts to move by himself.
            if (p->state != Player_State::PASSING) p->SetState(Player_State::MOVE_AUTOMATIC);
        }
    }
    SetKeepersResting();
    if (sphere && sphere->rigidBody) sphere->rigidBody->setDrag(0.5f);
    state = InGameState::PLAYING;
    scoredbylocal = scoredbyvisiting = false;
}

// ---- goal sequence ------------------------------------------------------------------------

void CoreGame::HandlePreGoal() {
    // Runs for a single step and then moves on to GOAL, so the victory run or the sad pose is
    // started once and not again on each step of the celebration.
    if (scoredbylocal) {
        for (Player* p : playerComponents) p->SetState(Player_State::VICTORY_RUN);
        for (Player* p : opponentComponents) p->SetState(Player_State::SAD);
    } else {
        for (Player* p : playerComponents) p->SetState(Player_State::SAD);
        // An own goal by the user's team leaves the opponents as they are.
        GameObject* last = sphere ? sphere->lastBallOwner : nullptr;
        if (last && last->CompareTag("OponentTeam")) {
            for (Player* p : opponentComponents) p->SetState(Player_State::VICTORY_RUN);
        }
    }
    state = InGameState::GOAL;
}

// The common end of both celebration states. The home positions are loaded again for the current
// half before the teams line up, and the state returns to the kick-off preparation, where the
// scoring flags still tell who starts.
void CoreGame::FinishCelebration() {
    timeToKickOff = 4.0f;
    state = InGameState::PREPARE_TO_KICK_OFF;
    add_shown = false;  // the goal-time advert is hidden here once it exists
    SetInitialPositions();
    SetKickOffPositions();
}

void CoreGame::HandleGoal() {
    if (!add_shown) add_shown = true;  // the goal-time advert is shown here once it exists
    if (GameConstants::TutorialOnHai) {
        for (GameObject* go :
             {hudObjects_.completeTutorialText.get(), hudObjects_.shootButtonInstruction.get(),
              hudObjects_.handPointerOnKickButton.get()}) {
            Show(go, false);
        }
        for (GameObject* go : opponents) Show(go, true);
        // The handler runs on every step of the celebration, so the flag makes sure that one
        // delayed call is waiting and not one per step. EnableScoreTimeHud clears it when it runs.
        if (!enableScoreTimeHudPending_) {
            enableScoreTimeHudPending_ = true;
            Invoke(3.0f, [this] { EnableScoreTimeHud(); });
        }
    }
    SetKeepersResting();
    // A replay due or showing holds the countdown; its end sets it to -40.
    if (!ReplaySubManager::HoldsKickOff()) timeToKickOff -= kCelebrationRate * Time::fixedDeltaTime();
    if (timeToKickOff < 0.0f) FinishCelebration();
}

void CoreGame::HandleGoalCelebrationDelay() {
    if (!add_shown) add_shown = true;
    timeToKickOff -= kCelebrationRate * Time::fixedDeltaTime();
    // No replay is considered here, and the limit lies lower than in HandleGoal: from 4 down to -5
    // at 0.6 per second takes 9 / 0.6 = 15 s.
    if (timeToKickOff < -5.0f) FinishCelebration();
}

void CoreGame::EnableScoreTimeHud() {
    enableScoreTimeHudPending_ = false;
    Show(scorerBarAndTime, true);
    Show(hudObjects_.sprint, true);
    // Ends the tutorial. From the next step in play HandlePlaying shows the opponents again, and
    // throw-ins and goal-line decisions follow the normal rules.
    GameConstants::TutorialOnHai = false;
    add_shown = false;
}

// ---- tutorial and scripted states ---------------------------------------------------------

void CoreGame::HandleTrainingMode() {
    // Set on each step, so the tutorial flag holds for as long as this state lasts. The ball is
    // pinned beside the centre mark and the opponents stay hidden meanwhile.
    GameConstants::TutorialOnHai = true;
    Show(hudObjects_.kick, false);
    Show(hudObjects_.sprint, false);
    PlaceBallBesideCentre();
    if (scoredbyvisiting) {
        if (!Active(passer) || !Active(passed)) SetKickOffPositions();
        ArrangeKickOffTaker(passer, passed, kKickOffTakerGap, kKickOffReceiverGap);
    }
    for (GameObject* go : opponents) Show(go, false);
}

void CoreGame::HandleTrainingMode2() {
    for (Player* p : opponentComponents) p->SetState(Player_State::RESTING);
}

void CoreGame::HandleStartTime() {
    SetAllFootballers(static_cast<int>(Player_State::WALK_IN_GROUND));
    if (sphere) {
        sphere->owner = nullptr;
        // The ball lies on the centre mark itself here, not 1.5 to the side as in the kick-off
        // preparation.
        if (center) sphere->transform().setPosition(OnGround(center->position()));
    }
}

void CoreGame::HandlePaneltyKick() {
    SetAllFootballers(static_cast<int>(Player_State::RESTING));
    if (!Active(passer) || !Active(passed)) SetKickOffPositions();
    // The same arrangement as a kick-off, but tighter: the taker stands 0.5 to the +x side of the
    // ball and the receiver 3.0 ahead of him, which is 2.5 beyond the ball.
    ArrangeKickOffTaker(passer, passed, 0.5f, 3.0f);
}

// ---- periods and the end ------------------------------------------------------------------

void CoreGame::CheckPeriods() {
    const int g = gameTime;
    // The sound belongs to the last minutes before half-time and before the end. The flag is set
    // only when the sound setting is on, so switching sound on inside the window still plays it.
    // It must be cleared between the halves for the second window to work.
    if (((g >= 26 && g <= 29) || (g >= 55 && g <= 59)) && !playedFinalSound &&
        ControllerScript::isSoundOn()) {
        playedFinalSound = true;
        if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playFinalTimeSound();
    }
    // Tested in this order within one step, so a clock already past several thresholds
    // (a career level that starts late) runs through every remaining period at once.
    // (The fourth test really is against minute 15: marker 3 is only reached at 30.)
    if (g >= 15 && bFirstHalf == 0) bFirstHalf = 1;
    // In a match from minute 0 the marker goes from 0 through 1 to 2 at minute 15, through 3 to 4
    // at 30 and to 5 at 45, with one break each time. A clock that starts at 46 passes all of
    // these within one step, calls StartBreak three times and ends at marker 5.
    if (g >= 15 && bFirstHalf == 1) {
        bFirstHalf = 2;
        StartBreak("1st period Time");
    }
    if (g >= 30 && bFirstHalf == 2) bFirstHalf = 3;
    if (g >= 15 && bFirstHalf == 3) {
        bFirstHalf = 4;
        StartBreak("Half Time");
    }
    if (g >= 45 && bFirstHalf == 4) {
        bFirstHalf = 5;
        StartBreak("3rd period Time");  // the period that just ended
    }
    // The flag drops before the match is finished, so later steps at minute 60 or beyond cannot
    // finish it a second time. ResumeAfterBreakWithoutSummary also reads it to tell the end of the
    // match from a break.
    if (g >= 60 && shouldDisplaySummary && bFirstHalf == 5) {
        shouldDisplaySummary = false;
        Prefs::SetInt(GameConstants::kScoreLocalKey, score_local);
        Prefs::SetInt(GameConstants::kScoreVisitKey, score_visiting);
        gamefinished();
    }
}

void CoreGame::showHudMenu(std::string_view text) {
    // Looks the listener up afresh at each call; without one the message is simply not shown.
    if (GameObject* go = GameObject::FindWithTag("HudButtonListener")) {
        if (auto* hbl = go->GetComponent<HudButtonListener>()) {
            hbl->showNotificationLabelForText(text, 1.0f);
        }
    }
}

// Books the result, then leaves the match in BREAK_TIME, where the footballers walk off until the
// end menu opens two seconds later. CheckPeriods calls it once, guarded by its summary flag, which
// matters because each call adds to the win counters.
void CoreGame::gamefinished() {
    EndOfPlay();
    showHudMenu("Time End");
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->stopFinalTimeSound();
    SetKeepersActive(false);

    if (score_local > score_visiting) {
        GameConstants::winner = Winner::PLAYER;
        ControllerScript::recordAMatchWon();
        // The run of wins in a row, which only a defeat ends.
        Prefs::SetInt(GameConstants::kContinounsMatchedWonKey,
                      Prefs::GetInt(GameConstants::kContinounsMatchedWonKey, 0) + 1);
        AchievementManager::CountWinTowardsLevel();
    } else if (score_local < score_visiting) {
        GameConstants::winner = Winner::AI;
        Prefs::SetInt(GameConstants::kContinounsMatchedWonKey, 0);
    } else {
        GameConstants::winner = Winner::DRAW;
        AchievementManager::UnlockAchievement(AchievementNames::DRAWAMATCH);
    }
    // Called for all three results, after the win, defeat or draw has been booked above.
    AchievementManager::CheckProgress();

    GameStatsScript::ownTeamGoals = score_local;
    GameStatsScript::otherTeamGoals = score_visiting;

    state = InGameState::BREAK_TIME;
    if (sphere) {
        sphere->owner = nullptr;
        if (center) sphere->transform().setPosition(OnGround(center->position()));
    }
    Invoke(2.0f, [this] { displayMatchEndMenu(); });
}

// Runs two seconds after the end. The HUD goes before the summary appears, and FixedUpdate tests
// for it on each step before touching the buttons.
void CoreGame::displayMatchEndMenu() {
    Show(referee, false);
    if (GameObject* hud = hud_.get()) GameObject::Destroy(hud);
    // The match summary screen leads on to the mode's end screens.
    if (auto summary = InstantiateMenuManager::Template("summaryMenu")) {
        GameObject::Instantiate(*summary);
    } else {
        Log::Info("CoreGame: match over " + std::to_string(score_local) + " - " +
                  std::to_string(score_visiting) + "; no summary screen to show");
    }
}

void CoreGame::HandleBreakTime() {
    SetAllFootballers(static_cast<int>(Player_State::WALK_OUT_GROUND));
    // Repeated on each step of the break, so anyone who picks the ball up while walking off loses
    // it again.
    if (sphere) sphere->owner = nullptr;
}

// Stops play at the end of a period. The state changes at once, so the footballers start to walk
// off, while the summary follows two seconds later through PlayHalfTimeAnimation.
void CoreGame::StartBreak(std::string_view text) {
    EndOfPlay();
    // The long whistle: a period is over.
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playLongWhistleSound();
    state = InGameState::BREAK_TIME;
    showHudMenu(text);
    GameConstants::isHalfTimeAnimationRunning = true;
    Invoke(2.0f, [this] { PlayHalfTimeAnimation(); });
}

void CoreGame::PlayHalfTimeAnimation() {
    GameStatsScript::ownTeamGoals = score_local;
    GameStatsScript::otherTeamGoals = score_visiting;
    // When a late clock runs through several periods in one step, each StartBreak queues its own
    // call. The first one to arrive clears the flag, so the summary opens once and the others just
    // store the goals again.
    if (GameConstants::isHalfTimeAnimationRunning) {
        GameConstants::isHalfTimeAnimationRunning = false;
        SetKeepersActive(false);
        // The summary screen's continue starts the next period; without the screen (a bare
        // match scene) play resumes by itself.
        if (auto summary = InstantiateMenuManager::Template("summaryMenu")) {
            GameObject::Instantiate(*summary);
        } else {
            ResumeAfterBreakWithoutSummary();
        }
    }
}

void CoreGame::ResumeAfterBreakWithoutSummary() {
    // What the summary screen does when it opens...
    playedFinalSound = false;
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->stopFinalTimeSound();
    state = InGameState::BREAK_TIME;
    Show(referee, false);
    // ...and, at a break (the screen counts everything before minute 50 as one), what its
    // continue does. At the end of the match the end screens take over instead.
    Invoke(kBreakStandInSeconds, [this] {
        // Tested when the delay is over and not when it is queued, since the match may have ended
        // in between; gamefinished is reached only after shouldDisplaySummary has been cleared.
        if (gameTime >= 50 || gameOver || !shouldDisplaySummary) return;
        // From now on HandleFreeKick falls back on the second free-kick spot when there is no foul
        // position.
        isHalfTime = true;
        SetupGameAfterHalf();
        Show(referee, true);
        if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playWhislteSound();
    });
}

// ---- breaks and change of ends ------------------------------------------------------------

void CoreGame::SetupGameAfterHalf() {
    SetKeepersActive(true);
    isGoalScored = false;
    state = InGameState::PREPARE_TO_KICK_OFF;
    // The ends change just once, at marker 4. After the first and third periods, markers 2 and 5,
    // the teams stay at their ends and the references are merely set again.
    if (bFirstHalf == 4) {
        setupTeamsAfterHalftimeGoalChange();
    } else {
        setupTeamsAfterQuatertimeGoalChange();
    }
    // Stored in the flags a goal would set: the user starts the second period (marker 2), the
    // opponents the third and fourth (markers 4 and 5).
    const bool opponentsKickOff = bFirstHalf >= 4;
    scoredbylocal = opponentsKickOff;
    scoredbyvisiting = !opponentsKickOff;
}

void CoreGame::setupTeamsAfterQuatertimeGoalChange() {
    for (GoalKeeper* k : {goalKeeperOwnScript, goalKeeperOpponentScript}) {
        if (!k) continue;
        Transform& t = k->transform();
        // The keeper goes back to his initial x and y but keeps his present z, and that point then
        // becomes both his initial and his rest position. HandlePrepareToKickOff later puts him
        // there.
        t.setPosition(Vec3(k->initial_Position.x, k->initial_Position.y, t.position().z));
        k->initial_Position = k->rest_Position = t.position();
    }
    auto* corner1 = cornerTrigger1 ? cornerTrigger1->GetComponent<Corner_Script>() : nullptr;
    auto* corner2 = cornerTrigger2 ? cornerTrigger2->GetComponent<Corner_Script>() : nullptr;
    auto* goal1 = goalTrigger1 ? goalTrigger1->GetComponent<Goal>() : nullptr;
    auto* goal2 = goalTrigger2 ? goalTrigger2->GetComponent<Goal>() : nullptr;
    if (corner1 && saquePorteria1) corner1->point_goalkick = &saquePorteria1->transform();
    if (corner2 && saquePorteria2) corner2->point_goalkick = &saquePorteria2->transform();
    // After the third period this repeats the assignment made at half-time, so triggers, tags and
    // keepers stay in agreement whichever of the two set-up methods ran last.
    const bool secondHalf = bFirstHalf >= 4;
    if (corner1) corner1->goalKeeper = secondHalf ? goalKeeperOpponent : goalKeeperOwn;
    if (corner2) corner2->goalKeeper = secondHalf ? goalKeeperOwn : goalKeeperOpponent;
    // Until half-time the user attacks end 2; afterwards end 1.
    GameObject* attackedGoal = secondHalf ? goalTrigger1 : goalTrigger2;
    GameObject* ownGoal = secondHalf ? goalTrigger2 : goalTrigger1;
    Goal* attacked = secondHalf ? goal1 : goal2;
    Goal* defended = secondHalf ? goal2 : goal1;
    if (attackedGoal) attackedGoal->setTag("Goal_Trigger_Opponent");
    if (attacked) attacked->goalKeeper = goalKeeperOpponent;
    if (ownGoal) ownGoal->setTag("Goal_Trigger_Own");
    if (defended) defended->goalKeeper = goalKeeperOwn;
    // HandleCorner reads these tags to tell a corner from a goal kick, so they have to follow the
    // ends. In the first half the line at end 2 is Corner_opponent; in the second it is the one at
    // end 1.
    GameObject* attackedLine = secondHalf ? cornerTrigger1 : cornerTrigger2;
    GameObject* ownLine = secondHalf ? cornerTrigger2 : cornerTrigger1;
    if (attackedLine) attackedLine->setTag("Corner_opponent");
    if (ownLine) ownLine->setTag("Corner_own");
    SetInitialPositions();
    SetKickOffPositions();
}

// Carries out the change of ends by moving or retagging everything tied to one: keepers, goal-kick
// spots, corner and goal triggers, goal positions and area triggers. Running it twice would undo
// the exchanges, so it must be called once per match, at marker 4.
void CoreGame::setupTeamsAfterHalftimeGoalChange() {
    for (GoalKeeper* k : {goalKeeperOwnScript, goalKeeperOpponentScript}) {
        if (!k) continue;
        Transform& t = k->transform();
        t.Rotate(Vec3(0.0f, 180.0f, 0.0f), Space::World);
        t.setPosition(Vec3(k->initial_Position.x, k->initial_Position.y, -t.position().z));
    }
    // The second half uses fixed depths, with the user's keeper at z = -42.85 and the opponents'
    // at 45.76. Both take x and y from the user's keeper, and the loop below moves them there.
    if (goalKeeperOwnScript) {
        const Vec3 p = goalKeeperOwnScript->transform().position();
        goalKeeperOwnScript->initial_Position = goalKeeperOwnScript->rest_Position =
            Vec3(p.x, p.y, -42.85f);
        if (goalKeeperOpponentScript) {
            goalKeeperOpponentScript->initial_Position = goalKeeperOpponentScript->rest_Position =
                Vec3(p.x, p.y, 45.76f);
        }
    }
    for (GoalKeeper* k : {goalKeeperOwnScript, goalKeeperOpponentScript}) {
        if (k) k->transform().setPosition(k->initial_Position);
    }

    auto* corner1 = cornerTrigger1 ? cornerTrigger1->GetComponent<Corner_Script>() : nullptr;
    auto* corner2 = cornerTrigger2 ? cornerTrigger2->GetComponent<Corner_Script>() : nullptr;
    if (saquePorteria1 && saquePorteria2) {
        Transform& a = saquePorteria1->transform();
        Transform& b = saquePorteria2->transform();
        const Vec3 pa = a.position();
        a.setPosition(b.position());
        b.setPosition(pa);
        a.Rotate(Vec3(0.0f, 180.0f, 0.0f), Space::World);
        b.Rotate(Vec3(0.0f, 180.0f, 0.0f), Space::World);
        // The two spots have just changed places, so each corner trigger takes the other marker.
        // If marker 1 stood at z = -40 and marker 2 at 40, marker 2 is now at -40, and corner 1,
        // which used marker 1, still gets the spot at -40. The half turns keep each marker facing
        // the pitch from its new end.
        if (corner1) corner1->point_goalkick = &b;
        if (corner2) corner2->point_goalkick = &a;
    }
    if (corner1 && corner2) {
        corner1->goalKeeper = goalKeeperOpponent;
        corner2->goalKeeper = goalKeeperOwn;
        std::swap(corner1->area, corner2->area);
    }
    if (cornerTrigger1) cornerTrigger1->setTag("Corner_opponent");
    if (cornerTrigger2) cornerTrigger2->setTag("Corner_own");
    auto swapPose = [](GameObject* x, GameObject* y, bool rotation) {
        if (!x || !y) return;
        // The pose of the first object is copied before it is overwritten; otherwise both would
        // end up in the same place. If either object is missing, neither moves.
        const Vec3 p = x->transform().position();
        const Quat q = x->transform().rotation();
        x->transform().setPosition(y->transform().position());
        y->transform().setPosition(p);
        if (rotation) {
            x->transform().setRotation(y->transform().rotation());
            y->transform().setRotation(q);
        }
    };
    // The objects move and the references to them stay. goalPosition2 is still the goal the user
    // attacks, as HandleCornerChasing expects, but it now stands at the other end.
    swapPose(goalPosition1, goalPosition2, true);
    swapPose(areaTrigger1, areaTrigger2, false);
    if (goalTrigger1) {
        goalTrigger1->setTag("Goal_Trigger_Opponent");
        if (auto* g = goalTrigger1->GetComponent<Goal>()) g->goalKeeper = goalKeeperOpponent;
    }
    if (goalTrigger2) {
        goalTrigger2->setTag("Goal_Trigger_Own");
        if (auto* g = goalTrigger2->GetComponent<Goal>()) g->goalKeeper = goalKeeperOwn;
    }
    // The marker is already 4 here, so both calls choose the exchanged formations of the second
    // half.
    SetInitialPositions();
    SetKickOffPositions();
}

// ---- set pieces ---------------------------------------------------------------------------

void CoreGame::SetCornerKickPositions() {
    GameObject* own =
        FindOrInstantiate("CornerKickPositionPlayers", MatchFormations::kCornerKickPositionPlayers);
    GameObject* other = FindOrInstantiate("CornerKickPositionOpponents",
                                          MatchFormations::kCornerKickPositionOpponents);
    if (!own || !other) Log::WarningOnce("CoreGame.corner", "CoreGame: no corner formation");
    // In the second period the sides take each other's corner shape although they have
    // not changed ends yet; the game has always played it so.
    if (bFirstHalf == 2) std::swap(own, other);
    const Vec3 ball = BallPosition();
    // Unlike at a kick-off, the limit holds for both teams; it is clamped for the same reason, as
    // a negative value must not become a huge count.
    const size_t limit = static_cast<size_t>(std::max(teamPlayersLimit, 0));
    for (auto [team, formation] :
         {std::pair{&playerComponents, own}, {&opponentComponents, other}}) {
        for (size_t i = 0; i < limit && i < team->size(); ++i) {
            Transform* slot = Slot(formation, static_cast<int>(i));
            if (!slot) break;
            Transform& t = (*team)[i]->transform();
            t.setPosition(slot->position());
            FaceHorizontally(t, ball);
            (*team)[i]->SetState(Player_State::PREPARE_TO_KICK_OFF);
        }
    }
    ChooseKickOffRoles();
    GameObject::Destroy(own);
    GameObject::Destroy(other);
}

GameObject* CoreGame::SearchPlayerNearBall(const std::vector<GameObject*>& team) const {
    return NearestMate(team, nullptr);
}

// ---- restart helpers ----------------------------------------------------------------------

GameObject* CoreGame::NearestMate(const std::vector<GameObject*>& team,
                                  const GameObject* self) const {
    // Distances are measured from the ball and not from the footballer passed as self, who is
    // merely left out. So the result is the team mate nearest to the ball. Inactive and
    // temporarily unselectable footballers are skipped, the first in the list wins a tie, and null
    // comes back when nobody is left.
    const Vec3 ball = BallPosition();
    GameObject* best = nullptr;
    // Also an upper limit: a footballer 1000 or more from the ball is not chosen.
    float bestDistance = 1000.0f;
    for (GameObject* go : team) {
        if (!go || go == self || !go->activeInHierarchy()) continue;
        const Player* p = go->GetComponent<Player>();
        if (p && p->temporallyUnselectable) continue;
        const float d = glm::distance(go->transform().position(), ball);
        if (d < bestDistance) {
            bestDistance = d;
            best = go;
        }
    }
    return best;
}

Player* CoreGame::Taker() const {
    // Null both when nobody was chosen and when the chosen object has no Player; the set-piece
    // handlers treat the two alike and go through NoTaker.
    return candidateToThrowIn ? candidateToThrowIn->GetComponent<Player>() : nullptr;
}

GoalKeeper* CoreGame::KeeperScript(const GameObject* keeper) const {
    if (!keeper) return nullptr;
    if (keeper == goalKeeperOwn) return goalKeeperOwnScript;
    if (keeper == goalKeeperOpponent) return goalKeeperOpponentScript;
    return keeper->GetComponent<GoalKeeper>();
}

void CoreGame::SetBallKinematic(bool kinematic) {
    // A kinematic ball ignores forces and stays on its spot during a set piece. Handlers repeat
    // this call on each step, so the body is touched only on a real change.
    Rigidbody* rb = sphere ? sphere->rigidBody : nullptr;
    if (rb && rb->isKinematic() != kinematic) rb->setIsKinematic(kinematic);
}

void CoreGame::SetBallHeight(float y) {
    if (!sphere) return;
    Vec3 p = sphere->transform().position();
    if (p.y == y) return;
    p.y = y;
    sphere->transform().setPosition(p);
}

void CoreGame::NoTaker(const char* restart) {
    Log::Warning(std::string("CoreGame: nobody to take the ") + restart + "; play goes on");
    // The ball may have been fixed for the set piece and would hang in place once play goes on, so
    // it is released before the state changes.
    SetBallKinematic(false);
    state = InGameState::PLAYING;
}

namespace {

// The user's stick turns a set-piece taker, 10 degrees per full deflection.
void TurnByStick(Transform& t, const Ball* ball) {
    const float h = ball ? ball->fHorizontal : 0.0f;
    if (h != 0.0f) t.Rotate(Vec3(0.0f, h * 10.0f, 0.0f), Space::World);
}

void SetBlendVal(Player* p, float value) {
    if (p && p->animator) p->animator->SetFloat("BlendVal", value);
}

bool ActionOn(const Player* p) {
    // False without a footballer or an animator, so the states that wait for the animation to end
    // move on and do not wait for ever.
    return p && p->animator && p->animator->GetBool("action");
}

}  // namespace

// ---- corner and goal kick -----------------------------------------------------------------

void CoreGame::HandleCorner() {
    EndOfPlay();
    // A keeper's touch counts for his side: the first footballer of it stands in for him.
    whoLastTouched = lastTouched;
    if (whoLastTouched && whoLastTouched->CompareTag("GoalKeeper_Opponent") && !TrainingMode()) {
        whoLastTouched = opponents.empty() ? nullptr : opponents.front();
    }
    if (whoLastTouched && whoLastTouched->CompareTag("GoalKeeper")) {
        whoLastTouched = players.empty() ? nullptr : players.front();
    }
    const bool userTouched = whoLastTouched && whoLastTouched->CompareTag("PlayerTeam1");
    const bool opponentTouched = whoLastTouched && whoLastTouched->CompareTag("OponentTeam");
    // A side that puts the ball over the line it attacks gives away a goal kick. The user touching
    // it last on a Corner_opponent line, or an opponent on a Corner_own line, leads there; a user
    // touch on Corner_own gives the opponents a corner. The tutorial has goal kicks only.
    const bool goalKick =
        (cornerTrigger && cornerTrigger->CompareTag("Corner_opponent") && userTouched) ||
        (cornerTrigger && cornerTrigger->CompareTag("Corner_own") && opponentTouched) ||
        GameConstants::TutorialOnHai;
    if (goalKick) {
        state = InGameState::GOAL_KICK;
        return;
    }

    SetAllFootballers(static_cast<int>(Player_State::RESTING));
    if (sphere) sphere->owner = nullptr;
    // An unknown last toucher leaves the corner to the user, and in training the user takes them
    // all.
    const bool opponentsTake = userTouched && !TrainingMode();
    candidateToThrowIn = SearchPlayerNearBall(opponentsTake ? opponents : players);
    Player* taker = Taker();
    if (!taker) {
        NoTaker("corner");
        return;
    }
    // This moves the taker along with the rest, so his place at the flag, his facing and his state
    // are set below and not before.
    SetCornerKickPositions();

    Transform& t = taker->transform();
    if (cornerSource) {
        const Vec3 spot = cornerSource->position();
        t.setPosition(Vec3(spot.x, t.position().y, spot.z));
    }
    if (candidateToThrowIn->CompareTag("PlayerTeam1")) {
        if (center) FaceHorizontally(t, center->position());
    } else if (GameObject* mate = NearestMate(opponents, candidateToThrowIn)) {
        FaceHorizontally(t, mate->transform().position());
    }
    TurnByStick(t, sphere);

    taker->SetState(Player_State::CORNER_KICK);
    SetBallKinematic(true);
    if (sphere && cornerSource) sphere->transform().setPosition(cornerSource->position());
    SetBlendVal(taker, 2.0f);
    state = InGameState::CORNER_CHASING;
}

// Waits for the kick at corners and at free kicks alike; FreeKickInfo tells them apart. The
// taker's state, facing and the fixed ball are renewed on each step, and the state is left when
// the user presses a button or the countdown of the other side runs out.
void CoreGame::HandleCornerChasing() {
    Player* taker = Taker();
    if (!taker) {
        NoTaker("corner");
        return;
    }
    Show(joystick, false);
    taker->stopAnimation("moving");
    taker->SetState(Player_State::CORNER_KICK);
    taker->checkingBestCandidateForHeader();

    Transform& t = taker->transform();
    if (GameConstants::FreeKickInfo) {
        // Towards the goal the taker's side attacks.
        GameObject* aim = taker->IsTeam1() ? goalPosition2 : taker->goalPosition;
        if (aim) FaceHorizontally(t, aim->transform().position());
    } else {
        // When no target for a header has been chosen, the taker aims at the keeper of the other
        // side.
        if (!headerPlayer) {
            headerPlayer =
                candidateToThrowIn->CompareTag("PlayerTeam1") ? goalKeeperOpponent : goalKeeperOwn;
        }
        if (headerPlayer) FaceHorizontally(t, headerPlayer->transform().position());
    }
    SetBallKinematic(true);

    // The user takes it when the last touch was not by one of his footballers, or is unknown.
    // HandleFreeKick sets whoLastTouched to suit this test. Training goes through the countdown
    // below.
    const bool userTakes =
        !(whoLastTouched && whoLastTouched->CompareTag("PlayerTeam1")) && !TrainingMode();
    if (userTakes) {
        // FixedUpdate has written PASS or SLIDE to this label earlier in the same step while the
        // HUD is visible, so the caption has to be put back on each step of the wait.
        if (passButtonHUDLabel && passButtonHUDLabel->text != "CORNER") {
            passButtonHUDLabel->SetText("CORNER");
        }
        SetBallHeight(kSetPieceBallHeight);
        if (sphere && (sphere->bPassButton || sphere->bShootButton)) {
            state = InGameState::CORNER_DOING;
        }
        return;
    }
    SetBallHeight(kSetPieceBallHeight);
    // A wait of about 2.1 s before the kick, rewound at once for the next one. The ball is freed
    // here already, whereas after a user's button press it stays fixed until HandleCornerDoing2
    // releases it.
    timeToSaqueopponentCorner -= Time::fixedDeltaTime();
    if (timeToSaqueopponentCorner < 0.0f) {
        timeToSaqueopponentCorner = 2.1f;
        SetBallKinematic(false);
        state = InGameState::CORNER_DOING;
    }
}

void CoreGame::HandleCornerDoing() {
    // Clearing the flag makes this run on the first step only. It hands the ball to the opponents'
    // taker, or on the user's side to inputPlayer, which HandleFreeKick has set to the taker.
    if (GameConstants::FreeKickInfo) {
        GameConstants::FreeKickInfo = false;
        if (sphere) {
            Player* taker = Taker();
            sphere->owner = taker && !taker->IsTeam1() ? taker->gameObject() : sphere->inputPlayer;
        }
    }
    Show(joystick, true);
    // A delay of 0.1 s before the kick animation, rewound for the next set piece. The joystick
    // hidden during the wait is shown again meanwhile.
    timeToCornerKick -= Time::fixedDeltaTime();
    if (timeToCornerKick <= 0.0f) {
        timeToCornerKick = 0.1f;
        if (Player* taker = Taker()) taker->playAnimation("action", 5.0f);
        state = InGameState::CORNER_DOING_2;
    }
}

void CoreGame::HandleCornerDoing2() {
    Player* taker = Taker();
    if (!taker || !taker->animator) {
        state = InGameState::CORNER_DONE;
        return;
    }
    Rigidbody* rb = sphere ? sphere->rigidBody : nullptr;
    // The ball stays fixed until the animation has run 42.5% of its length, so it does not leave
    // before the foot has swung.
    if (taker->animator->GetCurrentAnimatorStateInfo().normalizedTime >= 0.425f && rb &&
        rb->isKinematic()) {
        rb->setIsKinematic(false);
    }
    // The animation's own flag ends this state. A taker without an animator has already left
    // above, as there would be nothing to wait for.
    if (!ActionOn(taker)) state = InGameState::CORNER_DONE;
}

void CoreGame::HandleCornerDone() {
    if (Player* taker = Taker()) taker->SetState(Player_State::MOVE_AUTOMATIC);
    state = InGameState::PLAYING;
}

void CoreGame::HandleGoalKick() {
    EndOfPlay();
    GameObject* keeper = goalKeeper;
    if (!keeper && (goalKeeperOwn || goalKeeperOpponent)) {
        const Vec3 ball = BallPosition();
        auto distance = [&ball](const GameObject* k) {
            // A missing keeper counts as very far away, so the one who exists is chosen. This
            // search is needed only when no keeper has been named.
            return k ? glm::distance(k->transform().position(), ball) : 1e9f;
        };
        keeper = distance(goalKeeperOwn) < distance(goalKeeperOpponent) ? goalKeeperOwn
                                                                        : goalKeeperOpponent;
    }
    GoalKeeper* k = KeeperScript(keeper);
    if (!k) {
        Log::Warning("CoreGame: no keeper to take the goal kick; play goes on");
        SetBallKinematic(false);
        state = InGameState::PLAYING;
        return;
    }
    goalKeeper = keeper;
    goal_kick = keeper == goalKeeperOwn ? goal_kick_own : goal_kick_opponent;
    SetBallKinematic(true);
    Transform& t = k->transform();
    if (goal_kick) {
        const Vec3 spot = goal_kick->position();
        if (sphere) sphere->transform().setPosition(OnGround(spot));
        t.setRotation(goal_kick->rotation());
        // The rotation has to be set first, as the forward direction used here comes from it. The
        // keeper is put 0.1 ahead of the spot in that direction, at his own height.
        t.setPosition(Vec3(spot.x, t.position().y, spot.z) + t.forward() * 0.1f);
    }
    k->SetState(KeeperState::GOAL_KICK);
    SetAllFootballers(static_cast<int>(Player_State::GO_ORIGIN));
    if (sphere) sphere->owner = keeper;

    k->startNewAnimation("walk", 0.0f);
    // The upper bound is excluded, so this is 1 or 2; the number goes to the animator's blend
    // value and picks one of two kicks.
    RandomShoot = Random::Range(1, 3);
    const Vec3 p = t.position();
    t.setPosition(Vec3(BallPosition().x, p.y, p.z));
    if (k->animator) k->animator->SetFloat("Blend", static_cast<float>(RandomShoot));
    k->playAnimation("shoot");
    state = InGameState::GOAL_KICK_RUNNING;
}

void CoreGame::HandleGoalKickRunning() {
    if (GoalKeeper* k = KeeperScript(goalKeeper)) {
        Transform& t = k->transform();
        // Lasts one step. With a spot facing straight along z the keeper stood 0.1 ahead of the
        // ball, so a step of 1.5 back leaves him 1.4 behind it, within the limit of 2.0 that ends
        // his walk.
        t.setPosition(t.position() - t.forward() * 1.5f);
        if (glm::distance(t.position(), BallPosition()) <= 2.0f) k->stopAnimation("walk");
    }
    state = InGameState::GOAL_KICK_KICKING;
}

void CoreGame::HandleGoalKickKicking() {
    SetBallKinematic(false);
    GoalKeeper* k = KeeperScript(goalKeeper);
    // Play resumes when the kick animation has dropped its flag, or at once if there is no keeper
    // or animator to wait for.
    if (!k || !k->animator || !k->animator->GetBool("shoot")) state = InGameState::PLAYING;
}

// ---- throw-in -----------------------------------------------------------------------------

void CoreGame::HandleThrowIn() {
    EndOfPlay();
    whoLastTouched = lastTouched;
    if (GameConstants::TutorialOnHai) {
        // The tutorial's throw-ins are always the user's.
        whoLastTouched = passed_opponent ? passed_opponent->gameObject() : nullptr;
        if (HudButtonListener* h = hbl_.get(); h && h->passCount > 4) Show(h->Pass, true);
    }
    SetAllFootballers(static_cast<int>(Player_State::RESTING));
    if (sphere) sphere->owner = nullptr;

    const bool userSideTouched = whoLastTouched && (whoLastTouched->CompareTag("PlayerTeam1") ||
                                                    whoLastTouched->CompareTag("GoalKeeper"));
    const bool userThrows = !userSideTouched || GameConstants::TutorialOnHai || TrainingMode();
    candidateToThrowIn = SearchPlayerNearBall(userThrows ? players : opponents);
    Player* thrower = Taker();
    if (!thrower) {
        NoTaker("throw-in");
        return;
    }
    Transform& t = thrower->transform();
    // Only x and z come from the place where the ball went out; the thrower keeps his own height.
    t.setPosition(Vec3(positionSide.x, t.position().y, positionSide.z));
    thrower->ballInHand = true;
    const bool userSide = !userSideTouched || TrainingMode();
    if (GameObject* mate = NearestMate(userSide ? players : opponents, candidateToThrowIn)) {
        FaceHorizontally(t, mate->transform().position());
    }
    TurnByStick(t, sphere);

    thrower->SetState(Player_State::THROW_IN);
    SetBallKinematic(true);
    if (sphere) {
        // In his hands: the hand bone once the body has one, else the ball node.
        GameObject* hold = thrower->rightHandBone ? thrower->rightHandBone : thrower->nodeBall;
        sphere->transform().setPosition(hold ? hold->transform().position() : t.position());
    }
    SetBlendVal(thrower, 2.0f);
    state = InGameState::THROW_IN_CHASING;
}

void CoreGame::HandleThrowInChasing() {
    Player* thrower = Taker();
    if (!thrower) {
        NoTaker("throw-in");
        return;
    }
    // The ball is held right at his body, and with the capsule switched off the two cannot
    // collide.
    if (thrower->capsuleCollider && thrower->capsuleCollider->enabled()) {
        thrower->capsuleCollider->setEnabled(false);
    }
    Transform& t = thrower->transform();
    t.setPosition(Vec3(positionSide.x, t.position().y, positionSide.z));
    const bool userSideTouched = whoLastTouched && (whoLastTouched->CompareTag("PlayerTeam1") ||
                                                    whoLastTouched->CompareTag("GoalKeeper"));
    const bool userSide = !userSideTouched || TrainingMode();
    // Worked out again on each step, since another team mate may by now be the nearest to the
    // ball.
    if (GameObject* mate = NearestMate(userSide ? players : opponents, candidateToThrowIn)) {
        FaceHorizontally(t, mate->transform().position());
    }
    thrower->SetState(Player_State::THROW_IN);
    SetBallKinematic(true);

    float variant = 0.0f;
    if (!userSideTouched && !TrainingMode()) {
        if (passButtonHUDLabel && passButtonHUDLabel->text != "THROW") {
            passButtonHUDLabel->SetText("THROW");
        }
        // Returning here keeps the state, so the user has as long as he likes. The opponents, and
        // training, throw after a countdown that is rewound to 2.0 s.
        if (!sphere || !sphere->bPassButton) return;  // the user's throw waits for pass
        variant = 1.0f;
    } else {
        thrower->stopAnimation("moving");
        timeToSaqueopponent -= Time::fixedDeltaTime();
        if (timeToSaqueopponent >= 0.0f) return;
        timeToSaqueopponent = 2.0f;
        SetBallKinematic(true);
        variant = 0.0f;
    }
    // The side trigger asks for variant 2 once and is then cleared; otherwise the user's throw
    // plays variant 1 and the timed one variant 0.
    if (sideTrigger) {
        thrower->playAnimation("action", 2.0f);
        sideTrigger = false;
    } else {
        thrower->playAnimation("action", variant);
    }
    state = InGameState::THROW_IN_DOING;
}

void CoreGame::HandleThrowInDoing() {
    SetBallKinematic(false);
    if (!ActionOn(Taker())) state = InGameState::THROW_IN_DONE;
}

void CoreGame::HandleThrowInDone() {
    if (GameConstants::TutorialOnHai) {
        if (HudButtonListener* h = hbl_.get(); h && h->passCount > 3) Show(h->Pass, false);
    }
    sideTrigger = false;
    if (Player* thrower = Taker()) thrower->SetState(Player_State::MOVE_AUTOMATIC);
    state = InGameState::PLAYING;
}

// ---- free kick ----------------------------------------------------------------------------

void CoreGame::HandleFreeKick() {
    EndOfPlay();
    GameConstants::FreeKickInfo = true;
    freekickSource = isHalfTime ? freekickPosition2 : freekickPosition1;
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playWhislteSound();
    // The request is copied and cleared at once, so the next free kick belongs to the user unless
    // Foul asks otherwise. The local name hides the member list of the same name, hence the this->
    // further down.
    const bool opponents = freeKickForOpponents;
    freeKickForOpponents = false;
    // The side that did not commit the foul "touched last": the set piece is the other's.
    if (opponents) {
        whoLastTouched = passed ? passed->gameObject() : nullptr;
    } else {
        whoLastTouched = passed_opponent ? passed_opponent->gameObject() : nullptr;
    }
    SetAllFootballers(static_cast<int>(Player_State::RESTING));
    if (sphere) sphere->owner = nullptr;

    // Where the foul was, else the scene's free-kick spot.
    std::optional<Vec3> spot;
    if (hasFoulSpot) {
        spot = foulSpot;
    } else if (freekickSource) {
        spot = freekickSource->position();
    }
    hasFoulSpot = false;
    // The ball has to lie on the spot before the search for a taker and the line-up, because both
    // measure from it. It is put there once more below, when the body is kinematic.
    if (spot && sphere) sphere->transform().setPosition(*spot);

    candidateToThrowIn = SearchPlayerNearBall(opponents ? this->opponents : players);
    Player* taker = Taker();
    if (!taker) {
        // Left set, the flag would make the next corner be aimed and handed over like a free kick.
        GameConstants::FreeKickInfo = false;
        NoTaker("free kick");
        return;
    }
    SetCornerKickPositions();
    Transform& t = taker->transform();
    if (spot) t.setPosition(Vec3(spot->x, t.position().y, spot->z));
    if (center) FaceHorizontally(t, center->position());
    // The user kicks with the footballer standing over the ball.
    if (!opponents && sphere) sphere->inputPlayer = taker->gameObject();

    taker->SetState(Player_State::FREE_KICK_PLAYER);
    SetBallKinematic(true);
    if (sphere && spot) sphere->transform().setPosition(*spot);
    SetBlendVal(taker, 2.0f);
    state = InGameState::CORNER_CHASING;
}

void CoreGame::Foul(Player* offender, GameObject* fouled) {
    // Counts only in open play, so a second contact during a set piece or after a goal changes
    // nothing.
    if (!offender || !fouled || state != InGameState::PLAYING || isGoalScored) return;
    const bool userFouled = fouled->CompareTag("PlayerTeam1");
    tally.Foul(offender->IsTeam1() ? MatchTally::kLocal : MatchTally::kVisiting);
    lastTouched = offender->gameObject();

    // Inside the area the fouled side attacks, the kick moves back to the area's edge.
    using G = PitchGeometry;
    Vec3 at = fouled->transform().position();
    // Keeps the spot at least 1 inside the touch lines and goal lines, so the ball does not start
    // on or beyond them.
    at.x = std::clamp(at.x, G::kTouchLineMinX + 1.0f, G::kTouchLineMaxX - 1.0f);
    at.z = std::clamp(at.z, G::kGoalLineMinZ + 1.0f, G::kGoalLineMaxZ - 1.0f);
    Player* fouledPlayer = fouled->GetComponent<Player>();
    if (fouledPlayer && fouledPlayer->goalPosition) {
        const float goalZ = fouledPlayer->goalPosition->transform().position().z;
        const int end = G::EndAt(goalZ);
        const float line = G::GoalLineZ(end);
        const float out = G::Outward(end);
        // Multiplying by the outward sign makes one test serve both ends. Say the goal line is at
        // 50 with sign 1, and depth plus margin come to 17: the edge is at 33, and a foul at 40
        // gives 7, which is inside. At the other end the edge is -33, and -40 gives -7 times -1,
        // again 7. Only z is moved, so the kick keeps its distance from the side.
        const float edge = line - out * (G::kPenaltyAreaDepth + kFreeKickOutsideArea);
        const bool inArea = (at.z - edge) * out > 0.0f &&
                            std::fabs(at.x - G::kCentreX) < G::kPenaltyAreaHalfWidth;
        if (inArea) at.z = edge;
    }
    // Stored now because the fouled footballer may move before HandleFreeKick runs, which uses the
    // spot once and clears its flag.
    foulSpot = OnGround(at);
    hasFoulSpot = true;
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playWhislteSound();
    EndOfPlay();

    // A foul on anyone but a user footballer goes straight to the opponents' free kick, which
    // Dispatch sets up on its next run. The user's own case continues below, and without the
    // dialog the free kick is awarded directly.
    if (!userFouled) {
        freeKickForOpponents = true;
        state = InGameState::FREE_KICK;
        return;
    }
    // The user makes the call: free kick, red card or play on.
    if (auto dialog = InstantiateMenuManager::Template("FreeKickDialog")) {
        GameObject::Instantiate(*dialog);
    } else {
        AwardFreeKick();
    }
}

}  // namespace tl
