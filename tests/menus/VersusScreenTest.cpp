// The versus and line-up screens, opened from the catalogue in the menu scene and worked
// with the pointer (and the keys): the roulette, browsing, regions, prices and buying, the
// match length, the opponent of each mode, and the way on to the kit screen and back.
#include <algorithm>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "competitions/EnemyInstantiationScript.h"
#include "competitions/PLayerListController.h"
#include "competitions/SelectEnemyPlayerScript.h"
#include "competitions/TeamFigures.h"
#include "competitions/TeamLineUps.h"
#include "economy/itemsPriceMenu.h"
#include "menus/MainMenuListener.h"
#include "platform/InputService.h"
#include "platform/MeshData.h"
#include "platform/MeshRenderer.h"
#include "platform/ObjectTemplate.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/UiImage.h"
#include "platform/UiNavigator.h"

namespace tl::test {
namespace {

using GameMode = GameModeManager::GameMode;
using CS = ControllerScript;

// Works the versus screen from its opening to the line-up, the kit screen or the way back, and
// checks the labels, the buttons and the shared match state after each step. Open stores the
// user's team, sets the mode, draws an opponent where the mode needs one and then opens the menu
// scene. OpenQuick also waits for the roulette, which tests of browsing, prices and buying need
// before they press anything. The opponent, the draw and the region are statics shared with the
// screens, so Reset runs before and after each test. Versus looks the screen up by name again,
// because a button may have destroyed the one found earlier.
class VersusScreen : public MenuFixture {
protected:
    VersusScreen() {
        // Input before the UI, so the UI sees this frame's keys.
        t.runtime().RemoveService(&ui);
        t.runtime().AddService(&input);
        t.runtime().AddService(&ui);
        Reset();
    }
    // The input service is a member of this class and dies before the runtime in the base class,
    // so it has to be taken out of the runtime here.
    ~VersusScreen() override {
        Reset();
        t.runtime().RemoveService(&input);
    }

    // Puts back the statics that a test would otherwise inherit from the one before. The
    // opponent's number and name are not among them: a test in a mode that keeps its opponent has
    // to set them itself.
    static void Reset() {
        MainMenuListener::randomOpponent = 8;
        GameConstants::TeamMenu = false;
        GameConstants::selectedContinent = "America";
        GameConstants::neededCoins = 0;
        CS::team1Name.clear();
    }

    // The versus screen as the menu scene opens it for a user of `team` in `mode`. In a
    // quick match or shootout the main menu has drawn the opponent (`drawn`, or its own
    // draw when 0).
    SelectEnemyPlayerScript* Open(GameMode mode, const char* team = "Pakistan", int drawn = 0) {
        // Stored before loadMySelectedTeam runs, and before the draw, which has to avoid the
        // user's own team.
        Prefs::SetString(GameConstants::kMySelectedTeamKey, team);
        GameModeManager::mode = mode;
        GameConstants::loadMySelectedTeam();
        if (mode == GameMode::QUICK_MATCH || mode == GameMode::PENALTY) {
            // The draw is made even when `drawn` then replaces it. A forced opponent has to change
            // the number, the main menu's draw and the name together, or the screen would start
            // from a mixed state. As 0 stands for the mode's own draw, number 0 can't be forced
            // this way.
            CS::drawQuickMatchOpponent();
            if (drawn > 0) {
                MainMenuListener::randomOpponent = CS::team2 = drawn;
                CS::team2Name = std::string(CS::getArrayOfTopInternationalTeams[drawn]);
            }
        }
        OpenMenuScene(MenuState::VERSUS_MENU);
        return Versus();
    }
    // Null once the screen is gone, which tests use to see that it has closed.
    static SelectEnemyPlayerScript* Versus() {
        GameObject* go = GameObject::Find("versusMenu");
        return go ? go->GetComponent<SelectEnemyPlayerScript>() : nullptr;
    }
    // Frames until the roulette has stopped (it takes about 1.1 s of game time).
    void AwaitRoulette() {
        // The limit of 200 frames turns a roulette that never stops into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 200 && Versus() && Versus()->isRouletteRunning(); ++i) t.Frames(1);
        // A fatal assertion returns from this helper alone; the calling test carries on after it.
        ASSERT_NE(Versus(), nullptr);
        ASSERT_FALSE(Versus()->isRouletteRunning());
        // Start can be pressed only from the frame after the roulette stops.
        t.Frames(1);
    }
    SelectEnemyPlayerScript* OpenQuick(const char* team = "Pakistan", int drawn = 0) {
        SelectEnemyPlayerScript* s = Open(GameMode::QUICK_MATCH, team, drawn);
        AwaitRoulette();
        return s;
    }
    static std::string Shown(const char* label = "OpponentTeamName") {
        return TextOf(GameObject::Find("versusMenu"), label);
    }
    // Tells whether an object can be seen at the moment. The search includes inactive objects, and
    // a missing screen, a missing object and a hidden one all give false. The first object with
    // the name decides.
    static bool Showing(const char* screen, const char* object) {
        GameObject* root = GameObject::Find(screen);
        if (!root) return false;
        for (UiRect* r : root->GetComponentsInChildren<UiRect>(true)) {
            if (r->gameObject()->name() == object) return r->gameObject()->activeInHierarchy();
        }
        return false;
    }
    // Sprites are compared with this by address, so a match means the very same loaded image and
    // not one that looks alike.
    static std::shared_ptr<const ImageData> FlagOf(const std::string& team) {
        return Resources::Find<ImageData>("Flags/" + team);
    }
    // The parameter type is written tl::Key because this method's own name hides the type inside
    // the class. The three frames give the UI time to see the key before the caller checks the
    // result.
    void Key(tl::Key key) {
        input.script().HoldKey(key, input.script().FromNow(1));
        t.Frames(3);
    }

    InputService input;
};

// ---- the roulette -----------------------------------------------------------------------------

TEST_F(VersusScreen, RouletteStopsOnTheDrawAndLeavesTheOpponentAloneMeanwhile) {
    struct Case {
        const char* user;
        int drawn;            // the main menu's draw
        bool drawIsTheUser;   // a stale draw naming the user's own team
    };
    // The first three draws are valid and must be kept. The last two name the user's own team, so
    // the roulette has to settle on some other number.
    const Case cases[] = {
        {"Pakistan", 3, false},  {"Pakistan", 27, false}, {"Spain", 14, false},
        {"Pakistan", 8, true},   // the holder's initial 8 is "Pakistan"
        {"Austrailia", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " drawn " + std::to_string(c.drawn));
        // No number is passed, so the mode makes its own draw; the one under test is put in
        // afterwards.
        SelectEnemyPlayerScript* s = Open(GameMode::QUICK_MATCH, c.user);
        // The draw as the main menu left it (even one that went stale).
        MainMenuListener::randomOpponent = c.drawn;
        // Only the draw was changed above, so the opponent's name still belongs to the earlier
        // draw. It must stay so until the roulette stops.
        const std::string before = CS::team2Name;
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->isRouletteRunning());
        // While the roulette turns, the name is hidden and Start is disabled, so no match can
        // begin against a team not yet shown.
        EXPECT_EQ(Shown(), "???");
        EXPECT_FALSE(ButtonOf("versusMenu", "Start")->IsInteractable());

        auto* flag = GameObject::Find("OpponentFlag")->GetComponent<UiImage>();
        int frames = 0;
        while (s->isRouletteRunning() && frames < 200) {
            // The previews never show the user's flag nor change the match's opponent.
            EXPECT_NE(flag->sprite, FlagOf(c.user));
            EXPECT_EQ(CS::team2Name, before);
            // Start waits, and a second roulette never starts over the first.
            if (frames == 20) {
                // Both calls come in the middle of the run. If either took effect, the screen
                // would be left early or the roulette would run longer than the limit checked
                // after the loop.
                Press("versusMenu", "Start", 0);
                s->randomQuickSelection();
            }
            t.Frames(1);
            ++frames;
        }
        EXPECT_LE(frames * kFrame, 1.3f);  // one roulette: ten flags of 0.1 s and a pause
        ASSERT_NE(Versus(), nullptr) << "Start went on before the draw was shown";
        EXPECT_EQ(GameObject::Find("PlayerLineUpMenu3d"), nullptr);

        // The name is worked out from the number the screen settled on, so the checks below hold
        // for a replaced draw too, whose number isn't known beforehand.
        const std::string drawn = std::string(CS::getArrayOfTopInternationalTeams[s->playerNum]);
        // A draw of 8 for a Pakistan user has to end on another number, and that number is written
        // back to the main menu's draw so that both agree.
        if (c.drawIsTheUser) {
            EXPECT_NE(s->playerNum, c.drawn);
            EXPECT_EQ(MainMenuListener::randomOpponent, s->playerNum);  // drawn again
        } else {
            EXPECT_EQ(s->playerNum, c.drawn);
        }
        EXPECT_NE(drawn, c.user);
        EXPECT_EQ(CS::team2Name, drawn);
        // The match keeps the table's spelling, while the label shows the player's: \"Austrailia\"
        // is kept and \"Australia\" is shown.
        EXPECT_EQ(Shown(), CS::displayName(drawn));
        EXPECT_EQ(flag->sprite, FlagOf(drawn));
        // The button becomes usable one frame after the roulette ends, not in the same frame.
        t.Frames(1);
        EXPECT_TRUE(ButtonOf("versusMenu", "Start")->IsInteractable());
        // The footballer wears the drawn team's kit.
        ASSERT_NE(s->enemyFigure.get(), nullptr);
        EXPECT_EQ(s->enemyFigure->team, drawn);
        EXPECT_EQ(s->enemyFigure->figure->name(), EnemyInstantiationScript::kFigureName);
    }
}

TEST_F(VersusScreen, PriceFollowsTheRouletteAndEveryBrowse) {
    Open(GameMode::QUICK_MATCH, "Brazil", 3);
    EXPECT_EQ(Shown("PlayerPriceLabel"), "");  // nothing to buy before the draw is shown
    EXPECT_FALSE(Showing("versusMenu", "Buy"));
    AwaitRoulette();
    EXPECT_EQ(Shown("PlayerPriceLabel"), "Price: 200 coins");
    EXPECT_EQ(Versus()->playerPrice, 200);
    EXPECT_TRUE(Showing("versusMenu", "Buy"));
    // Up lowers the number: 3 becomes 2 at 300 coins. The two presses of down then go 2, 3, 4, and
    // number 4 costs 150.
    Press("versusMenu", "ButtonUp");
    EXPECT_EQ(Versus()->playerNum, 2);
    EXPECT_EQ(Shown("PlayerPriceLabel"), "Price: 300 coins");
    Press("versusMenu", "ButtonDown");
    Press("versusMenu", "ButtonDown");
    EXPECT_EQ(Shown("PlayerPriceLabel"), "Price: 150 coins");
}

// ---- browsing ---------------------------------------------------------------------------------

TEST_F(VersusScreen, UpAndDownWrapBetweenOneAndEightPastTheUsersTeam) {
    struct Case {
        const char* user;
        int from;
        const char* button;
        int to;
    };
    // Up counts down and down counts up, within 1 to 8. A step that lands on the user's team goes
    // one further in the same direction: for Pakistan, up from 1 wraps to 8, which is the user's,
    // and ends on 7. A start beyond 8 simply steps, as 22 to 21 shows.
    const Case cases[] = {
        {"Brazil", 1, "ButtonUp", 8},      {"Brazil", 2, "ButtonUp", 1},
        {"Brazil", 5, "ButtonUp", 4},      {"Brazil", 8, "ButtonDown", 1},
        {"Brazil", 7, "ButtonDown", 8},    {"Brazil", 3, "ButtonDown", 4},
        {"Brazil", 0, "ButtonDown", 1},    {"Brazil", 22, "ButtonUp", 21},
        {"Pakistan", 1, "ButtonUp", 7},    // 8 is the user's own team
        {"Pakistan", 7, "ButtonDown", 1},  // so is the way back round
        {"Germany", 5, "ButtonUp", 3},     // 4 is "Germany"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.from) + " " + c.button);
        SelectEnemyPlayerScript* s = OpenQuick(c.user, 3);
        // Set directly, so that a case can begin at 0 or 22, which these two buttons wouldn't
        // reach from 3.
        s->playerNum = c.from;
        Press("versusMenu", c.button);
        EXPECT_EQ(s->playerNum, c.to);
        const std::string name(CS::getArrayOfTopInternationalTeams[c.to]);
        EXPECT_EQ(Shown(), CS::displayName(name));
        // The label, the opponent kept for the match and the footballer must change together, or
        // the user would play a team other than the one shown.
        EXPECT_EQ(CS::team2Name, name);
        EXPECT_EQ(s->enemyFigure->team, name);
    }
}

TEST_F(VersusScreen, RegionButtonCyclesThroughTheSixRegions) {
    SelectEnemyPlayerScript* s = OpenQuick("Brazil", 5);
    // America is where Reset leaves the region.
    EXPECT_EQ(TextOf(GameObject::Find("ChangeRegion"), "Caption"), "Region: America");
    // Seven presses for six regions: the last one shows that the cycle goes on past America to
    // Africa again.
    const char* expected[] = {"Africa", "Asia", "Oceania", "Europe", "League", "America", "Africa"};
    for (const char* region : expected) {
        Press("versusMenu", "ChangeRegion");
        EXPECT_EQ(TextOf(GameObject::Find("ChangeRegion"), "Caption"),
                  std::string("Region: ") + region);
        EXPECT_EQ(GameConstants::selectedContinent, region);
        // Every change of region starts again at number 1. The region sets how far the numbers
        // run, not which names they stand for, so number 1 is Australia in each of them.
        EXPECT_EQ(s->playerNum, 1);
        EXPECT_EQ(s->opponentTeamNumber, 1);
        EXPECT_EQ(Shown(), "Australia");  // number 1 of the mode's table, as a player spells it
    }
}

TEST_F(VersusScreen, RegionBrowseWrapsInsideTheRegion) {
    struct Case {
        const char* region;
        int from;
        const char* button;
        int to;
    };
    // Here up raises the number and down lowers it, the opposite of ButtonUp and ButtonDown. The
    // range starts at 0 and ends at the region's last number: Oceania runs from 0 to 4, so up from
    // 4 gives 0. Down from 1 skips 0 and wraps to the last number, as down from 0 does.
    const Case cases[] = {
        {"Oceania", 1, "ChangeTeamDown", 4}, {"Oceania", 0, "ChangeTeamDown", 4},
        {"Oceania", 3, "ChangeTeamDown", 2}, {"Oceania", 4, "ChangeTeamUp", 0},
        {"Oceania", 0, "ChangeTeamUp", 1},   {"America", 1, "ChangeTeamDown", 8},
        {"Africa", 6, "ChangeTeamUp", 0},    {"Asia", 1, "ChangeTeamDown", 11},
        {"Europe", 10, "ChangeTeamUp", 11},  {"League", 11, "ChangeTeamUp", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " " + std::to_string(c.from) + " " + c.button);
        SelectEnemyPlayerScript* s = OpenQuick("Brazil", 5);
        // The button works from the current region and number, so setting both places the case
        // without cycling there.
        GameConstants::selectedContinent = c.region;
        s->opponentTeamNumber = c.from;
        Press("versusMenu", c.button);
        EXPECT_EQ(s->opponentTeamNumber, c.to);
        // The two numbers have to stay equal, since the name, the price and buying go by
        // playerNum.
        EXPECT_EQ(s->playerNum, c.to);
        // Resolved in the quick match's table; the user's own number 0 becomes another team.
        const std::string shown = CS::team2Name;
        // The team that stands in for number 0 isn't fixed, so the checks only rule out number 0's
        // own name and the user's team.
        if (c.to == 0) {
            EXPECT_NE(shown, "Sweden");
            EXPECT_NE(shown, "Brazil");
        } else {
            EXPECT_EQ(shown, CS::getArrayOfTopInternationalTeams[c.to]);
        }
        EXPECT_EQ(Shown(), CS::displayName(shown));
    }
}

TEST_F(VersusScreen, BrowsingAndBuyingOnlyInQuickMatchesAndShootouts) {
    const std::pair<GameMode, bool> cases[] = {
        {GameMode::QUICK_MATCH, true}, {GameMode::PENALTY, true},      {GameMode::WORLDCUP, false},
        {GameMode::LEAGUE, false},     {GameMode::SUDDEN_DEATH, false}, {GameMode::WORLDMAP, false},
        {GameMode::DAILY_CHALLENGE, false},
    };
    for (const auto& [mode, offered] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Modes that draw no opponent keep what is set here, so they need a valid one before the
        // screen opens.
        CS::team2 = 4;
        CS::team2Name = "Brazil";
        SelectEnemyPlayerScript* s = Open(mode, "Pakistan", 3);
        // Buy stays hidden until the draw is shown, so checking during the roulette would fail
        // even in the modes that offer it.
        if (s->isRouletteRunning()) AwaitRoulette();
        for (const char* button : {"ButtonUp", "ButtonDown", "ChangeRegion", "ChangeTeamUp",
                                   "ChangeTeamDown", "Buy"}) {
            EXPECT_EQ(Showing("versusMenu", button), offered) << button;
        }
    }
}

// ---- the opponent of each mode ----------------------------------------------------------------

TEST_F(VersusScreen, EachModeShowsItsOpponent) {
    struct Case {
        GameMode mode;
        int team2;
        const char* team2Name;  // as the mode's own screen left it
        const char* shown;      // catalogue name shown and kept for the match
    };
    // Except on the world map, the name left by the mode's own screen wins over the number: World
    // Cup number 0 with the name Brazil stays Brazil. The world map leaves the name empty and has
    // it looked up from the number, where 10 gives Argentina.
    const Case cases[] = {
        {GameMode::WORLDCUP, 0, "Brazil", "Brazil"},  // no lookup: not swapped for France
        {GameMode::QUARTERFINAL, 18, "France", "France"},
        {GameMode::LEAGUE, 0, "Russia", "Russia"},
        {GameMode::WORLDMAP, 0, "", "Sweden"},  // level n against number n
        {GameMode::WORLDMAP, 10, "", "Argentina"},
        // No table: the empty lookup never wipes the opponent.
        {GameMode::SUDDEN_DEATH, 3, "Brazil", "Brazil"},
        {GameMode::DAILY_CHALLENGE, 3, "Uruguay", "Uruguay"},
        {GameMode::TOURNAMENT, 2, "Mexico", "Mexico"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + c.team2Name);
        // Set before opening, as these modes make no draw that would fill them in.
        CS::team2 = c.team2;
        CS::team2Name = c.team2Name;
        SelectEnemyPlayerScript* s = Open(c.mode);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->isRouletteRunning());
        EXPECT_EQ(CS::team2Name, c.shown);
        EXPECT_EQ(Shown(), CS::displayName(c.shown));
        EXPECT_EQ(GameObject::Find("OpponentFlag")->GetComponent<UiImage>()->sprite,
                  FlagOf(c.shown));
        // Showing the opponent must not renumber it, as the mode may still go by its own number.
        EXPECT_EQ(CS::team2, c.team2);
        EXPECT_TRUE(ButtonOf("versusMenu", "Start")->IsInteractable());
    }
}

TEST_F(VersusScreen, BarsSayTheirPercentages) {
    // Gym values are steps of 10 (a value between two steps reads as the lower one).
    Prefs::SetFloat(GameConstants::kSpeedKey, 60.0f);
    Prefs::SetFloat(GameConstants::kAttackKey, 60.0f);
    Prefs::SetFloat(GameConstants::kKickKey, 30.0f);
    Prefs::SetFloat(GameConstants::kPerformanceKey, 0.5f);
    Prefs::SetInt(GameConstants::kMatchesWonKey, 3);  // opponents 25 / 58 / 59
    OpenQuick("Pakistan", 3);
    EXPECT_EQ(Shown("SpeedLabel"), "50%");                 // (30 + 60 + 60) / 300
    EXPECT_EQ(Shown("OwnTeamSkillsLabel"), "50%");         // the stored skill
    EXPECT_EQ(Shown("SpeedOpponentLabel"), "47%");         // (58 + 59 + 25) / 300
    EXPECT_EQ(Shown("OpponentTeamSkillsLabel"), "47%");    // the same over 100 and 3
    EXPECT_NEAR(Versus()->Speed.fill->fillAmount, 0.5f, 1e-4f);
    // The bar keeps the exact share while the label rounds it: 142 / 300 is 0.4733, shown as 47%.
    EXPECT_NEAR(Versus()->SpeedOpponent.fill->fillAmount, 142.0f / 300.0f, 1e-4f);
}

// ---- buying -----------------------------------------------------------------------------------

TEST_F(VersusScreen, BuyingAnOpponent) {
    struct Case {
        int number;
        int coins;
        bool owned;
        bool bought;       // "Opponent_n" set and the price taken
        bool shortDialog;  // the insufficient-coins dialog opens
        const char* label;
    };
    // Between them the cases cover a wallet that pays exactly, one that falls short, an empty one
    // and a team already owned. Owned teams and failed purchases must leave the coins as they
    // were.
    const Case cases[] = {
        {3, 200, false, true, false, "Owned"},          // exactly the price: 0 left
        {1, 400, false, true, false, "Owned"},
        {3, 150, false, false, true, "Price: 200 coins"},  // 50 short
        {2, 0, false, false, true, "Price: 300 coins"},
        {5, 500, true, false, false, "Owned"},  // bought before: never charged again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("opponent " + std::to_string(c.number) + ", " + std::to_string(c.coins) +
                     " coins");
        // Wiped for each case: the first one buys opponent 3, and the third needs it unowned
        // again. The coins are stored after the wipe, or they would be lost.
        Prefs::DeleteAll();
        GameConstants::updateCoins(c.coins);
        if (c.owned) GameConstants::unlockItem(GameConstants::opponentKey(c.number));
        SelectEnemyPlayerScript* s = OpenQuick("Brazil", c.number);
        // Read from the price table, so the expected sums follow a change of price; the labels in
        // the cases would still have to be edited.
        const int price = itemsPriceMenu::unlockEnemyPrice[c.number];
        if (!c.owned) {
            ASSERT_TRUE(Showing("versusMenu", "Buy"));
            Press("versusMenu", "Buy");
        } else {
            EXPECT_FALSE(Showing("versusMenu", "Buy"));
            // Hiding the button is not enough; the purchase itself has to refuse a team already
            // owned.
            s->buyButtonClicked();  // even asked directly
            t.Frames(1);
        }
        EXPECT_EQ(GameConstants::getCoins(), c.bought ? c.coins - price : c.coins);
        EXPECT_EQ(GameConstants::isItemUnlocked(GameConstants::opponentKey(c.number)),
                  c.bought || c.owned);
        EXPECT_EQ(Shown("PlayerPriceLabel"), c.label);
        // The wallet label has to follow the purchase while the screen is still open.
        EXPECT_EQ(TextOf(GameObject::Find("versusMenu"), "Coins"),
                  std::to_string(GameConstants::getCoins()));
        EXPECT_EQ(GameObject::Find("insufficientMenu") != nullptr, c.shortDialog);
        if (c.shortDialog) {
            // The shortfall is what the dialog asks for: a price of 200 with 150 coins leaves 50.
            EXPECT_EQ(GameConstants::neededCoins, price - c.coins);
            // Closed here so that the next case doesn't find this dialog and take it for its own.
            Press("insufficientMenu", "Close");
        }
        EXPECT_NE(Versus(), nullptr);  // the screen stays for the next choice
    }
}

TEST_F(VersusScreen, NumbersWithoutAPriceAreNotForSale) {
    // The draw and the region browse reach numbers past the ten prices.
    for (int drawn : {10, 22, 27}) {
        SCOPED_TRACE(drawn);
        Prefs::DeleteAll();
        GameConstants::updateCoins(1000);
        SelectEnemyPlayerScript* s = OpenQuick("Brazil", drawn);
        EXPECT_EQ(Shown("PlayerPriceLabel"), "Not for sale");
        EXPECT_FALSE(Showing("versusMenu", "Buy"));
        // Called directly because there is no button to press. A number outside the price table
        // must neither charge, nor unlock, nor ask for more coins.
        s->buyButtonClicked();
        t.Frames(1);
        EXPECT_EQ(GameConstants::getCoins(), 1000);
        EXPECT_FALSE(GameConstants::isItemUnlocked(GameConstants::opponentKey(drawn)));
        EXPECT_EQ(GameObject::Find("insufficientMenu"), nullptr);
    }
    SelectEnemyPlayerScript* s = OpenQuick("Brazil", 3);
    // Asia's numbers run to 11, so stepping from 9 to 10 and back crosses the end of the price
    // table inside one region.
    GameConstants::selectedContinent = "Asia";
    s->opponentTeamNumber = 9;
    Press("versusMenu", "ChangeTeamUp");
    EXPECT_EQ(s->playerNum, 10);
    EXPECT_EQ(Shown("PlayerPriceLabel"), "Not for sale");
    Press("versusMenu", "ChangeTeamDown");
    EXPECT_EQ(s->playerNum, 9);
    // A free team and one that isn't for sale are told apart: number 9 still has a price entry,
    // number 10 has none.
    EXPECT_EQ(Shown("PlayerPriceLabel"), "Price: free");
}

// ---- match length -----------------------------------------------------------------------------

TEST_F(VersusScreen, MatchLengthStepsWithWrapAndIsStoredAtOnce) {
    struct Case {
        int stored;
        const char* button;
        int after;
    };
    // The length runs from 1 to 6 and wraps at both ends. A stored 9 lies outside that range and
    // is taken as 5, so one step up gives 6 and not 1.
    const Case cases[] = {
        {5, "IncreaseTime", 6}, {6, "IncreaseTime", 1}, {1, "DecreaseTime", 6},
        {3, "DecreaseTime", 2}, {9, "IncreaseTime", 6},  // a damaged value reads as 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + c.button);
        Prefs::SetInt(GameConstants::kGamePlayTimeCounterKey, c.stored);
        OpenQuick();
        // Compared with the value as it is read, not as it is stored: for the damaged 9 the label
        // says 5.
        EXPECT_EQ(Shown("TimeLabel"), std::to_string(CS::getGamePlayTimeFactor()));
        // What the label says is never read back.
        GameObject::Find("TimeLabel")->GetComponent<UiText>()->SetText("4 min");
        Press("versusMenu", c.button);
        // Checked with the screen still open, as the new length must not wait for Start to be
        // stored.
        EXPECT_EQ(Prefs::GetInt(GameConstants::kGamePlayTimeCounterKey, 0), c.after);
        EXPECT_EQ(Shown("TimeLabel"), std::to_string(c.after));
    }
}

// ---- the way on and back ----------------------------------------------------------------------

TEST_F(VersusScreen, StartLeadsThroughTheLineUpToTheKitScreen) {
    SelectEnemyPlayerScript* s = OpenQuick("Pakistan", 3);
    // Moves from 3 to 4, so the checks below can tell the team chosen from the team drawn.
    Press("versusMenu", "ButtonDown");  // the user settles on number 4
    ASSERT_EQ(s->playerNum, 4);
    Press("versusMenu", "Start");
    // The versus screen is destroyed by now, so `s` must not be used from here on.
    EXPECT_EQ(Versus(), nullptr);
    ASSERT_NE(GameObject::Find("PlayerLineUpMenu3d"), nullptr);
    EXPECT_EQ(CS::team2, 4);
    EXPECT_EQ(CS::team2Name, "Germany");
    // The choice replaces the main menu's draw as well. That is what makes the second roulette,
    // after Back, stop on 4 instead of 3.
    EXPECT_EQ(MainMenuListener::randomOpponent, 4);
    EXPECT_TRUE(GameConstants::TeamMenu);
    EXPECT_EQ(MenuManager::state, MenuState::VERSUS_MENU);
    // The versus screen's footballers went with it.
    EXPECT_EQ(GameObject::Find("OwnFigure"), nullptr);
    EXPECT_EQ(GameObject::Find("OpponentFigure"), nullptr);

    // Back returns to the versus screen, whose roulette now stops on the team chosen.
    Press("PlayerLineUpMenu3d", "Back");
    EXPECT_EQ(GameObject::Find("PlayerLineUpMenu3d"), nullptr);
    ASSERT_NE(Versus(), nullptr);
    AwaitRoulette();
    EXPECT_EQ(Versus()->playerNum, 4);
    Press("versusMenu", "Start");

    // Cleared by hand, so that finding it set at the end proves that Next sets it too.
    GameConstants::TeamMenu = false;
    Press("PlayerLineUpMenu3d", "Next");
    EXPECT_EQ(GameObject::Find("PlayerLineUpMenu3d"), nullptr);
    EXPECT_NE(GameObject::Find("uniformSelection"), nullptr);
    EXPECT_TRUE(GameConstants::TeamMenu);
}

TEST_F(VersusScreen, LineUpKicksOffStraightIntoTheMatch) {
    OpenQuick("Pakistan", 3);
    Press("versusMenu", "Start");
    // The 0 keeps the match scene from loading at once, so the loading screen can be seen first;
    // one frame later the match is the active scene.
    Press("PlayerLineUpMenu3d", "KickOff", 0);
    EXPECT_NE(GameObject::Find("loadingMenu"), nullptr);
    t.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), kMatchScene);
}

TEST_F(VersusScreen, BackOpensTheScreenOfTheMode) {
    struct Case {
        GameMode mode;
        const char* screen;
        MenuState state;
    };
    // The mode decides where Back leads, and the menu state has to match the screen that opens.
    const Case cases[] = {
        {GameMode::QUICK_MATCH, "mainMenu", MenuState::MAIN_MENU},
        {GameMode::PENALTY, "mainMenu", MenuState::MAIN_MENU},
        {GameMode::DAILY_CHALLENGE, "mainMenu", MenuState::MAIN_MENU},
        {GameMode::LEAGUE, "mainMenu", MenuState::MAIN_MENU},
        // The map says it is up (the menu comes back to it after a level).
        {GameMode::WORLDMAP, "worldMap", MenuState::WORLD_MAP},
        {GameMode::MAP, "worldMap", MenuState::WORLD_MAP},
        {GameMode::WORLDCUP, "WorldcupMenu", MenuState::WORLDCUP_MENU},
        {GameMode::QUARTERFINAL, "WorldcupMenu", MenuState::WORLDCUP_MENU},
        {GameMode::SUDDEN_DEATH, "suddenDeath", MenuState::SUDDEN_DEATH_MENU},
        // A mode without a screen of its own: the main menu, never the bare stadium.
        {GameMode::TOURNAMENT, "mainMenu", MenuState::MAIN_MENU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // For the modes that make no draw. Quick match and shootout replace it with their own.
        CS::team2Name = "Brazil";
        Open(c.mode);
        // Open doesn't wait for the roulette, so in a quick match and a shootout this also shows
        // that Back works while it is still turning, when Start doesn't.
        Press("versusMenu", "Back");
        EXPECT_EQ(Versus(), nullptr);
        EXPECT_NE(GameObject::Find(c.screen), nullptr);
        EXPECT_EQ(MenuManager::state, c.state);
    }
}

TEST_F(VersusScreen, KeysWorkTheVersusAndLineUpScreens) {
    OpenQuick("Pakistan", 3);
    // Outlasts the navigator's arm time. The wait is repeated after each change of screen, before
    // the next key.
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    // Before the double colon the compiler looks for a type, so this is the key enumeration,
    // although the call in front of it is the fixture's own Key.
    Key(Key::Enter);  // Start has the focus
    ASSERT_NE(GameObject::Find("PlayerLineUpMenu3d"), nullptr);
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    Key(Key::Escape);  // back to the versus screen
    EXPECT_EQ(GameObject::Find("PlayerLineUpMenu3d"), nullptr);
    ASSERT_NE(Versus(), nullptr);
    t.Seconds(UiNavigator::kArmTime + 0.1f);
    Key(Key::Escape);  // and on to the main menu
    EXPECT_NE(GameObject::Find("mainMenu"), nullptr);
}

// ---- the line-up ------------------------------------------------------------------------------

TEST_F(VersusScreen, LineUpShowsBothTeamsWithTheirEntries) {
    // The user's team is given in the table's spelling, which is the name that flags, kits and
    // line-up entries are looked up by.
    OpenQuick("Austrailia", 9);  // the user plays as Australia against Spain
    Press("versusMenu", "Start");
    GameObject* lineUp = GameObject::Find("PlayerLineUpMenu3d");
    ASSERT_NE(lineUp, nullptr);
    EXPECT_EQ(TextOf(lineUp, "OwnTeamName"), "Australia");
    EXPECT_EQ(TextOf(lineUp, "OpponentTeamName"), "Spain");
    auto* controller = lineUp->GetComponent<PLayerListController>();

    // "Austrailia" has no entry of its own (the league's "Australia" has): the default.
    const std::string own = TextOf(lineUp, "OwnLineUp");
    const std::string opp = TextOf(lineUp, "OpponentLineUp");
    // The two sides end their lines differently, the user's with a bare line break and the
    // opponent's with a space before it. The first line of each is therefore cut at a different
    // mark before it is compared.
    EXPECT_EQ(own.substr(0, own.find('\n')), TeamLineUps::DefaultEntry());
    EXPECT_EQ(opp.substr(0, opp.find(" \n")), TeamLineUps::Entry("Spain"));
    // Without this, the check on Spain would also pass if Spain merely fell back to the default
    // entry.
    EXPECT_NE(TeamLineUps::Entry("Spain"), TeamLineUps::DefaultEntry());
    // One line break for each slot, the last one included, so the count of breaks equals the count
    // of slots.
    EXPECT_EQ(std::count(own.begin(), own.end(), '\n'), PLayerListController::kLineUpSlots);
    EXPECT_EQ(own.substr(own.size() - 1), "\n");
    EXPECT_EQ(opp.substr(opp.size() - 2), " \n");

    // The picture goes by the stored spelling even though the label above it reads \"Australia\".
    EXPECT_EQ(controller->ownFlag->sprite, FlagOf("Austrailia"));
    EXPECT_EQ(controller->opponentFlag->sprite, FlagOf("Spain"));
    EXPECT_EQ(controller->ownKit->sprite, Resources::Find<ImageData>("Uniforms/Austrailia"));
    EXPECT_EQ(controller->opponentKit->sprite, Resources::Find<ImageData>("Uniforms/Spain"));
    // Two missing kits would compare as equal above; this makes sure that a picture was really
    // found.
    EXPECT_NE(controller->ownKit->sprite, nullptr);
    EXPECT_FALSE(GameConstants::SettingButton);

    // The footballers come out, and two seconds on the showing is counted.
    t.Frames(2);
    EXPECT_TRUE(controller->ownFigure->activeSelf());
    EXPECT_TRUE(controller->opponentFigure->activeSelf());
    // The showing must not count yet after two frames; 2.1 seconds later the two-second wait is
    // over and the count is 1.
    EXPECT_EQ(controller->value, 0);
    t.Seconds(2.1f);
    EXPECT_EQ(controller->value, 1);
}

// Every button on the window and every label inside its box, on windows of several shapes.
TEST_F(VersusScreen, BothScreensFitWindowsOfEveryShape) {
    const glm::vec2 sizes[] = {{1280, 720}, {1024, 768}, {800, 600}, {1680, 720}, {1920, 1080}};
    for (glm::vec2 size : sizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                     std::to_string(static_cast<int>(size.y)));
        // Set before the screens open, so they are laid out for this window from the start.
        ui.SetScreenSize(size);
        OpenQuick("Saudi Arabia", 7);  // long names on both sides
        Press("versusMenu", "ChangeRegion");
        Press("versusMenu", "ChangeRegion");
        Press("versusMenu", "ChangeRegion");  // "Region: Oceania"
        for (const char* screen : {"versusMenu", "PlayerLineUpMenu3d"}) {
            SCOPED_TRACE(screen);
            // The line-up is opened inside the loop, once the versus screen has been measured,
            // because Start destroys that screen.
            if (std::string(screen) == "PlayerLineUpMenu3d") Press("versusMenu", "Start");
            GameObject* root = GameObject::Find(screen);
            ASSERT_NE(root, nullptr);
            for (UiButton* b : root->GetComponentsInChildren<UiButton>()) {
                const UiBounds r = b->gameObject()->GetComponent<UiRect>()->ScreenBounds();
                EXPECT_GE(r.min.x, 0.0f) << b->gameObject()->name();
                EXPECT_GE(r.min.y, 0.0f) << b->gameObject()->name();
                EXPECT_LE(r.max.x, size.x) << b->gameObject()->name();
                EXPECT_LE(r.max.y, size.y) << b->gameObject()->name();
            }
            for (UiText* text : root->GetComponentsInChildren<UiText>()) {
                // A wrapping label may break its text over several lines, so the width of the
                // whole text on one line says nothing about whether it fits.
                if (text->text.empty() || text->wrap) continue;
                const float width =
                    UiText::MeasureWidth(text->text, text->EffectiveFontSize(), text->fontStyle);
                // One unit of slack, so that rounding in the measured width doesn't fail a label
                // that just fits.
                EXPECT_LE(width, text->gameObject()->GetComponent<UiRect>()->size().x + 1.0f)
                    << text->gameObject()->name() << ": " << text->text;
            }
        }
    }
    ui.SetScreenSize({1280.0f, 720.0f});
}

TEST(TeamLineUps, TwentyTwoOwnEntriesOfOneLineEach) {
    const char* named[] = {"Morocco", "South Korea", "Germany", "Portugal",  "Mexico",
                           "Poland",  "Denmark",     "Russia",  "Costa Rica", "Saudi Arabia",
                           "Australia", "France",    "Brazil",  "Switzerland", "Japan",
                           "Iceland", "Iran",        "Argentina", "Egypt",    "Uruguay",
                           "Spain",   "Serbia"};
    int elevens = 0;
    // The default entry is checked along with the 22 named ones, which makes 23 in all.
    std::vector<std::string_view> entries{TeamLineUps::DefaultEntry()};
    for (const char* team : named) {
        SCOPED_TRACE(team);
        EXPECT_TRUE(TeamLineUps::HasOwnEntry(team));
        entries.push_back(TeamLineUps::Entry(team));
    }
    for (std::string_view e : entries) {
        // Spaces, the shirt number, one or two spaces, a short name; nothing more.
        const size_t digits = e.find_first_not_of(' ');
        // At least one space has to come before the shirt number.
        ASSERT_GT(digits, 0u) << e;
        // The number runs from the first character that isn't a space up to the next space. In \"
        // 1  Name\" the digits start at 2, the gap at 3 and the name at 5, which makes a gap of
        // two spaces.
        const size_t gap = e.find(' ', digits);
        const std::string_view number = e.substr(digits, gap - digits);
        EXPECT_TRUE(number == "1" || number == "11") << e;
        // The comparison adds 1 when true, so this counts the entries with the shirt number 11.
        elevens += number == "11";
        const size_t name = e.find_first_not_of(' ', gap);
        EXPECT_TRUE(name - gap == 1 || name - gap == 2) << e;
        // The line-up adds the line breaks itself; one inside an entry would upset its count of
        // lines.
        EXPECT_EQ(e.find('\n'), std::string_view::npos) << e;
        EXPECT_LE(e.size() - name, 12u) << e;
    }
    // Exactly one of the 23 entries, the default included, carries 11; the others carry 1.
    EXPECT_EQ(elevens, 1);
    // The table's \"Austrailia\" finds no entry although \"Australia\" has one. An unknown or
    // empty name gets the default, so the line-up has something to show for any team.
    for (const char* other : {"Austrailia", "Pakistan", "Sweden", ""}) {
        EXPECT_FALSE(TeamLineUps::HasOwnEntry(other));
        EXPECT_EQ(TeamLineUps::Entry(other), TeamLineUps::DefaultEntry());
    }
}

TEST_F(VersusScreen, EveryOpponentNumberHasItsFigureTemplate) {
    const auto& teams = CS::getArrayOfTopInternationalTeams;
    // Starts at 0, since the world map and the region browse reach that number as well.
    for (size_t n = 0; n < teams.size(); ++n) {
        auto tmpl = Resources::Find<ObjectTemplate>(TeamFigures::PrefabPath(static_cast<int>(n)));
        ASSERT_NE(tmpl, nullptr) << n;
        // Finding the template isn't enough: a figure is made from it to see that it has something
        // to draw, with inactive parts counted too.
        GameObject* figure = GameObject::Instantiate(*tmpl);
        EXPECT_FALSE(figure->GetComponentsInChildren<MeshRenderer>(true).empty()) << n;
        // Each figure is destroyed before the next number, so they don't pile up over the whole
        // table.
        GameObject::Destroy(figure);
    }
    // Pins the path itself, since the loop would also pass if every number led to the same
    // template.
    EXPECT_EQ(TeamFigures::PrefabPath(7), "Prefabs/Opponents/Opponent_7");
}

}  // namespace
}  // namespace tl::test
