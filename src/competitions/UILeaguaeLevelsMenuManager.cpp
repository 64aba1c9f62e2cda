// UILeaguaeLevelsMenuManager: the league table screen.
#include "competitions/UILeaguaeLevelsMenuManager.h"

#include <string>
#include <utility>

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GC = GameConstants;

// The ten rows must fit this height: the last row's centre lies at -148 - 34 * 9 = -454, which
// leaves 136 units below it for the next opponent's line and the buttons.
constexpr glm::vec2 kPanelSize{900.0f, 590.0f};
constexpr float kRowHeight = 34.0f;
constexpr float kFirstRowY = -148.0f;  // the leader's row, from the panel's top
constexpr float kRowWidth = 820.0f;
// Column centres from the row's centre.
constexpr float kPositionX = -370.0f;
constexpr float kFlagX = -315.0f;
// The name cell is 300 wide, so it spans -280 to 20. The 42 wide flag ends at -294, just left of
// it.
constexpr float kNameX = -130.0f;
constexpr float kWonX = 130.0f;
constexpr float kDrawnX = 200.0f;
constexpr float kLostX = 270.0f;
// With its 80 wide cell this column ends at 395, inside the half row of 410.
constexpr float kPointsX = 355.0f;
constexpr glm::vec4 kUserRowColour{1.0f, 0.78f, 0.2f, 0.32f};

// Captions and table rows both place their texts through this helper, and both parents are
// kRowWidth wide, so one x constant lines up a caption with its whole column.
UiText* Cell(UiRect* row, const char* name, const std::string& text, float x, float width,
             float size = 22.0f) {
    return HomeScreens::Text(row, name, text, size, {0.5f, 0.5f}, {x, 0.0f},
                             {width, kRowHeight - 4.0f});
}

// A label that was not built is passed over, so the fill code needs no checks of its own.
void SetText(UiText* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

// Lays out the widgets and keeps raw pointers to them in the component; league data comes later,
// when Start calls FillRows. The button callbacks capture `self` unowned, so the buttons must not
// outlive the component.
void UILeaguaeLevelsMenuManager::Build(GameObject& root) {
    UiRect* screen = HomeScreens::Screen(root);
    auto* self = root.AddComponent<UILeaguaeLevelsMenuManager>();
    UiRect* panel = UiRect::Create("Panel", screen);
    panel->Place({0.5f, 0.5f}, {0.0f, -38.0f}, kPanelSize);
    panel->pivot = {0.5f, 0.5f};
    MatchScreens::Image(panel, "panel", 30.0f);

    HomeScreens::Text(panel, "Title", "LEAGUE", 40.0f, {0.5f, 1.0f}, {0.0f, -40.0f},
                      {500.0f, 50.0f})
        ->color = HomeScreens::kGold;
    HomeScreens::Words(panel, "Played", "MATCHES PLAYED", 20.0f, {0.5f, 1.0f}, {-40.0f, -80.0f},
                       {220.0f, 28.0f});
    self->matchTitleLabel = HomeScreens::Text(panel, "matchTitleLabel", "0", 24.0f, {0.5f, 1.0f},
                                              {90.0f, -80.0f}, {60.0f, 28.0f});

    // Column captions over the rows.
    UiRect* captions = UiRect::Create("Captions", panel);
    // One row height above the leader's row: -148 + 34 = -114.
    captions->Place({0.5f, 1.0f}, {0.0f, kFirstRowY + kRowHeight}, {kRowWidth, kRowHeight});
    captions->pivot = {0.5f, 0.5f};
    struct Caption {
        const char* text;
        float x;
        float width;
    };
    for (const Caption& c : {Caption{"#", kPositionX, 40.0f}, Caption{"TEAM", kNameX, 300.0f},
                             Caption{"W", kWonX, 60.0f}, Caption{"D", kDrawnX, 60.0f},
                             Caption{"L", kLostX, 60.0f}, Caption{"PTS", kPointsX, 80.0f}}) {
        Cell(captions, c.text, c.text, c.x, c.width, 18.0f)->color = HomeScreens::kSoft;
    }

    for (int i = 0; i < kRows; ++i) {
        Row& row = self->leaguaeTeamsRankingArray[static_cast<size_t>(i)];
        UiRect* rect = UiRect::Create("Row" + std::to_string(i), panel);
        // Each row sits 34 below the one before, so row 3 is at -148 - 102 = -250. The height is 2
        // short of that step, which leaves a thin gap between stripes.
        rect->Place({0.5f, 1.0f}, {0.0f, kFirstRowY - kRowHeight * static_cast<float>(i)},
                    {kRowWidth, kRowHeight - 2.0f});
        rect->pivot = {0.5f, 0.5f};
        UiImage* stripe = MatchScreens::Image(rect, "white");
        stripe->color =
            i % 2 == 0 ? glm::vec4(1.0f, 1.0f, 1.0f, 0.06f) : glm::vec4(0.0f, 0.0f, 0.0f, 0.12f);
        stripe->raycastTarget = false;
        // Each row gets its own highlight, because the user's record can land in any slot after a
        // sort; FillRows switches on the one that applies.
        UiRect* mark = UiRect::Create("Highlight", rect);
        mark->Stretch();
        MatchScreens::Image(mark, "white")->color = kUserRowColour;
        row.highlight = mark->gameObject();
        row.root = rect->gameObject();
        // The position number belongs to the slot and is never rewritten. It stays right because
        // FillRows puts the leader in slot 0.
        row.position = Cell(rect, "Position", std::to_string(i + 1), kPositionX, 40.0f);
        row.flag = MatchEndFlow::Flag(rect, "Flag", {0.0f, 0.0f}, {42.0f, 28.0f});
        // The flag is placed again from the row's centre, so that kFlagX means the same as the
        // other column constants.
        if (UiRect* flagRect = row.flag->gameObject()->GetComponent<UiRect>()) {
            flagRect->Place({0.5f, 0.5f}, {kFlagX, 0.0f}, {42.0f, 28.0f});
            flagRect->pivot = {0.5f, 0.5f};
        }
        row.name = Cell(rect, "Name", "", kNameX, 300.0f);
        row.name->alignment = UiTextAnchor::MIDDLE_LEFT;
        row.won = Cell(rect, "Won", "0", kWonX, 60.0f);
        row.drawn = Cell(rect, "Drawn", "0", kDrawnX, 60.0f);
        row.lost = Cell(rect, "Lost", "0", kLostX, 60.0f);
        row.points = Cell(rect, "Points", "0", kPointsX, 80.0f);
        row.points->color = HomeScreens::kGold;
    }

    self->nextOpponentLabel = HomeScreens::Words(panel, "NextOpponent", "", 20.0f, {0.5f, 0.0f},
                                                 {0.0f, 92.0f}, {600.0f, 28.0f});

    UiButton* back = MatchScreens::Button(panel, "Back", "button_blue", "BACK", {-300.0f, 24.0f},
                                          [self] { self->backButtonClicked(); }, {200.0f, 56.0f});
    back->cancelButton = true;
    MatchScreens::Button(panel, "Next", "button_green", "PLAY NEXT MATCH", {260.0f, 24.0f},
                         [self] { self->nextButtonClicked(); }, {280.0f, 56.0f})
        ->defaultFocus = true;

    HomeScreens::Header(*screen->gameObject(), /*showHome=*/true);
}

// ---- the table ------------------------------------------------------------------------------

void UILeaguaeLevelsMenuManager::CreateTableIfNeeded() {
    // A counted match or any record at all means a league is running, and its table must not be
    // drawn over.
    if (GC::leaguaeMatchNumber != 0 || !GC::leaguaePlayingTeams.empty()) return;
    std::vector<std::string> list = ControllerScript::getArrayOfLeagueTeams();
    Log::Debug(" leaguae playing teams was null . ");
    const std::string& user = ControllerScript::team1Name;
    // The user's record carries a number that no opponent gets, and UserRow finds it by that
    // number after any amount of sorting.
    GC::leaguaePlayingTeams.emplace_back(user, 0, GC::kLeaguaeUserMatchNumber, true, 0, 0, 0,
                                         false);
    bool skipped = false;
    int matchNumber = 0;
    for (const std::string& name : list) {
        // Nine opponents and the user's record make up the ten rows. A longer list is cut here, a
        // shorter one gives a smaller table.
        if (matchNumber >= kRows - 1) break;
        // Just the first entry with the user's name is dropped. When the list lacks the user's
        // team nothing is skipped, and its first nine names play.
        if (!skipped && name == user) {
            skipped = true;  // the user's own team plays on the user's row
            continue;
        }
        GC::leaguaePlayingTeams.emplace_back(name, 0, matchNumber++, false, 0, 0, 0, false);
    }
    // An index left from an earlier league would point at an unrelated record of the new table.
    scheduledRow = -1;
}

// The index holds only until the table is sorted again, so look it up afresh after each match day.
int UILeaguaeLevelsMenuManager::UserRow() {
    // By the number, never by the name: the user may have changed national team since the
    // table was drawn, and may now carry the name of an opponent's record.
    for (size_t i = 0; i < GC::leaguaePlayingTeams.size(); ++i) {
        if (GC::leaguaePlayingTeams[i].matchNumber == GC::kLeaguaeUserMatchNumber) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Sorting moves the records but their played marks move with them, so the search can start from
// the top every time. If record 0 is played, record 1 is the user's and record 2 is unplayed, the
// result is 2.
int UILeaguaeLevelsMenuManager::NextOpponentRow() {
    for (size_t i = 0; i < GC::leaguaePlayingTeams.size(); ++i) {
        const leaguaeTeam& t = GC::leaguaePlayingTeams[i];
        if (!t.alreadyPlayedWithHost && t.matchNumber != GC::kLeaguaeUserMatchNumber) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Prepares everything the match reads about the opponent. The played mark is set here and not when
// the result arrives, and UILeaguaeMatchEndMenuManager::OpponentRow counts on it when it has to
// search by name.
bool UILeaguaeLevelsMenuManager::ScheduleNextOpponent() {
    const int row = NextOpponentRow();
    if (row < 0) {
        Log::Warning("league: every opponent has been scheduled; no match left to play");
        return false;
    }
    leaguaeTeam& opponent = GC::leaguaePlayingTeams[static_cast<size_t>(row)];
    opponent.alreadyPlayedWithHost = true;
    // Good until the next sort, where assignleaguaePointsToOtherTeams sets it back to -1.
    scheduledRow = row;
    GC::leaguaeOppenentTeam = opponent.name.value_or("");
    // The mode first: the team number below is the league list's, and every later lookup
    // of team2 (the versus and end screens) reads it in the mode's table.
    GameModeManager::mode = GameModeManager::GameMode::LEAGUE;
    // Stays 0, the first entry, if the opponent's name is not in the league list; the name fields
    // below are filled in either case.
    ControllerScript::team2 = 0;
    for (size_t n = 0; n < ControllerScript::LeagueTeams.size(); ++n) {
        if (ControllerScript::LeagueTeams[n] == GC::leaguaeOppenentTeam) {
            ControllerScript::team2 = static_cast<int>(n);
            break;
        }
    }
    GC::OpponentTeamName = GC::leaguaeOppenentTeam;
    ControllerScript::team2Name = GC::leaguaeOppenentTeam;
    return true;
}

// The random index has to stay below n, or the swap would run past the end. For three names the
// passes draw from 0 to 2, then 1 to 2, then 2 alone, so the last entry swaps with itself. An
// empty list is left as it is.
void UILeaguaeLevelsMenuManager::reshuffle(std::vector<std::string>& names) {
    const int n = static_cast<int>(names.size());
    for (int i = 0; i < n; ++i) {
        std::swap(names[static_cast<size_t>(i)], names[static_cast<size_t>(Random::Range(i, n))]);
    }
}

// ---- the screen -----------------------------------------------------------------------------

void UILeaguaeLevelsMenuManager::Start() {
    GC::loadMySelectedTeam();
    // The league state has to be in place before CreateTableIfNeeded, which decides from the match
    // count and the table whether to draw a new one. FillRows then needs the finished table.
    GC::LoadleaguaeStaticVariablesValue();
    SetText(matchTitleLabel, std::to_string(GC::leaguaeMatchNumber));
    CreateTableIfNeeded();
    FillRows();
    // This mark follows the number given at the draw, not the pick of NextOpponentRow. After three
    // matches the record numbered 3 gets it, wherever sorting has put that record.
    for (leaguaeTeam& t : GC::leaguaePlayingTeams) {
        if (t.matchNumber == GC::leaguaeMatchNumber) {
            t.playing = true;
            break;
        }
    }
}

void UILeaguaeLevelsMenuManager::Update() {
    HomeScreens::KeepInView(*gameObject());
}

// Rewrites every slot from the table and changes no record, so it can be called again whenever the
// table changes.
void UILeaguaeLevelsMenuManager::FillRows() {
    const std::vector<leaguaeTeam>& table = GC::leaguaePlayingTeams;
    const int count = static_cast<int>(std::min<size_t>(table.size(), kRows));
    // The table is kept fewest points first; the screen reads it leader first.
    for (int slot = 0; slot < kRows; ++slot) {
        Row& row = leaguaeTeamsRankingArray[static_cast<size_t>(slot)];
        if (!row.root) continue;
        // Slots beyond the table are hidden, so a short or empty table shows no stale rows.
        if (slot >= count) {
            row.root->SetActive(false);
            continue;
        }
        row.root->SetActive(true);
        // Reads the table from its end: with ten records slot 0 shows record 9 and slot 9 shows
        // record 0. Of two teams level on points, the one later in the table is shown higher.
        const leaguaeTeam& t = table[static_cast<size_t>(count - 1 - slot)];
        const bool user = t.matchNumber == GC::kLeaguaeUserMatchNumber;
        SetText(row.won, std::to_string(t.win));
        SetText(row.lost, std::to_string(t.lose));
        SetText(row.drawn, std::to_string(t.draw));
        SetText(row.points, std::to_string(t.pointss));
        // The user's row carries the club's name; its flag is the national team's.
        SetText(row.name,
                user ? GC::getClubName() : ControllerScript::displayName(t.name.value_or("")));
        MatchEndFlow::SetFlag(row.flag, user ? ControllerScript::team1Name : t.name.value_or(""));
        if (row.highlight) row.highlight->SetActive(user);
    }
    const int next = NextOpponentRow();
    // Either sign ends the season: the match count has reached its total, or no unplayed opponent
    // remains. Testing `next` here also keeps -1 from being used as an index below.
    if (GC::leaguaeMatchNumber >= GC::leaguaeTotalMatches || next < 0) {
        SetText(nextOpponentLabel, "The season is over");
    } else {
        SetText(nextOpponentLabel,
                "Next: " + ControllerScript::displayName(
                               table[static_cast<size_t>(next)].name.value_or("")));
    }
}

void UILeaguaeLevelsMenuManager::nextButtonClicked() {
    // With all matches played the button only saves the league, and the table stays on screen.
    if (GC::leaguaeMatchNumber == GC::leaguaeTotalMatches) {
        GC::SaveleaguaeStaticVariablesValue();
        return;
    }
    // The opponent is scheduled before the versus screen opens, because that screen reads the mode
    // and team2 set there.
    if (!ScheduleNextOpponent()) return;
    if (HomeScreens::HandOver(TL_OPEN_SCREEN(versusMenu), gameObject())) return;
    Log::Warning("league: no versus screen to open");
}

void UILeaguaeLevelsMenuManager::backButtonClicked() {
    // The state is set as well as the screen opened, so it no longer names the league table once
    // the user has left it.
    MenuManager::state = MenuState::MAIN_MENU;
    HomeScreens::HandOver(TL_OPEN_SCREEN(mainMenu), gameObject());
}

}  // namespace tl
