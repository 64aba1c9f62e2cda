// SettingsMenuListener: the settings screen (`settingMenu`, root tagged "settingMenu"): sound,
// match length 1..6, goal replays on or off, graphics level, the user's team, the tutorial and the two-press erase
// of all progress. Every choice is stored the moment it is made.
#pragma once

#include <array>

#include "menus/HomeScreens.h"
#include "platform/Component.h"
#include "platform/GraphicsQuality.h"

namespace tl {

class GameObject;
class UiButton;
class UiCanvasGroup;
class UiImage;
class UiText;

class SettingsMenuListener : public Component {
public:
    static constexpr const char* kTag = "settingMenu";
    static constexpr const char* kResetWarning = "All your settings and progress will be lost ?";
    static constexpr const char* kResetNow = "Reset Now";
    static constexpr const char* kTutorialQuestion = "need more training? tap ok to continue !!!";

    UiText* timeLabel = nullptr;         // the match-length setting, 1..6
    UiImage* soundButton = nullptr;      // the sound on/off picture
    UiImage* flag = nullptr;             // the user's national flag
    GameObject* resetWarning = nullptr;  // the warning shown by the first reset press
    UiText* resetWarningLabel = nullptr;
    UiText* okLabel = nullptr;           // the caption of the button that erases
    int inc = 0;                         // language index, held while the screen is open
    int resetCount = 0;                  // reset presses so far

    // The screen's objects under a template root named "settingMenu".
    static void Build(GameObject& root);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Match length one longer (6 wraps to 1) or shorter (1 wraps to 6), from the stored value.
    void increaseTime();
    void decreaseTime();
    void gameSoundOnOff();
    // Goal replays on <-> off ("GoalReplays"), stored at once; a match reads it as it starts.
    void goalReplaysOnOff();
    // The local event log on <-> off ("Analytics"), stored at once.
    void analyticsOnOff();
    // Stored, and in force in the window from the next frame.
    void setGraphics(GraphicsPreset preset);
    void teamSelectionButtonClicked();
    // Asks; on OK the tutorial match starts.
    void showTutorialButton();
    void moreGamesButtonClicked();
    // First press: the warning. Second press: everything is erased and the menus start over.
    void clearAllProgress();
    // The warning's way out: nothing is erased and the count starts again.
    void cancelReset();
    void closeButtonClicked();

private:
    void ShowTime();
    void ShowSound();
    void ShowGraphics();
    void ShowReplays();
    void ShowAnalytics();
    void TutorialConfirmed();

    UiText* soundLabel_ = nullptr;
    UiText* teamName_ = nullptr;
    UiButton* replaysButton_ = nullptr;
    UiButton* analyticsButton_ = nullptr;
    std::array<UiButton*, 4> graphicsButtons_{};  // Low, Medium, High, Auto
    UiCanvasGroup* rows_ = nullptr;               // everything but the warning
    HomeScreens::Question tutorialQuestion_;      // "need more training?"
};

}  // namespace tl
