// The knockout tournament's ladder, its end-of-match screen and the opponent drawing,
// opened from their templates in the menu scene and pressed with the pointer.
#include <algorithm>
#include <set>
#include <string>

#include "MenuFixture.h"
#include "competitions/KnockoutTournament.h"
#include "match/GameStatsScript.h"
#include "platform/Transform.h"

namespace tl::test {
namespace {

using GameMode = GameModeManager::GameMode;
// Both screens are instantiated from their kPath but found again by these object names, so a
// rename in a template shows up here as a missing screen or button.
constexpr const char* kLadder = "TournamentLevels";
constexpr const char* kEnd = "MatchEndMenu_Tournament";

// Adds the tournament's static state to what MenuFixture sets up. ResetHolders leaves the draw,
// the match number, team1Name and isTorunament alone, so they are handled here.
class KnockoutTournament : public MenuFixture {
protected:
    // The base constructor has already run and cleared the scene registry; registering the main
    // menu scene any earlier would lose it.
    KnockoutTournament() {
        GameModeManager::tournamentQuitAndResetStaticVariables();
        ControllerScript::team1Name = "Pakistan";
        // A marker scene: finding MenuMarker later proves that the load really went through,
        // without building the real menu.
        SceneManager::Register(MatchScreens::kMainMenuScene, [] { GameObject::Create("MenuMarker"); });
    }
    // Runs before the base destructor, while the runtime still exists, and leaves no draw or
    // tournament flag for the next test in the process.
    ~KnockoutTournament() override {
        GameModeManager::tournamentQuitAndResetStaticVariables();
        ControllerScript::isTorunament = false;
    }
    // Loads the light menu scene first, then gives the new screen two frames to start and fill in
    // its texts before it is read or pressed.
    GameObject* Open(const char* path) {
        OpenMenuScene(MenuState::MAIN_MENU);
        GameObject* screen = GameObject::Instantiate(path);
        t.Frames(2);
        return screen;
    }
    // Row `stage`'s text of child `index` (and its child `inner`), as the ladder reads them.
    static std::string RowText(int stage, int index, int inner = -1) {
        // Looks the ladder up afresh, so the helper reads whichever ladder is open now. A missing
        // row or label comes back as a marker text that fails the comparison, but the child
        // indices themselves must exist.
        GameObject* ladder = GameObject::Find(kLadder);
        GameObject* row = Child(ladder, "Stage" + std::to_string(stage));
        if (!row) return "<no row>";
        Transform* child = row->transform().GetChild(index);
        if (inner >= 0) child = child->GetChild(inner);
        auto* text = child->gameObject()->GetComponent<UiText>();
        return text ? text->text : "<no text>";
    }
};

TEST_F(KnockoutTournament, AFreshLadderShowsTheFirstStageAndHidesTheRest) {
    GameObject* ladder = Open(TorunamentLevelsMenuManager::kPath);
    ASSERT_NE(ladder, nullptr);
    // A reference to the live static list, not a copy: it follows any later draw.
    const auto& drawn = GameModeManager::tornamentPlayingTeams;
    ASSERT_EQ(drawn.size(), 4u);
    // The set drops duplicates, so four entries left from four mean that no opponent was drawn
    // twice.
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 4u);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), ControllerScript::team1Name), 0);

    EXPECT_EQ(TextOf(ladder, "MatchTitle"), "Qualifying");
    const char* titles[] = {"Qualifying", "First Round", "Semi Final", "Final"};
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(RowText(stage, 1), titles[stage]);
        GameObject* row = Child(ladder, "Stage" + std::to_string(stage));
        if (stage == 0) {
            EXPECT_EQ(RowText(0, 2, 1), ControllerScript::displayName(drawn[0]));
            const std::string skill = RowText(0, 3, 1);  // "60%" .. "68%"
            // The size test comes first so that the character reads stay in range. "64%" passes;
            // "69%" fails on its second digit and "7%" on its length.
            EXPECT_TRUE(skill.size() == 3 && skill[0] == '6' && skill[1] >= '0' &&
                        skill[1] <= '8' && skill[2] == '%')
                << skill;
            // Child also searches inactive objects, so nullptr means the lock is gone from the
            // row, not just hidden.
            EXPECT_EQ(Child(row, "Lock"), nullptr);
        } else {
            EXPECT_EQ(RowText(stage, 2, 1), "---");
            EXPECT_EQ(RowText(stage, 3, 1), "---");
            EXPECT_NE(Child(row, "Lock"), nullptr);
        }
    }
    // Reopened, the same draw stands.
    const std::vector<std::string> before = drawn;
    // The list was copied first, because comparing through the reference would compare it with
    // itself. The vectors must match in order too, since the position is the stage.
    GameObject::Destroy(ladder);
    Open(TorunamentLevelsMenuManager::kPath);
    EXPECT_EQ(GameModeManager::tornamentPlayingTeams, before);
}

TEST_F(KnockoutTournament, PlayNamesTheStagesOpponentForTheVersusScreen) {
    Open(TorunamentLevelsMenuManager::kPath);
    const std::string first = GameModeManager::tornamentPlayingTeams[0];
    // A wrong name is planted so that the match below can come only from the press on Next.
    ControllerScript::team2Name = "Somebody else";
    Press(kLadder, "Next");
    EXPECT_EQ(ControllerScript::team2, 0);
    EXPECT_EQ(ControllerScript::team2Name, first);
    EXPECT_NE(GameObject::Find("versusMenu"), nullptr);
    EXPECT_EQ(GameObject::Find(kLadder), nullptr);
}

TEST_F(KnockoutTournament, BackAsksThenStartsTheTournamentAfresh) {
    Open(TorunamentLevelsMenuManager::kPath);
    Press(kLadder, "Back");
    GameObject* dialog = GameObject::Find("alertMenu");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog, "Description"), TorunamentLevelsMenuManager::kQuitQuestion);
    Press("alertMenu", "OK");
    EXPECT_TRUE(GameModeManager::tornamentPlayingTeams.empty());
    EXPECT_EQ(GameModeManager::tournamentMatchNumber, 0);
    EXPECT_NE(GameObject::Find("teamSelection"), nullptr);
    EXPECT_EQ(GameObject::Find(kLadder), nullptr);
    // The confirm event is static and outlives the dialog; a listener left on it would answer the
    // next dialog's OK as well.
    EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.listenerCount(), 0u);
}

TEST_F(KnockoutTournament, TheEndScreenNamesTheStageAndTheOpponentAndNeverOffersANextMatch) {
    GameModeManager::mode = GameMode::TOURNAMENT;
    // The fixture starts with an empty draw, so the opponents must be drawn before the loop
    // indexes them by stage.
    GameModeManager::tournamentRandomTeamSelection();
    const char* titles[] = {"Qualifying", "First Round", "Semi Final", "Final"};
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(stage);
        GameModeManager::tournamentMatchNumber = stage;
        ControllerScript::team2 = stage;
        ControllerScript::team2Name = GameModeManager::tornamentPlayingTeams[stage];
        GameObject* end = Open(TournamentMatchEndMenuManager::kPath);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(TextOf(end, "MenuTitle"), titles[stage]);
        EXPECT_EQ(TextOf(end, "Team1"), "Pakistan");
        EXPECT_EQ(TextOf(end, "Team2"), ControllerScript::displayName(ControllerScript::team2Name));
        EXPECT_EQ(Child(end, "NextMatch"), nullptr);
        GameObject::Destroy(end);
        // Lets the destroyed screen go before the next stage opens one of the same name.
        t.Frames(1);
    }
}

TEST_F(KnockoutTournament, QuittingAsksBeforeTheLastStageAndResetsTheTournamentsOwnCounters) {
    struct Case {
        int stage;
        bool asks;
    };
    for (const Case c : {Case{0, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.stage);
        // Set up again on each pass, because the quit at the end of the previous one emptied the
        // draw and zeroed the match number.
        GameModeManager::mode = GameMode::TOURNAMENT;
        GameModeManager::tournamentRandomTeamSelection();
        GameModeManager::tournamentMatchNumber = c.stage;
        GameConstants::suddenDeathMatchNumber = 5;  // another competition's progress
        Open(TournamentMatchEndMenuManager::kPath);
        // No frames run after the press: with the default two, the requested scene would already
        // be loaded and the pending check below would miss it.
        Press(kEnd, "Quit", 0);
        if (c.asks) {
            EXPECT_FALSE(SceneManager::IsLoadPending());
            ASSERT_NE(GameObject::Find("alertMenu"), nullptr);
            EXPECT_EQ(TextOf(GameObject::Find("alertMenu"), "Description"),
                      TournamentMatchEndMenuManager::kQuitQuestion);
            Press("alertMenu", "OK", 0);
        }
        EXPECT_TRUE(SceneManager::IsLoadPending());
        EXPECT_EQ(MenuManager::state, MenuState::MAIN_MENU);
        EXPECT_EQ(GameModeManager::tournamentMatchNumber, 0);
        EXPECT_TRUE(GameModeManager::tornamentPlayingTeams.empty());
        EXPECT_EQ(GameConstants::suddenDeathMatchNumber, 5);
        // Now the pending load may finish, which replaces the scene with the marker.
        t.Frames(2);
        EXPECT_NE(GameObject::Find("MenuMarker"), nullptr);
    }
}

TEST_F(KnockoutTournament, TheDrawingComponentStaysOnlyForATournamentAndRunsOutCleanly) {
    ControllerScript::isTorunament = false;
    GameObject::Create("Drawing")->AddComponent<TorunametManagerScript>();
    // With the flag off, one frame is enough for the component to remove its own object and leave
    // no instance.
    t.Frames(1);
    EXPECT_EQ(TorunametManagerScript::instance(), nullptr);
    EXPECT_EQ(GameObject::Find("Drawing"), nullptr);

    ControllerScript::isTorunament = true;
    auto* drawing = GameObject::Create("Drawing")->AddComponent<TorunametManagerScript>();
    // With an instance already present, the newcomer's object is the one that goes, and the first
    // keeps its place.
    GameObject::Create("Second")->AddComponent<TorunametManagerScript>();
    t.Frames(1);
    ASSERT_EQ(TorunametManagerScript::instance(), drawing);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    // Starting up has already made one draw, which is why the count below begins at 1: seven more
    // calls succeed, the next returns false, and the total is 8.
    ASSERT_EQ(drawing->arrayOfTeams.size(), 1u);
    // Eight teams of the first nine are not the user's: then the pool is spent.
    int draws = 1;
    while (drawing->selectRandomTeamsForTournament()) ++draws;
    EXPECT_EQ(draws, 8);
    const auto& teams = drawing->arrayOfTeams;
    // Eight distinct names from eight draws: a team leaves the pool once drawn, and the user's own
    // is skipped.
    EXPECT_EQ(std::set<std::string>(teams.begin(), teams.end()).size(), 8u);
    EXPECT_EQ(std::count(teams.begin(), teams.end(), "Pakistan"), 0);
    GameObject::Destroy(drawing->gameObject());
    t.Frames(1);
}

}  // namespace
}  // namespace tl::test
