// Flags: the flag picture of every team name, painted from stripes, crosses, discs, stars
// and crescents so that each reads at a glance at button size. Registered under
// "Flags/" + team name, the key every screen and the match scene load them by.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MeshData.h"

namespace tl {

class Flags {
public:
    Flags() = delete;

    static constexpr int kWidth = 128;
    static constexpr int kHeight = 80;

    // Every team name that has a flag, in a fixed order.
    static std::vector<std::string> Names();
    static bool Has(std::string_view team);
    // The flag of `team` (built once, then shared); nullptr for a name without one.
    static std::shared_ptr<ImageData> Flag(std::string_view team);
    // Registers every flag at "Flags/" + name.
    static void RegisterAll();
};

}  // namespace tl
