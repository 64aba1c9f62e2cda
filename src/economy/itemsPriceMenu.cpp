#include "economy/itemsPriceMenu.h"

namespace tl {

namespace {

// The gym screen promises 600 coins to take one trait from 30 to 90 (steps at 30..80);
// a slip in the table would change what every upgrade costs.
constexpr int gymCostFrom30To90() {
    int total = 0;
    for (int value = 30; value < 90; value += 10) {
        total += itemsPriceMenu::playerGymUpgradeLevel[value / 10];
    }
    return total;
}
static_assert(gymCostFrom30To90() == 600);

}  // namespace

}  // namespace tl
