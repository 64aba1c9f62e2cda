// SuddenDeath: a series of eight matches that one defeat ends. The series screen (the
// catalogue's `suddenDeath`) shows the eight opponents with the next one lit and the ones
// to come locked; the end-of-match screen (`matchendLeague`) pays a win and moves the series
// on; after the eighth win the victory scene's final dialog ("SubMenus/koFinalDialog") pays
// the series prize. The opponents are numbers 1 to 8 of the top international list (number
// 9 stands in for the user's own team).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiImage;
class UiText;

class SuddenDeath {
public:
    SuddenDeath() = delete;
    // The opponent of number n (1..9) of the series.
    static std::string TeamName(int n);
    // The stored progress, read back within 1..9 (9: every opponent knocked out).
    static void Load();
    // A new series: stored and in memory.
    static void Reset();
    static bool Complete();  // all eight knocked out
};

class UiSuddenDeathTournamentScript : public Component {
public:
    static constexpr const char* kLostText = "you lost the tournament. Do you want to reset current tournament?";
    static constexpr const char* kResetText = "reset the tournament? all changes will be lost.";

    std::vector<GameObject*> locked;  // one lock a match
    std::vector<UiImage*> flags;      // one flag a slot; its child 0 is the highlight
    std::vector<UiText*> playerNames;
    UiText* message = nullptr;
    UiText* totalKOTeamsLabel = nullptr;

    static void Build(GameObject& root);

    void nextButtonClicked();
    void backButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void restartSuddenDeathTournament();

    void Start() override;
    void OnDestroy() override;

private:
    uint64_t handler_ = 0;
};

class TournamentPostMatchSummary : public Component {
public:
    static constexpr const char* kRestartQuestion = "are you sure you want to restart match?";

    UiImage* team1flag = nullptr;
    UiImage* team2flag = nullptr;
    UiText* team1Name = nullptr;
    UiText* team2Name = nullptr;
    UiText* goalLabel = nullptr;
    UiText* coinLabel = nullptr;
    UiText* bonusLabel = nullptr;
    GameObject* nextMatchButton = nullptr;
    GameObject* mainmenuButton = nullptr;
    GameObject* restartButton = nullptr;
    bool isPlayerWonMatch = false;
    bool isRestartButtonClicked = false;

    static void Build(GameObject& root);

    void restartButtonClicked();
    void nextMatchButtonClicked();
    void QuitMatchButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void insufficientDialogConfirmButtonClicked();

    void Start() override;
    void OnDestroy() override;

private:
    uint64_t restartHandler_ = 0;
    uint64_t insufficientHandler_ = 0;
    bool left_ = false;
};

class koFinalDialogueListener : public Component {
public:
    static constexpr const char* kPath = "SubMenus/koFinalDialog";
    static constexpr const char* kWonText = "congratulations!!! you win the tournament.";
    static inline std::string descriptionText;

    UiText* label = nullptr;
    UiText* coinLabel = nullptr;
    bool paid = false;

    static void Build(GameObject& root);

    void okButtonClicked();
    void closeButtonClicked();

    void Awake() override;
    void Start() override;
};

void RegisterSuddenDeathScreens();
void RegisterSuddenDeathAutopilotPlan();

}  // namespace tl
