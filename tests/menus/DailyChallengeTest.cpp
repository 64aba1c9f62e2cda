// The daily challenge on the real main menu: when its button is open and what it says,
// from the stored last use against the calendar clock (moved with its offset, the real
// clock ticking underneath: every expectation leaves the test half a minute to run), its
// use starting the challenge and locking it for a day, and a clock set back.
#include <optional>
#include <string>

#include "MenuFixture.h"
#include "economy/DailyRewardsScript.h"
#include "platform/SettingsStore.h"
#include "platform/UiImage.h"
#include "platform/WallClock.h"

namespace tl::test {
namespace {

using GameMode = GameModeManager::GameMode;
constexpr int64_t kDay = WallClock::kSecondsPerDay;

class DailyChallengeTest : public MenuFixture {
protected:
    ~DailyChallengeTest() override { WallClock::SetOffset(0); }

    GameObject* MainMenu() {
        OpenMenuScene(MenuState::MAIN_MENU);
        GameObject* menu = GameObject::Find("mainMenu");
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    std::string ButtonText() { return TextOf(GameObject::Find("mainMenu"), "RemainingTime"); }
    bool ButtonOpen() {
        UiButton* button = ButtonOf("mainMenu", "DailyChallenge");
        return button && button->interactable;
    }
    static void StampPlayDate(int64_t when) {
        Prefs::SetString(GameConstants::kPlayDateKey, WallClock::FormatUtc(when));
    }
    static std::optional<int64_t> Stored(std::string_view key) {
        return WallClock::ParseUtc(Prefs::GetString(key, ""));
    }
};

TEST_F(DailyChallengeTest, TheButtonOpensAWholeDayAfterItsLastUse) {
    struct Case {
        const char* what;
        std::optional<int64_t> usedAgo;  // seconds before now; negative: ahead of the clock
        const char* playDateText;        // stored as it stands instead, when set
        const char* nextDateText;        // stored as it stands, when set
        bool open;
        const char* shows;  // the text, or the start of the countdown
    };
    const Case cases[] = {
        {"never used: a first run is not locked", std::nullopt, nullptr, nullptr, true,
         "Reward Available"},
        {"a last use that is not a date", std::nullopt, "1/4/2027 9:30:00 AM", nullptr, true,
         "Reward Available"},
        {"exactly a day ago", kDay, nullptr, nullptr, true, "Reward Available"},
        {"two days ago", 2 * kDay, nullptr, nullptr, true, "Reward Available"},
        {"forty seconds short of a day", kDay - 40, nullptr, nullptr, false, "Time : 0 : 0 : "},
        {"an hour ago", 3600 + 30, nullptr, nullptr, false, "Time : 22 : 59 : "},
        {"an hour ago, the next date not a date", 3600 + 30, nullptr, "tomorrow", false,
         "Time : 22 : 59 : "},
        // The clock was set back: the countdown runs past a day, in total hours.
        {"an hour ahead of the clock", -(3600 + 30), nullptr, nullptr, false, "Time : 25 : 0 : "},
        {"almost a day ahead", -(kDay - 30), nullptr, nullptr, false, "Time : 47 : 59 : "},
        // Further ahead the last use is counted from now: a day's lock, not years of it.
        {"five years ahead", -5 * 365 * kDay, nullptr, nullptr, false, "Time : 23 : 59 : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        const int64_t now = WallClock::Now();
        if (c.usedAgo) StampPlayDate(now - *c.usedAgo);
        if (c.playDateText) Prefs::SetString(GameConstants::kPlayDateKey, c.playDateText);
        if (c.nextDateText) Prefs::SetString(GameConstants::kNextDateKey, c.nextDateText);
        GameObject* menu = MainMenu();
        ASSERT_NE(menu, nullptr);
        t.Frames(1);
        EXPECT_EQ(ButtonOpen(), c.open);
        EXPECT_EQ(ButtonText().rfind(c.shows, 0), 0u) << ButtonText();
        const UiImage* image = Child(menu, "DailyChallenge")->GetComponent<UiImage>();
        EXPECT_EQ(image->color, c.open ? glm::vec4(1.0f) : DailyRewardsScript::kLockedTint);
        if (c.usedAgo && *c.usedAgo < -kDay) {
            // Stamped again as now, both dates, in the stored form.
            ASSERT_TRUE(Stored(GameConstants::kPlayDateKey).has_value());
            EXPECT_LE(*Stored(GameConstants::kPlayDateKey) - now, 30);
            EXPECT_EQ(Stored(GameConstants::kNextDateKey), *Stored(GameConstants::kPlayDateKey) + kDay);
        }
    }
}

TEST_F(DailyChallengeTest, UsingItStartsTheChallengeAndLocksItUntilTheSameTimeTomorrow) {
    ASSERT_NE(MainMenu(), nullptr);
    EXPECT_EQ(ButtonText(), DailyRewardsScript::kAvailableText);
    const int64_t before = WallClock::Now();
    Press("mainMenu", "DailyChallenge");
    const int64_t after = WallClock::Now();

    // The challenge: a drawn opponent on the versus screen.
    EXPECT_NE(GameObject::Find("versusMenu"), nullptr);
    EXPECT_EQ(GameObject::Find("mainMenu"), nullptr);
    EXPECT_EQ(GameModeManager::mode, GameMode::DAILY_CHALLENGE);
    EXPECT_FALSE(ControllerScript::team2Name.empty());
    EXPECT_NE(ControllerScript::team2Name, ControllerScript::team1Name);
    // The use, as UTC text, and the next availability a day later.
    const std::optional<int64_t> used = Stored(GameConstants::kPlayDateKey);
    ASSERT_TRUE(used.has_value()) << Prefs::GetString(GameConstants::kPlayDateKey);
    EXPECT_GE(*used, before);
    EXPECT_LE(*used, after);
    EXPECT_EQ(Stored(GameConstants::kNextDateKey), *used + kDay);

    // Back on the main menu it counts down from just under a day, and a press does nothing.
    ASSERT_NE(MainMenu(), nullptr);
    EXPECT_EQ(ButtonText().rfind("Time : 23 : 59 : ", 0), 0u) << ButtonText();
    EXPECT_FALSE(ButtonOpen());
    const std::string stamp = Prefs::GetString(GameConstants::kPlayDateKey);
    Press("mainMenu", "DailyChallenge");
    EXPECT_NE(GameObject::Find("mainMenu"), nullptr);
    EXPECT_EQ(GameObject::Find("versusMenu"), nullptr);
    EXPECT_EQ(Prefs::GetString(GameConstants::kPlayDateKey), stamp);

    // The same time tomorrow it opens, with the screen still up.
    WallClock::SetOffset(*used + kDay - WallClock::Now() + WallClock::Offset());
    t.Frames(1);
    EXPECT_TRUE(ButtonOpen());
    EXPECT_EQ(ButtonText(), DailyRewardsScript::kAvailableText);

    // Forgetting the dates opens it too.
    WallClock::SetOffset(0);
    t.Frames(1);
    EXPECT_FALSE(ButtonOpen());
    auto* gate = GameObject::Find("mainMenu")->GetComponent<DailyRewardsScript>();
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->challengeAccepted);  // used on the screen before, not on this one
    gate->clearAllRewardsData();
    t.Frames(1);
    EXPECT_TRUE(ButtonOpen());
    EXPECT_FALSE(Prefs::HasKey(GameConstants::kPlayDateKey));
    EXPECT_FALSE(Prefs::HasKey(GameConstants::kNextDateKey));
}

TEST_F(DailyChallengeTest, DaysAreWholeAndTheCountdownCountsTotalHours) {
    struct Span {
        int64_t from, to, days;
    };
    for (const Span& s : {Span{0, kDay - 1, 0}, Span{0, kDay, 1}, Span{0, 3 * kDay + 5, 3},
                          Span{10, 5, -1}, Span{kDay, 0, -1}, Span{2 * kDay + 1, 0, -3}}) {
        EXPECT_EQ(DailyRewardsScript::WholeDays(s.from, s.to), s.days) << s.from << " " << s.to;
    }
    struct Left {
        int64_t seconds;
        const char* text;
    };
    for (const Left& l : {Left{0, "Time : 0 : 0 : 0"}, Left{kDay - 1, "Time : 23 : 59 : 59"},
                          Left{kDay + 3661, "Time : 25 : 1 : 1"}, Left{-5, "Time : 0 : 0 : 0"}}) {
        EXPECT_EQ(DailyRewardsScript::CountdownText(l.seconds), l.text);
    }
}

}  // namespace
}  // namespace tl::test
