// The top of the menu tree through its real screens: the welcome screen, the main menu of
// modes (quick match draw, World Cup lock and entry fee, league) and the settings (match
// length, sound, graphics, tutorial, the two-press reset), pressed with the pointer.
#include <set>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "content/MenuIcons.h"
#include "economy/MatchFeeDialogListener.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MainMenuListener.h"
#include "menus/MainMenuScene.h"
#include "menus/PlaceholderScreen.h"
#include "menus/SettingsMenuListener.h"
#include "menus/WelcomeMenuListener.h"
#include "platform/Analytics.h"
#include "platform/FrameStats.h"
#include "platform/GraphicsQuality.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"

namespace tl::test {
namespace {

using GameMode = GameModeManager::GameMode;

// Opens a menu scene, presses buttons by screen and button name, then reads the outcome from three
// places: the Prefs store, the static game state and the objects still alive. Coins, unlocks,
// modes and dialog events are static, so they outlast a screen; table-driven tests set them again
// for a row wherever the row before could have changed them. The order is to seed, open the scene,
// press and then look, because a screen comes up with the values it finds. Component pointers
// belong to the screen they were fetched from and have to be fetched again once a scene is
// reopened.
class HomeScreensTest : public MenuFixture {
protected:
    // Both values are process-wide and would otherwise leak into the next test: the graphics test,
    // for one, ends with Low as the requested level.
    ~HomeScreensTest() override {
        GameConstants::SettingButton = false;
        Graphics::SetRequested(GraphicsPreset::AUTO);
    }

    // The object named `name` that is not on its way out, or nullptr.
    GameObject* Live(std::string_view name) {
        // Destruction is deferred, so a closed screen can still be listed here for a while.
        // Skipping the pending ones lets a test expect nullptr straight after a press. With
        // several objects of one name, the first in the list is returned.
        for (GameObject* go : t.runtime().AllObjects()) {
            if (go->name() == name && !go->isDestroyPending()) return go;
        }
        return nullptr;
    }
    size_t CountLive(std::string_view name) {
        size_t n = 0;
        for (GameObject* go : t.runtime().AllObjects()) {
            if (go->name() == name && !go->isDestroyPending()) ++n;
        }
        return n;
    }

    // The main menu over the light menu scene, with `coins` in the wallet and the World Cup
    // lock open or shut.
    void MainMenuWith(int coins, bool worldCupUnlocked) {
        // This sets the balance and does not add to it: a wallet left at 250 by one table row
        // holds exactly 100 when the next row asks for 100.
        GameConstants::updateCoins(coins);
        // False leaves the lock as it stands and does not shut it again. A test that may already
        // have unlocked the World Cup must delete kWorldCupKey before calling.
        if (worldCupUnlocked) GameConstants::unlockItem(GameConstants::kWorldCupKey);
        OpenMenuScene(MenuState::MAIN_MENU);
        // A failed ASSERT in a helper returns from the helper alone; the calling test still runs
        // on.
        ASSERT_NE(Live("mainMenu"), nullptr);
    }

    // Needs the main menu to be up, since it presses that menu's own button. ASSERT cannot be used
    // in a function that returns a value, so a failure comes back as nullptr and the caller has to
    // assert on it.
    SettingsMenuListener* OpenSettings() {
        Press("mainMenu", "Settings");
        GameObject* go = Live("settingMenu");
        return go ? go->GetComponent<SettingsMenuListener>() : nullptr;
    }

    // Whether the open insufficient-coins dialog (or, while that is a stand-in, the
    // confirmation dialog saying it) shows `amount`.
    bool InsufficientShows(int amount) {
        // Whichever of these dialogs is up will do. The amount is looked for as a substring,
        // because it may stand inside a sentence.
        for (const char* root : {"insufficientMenu", "InsufficientAmoutDialog", "alertMenu"}) {
            GameObject* dialog = Live(root);
            if (!dialog) continue;
            for (UiText* text : dialog->GetComponentsInChildren<UiText>()) {
                if (text->text.find(std::to_string(amount)) != std::string::npos) return true;
            }
        }
        return false;
    }

    // Asks about the catalogue path and not about a live object, so it can be called before any
    // press to choose which outcome to expect.
    bool VersusIsStandIn() const {
        return PlaceholderScreen::IsStandIn(InstantiateMenuManager::ScreenPath("versusMenu"));
    }
};

// ---- settings -------------------------------------------------------------------------

TEST_F(HomeScreensTest, MatchLengthWrapsAndIsStoredAtOnceFromTheStore) {
    // The length runs from 1 to 6 and wraps at both ends. A damaged value is first read as 5 and
    // then stepped, so 99 with Increase gives 6 and -4 with Decrease gives 4.
    struct Case {
        int stored;  // as the store holds it (out of range reads as 5)
        const char* button;
        int expected;
    };
    const Case cases[] = {
        {6, "Increase", 1}, {1, "Decrease", 6}, {3, "Increase", 4},
        {3, "Decrease", 2}, {99, "Increase", 6}, {-4, "Decrease", 4},
    };
    MainMenuWith(50, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + c.button);
        // Written before the settings open, because the label is filled from the store on opening.
        // It goes past the game's own setters so that values such as 99 and -4 can get in.
        Prefs::SetInt(GameConstants::kGamePlayTimeCounterKey, c.stored);
        SettingsMenuListener* settings = OpenSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->timeLabel->text, std::to_string(ControllerScript::getGamePlayTimeFactor()));
        // What the label says does not count: the store does.
        settings->timeLabel->SetText("label text");
        Press("settingMenu", c.button);
        // The fallback 0 lies outside 1 to 6, so a value that was never stored cannot pass. The
        // check comes before Close to show that the press itself saves.
        EXPECT_EQ(Prefs::GetInt(GameConstants::kGamePlayTimeCounterKey, 0), c.expected);
        EXPECT_EQ(settings->timeLabel->text, std::to_string(c.expected));
        Press("settingMenu", "Close");
        EXPECT_EQ(Live("settingMenu"), nullptr);
    }
}

// Only a stored 1 counts as on. Anything else shows OFF, and the next press stores a plain 1: 7
// reads OFF and becomes 1, not 6 or 0.
TEST_F(HomeScreensTest, GoalReplaysSwitchIsStoredAtOnceAndADamagedValueReadsOff) {
    struct Case {
        int stored;  // as the store holds it
        const char* shownBefore;
        int storedAfter;
    };
    const Case cases[] = {{0, "OFF", 1}, {1, "ON", 0}, {7, "OFF", 1}, {-1, "OFF", 1}};
    MainMenuWith(50, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored));
        Prefs::SetInt(GameConstants::kGoalReplaysKey, c.stored);
        ASSERT_NE(OpenSettings(), nullptr);
        // Looks the button up afresh at each call, so it reads the current caption. A missing
        // button yields an empty text, which matches neither ON nor OFF and so fails the
        // comparison without a crash.
        auto caption = [&] {
            UiButton* b = ButtonOn("settingMenu", "GoalReplays");
            return b ? b->gameObject()->GetComponentInChildren<UiText>(true)->text : "";
        };
        EXPECT_EQ(caption(), c.shownBefore);
        Press("settingMenu", "GoalReplays");
        // No row expects -9, so a key that was never written fails here.
        EXPECT_EQ(Prefs::GetInt(GameConstants::kGoalReplaysKey, -9), c.storedAfter);
        EXPECT_EQ(caption(), c.storedAfter == 1 ? "ON" : "OFF");
        Press("settingMenu", "Close");
    }
}

// Unlike the replay switch, a missing value means on. The first press on a fresh store therefore
// writes 0, while a stored 0 shows OFF and turns to 1.
TEST_F(HomeScreensTest, TheEventLogSwitchIsStoredAtOnceAndOnUnlessTurnedOff) {
    struct Case {
        bool stored;  // false: no value yet
        int value;
        const char* shownBefore;
        int storedAfter;
    };
    const Case cases[] = {{false, 0, "ON", 0}, {true, 0, "OFF", 1}, {true, 1, "ON", 0}};
    MainMenuWith(50, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value));
        if (c.stored) {
            Prefs::SetInt(Analytics::kEnabledKey, c.value);
        } else {
            // A missing key and a stored 0 are different cases here, so the key has to be really
            // absent and not merely zero.
            Prefs::DeleteKey(Analytics::kEnabledKey);
        }
        ASSERT_NE(OpenSettings(), nullptr);
        auto caption = [&] {
            UiButton* b = ButtonOn("settingMenu", "Analytics");
            return b ? b->gameObject()->GetComponentInChildren<UiText>(true)->text : "";
        };
        EXPECT_EQ(caption(), c.shownBefore);
        Press("settingMenu", "Analytics");
        EXPECT_EQ(Prefs::GetInt(Analytics::kEnabledKey, -9), c.storedAfter);
        // The running program must follow the switch at once, not just the stored value.
        EXPECT_EQ(Analytics::Enabled(), c.storedAfter == 1);
        EXPECT_EQ(caption(), c.storedAfter == 1 ? "ON" : "OFF");
        Press("settingMenu", "Close");
    }
}

// Two screens share one stored switch: the welcome screen turns the sound off, the settings must
// open showing it off, and turning it on there is stored in the same key.
TEST_F(HomeScreensTest, SoundSwitchesAreStoredAtOnceAndShowTheNewState) {
    // The sprites are compared by pointer. Both images are required to exist first, since
    // otherwise a missing image would equal a button without a sprite and the checks would pass on
    // two nulls.
    const auto on = Resources::Find<ImageData>(MenuIcons::kSoundOn);
    const auto off = Resources::Find<ImageData>(MenuIcons::kSoundOff);
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    OpenMenuScene(MenuState::WELCOME);
    auto* welcome = Live("welcomeMenu")->GetComponent<WelcomeMenuListener>();
    EXPECT_EQ(welcome->soundButton->sprite, on);
    Press("welcomeMenu", "Sound");
    // The fallback is the opposite of the expected value, here and in the check after the settings
    // press, so a key that was never written fails.
    EXPECT_EQ(Prefs::GetInt(GameConstants::kSoundEnabledKey, 1), 0);
    EXPECT_EQ(welcome->soundButton->sprite, off);

    Press("welcomeMenu", "Play");
    SettingsMenuListener* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->soundButton->sprite, off);  // as stored
    Press("settingMenu", "Sound");
    EXPECT_EQ(Prefs::GetInt(GameConstants::kSoundEnabledKey, 0), 1);
    EXPECT_EQ(settings->soundButton->sprite, on);
    EXPECT_EQ(TextOf(Live("settingMenu"), "SoundState"), "ON");
}

TEST_F(HomeScreensTest, GraphicsRowStoresTheLevelAndLightsTheChosenOne) {
    struct Case {
        const char* button;
        GraphicsPreset preset;
        const char* stored;
    };
    const Case cases[] = {
        {"GraphicsLow", GraphicsPreset::LOW, "low"},
        {"GraphicsHigh", GraphicsPreset::HIGH, "high"},
        {"GraphicsMedium", GraphicsPreset::MEDIUM, "medium"},
        {"GraphicsAuto", GraphicsPreset::AUTO, "auto"},
    };
    Prefs::SetString(Graphics::kSettingKey, "ultra");  // not a level: reads as Auto
    // The window's frame service takes the choice over (here without a renderer to apply
    // it to, as headless).
    FrameStats frames(nullptr, nullptr, GraphicsPreset::AUTO);
    t.runtime().AddService(&frames);
    // Takes the service out of the runtime before it dies. Locals are destroyed in reverse order,
    // so unplug, declared after frames, runs first; it also runs when an ASSERT leaves the test
    // early. Without it the runtime would keep a pointer to a dead object.
    struct Unplug {
        Runtime& runtime;
        RuntimeService* service;
        ~Unplug() { runtime.RemoveService(service); }
    } unplug{t.runtime(), &frames};
    MainMenuWith(50, false);
    const auto lit = Resources::Find<ImageData>("Sprites/button_green");
    // Joins the names of all lit buttons, which checks that exactly one is lit. Low and High lit
    // together give "GraphicsLowGraphicsHigh" and none gives an empty text; neither equals a
    // single name.
    auto litOne = [&] {
        std::string which;
        for (const char* name : {"GraphicsLow", "GraphicsMedium", "GraphicsHigh", "GraphicsAuto"}) {
            UiButton* b = ButtonOn("settingMenu", name);
            if (b && b->gameObject()->GetComponent<UiImage>()->sprite == lit) which += name;
        }
        return which;
    };
    ASSERT_NE(OpenSettings(), nullptr);
    // The unknown level "ultra" must light Auto; leaving the row without a lit button would fail
    // too.
    EXPECT_EQ(litOne(), "GraphicsAuto");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Press("settingMenu", c.button);
        EXPECT_EQ(Prefs::GetString(Graphics::kSettingKey), c.stored);
        EXPECT_EQ(Graphics::Requested(), c.preset);  // this run follows the choice
        // The registered frame service has to have taken the level over by the time the press
        // returns, with no reopening of the settings.
        EXPECT_EQ(frames.Summary().preset, c.stored);
        EXPECT_EQ(litOne(), c.button);
    }
    // The table ends on Auto, which is also what an unreadable value falls back to. Low is chosen
    // so that reopening proves the stored level was read.
    Press("settingMenu", "GraphicsLow");
    Press("settingMenu", "Close");
    ASSERT_NE(OpenSettings(), nullptr);
    EXPECT_EQ(litOne(), "GraphicsLow");  // read back from the store
}

TEST_F(HomeScreensTest, TheTutorialPromptStartsTheTutorialMatchOnlyOnOk) {
    MainMenuWith(50, false);
    ASSERT_NE(OpenSettings(), nullptr);
    auto& event = AlertDialogManager::AlertDialogConfirmButtonClicked;

    Press("settingMenu", "Tutorial");
    ASSERT_NE(Live("alertMenu"), nullptr);
    EXPECT_EQ(TextOf(Live("alertMenu"), "Description"), SettingsMenuListener::kTutorialQuestion);
    Press("alertMenu", "Close");
    // Closing has to remove the handler as well as the dialog. If it stayed, asking again would
    // add a second one and a later OK would run both.
    EXPECT_EQ(event.listenerCount(), 0u);
    EXPECT_FALSE(SceneManager::IsLoadPending());

    Press("settingMenu", "Tutorial");  // asked again after a close
    // With 0 as the last argument the checks come before the match scene is up, so they show what
    // the handler itself did. The following Frames(1) then completes the load.
    Press("alertMenu", "OK", 0);
    EXPECT_EQ(event.listenerCount(), 0u);  // the handler took itself off
    EXPECT_EQ(GameModeManager::mode, GameMode::TUTORIAL);
    EXPECT_EQ(ControllerScript::team2, 1);
    t.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), kMatchScene);
}

// A World Cup in play, a league and a sudden-death series, and the progress of a player.
void SeedProgress() {
    // Each value differs from what a reset leaves behind, so that whatever survives shows up in
    // ExpectEverythingErased: 975 coins against the default, kit 7, sudden-death match 4 against
    // 1.
    GameConstants::updateCoins(975);
    GameConstants::unlockItem(GameConstants::kitKey(7));
    GameConstants::setUniform(7);
    GameConstants::unlockItem(GameConstants::kWorldCupKey);
    GameConstants::wcUnlock(1);
    Prefs::SetInt(GameConstants::kMatchesWonKey, 12);
    Prefs::SetInt(GameConstants::kWcSaveKey, 1);
    Prefs::SetInt(GameConstants::kWcMatchNumberKey, 2);
    Prefs::SetInt(GameConstants::kLeaguaeSaveKey, 1);
    Prefs::SetInt(GameConstants::kLeaguaeMatchNumberKey, 5);
    Prefs::SetInt(GameConstants::kSuddenDeathMatchNumberKey, 4);
    Prefs::SetInt(GameConstants::kFirstMatchKey, 1);
    GameConstants::saveMySelectedTeam("Spain");
    // The same progress again, this time in the static fields. A reset that cleared just the store
    // would leave these to be saved again, so both sides need seeding.
    GameConstants::wcMatchNumber = 2;
    GameConstants::wcknockoutMatch = 1;
    GameConstants::wctournamentSave = 1;
    GameConstants::leaguaeSave = 1;
    GameConstants::leaguaeMatchNumber = 5;
    GameConstants::suddenDeathMatchNumber = 4;
    GameConstants::winningTeamName = "Spain";
    GameConstants::leaguaeOppenentTeam = "Iran";
    GameModeManager::tornamentPlayingTeams = {"Japan", "Iraq"};
    GameModeManager::tournamentMatchNumber = 2;
}

// Checks the store and the static fields together. The reset tests call it twice, right after the
// confirming press and again once the new scene has run, to catch a screen that saves old values
// while it starts. EXPECT is used throughout so that one run lists everything left over.
void ExpectEverythingErased() {
    // The balance reads as the default while the loop below requires the coins key to be absent.
    // Reading the balance must therefore not write the default into the store.
    EXPECT_EQ(GameConstants::getCoins(), GameConstants::kDefaultCoins);
    for (const std::string& key :
         {std::string(GameConstants::kCoinsKey), GameConstants::kitKey(7),
          std::string(GameConstants::kKitKey), std::string(GameConstants::kWorldCupKey),
          std::string(GameConstants::kWorldCupUnlockKey), std::string(GameConstants::kMatchesWonKey),
          std::string(GameConstants::kWcSaveKey), std::string(GameConstants::kLeaguaeSaveKey),
          std::string(GameConstants::kLeaguaeMatchNumberKey),
          std::string(GameConstants::kSuddenDeathMatchNumberKey),
          std::string(GameConstants::kMySelectedTeamKey)}) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    }
    // Nothing in memory that a later save would write back.
    EXPECT_EQ(GameConstants::wcMatchNumber, 0);
    EXPECT_EQ(GameConstants::wcknockoutMatch, 0);
    EXPECT_EQ(GameConstants::wctournamentSave, 0);
    EXPECT_EQ(GameConstants::leaguaeSave, 0);
    EXPECT_EQ(GameConstants::leaguaeMatchNumber, 0);
    // The sudden-death count restarts at 1, unlike the other counters, which go back to 0.
    EXPECT_EQ(GameConstants::suddenDeathMatchNumber, 1);
    EXPECT_TRUE(GameConstants::winningTeamName.empty());
    EXPECT_TRUE(GameConstants::leaguaeOppenentTeam.empty());
    EXPECT_TRUE(GameModeManager::tornamentPlayingTeams.empty());
    EXPECT_EQ(GameModeManager::tournamentMatchNumber, 0);
    EXPECT_EQ(ControllerScript::team1Name, std::string(GameConstants::kDefaultMySelectedTeam));
}

TEST_F(HomeScreensTest, TheFirstResetPressOnlyWarnsTheSecondErasesEverything) {
    // The reset ends by loading MainMenuScene by name, so that scene is registered before anything
    // is pressed.
    RegisterMainMenuScene();
    SeedProgress();
    OpenMenuScene(MenuState::MAIN_MENU);
    SettingsMenuListener* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);

    // The first press may change the dialog and nothing else: the coins stay at 975 and no scene
    // load is waiting.
    Press("settingMenu", "Reset");
    EXPECT_TRUE(settings->resetWarning->activeSelf());
    EXPECT_EQ(settings->resetWarningLabel->text, SettingsMenuListener::kResetWarning);
    EXPECT_EQ(settings->okLabel->text, SettingsMenuListener::kResetNow);
    EXPECT_EQ(GameConstants::getCoins(), 975);
    EXPECT_FALSE(SceneManager::IsLoadPending());
    // Backing out starts the count again: the next press only warns once more.
    Press("settingMenu", "KeepProgress");
    EXPECT_FALSE(settings->resetWarning->activeSelf());
    Press("settingMenu", "Reset");
    EXPECT_TRUE(settings->resetWarning->activeSelf());
    EXPECT_EQ(GameConstants::getCoins(), 975);

    // The erasing must be finished when this press returns, before the new scene starts. Otherwise
    // that scene could come up with the old progress.
    Press("settingMenu", "ResetNow", 0);
    ExpectEverythingErased();
    EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
    t.Frames(3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), MainMenuScene::kName);
    ASSERT_NE(Live("mainMenu"), nullptr);
    // The header is looked up by tag in the scene just loaded. The settings pointer from above
    // belongs to the old screen and must not be used from here on.
    auto* header = GameObject::FindWithTag(HeaderMenuListener::kTag)->GetComponent<HeaderMenuListener>();
    EXPECT_EQ(header->coinsLabel->text, "50");
    EXPECT_EQ(Live("settingMenu"), nullptr);
    ExpectEverythingErased();  // the new scene wrote nothing of the old progress back
}

// Erases the same things as the settings' reset but guards them with a confirmation dialog, so the
// handler's life is checked too: gone after Close, and gone after OK has run it.
TEST_F(HomeScreensTest, TheWelcomeScreensClearAllAsksFirst) {
    RegisterMainMenuScene();
    SeedProgress();
    OpenMenuScene(MenuState::WELCOME);
    auto& event = AlertDialogManager::AlertDialogConfirmButtonClicked;
    Press("welcomeMenu", "More");
    Press("welcomeMenu", "ClearAll");
    ASSERT_NE(Live("alertMenu"), nullptr);
    EXPECT_EQ(TextOf(Live("alertMenu"), "Description"), WelcomeMenuListener::kClearAllQuestion);
    Press("alertMenu", "Close");
    EXPECT_EQ(GameConstants::getCoins(), 975);  // nothing without a yes
    EXPECT_EQ(event.listenerCount(), 0u);

    // More is not pressed again: closing the dialog leaves the welcome screen's extra panel open,
    // with ClearAll still in reach.
    Press("welcomeMenu", "ClearAll");
    Press("alertMenu", "OK", 0);
    EXPECT_EQ(event.listenerCount(), 0u);
    ExpectEverythingErased();
    // This state brings the reloaded scene up on the welcome screen, whereas the settings' reset
    // keeps MAIN_MENU and returns to the main menu.
    EXPECT_EQ(MenuManager::state, MenuState::DEFAULT_RESET);
    t.Frames(3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), MainMenuScene::kName);
    EXPECT_NE(Live("welcomeMenu"), nullptr);
    ExpectEverythingErased();
}

TEST_F(HomeScreensTest, ClosingSettingsNeverOpensASecondMainMenu) {
    // Over the main menu (from the header): they only close.
    MainMenuWith(50, false);
    ASSERT_NE(OpenSettings(), nullptr);
    Press("settingMenu", "Close");
    // Counting by tag catches a second menu lying over the first, which a lookup by name would not
    // reveal.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(MainMenuListener::kTag).size(), 1u);
    EXPECT_EQ(Live("settingMenu"), nullptr);

    // Over the welcome screen (from its header): the welcome screen stays as it was.
    OpenMenuScene(MenuState::WELCOME);
    Press("welcomeMenu", "Settings");
    ASSERT_NE(Live("settingMenu"), nullptr);
    Press("settingMenu", "Close");
    EXPECT_EQ(Live("mainMenu"), nullptr);
    EXPECT_NE(Live("welcomeMenu"), nullptr);

    // In place of the welcome screen (its own settings tile): the main menu follows.
    Press("welcomeMenu", "More");
    Press("welcomeMenu", "SettingsMenu");
    // This tile replaces the welcome screen, while the header's button above left it standing.
    // With nothing beneath the settings, Close has to open the main menu itself.
    EXPECT_EQ(Live("welcomeMenu"), nullptr);
    Press("settingMenu", "Close");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(MainMenuListener::kTag).size(), 1u);
    EXPECT_EQ(Live("settingMenu"), nullptr);
}

// ---- main menu --------------------------------------------------------------------------

TEST_F(HomeScreensTest, WorldCupEntryFeeIsPaidOnceOrTheShortfallIsShown) {
    // The shortfall is the 150 fee less the balance: 100 coins lack 50 and 149 lack 1. Exactly 150
    // is enough and leaves 0.
    struct Case {
        int coins;
        bool enters;
        int coinsAfter;  // entering pays 150; short, nothing changes
        int shortfall;
    };
    const Case cases[] = {
        {150, true, 0, 0},
        {400, true, 250, 0},
        {100, false, 100, 50},
        {149, false, 149, 1},
        {0, false, 0, 150},
    };
    auto& event = MatchFeeDialogListener::AlertDialogConfirmButtonClicked;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        // A row that enters leaves this key set, and with it set the fee is no longer asked.
        // Without the delete, the rows after the first would never see the dialog.
        Prefs::DeleteKey(GameConstants::kWorldCupUnlockKey);
        MainMenuWith(c.coins, true);
        Press("mainMenu", "WorldCup");
        ASSERT_NE(Live("EntryFeeDialog"), nullptr) << "the fee is asked first";
        EXPECT_EQ(MatchFeeDialogListener::descriptionText, "150");
        EXPECT_EQ(MatchFeeDialogListener::winningPrizeValue, "200");
        // Opening the dialog must not take any coins; payment waits for its OK.
        EXPECT_EQ(GameConstants::getCoins(), c.coins);
        Press("EntryFeeDialog", "OK");
        // The event is static and outlives the dialog. A handler left on it would charge a second
        // fee at the next OK.
        EXPECT_EQ(event.listenerCount(), 0u);  // the fee's handler ran once and went
        EXPECT_EQ(GameConstants::getCoins(), c.coinsAfter);
        if (c.enters) {
            EXPECT_EQ(GameConstants::isWC_Unlocked(), 1);
            EXPECT_EQ(GameModeManager::mode, GameMode::WORLDCUP);
            EXPECT_EQ(MenuManager::state, MenuState::WORLDCUP_MENU);
            EXPECT_NE(Live("WorldcupMenu"), nullptr);
            EXPECT_EQ(Live("mainMenu"), nullptr);
        } else {
            EXPECT_EQ(GameConstants::isWC_Unlocked(), 0);
            EXPECT_EQ(GameConstants::neededCoins, c.shortfall);
            EXPECT_TRUE(InsufficientShows(c.shortfall));
            EXPECT_NE(Live("mainMenu"), nullptr);  // still here behind the dialog
        }
    }
}

TEST_F(HomeScreensTest, ClosingTheFeeDialogPaysNothingAndDropsItsHandler) {
    MainMenuWith(500, true);
    Press("mainMenu", "WorldCup");
    Press("EntryFeeDialog", "Close");
    EXPECT_EQ(MatchFeeDialogListener::AlertDialogConfirmButtonClicked.listenerCount(), 0u);
    EXPECT_EQ(GameConstants::getCoins(), 500);
    EXPECT_EQ(GameConstants::isWC_Unlocked(), 0);
    // A later OK on another question runs nothing of it.
    AlertDialogManager::Ask("Another question", true, nullptr);
    t.Frames(1);
    Press("alertMenu", "OK");
    // A leftover fee handler would have taken 150 here and left 350.
    EXPECT_EQ(GameConstants::getCoins(), 500);
    EXPECT_NE(Live("mainMenu"), nullptr);
}

// Entering the league also sets the flag that says the World Cup fee is settled. The card then
// leads straight to the group stage and not to WorldcupMenu, and the 500 coins stay untouched.
TEST_F(HomeScreensTest, AfterTheLeagueTheWorldCupSkipsTheFee) {
    MainMenuWith(500, true);
    Press("mainMenu", "League");
    EXPECT_EQ(GameModeManager::mode, GameMode::LEAGUE);
    EXPECT_NE(Live("UILeaguaeLevelsMenu"), nullptr);
    EXPECT_EQ(Live("mainMenu"), nullptr);
    EXPECT_EQ(GameConstants::isWC_Unlocked(), 1);

    OpenMenuScene(MenuState::MAIN_MENU);
    Press("mainMenu", "WorldCup");
    EXPECT_EQ(Live("EntryFeeDialog"), nullptr);  // no fee asked
    EXPECT_NE(Live("wcGroupStage"), nullptr);
    EXPECT_EQ(Live("mainMenu"), nullptr);
    EXPECT_EQ(GameModeManager::mode, GameMode::WORLDCUP);
    EXPECT_EQ(MenuManager::state, MenuState::WORLDCUP_MENU);
    EXPECT_EQ(GameConstants::getCoins(), 500);
}

// The lock is a separate price of 120, settled before the entry fee is ever asked. At 119 coins
// nothing is paid and at 120 the wallet ends at 0.
TEST_F(HomeScreensTest, TheWorldCupLockCosts120OrShowsTheFullPrice) {
    struct Case {
        int coins;
        bool unlocks;
        int coinsAfter;
    };
    const Case cases[] = {{100, false, 100}, {119, false, 119}, {120, true, 0}, {500, true, 380}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        // MainMenuWith does not shut the lock again, so the key stored by an unlocking row has to
        // be removed here.
        Prefs::DeleteKey(GameConstants::kWorldCupKey);
        MainMenuWith(c.coins, false);
        // Fetched anew for each row, because MainMenuWith opens a new scene and the previous menu
        // goes with the old one.
        auto* menu = Live("mainMenu")->GetComponent<MainMenuListener>();
        EXPECT_TRUE(menu->LockWorldCup->activeSelf());
        Press("mainMenu", "WorldCup");
        EXPECT_TRUE(menu->alertPanel->activeSelf());
        EXPECT_EQ(Live("EntryFeeDialog"), nullptr);  // the lock first, no fee yet
        // The panel holds the pointer: the cards beneath do not start anything.
        Press("mainMenu", "QuickMatch");
        EXPECT_EQ(GameModeManager::mode, GameMode::NONE);
        Press("mainMenu", "Unlock");
        EXPECT_FALSE(menu->alertPanel->activeSelf());
        EXPECT_EQ(GameConstants::getCoins(), c.coinsAfter);
        EXPECT_EQ(GameConstants::isItemUnlocked(GameConstants::kWorldCupKey), c.unlocks);
        EXPECT_EQ(menu->LockWorldCup->activeSelf(), !c.unlocks);
        if (!c.unlocks) {
            // The dialog names the whole price here, not the difference: with 100 coins it says
            // 120, not 20. The entry fee, by contrast, reports the shortfall.
            EXPECT_EQ(GameConstants::neededCoins, MainMenuListener::kWorldCupLockPrice);
            EXPECT_TRUE(InsufficientShows(MainMenuListener::kWorldCupLockPrice));
        } else {
            auto* header = GameObject::FindWithTag(HeaderMenuListener::kTag)
                               ->GetComponent<HeaderMenuListener>();
            // The header must show the new balance without being reopened.
            EXPECT_EQ(header->coinsLabel->text, std::to_string(c.coinsAfter));
        }
    }
}

TEST_F(HomeScreensTest, TheDrawnOpponentIsNeverTheUsersTeam) {
    const auto& teams = ControllerScript::getArrayOfTopInternationalTeams;
    for (const char* mine : {"Pakistan", "Austrailia", "Iran", "Sweden", "Germany"}) {
        SCOPED_TRACE(mine);
        GameConstants::saveMySelectedTeam(mine);
        GameModeManager::mode = GameMode::QUICK_MATCH;
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) {
            // One draw sets randomOpponent, team2 and team2Name together, and they have to agree:
            // team2Name is the list entry at the returned index. Valid results run from 1 to the
            // list size less one, so index 0 is never drawn.
            const int n = MainMenuListener::DrawOpponent();
            ASSERT_GE(n, 1);
            ASSERT_LT(n, static_cast<int>(teams.size()));
            ASSERT_EQ(MainMenuListener::randomOpponent, n);
            ASSERT_EQ(ControllerScript::team2, n);
            ASSERT_EQ(ControllerScript::team2Name, teams[n]);
            ASSERT_NE(ControllerScript::team2Name, mine);
            seen.insert(n);
        }
        // Without this, a draw that kept returning one permitted team would pass all the checks
        // above.
        EXPECT_GT(seen.size(), 20u);  // the draw covers the list
    }
}

TEST_F(HomeScreensTest, QuickMatchAndPenaltiesDrawAndGoOnToTheVersusScreen) {
    struct Case {
        const char* button;
        GameMode mode;
    };
    for (const Case& c : {Case{"QuickMatch", GameMode::QUICK_MATCH}, Case{"Penalties", GameMode::PENALTY}}) {
        SCOPED_TRACE(c.button);
        GameConstants::saveMySelectedTeam("Austrailia");
        MainMenuWith(50, false);
        // The 0 lets the mode and the drawn opponent be checked before the next screen or the
        // match takes over.
        Press("mainMenu", c.button, 0);
        EXPECT_EQ(GameModeManager::mode, c.mode);
        EXPECT_FALSE(GameConstants::TutorialOnHai);
        EXPECT_EQ(ControllerScript::team2, MainMenuListener::randomOpponent);
        EXPECT_NE(ControllerScript::team2Name, "Austrailia");
        if (c.mode == GameMode::QUICK_MATCH && VersusIsStandIn()) {
            // Until the versus screen is in, the drawn opponent is played straight away.
            t.Frames(1);
            EXPECT_EQ(SceneManager::GetActiveSceneName(), kMatchScene);
            // The match scene has replaced the menus in this case, so the versus checks below do
            // not apply. The next row opens its own menu scene.
            continue;
        }
        t.Frames(1);
        EXPECT_NE(Live("versusMenu"), nullptr);
        EXPECT_EQ(Live("mainMenu"), nullptr);
    }
}

TEST_F(HomeScreensTest, EveryButtonLeadsWhereItSaysAndBackLeadsHome) {
    struct Case {
        const char* screen;
        const char* button;
        const char* opens;
        bool closes;
    };
    const Case cases[] = {
        {"welcomeMenu", "Play", "mainMenu", true},
        {"welcomeMenu", "Team", "teamSelection", true},
        {"welcomeMenu", "Kit", "uniformSelection", true},
        {"welcomeMenu", "Stadium", "StadiumSelectionMenu", true},
        {"welcomeMenu", "Gym", "gymMenu", true},
        {"welcomeMenu", "Achievements", "playerAchievement", true},
        {"mainMenu", "Challenge", "challengeMode", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.button);
        // Each row starts from a newly opened scene, since the press before has closed its screen.
        OpenMenuScene(std::string_view(c.screen) == "welcomeMenu" ? MenuState::WELCOME
                                                                  : MenuState::MAIN_MENU);
        Press(c.screen, c.button);
        EXPECT_NE(Live(c.opens), nullptr);
        EXPECT_EQ(Live(c.screen) == nullptr, c.closes);
    }
    // Relies on Challenge being the last row; a row added after it could change the mode.
    EXPECT_EQ(GameModeManager::mode, GameMode::WORLDMAP);  // the challenge's

    // Back: the welcome screen, the state saying so until that screen is up; once up, it
    // makes a return from a match land on the main menu.
    OpenMenuScene(MenuState::MAIN_MENU);
    // Pressed with 0 so that the brief WELCOME state can be seen. One frame later it has already
    // turned into MAIN_MENU.
    Press("mainMenu", "Back", 0);
    EXPECT_EQ(MenuManager::state, MenuState::WELCOME);
    EXPECT_NE(Live("welcomeMenu"), nullptr);
    EXPECT_EQ(Live("mainMenu"), nullptr);
    t.Frames(1);
    EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
    EXPECT_EQ(GameModeManager::mode, GameMode::NONE);
}

TEST_F(HomeScreensTest, AScreenStaysUntilTheNextOneHasOpened) {
    struct Case {
        MenuState state;
        const char* screen;
        const char* button;
        const char* missing;  // the catalogue field emptied
    };
    const Case cases[] = {
        {MenuState::WELCOME, "welcomeMenu", "Play", "mainMenu"},
        {MenuState::WELCOME, "welcomeMenu", "Kit", "uniformSelection"},
        {MenuState::MAIN_MENU, "mainMenu", "Penalties", "versusMenu"},
        {MenuState::MAIN_MENU, "mainMenu", "Back", "welcomeMenu"},
        {MenuState::MAIN_MENU, "mainMenu", "League", "UILeaguaeLevelsMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.button);
        OpenMenuScene(c.state);
        // Points at the catalogue entry itself, so emptying it makes the next screen impossible to
        // open.
        InstantiateMenuManager::Screen* field = InstantiateMenuManager::mInstance->Field(c.missing);
        ASSERT_NE(field, nullptr);
        const InstantiateMenuManager::Screen kept = *field;
        *field = nullptr;
        Press(c.screen, c.button);
        // An EXPECT and not an ASSERT, because the entry must be put back afterwards even on
        // failure. Leaving early would keep the catalogue without that screen.
        EXPECT_NE(Live(c.screen), nullptr);
        *field = kept;
    }
}

// The events are static, so a handler can outlive the screen that added it and would then act for
// a destroyed object. Each row has one screen ask, destroys it while the dialog is still open, and
// then answers OK.
TEST_F(HomeScreensTest, DialogHandlersGoWithTheScreenThatAskedThem) {
    struct Case {
        MenuState state;
        const char* screen;
        std::vector<const char*> presses;
        const char* dialog;
        UiEvent<>* event;
    };
    const Case cases[] = {
        {MenuState::WELCOME, "welcomeMenu", {"More", "ClearAll"}, "alertMenu",
         &AlertDialogManager::AlertDialogConfirmButtonClicked},
        {MenuState::MAIN_MENU, "settingMenu", {"Settings", "Tutorial"}, "alertMenu",
         &AlertDialogManager::AlertDialogConfirmButtonClicked},
        {MenuState::MAIN_MENU, "mainMenu", {"WorldCup"}, "EntryFeeDialog",
         &MatchFeeDialogListener::AlertDialogConfirmButtonClicked},
    };
    // With the lock already open, the World Cup card leads to the fee dialog and not to the unlock
    // panel.
    GameConstants::unlockItem(GameConstants::kWorldCupKey);
    GameConstants::updateCoins(500);
    for (const Case& c : cases) {
        UiEvent<>& event = *c.event;
        SCOPED_TRACE(c.screen);
        OpenMenuScene(c.state);
        for (const char* button : c.presses) {
            // Picks the frontmost live screen, settings before main menu before welcome. For the
            // second row, Settings is pressed on mainMenu, and Tutorial then goes to settingMenu,
            // which has just opened.
            Press(Live("settingMenu") ? "settingMenu" : (Live("mainMenu") ? "mainMenu" : "welcomeMenu"),
                  button);
        }
        ASSERT_NE(Live(c.dialog), nullptr);
        EXPECT_EQ(event.listenerCount(), 1u);
        GameObject::Destroy(Live(c.screen));
        // Destruction is carried out with the frame, and the handler is dropped with it.
        t.Frames(1);
        EXPECT_EQ(event.listenerCount(), 0u);
        // The question outlived its screen: its OK now does nothing.
        Press(c.dialog, "OK");
        // Covers all the rows: a fee paid would leave 350 and a clear-all the default balance,
        // while a tutorial start or a reset would show up as a pending load below.
        EXPECT_EQ(GameConstants::getCoins(), 500);
        EXPECT_FALSE(SceneManager::IsLoadPending());
    }
}

TEST_F(HomeScreensTest, QuitOnTheWelcomeScreenEndsTheProgram) {
    OpenMenuScene(MenuState::WELCOME);
    UiButton* quit = ButtonOf("welcomeMenu", "exitButton");
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->cancelButton);  // Escape quits from here
    // Quitting just raises a request on the runtime, so the test can press the button and go on.
    EXPECT_FALSE(t.runtime().quitRequested());
    Press("welcomeMenu", "exitButton");
    EXPECT_TRUE(t.runtime().quitRequested());
}

// Every button of the three screens (and of their panels) lies wholly on screen, clear of
// the others, with its caption fitting inside it, at any window shape.
TEST_F(HomeScreensTest, EveryScreenFitsAnyWindowShape) {
    const glm::vec2 sizes[] = {{1280, 720}, {1024, 768}, {800, 600},  {1920, 1080},
                               {2560, 1080}, {1366, 768}, {1280, 1024}};
    // Checks the top screen alone and must be called while the panel in question is open. The name
    // and size go into the trace, since one call covers many buttons.
    auto check = [&](const char* what, glm::vec2 size) {
        SCOPED_TRACE(std::string(what) + " at " + std::to_string(int(size.x)) + "x" +
                     std::to_string(int(size.y)));
        t.Frames(2);  // laid out at this size
        // The screen on top (the one the keys and the pointer go to).
        GameObject* top = nullptr;
        for (UiCanvas* c : UiCanvas::ActiveCanvases()) {
            if (c->keyboardNavigation) top = c->gameObject();
        }
        ASSERT_NE(top, nullptr);
        std::vector<UiButton*> buttons;
        for (UiButton* b : top->GetComponentsInChildren<UiButton>()) {
            if (b->IsInteractable()) buttons.push_back(b);
        }
        // Guards against an empty pass: with no buttons found, the loops below would check
        // nothing.
        ASSERT_GE(buttons.size(), 2u);
        for (size_t i = 0; i < buttons.size(); ++i) {
            UiRect* r = buttons[i]->gameObject()->GetComponent<UiRect>();
            const UiBounds b = r->ScreenBounds();
            const std::string name = buttons[i]->gameObject()->name();
            // Half a pixel of slack on each side absorbs rounding in the layout.
            EXPECT_GE(b.min.x, -0.5f) << name;
            EXPECT_GE(b.min.y, -0.5f) << name;
            EXPECT_LE(b.max.x, size.x + 0.5f) << name;
            EXPECT_LE(b.max.y, size.y + 0.5f) << name;
            // Starting at i + 1 compares each pair once and never a button with itself.
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const UiBounds o = buttons[j]->gameObject()->GetComponent<UiRect>()->ScreenBounds();
                // The two corners of the shared area. Buttons spanning x 100 to 300 and 300 to 500
                // give lo.x = 300 and hi.x = 300, a width of 0; buttons further apart give a
                // negative width. More than one pixel in both directions counts as an overlap, so
                // touching edges pass.
                const glm::vec2 lo = glm::max(b.min, o.min), hi = glm::min(b.max, o.max);
                const bool overlap = hi.x - lo.x > 1.0f && hi.y - lo.y > 1.0f;
                EXPECT_FALSE(overlap) << name << " and " << buttons[j]->gameObject()->name();
            }
            for (UiText* text : buttons[i]->gameObject()->GetComponentsInChildren<UiText>()) {
                if (text->text.empty()) continue;
                const glm::vec2 box = text->gameObject()->GetComponent<UiRect>()->size();
                // Wrapped text can grow downwards, so its height is what has to fit; a single line
                // is held to the box's width instead.
                if (text->wrap) {
                    EXPECT_LE(text->PreferredHeight(), box.y + 0.5f)
                        << name << ": \"" << text->text << "\"";
                    continue;
                }
                // Scales the preferred width to the size the text is really drawn at. A font size
                // of 40 shrunk to 30 gives 0.75, so a preferred width of 200 counts as 150.
                const float shrink = text->EffectiveFontSize() / text->fontSize;
                EXPECT_LE(text->PreferredWidth() * shrink, box.x + 0.5f)
                    << name << ": \"" << text->text << "\"";
            }
        }
    };
    for (glm::vec2 size : sizes) {
        // Set before the scene opens, so the screens are built at this size and not resized
        // afterwards.
        ui.SetScreenSize(size);
        OpenMenuScene(MenuState::WELCOME);
        check("welcome", size);
        Press("welcomeMenu", "More");
        check("welcome, more", size);
        OpenMenuScene(MenuState::MAIN_MENU);
        check("main menu", size);
        Press("mainMenu", "WorldCup");
        check("world cup lock", size);
        // The lock panel holds the pointer, so it must be closed before the Settings button
        // beneath can be pressed.
        Press("mainMenu", "Close");
        Press("mainMenu", "Settings");
        check("settings", size);
        // One press shows the warning and erases nothing, so the loop can go on with the next
        // size.
        Press("settingMenu", "Reset");
        check("reset warning", size);
    }
}

TEST_F(HomeScreensTest, DamagedChoicesShowDefaultsNotBlanks) {
    Prefs::SetInt(GameConstants::kKitKey, 99);
    GameConstants::saveMySelectedTeam("Atlantis");
    OpenMenuScene(MenuState::WELCOME);
    GameObject* welcome = Live("welcomeMenu");
    ASSERT_NE(welcome, nullptr);
    std::shared_ptr<const ImageData> shirt, teamTile;
    // Starts as true so that a flag frame that is never found fails the test and does not count as
    // hidden.
    bool flagShown = true;
    // The flag frame is expected to be inactive, so the walk has to take in inactive objects too.
    for (UiImage* image : welcome->GetComponentsInChildren<UiImage>(true)) {
        const GameObject* go = image->gameObject();
        if (go->name() == "Shirt") shirt = image->sprite;
        // The object's own name is not enough to tell whose picture it is, so the tile is
        // recognised by its grandparent.
        if (go->name() == "Picture" && go->transform().parent()->parent()->gameObject()->name() == "Team") {
            teamTile = image->sprite;
        }
        if (go->name() == "FlagFrame" && go->transform().parent()->gameObject()->name() == "playerIcon") {
            flagShown = go->activeSelf();
        }
    }
    EXPECT_EQ(shirt, Resources::Find<ImageData>("Uniforms/1"));
    // An unknown team falls back to the general flag icon on the tile, while the flag by the
    // player icon is hidden altogether.
    EXPECT_EQ(teamTile, Resources::Find<ImageData>("Sprites/icon_flag"));
    EXPECT_FALSE(flagShown);
}

TEST_F(HomeScreensTest, AFirstRunWithoutATeamChoiceScreenIsWelcomed) {
    // "FirstMatch" 0: the gym's team choice, unless that is only a stand-in so far.
    OpenMenuScene(MenuState::WELCOME, /*firstRunDone=*/false);
    const bool gymReady = !PlaceholderScreen::IsStandIn(InstantiateMenuManager::ScreenPath("gymMenu"));
    EXPECT_NE(Live(gymReady ? "gymMenu" : "welcomeMenu"), nullptr);
}

}  // namespace
}  // namespace tl::test
