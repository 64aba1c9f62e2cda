// The stadium and pitch screen, opened from the catalogue over the light menu scene and
// worked with the pointer: browsing round the four stadiums with their texts and weather,
// the purchase with enough coins and one short, where leaving leads (and on which
// stadium), and the pitch markers from the stored "Ground", out-of-range values included.
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "content/Pitch.h"
#include "content/Stadium.h"
#include "economy/StadiumManager.h"
#include "economy/StadiumSelectionMenuListener.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MenuManager.h"
#include "platform/InputService.h"
#include "platform/UiImage.h"
#include "platform/UiNavigator.h"
#include "platform/UiToggle.h"

namespace tl::test {
namespace {

constexpr const char* kScreen = "StadiumSelectionMenu";

class StadiumScreen : public MenuFixture {
protected:
    StadiumScreen() {
        // Input before the UI, so the UI sees this frame's keys.
        t.runtime().RemoveService(&ui);
        t.runtime().AddService(&input);
        t.runtime().AddService(&ui);
        ResetStadium();
    }
    ~StadiumScreen() override {
        t.runtime().RemoveService(&input);
        ResetStadium();
    }

    void Tap(Key key) {
        input.script().HoldKey(key, input.script().FromNow(1));
        t.Frames(3);
    }

    static void ResetStadium() {
        StadiumManager::selectedStadium = 0;
        StadiumManager::isSnow = StadiumManager::isRaining = false;
        GameConstants::TeamMenu = false;
        GameConstants::neededCoins = 0;
    }

    // The menu scene with the welcome screen, and the stadium screen opened over it from the
    // catalogue, as the ball screen opens it.
    StadiumManager* Open(int coins = 0) {
        GameConstants::updateCoins(coins);
        OpenMenuScene(MenuState::WELCOME);
        if (GameObject* welcome = GameObject::Find("welcomeMenu")) GameObject::Destroy(welcome);
        GameObject* screen = TL_OPEN_SCREEN(StadiumSelectionMenu);
        t.Frames(2);
        if (!screen) return nullptr;
        return screen->GetComponent<StadiumManager>();
    }

    static GameObject* Screen() { return GameObject::Find(kScreen); }

    // Which previews are showing, by stadium.
    static std::vector<int> ShownPreviews(const StadiumManager& s) {
        std::vector<int> shown;
        for (size_t i = 0; i < s.stadiumNumber.size(); ++i) {
            if (s.stadiumNumber[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }

    InputService input;

    static std::vector<int> ShownMarkers() {
        std::vector<int> shown;
        auto* pitch = Screen()->GetComponent<StadiumSelectionMenuListener>();
        for (size_t i = 0; i < pitch->selectedButtons.size(); ++i) {
            if (pitch->selectedButtons[i]->activeSelf()) shown.push_back(static_cast<int>(i) + 1);
        }
        return shown;
    }
};

struct BrowseStep {
    const char* button;  // "Up" or "Down"
    int stadium;         // shown afterwards
    const char* firstLine;
    bool snow, rain;
};

TEST_F(StadiumScreen, UpAndDownGoRoundTheFourStadiumsWithTheirTextAndWeather) {
    StadiumManager* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->stadiumNumber.size(), 4u);
    EXPECT_EQ(ShownPreviews(*s), std::vector<int>{0});
    EXPECT_EQ(TextOf(Screen(), "StadiumDetails"),
              "OVAL STADIUM\n\nWeather: Cold\nTemperature: 2\u00B0 C/ 35.7\u00B0F\nWind:  4km/h "
              "North");
    EXPECT_TRUE(StadiumManager::isSnow);
    EXPECT_FALSE(StadiumManager::isRaining);

    const BrowseStep steps[] = {
        {"Down", 3, "PRO SOCCER STADIUM", true, false},  // below the first: the last
        {"Down", 2, "STREET STADIUM", false, true},
        {"Up", 3, "PRO SOCCER STADIUM", true, false},
        {"Up", 0, "OVAL STADIUM", true, false},  // above the last: the first
        {"Up", 1, "PRO SOCCER STADIUM", false, false},
        {"Up", 2, "STREET STADIUM", false, true},
    };
    for (const BrowseStep& step : steps) {
        SCOPED_TRACE(std::string(step.button) + " to " + std::to_string(step.stadium));
        Press(kScreen, step.button);
        EXPECT_EQ(StadiumManager::selectedStadium, step.stadium);
        EXPECT_EQ(ShownPreviews(*s), std::vector<int>{step.stadium});
        const std::string text = TextOf(Screen(), "StadiumDetails");
        EXPECT_EQ(text, StadiumManager::stadiumText(step.stadium));
        EXPECT_EQ(text.substr(0, text.find('\n')), step.firstLine);
        EXPECT_EQ(text.substr(text.find('\n'), 2), "\n\n");  // the blank second line
        EXPECT_EQ(TextOf(Screen(), "Counter"), std::to_string(step.stadium + 1) + " / 4");
        EXPECT_EQ(StadiumManager::isSnow, step.snow);
        EXPECT_EQ(StadiumManager::isRaining, step.rain);
        EXPECT_EQ(s->snowToggle->isOn(), step.snow);
        EXPECT_EQ(s->rainToggle->isOn(), step.rain);
        EXPECT_EQ(s->snow->activeSelf(), step.snow);  // the backdrop's weather follows
        EXPECT_EQ(s->rain->activeSelf(), step.rain);
        // Only the free stadium is owned: the others offer the purchase instead of the pitch.
        const bool owned = step.stadium == 0;
        EXPECT_EQ(s->buyButton->activeSelf(), !owned);
        EXPECT_EQ(s->textureChange->activeSelf(), owned);
        EXPECT_EQ(s->lockedBadge->activeSelf(), !owned);
    }
    EXPECT_EQ(StadiumManager::stadiumText(3).find("Temperature: 0\u00B0 C/ 32\u00B0F") !=
                  std::string_view::npos,
              true);

    // The toggles switch the weather on their own too.
    Press(kScreen, "Snow");
    EXPECT_TRUE(StadiumManager::isSnow);
    EXPECT_TRUE(s->snow->activeSelf());
    Press(kScreen, "Rain");
    EXPECT_FALSE(StadiumManager::isRaining);
    EXPECT_FALSE(s->rain->activeSelf());
}

TEST_F(StadiumScreen, TheFreeStadiumIsOwnedWithoutAFlagAndNeverSold) {
    StadiumManager* s = Open(0);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(StadiumManager::isOwned(0));
    EXPECT_FALSE(Prefs::HasKey(GameConstants::stadiumKey(0)));
    EXPECT_FALSE(s->buyButton->activeSelf());
    EXPECT_TRUE(s->textureChange->activeSelf());
    s->buyButtonPressed();  // even asked directly: nothing to buy, nothing to miss
    t.Frames(1);
    EXPECT_EQ(GameObject::Find("insufficientMenu"), nullptr);
    EXPECT_EQ(GameConstants::getCoins(), 0);
    for (int n : {-1, 4, 99}) EXPECT_FALSE(StadiumManager::isOwned(n)) << n;
}

struct BuyCase {
    int coins;
    bool bought;
    int coinsAfter;
    int needed;  // neededCoins shown by the dialog (0: no dialog)
};

TEST_F(StadiumScreen, BuyingTakesFiftyCoinsOnceOrShowsTheShortfall) {
    const BuyCase cases[] = {
        {50, true, 0, 0},
        {120, true, 70, 0},
        {49, false, 49, 1},
        {0, false, 0, 50},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE("coins " + std::to_string(c.coins));
        Prefs::DeleteAll();
        StadiumManager* s = Open(c.coins);
        ASSERT_NE(s, nullptr);
        Press(kScreen, "Up");
        ASSERT_EQ(StadiumManager::selectedStadium, 1);
        Press(kScreen, "Buy");
        EXPECT_EQ(GameConstants::getCoins(), c.coinsAfter);
        EXPECT_EQ(GameConstants::isItemUnlocked("Stadium_1"), c.bought);
        EXPECT_EQ(StadiumManager::isOwned(1), c.bought);
        EXPECT_EQ(s->buyButton->activeSelf(), !c.bought);
        EXPECT_EQ(s->textureChange->activeSelf(), c.bought);
        EXPECT_EQ(GameObject::Find("insufficientMenu") != nullptr, !c.bought);
        if (c.bought) {
            EXPECT_EQ(TextOf(GameObject::FindWithTag(HeaderMenuListener::kTag), "Coins"),
                      std::to_string(c.coinsAfter));
            // Bought once: the button is gone and asking again charges nothing.
            s->buyButtonPressed();
            EXPECT_EQ(GameConstants::getCoins(), c.coinsAfter);
        } else {
            EXPECT_EQ(GameConstants::neededCoins, c.needed);
            EXPECT_EQ(s->difference, c.needed);
            EXPECT_FALSE(Prefs::HasKey("Stadium_1"));
            // The screen stays under the dialog, still on the stadium it was.
            EXPECT_NE(Screen(), nullptr);
            EXPECT_EQ(StadiumManager::selectedStadium, 1);
        }
    }
}

struct LeaveCase {
    const char* how;   // "Next", "Back", or "Home" (the header's)
    bool teamMenu;     // reached from the quick-match set-up
    bool ownStadium2;  // the user has bought stadium 2
    int stadiumAfter;
    const char* opens;  // screen that must be up afterwards ("" for a scene load)
};

TEST_F(StadiumScreen, LeavingOnAStadiumNotOwnedPlaysInTheFreeOne) {
    const LeaveCase cases[] = {
        {"Next", true, false, 0, ""},
        {"Next", true, true, 2, ""},
        {"Back", true, false, 0, "ballSelectionMenu"},
        {"Back", false, false, 0, "welcomeMenu"},
        {"Back", false, true, 2, "welcomeMenu"},
        {"Home", true, false, 0, ""},
    };
    SceneManager::Register(MatchScreens::kMainMenuScene, [] { GameObject::Create("MenuMarker"); });
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.ownStadium2 ? " owning 2" : " not owning 2"));
        Prefs::DeleteAll();
        ResetStadium();
        if (c.ownStadium2) GameConstants::unlockItem("Stadium_2");
        Open();
        GameConstants::TeamMenu = c.teamMenu;
        // The state the way here leaves: the versus screen's on the set-up path, the
        // welcome screen's otherwise (the home button does nothing from the main menu).
        MenuManager::state = c.teamMenu ? MenuState::VERSUS_MENU : MenuState::MAIN_MENU;
        Press(kScreen, "Up");
        Press(kScreen, "Up");
        ASSERT_EQ(StadiumManager::selectedStadium, 2);
        if (std::string(c.how) == "Home") {
            // The header's: the screen goes with the scene.
            PressWithPointer(t, ui, *ButtonOn(kScreen, "Home"), 0);
        } else {
            Press(kScreen, c.how, 0);
            EXPECT_EQ(StadiumManager::selectedStadium, c.stadiumAfter);
        }
        if (*c.opens) {
            t.Frames(1);
            EXPECT_NE(GameObject::Find(c.opens), nullptr);
            EXPECT_EQ(Screen(), nullptr);
        } else {
            EXPECT_TRUE(SceneManager::IsLoadPending());
            t.Frames(2);
            EXPECT_EQ(Screen(), nullptr);
            EXPECT_EQ(StadiumManager::selectedStadium, c.stadiumAfter);
        }
    }
}

TEST_F(StadiumScreen, NextKicksOffTheModesMatchScene) {
    SceneManager::Register("PenaltyScene", [] { GameObject::Create("PenaltyMarker"); });
    const std::pair<GameModeManager::GameMode, const char*> cases[] = {
        {GameModeManager::GameMode::QUICK_MATCH, kMatchScene},
        {GameModeManager::GameMode::WORLDCUP, kMatchScene},
        {GameModeManager::GameMode::PENALTY, "PenaltyScene"},
    };
    for (const auto& [mode, scene] : cases) {
        SCOPED_TRACE(scene);
        Open();
        GameModeManager::mode = mode;
        Press(kScreen, "Next", 3);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), scene);
    }
}

TEST_F(StadiumScreen, ThePitchMarkersFollowTheStoredGround) {
    ASSERT_EQ(StadiumSelectionMenuListener::pitchCount(), Pitch::kGroundCount);
    // Stored values the game never writes read as the default pitch.
    const std::pair<int, int> stored[] = {{3, 3}, {1, 1}, {4, 4}, {0, 1}, {9, 1}, {-2, 1}};
    for (const auto& [ground, shown] : stored) {
        SCOPED_TRACE("Ground " + std::to_string(ground));
        Prefs::SetInt(GameConstants::kGroundKey, ground);
        Open();
        EXPECT_EQ(ShownMarkers(), std::vector<int>{shown});
        EXPECT_EQ(StadiumManager::matchGround(), shown);
    }
    Press(kScreen, "2");
    EXPECT_EQ(GameConstants::getGround(), 2);
    EXPECT_EQ(ShownMarkers(), std::vector<int>{2});
    auto* pitch = Screen()->GetComponent<StadiumSelectionMenuListener>();
    EXPECT_EQ(pitch->fieldTexture->sprite, Pitch::Swatch(2));
    // A button that is no pitch number changes nothing.
    GameObject* stray = GameObject::Create("12x");
    pitch->GroundTextureChange(stray);
    pitch->GroundTextureChange(nullptr);
    EXPECT_EQ(GameConstants::getGround(), 2);
    EXPECT_EQ(ShownMarkers(), std::vector<int>{2});
}

TEST_F(StadiumScreen, AStadiumNumberOutOfRangeReadsAsTheFreeStadium) {
    for (int n : {4, 17, -1}) {
        SCOPED_TRACE(n);
        StadiumManager::selectedStadium = n;
        EXPECT_EQ(StadiumManager::matchStadium(), 0);
        StadiumManager* s = Open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(StadiumManager::selectedStadium, 0);
        EXPECT_EQ(ShownPreviews(*s), std::vector<int>{0});
        Press(kScreen, "Down");
        EXPECT_EQ(StadiumManager::selectedStadium, 3);
    }
    EXPECT_EQ(StadiumManager::stadiumText(-5), StadiumManager::stadiumText(0));
}

TEST_F(StadiumScreen, WithTheKeysEnterKicksOffAndEscapeGoesBack) {
    for (const Key key : {Key::Escape, Key::Backspace}) {
        Open();
        GameConstants::TeamMenu = true;
        t.Seconds(UiNavigator::kArmTime + 0.1f);
        Tap(key);
        EXPECT_EQ(Screen(), nullptr);
        EXPECT_NE(GameObject::Find("ballSelectionMenu"), nullptr);
    }
    Open();
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    // The focus starts on NEXT; up the screen and back down it comes home.
    ASSERT_TRUE(ButtonOn(kScreen, "Next")->focused());
    Tap(Key::Up);
    EXPECT_FALSE(ButtonOn(kScreen, "Next")->focused());
    Tap(Key::Down);
    ASSERT_TRUE(ButtonOn(kScreen, "Next")->focused());
    Tap(Key::Enter);
    t.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), kMatchScene);
}

TEST_F(StadiumScreen, EveryWindowShapeShowsTheWholeScreenUnderTheHeader) {
    const glm::vec2 windows[] = {{1280, 720}, {1920, 1080}, {1024, 768},
                                 {800, 600},  {2560, 1080}, {1280, 800}};
    for (const glm::vec2 size : windows) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        ui.SetScreenSize(size);
        StadiumManager* s = Open();
        ASSERT_NE(s, nullptr);
        t.Frames(2);
        const UiBounds panel = s->panel->ScreenBounds();  // pixels, y down
        const UiBounds header = GameObject::FindWithTag(HeaderMenuListener::kTag)
                                    ->transform()
                                    .GetChild(0)
                                    ->gameObject()
                                    ->GetComponent<UiRect>()
                                    ->ScreenBounds();
        EXPECT_GE(panel.min.x, 0.0f);
        EXPECT_LE(panel.max.x, size.x);
        EXPECT_GE(panel.min.y, header.max.y - 0.5f);  // below the header
        EXPECT_LE(panel.max.y, size.y);
        // Every label fits its box and every control lies on the panel, owned (the pitch
        // choice) or not (the purchase).
        for (int view = 0; view < 2; ++view) {
            int texts = 0;
            for (UiText* text : s->panel->gameObject()->GetComponentsInChildren<UiText>()) {
                ++texts;
                EXPECT_LE(text->PreferredWidth(),
                          text->gameObject()->GetComponent<UiRect>()->size().x + 0.5f)
                    << text->gameObject()->name() << ": " << text->text;
            }
            EXPECT_GE(texts, 9);
            for (UiButton* b : s->panel->gameObject()->GetComponentsInChildren<UiButton>()) {
                const UiBounds r = b->gameObject()->GetComponent<UiRect>()->ScreenBounds();
                EXPECT_TRUE(panel.Contains(r.min) && panel.Contains(r.max))
                    << b->gameObject()->name();
            }
            Press(kScreen, "Up");
        }
    }
    ui.SetScreenSize({1280.0f, 720.0f});
}

}  // namespace
}  // namespace tl::test
