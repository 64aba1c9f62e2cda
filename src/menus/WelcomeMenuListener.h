// WelcomeMenuListener: the welcome screen (`welcomeMenu`), the game's title screen: Play
// (the main menu of modes), the user's team, kit, stadium, gym and achievements, and under
// More the settings, the tutorial and the erase of all progress; sound on/off and Quit.
// Escape (the platform's back key) quits from here.
#pragma once

#include "menus/HomeScreens.h"
#include "platform/Component.h"

namespace tl {

class GameObject;
class UiButton;
class UiImage;

class WelcomeMenuListener : public Component {
public:
    // The confirmation the erase asks for.
    static constexpr const char* kClearAllQuestion = "All your settings and progress will be lost ?";

    UiImage* soundButton = nullptr;      // the sound on/off picture
    GameObject* HomeWidgets = nullptr;   // team, kit, stadium, gym, achievements, More
    GameObject* ExtraWidgets = nullptr;  // settings, tutorial, clear all, Back
    GameObject* playerIcon = nullptr;    // the user's shirt and team beside Play

    // The screen's objects under a template root named "welcomeMenu".
    static void Build(GameObject& root);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

    void playButtonClicked();
    void ExtraButtonClicked();
    void HomeButtonClicked();
    void stadiumSelection();
    void uniformSelection();
    void teamSelectionButtonClicked();
    void settingsButtonClicked();
    void PlayerGymButtonClicked();
    void playerProgressButtonClicked();
    void OpenPlayerAchievementMenu();
    void gameSoundOnOff();
    // The tutorial match: a drawn opponent, the tutorial on, a quick match.
    void TutorialButtonClicked();
    // Asks first; on OK everything is erased and the menu scene starts afresh.
    void ClearAllPlayerPreference();
    void exitButton();
    // The release has no store page or channel address: both only report.
    void RateUsButtonClicked();
    void youtubeChannelButtonClicked();

private:
    void ClearAllConfirmed();
    // One group or the other; `focus` is where the keys' focus lands.
    void ShowHomeWidgets(bool home, UiButton* focus);
    void ShowSound();
    // Opens `next` in place of this screen (this one goes only once `next` is up).
    void Replace(GameObject* next);

    UiButton* play_ = nullptr;
    UiButton* more_ = nullptr;        // the last home tile
    UiButton* firstExtra_ = nullptr;  // settings
    HomeScreens::Question clearQuestion_;  // the erase's "are you sure"
};

}  // namespace tl
