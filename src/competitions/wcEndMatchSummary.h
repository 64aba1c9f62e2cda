// wcEndMatchSummary: the World Cup's end-of-match screen (`WCMatchEndMenuManager`). It
// shows the result with the statistics bars and what the match earned, counts the match
// (a group match day or a knockout match), and when left writes the match day into the
// group tables (the user's result, groups B to D, the rest of group A) and saves. It also
// offers a paid restart of the match and one reward video.
//
// The match is counted in memory when the screen opens and saved only once its results
// are written, so a World Cup on disk is always a whole number of match days.
#pragma once

#include <cstdint>

#include "competitions/tournamentTeam.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class GameObject;
class UiImage;
class UiSlider;
class UiText;

class wcEndMatchSummary : public Component {
public:
    static constexpr const char* kRestartQuestion = "Are you sure you want to restart match?";
    static constexpr const char* kInsufficientText = "InSufficient Coins";

    UiText* team1Label = nullptr;
    UiText* team2Label = nullptr;
    UiText* GoalLabel = nullptr;
    UiText* coinsEarn = nullptr;
    UiText* bonusLabel = nullptr;
    UiText* coins2xTextWC = nullptr;
    UiImage* team1Sprite = nullptr;
    UiImage* team2Sprite = nullptr;
    GameObject* DoubleCoins = nullptr;
    GameObject* EarnCoins = nullptr;
    GameObject* nextMatchButton = nullptr;
    GameObject* mainmenuButton = nullptr;
    GameObject* restartButton = nullptr;
    UiSlider* poss = nullptr;
    UiSlider* pass = nullptr;
    UiSlider* attack = nullptr;
    float possValue = 0.0f;
    float passValue = 0.0f;
    float attackValue = 0.0f;
    float factor = 0.0f;  // the bars' growth per frame; itself grows every frame
    int coins2x = 0;

    static void Build(GameObject& root);

    // ---- the result writers (on GameConstants' master list) --------------------------------
    // The user's match against tournamentOppenentTeam, by winner, into group A.
    static void assigntournamentPoints();
    // Groups B to D: each group's fixed pattern of this match day, one coin flip a group.
    static void assigntournamentPointsToOtherTeams();
    // The other pair of group A: one three-way draw.
    static void assigntournamentPointsToMyGroupTeams();
    // A simulated result of `value` (2 won, 1 drawn, 0 lost) and as many points.
    static void ApplySimulated(tournamentTeam& team, int value);

    void nextMatchButtonClicked();
    void QuitMatchButtonClicked();
    void restartButtonClicked();
    void CollectCoins();
    void ShowRewardVideo();
    void AlertDialogConfirmButtonClicked();
    void insufficientDialogConfirmButtonClicked();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Writes the match day (when it was a group match) once, then saves the World Cup.
    void WriteResultsAndSave();
    void StoreBars() const;
    void DropHandlers();

    bool finalPlayed_ = false;  // this screen counted the final
    bool written_ = false;      // the results are in and saved
    bool rewardTaken_ = false;  // the reward video was asked for
    uint64_t restartHandler_ = 0;
    uint64_t insufficientHandler_ = 0;
    Ref<GameObject> question_;
};

}  // namespace tl
