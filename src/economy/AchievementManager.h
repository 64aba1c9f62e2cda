// AchievementManager: the named achievements, the player level and the count of unlocked
// achievements, all kept in the settings store. Class-level only.
#pragma once

#include <string_view>

namespace tl {

// Each value's name is also its settings-store key, an unlock flag. The numbers are fixed.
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

    // The store key of an achievement: its name ("WINLEAGUAE").
    static std::string_view KeyOf(AchievementNames achievementName);

    // True when the achievement's flag holds exactly 1.
    static bool IsAchievementUnlock(AchievementNames achievementName);
    // Player level + 1, unlocked count + 1, the flag set, flush. It does not look whether
    // the achievement is unlocked already: callers ask IsAchievementUnlock first.
    static void UnlockAchievement(AchievementNames achievementName);

    static int getPlayerLevel();                        // "playerLevel", default 1
    static void SavePlayerLevel(int playerLevel);       // flush
    static int getTotalNumberOfAchievementsUnlocked();  // "NumberOfUnlockedAchievements"
    static void SaveNumberOfAchivementsUnlocked(int acheivements);  // flush
};

}  // namespace tl
