// UiWorldMapMenuListener: the career's world map (`challengeMode` from the main menu,
// `worldMap` when coming back from a level). The painted map of the world carries a badge
// for each region; below it a row of level buttons shows the chosen region's levels, each
// with the flag of the team it is played against and a lock until it is reached. A level
// that is open leads to the versus screen; PLAY takes the furthest open level of the region.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace tl {

class GameObject;
class MapManger;
class UiText;

class UiWorldMapMenuListener : public Component {
public:
    static constexpr int kMaxLevels = 12;  // the largest region
    static constexpr const char* kLockedRegionText =
        "win against all the team of current League to unlock me.";
    static constexpr const char* kLockedLevelText =
        "defeat the current team first to play against me.";
    static constexpr const char* kVideoText =
        "Are you really want to unlock level by watching video ad?";

    static inline UiWorldMapMenuListener* share = nullptr;  // the map now open

    std::vector<GameObject*> regionTeams;     // the level buttons, level i at i - 1
    std::vector<GameObject*> teamLocks;       // their lock overlays, level i at i - 1
    std::vector<GameObject*> continentLocks;  // the region badges' locks, in region order
    UiText* instructionLabel = nullptr;
    GameObject* selectedChallenge = nullptr;  // the marker on the furthest open level
    int limit = 0;                            // level buttons of the region shown
    bool watchVideoToUnlock = false;
    MapManger* map = nullptr;
    UiText* regionLabel = nullptr;  // the region shown, over the level row
    UiText* playLabel = nullptr;    // "PLAY LEVEL n"

    // The screen's objects under a template root ("challengeMode" or "worldMap").
    static void Build(GameObject& root);
    // The regions in the order they open, and how many levels each has.
    static const std::array<std::string_view, 5>& Regions();
    static int LevelsIn(std::string_view region);

    void SelectContinent(GameObject* continent);
    void SelectCountry(GameObject* country);
    // The furthest open level of the region shown.
    void PlayButtonClicked();
    void backButtonClicked();
    void watchVideoButton();
    void AlertDialogConfirmButtonClicked();
    void playSound();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Buttons, locks, marker and texts for `region`.
    void ShowRegion(const std::string& region);
    void ShowLock(int level, bool locked);  // bounds-checked
    void Click();

    std::vector<UiText*> regionCaptions_;  // the badges' names, in region order
    uint64_t videoHandler_ = 0;
};

}  // namespace tl
