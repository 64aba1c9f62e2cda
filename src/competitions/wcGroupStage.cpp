// wcGroupStage: the World Cup's field, draw, group tables and group-stage screen.
#include "competitions/wcGroupStage.h"

#include <algorithm>
#include <set>
#include <utility>

#include "competitions/WorldCupFlow.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "menus/AlertDialogManager.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GC = GameConstants;

// Draws the World Cup's field into GC::wcPlayingTeams, shows it as four group tables and leads the
// user on to the next opponent, the knockouts or the loss menu. The groups are consecutive slices
// of kGroupSize teams in that one list, the user's group first. Start loads or draws the list
// before it sets the four views on it. ShowGroup fills a table from its view and also records that
// group's first two teams, which nextButtonClicked relies on. ComputeQualifiers finds the same
// pairs from the list alone, without the screen's rows.
constexpr const char* kGroupLetters[] = {"A", "B", "C", "D"};
constexpr glm::vec2 kTable{780.0f, 296.0f};
constexpr float kRowHeight = 58.0f;
// Column centres from the table's left edge: flag, name, won, lost, drawn, points.
constexpr float kFlagX = 56.0f;
constexpr float kNameX = 250.0f;
// Runs parallel to kColumnNames and to the `numbers` array in Build. The order is won, lost,
// drawn, points, so a column moved in one must move in all three.
constexpr float kNumberX[] = {470.0f, 545.0f, 620.0f, 710.0f};
constexpr const char* kColumnNames[] = {"W", "L", "D", "PTS"};

// A null label is skipped, so callers need not check their widget fields.
void SetText(UiText* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Names are optional: a team without one matches nothing, not even an empty `name`.
bool Named(const tournamentTeam& t, std::string_view name) {
    return t.name && *t.name == name;
}

}  // namespace

// ---- the field and the draw ---------------------------------------------------------------

const std::array<const char*, 54> wcGroupStage::kTeamPlayerNames = {
    "Amir",  "Bruno", "Carlos", "Dario",   "Emeka",  "Farid",  "Goran", "Hugo",   "Ivan",
    "Jonas", "Kofi",  "Luca",   "Mateo",   "Nadim",  "Omar",   "Pavel", "Quinn",  "Rafael",
    "Sami",  "Tomas", "Umar",   "Viktor",  "Wesley", "Xavi",   "Yusuf", "Zoran",  "Adel",
    "Bilal", "Cyril", "Dmitri", "Elias",   "Felix",  "Gael",   "Hamid", "Idris",  "Joel",
    "Karim", "Lars",  "Milan",  "Nico",    "Oscar",  "Pedro",  "Rami",  "Stefan", "Theo",
    "Ugo",   "Vidar", "Walid",  "Yannick", "Zeki",   "Anders", "Basil", "Cosmin", "Dino"};

// Slot 0 is the user's team and slot i takes entry i of the top teams, so entry 0 of that list is
// not used. If the user's team is itself entry 5, slot 5 becomes kStandIn; otherwise the name
// would stand twice and MasterListUsable would refuse the list.
std::array<std::string, wcGroupStage::kTeams> wcGroupStage::teamLineUp(std::string_view userTeam) {
    const auto& top = ControllerScript::getArrayOfTopInternationalTeams;
    std::array<std::string, kTeams> lineUp;
    lineUp[0] = std::string(userTeam);
    for (int i = 1; i < kTeams; ++i) {
        const std::string_view entry = top[static_cast<size_t>(i)];
        lineUp[static_cast<size_t>(i)] = entry == userTeam ? kStandIn : std::string(entry);
    }
    return lineUp;
}

// Despite the name nothing here is random: the same line-up gives the same groups. The user is
// appended first and the others follow from the last slot down to slot 1, so group A is the user
// plus the last kGroupSize - 1 teams of the line-up. It appends without clearing, so the list must
// be empty beforehand to end with exactly kTeams entries.
void wcGroupStage::tournamentRandomTeamSelection(const std::array<std::string, kTeams>& lineUp) {
    auto& teams = GC::wcPlayingTeams;
    if (teams.empty()) Log::Debug(" tournament playing teams was null . ");
    teams.emplace_back(lineUp[0], kTeamPlayerNames[0], 0, 0, false, 0, 0, 0, false);
    for (int i = kTeams - 1; i >= 1; --i) {
        teams.emplace_back(lineUp[static_cast<size_t>(i)], kTeamPlayerNames[static_cast<size_t>(i)],
                           0, i, false, 0, 0, 0, false);
    }
}

// Tells whether the list can be cut into groups and shown. It must hold exactly kTeams teams with
// distinct, non-empty names, possible match counts, and the user within the first kGroupSize
// entries, because the rest of the code takes that slice as the user's group.
bool wcGroupStage::MasterListUsable(std::string_view userTeam) {
    const auto& teams = GC::wcPlayingTeams;
    if (teams.size() != kTeams) return false;
    std::set<std::string> names;
    for (const tournamentTeam& t : teams) {
        if (!t.name || t.name->empty() || !names.insert(*t.name).second) return false;
        // Each count is checked before the sum, since a negative one could hide in it: 4 won and
        // -1 lost add up to a believable 3. It also keeps huge values out of the addition.
        for (int count : {t.win, t.lose, t.draw}) {
            if (count < 0 || count > GC::wcTotalMatches) return false;
        }
        if (t.win + t.lose + t.draw > GC::wcTotalMatches) return false;
    }
    for (int i = 0; i < kGroupSize; ++i) {
        if (Named(teams[static_cast<size_t>(i)], userTeam)) return true;
    }
    return false;
}

// Orders by points alone, highest first. The comparison is strict, as a sort predicate must be:
// two teams with 6 points each are equal, and neither goes before the other.
bool wcGroupStage::sortPlayerStatsSpeed(const tournamentTeam& a, const tournamentTeam& b) {
    return a.pointss > b.pointss;
}

// ---- the qualifiers -----------------------------------------------------------------------

void wcGroupStage::ComputeQualifiers(std::string_view userTeam) {
    // An unusable list leaves the earlier qualifiers untouched. Past this check every slice is
    // full, so at(0) and at(1) below have a team to return.
    if (!MasterListUsable(userTeam)) return;
    std::string* firsts[] = {&a1, &b1, &c1, &d1};
    std::string* seconds[] = {&a2, &b2, &c2, &d2};
    for (int g = 0; g < kGroups; ++g) {
        wcTournament view;
        // Group g covers the half-open range from g * kGroupSize up to, but not including, (g + 1)
        // * kGroupSize.
        view.intialized(GC::wcPlayingTeams, g * kGroupSize, (g + 1) * kGroupSize);
        view.Sort();
        *firsts[g] = view.at(0).name.value_or("");
        *seconds[g] = view.at(1).name.value_or("");
    }
    // Group A as the screen records it: the user first when in the top two, else nobody.
    if (a2 == userTeam) std::swap(a1, a2);
    // After the swap a user in the top two is in a1. If the table reads X, User, the pair becomes
    // User, X; if it reads X, Y, both names are cleared and UserQualified answers false.
    if (a1 != userTeam) {
        a1.clear();
        a2.clear();
    }
}

bool wcGroupStage::UserQualified(std::string_view userTeam) {
    // The empty check matters because ComputeQualifiers clears a1 and a2 when the user is out, and
    // an empty `userTeam` would equal them.
    return !userTeam.empty() && (a1 == userTeam || a2 == userTeam);
}

// ---- the screen ---------------------------------------------------------------------------

void wcGroupStage::Build(GameObject& root) {
    UiRect* screen = HomeScreens::Screen(root);
    auto* self = root.AddComponent<wcGroupStage>();
    HomeScreens::Header(root, /*showHome=*/true);

    HomeScreens::Text(screen, "Title", "WORLD CUP", 44.0f, {0.5f, 1.0f}, {0.0f, -122.0f},
                      {600.0f, 56.0f})
        ->color = HomeScreens::kGold;
    self->group = HomeScreens::Text(screen, "GroupLabel", "Group: A", 28.0f, {0.5f, 1.0f},
                                    {-250.0f, -178.0f}, {280.0f, 40.0f});
    self->matchTitleLabel = HomeScreens::Text(screen, "MatchTitle", "Match # 0", 28.0f,
                                              {0.5f, 1.0f}, {250.0f, -178.0f}, {280.0f, 40.0f});

    // The four tabs.
    for (int g = 0; g < kGroups; ++g) {
        const std::string name = std::string("Group") + kGroupLetters[g];
        UiButton* tab =
            HomeScreens::WideButton(screen, name.c_str(), "button_blue", "icon_table",
                                    std::string("GROUP ") + kGroupLetters[g], {0.5f, 1.0f},
                                    {-294.0f + 196.0f * g, -232.0f}, {180.0f, 50.0f}, 22.0f);
        tab->onClick.AddListener([self, g] { self->ShowGroup(g); });
    }

    // The four tables, one shown at a time.
    GameObject** panels[] = {&self->gA, &self->gB, &self->gC, &self->gD};
    for (int g = 0; g < kGroups; ++g) {
        UiRect* table = UiRect::Create(std::string("g") + kGroupLetters[g], screen);
        table->Place({0.5f, 0.5f}, {0.0f, -56.0f}, kTable);
        table->pivot = {0.5f, 0.5f};
        MatchScreens::Image(table, "panel", 30.0f)->raycastTarget = false;
        for (int c = 0; c < 4; ++c) {
            HomeScreens::Words(table, kColumnNames[c], kColumnNames[c], 20.0f, {0.0f, 1.0f},
                               {kNumberX[c], -28.0f}, {70.0f, 30.0f});
        }
        HomeScreens::Words(table, "TEAM", "TEAM", 20.0f, {0.0f, 1.0f}, {kNameX, -28.0f},
                           {260.0f, 30.0f});
        for (int r = 0; r < kGroupSize; ++r) {
            // Rows go down from the table's top edge: -76 for the first, -134 for the second, and
            // so on by kRowHeight. The bands are 6 shorter than that step, which leaves a gap
            // between them.
            const float y = -76.0f - kRowHeight * r;
            Row& row = self->wcGroups[static_cast<size_t>(g)][static_cast<size_t>(r)];
            UiRect* line = UiRect::Create("Row" + std::to_string(r), table);
            line->Place({0.0f, 1.0f}, {kTable.x * 0.5f, y}, {kTable.x - 40.0f, kRowHeight - 6.0f});
            line->pivot = {0.5f, 0.5f};
            UiImage* band = MatchScreens::Image(line, "white");
            band->color = r < 2 ? glm::vec4(0.2f, 0.55f, 0.3f, 0.35f)  // the two who go through
                                : glm::vec4(0.1f, 0.15f, 0.25f, 0.35f);
            band->raycastTarget = false;
            UiRect* flag = UiRect::Create("Flag", table);
            flag->Place({0.0f, 1.0f}, {kFlagX, y}, {66.0f, 44.0f});
            flag->pivot = {0.5f, 0.5f};
            row.flag = flag->gameObject()->AddComponent<UiImage>();
            row.flag->preserveAspect = true;
            row.flag->raycastTarget = false;
            row.flag->color.w = 0.0f;  // clear until it has a flag
            row.name = HomeScreens::Text(table, "Name", "", 24.0f, {0.0f, 1.0f}, {kNameX, y},
                                         {260.0f, 40.0f});
            row.name->alignment = UiTextAnchor::MIDDLE_LEFT;
            // Same column order as kNumberX, with lost before drawn.
            UiText** numbers[] = {&row.won, &row.lost, &row.drawn, &row.points};
            const char* names[] = {"Won", "Lost", "Drawn", "Points"};
            for (int c = 0; c < 4; ++c) {
                *numbers[c] = HomeScreens::Text(table, names[c], "0", 26.0f, {0.0f, 1.0f},
                                                {kNumberX[c], y}, {70.0f, 40.0f});
            }
        }
        *panels[g] = table->gameObject();
    }

    UiButton* back =
        HomeScreens::WideButton(screen, "Back", "button_grey", "icon_back", "BACK", {0.5f, 0.0f},
                                {-330.0f, 60.0f}, {200.0f, 62.0f}, 26.0f);
    back->cancelButton = true;
    back->onClick.AddListener([self] { self->backButtonClicked(); });
    UiButton* reset =
        HomeScreens::WideButton(screen, "Reset", "button_red", "icon_close", "Reset All",
                                {0.5f, 0.0f}, {0.0f, 60.0f}, {220.0f, 62.0f}, 24.0f);
    reset->onClick.AddListener([self] { self->resetWorldCup(); });
    // The button helper returns only the button, so its caption is found by its text. The string
    // must match the one passed above, or resetWC stays null and the "Tap Again" prompt is not
    // shown.
    for (UiText* text : reset->gameObject()->GetComponentsInChildren<UiText>()) {
        if (text->text == "Reset All") self->resetWC = text;
    }
    UiButton* next = HomeScreens::WideButton(screen, "Next", "button_green", "icon_play", "NEXT",
                                             {0.5f, 0.0f}, {330.0f, 60.0f}, {200.0f, 62.0f}, 26.0f);
    next->defaultFocus = true;
    next->onClick.AddListener([self] { self->nextButtonClicked(); });
}

void wcGroupStage::Awake() {
    share = this;
    GC::loadMySelectedTeam();
}

void wcGroupStage::Update() {
    HomeScreens::KeepInView(*gameObject());
}

void wcGroupStage::Start() {
    const std::string user = WorldCupFlow::UserTeam();
    GC::wcLoadWinningTeam();
    wcTeamArray = teamLineUp(user);

    // The list, the match number and the knockout number must be loaded before the tests below,
    // which use them to tell a World Cup under way from a new one.
    GC::wcLoadtournamentStaticVariablesValue();
    auto& teams = GC::wcPlayingTeams;
    const bool begun = !teams.empty() || GC::wcMatchNumber > 0 || GC::wcknockoutMatch > 0;
    if (begun && !MasterListUsable(user)) {
        // Tables the screens cannot show would strand the World Cup: it starts again.
        Log::Warning("World Cup: the saved tables cannot be used (" + std::to_string(teams.size()) +
                     " teams); a new World Cup is drawn and the entry fee stays paid");
        GC::wcStartAfresh();
    }
    SetText(matchTitleLabel, "Match # " + std::to_string(GC::wcMatchNumber));
    // Draws only for a World Cup with no match played and no teams yet, so a list loaded from the
    // save is not appended to.
    if (GC::wcMatchNumber == 0 && teams.empty()) tournamentRandomTeamSelection(wcTeamArray);

    // The views are set up only now, after any restart or draw, because both change the list they
    // are cut from.
    for (int g = 0; g < kGroups; ++g) {
        tournaments[static_cast<size_t>(g)].intialized(teams, g * kGroupSize, (g + 1) * kGroupSize);
    }
    if (GC::wcMatchNumber > 0) {
        for (wcTournament& view : tournaments) view.Sort();
    }
    groupA();
    // Marks only the first team whose matchNumber equals the current one, then stops.
    for (tournamentTeam& t : teams) {
        if (t.matchNumber == GC::wcMatchNumber) {
            t.playing = true;
            break;
        }
    }
}

// Sorts and shows group `g`, then records its first two teams as qualifiers. That recording is a
// side effect other code depends on, so showing a group is more than drawing it. An index outside
// the groups is ignored.
void wcGroupStage::ShowGroup(int g) {
    if (g < 0 || g >= kGroups) return;
    wcTournament& view = tournaments[static_cast<size_t>(g)];
    // Once the knockouts have begun the standings are left in the order Start gave them.
    if (GC::wcknockoutMatch == 0) view.Sort();
    shown_ = g;
    GameObject* panels[] = {gA, gB, gC, gD};
    for (int i = 0; i < kGroups; ++i) MatchEndFlow::Show(panels[i], i == g);
    SetText(group, std::string("Group: ") + kGroupLetters[g]);

    const std::string& user = ControllerScript::team1Name;
    for (int r = 0; r < kGroupSize; ++r) {
        Row& row = wcGroups[static_cast<size_t>(g)][static_cast<size_t>(r)];
        // A view with fewer teams than rows leaves the remaining rows as they were.
        if (r >= view.size()) continue;
        const tournamentTeam& t = view.at(r);
        row.team = t.name.value_or("");
        MatchEndFlow::SetFlag(row.flag, row.team);
        SetText(row.name, ControllerScript::displayName(row.team));
        if (row.name) row.name->color = row.team == user ? HomeScreens::kGold : glm::vec4(1.0f);
        SetText(row.won, std::to_string(t.win));
        SetText(row.lost, std::to_string(t.lose));
        SetText(row.drawn, std::to_string(t.draw));
        SetText(row.points, std::to_string(t.pointss));
    }

    // Reads the names back from the rows just filled, so this must stay below the loop.
    const auto& rows = wcGroups[static_cast<size_t>(g)];
    std::string* firsts[] = {&a1, &b1, &c1, &d1};
    std::string* seconds[] = {&a2, &b2, &c2, &d2};
    *firsts[g] = rows[0].team;
    *seconds[g] = rows[1].team;
    if (g != 0) return;
    // Group A: the user's team goes through as a1 whenever it is in the top two.
    if (a1 == user) {
        a1PlayerName = a1;
        a2PlayerName = a2;
    } else if (a2 == user) {
        a1PlayerName = a2;
        a2PlayerName = a1;
    }
    // Writes the user-first order back over the plain table order stored above. With rows X, User
    // the first store gives a1 = X, the branch sets a1PlayerName = User and a2PlayerName = X, and
    // a1 ends as User.
    a1 = a1PlayerName;
    a2 = a2PlayerName;
}

// Saves, refreshes the groups and chooses the way on. While group matches remain it schedules an
// opponent. After the last one a qualified user is asked once before the knockouts, or goes
// straight there if they have begun, and a user who is out gets the loss menu.
void wcGroupStage::nextButtonClicked() {
    GC::wcSavetournamentStaticVariablesValue();
    // All four groups are gone through so that each one's qualifiers are recorded, even if its tab
    // was not opened. Group A, which the steps below work on, comes last.
    groupB();
    groupC();
    groupD();
    groupA();
    if (GC::wcMatchNumber != GC::wcTotalMatches) {
        ScheduleNextOpponent();
        return;
    }
    const std::string& user = ControllerScript::team1Name;
    const bool qualified = user == a1PlayerName || user == a2PlayerName;
    if (qualified && GC::wcknockoutMatch == 0) {
        // A question still on screen blocks a second one; a dialog already being destroyed does
        // not count.
        if (GameObject* up = question_.get(); up && !up->isDestroyPending()) return;
        // Removes the listener of an earlier question first, since handler_ can remember only one
        // and a leftover would also fire on the next confirm.
        DropHandler();
        const AlertDialogManager::Question q = AlertDialogManager::Ask(
            kQualifiedText, true, [this] { AlertDialogConfirmButtonClicked(); });
        handler_ = q.handler;
        question_ = q.dialog;
        groupA();
        groupB();
        groupC();
        groupD();
        return;
    }
    if (!qualified) {
        TL_OPEN_SCREEN(wcLossMenu);
        return;
    }
    OpenAndClose(TL_OPEN_SCREEN(wcknockOuts));
}

// Picks the first team in group A's table order that is not the user and has not been scheduled
// yet, publishes it as the opponent and opens the versus screen. The flag is set at scheduling,
// not after the match.
void wcGroupStage::ScheduleNextOpponent() {
    const std::string& user = ControllerScript::team1Name;
    wcTournament& view = tournaments[0];
    tournamentTeam* next = nullptr;
    for (int r = 0; r < view.size(); ++r) {
        tournamentTeam& t = view.at(r);
        const std::string name = t.name.value_or("");
        // Written for each row passed, the user's and already met teams included; the break leaves
        // the chosen team's values in place. With rows User, P (met), Q (not met) they end as Q's.
        GC::OpponentPlayerName = t.PlayerName.value_or("");
        GC::OpponentTeamName = name;
        // A name without a team number keeps the previous team2.
        if (const int n = WorldCupFlow::TeamNumberOf(name); n >= 0) ControllerScript::team2 = n;
        if (!t.alreadyPlayedWithHost && name != user) {
            t.alreadyPlayedWithHost = true;
            next = &t;
            break;
        }
    }
    if (!next) {
        // Every opponent has been scheduled once (the user backed out of a versus screen
        // on the way): the current opponent is offered again, so the day is still played.
        for (int r = 0; r < view.size() && !next; ++r) {
            tournamentTeam& t = view.at(r);
            if (Named(t, GC::tournamentOppenentTeam) && !Named(t, user)) next = &t;
        }
        // Used when the stored opponent is not in this group: the first team other than the user
        // is taken.
        for (int r = 0; r < view.size() && !next; ++r) {
            if (!Named(view.at(r), user)) next = &view.at(r);
        }
        if (!next) return;
        // TeamNumberOf can return a negative number, which becomes team 0 here.
        ControllerScript::team2 = std::max(0, WorldCupFlow::TeamNumberOf(next->name.value_or("")));
        Log::Debug("World Cup: every group opponent scheduled once; " + next->name.value_or("") +
                   " again");
    }
    // Also the name the fallback search above looks for when the user comes back with every
    // opponent scheduled.
    GC::tournamentOppenentTeam = next->name.value_or("");
    ControllerScript::team2Name = GC::tournamentOppenentTeam;
    // Met from now on, also for a table reopened from the save (back from the versus
    // screen, or after a restart of the game).
    GC::wcSavetournamentStaticVariablesValue();
    OpenAndClose(TL_OPEN_SCREEN(versusMenu));
}

void wcGroupStage::backButtonClicked() {
    // In this one knockout state leaving means giving up the World Cup, so it is confirmed first.
    // Otherwise the menu opens and nothing is reset.
    if (GC::wcknockoutMatch == 2) {
        if (GameObject* up = question_.get(); up && !up->isDestroyPending()) return;
        DropHandler();
        const AlertDialogManager::Question q =
            AlertDialogManager::Ask(kResetQuestion, true, [this] { resetWorldCupAllSettings(); });
        handler_ = q.handler;
        question_ = q.dialog;
        return;
    }
    WorldCupFlow::OpenMainMenu(gameObject());
}

void wcGroupStage::resetWorldCupAllSettings() {
    DropHandler();
    WorldCupFlow::OpenMainMenu(gameObject());
    GC::wcQuitAndResetStaticVariables();
    resetCount = 0;
}

// Needs two taps: the first only sets resetCount and changes the caption, the second resets.
// Nothing here times out, so the button stays armed until it is tapped again.
void wcGroupStage::resetWorldCup() {
    if (resetCount == 0) {
        resetCount = 1;
        SetText(resetWC, "Tap Again");
        return;
    }
    WorldCupFlow::OpenMainMenu(gameObject());
    GC::wcQuitAndResetStaticVariables();
    resetCount = 0;
    SetText(resetWC, "Reset All");
}

// Confirming is the only way this callback runs, so its listener has done its work and is removed
// before the screens change.
void wcGroupStage::AlertDialogConfirmButtonClicked() {
    DropHandler();
    OpenAndClose(TL_OPEN_SCREEN(wcknockOuts));
}

void wcGroupStage::OpenAndClose(GameObject* next) {
    HomeScreens::HandOver(next, gameObject());
}

// Zero means no listener is held, so repeated calls do nothing.
void wcGroupStage::DropHandler() {
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = 0;
}

void wcGroupStage::OnDestroy() {
    // The confirm event belongs to AlertDialogManager and the callback captures `this`; left
    // registered, it could run on a destroyed screen.
    DropHandler();
    // Cleared only if it still points here, since a newer screen may already have set `share` to
    // itself in Awake.
    if (share == this) share = nullptr;
}

}  // namespace tl
