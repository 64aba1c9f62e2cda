// What the final whistle does for the achievements and the player level, through the real
// match scene: once more than nine achievements are unlocked every fifth win raises the
// level, counted in the store so that a restart does not start the count again; a draw
// unlocks its achievement once; the run of wins unlocks its own at five.
#include "MatchScene.h"
#include "economy/AchievementManager.h"
#include "platform/SettingsStore.h"

namespace tl::test {
namespace {

using A = AchievementNames;
using G = GameConstants;

class PlayerLevel : public MatchScene {
protected:
    // A match to its final whistle with this score.
    void FullTime(int own, int other) {
        Load();
        StartPlay();
        core->score_local = own;
        core->score_visiting = other;
        core->bFirstHalf = 5;  // the fourth period: the three breaks are behind
        ScorerTimeHUD::share->timeMatch = 60.0f * 60.0f - 1.0f;
        ASSERT_GE(RunUntil([&] { return core->state == InGameState::BREAK_TIME; }, 1.0f), 0.0);
    }
    static int WinsLeft() {
        return Prefs::GetInt(G::kMatchesNeedToUpgradeLevelKey, G::kDefaultMatchesNeedToUpgradeLevel);
    }
};

TEST_F(PlayerLevel, EveryFifthWinRaisesItOnceTenAreUnlockedAndTheCountSurvivesARestart) {
    // Nine unlocked (the draw's among them): wins do not count towards the level.
    Prefs::SetInt(AchievementManager::NameOf(A::DRAWAMATCH), 1);
    Prefs::SetInt(G::kNumberOfUnlockedAchievementsKey, 9);
    Prefs::SetInt(G::kPlayerLevelKey, 10);
    FullTime(1, 0);
    EXPECT_EQ(WinsLeft(), 5);
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 10);

    Prefs::SetInt(G::kNumberOfUnlockedAchievementsKey, 10);
    for (int left : {4, 3}) {
        FullTime(2, 1);
        EXPECT_EQ(WinsLeft(), left);
        EXPECT_EQ(G::matchesNeedToUpgradeLevel, left);
    }
    // Neither a draw nor a defeat counts.
    FullTime(0, 0);
    FullTime(0, 3);
    EXPECT_EQ(WinsLeft(), 3);
    // A restart: the run-time value starts at its default again, the stored count holds.
    G::matchesNeedToUpgradeLevel = 5;
    FullTime(1, 0);
    FullTime(1, 0);
    EXPECT_EQ(WinsLeft(), 1);
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 10);
    FullTime(1, 0);
    EXPECT_EQ(WinsLeft(), 5);
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 11);
}

TEST_F(PlayerLevel, ADrawAndARunOfFiveWinsUnlockTheirAchievementsOnce) {
    FullTime(2, 2);
    EXPECT_TRUE(AchievementManager::IsAchievementUnlock(A::DRAWAMATCH));
    FullTime(1, 1);
    EXPECT_EQ(AchievementManager::getTotalNumberOfAchievementsUnlocked(), 1);
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 2);

    // Four wins, a defeat, then five in a row: only the fifth of those unlocks.
    for (int i = 0; i < 4; ++i) FullTime(1, 0);
    FullTime(0, 1);
    EXPECT_EQ(Prefs::GetInt(G::kContinounsMatchedWonKey, -1), 0);
    for (int i = 0; i < 4; ++i) FullTime(3, 2);
    EXPECT_FALSE(AchievementManager::IsAchievementUnlock(A::WIN5CONTINOUSMATHCES));
    FullTime(3, 2);
    EXPECT_TRUE(AchievementManager::IsAchievementUnlock(A::WIN5CONTINOUSMATHCES));
    EXPECT_EQ(AchievementManager::getTotalNumberOfAchievementsUnlocked(), 2);
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 3);
}

}  // namespace
}  // namespace tl::test
