// AchievementManager: achievement flags, player level and unlocked count in the store.
#include "economy/AchievementManager.h"

#include <array>
#include <string>

#include "economy/GameConstants.h"
#include "platform/Analytics.h"
#include "platform/SettingsStore.h"

namespace tl {
namespace {

constexpr std::array<std::string_view, 11> kNames = {
    "UNLOCKKNOCKOUT", "UNLOCKTOURNAMENT", "DRAWAMATCH",           "MAKE7GOALS",
    "MAKE10GOALS",    "WIN10MATCHES",     "WIN5CONTINOUSMATHCES", "WINKNOCKOUT",
    "WINTOURNAMENT",  "WINLEAGUAE",       "EARN1000COINS"};

}  // namespace

std::string_view AchievementManager::KeyOf(AchievementNames achievementName) {
    const auto i = static_cast<size_t>(achievementName);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

bool AchievementManager::IsAchievementUnlock(AchievementNames achievementName) {
    return GameConstants::isItemUnlocked(KeyOf(achievementName));
}

void AchievementManager::UnlockAchievement(AchievementNames achievementName) {
    SavePlayerLevel(getPlayerLevel() + 1);
    SaveNumberOfAchivementsUnlocked(getTotalNumberOfAchievementsUnlocked() + 1);
    Analytics::Event("achievementsUnlock:" + std::string(KeyOf(achievementName)));
    GameConstants::unlockItem(KeyOf(achievementName));  // stores 1 and flushes
}

int AchievementManager::getPlayerLevel() {
    return Prefs::GetInt(GameConstants::kPlayerLevelKey, GameConstants::kDefaultPlayerLevel);
}

void AchievementManager::SavePlayerLevel(int playerLevel) {
    Prefs::SetInt(GameConstants::kPlayerLevelKey, playerLevel);
    Analytics::Event("playerlevel:" + std::to_string(playerLevel));
    Prefs::Flush();
}

int AchievementManager::getTotalNumberOfAchievementsUnlocked() {
    return Prefs::GetInt(GameConstants::kNumberOfUnlockedAchievementsKey, 0);
}

void AchievementManager::SaveNumberOfAchivementsUnlocked(int acheivements) {
    Prefs::SetInt(GameConstants::kNumberOfUnlockedAchievementsKey, acheivements);
    Analytics::Event("Number of acheivements unlocked : " + std::to_string(acheivements));
    Prefs::Flush();
}

}  // namespace tl
