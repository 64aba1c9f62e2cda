// The progress screen and the achievements behind it, through the real welcome screen,
// menu scene and settings store: the figures, the win-rate bar that climbs to the win rate
// (never past 100 %) with its tick, the conditions that unlock each achievement from the
// stored counters, and an achievement that is never counted twice.
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "content/Sounds.h"
#include "economy/AchievementManager.h"
#include "economy/PlayerAchievementsMenu.h"
#include "platform/AudioService.h"
#include "platform/AudioSource.h"
#include "platform/Runtime.h"
#include "platform/SettingsStore.h"
#include "platform/UiSlider.h"

namespace tl::test {
namespace {

using A = AchievementNames;
using G = GameConstants;

// The sounds and a silent audio service for the length of a test.
class SoundOn {
public:
    explicit SoundOn(Runtime& runtime) : runtime_(runtime) {
        Sounds::RegisterAll(/*ahead=*/false);
        runtime_.AddService(&audio_);
    }
    ~SoundOn() { runtime_.RemoveService(&audio_); }

private:
    Runtime& runtime_;
    AudioService audio_{AudioBackend::NONE};
};

class ProgressScreenTest : public MenuFixture {
protected:
    // The progress screen as a player opens it: the welcome screen's achievements tile.
    PlayerAchievementsMenu* OpenProgress() {
        OpenMenuScene(MenuState::WELCOME);
        Press("welcomeMenu", "Achievements", 0);
        GameObject* screen = GameObject::Find("playerAchievement");
        return screen ? screen->GetComponent<PlayerAchievementsMenu>() : nullptr;
    }
    std::string Text(const char* label) { return TextOf(GameObject::Find("playerAchievement"), label); }
    static float Value(const UiSlider* bar) { return bar ? bar->value() : -1.0f; }

    static std::vector<std::string> Names(std::initializer_list<A> list) {
        std::vector<std::string> names;
        for (A a : list) names.emplace_back(AchievementManager::NameOf(a));
        return names;
    }
};

TEST_F(ProgressScreenTest, WithNoMatchPlayedEveryFigureReadsZeroAndTheBarStaysEmpty) {
    // Figures of the last match left over (a shootout does not count as a match played).
    G::setPossession(0.8f);
    G::setPossessionPercentage(0.8f);
    Prefs::SetInt(G::kMatchesWonKey, 2);
    PlayerAchievementsMenu* menu = OpenProgress();
    ASSERT_NE(menu, nullptr);
    t.Frames(30);
    for (const char* label : {"totalMatchesWonLabel", "totalMatchesPlayedLabel", "totalGoalsLabel",
                              "totalPassLabel", "PossessionPercentage", "PassingPercentage",
                              "AttackingPercentage"}) {
        EXPECT_EQ(Text(label), "0") << label;
    }
    EXPECT_EQ(Text("winRateLabel"), "0%");
    EXPECT_EQ(Text("challengesLabel"), "0/0");
    EXPECT_EQ(Value(menu->progressSlider), 0.0f);
    EXPECT_EQ(Value(menu->Possession), 0.0f);
    EXPECT_EQ(Text("Level"), "1");
    EXPECT_EQ(Text("achievementsLabel"), "0 / 11 achievements");
}

TEST_F(ProgressScreenTest, TheBarClimbsAStepAFrameToTheWinRateAndStopsThere) {
    const SoundOn sound(t.runtime());

    struct Case {
        int won, played;
        float target;
        const char* shows;
    };
    const Case cases[] = {
        {3, 4, 0.75f, "75%"},
        {1, 3, 1.0f / 3.0f, "33%"},
        {0, 5, 0.0f, "0%"},
        {5, 5, 1.0f, "100%"},
        // Shootout wins count as wins, not as matches played: still a full bar, not more.
        {7, 5, 1.0f, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.won) + " of " + std::to_string(c.played));
        Prefs::DeleteAll();
        Prefs::SetInt(G::kMatchesWonKey, c.won);
        Prefs::SetInt(G::kMatchesPlayedKey, c.played);
        PlayerAchievementsMenu* menu = OpenProgress();
        ASSERT_NE(menu, nullptr);
        EXPECT_LE(menu->winPercentage, 100.0f);
        float last = Value(menu->progressSlider);
        int frames = 0;
        bool ticked = false;
        for (; frames < 400 && Value(menu->progressSlider) < c.target; ++frames) {
            t.Frames(1);
            const float now = Value(menu->progressSlider);
            EXPECT_NEAR(now - last, std::min(PlayerAchievementsMenu::kBarStep, c.target - last), 1e-5f);
            last = now;
            if (menu->progressIncreaseSound && menu->progressIncreaseSound->isPlaying()) ticked = true;
        }
        EXPECT_FLOAT_EQ(Value(menu->progressSlider), c.target);
        EXPECT_NEAR(frames, c.target / PlayerAchievementsMenu::kBarStep, 1.0f);
        EXPECT_EQ(ticked, c.target > 0.0f);  // the sound setting is on by default
        t.Frames(3);  // and there it stays, its tick gone with the climb
        EXPECT_FLOAT_EQ(Value(menu->progressSlider), c.target);
        EXPECT_EQ(Text("percentageSliderLabel"), c.shows);
        EXPECT_EQ(Text("winRateLabel"), c.target > 0.0f ? c.shows : "0%");
        EXPECT_EQ(menu->progressIncreaseSound, nullptr);
        EXPECT_EQ(GameObject::Find("playerAchievement")->GetComponent<AudioSource>(), nullptr);
    }

    // With the sound off nothing ticks.
    Prefs::DeleteAll();
    Prefs::SetInt(G::kSoundEnabledKey, 0);
    Prefs::SetInt(G::kMatchesWonKey, 1);
    Prefs::SetInt(G::kMatchesPlayedKey, 1);
    PlayerAchievementsMenu* quiet = OpenProgress();
    ASSERT_NE(quiet, nullptr);
    for (int i = 0; i < 20; ++i) {
        t.Frames(1);
        ASSERT_TRUE(quiet->progressIncreaseSound);
        EXPECT_FALSE(quiet->progressIncreaseSound->isPlaying());
    }
}

TEST_F(ProgressScreenTest, TheTickNeverStartsOverItself) {
    const SoundOn sound(t.runtime());
    Prefs::SetInt(G::kMatchesWonKey, 1);
    Prefs::SetInt(G::kMatchesPlayedKey, 1);
    PlayerAchievementsMenu* menu = OpenProgress();
    ASSERT_NE(menu, nullptr);
    t.Frames(1);
    ASSERT_TRUE(menu->progressIncreaseSound && menu->progressIncreaseSound->isPlaying());
    // A tick is longer than a frame: while it plays, the climb goes on under it and the
    // same tick keeps playing rather than being cut off and started again every frame.
    const float started = menu->progressIncreaseSound->time();
    t.Frames(2);
    ASSERT_TRUE(menu->progressIncreaseSound->isPlaying());
    EXPECT_GT(menu->progressIncreaseSound->time(), started);
}

TEST_F(ProgressScreenTest, TheFiguresAreTheStoredOnes) {
    Prefs::SetInt(G::kMatchesWonKey, 3);
    Prefs::SetInt(G::kMatchesPlayedKey, 8);
    Prefs::SetInt(G::kGoalsKey, 5);
    Prefs::SetInt(G::kPassesKey, 140);
    G::setTotalWinsChallenges(2);
    G::setTotalPlayedChallenges(5);
    G::setPossession(0.55f);
    G::setPassing(0.4f);
    G::setAttackSlider(0.25f);
    G::setPossessionPercentage(0.55f);
    G::setPassingPercentage(0.4f);
    G::setAttackingPercentage(0.25f);
    PlayerAchievementsMenu* menu = OpenProgress();
    ASSERT_NE(menu, nullptr);
    t.Frames(1);
    EXPECT_EQ(Text("totalMatchesWonLabel"), "3");
    EXPECT_EQ(Text("totalMatchesPlayedLabel"), "8");
    EXPECT_EQ(Text("totalGoalsLabel"), "5");
    EXPECT_EQ(Text("totalPassLabel"), "140");
    EXPECT_EQ(Text("challengesLabel"), "2/5");
    EXPECT_EQ(Text("PossessionPercentage"), "55.00 %");
    EXPECT_EQ(Text("PassingPercentage"), "40.00 %");
    EXPECT_EQ(Text("AttackingPercentage"), "25.00 %");
    EXPECT_FLOAT_EQ(Value(menu->Possession), 0.55f);
    EXPECT_FLOAT_EQ(Value(menu->Passing), 0.4f);
    EXPECT_FLOAT_EQ(Value(menu->Attacking), 0.25f);
    EXPECT_FLOAT_EQ(menu->winPercentage, 37.5f);

    // Help: the notice with its text; back: the welcome screen.
    Press("playerAchievement", "Help");
    EXPECT_EQ(TextOf(GameObject::Find("alertMenu"), "Description"), PlayerAchievementsMenu::kHelpText);
    Press("alertMenu", "Close");
    Press("playerAchievement", "Back");
    EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
    EXPECT_NE(GameObject::Find("welcomeMenu"), nullptr);
    EXPECT_EQ(GameObject::Find("playerAchievement"), nullptr);
}

// Each condition, met or just missed, on the visit to the menu after the counter moved.
TEST_F(ProgressScreenTest, EachAchievementUnlocksOnceFromItsCounter) {
    struct Key {
        std::string_view key;
        int value;
    };
    struct Case {
        const char* what;
        std::vector<Key> ints;
        const char* winningTeam;  // "WinningTeam", when set
        std::vector<std::string> unlocked;
    };
    const std::string team(G::kDefaultMySelectedTeam);
    const Case cases[] = {
        {"6 goals", {{G::kGoalsKey, 6}}, nullptr, {}},
        {"7 goals", {{G::kGoalsKey, 7}}, nullptr, Names({A::MAKE7GOALS})},
        {"10 goals", {{G::kGoalsKey, 10}}, nullptr, Names({A::MAKE7GOALS, A::MAKE10GOALS})},
        {"9 wins", {{G::kMatchesWonKey, 9}}, nullptr, {}},
        {"10 wins", {{G::kMatchesWonKey, 10}}, nullptr, Names({A::WIN10MATCHES})},
        {"4 in a row", {{G::kContinounsMatchedWonKey, 4}}, nullptr, {}},
        {"5 in a row", {{G::kContinounsMatchedWonKey, 5}}, nullptr, Names({A::WIN5CONTINOUSMATHCES})},
        {"999 coins", {{G::kCoinsKey, 999}}, nullptr, {}},
        {"1000 coins", {{G::kCoinsKey, 1000}}, nullptr, Names({A::EARN1000COINS})},
        {"World Cup opened", {{G::kWorldCupKey, 1}}, nullptr, Names({A::UNLOCKTOURNAMENT})},
        {"World Cup fee paid only", {{G::kWorldCupUnlockKey, 1}}, nullptr, {}},
        {"knockout opened", {{G::kKOUnlockKey, 1}}, nullptr, Names({A::UNLOCKKNOCKOUT})},
        {"sudden death: all eight won",
         {{G::kSuddenDeathMatchNumberKey, 9}, {G::kIsSuddenMatchWinnerKey, 1}}, nullptr,
         Names({A::WINKNOCKOUT})},
        {"sudden death: out in the last",
         {{G::kSuddenDeathMatchNumberKey, 9}, {G::kIsSuddenMatchWinnerKey, 0}}, nullptr, {}},
        {"sudden death: seven won", {{G::kSuddenDeathMatchNumberKey, 8}}, nullptr, {}},
        {"World Cup final won", {{G::kWcKOMatchNumberKey, 3}}, team.c_str(),
         Names({A::WINTOURNAMENT})},
        {"World Cup final lost", {{G::kWcKOMatchNumberKey, 3}}, "Brazil", {}},
        {"World Cup semi-final won", {{G::kWcKOMatchNumberKey, 2}}, team.c_str(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        for (const Key& k : c.ints) Prefs::SetInt(k.key, k.value);
        if (c.winningTeam) Prefs::SetString(G::kWinningTeamKey, c.winningTeam);
        OpenMenuScene(MenuState::MAIN_MENU);
        EXPECT_EQ(AchievementManager::UnlockedNames(), c.unlocked);
        const int n = static_cast<int>(c.unlocked.size());
        EXPECT_EQ(AchievementManager::getTotalNumberOfAchievementsUnlocked(), n);
        EXPECT_EQ(AchievementManager::getPlayerLevel(), 1 + n);
        // Another visit finds them set and counts nothing again.
        OpenMenuScene(MenuState::MAIN_MENU);
        EXPECT_EQ(AchievementManager::getTotalNumberOfAchievementsUnlocked(), n);
        EXPECT_EQ(AchievementManager::getPlayerLevel(), 1 + n);
    }
}

TEST_F(ProgressScreenTest, AnAchievementAlreadySetIsNeverCountedAgain) {
    // A second league title: the flag is there, so neither the count nor the level moves.
    EXPECT_TRUE(AchievementManager::UnlockAchievement(A::WINLEAGUAE));
    EXPECT_FALSE(AchievementManager::UnlockAchievement(A::WINLEAGUAE));
    EXPECT_EQ(AchievementManager::getTotalNumberOfAchievementsUnlocked(), 1);
    EXPECT_EQ(AchievementManager::getPlayerLevel(), 2);
    // A flag set without its count (an older install): still not counted.
    Prefs::SetInt("DRAWAMATCH", 1);
    EXPECT_FALSE(AchievementManager::UnlockAchievement(A::DRAWAMATCH));
    EXPECT_EQ(AchievementManager::getTotalNumberOfAchievementsUnlocked(), 1);
    // The screen shows the level and marks what is unlocked.
    ASSERT_NE(OpenProgress(), nullptr);
    t.Frames(1);
    EXPECT_EQ(Text("Level"), "2");
    EXPECT_EQ(Text("achievementsLabel"), "2 / 11 achievements");
}

}  // namespace
}  // namespace tl::test
