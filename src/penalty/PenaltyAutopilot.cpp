// PenaltyAutopilot: a whole shootout played as the user through the input script.
#include "penalty/PenaltyAutopilot.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/Advertising.h"
#include "controls/Autopilot.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "penalty/BallInPaneltyScene.h"
#include "penalty/PaneltyPlayerScript.h"
#include "penalty/PenaltyScene.h"
#include "penalty/paneltyShootListener.h"
#include "platform/GameObject.h"
#include "platform/InputService.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "platform/UiService.h"

namespace tl {

namespace {

using P = PaneltyPlayerScript;
using L = paneltyShootListener;

constexpr float kScreenReadTime = 0.6f;  // real seconds a screen is looked at before a press
constexpr float kKeeperThinkTime = 1.2f;  // game seconds before the keeper's choice
// A shootout takes under two minutes of game time; one that has not ended after ten is stuck.
constexpr double kGiveUpSeconds = 10.0 * 60.0;
// A swipe takes a quarter of a second, as a finger's does (real time: the demo in the
// window looks the same as the headless run plays).
constexpr double kSwipeSeconds = 0.25;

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

bool Shown(const GameObject* go) {
    return go && go->activeInHierarchy();
}

}  // namespace

std::string PenaltyReport::ToJson() const {
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["mode"] = mode;
    j["team1"] = team1;
    j["team2"] = team2;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Kick& k : kicks) {
        list.push_back(
            {{"side", k.user ? "user" : "opponent"}, {"scored", k.scored}, {"saved", k.saved}});
    }
    j["kicks"] = list;
    j["score"] = {scoreUser, scoreOpponents};
    j["winner"] = winner;
    j["coins_before"] = coinsBefore;
    j["coins_after"] = coinsAfter;
    j["screens"] = screens;
    if (!stuckOn.empty()) j["stuck_on"] = stuckOn;
    j["sim_seconds"] = std::round(simSeconds * 1000.0) / 1000.0;
    return j.dump(2);
}

PenaltyAutopilot* PenaltyAutopilot::Attach(uint64_t seed) {
    GameObject* go = GameObject::Create("PenaltyAutopilot");
    GameObject::DontDestroyOnLoad(go);
    auto* pilot = go->AddComponent<PenaltyAutopilot>();
    share = pilot;
    pilot->rng_ = seed ^ 0x2545F4914F6CDD1Dull;
    pilot->report_.seed = seed;
    pilot->report_.coinsBefore = GameConstants::getCoins();
    pilot->simStart_ = Time::time();
    pilot->realStart_ = Time::realtimeSinceStartup();
    pilot->report_.team1 = ControllerScript::team1Name;
    pilot->report_.team2 = ControllerScript::team2Name;
    return pilot;
}

void RegisterPenaltyAutopilotPlan() {
    Autopilot::RegisterPlan("penalty", [] {
        AutopilotPlan plan;
        plan.mode = "PENALTY";
        plan.toMatch = AutopilotPlan::MatchSetUp("Penalties");
        // Once the shootout is up, its own pilot plays it; its report is the run's.
        plan.takeOver = [](Autopilot& pilot) {
            if (!paneltyShootListener::share) return false;
            PenaltyAutopilot* shooter = PenaltyAutopilot::Attach(pilot.seed());
            const int coinsBefore = pilot.report().coinsBefore;
            shooter->onFinished = [&pilot, coinsBefore](const PenaltyReport& r) {
                PenaltyReport whole = r;
                whole.coinsBefore = coinsBefore;
                pilot.FinishWith(whole.ToJson(),
                                 r.reachedEndScreen ? std::string()
                                 : r.stuckOn.empty() ? std::string("PenaltyScene")
                                                     : r.stuckOn);
            };
            return true;
        };
        return plan;
    });
}

PenaltyAutopilot* PenaltyAutopilot::Begin(uint64_t seed, bool exitWhenDone) {
    GameObject* go = GameObject::Create("PenaltyAutopilot");
    GameObject::DontDestroyOnLoad(go);
    auto* pilot = go->AddComponent<PenaltyAutopilot>();
    share = pilot;
    pilot->exitWhenDone_ = exitWhenDone;
    pilot->rng_ = seed ^ 0x2545F4914F6CDD1Dull;
    pilot->report_.seed = seed;
    pilot->report_.coinsBefore = GameConstants::getCoins();
    pilot->simStart_ = Time::time();
    pilot->realStart_ = Time::realtimeSinceStartup();

    // As the main menu's penalty entry sets one up.
    GameModeManager::mode = GameModeManager::GameMode::PENALTY;
    GameConstants::loadMySelectedTeam();
    ControllerScript::drawQuickMatchOpponent();
    pilot->report_.team1 = ControllerScript::team1Name;
    pilot->report_.team2 = ControllerScript::team2Name;
    if (!SceneManager::IsRegistered(PenaltyScene::kName)) RegisterPenaltyScene();
    SceneManager::LoadScene(PenaltyScene::kName);
    return pilot;
}

void PenaltyAutopilot::OnDestroy() {
    if (share == this) share = nullptr;
}

float PenaltyAutopilot::Unit() {
    // splitmix64: a stream of its own, so the shootout's random draws stay the shootout's.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

Vec2 PenaltyAutopilot::ToWindow(Vec2 uiPixels) const {
    // The script's pointer is in window units; the UI lays out in drawable pixels.
    InputService* input = InputService::Current();
    UiService* ui = Runtime::Current().GetService<UiService>();
    if (!input || !ui) return uiPixels;
    const Vec2 win = input->windowSize();
    const Vec2 screen = ui->screenSize();
    if (win.x <= 0.0f || win.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return uiPixels;
    return uiPixels * (win / screen);
}

// ---- every frame ----------------------------------------------------------------------------

void PenaltyAutopilot::LateUpdate() {
    if (finished_) return;
    if (Advertising::Showing()) return;  // the menus' autopilot closes it first
    if (Time::realtimeSinceStartup() - realStart_ > kGiveUpSeconds) {
        Log::Warning("autopilot: the shootout has not ended after ten minutes; giving up");
        Finish(report_.screens.empty() ? std::string("PenaltyScene") : report_.screens.back());
        return;
    }
    if (HandleScreens()) return;
    L* flow = L::share;
    if (!flow) return;  // the scene is loading
    Observe();
    if (flow->decided()) return;
    PlayKick(*flow);
    PlayKeeper(*flow);
}

void PenaltyAutopilot::Observe() {
    // Each kick is read off the score board's counters as it is scored.
    const BallInPaneltyScene* ball = BallInPaneltyScene::share;
    const bool touched = ball && ball->keeperTouched;
    for (; seenUser_ < P::Count; ++seenUser_) {
        const bool scored = P::ownGoal > goalsUser_;
        goalsUser_ = P::ownGoal;
        report_.kicks.push_back({true, scored, !scored && touched});
    }
    for (; seenOpponent_ < P::CountOponent; ++seenOpponent_) {
        const bool scored = P::OpponentGoal > goalsOpponent_;
        goalsOpponent_ = P::OpponentGoal;
        report_.kicks.push_back({false, scored, !scored && touched});
    }
    report_.scoreUser = P::ownGoal;
    report_.scoreOpponents = P::OpponentGoal;
}

void PenaltyAutopilot::PlayKick(L& flow) {
    if (!Shown(flow.InputPanel) || plannedKick_ == P::Count) return;
    InputService* input = InputService::Current();
    if (!input) return;
    plannedKick_ = P::Count;
    InputScript& script = input->script();
    // Mostly inside the posts, now and then at a corner and past it.
    const float aim = (Unit() * 2.0f - 1.0f) * 0.92f * L::kMaxAim;
    const Method method = static_cast<Method>(P::Count % 3);
    if (method == Method::Drag) {
        // The swipe's length in UI units is three times the aim; across the middle of the
        // screen, clear of the buttons.
        const float scale = flow.HideCanvas && flow.HideCanvas->GetComponent<UiCanvas>()
                                ? flow.HideCanvas->GetComponent<UiCanvas>()->scaleFactor()
                                : 1.0f;
        UiService* ui = Runtime::Current().GetService<UiService>();
        const Vec2 screen = ui ? ui->screenSize() : Vec2(1280.0f, 720.0f);
        // Up the screen towards the goal, as a swipe goes; only its sideways part aims, and
        // its upward part makes it a drag even for a kick down the middle.
        const float length = aim * L::kSwipeDivisor * scale;
        const Vec2 from(screen.x * 0.5f - length * 0.5f, screen.y * 0.62f);
        const Vec2 to(from.x + length, from.y - 140.0f * scale);
        script.DragPointer(ToWindow(from), ToWindow(to),
                           InputScript::Span::Seconds(script.time(), kSwipeSeconds));
        return;
    }
    // The stick or the arrow keys, held for as long as the aim takes to get there.
    const float change = aim - flow.distance.x;
    const double hold = std::abs(change) / L::kAimRate;
    const bool right = change > 0.0f;
    if (hold > 0.0) {
        const InputScript::Span held = InputScript::Span::Seconds(script.time(), hold);
        if (method == Method::Pad) {
            script.SetGamepadAxis(GamepadAxis::LeftX, right ? 1.0f : -1.0f, held);
        } else {
            script.HoldKey(right ? Key::Right : Key::Left, held);
        }
    }
    const InputScript::Span kick = InputScript::Span::Seconds(script.time() + hold + 0.05, 0.0);
    if (method == Method::Pad) {
        script.HoldGamepadButton(GamepadButton::B, kick);
    } else {
        script.HoldKey(Key::X, kick);
    }
}

void PenaltyAutopilot::PlayKeeper(L& flow) {
    if (!Shown(flow.GoalkeeperInputPanel) || flow.kickUnderway()) {
        turnSeen_ = 0.0f;
        return;
    }
    turnSeen_ += Time::deltaTime();
    if (plannedSave_ == P::CountOponent || turnSeen_ < kKeeperThinkTime) return;
    InputService* input = InputService::Current();
    if (!input) return;
    plannedSave_ = P::CountOponent;
    // A guess, as a keeper makes it: either side, or now and then stay up.
    const float roll = Unit();
    const int side = roll < 0.42f ? -1 : roll < 0.84f ? 1 : 0;
    if (side == 0) return;
    ++report_.keeperDives;
    InputScript& script = input->script();
    if (P::CountOponent % 2 == 0) {
        UiService* ui = Runtime::Current().GetService<UiService>();
        const Vec2 screen = ui ? ui->screenSize() : Vec2(1280.0f, 720.0f);
        const Vec2 from(screen.x * 0.5f, screen.y * 0.55f);
        const Vec2 to(from.x + side * screen.x * 0.2f, from.y);
        script.DragPointer(ToWindow(from), ToWindow(to),
                           InputScript::Span::Seconds(script.time(), kSwipeSeconds));
    } else {
        script.SetGamepadAxis(GamepadAxis::LeftX, static_cast<float>(side),
                              InputScript::Span::Seconds(script.time(), 0.1));
    }
}

// ---- screens --------------------------------------------------------------------------------

bool PenaltyAutopilot::HandleScreens() {
    static constexpr const char* kScreens[] = {"CollectCoins", "matchendQuick"};
    for (const char* name : kScreens) {
        GameObject* screen = GameObject::Find(name);
        if (!screen) continue;
        if (screen != screen_) {
            screen_ = screen;
            screenFor_ = 0.0f;
            report_.screens.push_back(name);
            return true;
        }
        screenFor_ += Time::unscaledDeltaTime();
        if (screenFor_ < kScreenReadTime) return true;
        if (std::string_view(name) == "matchendQuick") {
            // The shootout's end: the result as the end screen shows it.
            report_.reachedEndScreen = true;
            Finish();
            return true;
        }
        screenFor_ = 0.0f;  // pressed again later if the first press did not take
        PressButton(screen, "Collect");
        return true;
    }
    screen_ = nullptr;
    return false;
}

bool PenaltyAutopilot::PressButton(GameObject* screen, const char* name) {
    InputService* input = InputService::Current();
    if (!input) return false;
    for (UiButton* b : screen->GetComponentsInChildren<UiButton>()) {
        if (b->gameObject()->name() != name) continue;
        const UiRect* rect = b->gameObject()->GetComponent<UiRect>();
        if (!rect) return false;
        input->script().PressPointer(ToWindow(rect->ScreenCenter()), input->script().FromNow(2));
        return true;
    }
    Log::WarningOnce(std::string("penalty-autopilot:") + name,
                     "autopilot: " + screen->name() + " has no '" + name + "' button");
    return false;
}

// ---- the end --------------------------------------------------------------------------------

PenaltyReport PenaltyAutopilot::reportSoFar() const {
    PenaltyReport r = report_;
    r.scoreUser = P::ownGoal;
    r.scoreOpponents = P::OpponentGoal;
    r.coinsAfter = GameConstants::getCoins();
    r.simSeconds = Time::time() - simStart_;
    return r;
}

void PenaltyAutopilot::Finish(const std::string& stuckOn) {
    if (finished_) return;
    finished_ = true;
    Observe();
    report_.stuckOn = stuckOn;
    report_.winner = WinnerName(GameConstants::winner);
    report_.coinsAfter = GameConstants::getCoins();
    report_.simSeconds = Time::time() - simStart_;
    if (onFinished) onFinished(report_);
    if (exitWhenDone_) Runtime::Quit();
}

}  // namespace tl
