// PLayerListController: the line-up screen.
#include "competitions/PLayerListController.h"

#include <utility>

#include "competitions/FigureStand.h"
#include "competitions/TeamFigures.h"
#include "competitions/TeamLineUps.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using L = VersusLayout;

// Card centres sit this far left and right of the middle. With a card half-width of 200, the inner
// edges are 220 from the middle, which leaves room for the footballers.
constexpr float kCardX = 420.0f;
constexpr float kCardTop = 96.0f;
constexpr glm::vec2 kCardSize{400.0f, 524.0f};
constexpr glm::vec2 kFlagSize{192.0f, 120.0f};
constexpr glm::vec2 kFigureSpot{180.0f, 390.0f};
constexpr float kFigureX = 100.0f;
constexpr float kFigureBottom = 110.0f;
// In degrees, subtracted for the user's figure and added for the opponent's: the stands face 152
// and 208, mirrored about 180.
constexpr float kFigureTurn = 28.0f;
constexpr const char* kMatchScene = "Football_Match";  // what LoadGamePlayScene loads
constexpr const char* kPenaltyScene = "PenaltyScene";  // what LoadPenaltyScene loads

// The outfield slots, the same for every team; the keeper's slot comes from the table.
const std::vector<std::string> kOwnSlots = {
    "", "      2  Marsh",  "      3  Ortega", "      4  Lindgren", "      5  Okafor", "      6  Brandt",
    "      7  Castel", "      8  Duarte", "      9  Varga",    "      10 Moreau", "      14 Sato"};
// As in the list above, slot 0 is empty because LineUpText overwrites it with the team's own
// entry. Both lists must hold kLineUpSlots entries, counting that one.
const std::vector<std::string> kOpponentSlots = {
    "", "      2  Hale",   "      3  Novak", "      4  Ruiz",  "      5  Mensah", "      6  Keller",
    "      7  Rossi",  "      8  Park",  "      9  Ivanov", "      10 Costa",  "      14 Dubois"};

// Carries the widgets of one card from Card to Build, which copies them into the controller's own
// or opponent fields.
struct Side {
    UiText* name;
    UiImage* flag;
    UiImage* kit;
    PercentBar skill;
    UiText* lineUp;
};

// Builds one team card. The prefix goes in front of the object names, so "Own" gives "OwnCard",
// "OwnFlag", "OwnKit" and so on, while the sign of `x` also picks the bar sprite: -420 takes
// bar_sprint, 420 takes bar_power.
Side Card(UiRect* screen, const char* prefix, const char* caption, float x) {
    const std::string p(prefix);
    UiRect* card = L::Card(screen, (p + "Card").c_str(), x, kCardTop, kCardSize);
    L::Text(card, "Caption", caption, 18.0f, {0.0f, -12.0f}, {360.0f, 26.0f})->color = L::kSoft;
    Side s{};
    s.flag = L::Flag(card, (p + "Flag").c_str(), {-78.0f, -42.0f}, kFlagSize);
    UiRect* kit = UiRect::Create(p + "Kit", card);
    kit->Place({0.5f, 1.0f}, {112.0f, -38.0f}, {124.0f, 124.0f});
    s.kit = kit->gameObject()->AddComponent<UiImage>();
    s.kit->preserveAspect = true;
    s.kit->raycastTarget = false;
    s.name = L::Text(card, (p + "TeamName").c_str(), "", 30.0f, {0.0f, -178.0f}, {370.0f, 42.0f});
    s.name->fontStyle = FontStyle::BOLD;
    s.name->color = L::kYellow;
    s.skill = L::Bar(card, (p + "TeamSkills").c_str(), "Skill", -230.0f,
                     x < 0.0f ? "bar_sprint" : "bar_power");
    UiRect* list = UiRect::Create(p + "LineUp", card);
    list->Place({0.5f, 1.0f}, {-20.0f, -270.0f}, {300.0f, 244.0f});
    s.lineUp = list->gameObject()->AddComponent<UiText>();
    s.lineUp->fontSize = 19.0f;
    s.lineUp->alignment = UiTextAnchor::UPPER_LEFT;
    // Eleven lines in a box 244 high leave about 22 units each, so the text may shrink from 19
    // down to 12 to fit.
    s.lineUp->bestFit = true;
    s.lineUp->minFontSize = 12.0f;
    s.lineUp->shadowOffset = {1.0f, -1.0f};
    return s;
}

// Searches inactive objects too and returns the first match, or null when no rect has that name.
UiRect* FindRect(GameObject* root, const char* name) {
    for (UiRect* r : root->GetComponentsInChildren<UiRect>(true)) {
        if (r->gameObject()->name() == name) return r;
    }
    return nullptr;
}

// Looks the sprite up by the raw team name, not the display name, so the name must match the
// image's name under "Uniforms/".
void ShowKit(UiImage* kit, const std::string& team) {
    if (kit) kit->SetSprite(Resources::Find<ImageData>("Uniforms/" + team));
}

}  // namespace

// Creates the widgets and hands them to the controller. Awake finds the figure spots by name and
// fills these fields, so it depends on Build having finished.
void PLayerListController::Build(GameObject& root) {
    UiRect* screen = L::Screen(root);
    auto* self = root.AddComponent<PLayerListController>();
    // Each screen gets its own copies, because LineUpText writes into slot 0 and the shared lists
    // must stay unchanged.
    self->tempList = kOwnSlots;
    self->tempListOpponent = kOpponentSlots;

    UiText* title = L::Text(screen, "Title", "LINE-UPS", 40.0f, {0.0f, -98.0f}, {300.0f, 50.0f});
    title->fontStyle = FontStyle::BOLD;
    title->color = L::kGold;
    title->outlineWidth = 2.0f;

    Side own = Card(screen, "Own", "YOUR TEAM", -kCardX);
    self->ownTeamName = own.name;
    self->ownFlag = own.flag;
    self->ownKit = own.kit;
    self->ownTeamSkills = own.skill;
    self->ownLineUp = own.lineUp;
    Side opp = Card(screen, "Opponent", "OPPONENT", kCardX);
    self->opponentTeamName = opp.name;
    self->opponentFlag = opp.flag;
    self->opponentKit = opp.kit;
    self->opponentTeamSkills = opp.skill;
    self->opponentLineUp = opp.lineUp;

    UiRect* foot = UiRect::Create("Foot", screen);
    foot->Stretch();
    // The handlers hold a bare `self`. The buttons hang under the same root as the controller, so
    // they go when it goes.
    MatchScreens::Button(foot, "Back", "button_grey", "BACK", {-kCardX, 24.0f},
                         [self] { self->BackButtonClicked(); }, {240.0f, 64.0f})
        ->cancelButton = true;
    MatchScreens::Button(foot, "KickOff", "button_orange", "KICK OFF", {0.0f, 24.0f},
                         [self] { self->KickOff(); }, {220.0f, 64.0f});
    MatchScreens::Button(foot, "Next", "button_green", "NEXT", {kCardX, 24.0f},
                         [self] { self->NextButtonClicked(); }, {240.0f, 64.0f})
        ->defaultFocus = true;

    // Awake looks these two up by name; a rename here must be repeated there.
    L::Spot(screen, "OwnFigureSpot", -kFigureX, kFigureBottom, kFigureSpot);
    L::Spot(screen, "OpponentFigureSpot", kFigureX, kFigureBottom, kFigureSpot);
}

// Changes `slots` as well as returning the text. Slot 0 is replaced, not added to, so a second
// call with another team leaves no trace of the first. `ending` also follows the last slot.
std::string PLayerListController::LineUpText(std::vector<std::string>& slots,
                                             std::string_view team, std::string_view ending) {
    // Without this, an empty list would make the write to slot 0 run out of bounds.
    if (slots.empty()) slots.emplace_back();
    slots[0] = std::string(TeamLineUps::Entry(team));
    std::string text;
    for (const std::string& slot : slots) {
        text += slot;
        text += ending;
    }
    return text;
}

// Fills names, flags and bars and creates the footballers. The line-up texts and kits wait for
// Start.
void PLayerListController::Awake() {
    const std::string& team1 = ControllerScript::team1Name;
    const std::string& team2 = ControllerScript::team2Name;
    L::ShowFlag(ownFlag, team1);
    L::ShowFlag(opponentFlag, team2);
    if (ownTeamName) ownTeamName->SetText(ControllerScript::displayName(team1));
    if (opponentTeamName) opponentTeamName->SetText(ControllerScript::displayName(team2));

    // The footballers come out, and a moment later the screen counts the showing.
    FigureStand* ownStand = FigureStand::Create("OwnLineUpFigure",
                                                FindRect(gameObject(), "OwnFigureSpot"),
                                                180.0f - kFigureTurn);
    // The figure must be a direct child of its stand, since ShowFigures starts the idle animation
    // on the stand's children.
    TeamFigures::Build(*GameObject::Create("Figure", &ownStand->transform()), team1, false);
    ownFigure = ownStand->gameObject();
    FigureStand* oppStand = FigureStand::Create("OpponentLineUpFigure",
                                                FindRect(gameObject(), "OpponentFigureSpot"),
                                                180.0f + kFigureTurn);
    TeamFigures::Build(*GameObject::Create("Figure", &oppStand->transform()), team2, true);
    opponentFigure = oppStand->gameObject();
    ownStand->gameObject()->SetActive(false);
    oppStand->gameObject()->SetActive(false);
    // The inner Invoke is set up only once the figures are out, so kFiguresWait runs from their
    // appearance and not from Awake.
    Invoke(0.0f, [this] {
        ShowFigures();
        Invoke(kFiguresWait, [this] { ++value; });
    });

    // These two calls bring the user's performance and the opponent's strength up to date, so they
    // must come before the bars read them.
    GameConstants::getPerformance();
    ControllerScript::setDifficultyLevel();
    ownTeamSkills.Show(GameConstants::PLAYER_PERFORMANCE_VALUE);
    // The mean of three values as a fraction: 60, 75 and 45 sum to 180 and show as 0.6. The versus
    // screen's Skill bar uses the same formula, so the two screens agree.
    opponentTeamSkills.Show((GameConstants::ENEMY_ATTACK_VALUE + GameConstants::ENEMY_SPEED_VALUE +
                             GameConstants::ENEMY_DEFENCE_VALUE) /
                            100.0f / 3.0f);
}

// Runs from a delayed call, so each reference is checked again before its stand is switched on.
void PLayerListController::ShowFigures() {
    for (GameObject* stand : {ownFigure.get(), opponentFigure.get()}) {
        if (!stand) continue;
        stand->SetActive(true);
        for (Transform* child : stand->transform().children()) {
            TeamFigures::PlayIdle(*child->gameObject());
        }
    }
}

// The two endings differ: each of the opponent's lines carries a space before its line break.
void PLayerListController::Start() {
    const std::string& team1 = ControllerScript::team1Name;
    const std::string& team2 = ControllerScript::team2Name;
    if (ownLineUp) ownLineUp->SetText(LineUpText(tempList, team1, "\n"));
    if (opponentLineUp) opponentLineUp->SetText(LineUpText(tempListOpponent, team2, " \n"));
    ShowKit(ownKit, team1);
    ShowKit(opponentKit, team2);
    GameConstants::SettingButton = false;
}

// Leaving by any of the three buttons destroys this game object, so the figures are removed here
// once and not in each handler.
void PLayerListController::OnDestroy() {
    // The footballers hang from the menu camera, outside this screen's tree.
    GameObject::Destroy(ownFigure.get());
    GameObject::Destroy(opponentFigure.get());
}

void PLayerListController::NextButtonClicked() {
    GameConstants::TeamMenu = true;  // the kit screen leads on to the match and back here
    TL_OPEN_SCREEN(uniformSelection);
    GameObject::Destroy(gameObject());
}

void PLayerListController::KickOff() {
    // A shootout is played in its own scene, as from the kit screen.
    const bool penalty = GameModeManager::mode == GameModeManager::GameMode::PENALTY;
    // This name serves only the check and the warning. The loaders take no name, so the two
    // constants must stay in step with the scenes they load.
    const char* scene = penalty ? kPenaltyScene : kMatchScene;
    if (!SceneManager::IsRegistered(scene)) {
        // Nothing would load: the screen stays rather than leave the bare stadium.
        Log::Warning(std::string("PLayerListController: no scene ") + scene + " in this build");
        return;
    }
    if (penalty) {
        ControllerScript::LoadPenaltyScene();
    } else {
        ControllerScript::LoadGamePlayScene();
    }
    // Reached only after a load was requested; the early return above leaves Back and Next usable.
    GameObject::Destroy(gameObject());
}

// For quick matches and shootouts the versus screen runs its roulette again, starting from the
// number its Start button stored in MainMenuListener::randomOpponent.
void PLayerListController::BackButtonClicked() {
    TL_OPEN_SCREEN(versusMenu);
    GameObject::Destroy(gameObject());
}

}  // namespace tl
