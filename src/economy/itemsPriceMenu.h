// itemsPriceMenu: the coin price tables of the shop screens.
#pragma once

#include <array>

namespace tl {

class itemsPriceMenu {
public:
    itemsPriceMenu() = delete;

    // Price of the next gym upgrade step, indexed by the current value / 10 (truncated):
    // a trait at 30 pays entry 3 to reach 40.
    static constexpr std::array<int, 11> playerGymUpgradeLevel = {0,   10,  20,  30,  40, 80,
                                                                  100, 150, 200, 300, 500};
    // Price of quick-match opponent n, indexed by the opponent's team number.
    static constexpr std::array<int, 10> unlockEnemyPrice = {450, 400, 300, 200, 150,
                                                             100, 100, 70,  50,  0};
};

}  // namespace tl
