// ReplaySceneSetup: the goal replay's part of "Football_Match": the recorder and the
// replay manager, the recording zones round both goal mouths, the stand of the three
// replay cameras, the replay overlay ("REPLAY", the skip hint, the tap surface) and the
// splash. Built with the rest of the scene, after the people and the HUD.
#pragma once

namespace tl {

class CoreGame;
class GameObject;

class ReplaySceneSetup {
public:
    ReplaySceneSetup() = delete;

    static constexpr const char* kObjectName = "ReplayManager";
    static constexpr const char* kOverlayName = "ReplayOverlay";
    static constexpr const char* kSkipHint = "DOUBLE TAP OR PRESS TWICE TO SKIP";
    static constexpr int kOverlayOrder = 40;  // over the HUD, under the screens and dialogs
    // The recording zone: the penalty area and a little more, up to the back of the net.
    static constexpr float kZoneDepth = 21.0f;  // m in front of the goal line
    static constexpr float kZoneBehind = 3.0f;  // m behind it
    static constexpr float kZoneWidth = 46.0f;
    static constexpr float kZoneHeight = 10.0f;

    // `hud` is the match HUD's root (hidden while a replay shows).
    static void Build(CoreGame& core, GameObject* ball, GameObject* hud);
};

}  // namespace tl
