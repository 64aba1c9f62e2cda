// KnockoutTournament: the ladder, the end-of-match screen and the opponent drawing.
#include "competitions/KnockoutTournament.h"

#include <algorithm>
#include <string>

#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/AlertDialogManager.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

// Builds and runs two tournament screens, the ladder and the end-of-match screen, plus a component
// that draws opponents. Each static Build lays out widgets and stores pointers in its component;
// Start then fills them from GameModeManager's match number, stage titles and drawn teams. The
// ladder hands the opponent on through ControllerScript::team2 and team2Name, which the end screen
// reads back after the match. Both screens keep the id of their confirm listener in handler_ and
// must remove it before they go. RegisterTournamentScreens has to run before either screen can be
// opened by its path.
constexpr float kRowHeight = 92.0f;
// Centre of the first row. Build derives the container's place from it, so the rows follow when it
// changes.
constexpr float kFirstRowY = -150.0f;  // from the panel's top
constexpr glm::vec2 kRowSize{700.0f, 80.0f};
// Stands for the opponent and skill of a stage not reached yet, and for a reached stage that has
// no drawn name.
constexpr const char* kLater = "---";

// The opponents are drawn from the first nine teams of the top international list.
constexpr int kTournamentPool = 9;

UiText* RowText(UiRect* parent, const char* name, const std::string& text, float size,
                glm::vec2 at, glm::vec2 box) {
    UiRect* rect = UiRect::Create(name, parent);
    // Anchored to the middle of the parent's left edge, so `at` is the centre of the box measured
    // from there: the title at x 120 with width 200 covers 20 to 220 of the row.
    rect->Place({0.0f, 0.5f}, at, box);
    auto* label = rect->gameObject()->AddComponent<UiText>();
    label->SetText(text);
    label->fontSize = size;
    label->alignment = UiTextAnchor::MIDDLE_LEFT;
    return label;
}

// A row's children, in the order the ladder reads them: 0 the marker the arrow points at,
// 1 the stage title, 2 the opponent (1: its name), 3 the skill (1: its percentage), 4 the
// lock over a stage not reached yet.
void BuildRow(UiRect* container, int stage) {
    UiRect* row = UiRect::Create("Stage" + std::to_string(stage), container);
    // Rows hang from the container's top edge by their centres: stage 0 lies at -40, stage 1 at
    // -132, stage 2 at -224.
    row->Place({0.5f, 1.0f}, {0.0f, -kRowHeight * static_cast<float>(stage) - kRowSize.y * 0.5f},
               kRowSize);
    MatchScreens::Image(row, "panel_light", 20.0f)->color = {1.0f, 1.0f, 1.0f, 0.9f};

    // Start places the arrow from the row's own rectangle, not from this child. It still has to
    // come first, because the title, opponent, skill and lock are found by child index.
    UiRect* marker = UiRect::Create("Marker", row);
    marker->Place({0.0f, 0.5f}, {0.0f, 0.0f}, {2.0f, 2.0f});
    RowText(row, "Title", "", 26.0f, {120.0f, 0.0f}, {200.0f, 40.0f})->fontStyle = FontStyle::BOLD;

    // The opponent box covers x 270 to 530 and the skill box 550 to 670, so both stay inside the
    // 700 wide row without touching. In each, the caption is child 0 and the value Start
    // overwrites is child 1.
    UiRect* opponent = UiRect::Create("Opponent", row);
    opponent->Place({0.0f, 0.5f}, {400.0f, 0.0f}, {260.0f, 60.0f});
    RowText(opponent, "Caption", "Opponent", 16.0f, {130.0f, 18.0f}, {260.0f, 22.0f})->color = {
        0.75f, 0.8f, 0.9f, 1.0f};
    RowText(opponent, "Name", kLater, 24.0f, {130.0f, -10.0f}, {260.0f, 32.0f});

    UiRect* skill = UiRect::Create("Skill", row);
    skill->Place({0.0f, 0.5f}, {610.0f, 0.0f}, {120.0f, 60.0f});
    RowText(skill, "Caption", "Skill", 16.0f, {60.0f, 18.0f}, {120.0f, 22.0f})->color = {
        0.75f, 0.8f, 0.9f, 1.0f};
    RowText(skill, "Percent", kLater, 24.0f, {60.0f, -10.0f}, {120.0f, 32.0f});

    // Created last for index 4, so Start can remove it from a reached row without shifting the
    // children it looks up by index. It has the row's full size and dims everything under it.
    UiRect* lock = UiRect::Create("Lock", row);
    lock->Place({0.5f, 0.5f}, {0.0f, 0.0f}, kRowSize);
    MatchScreens::Image(lock, "panel", 20.0f)->color = {0.0f, 0.0f, 0.0f, 0.55f};
    UiRect* icon = UiRect::Create("LockIcon", lock);
    icon->Place({1.0f, 0.5f}, {-40.0f, 0.0f}, {44.0f, 44.0f});
    MatchScreens::Image(icon, "icon_lock")->raycastTarget = false;
}

// Finds a label by position: with textIndex -1 the child itself carries the text, otherwise its
// own child at textIndex does. So (row, 1) is the title and (row, 2, 1) the opponent's name. An
// index out of range gives null, which SetText ignores, so a row with fewer children is left
// partly unfilled instead of crashing.
UiText* TextOfChild(Transform* parent, int index, int textIndex = -1) {
    if (!parent || index < 0 || index >= parent->childCount()) return nullptr;
    Transform* child = parent->GetChild(index);
    if (textIndex >= 0) {
        if (textIndex >= child->childCount()) return nullptr;
        child = child->GetChild(textIndex);
    }
    return child->gameObject()->GetComponent<UiText>();
}

void SetText(UiText* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// The quit both screens end with: the tournament starts again from its first stage.
void LeaveTournament(GameObject* screen) {
    // Of the two screens here only the end-of-match one comes through this function; the ladder's
    // own quit opens the team selection instead. The menu state is set before the scene load so
    // that the menu scene finds it in place.
    GameModeManager::tournamentQuitAndResetStaticVariables();
    MenuManager::state = MenuState::MAIN_MENU;
    GameObject::Destroy(screen);
    MatchScreens::LoadMainMenuScene();
}

}  // namespace

// ---- the ladder ----------------------------------------------------------------------------

void TorunamentLevelsMenuManager::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {820.0f, 600.0f});
    auto* self = root.AddComponent<TorunamentLevelsMenuManager>();
    self->matchTitleLabel =
        MatchScreens::Label(panel, "MatchTitle", "", 40.0f, {0.0f, -56.0f}, {700.0f, 56.0f});
    self->matchTitleLabel->fontStyle = FontStyle::BOLD;
    self->matchTitleLabel->color = {1.0f, 0.84f, 0.25f, 1.0f};

    UiRect* container = UiRect::Create("Ladder", panel);
    // Undoes the centring of container and rows so that row 0 lands on kFirstRowY: the centre is
    // at -150 + 40 - 184 = -294, the top edge 184 higher at -110, and the first row's centre 40
    // below that, at -150. The height is fixed at four rows while the loop below follows
    // tournamentTotalMatches, so a change of the stage count has to touch both.
    container->Place({0.5f, 1.0f}, {0.0f, kFirstRowY + 40.0f - 4.0f * kRowHeight * 0.5f},
                     {kRowSize.x, 4.0f * kRowHeight});
    self->tournamentTeamContainer = container;
    for (int stage = 0; stage < GameModeManager::tournamentTotalMatches; ++stage) {
        BuildRow(container, stage);
    }
    // Added after the rows, so a row's child index in the container stays equal to its stage
    // number. It shares the rows' anchor, which lets Start take over their anchoredPosition
    // directly.
    UiRect* arrow = UiRect::Create("Arrow", container);
    arrow->Place({0.5f, 1.0f}, {0.0f, 0.0f}, {48.0f, 48.0f});
    MatchScreens::Image(arrow, "icon_play")->raycastTarget = false;
    self->arrowPointingCurrentMatch = arrow;

    MatchScreens::Button(panel, "Back", "button_grey", "BACK", {-200.0f, 30.0f},
                         [self] { self->backButtonClicked(); })
        ->cancelButton = true;
    MatchScreens::Button(panel, "Next", "button_green", "PLAY", {200.0f, 30.0f},
                         [self] { self->nextButtonClicked(); })
        ->defaultFocus = true;
}

void TorunamentLevelsMenuManager::Start() {
    // Opponents are drawn only for a tournament that has not begun. Opening the ladder again finds
    // the list filled and keeps the same opponents.
    if (GameModeManager::tournamentMatchNumber == 0 &&
        GameModeManager::tornamentPlayingTeams.empty()) {
        GameModeManager::tournamentRandomTeamSelection();
    }
    // Keeps the highlighted stage on an existing row: with four stages, a match number of 4 shows
    // as 3. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    const int current = std::clamp(GameModeManager::tournamentMatchNumber, 0,
                                   std::max(0, GameModeManager::tournamentTotalMatches - 1));
    SetText(matchTitleLabel, GameModeManager::tournamentMatchTitle(current));
    if (!tournamentTeamContainer) return;
    Transform* rows = &tournamentTeamContainer->transform();
    const auto& drawn = GameModeManager::tornamentPlayingTeams;
    for (int stage = 0; stage < GameModeManager::tournamentTotalMatches; ++stage) {
        if (stage >= rows->childCount()) break;
        Transform* row = rows->GetChild(stage);
        SetText(TextOfChild(row, 1), GameModeManager::tournamentMatchTitle(stage));
        // Stages ahead keep their lock and show no opponent, although the whole draw may be known
        // already.
        if (stage > current) {
            SetText(TextOfChild(row, 2, 1), kLater);
            SetText(TextOfChild(row, 3, 1), kLater);
            continue;
        }
        // Reached stages, the current one included, lose their lock.
        if (row->childCount() > 4) GameObject::Destroy(row->GetChild(4)->gameObject());
        const std::string name =
            stage < static_cast<int>(drawn.size()) ? drawn[static_cast<size_t>(stage)] : kLater;
        SetText(TextOfChild(row, 2, 1), ControllerScript::displayName(name));
        SetText(TextOfChild(row, 3, 1), GameModeManager::tournamentTeamsSkillLevelPercentage(stage));
    }
    // The arrow stands left of the current row's marker.
    if (arrowPointingCurrentMatch && current < rows->childCount()) {
        auto* row = rows->GetChild(current)->gameObject()->GetComponent<UiRect>();
        if (row) {
            // Half a row's width (350) plus 0.28 * 92 = 25.76 puts the arrow at x -375.76 for a
            // row centred at 0, just outside its left edge and at the row's own height.
            arrowPointingCurrentMatch->anchoredPosition = {
                row->anchoredPosition.x - row->sizeDelta.x * 0.5f - kArrowShift * kRowHeight,
                row->anchoredPosition.y};
        }
    }
}

void TorunamentLevelsMenuManager::nextButtonClicked() {
    const int stage = GameModeManager::tournamentMatchNumber;
    // Here team2 carries the stage number, whereas TorunametManagerScript stores a position in the
    // team pool in it.
    ControllerScript::team2 = stage;
    // The versus screen keeps team2Name in this mode: it must already name the opponent.
    const auto& drawn = GameModeManager::tornamentPlayingTeams;
    // The match number is used unclamped here, so it is checked against the list; outside it,
    // team2Name keeps its former value.
    if (stage >= 0 && stage < static_cast<int>(drawn.size())) {
        ControllerScript::team2Name = drawn[static_cast<size_t>(stage)];
    }
    if (Resources::Exists("Menus/VersusMenu")) GameObject::Instantiate("Menus/VersusMenu");
    GameObject::Destroy(gameObject());
}

void TorunamentLevelsMenuManager::backButtonClicked() {
    // Pressing the button again replaces the earlier listener. Without this, one confirmation
    // would run the handler once for each time the question was asked.
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = AlertDialogManager::Ask(kQuitQuestion, true,
                                       [this] { AlertDialogConfirmButtonClicked(); })
                   .handler;
}

void TorunamentLevelsMenuManager::AlertDialogConfirmButtonClicked() {
    Log::Debug("onclick Event recieved in button listener");
    // The event is shared by the dialogs, so the listener goes first; left in place, it would also
    // answer the next confirmation of some other question.
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = 0;
    QuitTournament();
}

void TorunamentLevelsMenuManager::QuitTournament() {
    GameModeManager::tournamentQuitAndResetStaticVariables();
    // The tournament is reset in either case, but the ladder closes only if the team selection did
    // open, so the player is not left without a screen.
    if (TL_OPEN_SCREEN(teamSelection)) GameObject::Destroy(gameObject());
}

void TorunamentLevelsMenuManager::OnDestroy() {
    // The listener captured `this`; a confirmation arriving after the screen is gone would call
    // into a destroyed component.
    if (handler_) {
        AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
        Log::Debug("Removed From Listener");
    }
    handler_ = 0;
}

// ---- the end of a match --------------------------------------------------------------------

void TournamentMatchEndMenuManager::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {760.0f, 460.0f});
    auto* self = root.AddComponent<TournamentMatchEndMenuManager>();
    self->menuTitleLabel =
        MatchScreens::Label(panel, "MenuTitle", "", 44.0f, {0.0f, -56.0f}, {640.0f, 60.0f});
    self->menuTitleLabel->fontStyle = FontStyle::BOLD;
    self->menuTitleLabel->color = {1.0f, 0.84f, 0.25f, 1.0f};
    self->team1Label =
        MatchScreens::Label(panel, "Team1", "", 26.0f, {-230.0f, -170.0f}, {260.0f, 36.0f});
    self->team2Label =
        MatchScreens::Label(panel, "Team2", "", 26.0f, {230.0f, -170.0f}, {260.0f, 36.0f});
    self->goalsLabel =
        MatchScreens::Label(panel, "Goals", "", 52.0f, {0.0f, -170.0f}, {200.0f, 64.0f});
    self->goalsLabel->fontStyle = FontStyle::BOLD;

    MatchScreens::Button(panel, "Restart", "button_blue", "RESTART", {-240.0f, 30.0f},
                         [self] { self->restartButtonClicked(); });
    // Kept as the whole object, not just the button component, so that Start can take it off the
    // screen.
    self->nextMatchButton =
        MatchScreens::Button(panel, "NextMatch", "button_green", "NEXT MATCH", {0.0f, 30.0f},
                             [self] { self->nextMatchButtonClicked(); })
            ->gameObject();
    MatchScreens::Button(panel, "Quit", "button_red", "QUIT", {240.0f, 30.0f},
                         [self] { self->QuitMatchButtonClicked(); })
        ->cancelButton = true;
}

void TournamentMatchEndMenuManager::Start() {
    const int stage = GameModeManager::tournamentMatchNumber;
    SetText(menuTitleLabel, GameModeManager::tournamentMatchTitle(stage));
    // Match numbers count from 0: with four stages the final is number 3, and 3 + 1 == 4.
    const bool lastStage = GameModeManager::tournamentTotalMatches == stage + 1;
    if (nextMatchButton && (lastStage || !isPlayerWonMatch)) {
        GameObject::Destroy(nextMatchButton);
        // Cleared so that no pointer to the destroyed button stays behind.
        nextMatchButton = nullptr;
    }
    SetText(team1Label, ControllerScript::displayName(ControllerScript::team1Name));
    // No table names the opponent in this mode; the ladder put its name in team2Name.
    std::string opponent = ControllerScript::getTeamNameInt(ControllerScript::team2);
    if (opponent.empty()) opponent = ControllerScript::team2Name;
    SetText(team2Label, ControllerScript::displayName(opponent));
    SetText(goalsLabel, MatchEndFlow::GoalsText(" - "));
}

void TournamentMatchEndMenuManager::restartButtonClicked() {
    // The time scale is global and outlives this screen; whatever value the match ended with would
    // otherwise carry over into the next scene.
    Time::setTimeScale(1.0f);
    GameObject::Destroy(gameObject());
    // Stage and opponent are left untouched, so the same match is played again.
    ControllerScript::LoadGamePlayScene();
}

void TournamentMatchEndMenuManager::nextMatchButtonClicked() {
    Time::setTimeScale(1.0f);
    // Set before the scene loads, so the menu opens on the versus screen instead of the main menu.
    MenuManager::state = MenuState::VERSUS_MENU;
    GameObject::Destroy(gameObject());
    MatchScreens::LoadMainMenuScene();
}

void TournamentMatchEndMenuManager::QuitMatchButtonClicked() {
    Time::setTimeScale(1.0f);
    // After the last stage there is nothing left to lose: no question.
    if (GameModeManager::tournamentTotalMatches == GameModeManager::tournamentMatchNumber + 1) {
        QuitTournament();
        return;
    }
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = AlertDialogManager::Ask(kQuitQuestion, true,
                                       [this] { AlertDialogConfirmButtonClicked(); })
                   .handler;
}

void TournamentMatchEndMenuManager::AlertDialogConfirmButtonClicked() {
    Log::Debug("onclick Event recieved in button listener");
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = 0;
    QuitTournament();
}

void TournamentMatchEndMenuManager::QuitTournament() {
    LeaveTournament(gameObject());
}

void TournamentMatchEndMenuManager::OnDestroy() {
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = 0;
}

// ---- the opponent drawing ------------------------------------------------------------------

TorunametManagerScript* TorunametManagerScript::instance() {
    // Only logs the absence: the result can be null, and callers have to check it.
    if (!mInstance) Log::Debug("Instance is null");
    return mInstance;
}

void TorunametManagerScript::Awake() {
    // Leaves for two reasons: no tournament is on, or another instance already holds the place.
    // Only the second is logged.
    if (!ControllerScript::isTorunament || mInstance) {
        if (ControllerScript::isTorunament) Log::Debug("DESTROY");
        GameObject::Destroy(gameObject());
        return;
    }
    mInstance = this;
    // Keeps the list of drawn teams alive across the scene loads between menu and match.
    GameObject::DontDestroyOnLoad(gameObject());
    arrayOfTeams.clear();
    selectRandomTeamsForTournament();
}

bool TorunametManagerScript::selectRandomTeamsForTournament() {
    const auto& pool = ControllerScript::getArrayOfTopInternationalTeams;
    std::vector<int> left;
    for (int i = 0; i < kTournamentPool && i < static_cast<int>(pool.size()); ++i) {
        const std::string name(pool[static_cast<size_t>(i)]);
        // Names are compared, not indices, because both the user's team and the earlier draws are
        // kept as names.
        if (name != ControllerScript::team1Name &&
            std::find(arrayOfTeams.begin(), arrayOfTeams.end(), name) == arrayOfTeams.end()) {
            left.push_back(i);
        }
    }
    // Drawing again and again until a new one comes up would never end once every team of
    // the pool is in: draw among those still left, in one go.
    if (left.empty()) {
        Log::Warning("TorunametManagerScript: every team of the pool is drawn already");
        return false;
    }
    // Draws a position in `left`, then takes the pool index stored there: with left = {0, 2, 5},
    // drawing 1 picks pool team 2. When nothing is left, the return above leaves team2 and the
    // list as they were.
    const int pick = left[static_cast<size_t>(Random::Range(0, static_cast<int>(left.size())))];
    arrayOfTeams.emplace_back(pool[static_cast<size_t>(pick)]);
    ControllerScript::team2 = pick;
    return true;
}

void TorunametManagerScript::OnDestroy() {
    // A duplicate that Awake turned away is destroyed too; the comparison stops it from clearing
    // the pointer to the real instance.
    if (mInstance == this) mInstance = nullptr;
}

void RegisterTournamentScreens() {
    // Ties each screen's path to its Build function, so opening the path builds a fresh screen.
    Resources::Register<ObjectTemplate>(
        TorunamentLevelsMenuManager::kPath,
        ObjectTemplate::Make("TournamentLevels", TorunamentLevelsMenuManager::Build));
    Resources::Register<ObjectTemplate>(
        TournamentMatchEndMenuManager::kPath,
        ObjectTemplate::Make("MatchEndMenu_Tournament", TournamentMatchEndMenuManager::Build));
}

}  // namespace tl
