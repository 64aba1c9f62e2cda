// SelectEnemyPlayerScript: the versus screen.
//
//   layout       the template: two team cards facing across the footballers, the mode badge,
//                the match length, the price and region rows, back and start
//   set-up       what the screen settles for each mode when it opens
//   opponent     showing an opponent, the roulette, prices
//   buttons      browse, regions, buying, match length, leaving
#include "competitions/SelectEnemyPlayerScript.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "competitions/CoreLevels.h"
#include "competitions/EnemyInstantiationScript.h"
#include "competitions/FigureStand.h"
#include "competitions/FlagScript.h"
#include "competitions/ModeSelection.h"
#include "competitions/TeamFigures.h"
#include "economy/GameConstants.h"
#include "economy/InsufficientAmountDialogListener.h"
#include "economy/itemsPriceMenu.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MainMenuListener.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiService.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GameMode = GameModeManager::GameMode;
using L = VersusLayout;

constexpr float kCardX = 420.0f;  // card centres from the middle
constexpr float kCardTop = 96.0f;
constexpr glm::vec2 kCardSize{400.0f, 370.0f};
constexpr float kRowTop = 480.0f;  // the rows under the cards
constexpr glm::vec2 kRowSize{400.0f, 124.0f};
constexpr glm::vec2 kFlagSize{256.0f, 160.0f};
constexpr glm::vec2 kFigureSpot{180.0f, 390.0f};
constexpr float kFigureX = 100.0f;
constexpr float kFigureBottom = 110.0f;
constexpr float kFigureTurn = 28.0f;  // degrees each footballer turns towards the other

const auto& TopTeams() {
    return ControllerScript::getArrayOfTopInternationalTeams;
}

// The name a number has in the top international list ("" outside it), without the
// side effects of the mode's lookup.
std::string_view TopTeam(int n) {
    if (n < 0 || n >= static_cast<int>(TopTeams().size())) return {};
    return TopTeams()[static_cast<size_t>(n)];
}

constexpr std::string_view kLeagueRegion = "League";

// Teams of a region key; 0 for anything else.
int RegionSize(std::string_view region) {
    size_t n = 0;
    if (region == GameConstants::kAmericaKey) n = ControllerScript::AmericanTeams.size();
    if (region == GameConstants::kAfricaKey) n = ControllerScript::AfricanTeams.size();
    if (region == GameConstants::kAsiaKey) n = ControllerScript::AsianTeams.size();
    if (region == GameConstants::kOceaniaKey) n = ControllerScript::OceanicTeams.size();
    if (region == GameConstants::kEuropeKey) n = ControllerScript::EuropianTeams.size();
    if (region == kLeagueRegion) n = ControllerScript::LeagueTeams.size();
    return static_cast<int>(n);
}

std::string RegionCaption(std::string_view region) {
    return "Region: " + std::string(region);
}

void SetText(UiText* label, const std::string& text) {
    if (label) label->SetText(text);
}

void Show(GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

GameObject* Badge(UiRect* root, const char* name, const char* sprite, const char* text) {
    UiRect* rect = UiRect::Create(name, root);
    rect->Place({0.5f, 1.0f}, {0.0f, -kCardTop}, {280.0f, 46.0f});
    MatchScreens::Image(rect, sprite, 20.0f)->raycastTarget = false;
    UiText* label = L::Text(rect, "Text", text, 24.0f, {0.0f, 0.0f}, {260.0f, 46.0f});
    label->fontStyle = FontStyle::BOLD;
    rect->gameObject()->SetActive(false);  // ModeSelection shows the mode's own
    return rect->gameObject();
}

}  // namespace

// ---- layout ---------------------------------------------------------------------------------

void SelectEnemyPlayerScript::Build(GameObject& root) {
    UiRect* screen = L::Screen(root);
    auto* self = root.AddComponent<SelectEnemyPlayerScript>();

    // The mode badge and the "VS" between the two sides.
    auto* badges = root.AddComponent<ModeSelection>();
    badges->quickMode = Badge(screen, "QuickMode", "button_green", "QUICK MATCH");
    badges->tournamentMode = Badge(screen, "TournamentMode", "button_purple", "TOURNAMENT");
    badges->worldCupMode = Badge(screen, "WorldCupMode", "button_orange", "WORLD CUP");
    UiText* vs = L::Text(screen, "Versus", "VS", 76.0f, {0.0f, -150.0f}, {200.0f, 86.0f});
    vs->fontStyle = FontStyle::BOLD;
    vs->color = L::kGold;
    vs->outlineWidth = 3.0f;
    vs->shadowOffset = {3.0f, -3.0f};

    // The user's side on the left...
    UiRect* own = L::Card(screen, "OwnCard", -kCardX, kCardTop, kCardSize);
    L::Text(own, "Caption", "YOUR TEAM", 18.0f, {0.0f, -12.0f}, {360.0f, 26.0f})->color = L::kSoft;
    self->ownFlag = L::Flag(own, "OwnFlag", {0.0f, -42.0f}, kFlagSize);
    self->ownTeamName = L::Text(own, "OwnTeamName", "", 34.0f, {0.0f, -218.0f}, {370.0f, 46.0f});
    self->ownTeamName->fontStyle = FontStyle::BOLD;
    self->Speed = L::Bar(own, "Speed", "Strength", -278.0f, "bar_sprint");
    self->ownTeamSkills = L::Bar(own, "OwnTeamSkills", "Skill", -318.0f, "bar_sprint");

    // ...the opponent on the right, browsed with the arrows beside its flag.
    UiRect* opp = L::Card(screen, "OpponentCard", kCardX, kCardTop, kCardSize);
    L::Text(opp, "Caption", "OPPONENT", 18.0f, {0.0f, -12.0f}, {360.0f, 26.0f})->color = L::kSoft;
    self->opponentFlag = L::Flag(opp, "OpponentFlag", {0.0f, -42.0f}, kFlagSize);
    self->opponentTeamName =
        L::Text(opp, "OpponentTeamName", "", 34.0f, {0.0f, -218.0f}, {370.0f, 46.0f});
    self->opponentTeamName->fontStyle = FontStyle::BOLD;
    self->SpeedOpponent = L::Bar(opp, "SpeedOpponent", "Strength", -278.0f, "bar_power");
    self->opponentTeamSkills = L::Bar(opp, "OpponentTeamSkills", "Skill", -318.0f, "bar_power");

    // Match length under the user's card.
    UiRect* length = L::Card(screen, "MatchLength", -kCardX, kRowTop, kRowSize);
    L::Text(length, "Caption", "MATCH LENGTH", 20.0f, {0.0f, -12.0f}, {360.0f, 28.0f})->color =
        L::kSoft;
    L::Round(length, "DecreaseTime", "round_blue", "\u2212", {0.5f, 1.0f}, {-96.0f, -78.0f}, 56.0f,
             [self] { self->decreaseTime(); });
    L::Round(length, "IncreaseTime", "round_blue", "+", {0.5f, 1.0f}, {96.0f, -78.0f}, 56.0f,
             [self] { self->increaseTime(); });
    self->timeLabel = L::Text(length, "TimeLabel", "", 42.0f, {0.0f, -52.0f}, {110.0f, 52.0f});
    self->timeLabel->fontStyle = FontStyle::BOLD;
    self->timeLabel->color = L::kGold;
    L::Text(length, "TimeScale", "1 short \u2013 6 long", 16.0f, {0.0f, -100.0f}, {200.0f, 20.0f})
        ->color = L::kSoft;

    // Price and regions under the opponent's card (quick matches and shootouts only).
    UiRect* row = L::Card(screen, "PriceRow", kCardX, kRowTop, kRowSize);
    self->priceRow = row->gameObject();
    self->playerPriceLabel = L::Text(row, "PlayerPriceLabel", "", 24.0f, {-62.0f, -12.0f},
                                     {250.0f, 48.0f}, UiTextAnchor::MIDDLE_LEFT);
    self->playerPriceLabel->fontStyle = FontStyle::BOLD;
    self->playerPriceLabel->color = L::kGold;
    self->buyButton = MatchScreens::Button(row, "Buy", "button_orange", "BUY", {128.0f, 66.0f},
                                           [self] { self->buyButtonClicked(); }, {124.0f, 48.0f})
                          ->gameObject();

    UiRect* browse = UiRect::Create("Browse", screen);
    browse->Stretch();
    self->browseButtons = browse->gameObject();
    // Up and down beside the opponent's flag, the region row at the foot of the price row.
    UiRect* arrows = UiRect::Create("Arrows", browse);
    arrows->Place({0.5f, 1.0f}, {kCardX, -kCardTop}, kCardSize);
    arrows->pivot = {0.5f, 1.0f};
    L::Round(arrows, "ButtonUp", "round_blue", "\u25B2", {0.5f, 1.0f}, {170.0f, -90.0f}, 50.0f,
             [self] { self->buttonUpClicked(); });
    L::Round(arrows, "ButtonDown", "round_blue", "\u25BC", {0.5f, 1.0f}, {170.0f, -166.0f}, 50.0f,
             [self] { self->buttonDownClicked(); });
    UiRect* regions = UiRect::Create("Regions", browse);
    regions->Place({0.5f, 1.0f}, {kCardX, -kRowTop}, kRowSize);
    regions->pivot = {0.5f, 1.0f};
    L::Round(regions, "ChangeTeamDown", "round_grey", "\u25C0", {0.5f, 0.0f}, {-150.0f, 36.0f},
             46.0f, [self] { self->ChangeTeamDown(); });
    L::Round(regions, "ChangeTeamUp", "round_grey", "\u25B6", {0.5f, 0.0f}, {150.0f, 36.0f},
             46.0f, [self] { self->ChangeTeamUp(); });
    UiButton* regionButton =
        MatchScreens::Button(regions, "ChangeRegion", "button_blue", "", {0.0f, 12.0f},
                             [self] { self->changeRegion(); }, {214.0f, 48.0f});
    self->currentRegion = regionButton->gameObject()->GetComponentInChildren<UiText>(true);
    self->currentRegion->bestFit = true;
    self->currentRegion->minFontSize = 14.0f;

    // A career level's statement, over the foot of the screen.
    self->levelInstructions =
        L::Text(screen, "LevelInstructions", "", 20.0f, {0.0f, -632.0f}, {380.0f, 60.0f});
    self->levelInstructions->wrap = true;

    UiRect* foot = UiRect::Create("Foot", screen);
    foot->Stretch();
    UiButton* back = MatchScreens::Button(foot, "Back", "button_grey", "BACK", {-kCardX, 24.0f},
                                          [self] { self->backButtonClicked(); }, {240.0f, 64.0f});
    back->cancelButton = true;
    self->nextButton =
        MatchScreens::Button(foot, "Start", "button_green", "START", {kCardX, 24.0f},
                             [self] { self->startMatchButtonClicked(); }, {240.0f, 64.0f});
    self->nextButton->defaultFocus = true;

    // Where the two footballers stand, facing each other across the middle.
    L::Spot(screen, "OwnFigureSpot", -kFigureX, kFigureBottom, kFigureSpot);
    L::Spot(screen, "OpponentFigureSpot", kFigureX, kFigureBottom, kFigureSpot);
}

// ---- set-up ---------------------------------------------------------------------------------

void SelectEnemyPlayerScript::Awake() {
    const GameMode mode = GameModeManager::mode;
    if (opponentTeamName) opponentTeamName->color = L::kYellow;
    versusMenu = gameObject();
    GameConstants::loadMySelectedTeam();
    SetText(levelInstructions, "");
    MenuManager::state = MenuState::VERSUS_MENU;

    // The two footballers, in front of the menu camera.
    auto spot = [this](const char* name) -> UiRect* {
        for (UiRect* r : gameObject()->GetComponentsInChildren<UiRect>(true)) {
            if (r->gameObject()->name() == name) return r;
        }
        return nullptr;
    };
    FigureStand* ownStand = FigureStand::Create("OwnFigure", spot("OwnFigureSpot"),
                                                180.0f - kFigureTurn);
    GameObject* own = GameObject::Create("Figure", &ownStand->transform());
    TeamFigures::Build(*own, ControllerScript::team1Name, false);
    TeamFigures::PlayIdle(*own);
    ownFigure = ownStand->gameObject();
    FigureStand* oppStand = FigureStand::Create("OpponentFigure", spot("OpponentFigureSpot"),
                                                180.0f + kFigureTurn);
    opponentFigure = oppStand->gameObject();
    GameObject* holder = GameObject::Create("EnemyHolder", &oppStand->transform());
    enemyFigure = holder->AddComponent<EnemyInstantiationScript>();

    switch (mode) {
        case GameMode::QUICK_MATCH:
        case GameMode::PENALTY:
            InstantiateEnemy();  // starts the roulette
            break;
        case GameMode::WORLDMAP:
            // Level n is played against number n of the top international list.
            playerNum = ControllerScript::team2;
            if (const CoreLevels::Level* level = CoreLevels::LevelAt(ControllerScript::team2)) {
                SetText(levelInstructions, level->statement);
            }
            if (InstantiateMenuManager::mInstance) {
                InstantiateMenuManager::mInstance->ModeAnalytics("WorldMap", "LevelStarted");
            }
            InstantiateEnemy();
            break;
        case GameMode::WORLDCUP:
        case GameMode::QUARTERFINAL:
            // The World Cup screens chose the opponent; it is shown as they left it.
            playerNum = ControllerScript::team2;
            ShowOpponentName(ControllerScript::team2Name);
            ShowBars();
            break;
        case GameMode::SUDDEN_DEATH:
            playerNum = ControllerScript::team2;
            InstantiateEnemy();
            break;
        default:
            // The league (and any other mode) set team2 and team2Name on its own screen:
            // the opponent is shown, nothing of it changes.
            ShowOpponentName(ControllerScript::team2Name);
            ShowBars();
            break;
    }

    ShowOwnTeam();
    ShowMatchLength();
    GameConstants::TeamMenu = true;  // the kit screen's back comes here

    const bool browsing = OffersBrowsing();
    Show(browseButtons, browsing);
    Show(priceRow, browsing);
    if (browsing) SetText(currentRegion, RegionCaption(GameConstants::selectedContinent));
    if (browsing && !rouletteRunning_) updateEnemyPrice();
}

void SelectEnemyPlayerScript::OnDestroy() {
    // The footballers hang from the menu camera, outside this screen's tree.
    GameObject::Destroy(ownFigure.get());
    GameObject::Destroy(opponentFigure.get());
}

bool SelectEnemyPlayerScript::OffersBrowsing() const {
    const GameMode mode = GameModeManager::mode;
    return mode == GameMode::QUICK_MATCH || mode == GameMode::PENALTY;
}

void SelectEnemyPlayerScript::ShowOwnTeam() {
    const std::string team = GameConstants::loadMySelectedTeam();
    if (ownTeamName) {
        ownTeamName->SetText(ControllerScript::displayName(team));
        ownTeamName->color = L::kYellow;
    }
    L::ShowFlag(ownFlag, team);
}

void SelectEnemyPlayerScript::ShowBars() {
    // The user's values as stored (the gym may have raised them since they were read).
    GameConstants::getSpeed();
    GameConstants::getAttack();
    GameConstants::getKick();
    GameConstants::getPerformance();
    // The opponents' strength follows the user's wins (what every lookup sets too), also
    // in the modes that show their opponent without one.
    ControllerScript::setDifficultyLevel();
    const float enemy = GameConstants::ENEMY_DEFENCE_VALUE + GameConstants::ENEMY_ATTACK_VALUE +
                        GameConstants::ENEMY_SPEED_VALUE;
    Speed.Show((GameConstants::PLAYER_KICK_VALUE + GameConstants::PLAYER_ATTACK_VALUE +
                GameConstants::PLAYER_SPEED_VALUE) /
               300.0f);
    SpeedOpponent.Show(enemy / 300.0f);
    ownTeamSkills.Show(GameConstants::PLAYER_PERFORMANCE_VALUE);
    opponentTeamSkills.Show(enemy / 100.0f / 3.0f);
}

void SelectEnemyPlayerScript::ShowMatchLength() {
    // From the store, never from the label.
    SetText(timeLabel, std::to_string(ControllerScript::getGamePlayTimeFactor()));
}

// ---- opponent -------------------------------------------------------------------------------

std::string SelectEnemyPlayerScript::LookUpOpponent() {
    const std::string kept = ControllerScript::team2Name;
    std::string name = ControllerScript::getTeamNameInt(playerNum);
    // The user's own number (0) is swapped for a random team, which may be the user's: the
    // swap is drawn again rather than landing on the user.
    for (int tries = 0; tries < 16 && !name.empty() && name == ControllerScript::team1Name &&
                        playerNum == ControllerScript::team1;
         ++tries) {
        name = ControllerScript::getTeamNameInt(playerNum);
    }
    if (name.empty()) {
        // A mode without a table (sudden death, the daily challenge) keeps the opponent its
        // own screen chose.
        ControllerScript::team2Name = kept;
        return kept;
    }
    return name;
}

void SelectEnemyPlayerScript::ShowOpponentName(const std::string& team) {
    shownTeam_ = team;
    SetText(opponentTeamName, ControllerScript::displayName(team));
    L::ShowFlag(opponentFlag, team);
    if (EnemyInstantiationScript* figure = enemyFigure.get()) {
        figure->gameObject()->SetActive(!team.empty());
        if (!team.empty()) figure->ShowTeam(team);
    }
    if (FlagScript* flags = FlagScript::share) flags->updateFlags();
}

void SelectEnemyPlayerScript::InstantiateEnemy() {
    const GameMode mode = GameModeManager::mode;
    if ((mode == GameMode::QUICK_MATCH || mode == GameMode::DAILY_CHALLENGE ||
         mode == GameMode::PENALTY) &&
        !rouletteDone_) {
        // The draw is revealed once; later showings (browsing) show the chosen team.
        randomQuickSelection();
        ShowBars();
        return;
    }
    if (rouletteRunning_) return;
    ShowOpponentName(LookUpOpponent());
    ShowBars();
    if (nextButton) Show(nextButton->gameObject(), true);
    if (OffersBrowsing()) updateEnemyPrice();
}

bool SelectEnemyPlayerScript::isOwned(int n) {
    return GameConstants::isItemUnlocked(GameConstants::opponentKey(n));
}

bool SelectEnemyPlayerScript::isForSale(int n) {
    return n >= 0 && n < static_cast<int>(itemsPriceMenu::unlockEnemyPrice.size());
}

void SelectEnemyPlayerScript::updateEnemyPrice() {
    // Only numbers with a price can be bought, and a bought opponent is never charged again.
    const bool forSale = isForSale(playerNum);
    const bool owned = forSale && isOwned(playerNum);
    playerPrice = forSale && !owned ? itemsPriceMenu::unlockEnemyPrice[playerNum] : 0;
    std::string text;
    if (!forSale) {
        text = "Not for sale";
    } else if (owned) {
        text = "Owned";
    } else if (playerPrice == 0) {
        text = "Price: free";
    } else {
        text = "Price: " + std::to_string(playerPrice) + " coins";
    }
    SetText(playerPriceLabel, text);
    Show(buyButton, forSale && !owned);
}

void SelectEnemyPlayerScript::updateTeam() {
    // The name is already the shown one (a second lookup of number 0 would draw anew).
    ControllerScript::team2 = playerNum;
    if (!shownTeam_.empty()) ControllerScript::team2Name = shownTeam_;
}

void SelectEnemyPlayerScript::SetButtonsTakePresses(bool on) {
    if (nextButton) nextButton->interactable = on;
    // Browsing or buying mid-roulette would act on a team about to be replaced.
    for (GameObject* group : {browseButtons, buyButton}) {
        if (!group) continue;
        for (UiButton* b : group->GetComponentsInChildren<UiButton>(true)) b->interactable = on;
    }
}

void SelectEnemyPlayerScript::randomQuickSelection() {
    if (rouletteRunning_) return;  // one roulette at a time
    rouletteRunning_ = true;
    SetButtonsTakePresses(false);
    SetText(opponentTeamName, "???");
    SetText(playerPriceLabel, "");
    Show(buyButton, false);
    if (EnemyInstantiationScript* figure = enemyFigure.get()) {
        figure->gameObject()->SetActive(false);  // no clue before the draw is shown
    }
    RouletteStep(0);
}

void SelectEnemyPlayerScript::RouletteStep(int step) {
    if (step < kRouletteFlags) {
        // A preview flag: never the user's own, and the match's opponent stays untouched.
        int n = Random::Range(kRouletteFirst, kRouletteEnd);
        for (int tries = 0; tries < 16 && TopTeam(n) == ControllerScript::team1Name; ++tries) {
            n = Random::Range(kRouletteFirst, kRouletteEnd);
        }
        L::ShowFlag(opponentFlag, std::string(TopTeam(n)));
        if (opponentFlag) {
            GameObject* flag = opponentFlag->gameObject();
            // From half size back to the flag's own (a tween cut short by the next flag must
            // not leave the next one smaller).
            Tween::Scale(flag, Vec3(1.0f), kRouletteTween)
                .From(Vec3(0.5f))
                .IgnoreTimeScale();
        }
        Invoke(kRouletteStep, [this, step] { RouletteStep(step + 1); });
        return;
    }
    if (step == kRouletteFlags) {
        Invoke(kRouletteStep, [this, step] { RouletteStep(step + 1); });
        return;
    }
    FinishRoulette();
}

void SelectEnemyPlayerScript::FinishRoulette() {
    // The main menu's draw; one that is no opponent (the user's own team, a number outside
    // the list) is drawn again the main menu's way.
    int drawn = MainMenuListener::randomOpponent;
    if (drawn < 1 || TopTeam(drawn).empty() || TopTeam(drawn) == ControllerScript::team1Name) {
        Log::Debug("SelectEnemyPlayerScript: the draw " + std::to_string(drawn) +
                   " is no opponent; drawing again");
        drawn = ControllerScript::drawQuickMatchOpponent();
    }
    playerNum = drawn;
    rouletteDone_ = true;
    rouletteRunning_ = false;
    ShowOpponentName(LookUpOpponent());
    if (opponentFlag) {
        Tween::Scale(opponentFlag->gameObject(), Vec3(1.0f), kRouletteTween).IgnoreTimeScale();
    }
    ShowBars();
    SetButtonsTakePresses(true);
    if (nextButton) Show(nextButton->gameObject(), true);
    if (OffersBrowsing()) updateEnemyPrice();
    // Start could not hold the keys' focus while it waited; it takes it now.
    if (UiService* ui = UiService::Current()) ui->navigator().Focus(nextButton);
}

// ---- buttons --------------------------------------------------------------------------------

template <typename Step>
void SelectEnemyPlayerScript::Browse(Step step) {
    if (rouletteRunning_ || !OffersBrowsing()) return;
    step();
    // The user's own team is passed over, as it could never be the opponent.
    for (int tries = 0; tries < 16 && TopTeam(playerNum) == ControllerScript::team1Name; ++tries) {
        step();
    }
    InstantiateEnemy();
}

void SelectEnemyPlayerScript::buttonUpClicked() {
    Browse([this] { playerNum = playerNum < 2 ? 8 : playerNum - 1; });
}

void SelectEnemyPlayerScript::buttonDownClicked() {
    Browse([this] { playerNum = playerNum > 7 ? 1 : playerNum + 1; });
}

void SelectEnemyPlayerScript::changeRegion() {
    if (rouletteRunning_ || !OffersBrowsing()) return;
    if (region < 1 || region > kRegions) region = 1;
    const char* key = kRegionCycle[region - 1];
    region = region % kRegions + 1;
    // The region browse reads the region from the settings holder.
    GameConstants::selectedContinent = key;
    SetText(currentRegion, RegionCaption(key));
    opponentTeamNumber = 1;
    playerNum = 1;
    if (TopTeam(playerNum) == ControllerScript::team1Name) opponentTeamNumber = playerNum = 2;
    InstantiateEnemy();
}

void SelectEnemyPlayerScript::ChangeTeamUp() {
    const int limit = RegionSize(GameConstants::selectedContinent);
    if (limit > 0) regionTeamLimit = limit;
    if (regionTeamLimit <= 0) return;
    Browse([this] {
        opponentTeamNumber =
            opponentTeamNumber >= regionTeamLimit - 1 ? 0 : opponentTeamNumber + 1;
        playerNum = opponentTeamNumber;
    });
}

void SelectEnemyPlayerScript::ChangeTeamDown() {
    const int limit = RegionSize(GameConstants::selectedContinent);
    if (limit > 0) regionTeamLimit = limit;
    if (regionTeamLimit <= 0) return;
    Browse([this] {
        opponentTeamNumber = opponentTeamNumber <= 1 ? regionTeamLimit - 1 : opponentTeamNumber - 1;
        playerNum = opponentTeamNumber;
    });
}

void SelectEnemyPlayerScript::buyButtonClicked() {
    if (rouletteRunning_ || !isForSale(playerNum) || isOwned(playerNum)) {
        updateEnemyPrice();
        return;
    }
    const int price = itemsPriceMenu::unlockEnemyPrice[playerNum];
    const int coins = GameConstants::getCoins();
    if (coins < price) {
        GameConstants::neededCoins = price - coins;
        InsufficientAmountDialogListener::Open("InSufficient Coins");
        return;
    }
    if (GameConstants::spendCoins(price, {GameConstants::opponentKey(playerNum)})) {
        HeaderMenuListener::RefreshHeader();
    }
    updateEnemyPrice();
}

void SelectEnemyPlayerScript::increaseTime() {
    ControllerScript::increaseGamePlayTime();  // stored at once, 6 wraps to 1
    ShowMatchLength();
}

void SelectEnemyPlayerScript::decreaseTime() {
    ControllerScript::decreaseGamePlayTime();  // stored at once, 1 wraps to 6
    ShowMatchLength();
}

void SelectEnemyPlayerScript::startMatchButtonClicked() {
    if (rouletteRunning_) return;  // the opponent is not known yet
    if (OffersBrowsing()) {
        updateTeam();
        // Back here from the kit screen, the roulette stops on the team chosen now.
        if (!TopTeam(playerNum).empty() && playerNum >= 1) {
            MainMenuListener::randomOpponent = playerNum;
        }
    }
    GameConstants::TeamMenu = true;
    TL_OPEN_SCREEN(PlayerLineUpMenu3d);
    GameObject::Destroy(gameObject());
}

void SelectEnemyPlayerScript::backButtonClicked() {
    switch (GameModeManager::mode) {
        case GameMode::WORLDMAP:
        case GameMode::MAP:
            TL_OPEN_SCREEN(worldMap);
            break;
        case GameMode::WORLDCUP:
        case GameMode::QUARTERFINAL:
            MenuManager::state = MenuState::WORLDCUP_MENU;
            TL_OPEN_SCREEN(WorldcupMenu);
            break;
        case GameMode::SUDDEN_DEATH:
            TL_OPEN_SCREEN(suddenDeath);
            break;
        default:
            // Quick match, daily challenge, league, shootout, and any other mode: closing
            // alone would leave the bare stadium.
            MenuManager::state = MenuState::MAIN_MENU;
            TL_OPEN_SCREEN(mainMenu);
            break;
    }
    GameObject::Destroy(gameObject());
}

}  // namespace tl
