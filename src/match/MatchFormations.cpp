// MatchFormations: the six formation templates of the match.
//
// Places are written as (x, depth): depth is metres from the team's own goal line towards
// the other goal (the halfway line is at 44.5), so each shape reads the same for either
// end. The user's team defends the +z goal line in the first half, the opponents the -z one.
#include "match/MatchFormations.h"

#include <array>
#include <string>

#include "content/PitchGeometry.h"
#include "match/FormationSlot.h"
#include "menus/InstantiateMenuManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace tl {

namespace {

using T = TypePlayer;
constexpr T A = T::ATTACKER;
constexpr T M = T::MIDDLER;
constexpr T D = T::DEFENDER;

struct Place {
    float x;
    float depth;
    TypePlayer type;
};
using Shape = std::array<Place, MatchFormations::kSlots>;

// Open play. Slots 0-1 forwards, then midfield, then the back four.
constexpr Shape kUser442 = {{{-6, 58, A},
                             {6, 58, A},
                             {-20, 38, M},
                             {-7, 36, M},
                             {7, 36, M},
                             {20, 38, M},
                             {-19, 18, D},
                             {-7, 15, D},
                             {7, 15, D},
                             {19, 18, D}}};
constexpr Shape kOpponent433 = {{{-5, 58, A},
                                 {5, 57, A},
                                 {18, 52, A},
                                 {-12, 36, M},
                                 {0, 33, M},
                                 {12, 36, M},
                                 {-19, 18, D},
                                 {-7, 15, D},
                                 {7, 15, D},
                                 {19, 18, D}}};

// Kick-off: everyone in his own half; the other side stays out of the centre circle.
// The kick-off taker and receiver are moved to the ball by the controller.
constexpr Shape kUserKickOff = {{{-5, 34.5f, A},
                                 {5, 34.5f, A},
                                 {-20, 34, M},
                                 {-7, 33, M},
                                 {7, 33, M},
                                 {20, 34, M},
                                 {-19, 16, D},
                                 {-7, 14, D},
                                 {7, 14, D},
                                 {19, 16, D}}};
constexpr Shape kOpponentKickOff = {{{-5, 34.5f, A},
                                     {5, 34.5f, A},
                                     {17, 40, A},
                                     {-11, 30, M},
                                     {0, 32, M},
                                     {11, 30, M},
                                     {-19, 15, D},
                                     {-7, 13, D},
                                     {7, 13, D},
                                     {19, 15, D}}};

// Corners at the goal the user attacks: the user's side crowds the box, the opponents mark.
constexpr Shape kUserCorner = {{{-2, 81, A},
                                {3, 80, A},
                                {-7, 78, M},
                                {7, 77, M},
                                {0, 73, M},
                                {-14, 70, M},
                                {14, 66, D},
                                {-10, 52, D},
                                {0, 47, D},
                                {10, 52, D}}};
constexpr Shape kOpponentCorner = {{{-2, 13, A},
                                    {9, 30, A},
                                    {-9, 28, A},
                                    {-6, 10, M},
                                    {6, 10, M},
                                    {0, 16, M},
                                    {-3, 6, D},
                                    {3, 6, D},
                                    {-10, 14, D},
                                    {10, 14, D}}};

struct Formation {
    const char* name;
    const Shape* shape;
    bool userSide;  // depth measured from the +z goal line
};

constexpr std::array<Formation, 6> kFormations = {{
    {MatchFormations::kSet1PlayerTeamPositions, &kUser442, true},
    {MatchFormations::kSet1OppnentTeamPositions, &kOpponent433, false},
    {MatchFormations::kKickOffPlayerTeamPositions, &kUserKickOff, true},
    {MatchFormations::kKickOffOppnentTeamPositions, &kOpponentKickOff, false},
    {MatchFormations::kCornerKickPositionPlayers, &kUserCorner, true},
    {MatchFormations::kCornerKickPositionOpponents, &kOpponentCorner, false},
}};

using Slots = std::array<MatchFormations::Slot, MatchFormations::kSlots>;

Slots MakeSlots(const Formation& f) {
    Slots out{};
    for (size_t i = 0; i < f.shape->size(); ++i) {
        const Place& p = (*f.shape)[i];
        // The user's side faces -z, so its left (negative x in the table) is world +x.
        const float z = f.userSide ? PitchGeometry::kGoalLineMaxZ - p.depth
                                   : PitchGeometry::kGoalLineMinZ + p.depth;
        const float x = f.userSide ? -p.x : p.x;
        out[i] = {Vec3(x, 0.0f, z), p.type};
    }
    return out;
}

const std::array<Slots, kFormations.size()>& AllSlots() {
    static const std::array<Slots, kFormations.size()> all = [] {
        std::array<Slots, kFormations.size()> a{};
        for (size_t i = 0; i < kFormations.size(); ++i) a[i] = MakeSlots(kFormations[i]);
        return a;
    }();
    return all;
}

}  // namespace

const MatchFormations::Slot* MatchFormations::Slots(std::string_view name) {
    for (size_t i = 0; i < kFormations.size(); ++i) {
        if (name == kFormations[i].name) return AllSlots()[i].data();
    }
    return nullptr;
}

void MatchFormations::RegisterAll() {
    for (const Formation& f : kFormations) {
        const std::string path = InstantiateMenuManager::ScreenPath(f.name);
        if (Resources::Exists(path)) continue;
        const Slot* slots = Slots(f.name);
        Resources::Register<ObjectTemplate>(
            path, ObjectTemplate::Make(f.name, [slots](GameObject& root) {
                for (int i = 0; i < kSlots; ++i) {
                    GameObject* child =
                        GameObject::Create("Position" + std::to_string(i + 1), &root.transform());
                    child->transform().setLocalPosition(slots[i].position);
                    child->AddComponent<FormationSlot>()->type = slots[i].type;
                }
            }));
    }
}

std::shared_ptr<ObjectTemplate> MatchFormations::Template(std::string_view name) {
    if (auto tmpl = InstantiateMenuManager::Template(name)) return tmpl;
    // A catalogue made before the formations were registered has the field empty; the
    // resource it would have read still serves (and a wrong name is logged once).
    return Resources::Load<ObjectTemplate>(InstantiateMenuManager::ScreenPath(name));
}

}  // namespace tl
