// TeamFigures: the footballers the pre-match screens show in front of the menu camera, one
// per team, in the team's national kit and idling. Also the opponent figure templates at
// "Prefabs/Opponents/Opponent_" + n, one for each number of the top international list.
#pragma once

#include <string>
#include <string_view>

namespace tl {

class GameObject;

class TeamFigures {
public:
    TeamFigures() = delete;

    static constexpr const char* kPrefabPrefix = "Prefabs/Opponents/Opponent_";
    static constexpr const char* kIdleState = "Idle";
    static constexpr float kHeight = 1.85f;  // metres, boots to hair, at scale 1

    // "Prefabs/Opponents/Opponent_" + n.
    static std::string PrefabPath(int n);
    // Dresses `root` as a footballer of `team` (its national kit, a face and hair of its
    // own), with an Animator holding the idle state. `opponent` picks the opponents' idle.
    // The figure casts no shadow: it stands in front of the camera, far above the pitch.
    static void Build(GameObject& root, std::string_view team, bool opponent);
    // Plays the idle of a figure built by Build (no-op on anything else).
    static void PlayIdle(GameObject& figure);
    // Registers the opponent templates for every number of the top international list.
    static void RegisterOpponentPrefabs();
};

}  // namespace tl
