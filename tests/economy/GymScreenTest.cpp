// The gym screen, opened from the catalogue over the light menu scene and worked with the
// pointer as a player does: the upgrade steps and their prices from 30 to 90 with the
// labels, bars and the plus button that goes at 90; the refused step and its dialog;
// stored values that are not gym steps; the national team choice with its question once a
// match has been played; and a stamina step bought here that the next match's footballers
// run with.
#include <cmath>
#include <limits>
#include <string>

#include "economy/GameConstants.h"
#include "economy/InsufficientAmountDialogListener.h"
#include "economy/UiPlayerGymMenuScript.h"
#include "footballers/Player.h"
#include "match/CoreGame.h"
#include "match/FootballMatchScene.h"
#include "menus/MenuFixture.h"
#include "platform/AnimationSystem.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/UiImage.h"

namespace tl::test {
namespace {

using GC = GameConstants;
constexpr const char* kScreen = "gymMenu";

struct TraitCase {
    const char* button;
    const char* key;
    const char* label;
    const char* price;
};
constexpr TraitCase kTraits[] = {
    {"AddStamina", "Speed", "ValueStamina", "PriceStamina"},
    {"AddStrength", "Attack", "ValueStrength", "PriceStrength"},
    {"AddKick", "Kick", "ValueKick", "PriceKick"},
};

class GymScreen : public MenuFixture {
protected:
    GymScreen() { Reset(); }
    ~GymScreen() override { Reset(); }

    static void Reset() {
        GC::neededCoins = 0;
        GC::wcPlayingTeams.clear();
        InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.RemoveAllListeners();
    }

    // The menu scene with the gym open on it, as the welcome screen's gym button opens it.
    UiPlayerGymMenuScript* Open(int coins) {
        GC::updateCoins(coins);
        OpenMenuScene(MenuState::WELCOME);
        if (GameObject* welcome = GameObject::Find("welcomeMenu")) GameObject::Destroy(welcome);
        GameObject* screen = TL_OPEN_SCREEN(gymMenu);
        t.Frames(2);
        return screen ? screen->GetComponent<UiPlayerGymMenuScript>() : nullptr;
    }

    // A trait's value label, price label and bar, read off the screen.
    static UiText* ValueOf(UiPlayerGymMenuScript* g, int trait) {
        return trait == 0   ? g->player_current_staminaValue
               : trait == 1 ? g->player_current_strengthValue
                            : g->player_current_kickValue;
    }
    static UiText* PriceOf(UiPlayerGymMenuScript* g, int trait) {
        return trait == 0 ? g->buyStaminaLabel : trait == 1 ? g->buyStrengthLabel : g->buyKickLabel;
    }
    static UiImage* BarOf(UiPlayerGymMenuScript* g, int trait) {
        return trait == 0 ? g->Speed : trait == 1 ? g->Attack : g->Power;
    }
};

TEST_F(GymScreen, AFreshInstallBuysOneStaminaStepAndIsRefusedTheNext) {
    UiPlayerGymMenuScript* gym = Open(GC::kDefaultCoins);
    ASSERT_NE(gym, nullptr);
    EXPECT_EQ(MenuManager::state, MenuState::PLAYER_GYM_MENU);
    for (int trait = 0; trait < 3; ++trait) {
        EXPECT_EQ(ValueOf(gym, trait)->text, "30%");
        EXPECT_EQ(PriceOf(gym, trait)->text, "30");
        EXPECT_NEAR(BarOf(gym, trait)->fillAmount, 0.4f, 1e-6f);
    }

    Press(kScreen, "AddStamina");
    EXPECT_EQ(GC::getCoins(), 20);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Speed", 0.0f), 40.0f);
    EXPECT_EQ(ValueOf(gym, 0)->text, "40%");
    EXPECT_EQ(PriceOf(gym, 0)->text, "40");
    EXPECT_NEAR(BarOf(gym, 0)->fillAmount, 0.5f, 1e-6f);
    EXPECT_NEAR(GC::PLAYER_PERFORMANCE_VALUE, 0.1f / 0.3f, 1e-6f);  // (40 + 30 + 30) / 300
    EXPECT_EQ(TextOf(GameObject::Find("Header"), "Coins"), "20");

    Press(kScreen, "AddStamina");  // 40 coins, 20 held
    EXPECT_EQ(GC::getCoins(), 20);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Speed", 0.0f), 40.0f);
    EXPECT_EQ(gym->difference, 20);
    EXPECT_EQ(GC::neededCoins, 20);
    GameObject* dialog = GameObject::Find("insufficientMenu");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog, "NeededCoins"), "20 coins needed");
    // Its OK takes the gym's handler off the dialog's event with it.
    Press("insufficientMenu", "OK");
    EXPECT_EQ(InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.listenerCount(),
              0u);
}

TEST_F(GymScreen, EachStepCostsItsPriceAndThePlusButtonGoesAtNinety) {
    struct Step {
        float from;
        int price;
    };
    const Step steps[] = {{30, 30}, {40, 40}, {50, 80}, {60, 100}, {70, 150}, {80, 200}};
    for (int trait = 0; trait < 3; ++trait) {
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(kTraits[trait].key) + " from " + std::to_string(s.from));
            Prefs::DeleteAll();
            Prefs::SetFloat(kTraits[trait].key, s.from);
            UiPlayerGymMenuScript* gym = Open(s.price);  // exactly the price: enough
            ASSERT_NE(gym, nullptr);
            EXPECT_EQ(PriceOf(gym, trait)->text, std::to_string(s.price));
            Press(kScreen, kTraits[trait].button);
            EXPECT_EQ(GC::getCoins(), 0);
            EXPECT_FLOAT_EQ(Prefs::GetFloat(kTraits[trait].key, 0.0f), s.from + 10.0f);
            EXPECT_EQ(ValueOf(gym, trait)->text,
                      std::to_string(static_cast<int>(s.from) + 10) + "%");
            const bool top = s.from + 10.0f >= 90.0f;
            EXPECT_EQ(ButtonOf(kScreen, kTraits[trait].button) == nullptr, top);
            if (top) {
                EXPECT_NEAR(BarOf(gym, trait)->fillAmount, 1.0f, 1e-6f);
            } else {
                EXPECT_NE(PriceOf(gym, trait), nullptr);
            }
        }
    }
}

TEST_F(GymScreen, StoredValuesThatAreNoGymStepReadAsOneAndNeverPriceOutsideTheTable) {
    struct Stored {
        float value;
        float reads;
        bool plus;  // the plus button stays
    };
    const Stored cases[] = {
        {1e9f, 90, false},
        {std::numeric_limits<float>::infinity(), 30, true},
        {std::numeric_limits<float>::quiet_NaN(), 30, true},
        {-5.0f, 30, true},
        {0.0f, 30, true},
        {45.0f, 40, true},
        {89.9f, 80, true},
        {100.0f, 90, false},
    };
    for (const Stored& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.value));
        Prefs::DeleteAll();
        Prefs::SetFloat("Speed", c.value);
        UiPlayerGymMenuScript* gym = Open(1000);
        ASSERT_NE(gym, nullptr);
        EXPECT_FLOAT_EQ(GC::PLAYER_SPEED_VALUE, c.reads);
        EXPECT_EQ(ValueOf(gym, 0)->text, std::to_string(static_cast<int>(c.reads)) + "%");
        EXPECT_EQ(ButtonOf(kScreen, "AddStamina") != nullptr, c.plus);
        EXPECT_TRUE(std::isfinite(GC::PLAYER_PERFORMANCE_VALUE));
        if (c.plus) {
            Press(kScreen, "AddStamina");
            EXPECT_FLOAT_EQ(Prefs::GetFloat("Speed", 0.0f), c.reads + 10.0f);
            EXPECT_EQ(GC::getCoins(), 1000 - UiPlayerGymMenuScript::StepPrice(c.reads));
        }
    }
}

// The national team: a change drops a running World Cup, so once a match has been played it
// is asked first; the team already chosen changes nothing.
TEST_F(GymScreen, ChoosingATeamAsksOnceAMatchWasPlayedAndTheSameTeamResetsNothing) {
    struct Choice {
        const char* name;
        int matchesPlayed;
        const char* flag;
        bool asks;
        const char* answer;  // "OK", "Close" or "" (no question)
        const char* teamAfter;
        bool worldCupDropped;
    };
    const Choice cases[] = {
        {"first run, another team", 0, "Spain", false, "", "Spain", true},
        {"after a match, confirmed", 3, "Spain", true, "OK", "Spain", true},
        {"after a match, closed", 3, "Spain", true, "Close", "Pakistan", false},
        {"the same team", 3, "Pakistan", false, "", "Pakistan", false},
        {"the same team, first run", 0, "Pakistan", false, "", "Pakistan", false},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveAllListeners();
        Prefs::SetInt(GC::kMatchesPlayedKey, c.matchesPlayed);
        Prefs::SetInt(GC::kWcSaveKey, 1);  // a World Cup running, its fee paid
        Prefs::SetInt(GC::kWorldCupUnlockKey, 1);
        UiPlayerGymMenuScript* gym = Open(50);
        ASSERT_NE(gym, nullptr);
        Press(kScreen, c.flag);
        EXPECT_EQ(gym->Current->transform().parent()->gameObject()->name(), c.flag);
        EXPECT_TRUE(gym->nextMenuAnimationEnabled);
        EXPECT_EQ(GameObject::Find("alertMenu") != nullptr, c.asks);
        if (*c.answer) Press("alertMenu", c.answer);
        EXPECT_EQ(ControllerScript::team1Name, c.teamAfter);
        EXPECT_EQ(GC::loadMySelectedTeam(), c.teamAfter);
        EXPECT_EQ(Prefs::GetInt(GC::kWcSaveKey, -1), c.worldCupDropped ? 0 : 1);
        EXPECT_EQ(Prefs::GetInt(GC::kWorldCupUnlockKey, -1), c.worldCupDropped ? 0 : 1);
        EXPECT_EQ(TextOf(GameObject::Find("Header"), "PlayerName"), c.teamAfter);
        EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.listenerCount(), 0u);
    }
}

TEST_F(GymScreen, AfterOneConfirmedChangeTheScreenAsksNoMore) {
    Prefs::SetInt(GC::kMatchesPlayedKey, 2);
    UiPlayerGymMenuScript* gym = Open(50);
    ASSERT_NE(gym, nullptr);
    Press(kScreen, "Spain");
    Press("alertMenu", "OK");
    EXPECT_EQ(gym->check, 1);
    Press(kScreen, "Germany");
    EXPECT_EQ(GameObject::Find("alertMenu"), nullptr);
    EXPECT_EQ(ControllerScript::team1Name, "Germany");
    // A new gym screen asks again.
    GameObject::Destroy(gym->gameObject());
    t.Frames(1);
    TL_OPEN_SCREEN(gymMenu);
    t.Frames(2);
    Press(kScreen, "Spain");
    EXPECT_NE(GameObject::Find("alertMenu"), nullptr);
    EXPECT_EQ(ControllerScript::team1Name, "Germany");
}

TEST_F(GymScreen, DoneLeadsBackWhereTheGymWasOpenedFrom) {
    struct Way {
        MenuState state;
        const char* opens;
    };
    for (const Way& w :
         {Way{MenuState::VERSUS_MENU, "versusMenu"}, Way{MenuState::WELCOME, "welcomeMenu"}}) {
        SCOPED_TRACE(w.opens);
        ASSERT_NE(Open(50), nullptr);
        MenuManager::state = w.state;
        Press(kScreen, "Back");
        EXPECT_NE(GameObject::Find(w.opens), nullptr);
        EXPECT_EQ(GameObject::Find(kScreen), nullptr);
    }
}

// The match after the gym: the stamina step is the user's footballers' speed, and only theirs.
class GymThenMatch : public GymScreen {
protected:
    GymThenMatch() {
        t.runtime().AddService(&input);
        t.runtime().AddService(&world);
        t.runtime().AddService(&animation);
    }
    ~GymThenMatch() override { t.runtime().RemoveService(&input); }

    // The footballers' speeds of the match that loads now: own side, then opponents.
    std::pair<std::vector<float>, std::vector<float>> PlayNextMatch() {
        Prefs::SetInt(GC::kMatchesPlayedKey, 1);  // no tutorial
        GameModeManager::mode = GameModeManager::GameMode::QUICK_MATCH;
        ControllerScript::team2Name = "Sweden";
        RegisterFootballMatchScene();
        SceneManager::LoadScene(FootballMatchScene::kName);
        t.Frames(3);
        std::pair<std::vector<float>, std::vector<float>> speeds;
        if (!CoreGame::inGame) return speeds;
        for (Player* p : CoreGame::inGame->playerComponents) speeds.first.push_back(p->Speed);
        for (Player* p : CoreGame::inGame->opponentComponents) speeds.second.push_back(p->Speed);
        return speeds;
    }

    InputService input;
    PhysicsWorld world;
    AnimationSystem animation{false};
};

TEST_F(GymThenMatch, ABoughtStaminaStepIsTheSpeedOfTheUsersFootballersInTheNextMatch) {
    GC::loadAllPlayerGymValues();  // as the game does at start-up
    const auto before = PlayNextMatch();
    ASSERT_FALSE(before.first.empty());
    for (float s : before.first) EXPECT_NEAR(s, 4.65f, 1e-5f);

    ASSERT_NE(Open(GC::kDefaultCoins), nullptr);
    Press(kScreen, "AddStamina");
    ASSERT_FLOAT_EQ(Prefs::GetFloat("Speed", 0.0f), 40.0f);

    const auto after = PlayNextMatch();
    ASSERT_EQ(after.first.size(), before.first.size());
    for (float s : after.first) EXPECT_NEAR(s, 5.0f, 1e-5f);
    EXPECT_EQ(after.second, before.second);  // the opponents run as they did
}

}  // namespace
}  // namespace tl::test
