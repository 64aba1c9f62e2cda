// MatchFormations: the formation templates of the match (home positions and roles for the
// open play of each half, the two kick-off shapes, the corner shapes), registered as
// object templates for the screen catalogue under the names the controller asks for. Each
// template is a root whose children, in team-list order, carry a FormationSlot: child i
// places footballer i.
//
// The user's team defends the +z goal in the first half and attacks the goal at -z (the
// one tagged "Goal_Trigger_Opponent"); the opponents the other way round. The shapes are
// a 4-4-2 for the user's team and a 4-3-3 for the opponents; slots 0 and 1 are the
// forwards who take a kick-off.
#pragma once

#include <memory>
#include <string_view>

#include "footballers/PlayerState.h"
#include "platform/ObjectTemplate.h"
#include "platform/Transform.h"

namespace tl {

class MatchFormations {
public:
    MatchFormations() = delete;

    static constexpr int kSlots = 10;

    static constexpr const char* kSet1PlayerTeamPositions = "Set1PlayerTeamPositions";
    static constexpr const char* kSet1OppnentTeamPositions = "Set1OppnentTeamPositions";
    static constexpr const char* kKickOffPlayerTeamPositions = "KickOffPlayerTeamPositions";
    static constexpr const char* kKickOffOppnentTeamPositions = "KickOffOppnentTeamPositions";
    static constexpr const char* kCornerKickPositionPlayers = "CornerKickPositionPlayers";
    static constexpr const char* kCornerKickPositionOpponents = "CornerKickPositionOpponents";

    struct Slot {
        Vec3 position;
        TypePlayer type;
    };

    // Registers the six templates at the screen catalogue's paths of the fields of the same
    // names (once per process; later calls do nothing new).
    static void RegisterAll();
    // The template of that name: the screen catalogue's field, or without a catalogue the
    // resource it reads. nullptr (and one log line) when missing.
    static std::shared_ptr<ObjectTemplate> Template(std::string_view name);
    // The slots a template is built from, for tests and the art (empty for another name).
    static const Slot* Slots(std::string_view name);
};

}  // namespace tl
