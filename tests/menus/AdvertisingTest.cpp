// The advertising hooks on the house provider, through the real controller, adapter and
// callback manager: what each kind of request shows, the pacing, and what a reward video
// pays — as the store's coin and power-kick values before and after.
#include <string>

#include "MenuFixture.h"
#include "ads/Advertising.h"
#include "ads/HouseAds.h"
#include "menus/PauseMenuListener.h"
#include "platform/SettingsStore.h"

namespace tl::test {
namespace {

using States = AdConstants::States;

class Ads : public MenuFixture {
protected:
    Ads() {
        AdConstants::Reset();
        GameConstants::DoubleCoinsReward = false;
        Prefs::SetInt(GameConstants::kCoinsKey, 50);
        OpenMenuScene(MenuState::MAIN_MENU);
        Advertising::Ensure();
        // The provider starts a second after the controller; reward videos wait 10 s.
        t.Seconds(11.0f);
        CloseAnyAd();
    }
    ~Ads() override {
        CloseAnyAd();
        if (AdController::instance) GameObject::Destroy(AdController::instance->gameObject());
        t.Frames(1);
        AdConstants::Reset();
    }
    void CloseAnyAd() {
        for (int i = 0; i < 3 && HouseAdScreen::Current(); ++i) {
            HouseAdScreen::Current()->Close();
            t.Frames(1);
        }
    }
    static int Coins() { return Prefs::GetInt(GameConstants::kCoinsKey, -1); }
    static int PowerKicks() { return GameConstants::getPowerKickRemaining(); }
    HouseAdScreen* Ad() const { return HouseAdScreen::Current(); }
};

TEST_F(Ads, RewardVideosPayAtTheirEndAndOnlyThen) {
    struct Case {
        const char* what;
        AdRewardStates why;
        bool doubleOffer;
        bool watched;  // to the end, or closed early
        int coins;
        int powerKicks;
    };
    const Case cases[] = {
        {"header, watched", AdRewardStates::Header, false, true, 20, 0},
        {"header, closed early", AdRewardStates::Header, false, false, 0, 0},
        {"double coins, watched", AdRewardStates::HalfCoins, true, true, 40, 0},
        {"double coins, closed early", AdRewardStates::HalfCoins, true, false, 0, 0},
        {"power kick, watched", AdRewardStates::PowerKickAdd, false, true, 20, 1},
        {"power kick, closed early", AdRewardStates::PowerKickAdd, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.Seconds(10.5f);  // past the rewarded pacing of the case before
        const int coins = Coins();
        const int kicks = PowerKicks();
        GameConstants::DoubleCoinsReward = c.doubleOffer;
        if (c.why == AdRewardStates::PowerKickAdd) Time::setTimeScale(0.0f);  // the offer's pause
        Advertising::AskReward(static_cast<int>(c.why));
        ASSERT_NE(Ad(), nullptr);
        ASSERT_EQ(Ad()->kind, HouseAdScreen::Kind::Rewarded);
        EXPECT_TRUE(AdConstants::isRewardedAd);
        EXPECT_EQ(Coins(), coins);  // nothing at the press
        if (c.watched) {
            t.Seconds(HouseAdScreen::kRewardLength + 0.5f);
        } else {
            t.Seconds(4.0f);
            PressWithPointer(t, ui, *ButtonOn(HouseAdScreen::kName, "Close"));
        }
        EXPECT_EQ(Ad(), nullptr);
        EXPECT_EQ(Coins() - coins, c.coins);
        EXPECT_EQ(PowerKicks() - kicks, c.powerKicks);
        EXPECT_FALSE(AdConstants::isRewardedAd);
        EXPECT_FALSE(GameConstants::DoubleCoinsReward);
        EXPECT_EQ(Time::timeScale(), 1.0f);  // the match resumes on every path
    }
}

TEST_F(Ads, TheNextRewardWaitsItsDelayAndMeanwhileThePlayerIsTold) {
    Advertising::AskReward(static_cast<int>(AdRewardStates::Header));
    t.Seconds(HouseAdScreen::kRewardLength + 0.5f);
    const int coins = Coins();
    t.Seconds(5.0f);  // 5 s after the last video; the delay is 10 s
    Advertising::AskReward(static_cast<int>(AdRewardStates::Header));
    t.Frames(2);
    EXPECT_EQ(Ad(), nullptr);
    GameObject* notice = GameObject::Find("noAdsMenu");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(TextOf(notice, "Description"), "No video ad available at this time.");
    EXPECT_EQ(Coins(), coins);
    GameObject::Destroy(notice);
    t.Seconds(6.0f);
    Advertising::AskReward(static_cast<int>(AdRewardStates::Header));
    EXPECT_NE(Ad(), nullptr);  // a new one was loaded meanwhile
}

TEST_F(Ads, MatchStartsTakeTurnsBetweenAClipAndAPosterAndHoldTheGame) {
    Time::setTimeScale(1.0f);
    Advertising::Ask("OnPlaying");
    ASSERT_NE(Ad(), nullptr);
    EXPECT_EQ(Ad()->kind, HouseAdScreen::Kind::Clip);
    t.Frames(1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(ButtonOn(HouseAdScreen::kName, "Close"));  // no skip in the first seconds
    t.Seconds(HouseAdScreen::kSkipAfter + 0.2f);
    ASSERT_TRUE(ButtonOn(HouseAdScreen::kName, "Close"));
    PressWithPointer(t, ui, *ButtonOn(HouseAdScreen::kName, "Close"));
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    t.Seconds(6.0f);  // the poster's own delay has long passed
    Advertising::Ask("OnPlaying");
    ASSERT_NE(Ad(), nullptr);
    EXPECT_EQ(Ad()->kind, HouseAdScreen::Kind::Poster);
    t.Frames(2);
    PressWithPointer(t, ui, *ButtonOn(HouseAdScreen::kName, "Close"));  // at once
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(AdController::instance->interstitialsShown, 2);

    // Too soon after the last one: nothing covers the game.
    Advertising::Ask("OnMainMenu");
    EXPECT_EQ(Ad(), nullptr);
}

TEST_F(Ads, AnAdOverASceneLoadLeavesTheNewScenesTimeAlone) {
    // A match start: the clip opens, the match scene loads beneath it and holds its own
    // time (its intro, a tutorial dialog); closing the clip must not undo that.
    Time::setTimeScale(1.0f);
    Advertising::Ask("OnPlaying");
    ASSERT_NE(Ad(), nullptr);
    OpenMenuScene(MenuState::MAIN_MENU);  // a load under the ad
    Time::setTimeScale(0.0f);             // the new scene stops its own time
    t.Seconds(HouseAdScreen::kClipLength + 0.5f);  // the clip runs out and closes
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::setTimeScale(1.0f);
}

TEST_F(Ads, ThePauseScreensCoinsButtonPaysOnlyWhenItsVideoEnds) {
    GameObject* pause = InstantiateMenuManager::Open(&InstantiateMenuManager::pauseMenu, "pauseMenu");
    ASSERT_NE(pause, nullptr);
    t.Frames(2);
    const int coins = Coins();
    UiButton* reward = nullptr;
    for (UiButton* b : pause->GetComponentsInChildren<UiButton>()) {
        if (b->gameObject()->name() == "RewardVideo" || b->gameObject()->name() == "FreeCoins") {
            reward = b;
        }
    }
    ASSERT_NE(reward, nullptr);
    PressWithPointer(t, ui, *reward);
    EXPECT_EQ(Coins(), coins);
    ASSERT_NE(Ad(), nullptr);
    EXPECT_TRUE(AdConstants::isRewardedAd);
    EXPECT_NE(AdmobAdListener::instance, nullptr);
    EXPECT_NE(PluginCallBacksManager::instance, nullptr);
    t.Seconds(HouseAdScreen::kRewardLength + 0.5f);
    EXPECT_EQ(Coins() - coins, 20);
}

TEST_F(Ads, OneControllerAndOneCallbackManagerHoweverOftenTheScenesReload) {
    for (int i = 0; i < 3; ++i) {
        OpenMenuScene(MenuState::MAIN_MENU);
        Advertising::Ensure();
        GameObject::Create("SceneCopy")->AddComponent<AdController>();
        GameObject::Create("SceneCopy2")->AddComponent<PluginCallBacksManager>();
        t.Frames(2);
    }
    EXPECT_EQ(GameObject::Find("SceneCopy"), nullptr);
    EXPECT_EQ(GameObject::Find("SceneCopy2"), nullptr);
    EXPECT_EQ(AdController::instance->gaveRewardMethod.listenerCount(), 1u);
    CloseAnyAd();  // the main menu's own poster
    t.Seconds(10.5f);
    const int coins = Coins();
    Advertising::AskReward(static_cast<int>(AdRewardStates::Header));
    ASSERT_NE(Ad(), nullptr);
    EXPECT_EQ(Ad()->kind, HouseAdScreen::Kind::Rewarded);
    t.Seconds(HouseAdScreen::kRewardLength + 0.5f);
    EXPECT_EQ(Coins() - coins, 20);
}

TEST(AdDevice, WeakMachinesAndFlatBatteriesGetNoAds) {
    struct Case {
        const char* os;
        int memoryMb;
        int graphicsMb;
        float battery;
        bool limit;
        bool lowEnd;
    };
    const Case cases[] = {
        {"Linux", 16000, 512, -1.0f, false, false},  // unknown battery counts as full
        {"Linux", 16000, 512, 0.5f, false, false},
        {"Linux", 16000, 512, 0.05f, true, true},
        {"Linux", 900, 512, -1.0f, true, true},
        {"Linux", 4000, 256, -1.0f, true, true},
        {"Android OS 8.1 / API-27", 1100, 512, -1.0f, true, true},
        {"Android OS 8.1 / API-27", 3000, 512, -1.0f, false, true},
    };
    for (const Case& c : cases) {
        bool lowEnd = false;
        EXPECT_EQ(TamoDeviceSettings::LimitFor(c.os, c.memoryMb, c.graphicsMb, c.battery, &lowEnd),
                  c.limit)
            << c.os << " " << c.memoryMb << " " << c.battery;
        EXPECT_EQ(lowEnd, c.lowEnd) << c.os << " " << c.memoryMb << " " << c.battery;
    }
}

TEST_F(Ads, NoAdsAtAllWhileTheDeviceLimitsThem) {
    AdConstants::limitAds = true;
    for (const char* state : {"OnPlaying", "OnPlaying", "OnMainMenu", "OnGameOver"}) {
        Advertising::Ask(state);
        EXPECT_EQ(Ad(), nullptr) << state;
        t.Seconds(7.0f);
    }
}

}  // namespace
}  // namespace tl::test
