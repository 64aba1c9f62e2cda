// Autopilot: a whole quick match played as the user through the input script.
#include "controls/Autopilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "ads/Advertising.h"
#include "ads/HouseAds.h"
#include "content/Balls.h"
#include "content/Kits.h"
#include "controls/SteeringFrame.h"
#include "economy/AchievementManager.h"
#include "economy/GameConstants.h"
#include "economy/StadiumManager.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/FootballMatchScene.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "match/ScorerTimeHUD.h"
#include "menus/EntranceScene.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuManager.h"
#include "menus/StartupScenes.h"
#include "platform/GameObject.h"
#include "platform/InputService.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiRect.h"
#include "platform/UiService.h"
#include "replay/ReplaySubManager.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using Span = InputScript::Span;

// How long a screen is looked at before its button is pressed, real seconds: long enough
// for its layout and opening animations, short enough not to stretch a headless run.
constexpr float kScreenReadTime = 0.6f;
// The user's restarts wait for the pass button; it is pressed again at this interval.
constexpr float kRestartPressInterval = 1.2f;
constexpr float kShootRange = 24.0f;       // metres from the aim point a shot is tried
constexpr float kTackleRange = 1.8f;       // a slide is tried this close to the ball carrier
constexpr float kPressureRange = 3.0f;     // an opponent this close makes a pass worth it
constexpr float kSprintDistance = 7.0f;    // sprint to a ball farther than this
// A match of the longest setting takes about 15 minutes of game time; one that has not
// ended after twice that is stuck, and the autopilot stops rather than run for ever.
constexpr double kGiveUpSeconds = 30.0 * 60.0;

// The states a restart passes through; entering a family from outside counts one.
enum Family { kOpenPlay = 0, kCorner, kGoalKick, kThrowIn, kFreeKick };

int FamilyOf(InGameState s) {
    switch (s) {
        case InGameState::CORNER_CHASING:
        case InGameState::CORNER_DOING:
        case InGameState::CORNER_DOING_2:
        case InGameState::CORNER_DONE:
            return kCorner;
        case InGameState::GOAL_KICK:
        case InGameState::GOAL_KICK_RUNNING:
        case InGameState::GOAL_KICK_KICKING:
            return kGoalKick;
        case InGameState::THROW_IN:
        case InGameState::THROW_IN_CHASING:
        case InGameState::THROW_IN_DOING:
        case InGameState::THROW_IN_DONE:
            return kThrowIn;
        case InGameState::FREE_KICK:
            return kFreeKick;
        default:
            return kOpenPlay;
    }
}

Vec3 Flat(Vec3 v) {
    v.y = 0.0f;
    return v;
}

float FlatDistance(Vec3 a, Vec3 b) {
    return glm::length(Flat(a - b));
}

// The clock as its label shows it, "60:00".
std::string ClockLabel() {
    const ScorerTimeHUD* clock = ScorerTimeHUD::share;
    char label[16];
    std::snprintf(label, sizeof label, "%02d:%02d", clock ? clock->minutes : 0,
                  clock ? clock->seconds : 0);
    return label;
}

int GoalMinute() {
    // Football counts the minute being played: 0:30 is the 1st minute, 14:10 the 15th; a
    // goal as the clock stands on a period's last second still belongs to that period.
    const ScorerTimeHUD* clock = ScorerTimeHUD::share;
    if (!clock) return std::max(1, CoreGame::gameTime + 1);
    return std::max(1, static_cast<int>(std::ceil(clock->timeMatch / 60.0f)));
}

// Screens the autopilot answers, topmost first, with the button it presses.
struct ScreenButton {
    const char* root;
    const char* button;
};
constexpr ScreenButton kScreens[] = {
    {"ReplayRatingMenu", "RateNow"},  // after the first replay watched to its end
    {"rateMenu", "Close"},
    {"CollectCoins", "Collect"},
    {"matchendQuick", "Continue"},
    {"summaryMenu", "Continue"},
    {"FreeKickDialog", "FreeKick"},  // brought down: take the free kick
    {"CutSceneButton", "CutSceneButton"},  // the intro cut scene: Play
};

// The quick match: from the welcome screen through the modes, the versus screen (its start
// waits for the roulette), the line-up, kit, ball and stadium screens to the kick-off, and
// back on the main menu after the end screens. The first run's team choice and the
// stand-ins of screens still to come lead back to the main menu.
AutopilotPlan QuickPlan() {
    AutopilotPlan plan;
    plan.mode = "QUICK_MATCH";
    plan.toMatch = AutopilotPlan::MatchSetUp("QuickMatch");
    return plan;
}

std::map<std::string, std::function<AutopilotPlan()>>& Plans() {
    static std::map<std::string, std::function<AutopilotPlan()>> plans{{"quick", QuickPlan}};
    return plans;
}

// Real seconds a menu screen may stay up, its button pressed again and again, before the
// run counts as stuck there.
constexpr float kStuckSeconds = 30.0f;

const char* WinnerName(Winner w) {
    switch (w) {
        case Winner::PLAYER:
            return "PLAYER";
        case Winner::AI:
            return "AI";
        case Winner::DRAW:
            return "DRAW";
    }
    return "DRAW";
}

double WallNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::vector<AutopilotPlan::Step> AutopilotPlan::ThenSetUp(std::vector<Step> first) {
    for (Step step : std::initializer_list<Step>{
             {"versusMenu", "Start"},
             {"PlayerLineUpMenu3d", "Next"},
             {"uniformSelection", "Next"},
             {"ballSelectionMenu", "Next"},
             {"StadiumSelectionMenu", "Next"},
             {"gymMenu", "Back"},
             {"teamSelection", "Back"},
         }) {
        first.push_back(std::move(step));
    }
    return first;
}

std::vector<AutopilotPlan::Step> AutopilotPlan::MatchSetUp(const std::string& modeButton) {
    return ThenSetUp({{"welcomeMenu", "Play"}, {"mainMenu", modeButton}});
}

// ---- report -----------------------------------------------------------------------------

bool AutopilotReport::StraightFromOwnKickOff(const Goal& g) const {
    const MatchTally::KickOff* last = nullptr;
    for (const MatchTally::KickOff& k : tally.kickOffs) {
        if (k.clockSeconds <= static_cast<float>(g.second)) last = &k;
    }
    const int side = g.local ? MatchTally::kLocal : MatchTally::kVisiting;
    return last && last->side == side && static_cast<float>(g.second) - last->clockSeconds <= 60.0f;
}

std::string AutopilotReport::ToJson() const {
    if (!replaced.empty()) {
        nlohmann::ordered_json own = nlohmann::ordered_json::parse(replaced, nullptr, false);
        if (own.is_object()) {
            own["screens"] = screens;
            own["splash_seen"] = splashSeen;
            own["walk_outs"] = walkOuts;
            own["achievements"] = achievements;
            own["player_level"] = playerLevel;
            if (adsInterstitials >= 0) {
                own["ads"] = {{"interstitials", adsInterstitials}, {"rewards", adsRewards}};
            }
            if (!stuckOn.empty()) own["stuck_on"] = stuckOn;
            return own.dump(2);
        }
    }
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["mode"] = mode;
    j["team1"] = team1;
    j["team2"] = team2;
    j["score"] = {scoreUser, scoreOpponents};
    j["clock"] = clock;
    j["winner"] = winner;
    j["coins_before"] = coinsBefore;
    j["coins_after"] = coinsAfter;
    j["restarts"] = {{"corner", corners},
                     {"goal_kick", goalKicks},
                     {"throw_in", throwIns},
                     {"free_kick", freeKicks}};
    auto perSide = [](const std::array<int, 2>& n) {
        return nlohmann::ordered_json{{"local", n[MatchTally::kLocal]},
                                      {"visiting", n[MatchTally::kVisiting]}};
    };
    j["shots"] = perSide(tally.shots);
    j["shots_on_target"] = perSide(tally.shotsOnTarget);
    j["saves"] = perSide(tally.saves);
    j["passes"] = perSide(tally.passes);
    j["passes_completed"] = perSide(tally.passesCompleted);
    j["fouls"] = perSide(tally.fouls);
    j["longest_still_ball"] = std::round(longestStillBall * 10.0) / 10.0;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Goal& g : goals) {
        list.push_back({{"side", g.local ? "local" : "visiting"},
                        {"minute", g.minute},
                        {"second", g.second}});
    }
    j["goals"] = list;
    nlohmann::ordered_json kickOffs = nlohmann::ordered_json::array();
    for (const MatchTally::KickOff& k : tally.kickOffs) {
        kickOffs.push_back({{"side", k.side == MatchTally::kLocal ? "local" : "visiting"},
                            {"second", static_cast<int>(k.clockSeconds)}});
    }
    j["kick_offs"] = kickOffs;
    j["stats"] = {{"ownTempTeamGoals", ownTempTeamGoals},
                  {"otherTempTeamGoals", otherTempTeamGoals},
                  {"ownTeamGoals", ownTeamGoals},
                  {"otherTeamGoals", otherTeamGoals},
                  {"ownTeamPasses", ownTeamPasses},
                  {"otherTeamPasses", otherTeamPasses},
                  {"ownTeamAttacks", ownTeamAttacks},
                  {"otherTeamAttacks", otherTeamAttacks},
                  {"totalOwnPlayerDeaths", totalOwnPlayerDeaths},
                  {"totalOpponentDeaths", totalOpponentDeaths}};
    j["ball_in_view"] = std::round(ballInView * 10000.0) / 10000.0;
    j["player_in_view"] = std::round(playerInView * 10000.0) / 10000.0;
    j["under_controls"] = underControls;
    j["view_frames"] = viewFrames;
    j["kit"] = kit;
    j["ball"] = ball;
    j["stadium"] = stadium;
    j["ground"] = ground;
    j["screens"] = screens;
    j["splash_seen"] = splashSeen;
    j["walk_outs"] = walkOuts;
    j["matches_played"] = matchesPlayed;
    j["achievements"] = achievements;
    j["player_level"] = playerLevel;
    if (adsInterstitials >= 0) {
        j["ads"] = {{"interstitials", adsInterstitials}, {"rewards", adsRewards}};
    }
    if (!extra.empty()) {
        const nlohmann::ordered_json more = nlohmann::ordered_json::parse(extra, nullptr, false);
        if (more.is_object()) {
            for (auto it = more.begin(); it != more.end(); ++it) j[it.key()] = it.value();
        }
    }
    if (replaysOn) j["replays"] = {{"played", replaysPlayed}, {"skipped", replaysSkipped}};
    if (!stuckOn.empty()) j["stuck_on"] = stuckOn;
    if (!failure.empty()) j["failure"] = failure;
    j["sim_seconds"] = std::round(simSeconds * 1000.0) / 1000.0;
    j["wall_seconds"] = std::round(wallSeconds * 1000.0) / 1000.0;
    return j.dump(2);
}

// ---- set-up -------------------------------------------------------------------------------

void Autopilot::RegisterPlan(const std::string& name, std::function<AutopilotPlan()> make) {
    Plans()[name] = std::move(make);
}

bool Autopilot::HasPlan(const std::string& name) {
    return Plans().count(name) > 0;
}

std::vector<std::string> Autopilot::PlanNames() {
    std::vector<std::string> names;
    for (const auto& [name, make] : Plans()) names.push_back(name);
    return names;
}

Autopilot* Autopilot::Begin(uint64_t seed, bool exitWhenDone, Start start,
                            const std::string& plan, int matches) {
    GameObject* go = GameObject::Create("Autopilot");
    GameObject::DontDestroyOnLoad(go);
    auto* pilot = go->AddComponent<Autopilot>();
    share = pilot;
    pilot->exitWhenDone_ = exitWhenDone;
    pilot->start_ = start;
    pilot->plan_ = HasPlan(plan) ? Plans()[plan]() : QuickPlan();
    // Every run passes the splash and, before a new match, the walk-out as a player who
    // has seen them before: a click on the splash, continue on the walk-out.
    auto& way = pilot->plan_.toMatch;
    way.insert(way.begin(), {StartupScenes::kSplashRoot, "Skip"});
    way.push_back({EntranceScene::kSkipMenu, "Continue"});
    pilot->matches_ = std::max(1, matches);
    pilot->report_.mode = pilot->plan_.mode;
    pilot->rng_ = seed ^ 0x9E3779B97F4A7C15ull;
    pilot->report_.seed = seed;
    pilot->report_.coinsBefore = GameConstants::getCoins();
    pilot->wallStart_ = WallNow();
    pilot->simStart_ = Time::time();
    pilot->realStart_ = Time::realtimeSinceStartup();

    // A quick match, as its set-up screen starts one.
    GameModeManager::mode = GameModeManager::GameMode::QUICK_MATCH;
    // On a new data folder the first match is the tutorial, and the autopilot plays it.
    GameConstants::TutorialOnHai = false;
    if (start == Start::MENUS) {
        pilot->phase_ = Phase::Menus;
        MenuManager::state = MenuState::WELCOME;
        // From the start of the run, as a player sees it: the splash first when the build
        // has one, which leads on to the menus.
        if (SceneManager::IsRegistered(StartupScenes::kSplashScene)) {
            SceneManager::LoadScene(StartupScenes::kSplashScene);
        } else {
            RegisterMainMenuScene();
            SceneManager::LoadScene(MainMenuScene::kName);
        }
        return pilot;
    }
    GameConstants::loadMySelectedTeam();
    ControllerScript::drawQuickMatchOpponent();  // as the main menu draws one
    pilot->report_.team1 = ControllerScript::team1Name;
    pilot->report_.team2 = ControllerScript::team2Name;
    RegisterFootballMatchScene();
    SceneManager::LoadScene(FootballMatchScene::kName);
    return pilot;
}

void Autopilot::OnDestroy() {
    if (share == this) share = nullptr;
}

float Autopilot::Unit() {
    // splitmix64: a stream of its own, so the match's random draws stay the match's.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// ---- every frame ----------------------------------------------------------------------------

void Autopilot::LateUpdate() {
    if (phase_ == Phase::Done) return;
    // Unscaled, so a screen that froze the game for good counts too.
    if (Time::realtimeSinceStartup() - realStart_ > kGiveUpSeconds) {
        Log::Warning("autopilot: no end screen after 30 minutes of game time; giving up");
        // A run of several matches gave up in the middle of one: it did not get through.
        if (report_.stuckOn.empty()) {
            report_.stuckOn = phase_ == Phase::Playing ? std::string("match")
                              : report_.screens.empty() ? std::string("first")
                                                        : report_.screens.back();
        }
        Finish();
        return;
    }
    if (HandleHouseAd()) return;
    CoreGame* core = CoreGame::inGame;

    if (phase_ == Phase::Menus || phase_ == Phase::Returning) {
        WalkMenus();
        if (phase_ != Phase::WaitMatch) return;
    }
    if (phase_ == Phase::WaitMatch) {
        if (!core) return;
        MatchStarted();
        phase_ = Phase::Playing;
    }
    // A mode's end screen may leave the match scene by itself (the league's last match
    // goes straight to its title): the match is over all the same.
    if (phase_ == Phase::Playing && !core && endSeen_) phase_ = Phase::Leaving;
    if (phase_ == Phase::Leaving) {
        // The end screen's continue loads the menu; the match part of the report is final
        // once the match is gone, and a run through the menus ends on the main menu.
        if (!core) {
            ++report_.matchesPlayed;
            if (plan_.matchEnded) plan_.matchEnded(*this);
            if (start_ == Start::MENUS) {
                // On to the next match, or home.
                const bool more = !plan_.moreMatches || plan_.moreMatches();
                phase_ = report_.matchesPlayed < matches_ && more ? Phase::Menus : Phase::Returning;
                menuScreen_ = nullptr;
                menuScreenFor_ = 0.0f;
            } else {
                Finish();
            }
        }
        return;
    }
    if (!core) {
        // The match went away without its end screen (a scene load from elsewhere).
        Log::Warning("autopilot: the match scene closed before its end screen");
        report_.stuckOn = "match";
        Finish();
        return;
    }

    Observe(*core);
    if (HandleReplay()) return;
    if (HandleScreens()) return;
    if (Ball* ball = Ball::share) view_.Sample(*core, *ball);
    if (Ball* ball = Ball::share) Play(*core, *ball);
}

void Autopilot::Observe(CoreGame& core) {
    // CORNER only says the ball crossed an end line: the next state tells corner from goal kick.
    const int family = FamilyOf(core.state);
    if (core.state != InGameState::CORNER && family != lastFamily_) {
        if (lastFamily_ >= 0) {
            switch (family) {
                case kCorner:
                    ++report_.corners;
                    break;
                case kGoalKick:
                    ++report_.goalKicks;
                    break;
                case kThrowIn:
                    ++report_.throwIns;
                    break;
                case kFreeKick:
                    ++report_.freeKicks;
                    break;
                default:
                    break;
            }
        }
        lastFamily_ = family;
    }
    const int second = static_cast<int>(core.ClockSeconds());
    for (; lastScoreLocal_ < core.score_local; ++lastScoreLocal_) {
        report_.goals.push_back({true, GoalMinute(), second});
    }
    for (; lastScoreVisiting_ < core.score_visiting; ++lastScoreVisiting_) {
        report_.goals.push_back({false, GoalMinute(), second});
    }
    report_.tally = core.tally;
    // A loose ball nobody goes for: open play has stalled.
    const Ball* ball = Ball::share;
    const bool still = ball && !ball->owner && core.state == InGameState::PLAYING &&
                       ball->rigidBody && glm::length(ball->rigidBody->velocity()) < 0.5f;
    stillBall_ = still ? stillBall_ + Time::deltaTime() : 0.0;
    report_.longestStillBall = std::max(report_.longestStillBall, stillBall_);
}

// ---- screens --------------------------------------------------------------------------------

bool Autopilot::HandleScreens() {
    // A mode's end screen counts from the frame it opens, even under a prompt opened with it
    // and even when it goes on by itself at once.
    if (!endSeen_ && !plan_.matchEnd.empty() && GameObject::Find(plan_.matchEnd)) {
        NoteScreen(plan_.matchEnd);
        RecordEnd(false);
        endSeen_ = true;
    }
    for (const ScreenButton& s : kScreens) {
        GameObject* screen = GameObject::Find(s.root);
        if (!screen) continue;
        if (screen != pressedScreen_) {
            // A new screen: read it for a moment first.
            pressedScreen_ = screen;
            screenWait_ = 0.0f;
            NoteScreen(s.root);
            if (std::string_view(s.root) == "summaryMenu") {
                ++report_.breakScreens;
                RecordEnd(true);  // the statistics as the summary shows them
            }
            if (std::string_view(s.root) == "matchendQuick") RecordEnd(false);
            return true;
        }
        screenWait_ += Time::unscaledDeltaTime();
        if (screenWait_ < kScreenReadTime) return true;
        screenWait_ = 0.0f;  // pressed again later if the first press did not take
        if (PressButtonOf(screen, s.button) && std::string_view(s.root) == "matchendQuick") {
            phase_ = Phase::Leaving;
        }
        return true;
    }
    // The plan's screens: the one found last is on top (later screens open over earlier).
    // A screen may offer one of two ways on (a lost match has no next): of its steps, the
    // first whose button is up is pressed.
    GameObject* screen = nullptr;
    std::string root;
    for (const AutopilotPlan::Step& s : plan_.inMatch) {
        if (GameObject* go = GameObject::Find(s.root)) {
            screen = go;
            root = s.root;
        }
    }
    if (screen) {
        const bool ends = root == plan_.matchEnd;
        if (screen != pressedScreen_) {
            pressedScreen_ = screen;
            screenWait_ = 0.0f;
            if (!ends) NoteScreen(root);  // the end screen was noted as it opened
            return true;
        }
        const AutopilotPlan::Step* step = nullptr;
        for (const AutopilotPlan::Step& s : plan_.inMatch) {
            if (s.root == root && HasButton(screen, s.button)) {
                step = &s;
                break;
            }
        }
        if (!step) return true;  // none of its ways on is up yet
        screenWait_ += Time::unscaledDeltaTime();
        if (screenWait_ < kScreenReadTime) return true;
        screenWait_ = 0.0f;
        if (PressButtonOf(screen, step->button.c_str()) && ends) phase_ = Phase::Leaving;
        return true;
    }
    pressedScreen_ = nullptr;
    return false;
}

bool Autopilot::HasButton(GameObject* screen, const std::string& name) {
    for (UiButton* b : screen->GetComponentsInChildren<UiButton>()) {
        if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy()) return true;
    }
    return false;
}

bool Autopilot::HandleHouseAd() {
    HouseAdScreen* ad = HouseAdScreen::Current();
    if (!ad) {
        adWait_ = 0.0f;
        return false;
    }
    adWait_ += Time::unscaledDeltaTime();
    // A reward video is watched to its end; the others are closed once they can be.
    if (ad->kind == HouseAdScreen::Kind::Rewarded || adWait_ < kScreenReadTime) return true;
    if (ad->closeButton && ad->closeButton->activeInHierarchy()) {
        adWait_ = 0.0f;
        PressButtonOf(ad->gameObject(), "Close");
    }
    return true;
}

bool Autopilot::PressButtonOf(GameObject* screen, const char* buttonName) {
    UiRect* rect = nullptr;
    for (UiButton* b : screen->GetComponentsInChildren<UiButton>()) {
        if (b->gameObject()->name() == buttonName) rect = b->gameObject()->GetComponent<UiRect>();
    }
    if (!rect) {
        Log::WarningOnce(std::string("autopilot:") + screen->name() + buttonName,
                         "autopilot: " + screen->name() + " has no '" + buttonName + "' button");
        return false;
    }
    PressAt(rect->ScreenCenter());
    return true;
}

void Autopilot::PressAt(Vec2 screenPixels) {
    InputService* input = InputService::Current();
    if (!input) return;
    // The script's pointer is in window units; the UI lays out in drawable pixels.
    Vec2 at = screenPixels;
    if (auto* ui = Runtime::Current().GetService<UiService>()) {
        const Vec2 win = input->windowSize();
        const Vec2 screen = ui->screenSize();
        if (win.x > 0.0f && win.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f) {
            at = screenPixels * (win / screen);
        }
    }
    input->script().PressPointer(at, input->script().FromNow(2));
}

bool Autopilot::HandleReplay() {
    const ReplaySubManager* replay = ReplaySubManager::share;
    const bool showing = replay && replay->showing();
    if (!showing) {
        if (replayShowing_ && replay) {
            // How it ended: watched through or skipped.
            report_.replaysPlayed += replay->played - replaysPlayedSeen_;
            report_.replaysSkipped += replay->skipped - replaysSkippedSeen_;
            replaysPlayedSeen_ = replay->played;
            replaysSkippedSeen_ = replay->skipped;
        }
        replayShowing_ = false;
        return false;
    }
    if (!replayShowing_) {
        replayShowing_ = true;
        replayFor_ = 0.0f;
        replayTaps_ = 0;
        // Some it watches, some it skips, the same ones for a seed: a draw of its own, so the
        // rest of its play keeps its stream.
        const uint64_t n =
            static_cast<uint64_t>(report_.replaysPlayed + report_.replaysSkipped + 1);
        uint64_t z = report_.seed ^ (n * 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        replaySkip_ = ((z ^ (z >> 31)) >> 63) == 1u;
    }
    // Watching: hands off. Skipping: a look first, then two taps in the window.
    replayFor_ += Time::unscaledDeltaTime();
    if (replaySkip_ && replayTaps_ < 2 && replayFor_ >= kReplayLook + kReplayTapGap * replayTaps_) {
        ++replayTaps_;
        if (auto* ui = Runtime::Current().GetService<UiService>()) PressAt(ui->screenSize() * 0.5f);
    }
    return true;
}

void Autopilot::NoteScreen(const std::string& root) {
    if (root == StartupScenes::kSplashRoot) {
        report_.splashSeen = true;
        return;
    }
    if (root == EntranceScene::kSkipMenu) {
        ++report_.walkOuts;
        return;
    }
    report_.screens.push_back(root);
}

void Autopilot::MatchStarted() {
    endSeen_ = false;
    report_.replaysOn = GameConstants::getGoalReplays() == 1;
    replayShowing_ = false;
    replaysPlayedSeen_ = replaysSkippedSeen_ = 0;
    // Each match of a run has the whole time allowance to itself.
    realStart_ = Time::realtimeSinceStartup();
    // What the set-up screens left for the match.
    report_.team1 = ControllerScript::team1Name;
    report_.team2 = ControllerScript::team2Name;
    report_.kit = GameConstants::getUniform();
    report_.ball = GameConstants::selectedBall();
    report_.stadium = StadiumManager::matchStadium();
    report_.ground = StadiumManager::matchGround();
}

std::string Autopilot::MenuChoice(std::string_view root) {
    if (root == "uniformSelection") {
        // Kit 1 is everyone's; the others once bought.
        std::vector<int> owned;
        for (int kit = 1; kit <= Kits::kCount; ++kit) {
            if (kit == 1 || GameConstants::isItemUnlocked(GameConstants::kitKey(kit))) {
                owned.push_back(kit);
            }
        }
        const int pick = owned[std::min<size_t>(owned.size() - 1, Unit() * owned.size())];
        return "Kit" + std::to_string(pick);
    }
    if (root == "ballSelectionMenu") {
        const int pick = std::min(Balls::kCount - 1, static_cast<int>(Unit() * Balls::kCount));
        return "Ball" + std::to_string(pick);
    }
    return {};
}

void Autopilot::Stuck(const std::string& root) {
    Log::Warning("autopilot: stuck on the " + root + " screen");
    report_.stuckOn = root;
    Finish();
}

void Autopilot::WalkMenus() {
    if (takenOver_) return;
    if (phase_ == Phase::Menus && CoreGame::inGame) {
        phase_ = Phase::WaitMatch;  // kicked off
        return;
    }
    if (phase_ == Phase::Menus && plan_.takeOver && plan_.takeOver(*this)) {
        takenOver_ = true;
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    const bool leaving = phase_ == Phase::Returning;
    const std::vector<AutopilotPlan::Step>& steps = leaving ? plan_.leave : plan_.toMatch;
    // The topmost screen of the way (later screens open over earlier ones).
    GameObject* screen = nullptr;
    const AutopilotPlan::Step* step = nullptr;
    for (const AutopilotPlan::Step& s : steps) {
        if (GameObject* go = GameObject::Find(s.root); go && go->activeInHierarchy()) {
            screen = go;
            step = &s;
        }
    }
    if (leaving) {
        if (GameObject* home = GameObject::Find(plan_.home); home && home->activeInHierarchy()) {
            NoteScreen(plan_.home);
            Finish();
            return;
        }
    }
    if (!screen) {
        // Between screens (a scene loading): the last one counts as where the run is.
        menuScreenFor_ += dt;
        if (menuScreenFor_ > kStuckSeconds) {
            Stuck(report_.screens.empty() ? std::string("first") : report_.screens.back());
        }
        return;
    }
    if (screen != menuScreen_) {
        menuScreen_ = screen;
        menuScreenFor_ = 0.0f;
        menuWait_ = 0.0f;
        menuChoiceMade_ = false;
        NoteScreen(step->root);
        return;
    }
    menuScreenFor_ += dt;
    menuWait_ += dt;
    if (menuScreenFor_ > kStuckSeconds) {
        Stuck(step->root);
        return;
    }
    if (menuWait_ < kScreenReadTime) return;
    // On the look screens a player tries one of what they own before going on.
    if (!menuChoiceMade_) {
        menuChoiceMade_ = true;
        std::string choice = plan_.choose ? plan_.choose(step->root, *this) : std::string();
        if (choice.empty()) choice = MenuChoice(step->root);
        if (!choice.empty() && PressButtonOf(screen, choice.c_str())) {
            menuWait_ = 0.0f;
            return;
        }
    }
    std::string button = step->button;
    if (plan_.button && !leaving) {
        if (std::string now = plan_.button(step->root, *this); !now.empty()) button = now;
        if (finished_) return;  // the plan gave the run up
    }
    // Pressed only once it takes a press (the versus screen's start waits for its draw);
    // pressed again later if the first press did not take.
    for (UiButton* b : screen->GetComponentsInChildren<UiButton>()) {
        if (b->gameObject()->name() != button) continue;
        if (!b->IsInteractable() || !b->gameObject()->activeInHierarchy()) return;
        menuWait_ = 0.0f;
        PressButtonOf(screen, button.c_str());
        return;
    }
}

void Autopilot::Fail(const std::string& why) {
    Log::Warning("autopilot: " + why);
    report_.failure = why;
    Finish();
}

void Autopilot::FinishWith(const std::string& json, const std::string& stuckOn) {
    report_.replaced = json;
    report_.stuckOn = stuckOn;
    report_.reachedEndScreen = stuckOn.empty();
    Finish();
}

// ---- play -----------------------------------------------------------------------------------

void Autopilot::Hold(GamepadButton button) {
    InputService* input = InputService::Current();
    if (!input) return;
    input->script().HoldGamepadButton(button, input->script().FromNow(1));
}

void Autopilot::Steer(const CoreGame& core, Vec3 worldDirection, bool sprint) {
    InputService* input = InputService::Current();
    if (!input) return;
    Vec3 d = Flat(worldDirection);
    if (glm::length(d) < 1e-4f) return;
    d = glm::normalize(d);
    // The stick is read relative to the match camera, as a player sees the pitch, in the
    // frame held since the stick left centre.
    Vec3 forward, right;
    if (core.sphere) {
        core.sphere->steering.NextAxes(core.transform(), &forward, &right);
    } else {
        SteeringFrame::CameraAxes(core.transform(), &forward, &right);
    }
    Vec2 stick(glm::dot(d, right), glm::dot(d, forward));
    if (glm::length(stick) < 1e-4f) return;
    stick = glm::normalize(stick);
    InputScript& script = input->script();
    script.SetGamepadAxis(GamepadAxis::LeftX, stick.x, script.FromNow(1));
    script.SetGamepadAxis(GamepadAxis::LeftY, -stick.y, script.FromNow(1));  // device y is down
    if (sprint) Hold(GamepadButton::RightShoulder);
}

void Autopilot::Play(CoreGame& core, Ball& ball) {
    const float dt = Time::deltaTime();
    tackleCooldown_ = std::max(0.0f, tackleCooldown_ - dt);
    passCooldown_ = std::max(0.0f, passCooldown_ - dt);
    if (PlayTutorial(core, ball)) return;

    if (core.state != InGameState::PLAYING) {
        shootHeld_ = -1.0f;
        // Restarts that wait for the user start on the pass button; the others ignore it.
        restartPressWait_ += Time::unscaledDeltaTime();
        if (restartPressWait_ >= kRestartPressInterval && core.state != InGameState::BREAK_TIME &&
            core.state != InGameState::GAME_OVER) {
            restartPressWait_ = 0.0f;
            Hold(GamepadButton::A);
        }
        return;
    }
    restartPressWait_ = 0.0f;

    GameObject* me = ball.inputPlayer;
    Player* mine = me ? me->GetComponent<Player>() : nullptr;
    if (!mine) return;
    const Vec3 myPos = me->transform().position();
    const Vec3 ballPos = ball.transform().position();

    // The nearest opponent, for pressure and tackles.
    float nearestOpponent = 1e9f;
    Vec3 nearestOpponentPos(0.0f);
    for (Player* p : core.opponentComponents) {
        if (!p || !p->gameObject()->activeInHierarchy()) continue;
        const float d = FlatDistance(p->transform().position(), myPos);
        if (d < nearestOpponent) {
            nearestOpponent = d;
            nearestOpponentPos = p->transform().position();
        }
    }

    if (ball.owner == me) {
        const Vec3 aim = mine->goalPosition ? mine->goalPosition->transform().position()
                                            : Vec3(0.0f, 0.0f, -43.0f);
        const float toGoal = FlatDistance(aim, myPos);
        // Far from goal it runs down a lane picked for this possession, wings included, and
        // only turns in towards the aim point once it is close.
        if (!carrying_) {
            carrying_ = true;
            // The outermost lanes hug the touch line, where a run now and then ends in touch.
            static constexpr float kLanes[] = {-29.5f, -20.0f, -10.0f, 0.0f, 10.0f, 20.0f, 29.5f};
            lane_ = kLanes[std::min(6, static_cast<int>(Unit() * 7.0f))];
        }
        Vec3 dir = Flat(aim - myPos);
        if (toGoal > 20.0f) {
            const float along = aim.z < myPos.z ? -1.0f : 1.0f;
            dir = Vec3(0.35f * (lane_ - myPos.x), 0.0f, along * 6.0f);
        }
        // Dribble round a defender standing in the way.
        if (nearestOpponent < kPressureRange) {
            const Vec3 away = Flat(myPos - nearestOpponentPos);
            if (glm::length(away) > 1e-3f) dir = glm::normalize(dir) + 0.6f * glm::normalize(away);
        }
        if (shootHeld_ >= 0.0f) {
            // Keep the shot held until its power is reached, then let go.
            shootHeld_ += dt;
            Steer(core, Flat(aim - myPos), false);
            if (shootHeld_ < shootHoldFor_) Hold(GamepadButton::B);
            else shootHeld_ = -1.0f;
            return;
        }
        if (toGoal < kShootRange && Unit() < 0.08f) {
            shootHeld_ = 0.0f;
            shootHoldFor_ = 0.25f + 0.45f * Unit();
            Hold(GamepadButton::B);
            Steer(core, Flat(aim - myPos), false);
            return;
        }
        if (nearestOpponent < kPressureRange * 0.7f && passCooldown_ <= 0.0f && Unit() < 0.05f) {
            passCooldown_ = 2.0f;
            Hold(GamepadButton::A);
        }
        Steer(core, dir, toGoal > 12.0f && Unit() < 0.6f);
        return;
    }
    shootHeld_ = -1.0f;
    carrying_ = false;

    // Without the ball: go for it, a little ahead of where it rolls.
    Vec3 target = ballPos;
    if (ball.rigidBody && !ball.owner) target += Flat(ball.rigidBody->velocity()) * 0.3f;
    if (ball.owner) target = ball.owner->transform().position();
    const float dist = FlatDistance(target, myPos);
    const bool opponentHasIt = ball.owner && !ball.owner->CompareTag("PlayerTeam1");
    if (opponentHasIt && dist < kTackleRange && tackleCooldown_ <= 0.0f) {
        tackleCooldown_ = 1.5f;
        Hold(GamepadButton::A);
    }
    Steer(core, target - myPos, dist > kSprintDistance);
}

// ---- the end --------------------------------------------------------------------------------

void Autopilot::RecordEnd(bool withStats) {
    CoreGame* core = CoreGame::inGame;
    if (core) {
        report_.scoreUser = core->score_local;
        report_.scoreOpponents = core->score_visiting;
    }
    if (ScorerTimeHUD::share) report_.clock = ClockLabel();
    report_.winner = WinnerName(GameConstants::winner);
    if (!withStats) {
        report_.reachedEndScreen = true;
        return;
    }
    // The end screen resets the statistics when it opens: they are read at the summary.
    report_.ownTempTeamGoals = GameStatsScript::ownTempTeamGoals;
    report_.otherTempTeamGoals = GameStatsScript::otherTempTeamGoals;
    report_.ownTeamGoals = GameStatsScript::ownTeamGoals;
    report_.otherTeamGoals = GameStatsScript::otherTeamGoals;
    report_.ownTeamPasses = GameStatsScript::ownTeamPasses;
    report_.otherTeamPasses = GameStatsScript::otherTeamPasses;
    report_.ownTeamAttacks = GameStatsScript::ownTeamAttacks;
    report_.otherTeamAttacks = GameStatsScript::otherTeamAttacks;
    report_.totalOwnPlayerDeaths = GameStatsScript::totalOwnPlayerDeaths;
    report_.totalOpponentDeaths = GameStatsScript::totalOpponentDeaths;
}

AutopilotReport Autopilot::reportSoFar() const {
    AutopilotReport r = report_;
    if (const CoreGame* core = CoreGame::inGame) {
        r.scoreUser = core->score_local;
        r.scoreOpponents = core->score_visiting;
    }
    if (ScorerTimeHUD::share) r.clock = ClockLabel();
    r.coinsAfter = GameConstants::getCoins();
    r.simSeconds = Time::time() - simStart_;
    r.wallSeconds = WallNow() - wallStart_;
    return r;
}

void Autopilot::Finish() {
    if (finished_) return;
    finished_ = true;
    phase_ = Phase::Done;
    report_.coinsAfter = GameConstants::getCoins();
    report_.achievements = AchievementManager::UnlockedNames();
    report_.playerLevel = AchievementManager::getPlayerLevel();
    if (AdController::instance) {
        report_.adsInterstitials = AdController::instance->interstitialsShown;
        report_.adsRewards = AdController::instance->rewardsPaid;
    }
    report_.ballInView = view_.ballInViewShare();
    report_.playerInView = view_.playerInViewShare();
    report_.underControls = view_.underControls();
    report_.viewFrames = view_.frames();
    report_.simSeconds = Time::time() - simStart_;
    report_.wallSeconds = WallNow() - wallStart_;
    if (plan_.report && report_.replaced.empty()) {
        nlohmann::ordered_json more = nlohmann::ordered_json::object();
        plan_.report(more);
        report_.extra = more.dump();
    }
    if (onFinished) onFinished(report_);
    if (exitWhenDone_) Runtime::Quit();
}

}  // namespace tl
