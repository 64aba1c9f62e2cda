// PlayerAchievementsMenu: the progress screen (`playerAchievement`, opened from the welcome
// screen): the lifetime figures (matches won and played, win rate, challenges, goals,
// passes), the last match's possession, passing and attack bars, the player level with the
// achievements, and the win-rate bar that climbs to the win rate with a tick as it goes.
#pragma once

#include <array>

#include "platform/Component.h"

namespace tl {

class AudioSource;
class GameObject;
class UiImage;
class UiRect;
class UiSlider;
class UiText;

class PlayerAchievementsMenu : public Component {
public:
    static constexpr float kBarStep = 0.005f;  // per frame: a 100 % rate takes 200 frames
    static constexpr const char* kHelpText =
        "Progress tracker lets you find out your over all progress. * 1 Star rewarded when "
        "your win percentage is 30%. ** 2 Stars are rewarded for 50%.  *** 3 Stars for 100%";
    // The win rates of the three stars the help text names.
    static constexpr std::array<float, 3> kStarRates{0.3f, 0.5f, 1.0f};

    UiText* totalMatchesWonLabel = nullptr;
    UiText* totalMatchesPlayedLabel = nullptr;
    UiText* winRateLabel = nullptr;
    UiText* challengesLabel = nullptr;
    UiText* totalGoalsLabel = nullptr;
    UiText* totalPassLabel = nullptr;
    UiText* percentageSliderLabel = nullptr;
    UiSlider* progressSlider = nullptr;  // 0..1, climbs to winPercentage / 100
    UiSlider* Possession = nullptr;      // the last match's ratios, 0..1
    UiSlider* Passing = nullptr;
    UiSlider* Attacking = nullptr;
    UiText* PossessionPercentage = nullptr;
    UiText* PassingPercentage = nullptr;
    UiText* AttackingPercentage = nullptr;
    AudioSource* progressIncreaseSound = nullptr;  // the tick; removed once the bar is full
    float winPercentage = 0.0f;                    // 0..100
    bool isSoundEnabled = false;                   // the sound setting as the screen opened
    UiText* levelLabel = nullptr;                  // the player level in its badge
    UiText* achievementsLabel = nullptr;           // "3 / 11"
    std::array<UiImage*, 3> stars{};               // lit as the bar passes their rates

    // The screen's objects under a template root named "playerAchievement".
    static void Build(GameObject& root);

    void Start() override;
    void Update() override;

    void backButtonClicked();
    void ExtrabuttonClicked();
    void progressBarHelpButton();

private:
    void FillLabels();
    void ShowAchievements();
    // Climbs the win-rate bar one step; the tick sounds while it climbs.
    void StepWinRateBar();
    // The one place the tick is played: once per step, never over itself.
    void PlayProgressTick();
    void Replace(GameObject* next);

    UiRect* panel_ = nullptr;
    GameObject* list_ = nullptr;  // one row per achievement
};

}  // namespace tl
