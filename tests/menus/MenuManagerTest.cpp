// The menus around the match: the screen the menu scene opens for each menu state, the real
// menu scene, the screen catalogue that outlives scene loads, the stand-in screens, the
// welcome-to-kick-off path and the coins header.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "content/Kits.h"
#include "content/PitchGeometry.h"
#include "content/Stadium.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MainMenuListener.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuScreens.h"
#include "menus/PlaceholderScreen.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"

namespace tl::test {
namespace {

using MenuManagerTest = MenuFixture;

// One row of the state table. firstRunDone goes to OpenMenuScene, and wcknockoutMatch is written
// to the global before the scene opens, because the World Cup state picks its screen by that
// number: 0 gives WorldcupMenu, 2 gives wcknockOuts.
struct StateCase {
    int number;
    MenuState state;
    bool firstRunDone;
    int wcknockoutMatch;
    const char* screen;  // root name of the screen that must open
};

// A first run's team choice, or the welcome screen while that choice is only a stand-in.
const char* FirstRunChoice(const char* field) {
    return PlaceholderScreen::IsStandIn(InstantiateMenuManager::ScreenPath(field)) ? "welcomeMenu"
                                                                                 : field;
}

TEST_F(MenuManagerTest, EachStateOpensItsScreenAndOnlyThat) {
    using S = MenuState;
    const char* gym = FirstRunChoice("gymMenu");
    const char* team = FirstRunChoice("teamSelection");
    // The rows cover the values 0 to 22. A state whose screen depends on the first run or on the
    // knockouts can have a second row: state 6 opens the welcome screen normally but the team
    // choice on a first run.
    const StateCase cases[] = {
        {0, S::WELCOME, true, 0, "welcomeMenu"},
        {0, S::WELCOME, false, 0, gym},  // first run: the gym's team choice
        {1, S::MAIN_MENU, true, 0, "mainMenu"},
        {2, S::LANGUAGE_MENU, true, 0, "LanguageSettings"},
        {3, S::PLAYER_CUSTOM_MENU, true, 0, "teamSelection"},
        {4, S::PLAYER_GYM_MENU, true, 0, "gymMenu"},
        {5, S::PLAYER_POSTCUSTOM_MENU, true, 0, "PostCustomizationMenu"},
        {6, S::INSUFFICIENT_COIN_MENU, true, 0, "welcomeMenu"},
        {6, S::INSUFFICIENT_COIN_MENU, false, 0, team},
        {7, S::MAP_MENU, true, 0, "mainMenu"},  // no map scene registered
        {8, S::FIGHT_MENU, true, 0, "welcomeMenu"},
        {9, S::TOURNAMENT_MENU, false, 0, team},
        {10, S::LEAGUAE_MENU, true, 0, "UILeaguaeLevelsMenu"},
        {11, S::SUDDEN_DEATH_MENU, true, 0, "suddenDeath"},
        {12, S::VERSUS_MENU, true, 0, "versusMenu"},
        {13, S::CUSTOMIZE_MENU, false, 0, team},
        {14, S::WORLDCUP_MENU, true, 0, "WorldcupMenu"},
        {14, S::WORLDCUP_MENU, true, 2, "wcknockOuts"},  // the knockouts have begun
        {15, S::SELECTION_MENU, true, 0, "welcomeMenu"},
        {16, S::WCKNOCKOUTS, true, 0, "wcknockOuts"},
        {17, S::CAREER_MENU, true, 0, "mainMenu"},
        {18, S::STADIUM_SELECTION_MENU, false, 0, team},
        {19, S::ACHIEVEMENT_MENU, true, 0, "welcomeMenu"},
        {20, S::EARN_COINS_MENU, false, 0, team},
        {21, S::WORLD_MAP, true, 0, "worldMap"},
        {22, S::DEFAULT_RESET, false, 0, "welcomeMenu"},
    };
    // A set, because states 0, 6 and 14 have two rows each: the 26 rows give 23 distinct numbers.
    std::set<int> covered;
    for (const StateCase& c : cases) {
        SCOPED_TRACE(std::string("state ") + std::to_string(c.number) + " -> " + c.screen);
        // Pins the numeric value of each state, so reordering the enum fails here even if the
        // screens still open.
        EXPECT_EQ(static_cast<int>(c.state), c.number);
        covered.insert(c.number);
        // Written for every row, not just the knockout one, so the 2 of the second World Cup row
        // doesn't carry over into the rows after it.
        GameConstants::wcknockoutMatch = c.wcknockoutMatch;
        OpenMenuScene(c.state, c.firstRunDone);
        EXPECT_NE(GameObject::Find(c.screen), nullptr);
        EXPECT_EQ(UiCanvas::ActiveCanvases().size(), 1u);  // one screen, nothing more
    }
    // The values 0 to 22 make 23 states, so a state dropped from the table shows up here. A state
    // added to the enum needs a row and this count raised.
    EXPECT_EQ(covered.size(), 23u);
}

TEST_F(MenuManagerTest, MapStateLoadsTheMapSceneWhenTheBuildHasOne) {
    // Capture has to begin before the scene opens, since the message is logged while the state is
    // being handled.
    Log::StartCapture();
    OpenMenuScene(MenuState::MAP_MENU);
    EXPECT_EQ(Log::CountOf("no map scene"), 1);
    Log::StopCapture();
    EXPECT_NE(GameObject::Find("mainMenu"), nullptr);

    // Registering the scene is all that changes between the two halves: the same state that fell
    // back to the main menu now loads the map.
    SceneManager::Register("MapScene", [] { GameObject::Create("MapMarker"); });
    OpenMenuScene(MenuState::MAP_MENU);
    t.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MapScene");
    EXPECT_NE(GameObject::Find("MapMarker"), nullptr);
}

TEST_F(MenuManagerTest, TheAdvertisingControllersFirstMenuClearsTheFirstTimeFlag) {
    OpenMenuScene(MenuState::MAIN_MENU);
    EXPECT_TRUE(GameConstants::isfirstTime);  // no controller: left for it
    GameObject::Create("AdController")->setTag("UI");
    // The tagged object must survive the scene change of the next OpenMenuScene, or the menu would
    // again find no controller and leave the flag set.
    GameObject::DontDestroyOnLoad(GameObject::FindWithTag("UI"));
    OpenMenuScene(MenuState::MAIN_MENU);
    EXPECT_FALSE(GameConstants::isfirstTime);
    EXPECT_EQ(ControllerScript::team1Name, "Pakistan");
}

TEST_F(MenuManagerTest, MenuSceneIsTheStadiumBehindTheScreenOfTheState) {
    RegisterMainMenuScene();
    Prefs::SetInt(GameConstants::kFirstMatchKey, 1);
    MenuManager::state = MenuState::MAIN_MENU;
    Time::setTimeScale(0.0f);  // leaving a paused match
    MatchScreens::LoadMainMenuScene();
    // Checked before any frame runs: the call itself restores the time scale, not the scene that
    // arrives later.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The overlay is already up when the call returns, while the old scene is still the active
    // one. The scene change itself waits for the next frame.
    GameObject* loading = GameObject::Find("loadingMenu");
    ASSERT_NE(loading, nullptr);
    t.Frames(1);
    EXPECT_EQ(GameObject::Find("loadingMenu"), nullptr);  // went with the old scene
    t.Frames(1);

    EXPECT_EQ(SceneManager::GetActiveSceneName(), MainMenuScene::kName);
    GameObject* cam = GameObject::FindWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    EXPECT_NE(cam->GetComponent<Camera>(), nullptr);
    EXPECT_NE(GameObject::Find("Stadium"), nullptr);
    // The camera sways behind the -z goal, inside the stands, looking up the pitch.
    const Vec3 before = cam->transform().position();
    t.Seconds(5.0f);
    const Vec3 after = cam->transform().position();
    // The movement proves that the camera sways. Both positions are then held to the same limits,
    // because a sway that starts inside the stands could still end outside them.
    EXPECT_GT(glm::distance(before, after), 1.0f);
    for (const Vec3& p : {before, after}) {
        EXPECT_LT(std::abs(p.x), Stadium::kStandFrontX);
        // The pitch's near goal line is at negative z, so the front of the stand behind it lies at
        // that z minus the distance between them. The camera must stay on the pitch side of it.
        EXPECT_GT(p.z, PitchGeometry::kGoalLineMinZ - Stadium::kStandFrontBeyondGoalLine);
        EXPECT_GT(p.y, 5.0f);
    }
    // The forward vector has length 1, so a z above 0.5 means the view is less than 60 degrees off
    // the +z direction.
    EXPECT_GT(cam->transform().forward().z, 0.5f);
    EXPECT_NE(InstantiateMenuManager::mInstance, nullptr);
    EXPECT_NE(GameObject::Find("mainMenu"), nullptr);
    EXPECT_NE(GameObject::FindWithTag(HeaderMenuListener::kTag), nullptr);
}

TEST_F(MenuManagerTest, LoadingOverlayCoversTheWholeScreen) {
    InstantiateMenuManager::Ensure();
    t.Frames(1);
    GameObject* loading = TL_OPEN_SCREEN(loadingMenu);
    ASSERT_NE(loading, nullptr);
    t.Frames(1);
    const UiBounds b = loading->GetComponent<UiRect>()->ScreenBounds();
    // The overlay is measured in screen pixels on the 1280 x 720 test view, so a full cover runs
    // from the origin to exactly that size.
    EXPECT_EQ(b.min, glm::vec2(0.0f));
    EXPECT_EQ(b.max, glm::vec2(1280.0f, 720.0f));
    EXPECT_EQ(TextOf(loading, "Loading"), "Loading...");
    int topOrder = 0;
    // Finds the highest order among all active canvases. The overlay has to reach it, otherwise
    // another screen would be drawn over the loading text.
    for (UiCanvas* c : UiCanvas::ActiveCanvases()) topOrder = std::max(topOrder, c->sortingOrder);
    EXPECT_EQ(loading->GetComponent<UiCanvas>()->sortingOrder, topOrder);
}

TEST_F(MenuManagerTest, ASecondCatalogueDestroysItselfAndTheFirstOutlivesSceneLoads) {
    InstantiateMenuManager* first = InstantiateMenuManager::Ensure();
    EXPECT_EQ(InstantiateMenuManager::Ensure(), first);
    GameObject* later = GameObject::Create("CatalogueOfALaterScene");
    // Adding the component directly goes round Ensure, which would just return the existing
    // catalogue. The duplicate has to notice the first one itself, and its whole object goes, not
    // only the component.
    later->AddComponent<InstantiateMenuManager>();
    t.Frames(1);
    EXPECT_EQ(InstantiateMenuManager::mInstance, first);
    EXPECT_EQ(GameObject::Find("CatalogueOfALaterScene"), nullptr);

    // The Ref tells whether this very object is still alive. Comparing pointers alone could miss a
    // catalogue that was destroyed and replaced by a new one at the same address.
    Ref<InstantiateMenuManager> kept(first);
    OpenMenuScene(MenuState::MAIN_MENU);  // a scene that asks for a catalogue again
    OpenMenuScene(MenuState::MAIN_MENU);
    EXPECT_TRUE(kept);
    EXPECT_EQ(InstantiateMenuManager::mInstance, first);
    int catalogues = 0;
    // Goes through every object of the runtime, because mInstance would still look right with a
    // second catalogue alive beside it.
    for (GameObject* go : t.runtime().AllObjects()) {
        if (go->GetComponent<InstantiateMenuManager>()) ++catalogues;
    }
    EXPECT_EQ(catalogues, 1);
}

TEST_F(MenuManagerTest, EveryCatalogueFieldHasATemplate) {
    InstantiateMenuManager* catalogue = InstantiateMenuManager::Ensure();
    t.Frames(1);
    for (std::string_view field : InstantiateMenuManager::FieldNames()) {
        // Field gives the address of the catalogue's member, so the dereference reads the template
        // held there. The field name is printed to show which one is empty.
        EXPECT_NE(*catalogue->Field(field), nullptr) << field;
    }
    // The size is asserted first because the loop below would pass on an empty list.
    ASSERT_EQ(catalogue->kits.size(), static_cast<size_t>(Kits::kCount));
    for (const auto& kit : catalogue->kits) EXPECT_NE(kit, nullptr);
}

TEST_F(MenuManagerTest, EveryStandInHasItsWayOut) {
    using Kind = PlaceholderScreen::Kind;
    OpenMenuScene(MenuState::MAIN_MENU);
    int walked = 0;
    int standIns = 0;  // the fields still waiting for their real screen
    // Each round starts with one main menu open and must end the same way, since the next field's
    // screen is tried over or in place of that menu.
    for (std::string_view field : MenuScreens::StandInFields()) {
        const std::string name(field);
        SCOPED_TRACE(name);
        auto tmpl = InstantiateMenuManager::Template(field);
        ASSERT_NE(tmpl, nullptr);
        GameObject* screen = GameObject::Instantiate(*tmpl);
        auto* standIn = screen->GetComponent<PlaceholderScreen>();
        // The field already has its real screen. It is removed and a frame is run, so that it
        // doesn't lie over the main menu when the next field is tried.
        if (!standIn) {
            // The real screen is in: its own tests walk it.
            GameObject::Destroy(screen);
            t.Frames(1);
            continue;
        }
        ++standIns;
        switch (standIn->kind) {
            case Kind::MENU:
                // A menu screen replaces the main menu, and BACK brings it back.
                GameObject::Destroy(GameObject::Find("mainMenu"));
                t.Frames(1);
                EXPECT_EQ(TextOf(screen, "ComingSoon"), PlaceholderScreen::kComingSoon);
                Press(name.c_str(), "Back");
                break;
            case Kind::DIALOG:
                // A dialog over the main menu: CLOSE leaves the menu as it was.
                t.Frames(1);
                // The 0 runs no frame after the press, so a scene load started by the button would
                // still be pending and visible to the next check.
                Press(name.c_str(), "Close", 0);
                EXPECT_FALSE(SceneManager::IsLoadPending());
                t.Frames(1);
                break;
            // A stopped clock plays the part of the paused match. Continue has to set it running
            // again as well as close the screen.
            case Kind::IN_MATCH:
                Time::setTimeScale(0.0f);
                t.Frames(1);
                Press(name.c_str(), "Continue");
                EXPECT_EQ(Time::timeScale(), 1.0f);
                break;
        }
        EXPECT_EQ(GameObject::Find(name), nullptr);
        // Exactly one: none would mean the way out lost the menu, two that it opened another over
        // the one still there.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(MainMenuListener::kTag).size(), 1u);
        ++walked;
    }
    EXPECT_EQ(walked, standIns);
}

// ---- coins header ---------------------------------------------------------------------

HeaderMenuListener* Header() {
    // Gives null both when no object has the tag and when the tagged object lacks the component,
    // so callers assert before using it.
    GameObject* go = GameObject::FindWithTag(HeaderMenuListener::kTag);
    return go ? go->GetComponent<HeaderMenuListener>() : nullptr;
}

TEST_F(MenuManagerTest, HeaderShowsWalletTeamAndFlagAndFollowsChanges) {
    OpenMenuScene(MenuState::MAIN_MENU);
    HeaderMenuListener* header = Header();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->coinsLabel->text, "50");  // a fresh wallet
    EXPECT_EQ(header->playerName->text, "Pakistan");
    EXPECT_EQ(header->flag->sprite, Resources::Find<ImageData>("Flags/Pakistan"));

    // The amount replaces the balance rather than adding to it: from 50 the label later reads 175,
    // not 225. The frame that follows shows that the header doesn't poll the store, so a screen
    // that changes coins or team has to call RefreshHeader.
    GameConstants::updateCoins(175);
    GameConstants::saveMySelectedTeam("Sweden");
    t.Frames(1);
    EXPECT_EQ(header->coinsLabel->text, "50");  // shown until a screen refreshes it
    HeaderMenuListener::RefreshHeader();
    EXPECT_EQ(header->coinsLabel->text, "175");
    EXPECT_EQ(header->playerName->text, "Sweden");
    EXPECT_EQ(header->flag->sprite, Resources::Find<ImageData>("Flags/Sweden"));
}

TEST_F(MenuManagerTest, HomeLeavesForTheMenuSceneExceptFromTheMainMenu) {
    // A scene with nothing but a marker takes the menu scene's name, so arriving there can be seen
    // without building the stadium.
    SceneManager::Register(MainMenuScene::kName, [] { GameObject::Create("MenuSceneMarker"); });
    // The main menu's own header has no home (it would do nothing there): a header of a
    // screen of its own, over the main menu.
    auto pressHome = [this] {
        GameObject* header = GameObject::Instantiate(HeaderMenuListener::kPath);
        t.Frames(1);
        UiButton* home = nullptr;
        // The search stays within the new header, so a button of the main menu behind it can't be
        // pressed by mistake.
        for (UiButton* b : header->GetComponentsInChildren<UiButton>()) {
            if (b->gameObject()->name() == "Home") home = b;
        }
        // A failed assertion leaves only this lambda, not the test, so the checks after the call
        // still run.
        ASSERT_NE(home, nullptr);
        // No frame runs after the press, which lets the callers see the state and the pending load
        // before the scene changes.
        PressWithPointer(t, ui, *home, 0);
    };
    for (MenuState stay : {MenuState::MAIN_MENU, MenuState::PLAYER_POSTCUSTOM_MENU}) {
        OpenMenuScene(MenuState::MAIN_MENU);
        // Set after the scene is open: opening it with PLAYER_POSTCUSTOM_MENU would bring up that
        // state's own screen instead of the main menu. The World Cup case below does the same.
        MenuManager::state = stay;
        pressHome();
        EXPECT_FALSE(SceneManager::IsLoadPending());
        EXPECT_EQ(MenuManager::state, stay);
        EXPECT_NE(GameObject::Find("mainMenu"), nullptr);
    }
    OpenMenuScene(MenuState::MAIN_MENU);
    MenuManager::state = MenuState::WORLDCUP_MENU;
    pressHome();
    // The state changes with the press, ahead of the load, so the menu scene finds MAIN_MENU when
    // it opens.
    EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
    t.Frames(1);
    EXPECT_NE(GameObject::Find("MenuSceneMarker"), nullptr);
}

TEST_F(MenuManagerTest, HeaderOpensOneSettingsScreenAndAsksForVideos) {
    OpenMenuScene(MenuState::MAIN_MENU);
    Press("mainMenu", "Settings");
    // The second press must find the screen already open and add nothing.
    Press("mainMenu", "Settings");
    int settings = 0;
    for (GameObject* go : t.runtime().AllObjects()) {
        // Counted over all objects because Find returns a single match and would hide a second
        // screen. An object already marked for destruction may still be listed, so it is left out.
        if (go->name() == "settingMenu" && !go->isDestroyPending()) ++settings;
    }
    EXPECT_EQ(settings, 1);
    Press("settingMenu", "Close");
    EXPECT_EQ(GameObject::Find("settingMenu"), nullptr);
    ASSERT_NE(GameObject::Find("mainMenu"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(MainMenuListener::kTag).size(), 1u);

    Press("mainMenu", "FreeCoins");
    // The request is marked as the header's even though the press ends at the notice that there
    // are no ads.
    EXPECT_EQ(GameConstants::rewardCurrentState, AdRewardStates::Header);
    EXPECT_NE(GameObject::Find("noAdsMenu"), nullptr);  // no provider in this scene
}

TEST_F(MenuManagerTest, HeaderOnItsOwnBringsItsCanvasAndHidesHome) {
    // Created with no parent, so there is no canvas above it to draw on and it has to supply one.
    GameObject* header = GameObject::Instantiate(HeaderMenuListener::kPath);
    ASSERT_NE(header, nullptr);
    t.Frames(1);
    EXPECT_NE(header->GetComponent<UiCanvas>(), nullptr);
    auto* h = header->GetComponent<HeaderMenuListener>();
    h->disableHomeButton();
    EXPECT_FALSE(h->homeButton->activeSelf());
    h->enableHomeButton();
    EXPECT_TRUE(h->homeButton->activeSelf());

    h->EarnCoinsMenu();
    EXPECT_EQ(MenuManager::state, MenuState::EARN_COINS_MENU);
    EXPECT_NE(GameObject::Find("EarnCoinsMenu"), nullptr);
    h->EditPlayerButtonClicked();
    h->EditPlayerButtonClicked();  // one customisation screen at a time
    t.Frames(1);
    // Counted by tag after a frame has passed, so two screens from the two calls would both show
    // up here.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("playerCustomMenu").size(), 1u);
    EXPECT_EQ(MenuManager::subState, SubMenuState::MAIN_MENU);
}

}  // namespace
}  // namespace tl::test
