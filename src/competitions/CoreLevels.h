// CoreLevels: the career's level table and the in-match objective check. One persistent
// object carries it through scene loads; the main menu switches it on for the career and
// off for every other mode. In a career match (mode WORLDMAP, the match scene) it counts
// the user's goals (the goal trigger adds them) and, once the level's goal target is met,
// decides the match: the level is won and the match ends 5 s later.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "competitions/LevelManager.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class CoreGame;
class GameObject;

// A career match played: which level, and whether its objective was met.
struct CareerAttempt {
    std::string region;
    int level = 0;
    float startClock = 0.0f;        // the match clock at the kick-off, game s
    int startScore[2] = {0, 0};     // user, opponents at the kick-off
    bool met = false;
    float metClock = 0.0f;          // the clock as the objective was met
    float endClock = 0.0f;          // the clock as the match was ended for it
};

class CoreLevels : public Component {
public:
    using Level = LevelManager::Level;
    static constexpr int kLevelSlots = 13;  // slot n is level n; slot 0 repeats level 1
    // The level clock past which a level not yet won counts as failed (90 minutes less one
    // second). Nothing advances the level clock, so a level not won ends with its match.
    static constexpr float kLevelTimeOut = 5399.0f;
    static constexpr float kWonEndDelay = 5.0f;   // game s from the goal that wins to the end
    static constexpr float kPassEndDelay = 3.0f;  // the same for a pass objective
    static constexpr const char* kObjectName = "LevelManager";

    using Attempt = CareerAttempt;

    static inline CoreLevels* instance = nullptr;
    static inline Attempt lastAttempt;  // the career match last played
    static inline std::array<Level, kLevelSlots> levelsArray{};

    int goals = 0;             // user goals in the current attempt (the goal trigger adds them)
    int passPerGoals = 0;      // passes towards a pass objective
    int totalPassInMatch = 0;  // passes of the attempt
    float timeMatch = 0.0f;    // level clock, game s
    bool shouldStartCheckingUpdate = false;
    bool checkForChallangeComplete = false;
    Ref<GameObject> AlertBody;  // a dialog this component put up

    // The persistent object with the component (made on first use); enabled or not as
    // the caller says.
    static CoreLevels* Ensure();
    // Switches the check on (the career) or off (every other mode); nothing when absent.
    static void SetActiveForCareer(bool career);

    // Rebuilds the level table (every attempt flag cleared).
    static void SetLevelValues();
    // The level of that number as the current attempt has it, or nullptr outside the table.
    static Level* LevelAt(int n);
    // The level of that number as the table defines it (how its match starts), or nothing.
    static std::optional<Level> Definition(int n);
    // "Level 3 :- [ Score 3 goals ]", the line the map shows for an unlocked level.
    static std::string InstructionFor(int n);

    void resetValues();                   // the attempt cleared and the mode back to NONE
    void resetValuesForREstartingMatch();  // the same, the mode kept
    void restartMatch();
    void gameEndController();
    void AlertDialogConfirmButtonClicked();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ClearAttempt();
    // The match has been decided by its objective: the level is won, the match ends later.
    void LevelWon(Level& level, float endDelay);
    void CheckObjective(Level& level);

    Ref<CoreGame> match_;  // the match whose attempt is being counted
    uint64_t endCall_ = 0;       // the pending end of the match
    uint64_t alertHandler_ = 0;  // our handler on the alert dialog's event
};

}  // namespace tl
