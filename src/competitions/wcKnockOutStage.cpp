// wcKnockOutStage: the World Cup's bracket and the user's way along it.
#include "competitions/wcKnockOutStage.h"

#include <string_view>

#include "competitions/WorldCupFlow.h"
#include "competitions/wcGroupStage.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/AlertDialogManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GC = GameConstants;
using G = wcGroupStage;

constexpr glm::vec2 kFlag{84.0f, 56.0f};
// Slot centres from the middle of the screen: the quarter-finals down both sides, the
// semi-finals inside them, the final in the middle.
constexpr glm::vec2 kQuarterAt[8] = {{-540.0f, 148.0f},  {-540.0f, 44.0f}, {-540.0f, -60.0f},
                                     {-540.0f, -164.0f}, {540.0f, 148.0f}, {540.0f, 44.0f},
                                     {540.0f, -60.0f},   {540.0f, -164.0f}};
// Each semi-final slot is level with the midpoint of the two quarter-final slots beside it: (148 +
// 44) / 2 = 96 and (-60 - 164) / 2 = -112. Moving one table means moving the other.
constexpr glm::vec2 kSemiAt[4] = {
    {-330.0f, 96.0f}, {-330.0f, -112.0f}, {330.0f, 96.0f}, {330.0f, -112.0f}};
// Midway between the semi-final rows: (96 - 112) / 2 = -8.
constexpr glm::vec2 kFinalAt[2] = {{-130.0f, -8.0f}, {130.0f, -8.0f}};
constexpr float kCaptionY = 214.0f;

// The 56-high flag is centred 36 below the box's top edge, so it covers 8 to 64 of the 96 and
// leaves the last 32 for the label. The flag is a direct child of the box, which Build relies on
// to find the winner's box again.
wcKnockOutStage::Slot MakeSlot(UiRect* parent, const std::string& name, glm::vec2 at) {
    UiRect* box = UiRect::Create(name, parent);
    box->Place({0.5f, 0.5f}, at, {170.0f, 96.0f});
    box->pivot = {0.5f, 0.5f};
    UiImage* back = MatchScreens::Image(box, "panel", 18.0f);
    back->color = {0.55f, 0.6f, 0.7f, 0.85f};
    back->raycastTarget = false;
    wcKnockOutStage::Slot slot;
    UiRect* flag = UiRect::Create("Flag", box);
    flag->Place({0.5f, 1.0f}, {0.0f, -36.0f}, kFlag);
    flag->pivot = {0.5f, 0.5f};
    slot.image = flag->gameObject()->AddComponent<UiImage>();
    slot.image->preserveAspect = true;
    slot.image->raycastTarget = false;
    slot.image->color.w = 0.0f;  // clear until it has a team
    slot.label =
        HomeScreens::Text(box, "Label", "", 18.0f, {0.5f, 0.0f}, {0.0f, 14.0f}, {160.0f, 24.0f});
    return slot;
}

// The index of an exact match among the first `count` top international teams, or -1. `count` is
// not checked against the size of the list.
int NumberWithin(std::string_view name, int count) {
    const auto& top = ControllerScript::getArrayOfTopInternationalTeams;
    for (int i = 0; i < count; ++i) {
        if (top[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

// Starts at the list's present length, so a list of one gains entries 1 to 3 when `size` is 4, and
// one of four gains nothing. Records already there are never rewritten. `names` and `players` must
// each hold at least `size` strings.
void AppendUpTo(std::vector<tournamentTeam>& list, size_t size, const std::string* names,
                const std::string* players) {
    // Appended once: a second visit of the screen finds the list already whole.
    for (size_t i = list.size(); i < size; ++i) {
        list.emplace_back(names[i], players[i], 0, static_cast<int>(i), false, 0, 0, 0, false);
    }
}

}  // namespace

void wcKnockOutStage::Build(GameObject& root) {
    UiRect* screen = HomeScreens::Screen(root);
    auto* self = root.AddComponent<wcKnockOutStage>();
    HomeScreens::Header(root, /*showHome=*/true);
    HomeScreens::Text(screen, "Title", "WORLD CUP KNOCKOUTS", 40.0f, {0.5f, 1.0f}, {0.0f, -118.0f},
                      {700.0f, 52.0f})
        ->color = HomeScreens::kGold;
    struct Caption {
        const char* name;
        const char* text;
        float x;
        float below = 0.0f;  // under the usual line (the final's, beneath the winner)
    };
    // The final's caption drops to 214 - 156 = 58, between the finalists' boxes, which end at -8 +
    // 48 = 40, and the winner's box, which starts at 128 - 48 = 80.
    for (const Caption& c : {Caption{"QuarterCaption", "QUARTER-FINALS", -540.0f},
                             Caption{"SemiCaption", "SEMI-FINALS", -330.0f},
                             Caption{"FinalCaption", "FINAL", 0.0f, -156.0f},
                             Caption{"SemiCaption2", "SEMI-FINALS", 330.0f},
                             Caption{"QuarterCaption2", "QUARTER-FINALS", 540.0f}}) {
        HomeScreens::Words(screen, c.name, c.text, 18.0f, {0.5f, 0.5f}, {c.x, kCaptionY + c.below},
                           {200.0f, 26.0f});
    }
    // Slot i takes position i, so slots 0 to 3 run down the left and 4 to 7 down the right. Start
    // fills them in the same order: group winners left, runners-up right.
    for (int i = 0; i < 8; ++i) {
        self->qualifiers[static_cast<size_t>(i)] =
            MakeSlot(screen, "Quarter" + std::to_string(i), kQuarterAt[i]);
    }
    for (int i = 0; i < 4; ++i) {
        self->semiFinalist[static_cast<size_t>(i)] =
            MakeSlot(screen, "Semi" + std::to_string(i), kSemiAt[i]);
    }
    for (int i = 0; i < 2; ++i) {
        self->Finalist[static_cast<size_t>(i)] =
            MakeSlot(screen, "Final" + std::to_string(i), kFinalAt[i]);
    }
    HomeScreens::Text(screen, "Versus", "VS", 30.0f, {0.5f, 0.5f}, {0.0f, 5.0f}, {80.0f, 40.0f});

    // The winner over the final (once there is one), a gold ribbon when it is the user.
    Slot winner = MakeSlot(screen, "Winner", {0.0f, 128.0f});
    self->Winner = winner.image;
    self->WinnerLabel = winner.label;
    self->WinnerLabel->color = HomeScreens::kGold;
    // The flag's parent is the whole box, so switching that object on or off takes the flag, the
    // name and the caption with it.
    UiRect* winnerBox = winner.image->transform().parent()->gameObject()->GetComponent<UiRect>();
    HomeScreens::Words(winnerBox, "WinnerCaption", "WINNER", 18.0f, {0.5f, 1.0f}, {0.0f, 14.0f},
                       {200.0f, 26.0f});
    self->winnerBox_ = winnerBox->gameObject();
    self->winnerBox_->SetActive(false);
    UiRect* ribbon = UiRect::Create("fireworks", screen);
    ribbon->Place({0.5f, 0.5f}, {0.0f, -150.0f}, {360.0f, 56.0f});
    ribbon->pivot = {0.5f, 0.5f};
    MatchScreens::Image(ribbon, "button_orange", 20.0f)->raycastTarget = false;
    HomeScreens::Text(ribbon, "Champions", "WORLD CHAMPIONS", 28.0f, {0.5f, 0.5f}, {0.0f, 0.0f},
                      {340.0f, 44.0f});
    self->fireworks = ribbon->gameObject();
    self->fireworks->SetActive(false);

    UiButton* back =
        HomeScreens::WideButton(screen, "Back", "button_grey", "icon_back", "BACK", {0.5f, 0.0f},
                                {-330.0f, 60.0f}, {200.0f, 62.0f}, 26.0f);
    back->cancelButton = true;
    back->onClick.AddListener([self] { self->backBtn(); });
    UiButton* next = HomeScreens::WideButton(screen, "Next", "button_green", "icon_play", "NEXT",
                                             {0.5f, 0.0f}, {330.0f, 60.0f}, {200.0f, 62.0f}, 26.0f);
    next->defaultFocus = true;
    next->onClick.AddListener([self] { self->nextButtonClicked(); });
    self->nextBtn = next->gameObject();
}

// `slot.team` keeps the stored name, not the display name, because PlayAgainst compares it with
// team1Name and passes it on as the opponent.
void wcKnockOutStage::Show(Slot& slot, const std::string& team) {
    if (slot.label) slot.label->SetText(ControllerScript::displayName(team));
    slot.team = team;
    MatchEndFlow::SetFlag(slot.image, team);
}

void wcKnockOutStage::Update() {
    HomeScreens::KeepInView(*gameObject());
}

// Fills the bracket from the saved progress. The stages add up: with wcknockoutMatch at 2 the
// quarter-finals, semi-finals and final are all filled, and at 3 the winner as well.
void wcKnockOutStage::Start() {
    const std::string user = WorldCupFlow::UserTeam();
    GC::wcLoadWinningTeam();
    // nextButtonClicked opens the loss dialog unless the saved winner is the user's team, so
    // without this a name left from earlier would block the quarter-final.
    if (GC::wcknockoutMatch == 0) {
        // The knockouts begin: the user is the one still in.
        GC::winningTeamName = user;
        GC::wcSaveWinningTeam();
    }
    GC::wcLoadtournamentStaticVariablesValue();
    // Opened without a group table shown in this run, the qualifiers come from the tables.
    if (G::a1.empty() && G::b1.empty() && G::c1.empty() && G::d1.empty()) {
        G::ComputeQualifiers(user);
    }

    // Entries 0 and 1 are the user's quarter-final, a1 against b1; nextButtonClicked depends on
    // that order.
    wcQualifiedTeam = {G::a1, G::b1, G::c1, G::d1, G::a2, G::b2, G::c2, G::d2};
    for (size_t i = 0; i < qualifiers.size(); ++i) Show(qualifiers[i], wcQualifiedTeam[i]);
    wcSemifinalTeam = {G::a1, G::b2, G::d1, G::c2};
    // Only provisional: PlayAgainst sets team2 again from the actual opponent when that team has a
    // number.
    if (const int j = NumberWithin(G::b2, 8); j >= 0) ControllerScript::team2 = j;

    if (GC::wcknockoutMatch >= 1) {
        // Display order: the user's semi-final, a1 against d1, has to be in slots 0 and 1.
        wcSemifinalPlayers = {G::a1, G::d1, G::b2, G::c2};
        for (size_t i = 0; i < semiFinalist.size(); ++i)
            Show(semiFinalist[i], wcSemifinalPlayers[i]);
        GC::OpponentPlayerName = G::d1;
        GC::wcLoadtournamentStaticVariablesValue();
        AppendUpTo(GC::wcSFTeams, 4, wcSemifinalTeam.data(), wcSemifinalPlayers.data());
        GC::wcSavetournamentStaticVariablesValue();
    }
    if (GC::wcknockoutMatch >= 2) {
        wcfinalTeam[0] = GC::winningTeamName;
        // If the saved winner is not the user, the left finalist is d1, the user's semi-final
        // opponent. The right one is c2 in either case.
        wcfinalPlayers[0] = GC::winningTeamName == user ? G::a1 : G::d1;
        wcfinalTeam[1] = wcfinalPlayers[1] = G::c2;
        GC::OpponentPlayerName = G::c2;
        for (size_t i = 0; i < Finalist.size(); ++i) Show(Finalist[i], wcfinalPlayers[i]);
        GC::wcLoadtournamentStaticVariablesValue();
        AppendUpTo(GC::wcFinalTeams, 2, wcfinalTeam.data(), wcfinalPlayers.data());
        // The finalists as first set up.
        for (size_t i = 0; i < Finalist.size() && i < GC::wcFinalTeams.size(); ++i) {
            // The stored records override the names worked out above. AppendUpTo leaves existing
            // records alone, so the finalists stay the same on later visits even if the group
            // qualifiers have changed. A record without a PlayerName gives an empty slot.
            wcfinalPlayers[i] = GC::wcFinalTeams[i].PlayerName.value_or("");
            Show(Finalist[i], wcfinalPlayers[i]);
        }
        if (const int i = NumberWithin(G::c2, 9); i >= 0) ControllerScript::team2 = i;
        GC::wcSavetournamentStaticVariablesValue();
    }
    if (GC::wcknockoutMatch == 3) {
        const bool won = GC::winningTeamName == user;
        // When the user did not win, the winner is taken to be the right-hand finalist. Its label
        // text is copied as it is, since Show has already turned it into a display name.
        MatchEndFlow::SetFlag(Winner, won ? GC::winningTeamName : Finalist[1].team);
        if (WinnerLabel) {
            WinnerLabel->SetText(won ? ControllerScript::displayName(GC::winningTeamName)
                                 : Finalist[1].label ? Finalist[1].label->text
                                                     : "");
        }
        MatchEndFlow::Show(fireworks, won);
        MatchEndFlow::Show(winnerBox_, true);
    }
}

// An empty opponent slot also leads to the loss dialog. Either way this screen is destroyed once
// the next one has been opened.
void wcKnockOutStage::PlayAgainst(const Slot& own, const Slot& opponent) {
    if (own.team == ControllerScript::team1Name && !opponent.team.empty()) {
        GC::tournamentOppenentTeam = opponent.team;
        ControllerScript::team2Name = opponent.team;
        // The number goes with the name, whatever stage set it last.
        if (const int n = WorldCupFlow::TeamNumberOf(opponent.team); n >= 0) {
            ControllerScript::team2 = n;
        }
        TL_OPEN_SCREEN(versusMenu);
    } else {
        TL_OPEN_SCREEN(wcLossMenu);
    }
    GameObject::Destroy(gameObject());
}

void wcKnockOutStage::nextButtonClicked() {
    if (GC::winningTeamName != ControllerScript::team1Name) {
        // Unlike PlayAgainst, this leaves the bracket open beneath the dialog.
        TL_OPEN_SCREEN(wcLossMenu);
        return;
    }
    // The mode is the same for all three rounds; here it is wcknockoutMatch that tells them apart.
    GameModeManager::mode = GameModeManager::GameMode::QUARTERFINAL;
    MenuManager::state = MenuState::WCKNOCKOUTS;
    // The count picks the pair: 0 the quarter-final, 1 the semi-final, 2 the final. Any other
    // value, such as 3 after the final, goes on to the reset question.
    switch (GC::wcknockoutMatch) {
        case 0:
            PlayAgainst(qualifiers[0], qualifiers[1]);
            return;
        case 1:
            PlayAgainst(semiFinalist[0], semiFinalist[1]);
            return;
        case 2:
            PlayAgainst(Finalist[0], Finalist[1]);
            return;
        default:
            break;
    }
    // One question at a time. A dialog already waiting to be destroyed does not count, so the user
    // can ask again straight after dismissing it.
    if (GameObject* up = question_.get(); up && !up->isDestroyPending()) return;
    // The confirm event is shared by all alert dialogs. A listener left from a question that was
    // dismissed would otherwise run as well when the new one is confirmed.
    DropHandler();
    const AlertDialogManager::Question q = AlertDialogManager::Ask(
        kResetQuestion, true, [this] { AlertDialogConfirmedButtonClicked(); });
    handler_ = q.handler;
    question_ = q.dialog;
}

// RefreshHeader comes last so that it runs on the values the reset leaves behind.
void wcKnockOutStage::AlertDialogConfirmedButtonClicked() {
    DropHandler();
    MenuManager::state = MenuState::MAIN_MENU;
    ControllerScript::LoadMainMenuScene();
    GC::wcQuitAndResetStaticVariables();
    HeaderMenuListener::RefreshHeader();
}

void wcKnockOutStage::backBtn() {
    MenuManager::state = MenuState::WORLDCUP_MENU;
    MatchEndFlow::Show(fireworks, false);
    HomeScreens::HandOver(TL_OPEN_SCREEN(WorldcupMenu), gameObject());
}

// A handler of 0 means none is held, so repeated calls do no harm.
void wcKnockOutStage::DropHandler() {
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = 0;
}

// The listener captures `this`, and the event outlives the screen; a later confirmation would
// otherwise call into a destroyed object.
void wcKnockOutStage::OnDestroy() {
    DropHandler();
}

}  // namespace tl
