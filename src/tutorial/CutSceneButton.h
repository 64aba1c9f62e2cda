// CutSceneButton: the Play button of the match's intro cut scene. While it stands the match
// holds (no kick-off, no clock, the controls away); Play, pressed with the pointer or by
// releasing Enter, Space or the pass control, ends the cut scene and lets the match start.
// In a career level the first press shows the level's objective and the second plays.
#pragma once

#include <string>

#include "platform/Component.h"

namespace tl {

class CoreGame;
class GameObject;
class UiText;

class CutSceneButton : public Component {
public:
    static inline CutSceneButton* share = nullptr;  // the running match's

    // ---- fields -------------------------------------------------------------------------
    UiText* TrainingText = nullptr;                // the button's caption
    GameObject* TrainingSprite = nullptr;          // the training badge of a tutorial match
    GameObject* actionButtons = nullptr;           // the match controls
    GameObject* PauseButton = nullptr;
    GameObject* Joystick = nullptr;
    GameObject* ChallengeInstructionDialog = nullptr;  // a career level's objective
    UiText* instruction = nullptr;                 // its text
    int count = 0;                                 // presses so far

    // Play pressed.
    void disableMe();
    // Schedules `play` after 2.7 s.
    void GetSomething();
    void play() {}
    void playSound();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The career level's objective as the cut scene tells it on the first press.
    static std::string LevelBriefing(int level, const std::string& statement, int minutes);

private:
    CoreGame* core_ = nullptr;
    bool joystickWasShown_ = true;  // the stick as the match start left it
};

}  // namespace tl
