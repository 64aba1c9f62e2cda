// PenaltyAutopilot: plays one whole penalty shootout as the user, through the input script
// only, the way a player does: each of the user's kicks aimed with a mouse swipe, the arrow
// keys and X, or the gamepad's stick and B (taken in turn), each of the user's keeper's
// dives chosen with a drag or the stick before the opponents' kick, and the coin and end
// screens answered with the pointer. It finishes on the shootout's end screen with its
// report; the report is the same for the same seed (headless frames are fixed).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/InputTypes.h"

namespace tl {

class GameObject;
class paneltyShootListener;

// The "penalty" run of the menu autopilot: main menu, Penalties, the set-up screens, then
// the shootout played by a PenaltyAutopilot.
void RegisterPenaltyAutopilotPlan();

struct PenaltyReport {
    struct Kick {
        bool user = true;     // taken by the user's kicker
        bool scored = false;
        bool saved = false;   // not scored, and a keeper got to it
    };
    uint64_t seed = 0;
    std::string mode = "PENALTY";
    std::string team1;
    std::string team2;
    std::vector<Kick> kicks;  // in the order they were scored
    int scoreUser = 0;
    int scoreOpponents = 0;
    std::string winner;  // "PLAYER", "AI" or "DRAW"
    int coinsBefore = 0;
    int coinsAfter = 0;
    std::vector<std::string> screens;  // the end screens seen, in order
    std::string stuckOn;               // "" when the run got through
    double simSeconds = 0.0;
    // For tests; not in the JSON.
    bool reachedEndScreen = false;
    int keeperDives = 0;  // the user's keeper's dives chosen (left or right)

    std::string ToJson() const;
};

class PenaltyAutopilot : public Component {
public:
    static inline PenaltyAutopilot* share = nullptr;

    // Sets up a shootout as the main menu's penalty entry does (mode PENALTY, the user's
    // team against a drawn opponent), loads the shootout scene and plays it. The pilot's
    // object survives the scene load. `exitWhenDone` asks the main loop to stop once the
    // report is ready.
    static PenaltyAutopilot* Begin(uint64_t seed, bool exitWhenDone);
    // Plays the shootout the menus have already set up and loaded (the "penalty" run of
    // the menu autopilot hands over to it once the shootout scene is up).
    static PenaltyAutopilot* Attach(uint64_t seed);

    bool finished() const { return finished_; }
    const PenaltyReport& report() const { return report_; }
    PenaltyReport reportSoFar() const;
    std::function<void(const PenaltyReport&)> onFinished;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Method { Drag, Keys, Pad };

    void Observe();
    void PlayKick(paneltyShootListener& flow);
    void PlayKeeper(paneltyShootListener& flow);
    bool HandleScreens();
    bool PressButton(GameObject* screen, const char* name);
    Vec2 ToWindow(Vec2 uiPixels) const;
    void Finish(const std::string& stuckOn = "");
    float Unit();  // private random stream in [0, 1)

    bool exitWhenDone_ = false;
    bool finished_ = false;
    PenaltyReport report_;
    uint64_t rng_ = 0;
    double simStart_ = 0.0;
    double realStart_ = 0.0;
    // Observation.
    int seenUser_ = 0, seenOpponent_ = 0;
    int goalsUser_ = 0, goalsOpponent_ = 0;
    // Play: one plan per turn.
    int plannedKick_ = -1;    // the user's kick (Count) planned for
    int plannedSave_ = -1;    // the opponents' kick (CountOponent) planned for
    float turnSeen_ = 0.0f;   // game seconds the keeper's input has been up
    GameObject* screen_ = nullptr;
    float screenFor_ = 0.0f;  // real seconds the current end screen has been up
};

}  // namespace tl
