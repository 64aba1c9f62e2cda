// GoalHud: the goal banner, shown from a goal to the next kick-off preparation: the
// scoring side's flag, name and goal count, and a ball dial that fills as it appears.
#pragma once

#include <string>

#include "platform/Component.h"

namespace tl {

class Animator;
class GameObject;
class UiImage;
class UiText;

class GoalHud : public Component {
public:
    // Written by the goal trigger before it shows the banner.
    static inline std::string totalGoals;  // scoring side's goals, as text
    static inline std::string flag;        // team name, the flag's key
    static inline std::string teamName;
    static inline GoalHud* share = nullptr;

    UiText* countryNameLabel = nullptr;
    UiText* totalGoalsLabel = nullptr;
    Animator* Celebration = nullptr;  // trigger "GoalScored"
    GameObject* confetti = nullptr;
    UiImage* countryFlag = nullptr;
    UiImage* ball = nullptr;  // the dial
    bool ballDial = false;

    static constexpr float kDialSpeed = 1.5f;  // fill per second

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace tl
