// AchievementManager: the flags, the count, the level and the unlock conditions.
#include "economy/AchievementManager.h"

#include "economy/GameConstants.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace tl {
namespace {

using A = AchievementNames;
using G = GameConstants;

constexpr std::array<std::string_view, AchievementManager::kCount> kNames = {
    "UNLOCKKNOCKOUT", "UNLOCKTOURNAMENT",     "DRAWAMATCH",  "MAKE7GOALS",
    "MAKE10GOALS",    "WIN10MATCHES",         "WIN5CONTINOUSMATHCES", "WINKNOCKOUT",
    "WINTOURNAMENT",  "WINLEAGUAE",           "EARN1000COINS",
};

int Stored(std::string_view key, int defaultValue = 0) {
    return Prefs::GetInt(key, defaultValue);
}

// The condition of an achievement that the lifetime counters decide; false for those
// that an event unlocks (a drawn match, the league title).
bool ConditionMet(A a) {
    switch (a) {
        case A::UNLOCKKNOCKOUT:
            return Stored(G::kKOUnlockKey) == 1;
        case A::UNLOCKTOURNAMENT:
            return Stored(G::kWorldCupKey) == 1;  // the World Cup opened for good
        case A::MAKE7GOALS:
            return Stored(G::kGoalsKey) >= AchievementManager::kFewGoals;
        case A::MAKE10GOALS:
            return Stored(G::kGoalsKey) >= AchievementManager::kManyGoals;
        case A::WIN10MATCHES:
            return Stored(G::kMatchesWonKey) >= AchievementManager::kManyWins;
        case A::WIN5CONTINOUSMATHCES:
            return Stored(G::kContinounsMatchedWonKey) >= AchievementManager::kWinsInARow;
        case A::WINKNOCKOUT:
            // Every match of the sudden-death series won: the next one would be past the last.
            return Stored(G::kSuddenDeathMatchNumberKey, G::kDefaultSuddenDeathMatchNumber) >
                       G::suddenDeathTotalMatches &&
                   Stored(G::kIsSuddenMatchWinnerKey, G::kDefaultIsSuddenMatchWinner) == 1;
        case A::WINTOURNAMENT: {
            // The World Cup's three knockout matches played and the user's team the winner.
            const std::string team(Prefs::GetString(G::kMySelectedTeamKey, G::kDefaultMySelectedTeam));
            return Stored(G::kWcKOMatchNumberKey) >= 3 &&
                   Prefs::GetString(G::kWinningTeamKey, "") == team;
        }
        case A::EARN1000COINS:
            return G::getCoins() >= AchievementManager::kCoinsHeld;
        case A::DRAWAMATCH:
        case A::WINLEAGUAE:
            return false;
    }
    return false;
}

}  // namespace

const std::array<AchievementNames, AchievementManager::kCount>& AchievementManager::All() {
    static const std::array<AchievementNames, kCount> all = [] {
        std::array<AchievementNames, kCount> a{};
        for (int i = 0; i < kCount; ++i) a[static_cast<size_t>(i)] = static_cast<AchievementNames>(i);
        return a;
    }();
    return all;
}

std::string_view AchievementManager::NameOf(AchievementNames achievementName) {
    const int i = static_cast<int>(achievementName);
    return i >= 0 && i < kCount ? kNames[static_cast<size_t>(i)] : std::string_view();
}

bool AchievementManager::IsAchievementUnlock(AchievementNames achievementName) {
    const std::string_view key = NameOf(achievementName);
    return !key.empty() && Prefs::GetInt(key, 0) == 1;
}

bool AchievementManager::UnlockAchievement(AchievementNames achievementName) {
    const std::string_view key = NameOf(achievementName);
    if (key.empty() || IsAchievementUnlock(achievementName)) return false;
    {
        // The level, the count and the flag reach the file together: a kill in between
        // never leaves a flag without its count, or a count that a later run adds again.
        Prefs::Transaction unlock;
        SavePlayerLevel(getPlayerLevel() + 1);
        SaveNumberOfAchivementsUnlocked(getTotalNumberOfAchievementsUnlocked() + 1);
        Analytics::Event("achievementsUnlock:" + std::string(key));
        Prefs::SetInt(key, 1);
    }
    Prefs::Flush();
    Log::Debug("achievement unlocked: " + std::string(key));
    return true;
}

int AchievementManager::getPlayerLevel() {
    return Prefs::GetInt(G::kPlayerLevelKey, G::kDefaultPlayerLevel);
}

void AchievementManager::SavePlayerLevel(int playerLevel) {
    Prefs::SetInt(G::kPlayerLevelKey, playerLevel);
    Analytics::Event("playerlevel:" + std::to_string(playerLevel));
    Prefs::Flush();
}

int AchievementManager::getTotalNumberOfAchievementsUnlocked() {
    return Prefs::GetInt(G::kNumberOfUnlockedAchievementsKey, 0);
}

void AchievementManager::SaveNumberOfAchivementsUnlocked(int acheivements) {
    Prefs::SetInt(G::kNumberOfUnlockedAchievementsKey, acheivements);
    Analytics::Event("Number of acheivements unlocked : " + std::to_string(acheivements));
    Prefs::Flush();
}

int AchievementManager::CheckProgress() {
    int unlocked = 0;
    for (AchievementNames a : All()) {
        if (!IsAchievementUnlock(a) && ConditionMet(a) && UnlockAchievement(a)) ++unlocked;
    }
    return unlocked;
}

void AchievementManager::CountWinTowardsLevel() {
    int left = Prefs::GetInt(G::kMatchesNeedToUpgradeLevelKey, G::kDefaultMatchesNeedToUpgradeLevel);
    // A stored count out of range (a damaged store) starts again.
    if (left < 1 || left > kLevelUpWins) left = kLevelUpWins;
    if (getTotalNumberOfAchievementsUnlocked() > kAchievementsForLevel) {
        --left;
        Prefs::Transaction win;
        if (left <= 0) {
            left = kLevelUpWins;
            SavePlayerLevel(getPlayerLevel() + 1);
        }
        Prefs::SetInt(G::kMatchesNeedToUpgradeLevelKey, left);
    }
    G::matchesNeedToUpgradeLevel = left;
    Prefs::Flush();
}

std::vector<std::string> AchievementManager::UnlockedNames() {
    std::vector<std::string> names;
    for (AchievementNames a : All()) {
        if (IsAchievementUnlock(a)) names.emplace_back(NameOf(a));
    }
    return names;
}

}  // namespace tl
