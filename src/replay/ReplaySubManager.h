// ReplaySubManager: the replay after a goal. 8 s after the celebration starts the replay
// splash comes up, at 9 s the recorded goal mouth plays three times, from three cameras,
// each pass starting at a tenth of normal speed and speeding up to normal; then play
// returns to the kick-off. A double tap (or two presses of any key or button) skips it.
// The match controller's kick-off waits while a replay is due or showing.
//
// One per match scene; `share` is the instance, `replayTimes` the pass being shown.
#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ReplayRecorder.h"
#include "platform/Transform.h"

namespace tl {

class CoreGame;
class GameObject;
class UiText;

class ReplaySubManager : public Component, public ReplayListener {
public:
    static inline ReplaySubManager* share = nullptr;
    // -1 idle, 0 a replay was asked for, 1..3 the pass being shown.
    static inline int replayTimes = -1;

    static constexpr float kSplashAfter = 8.0f;   // s of game time after the goal's state change
    static constexpr float kReplayAfter = 9.0f;
    static constexpr float kWarmUp = 0.5f;        // s between the first play and the passes
    static constexpr float kTapWindow = 1.5f;     // s of real time for the second tap
    static constexpr float kSlowMotion = 0.1f;    // time scale each pass starts at

    GameObject* HUDUI = nullptr;             // match controls and score display
    GameObject* go = nullptr;                // replay overlay: label, skip hint, tap surface
    GameObject* UIContinue = nullptr;        // continue control (none in this scene)
    std::array<GameObject*, 3> cams{};       // cam1, cam2, cam3
    GameObject* ReplayBackSplash = nullptr;  // the splash shown before playback
    Transform* cameraRig = nullptr;          // the cameras' stand, turned to the goal's end
    ReplayRecorder* recorder = nullptr;
    GameObject* ball = nullptr;              // the live ball, whose copy the cameras watch
    bool recorded = false;                   // a pass is running
    int tap = 0;                             // taps on the overlay

    // What happened to this match's replays (for the report).
    int played = 0;   // watched to the end of the third pass
    int skipped = 0;  // skipped by a double tap

    // True while the kick-off after a goal must wait: a replay is due or showing.
    static bool HoldsKickOff();
    // The overlay is up (a replay is showing).
    bool showing() const;

    // The goal's state change (the controller is in PRE_GOAL): when replays are on and the
    // mode allows it, schedules the replay of the goal scored at `goalEnd` (its trigger).
    void goalScored(const Transform* goalEnd);
    // The goal's clip ends here (1.6 s after the state change); a replay is left alone.
    void stopRecording();
    // Stops the recorder; a replay still showing goes back to live view (kick-off).
    void stopReplay();

    void replayStarted() override;
    void replayStopped() override;
    void wait();
    void OnPointerClick();
    void waitOff();
    void waitTimeOne();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Ref<ReplayRecorder> recorderRef_;  // the one listened to
    void StartReplay();
    void ShowCamera(int index);
    void BackToLive(bool skippedByUser);
    void Show(GameObject* object, bool on);
    void ShowHud(bool on);

    std::array<Vec3, 3> camStart_{};
    std::array<Quat, 3> camStartRotation_{};
    bool due_ = false;  // from the goal's decision until play is live again
    uint64_t tapTimer_ = 0;
};

}  // namespace tl
