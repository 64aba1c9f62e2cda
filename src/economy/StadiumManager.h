// StadiumManager: the stadium screen (`StadiumSelectionMenu`), the last stop before kick-off.
// The four stadiums are browsed with up and down (round the end), each with its picture,
// its weather and its ownership: stadium 0 is free, the others cost kStadiumPrice coins
// once. In this game the same screen also holds the pitch choice
// (StadiumSelectionMenuListener, on the same root): "stadium and pitch" in one.
//
// The class-level choice below is what the match scene is built with: the stadium, its
// snow and rain, and (from the settings) the pitch texture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class GameObject;
class UiRect;
class UiText;
class UiToggle;

class StadiumManager : public Component {
public:
    static constexpr int kStadiumPrice = 50;  // coins, once per stadium
    static constexpr int kFreeStadium = 0;    // owned by everyone, no flag needed

    // ---- class-level: the next match's stadium and weather (not stored) ---------------
    static inline int selectedStadium = 0;  // 0..stadiumCount()-1
    static inline bool isSnow = false;      // snow falls in the match
    static inline bool isRaining = false;   // rain falls in the match

    // ---- per screen -----------------------------------------------------------------------
    std::vector<GameObject*> stadiumNumber;  // one preview per stadium, the selected one shown
    Ref<GameObject> snow;                    // the weather falling over the backdrop while
    Ref<GameObject> rain;                    //   its toggle is on
    UiToggle* snowToggle = nullptr;
    UiToggle* rainToggle = nullptr;
    GameObject* buyButton = nullptr;      // shown while the selected stadium is not owned
    GameObject* textureChange = nullptr;  // the pitch choice, shown once it is owned
    GameObject* lockedBadge = nullptr;    // over the preview while not owned
    UiText* stadiumDetails = nullptr;     // name, weather, temperature and wind
    UiText* stadiumCounter = nullptr;     // "2 / 4"
    int difference = 0;                   // coins missing at the last purchase attempt
    UiRect* panel = nullptr;              // everything but the header, shrunk to fit

    static int stadiumCount();
    // Stadium n is owned: 0 always, the others once "Stadium_" + n is set.
    static bool isOwned(int n);
    // The text and weather of stadium n (outside the table: stadium 0's).
    static std::string_view stadiumText(int n);
    static bool stadiumSnows(int n);
    static bool stadiumRains(int n);
    // What the next match is built with, for the match scene and the autopilot report:
    // selectedStadium, or stadium 0 when it is out of range; the stored "Ground", or its
    // default when that is out of range.
    static int matchStadium();
    static int matchGround();

    void selectStadiumUp();
    void selectStadiumDown();
    // The table's weather, toggles and text for the selected stadium.
    void stadiumDetailsFunction();
    void turnOnSnow();
    void turnOnRain();
    void buyButtonPressed();
    void backButton();
    void nextButton();
    void KickOff();

    // The screen's objects under a template root named "StadiumSelectionMenu".
    static void Build(GameObject& root);
    // Registers the template at the catalogue field StadiumSelectionMenu.
    static void Register();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Step(int by);
    // Preview, counter, buy button or pitch choice for the selected stadium.
    void ShowSelected();
    // Leaving on a stadium the user does not own plays in stadium 0.
    static void FallBackWhenNotOwned();
    // Destroys the screen once `next` (the screen it opened) is there.
    void CloseFor(GameObject* next);
};

}  // namespace tl
