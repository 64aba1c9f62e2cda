// Autopilot: plays one whole quick match as the user. It reads the scene like a player
// looking at the screen and answers only through the input script, so every decision goes
// through the same bindings, HUD handlers and screen buttons a person uses: the left stick
// and the pass / shoot / sprint buttons in play, the pointer on the break and end screens.
// From kick-off it plays until the quick-match end screen, presses its continue and, once
// the match scene has gone, writes its report.
//
// The report is deterministic for a seed (headless frames are fixed): everything but
// wall_seconds comes from the simulation.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "controls/MatchView.h"
#include "match/MatchTally.h"
#include "platform/Component.h"
#include "platform/InputTypes.h"
#include "platform/Transform.h"

namespace tl {

class Ball;
class CoreGame;
class GameObject;
class Player;

struct AutopilotReport {
    struct Goal {
        bool local = true;  // scored by the user's team
        int minute = 0;
        int second = 0;  // match clock, whole seconds
    };
    uint64_t seed = 0;
    std::string mode = "QUICK_MATCH";
    std::string team1;
    std::string team2;
    int scoreUser = 0;
    int scoreOpponents = 0;
    std::string clock;   // the clock label at the end, "60:00"
    std::string winner;  // "PLAYER", "AI" or "DRAW"
    int coinsBefore = 0;
    int coinsAfter = 0;
    int corners = 0;
    int goalKicks = 0;
    int throwIns = 0;
    int freeKicks = 0;
    std::vector<Goal> goals;
    MatchTally tally;  // shots, saves, passes, fouls and kick-offs per side
    double longestStillBall = 0.0;  // s of game time a loose ball lay still in open play
    // The statistics counters at the end screen.
    int ownTempTeamGoals = 0, otherTempTeamGoals = 0;
    int ownTeamGoals = 0, otherTeamGoals = 0;
    int ownTeamPasses = 0, otherTeamPasses = 0;
    int ownTeamAttacks = 0, otherTeamAttacks = 0;
    int totalOwnPlayerDeaths = 0, totalOpponentDeaths = 0;
    // The match camera's picture over the in-play frames (MatchView::InPlay): the share
    // with the ball in it, the share with the user's footballer in it, and the frames the
    // ball or that footballer was drawn under an on-screen control.
    double ballInView = 1.0;
    double playerInView = 1.0;
    int underControls = 0;
    int viewFrames = 0;
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
    // The set-up the match was played with, read as it kicked off.
    int kit = 0;
    int ball = 0;
    int stadium = 0;
    int ground = 0;
    // Every catalogue screen the autopilot saw open, in order (menus, breaks, end screens).
    std::vector<std::string> screens;
    // The start-up and the walk-out are scenes of their own, counted apart from the screens.
    bool splashSeen = false;  // the run began on the splash (and skipped it)
    int walkOuts = 0;         // walk-outs passed with their continue
    // The screen the run could not get past ("" when it got through).
    std::string stuckOn;
    // Why a plan gave the run up before it could play (a fee it cannot pay); "" otherwise.
    std::string failure;
    int matchesPlayed = 0;  // matches that reached their end screen in this run
    // Goal replays (only reported with the setting on): watched to the end, or skipped.
    bool replaysOn = false;
    int replaysPlayed = 0;
    int replaysSkipped = 0;
    // The achievements unlocked and the player level as the run ended (every mode).
    std::vector<std::string> achievements;
    int playerLevel = 1;
    // House ads closed on the way (interstitials) and reward videos paid; -1 with no ads.
    int adsInterstitials = -1;
    int adsRewards = 0;
    // Fields a mode's plan adds (a competition's table), as a JSON object; "" for none.
    std::string extra;
    // A mode whose matches are not the match scene's (the shootout) gives its own report:
    // when set, it is the JSON, with "screens" added.
    std::string replaced;
    // What the autopilot saw on the way (for tests; not in the JSON).
    bool reachedEndScreen = false;
    int breakScreens = 0;  // summary screens seen (three breaks and the end)

    // The goal came within one clock minute of its own side's kick-off (no other kick-off
    // between): a free run from the centre spot.
    bool StraightFromOwnKickOff(const Goal& g) const;

    // One JSON object, keys as documented in the README.
    std::string ToJson() const;
};

class Autopilot;

// One kind of run (--autoplay MODE): the screens and buttons of its way through the menus.
// On each list the screen found last wins (later screens open over earlier ones).
struct AutopilotPlan {
    struct Step {
        std::string root;    // the screen's root object
        std::string button;  // the button a player presses on it
    };
    // The way a match is set up from the welcome screen: Play, the main menu's
    // `modeButton`, then the versus, line-up, kit, ball and stadium screens (and, on a
    // first run, the team choice's screens back out).
    static std::vector<Step> MatchSetUp(const std::string& modeButton);
    // `first` (a mode's own screens, over the main menu) and then the set-up screens every
    // mode shares, from the versus screen to the stadium (and a first run's team choice).
    static std::vector<Step> ThenSetUp(std::vector<Step> first);

    std::string mode = "QUICK_MATCH";  // the report's mode
    std::vector<Step> toMatch;         // from the first menu to each kick-off
    std::vector<Step> inMatch;         // over the match, besides its breaks and end screens
    std::vector<Step> leave;           // once the run's matches are played, on the way home
    std::string home = "mainMenu";     // the run ends here after its last match
    // What to press first on a screen of `toMatch` (a kit, a ball), "" for nothing.
    std::function<std::string(std::string_view root, Autopilot& pilot)> choose;
    // The button to press on a screen of `toMatch` when it depends on what the screen
    // shows now; "" for the step's own button.
    std::function<std::string(std::string_view root, Autopilot& pilot)> button;
    // The screen of `inMatch` whose button leaves the match, as the quick-match end screen
    // does ("" when the mode ends on that one). It counts from the frame it opens, and the
    // match is over too when it leaves the match scene by itself (the league's title).
    std::string matchEnd;
    // After each match: false ends the run there, before the matches asked for (the
    // competition is over). Unset: every match asked for is played.
    std::function<bool()> moreMatches;
    // Called every frame before a match: true once it has taken the run over (a mode whose
    // match is not the match scene); it then calls Autopilot::FinishWith at its end.
    std::function<bool(Autopilot& pilot)> takeOver;
    // Called as each match of the run is over (its end screen left and the match gone).
    std::function<void(Autopilot& pilot)> matchEnded;
    // Extra report fields, added at the end of the run.
    std::function<void(nlohmann::ordered_json& report)> report;
};

class Autopilot : public Component {
public:
    static inline Autopilot* share = nullptr;

    enum class Start {
        MENUS,  // from the menu scene's first screen, through the set-up screens, as a player
        MATCH   // straight into a quick match set up as the main menu would (match tests)
    };
    // Starts the run; the autopilot object survives the scene loads. Through the menus it
    // ends back on the main menu after the match; straight into the match it ends once the
    // match scene has gone. `exitWhenDone` asks the main loop to stop once the report is
    // ready.
    static Autopilot* Begin(uint64_t seed, bool exitWhenDone, Start start = Start::MENUS,
                            const std::string& plan = "quick", int matches = 1);

    // The kinds of run: "quick" is built in, each mode registers its own.
    static void RegisterPlan(const std::string& name, std::function<AutopilotPlan()> make);
    static bool HasPlan(const std::string& name);
    static std::vector<std::string> PlanNames();

    // For plans: the run's seed, its private random stream, the matches asked for.
    uint64_t seed() const { return report_.seed; }
    float Random() { return Unit(); }
    int matchesWanted() const { return matches_; }
    const AutopilotPlan& plan() const { return plan_; }
    // Presses the named button of `screen` with the pointer; false when it has none.
    bool Press(GameObject* screen, const char* buttonName) { return PressButtonOf(screen, buttonName); }
    // A plan that took the run over ends it with its own report (a JSON object).
    void FinishWith(const std::string& json, const std::string& stuckOn = "");
    // A plan gives the run up, saying why (the run then exits 1).
    void Fail(const std::string& why);

    bool finished() const { return finished_; }
    const AutopilotReport& report() const { return report_; }
    // The report as things stand, for a run that ends before the match does (a screenshot
    // taken mid-match): score, clock and times up to now.
    AutopilotReport reportSoFar() const;
    // Called once with the finished report (before the exit request).
    std::function<void(const AutopilotReport&)> onFinished;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Phase { Menus, WaitMatch, Playing, Leaving, Returning, Done };

    void Observe(CoreGame& core);
    void Play(CoreGame& core, Ball& ball);
    // The first-match tutorial, step by step as its captions ask: true when it took the
    // frame (a step to do, or a tutorial dialog to close).
    bool PlayTutorial(CoreGame& core, Ball& ball);
    bool HandleScreens();
    // While a goal replay shows: watches it or skips it with a double tap; true meanwhile.
    bool HandleReplay();
    // A house ad over everything: closed as a player closes it. True while one is up.
    bool HandleHouseAd();
    static bool HasButton(GameObject* screen, const std::string& name);  // shown, by name
    // Before the match: answers the set-up screens; after it: waits for the main menu.
    void WalkMenus();
    void NoteScreen(const std::string& root);
    void MatchStarted();
    // The button a player presses first on a look screen (a kit they own, a ball), or "".
    std::string MenuChoice(std::string_view root);
    void Stuck(const std::string& root);
    bool PressButtonOf(GameObject* screen, const char* buttonName);
    void PressAt(Vec2 screenPixels);
    void Steer(const CoreGame& core, Vec3 worldDirection, bool sprint);
    void Hold(GamepadButton button);  // for the next frame
    void RecordEnd(bool withStats);
    void Finish();
    float Unit();  // private random stream in [0, 1)

    Phase phase_ = Phase::WaitMatch;
    Start start_ = Start::MENUS;
    AutopilotPlan plan_;
    int matches_ = 1;
    bool takenOver_ = false;
    bool exitWhenDone_ = false;
    bool finished_ = false;
    AutopilotReport report_;
    uint64_t rng_ = 0;
    double wallStart_ = 0.0;
    double simStart_ = 0.0;
    double realStart_ = 0.0;

    // Observation.
    int lastFamily_ = -1;
    int lastScoreLocal_ = 0;
    double stillBall_ = 0.0;  // the current span of a loose, still ball in open play
    int lastScoreVisiting_ = 0;

    // Play.
    float screenWait_ = 0.0f;      // real seconds a screen has been up before pressing
    float restartPressWait_ = 0.0f;
    float tackleCooldown_ = 0.0f;
    float passCooldown_ = 0.0f;
    float shootHeld_ = -1.0f;      // seconds the shot has been held; < 0 when not shooting
    float shootHoldFor_ = 0.0f;
    float tutorialWait_ = 0.0f;  // real seconds since the tutorial's last press
    bool carrying_ = false;  // the user's footballer has had the ball since the last frame
    float lane_ = 0.0f;      // x of the lane this possession runs down
    GameObject* pressedScreen_ = nullptr;
    GameObject* menuScreen_ = nullptr;  // the set-up screen being answered
    float menuScreenFor_ = 0.0f;        // real seconds it has been up
    float menuWait_ = 0.0f;             // real seconds since the last press on it
    float adWait_ = 0.0f;               // real seconds the current house ad has been up
    bool menuChoiceMade_ = false;       // its choice (a kit, a ball) is pressed
    bool endSeen_ = false;              // this match's end screen (the plan's matchEnd) opened
    ViewMeter view_;

    // Goal replays.
    static constexpr float kReplayLook = 1.2f;    // real s watched before skipping
    static constexpr float kReplayTapGap = 0.35f;  // real s between the two taps
    bool replayShowing_ = false;
    bool replaySkip_ = false;
    float replayFor_ = 0.0f;
    int replayTaps_ = 0;
    int replaysPlayedSeen_ = 0, replaysSkippedSeen_ = 0;
};

}  // namespace tl
