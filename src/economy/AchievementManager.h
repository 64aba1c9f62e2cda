// AchievementManager: the achievement flags, the count of unlocked achievements and the
// player level, all in the settings store; the conditions that unlock the achievements
// from the lifetime counters; and the level that grows with wins once ten are unlocked.
// Class-level only.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// Each value's name is also its settings-store key (an unlock flag, 1 = unlocked). The
// numbers are fixed.
enum class AchievementNames : int {
    UNLOCKKNOCKOUT = 0,
    UNLOCKTOURNAMENT = 1,
    DRAWAMATCH = 2,
    MAKE7GOALS = 3,
    MAKE10GOALS = 4,
    WIN10MATCHES = 5,
    WIN5CONTINOUSMATHCES = 6,
    WINKNOCKOUT = 7,
    WINTOURNAMENT = 8,
    WINLEAGUAE = 9,
    EARN1000COINS = 10,
};

class AchievementManager {
public:
    AchievementManager() = delete;

    static constexpr int kCount = 11;
    static constexpr int kLevelUpWins = 5;           // wins a level takes once it counts
    static constexpr int kAchievementsForLevel = 9;  // more than this many and wins count
    // The thresholds of the counter conditions.
    static constexpr int kFewGoals = 7;
    static constexpr int kManyGoals = 10;
    static constexpr int kManyWins = 10;
    static constexpr int kWinsInARow = 5;
    static constexpr int kCoinsHeld = 1000;

    // Every achievement in number order.
    static const std::array<AchievementNames, kCount>& All();
    // The name, which is also the store key ("UNLOCKKNOCKOUT").
    static std::string_view NameOf(AchievementNames achievementName);

    // True when the flag under the name is exactly 1.
    static bool IsAchievementUnlock(AchievementNames achievementName);
    // Unlocks it: player level + 1, unlocked count + 1 and the flag, written in one store
    // transaction and flushed. An achievement already unlocked changes nothing (so it is
    // never counted twice). Returns whether it was unlocked now.
    static bool UnlockAchievement(AchievementNames achievementName);

    static int getPlayerLevel();                  // "playerLevel", default 1
    static void SavePlayerLevel(int playerLevel);  // flush
    static int getTotalNumberOfAchievementsUnlocked();  // "NumberOfUnlockedAchievements"
    static void SaveNumberOfAchivementsUnlocked(int acheivements);  // flush

    // Unlocks every achievement whose counter condition is met now (goals, wins, the run
    // of wins, coins, the World Cup and the sudden-death series). Returns how many it
    // unlocked. The menu scene calls it on every visit, the match controller at full time.
    static int CheckProgress();
    // The end of a won match: once more than nine achievements are unlocked, one win fewer
    // to the next level; at none the level rises and the count starts again at five. The
    // count is stored, so it survives a restart.
    static void CountWinTowardsLevel();

    // The names of the unlocked achievements in number order.
    static std::vector<std::string> UnlockedNames();
};

}  // namespace tl
