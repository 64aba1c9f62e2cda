// Kits: the twelve kits of the kit screen (the "Kit" setting 1..12), goalkeeper and referee
// kits that never clash with the two teams, each national team's own colours, and the kit
// pictures registered at "Uniforms/" + kit number and "Uniforms/" + team name.
#pragma once

#include <memory>
#include <string_view>

#include "content/KitColors.h"
#include "platform/MeshData.h"

namespace tl {

class Kits {
public:
    Kits() = delete;

    static constexpr int kCount = 12;
    static constexpr int kGoalkeeperCount = 5;

    // Kit `number` (1..kCount); anything else reads as kit 1.
    static const KitColors& Kit(int number);
    // A goalkeeper kit that stands out from both outfield kits (the team's and the other's).
    static KitColors Goalkeeper(const KitColors& team, const KitColors& other);
    static const KitColors& GoalkeeperKit(int index);  // 0..kGoalkeeperCount-1
    // The referee's kit: black, or yellow when black would clash with either team.
    static KitColors Referee(const KitColors& a, const KitColors& b);
    // The colours a national side plays in; a name without its own colours gets kit 1.
    static KitColors TeamKit(std::string_view team);

    // How far apart two kits look at a glance (0 = identical). Weighs the shirt most, then
    // the shorts, with the trim counted when a pattern shows it.
    static float Difference(const KitColors& a, const KitColors& b);

    // Front view of shirt and shorts on a transparent background (128 x 128).
    static std::shared_ptr<ImageData> Picture(const KitColors& kit);
    // Registers "Uniforms/1".."Uniforms/12" and "Uniforms/" + every team name with a flag.
    static void RegisterAll();
};

}  // namespace tl
