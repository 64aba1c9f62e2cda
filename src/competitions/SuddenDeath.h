// Sudden death: a series of up to eight matches that one defeat ends. Its progress is
// GameConstants::suddenDeathMatchNumber (1..9, the next match) and isSuddenMatchWinner.
// This file holds the series screen (catalogue field `suddenDeath`), the end-of-match
// screen (`matchendLeague`) and the final dialog ("SubMenus/koFinalDialog"), which the
// victory scene's celebration screen opens when the menu state is the series screen's.
// The opponents are international teams 8 down to 1 (team 9 stands in for the user's own).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiImage;
class UiText;

// The series screen: eight opponents, the next one lit, the beaten ones unlocked.
class UiSuddenDeathTournamentScript : public Component {
public:
    static constexpr int kSlots = 8;
    static constexpr const char* kAllWon = "congratulations!!! you have knockout all the teams.";
    static constexpr const char* kGoOn = "knockout all the teams.";
    static constexpr const char* kOut = "you are knocked out of the tournament. better luck next time";
    static constexpr const char* kLostQuestion =
        "you lost the tournament. Do you want to reset current tournament?";
    static constexpr const char* kResetQuestion = "reset the tournament? all changes will be lost.";

    std::array<GameObject*, kSlots> locked{};
    std::array<UiImage*, kSlots> flags{};
    std::array<UiImage*, kSlots> highlights{};  // each flag's child image
    std::array<UiText*, kSlots> playerNames{};
    UiText* message = nullptr;
    UiText* totalKOTeamsLabel = nullptr;

    static void Build(GameObject& root);
    // The opponent of the series' n-th match (1..8) as the screen shows it.
    static std::string OpponentOfMatch(int match);

    void nextButtonClicked();
    void backButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void restartSuddenDeathTournament();

    void Start() override;
    void OnDestroy() override;

private:
    uint64_t handler_ = 0;
};

// The end of a sudden-death match.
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
    uint64_t handler_ = 0;
    uint64_t insufficientHandler_ = 0;
};

class koFinalDialogueListener : public Component {
public:
    static constexpr const char* kPath = "SubMenus/koFinalDialog";
    static constexpr const char* kWon = "congratulations!!! you win the tournament.";
    static constexpr const char* kLost =
        "you lost the tournament. Do you want to reset current tournament?";

    static inline std::string descriptionText;  // shown when the dialog is created

    UiText* descriptionLabel = nullptr;
    UiText* coinLabel = nullptr;
    bool paid = false;  // the series prize went into the wallet when it opened

    static void Build(GameObject& root);

    void okButtonClicked();
    void closeButtonClicked();

    void Awake() override;
    void Start() override;
};

void RegisterSuddenDeathScreens();

}  // namespace tl
