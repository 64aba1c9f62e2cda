// WorldCupFlow: what the World Cup's screens share: the user's team, team numbers by name,
// the way back to the main menu, where the user stands in the World Cup, and the World
// Cup as the autopilot's report gives it. Class-level only.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tl {

class GameObject;

class WorldCupFlow {
public:
    WorldCupFlow() = delete;

    // The user's team as stored (also into ControllerScript::team1Name).
    static std::string UserTeam();
    // The opponent number of a team: its position in the top international list (the
    // user's own number 0 excluded: that number names a stand-in, not a team); -1 when
    // the name is not on it.
    static int TeamNumberOf(std::string_view name);

    // Sets the menu state MAIN_MENU and shows the main menu: in place of `self` in the menu
    // scene, by loading the menu scene anywhere else.
    static void OpenMainMenu(GameObject* self);

    // Where the user stands: "group", "quarterfinal", "semifinal", "final" (the next match
    // to play), "won" or "out". Reads the World Cup in memory.
    static std::string Stage();
    // The World Cup in memory as a JSON object: stage, match numbers, the four group
    // tables in table order and the knockout lists.
    static void Report(nlohmann::ordered_json& out);
};

}  // namespace tl
