// The career's screens in the menu scene, pressed with the pointer: the world map (its
// regions, its row of levels with their locks, the way into a level, its glide), the choice
// of the user's team by region, and the World Cup bought for coins.
#include <cmath>
#include <string>

#include "../menus/MenuFixture.h"
#include "competitions/CoreLevels.h"
#include "competitions/MapManger.h"
#include "competitions/UiRegionTeamSelectionMenuListener.h"
#include "competitions/UiWorldMapMenuListener.h"
#include "competitions/WorldCupUnlockDailog.h"
#include "menus/MainMenuListener.h"
#include "platform/Resources.h"
#include "platform/UiImage.h"
#include "platform/UiScrollView.h"

namespace tl::test {
namespace {

using GameMode = GameModeManager::GameMode;
using Map = UiWorldMapMenuListener;

// The menu screens share state through static fields of GameConstants, ControllerScript and
// CoreLevels, which outlive a single test. The constructor and destructor therefore put the fields
// used here back to fixed values, so that no test depends on the one run before it.
class CareerScreens : public MenuFixture {
protected:
    // The map opens on the selected continent, so it has to be set before a test opens a scene.
    CareerScreens() { GameConstants::selectedContinent = "America"; }
    // A test that never opens the map may have no CoreLevels, hence the null check. One frame runs
    // after the Destroy and before the statics are set back.
    ~CareerScreens() override {
        if (CoreLevels::instance) GameObject::Destroy(CoreLevels::instance->gameObject());
        t.Frames(1);
        GameConstants::selectedContinent = "America";
        GameConstants::lastCountryUnlocked = 0;
        GameConstants::selectedCountry = 1;
        ControllerScript::myRegion.clear();
    }

    // The map as the menu scene opens it on the way back from a level.
    Map* OpenMap() {
        // Two frames run before the static pointer is read. It is null when no map is open, so
        // callers assert on the result before they use it.
        OpenMenuScene(MenuState::WORLD_MAP);
        t.Frames(2);
        return Map::share;
    }
    // Levels count from 1 and the region has a key of its own. Unlock("Africa", 1) stores two
    // items, the region and its first level, and an upTo of 0 would open the region alone.
    static void Unlock(std::string_view region, int upTo) {
        GameConstants::unlockItem(region);
        for (int i = 1; i <= upTo; ++i) GameConstants::unlockItem(GameConstants::regionLevelKey(region, i));
    }
    // A null object counts as hidden, so callers can pass the result of a lookup without checking
    // it first.
    static bool Shown(const GameObject* go) { return go && go->activeSelf(); }
    std::string AlertText() { return TextOf(GameObject::Find("alertMenu"), "Description"); }
    // The alert has to be gone before the next press, or the text read afterwards could still be
    // that of the earlier alert.
    void CloseAlert() {
        Press("alertMenu", "Close");
        t.Frames(2);
    }
};

// Nothing is unlocked by the test itself, so the region and level found open here were opened by
// showing the map.
TEST_F(CareerScreens, AFreshMapOpensOnAmericaWithOnlyItsFirstLevel) {
    Map* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(GameConstants::isItemUnlocked("America"));
    EXPECT_TRUE(GameConstants::isItemUnlocked("America_1"));
    EXPECT_EQ(GameModeManager::mode, GameMode::WORLDMAP);
    EXPECT_EQ(MenuManager::state, MenuState::WORLD_MAP);
    ASSERT_NE(CoreLevels::instance, nullptr);
    EXPECT_TRUE(CoreLevels::instance->enabled());
    // The screen has twelve level buttons for all regions, and limit tells how many of them the
    // current region uses.
    EXPECT_EQ(map->limit, 9);
    ASSERT_EQ(map->regionTeams.size(), 12u);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        // Button names start at 1 while the vectors start at 0: button "9" sits at index 8 and is
        // the last one shown for America, and "10" at index 9 is hidden.
        GameObject* button = map->regionTeams[static_cast<size_t>(i - 1)];
        EXPECT_EQ(button->name(), std::to_string(i));
        EXPECT_EQ(Shown(button), i <= 9);
        if (i <= 9) {
            // Locks are checked only on the buttons in use. Level 1 has none, levels 2 to 9 have
            // one.
            EXPECT_EQ(Shown(map->teamLocks[static_cast<size_t>(i - 1)]), i > 1);
        }
        // Each level shows the team it is played against: number i of the top list.
        const auto flag = Child(button, "Flag")->GetComponent<UiImage>();
        // This array is read at i itself, not at i - 1 as the button vectors are.
        const std::string team(ControllerScript::getArrayOfTopInternationalTeams[static_cast<size_t>(i)]);
        EXPECT_EQ(flag->sprite, Resources::Find<ImageData>("Flags/" + team));
    }
    // The furthest open level also decides the instruction and the text of the play button, so all
    // three must speak of level 1.
    EXPECT_EQ(GameConstants::lastCountryUnlocked, 1);
    EXPECT_EQ(map->instructionLabel->text, "Level 1 :- [ Score 1 goal ]");
    EXPECT_EQ(map->playLabel->text, "PLAY LEVEL 1");
    // Only America's badge is without a lock.
    ASSERT_EQ(map->continentLocks.size(), 5u);
    // Index 0 is America's badge, and the other four stay locked.
    for (size_t r = 0; r < 5; ++r) EXPECT_EQ(Shown(map->continentLocks[r]), r > 0);
}

TEST_F(CareerScreens, LockedLevelsAndRegionsSayWhatOpensThem) {
    Map* map = OpenMap();
    ASSERT_NE(map, nullptr);
    t.Seconds(3.0f);  // the glide is over: the badges stand still
    // Zero is no level number, so if the locked press set up a match after all, the 3 written here
    // would show.
    ControllerScript::team2 = 0;
    Press("worldMap", "3");
    EXPECT_EQ(AlertText(), Map::kLockedLevelText);
    EXPECT_EQ(ControllerScript::team2, 0);  // nothing set up
    EXPECT_NE(Map::share, nullptr);
    EXPECT_EQ(GameObject::Find("versusMenu"), nullptr);
    // The second press must raise an alert of its own, so the first one is closed before it.
    CloseAlert();
    Press("worldMap", "Africa");
    EXPECT_EQ(AlertText(), Map::kLockedRegionText);
    // The refused region leaves both the selection and the number of levels as they were.
    EXPECT_EQ(GameConstants::selectedContinent, "America");
    EXPECT_EQ(map->limit, 9);
}

TEST_F(CareerScreens, AnOpenLevelLeadsToTheVersusScreenAgainstItsTeam) {
    // The test opens levels 1 to openUpTo of the region and presses the named button; level and
    // opponent are what must come out. The names are compared letter for letter.
    struct Case {
        const char* region;
        int openUpTo;
        const char* press;
        int level;
        const char* opponent;
    };
    const Case cases[] = {
        {"America", 4, "Play", 4, "Germany"},  // the furthest open level
        {"America", 4, "2", 2, "Belgium"},
        {"Africa", 1, "1", 1, "Austrailia"},  // level n is always number n of the top list
        {"Europe", 12, "12", 12, "Denmark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " " + c.press);
        // Without this the levels opened for one case would still be open in the next, and "Play"
        // would pick its level from the wrong set.
        Prefs::DeleteAll();
        Unlock(c.region, c.openUpTo);
        // This comes before the map is opened because the map shows the region it finds selected.
        GameConstants::selectedContinent = c.region;
        ASSERT_NE(OpenMap(), nullptr);
        t.Seconds(3.0f);
        Press("worldMap", c.press, 3);
        EXPECT_EQ(Map::share, nullptr);
        GameObject* versus = GameObject::Find("versusMenu");
        ASSERT_NE(versus, nullptr);
        // The chosen level is kept in several places that later screens read, and they must agree.
        // With America open to 4, "Play" gives 4 in each of them and Germany as the opponent,
        // while pressing "2" gives 2 and Belgium although 4 is open as well.
        EXPECT_EQ(ControllerScript::team2, c.level);
        EXPECT_EQ(GameConstants::MapLevelNo, c.level);
        EXPECT_EQ(GameConstants::selectedCountry, c.level);
        EXPECT_EQ(GameConstants::getUnlockChallange(), c.level);
        EXPECT_EQ(ControllerScript::team2Name, c.opponent);
        // The instruction is looked up by level number alone, without the region.
        EXPECT_EQ(TextOf(versus, "LevelInstructions"), CoreLevels::LevelAt(c.level)->statement);
        // Its back returns to the map.
        Press("versusMenu", "Back");
        EXPECT_NE(Map::share, nullptr);
    }
}

TEST_F(CareerScreens, EveryRegionShowsItsOwnLevelsAndLocks) {
    struct Case {
        const char* region;
        int levels;
    };
    const Case cases[] = {{"America", 9}, {"Africa", 7}, {"Oceania", 5}, {"Asia", 12}, {"Europe", 12}};
    // 1 is the least a region can have open here, and 12 is the most that a region has levels for.
    for (int openUpTo : {1, 12}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.region) + " open to " + std::to_string(openUpTo));
            Prefs::DeleteAll();
            // The clamp keeps keys from being stored for levels the region lacks: Africa opened to
            // 12 gets keys for 1 to 7.
            Unlock(c.region, std::min(openUpTo, c.levels));
            Map* map = OpenMap();
            ASSERT_NE(map, nullptr);
            // The badge object is handed over directly instead of being pressed, so this case does
            // not depend on where the glide has put the badge.
            map->SelectContinent(Child(map->gameObject(), c.region));
            EXPECT_EQ(GameConstants::selectedContinent, c.region);
            EXPECT_EQ(map->limit, c.levels);
            for (int i = 1; i <= 12; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(Shown(map->regionTeams[static_cast<size_t>(i - 1)]), i <= c.levels);
                // Buttons past the region's last level are hidden, and the state of their locks
                // does not matter.
                if (i > c.levels) continue;
                // Level i's own lock, the last level's too.
                EXPECT_EQ(Shown(map->teamLocks[static_cast<size_t>(i - 1)]), i > openUpTo);
            }
            // For Oceania this gives 1 when opened to 1 and 5 when opened to 12, and the
            // instruction must follow the same number.
            const int last = std::min(openUpTo, c.levels);
            EXPECT_EQ(GameConstants::lastCountryUnlocked, last);
            EXPECT_EQ(map->instructionLabel->text, CoreLevels::InstructionFor(last));
        }
    }
}

TEST_F(CareerScreens, TheMapGlidesToItsRegionAndStops) {
    // The two runs start from opposite ends of the scroll range, 1 and 0.
    for (float from : {1.0f, 0.0f}) {
        SCOPED_TRACE(from);
        Map* map = OpenMap();
        ASSERT_NE(map, nullptr);
        MapManger* glide = map->map;
        UiScrollView* view = glide->scrolRect.get();
        ASSERT_NE(view, nullptr);
        view->SetNormalizedPosition({0.0f, from});
        // Opening the map may already have moved the view, so the position is forced first and the
        // glide then switched on from there.
        glide->Scroll = true;
        t.Frames(1);
        // If the start were already within kArrived of the target, the glide would end at once and
        // the checks below would prove nothing.
        ASSERT_GT(std::fabs(view->normalizedPosition().y - glide->target()), MapManger::kArrived);
        int frames = 0;
        // The cap of 600 frames turns a glide that does not end into a failed check on Scroll
        // instead of a hanging test.
        for (; frames < 600 && glide->Scroll; ++frames) t.Frames(1);
        EXPECT_GT(frames, 5);  // a glide, not a jump
        EXPECT_FALSE(glide->Scroll);
        const float stopped = view->normalizedPosition().y;
        EXPECT_NEAR(stopped, glide->target(), MapManger::kArrived);
        // A further 60 frames show that nothing keeps pulling the view after Scroll has gone
        // false.
        t.Frames(60);
        EXPECT_FLOAT_EQ(view->normalizedPosition().y, stopped);  // it stays put
    }
}

TEST_F(CareerScreens, BackGoesToTheMainMenu) {
    ASSERT_NE(OpenMap(), nullptr);
    Press("worldMap", "Back");
    t.Seconds(0.3f);
    EXPECT_EQ(Map::share, nullptr);
    EXPECT_NE(GameObject::FindWithTag(MainMenuListener::kTag), nullptr);
}

// ---- the team choice ----------------------------------------------------------------------

TEST_F(CareerScreens, TheTeamChoiceStoresTheTeamsName) {
    // Each case presses a tab, then a numbered button, and expects that team's name to be stored.
    struct Case {
        const char* tab;  // "" for the region it opens on
        const char* press;
        const char* team;
    };
    const Case cases[] = {
        {"", "7", "Brazil"},  // a region never chosen opens on America
        {"Africa", "2", "South Africa"},
        {"League", "10", "Australia"},
        {"Oceania", "4", "Austrailia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        Prefs::DeleteAll();
        // The remembered region has to be emptied as well as the store, or the screen could open
        // on the region of the case before.
        ControllerScript::myRegion.clear();
        OpenMenuScene(MenuState::PLAYER_CUSTOM_MENU, /*firstRunDone=*/false);
        t.Frames(2);
        auto* screen = UiRegionTeamSelectionMenuListener::share;
        ASSERT_NE(screen, nullptr);
        // This looks at the first character: an empty string ends right there, so no tab is
        // pressed and the opening region is checked instead.
        if (*c.tab) {
            Press("teamSelection", c.tab);
        } else {
            EXPECT_EQ(GameConstants::selectedContinent, "America");
            EXPECT_EQ(screen->limit, 9);
        }
        Press("teamSelection", c.press);
        // The name goes both to the store and to the running game, and the choice closes the
        // screen without a further button.
        EXPECT_EQ(Prefs::GetString(GameConstants::kMySelectedTeamKey, ""), c.team);
        EXPECT_EQ(ControllerScript::team1Name, c.team);
        EXPECT_TRUE(ControllerScript::isPlayingFirstTime());  // the first run's choice is done
        EXPECT_EQ(UiRegionTeamSelectionMenuListener::share, nullptr);
        EXPECT_NE(GameObject::FindWithTag(MainMenuListener::kTag), nullptr);
    }
}

TEST_F(CareerScreens, TheTeamChoiceMarksTheUsersTeam) {
    GameConstants::saveMySelectedTeam("Egypt");  // in Africa and in the league
    OpenMenuScene(MenuState::PLAYER_CUSTOM_MENU);
    t.Frames(3);
    auto* screen = UiRegionTeamSelectionMenuListener::share;
    ASSERT_NE(screen, nullptr);
    // The screen opens on America, where the saved team has no button to carry the mark.
    EXPECT_FALSE(Shown(screen->current));  // not one of America's
    Press("teamSelection", "Africa");
    EXPECT_TRUE(Shown(screen->current));
    // There is one marker object, and it is moved under the button of the user's team. The same
    // team sits at index 5 in Africa and at index 2 in the league, so the parent has to change
    // with the tab.
    EXPECT_EQ(screen->current->transform().parent(), &screen->regions[5]->transform());
    Press("teamSelection", "League");
    EXPECT_EQ(screen->current->transform().parent(), &screen->regions[2]->transform());
    // Leaving by Back must not change the stored choice.
    Press("teamSelection", "Back");
    EXPECT_EQ(Prefs::GetString(GameConstants::kMySelectedTeamKey, ""), "Egypt");
}

// ---- the World Cup for coins --------------------------------------------------------------

TEST_F(CareerScreens, TheWorldCupBoughtForCoinsStaysBought) {
    struct Case {
        int coins;
        bool bought;
    };
    // The price is 300, so the cases are too little, the exact sum and more than enough.
    for (const Case c : {Case{250, false}, Case{300, true}, Case{420, true}}) {
        SCOPED_TRACE(c.coins);
        Prefs::DeleteAll();
        // True means that the World Cup still has to be unlocked; a purchase turns it false.
        GameConstants::unlockWorldCupCheck = true;
        GameConstants::updateCoins(c.coins);
        // One win is short of the two that the dialog asks for, which leaves the coins as the only
        // way to unlock.
        Prefs::SetInt(GameConstants::kMatchesWonKey, 1);
        OpenMenuScene(MenuState::MAIN_MENU);
        MainMenuListener* menu = MainMenuListener::Share;
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(Shown(menu->LockWorldCup));
        GameObject* dialog = GameObject::Instantiate(WorldCupUnlockDailog::kPath);
        ASSERT_NE(dialog, nullptr);
        t.Frames(2);
        EXPECT_EQ(TextOf(dialog, "Discription"),
                  "Won 2 Matches from Quick Match to Unlock me OR Spent 300 coins ");
        Press("WorldCupUnlockDailog", "Unlock");
        // A purchase takes 300, so 300 coins become 0 and 420 become 120. A refused one leaves the
        // 250 untouched.
        EXPECT_EQ(GameConstants::getCoins(), c.bought ? c.coins - 300 : c.coins);
        EXPECT_EQ(GameConstants::isItemUnlocked(GameConstants::kWorldCupKey), c.bought);
        EXPECT_EQ(GameConstants::unlockWorldCupCheck, !c.bought);
        EXPECT_EQ(Shown(menu->LockWorldCup), !c.bought);
        // A refusal keeps the dialog open with a new text until it is closed by hand, whereas a
        // purchase closes it by itself.
        if (!c.bought) {
            EXPECT_EQ(TextOf(GameObject::Find("WorldCupUnlockDailog"), "Discription"),
                      "You Don't have enough Coins ");
            Press("WorldCupUnlockDailog", "Close");
            EXPECT_EQ(GameObject::Find("WorldCupUnlockDailog"), nullptr);
            continue;
        }
        EXPECT_EQ(GameObject::Find("WorldCupUnlockDailog"), nullptr);
        // The next run: the check comes from the store, not from memory.
        GameConstants::unlockWorldCupCheck = true;
        OpenMenuScene(MenuState::MAIN_MENU);
        EXPECT_FALSE(GameConstants::unlockWorldCupCheck);
        EXPECT_FALSE(Shown(MainMenuListener::Share->LockWorldCup));
    }
}

}  // namespace
}  // namespace tl::test
