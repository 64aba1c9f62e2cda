// SuddenDeath: the series screen, the end-of-match screen and the final dialog.
#include "competitions/SuddenDeath.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "economy/GameConstants.h"
#include "economy/InsufficientAmountDialogListener.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "menus/AlertDialogManager.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "menus/UICountingLabel.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/UiButton.h"
#include "platform/UiRect.h"
#include "platform/Time.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"

namespace tl {

namespace {

// The series is over and was won: every one of its matches was won (the stored number is
// past the last) and the last result stored was a win.
bool SeriesWon() {
    const int next = Prefs::GetInt(GameConstants::kSuddenDeathMatchNumberKey,
                                   GameConstants::kDefaultSuddenDeathMatchNumber);
    return Prefs::GetInt(GameConstants::kIsSuddenMatchWinnerKey, 1) == 1 &&
           next > GameConstants::suddenDeathTotalMatches;
}

// The first three letters, in capitals: "Brazil" -> "BRA".
std::string Short(const std::string& name) {
    std::string s = name.substr(0, 3);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::shared_ptr<ImageData> FlagOf(const std::string& team) {
    return Resources::Find<ImageData>("Flags/" + team);
}

void ResetSeries() {
    GameConstants::SuddenDeathQuitAndResetStaticVariables();
    GameConstants::LoadSuddenDeathTournament();
}

}  // namespace

// ---- the series screen -----------------------------------------------------------------------

std::string UiSuddenDeathTournamentScript::OpponentOfMatch(int match) {
    // Match 1 meets team 8, match 8 team 1; the user's own team gives way to team 9.
    const int n = GameConstants::suddenDeathTotalMatches + 1 - match;
    std::string name = ControllerScript::getTeamNameInt(n);
    if (name == GameConstants::loadMySelectedTeam()) name = ControllerScript::getTeamNameInt(9);
    return name;
}

void UiSuddenDeathTournamentScript::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {1000.0f, 520.0f});
    auto* self = root.AddComponent<UiSuddenDeathTournamentScript>();
    MatchScreens::Label(panel, "Title", "SUDDEN DEATH", 44.0f, {0.0f, -54.0f}, {700.0f, 60.0f})
        ->color = HomeScreens::kGold;
    MatchScreens::Label(panel, "About", "Eight matches: one defeat and you are out", 22.0f,
                        {0.0f, -104.0f}, {800.0f, 32.0f});
    for (int i = 0; i < kSlots; ++i) {
        UiRect* slot = UiRect::Create("Slot" + std::to_string(i + 1), panel);
        slot->Place({0.5f, 1.0f}, {(static_cast<float>(i) - 3.5f) * 112.0f, -210.0f},
                    {100.0f, 120.0f});
        UiRect* flagRect = UiRect::Create("Flag", slot);
        flagRect->Place({0.5f, 1.0f}, {0.0f, -36.0f}, {90.0f, 60.0f});
        UiImage* flag = MatchScreens::Image(flagRect, "white");
        flag->preserveAspect = true;
        flag->raycastTarget = false;
        UiRect* glow = UiRect::Create("Highlight", flagRect);
        glow->Stretch(-6.0f, -6.0f, -6.0f, -6.0f);
        UiImage* highlight = MatchScreens::Image(glow, "white");
        highlight->color = {1.0f, 1.0f, 1.0f, 0.0f};
        highlight->raycastTarget = false;
        self->flags[i] = flag;
        self->highlights[i] = highlight;
        self->playerNames[i] = MatchScreens::Label(slot, "Name", "", 24.0f, {0.0f, -92.0f},
                                                   {100.0f, 32.0f});
        UiRect* lock = UiRect::Create("Lock", slot);
        lock->Stretch();
        MatchScreens::Image(lock, "panel", 16.0f)->color = {0.0f, 0.0f, 0.0f, 0.6f};
        UiRect* icon = UiRect::Create("LockIcon", lock);
        icon->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f});
        MatchScreens::Image(icon, "icon_lock")->raycastTarget = false;
        self->locked[i] = lock->gameObject();
    }
    self->message =
        MatchScreens::Label(panel, "Message", "", 26.0f, {0.0f, -320.0f}, {900.0f, 40.0f});
    self->totalKOTeamsLabel =
        MatchScreens::Label(panel, "KnockedOut", "", 22.0f, {0.0f, -362.0f}, {600.0f, 32.0f});
    MatchScreens::Button(panel, "Back", "button_grey", "BACK", {-150.0f, 28.0f},
                         [self] { self->backButtonClicked(); })
        ->cancelButton = true;
    MatchScreens::Button(panel, "Next", "button_green", "NEXT", {150.0f, 28.0f},
                         [self] { self->nextButtonClicked(); })
        ->defaultFocus = true;
}

void UiSuddenDeathTournamentScript::Start() {
    MenuManager::state = MenuState::SUDDEN_DEATH_MENU;
    GameModeManager::mode = GameModeManager::GameMode::SUDDEN_DEATH;
    GameConstants::LoadSuddenDeathTournament();
    const int number = GameConstants::suddenDeathMatchNumber;
    const int total = GameConstants::suddenDeathTotalMatches;
    // Past the last opponent the series is over: every lock is off and nothing is lit.
    const int unlocked = number <= total ? number : total;
    for (int i = 0; i < kSlots; ++i) {
        if (locked[i]) locked[i]->SetActive(i >= unlocked);
        if (highlights[i]) {
            highlights[i]->color = i == number - 1 ? glm::vec4(1.0f, 0.9f, 0.1f, 0.55f)
                                                   : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        }
    }
    GameConstants::selectedContinent = "League";
    for (int match = 1; match <= kSlots; ++match) {
        const std::string name = OpponentOfMatch(match);
        if (flags[match - 1]) flags[match - 1]->SetSprite(FlagOf(name));
        if (playerNames[match - 1]) playerNames[match - 1]->SetText(Short(name));
    }
    if (number <= total) {
        const bool standIn = Short(OpponentOfMatch(number)) == Short(ControllerScript::getTeamNameInt(9));
        ControllerScript::team2 = standIn ? 9 : total - number + 1;
        ControllerScript::team2Name = OpponentOfMatch(number);
    } else {
        ControllerScript::team2 = 0;  // no opponent left: the series is won
    }
    GameConstants::isSuddenMatchWinner = Prefs::GetInt(GameConstants::kIsSuddenMatchWinnerKey, 1);
    const bool won = GameConstants::isSuddenMatchWinner == 1;
    if (message) {
        message->SetText(ControllerScript::team2 == 0 && won ? kAllWon
                         : won                               ? kGoOn
                                                             : kOut);
    }
    if (totalKOTeamsLabel) {
        totalKOTeamsLabel->SetText("Teams knocked out: " + std::to_string(number - 1));
    }
    Analytics::Event("LeagueMatch", {{"level", std::to_string(number)}});
}

void UiSuddenDeathTournamentScript::nextButtonClicked() {
    const bool won = GameConstants::isSuddenMatchWinner == 1;
    if (ControllerScript::team2 > 0 && won) {
        HomeScreens::HandOver(TL_OPEN_SCREEN(versusMenu), gameObject());
        return;
    }
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = AlertDialogManager::Ask(ControllerScript::team2 != 0 || !won ? kLostQuestion
                                                                            : kResetQuestion,
                                       true, [this] { AlertDialogConfirmButtonClicked(); })
                   .handler;
}

void UiSuddenDeathTournamentScript::AlertDialogConfirmButtonClicked() {
    Log::Debug("onclick Event recieved in button listener");
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = 0;
    restartSuddenDeathTournament();
}

void UiSuddenDeathTournamentScript::restartSuddenDeathTournament() {
    ResetSeries();
    MenuManager::state = MenuState::MAIN_MENU;
    MatchScreens::LoadMainMenuScene();
}

void UiSuddenDeathTournamentScript::backButtonClicked() {
    MenuManager::state = MenuState::MAIN_MENU;
    HomeScreens::HandOver(TL_OPEN_SCREEN(mainMenu), gameObject());
}

void UiSuddenDeathTournamentScript::OnDestroy() {
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = 0;
}

// ---- the end of a match ----------------------------------------------------------------------

void TournamentPostMatchSummary::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {780.0f, 480.0f});
    auto* self = root.AddComponent<TournamentPostMatchSummary>();
    MatchScreens::Label(panel, "Title", "SUDDEN DEATH", 40.0f, {0.0f, -50.0f}, {600.0f, 54.0f})
        ->color = HomeScreens::kGold;
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -230.0f : 230.0f;
        UiRect* flagRect = UiRect::Create(side == 0 ? "Team1Flag" : "Team2Flag", panel);
        flagRect->Place({0.5f, 1.0f}, {x, -140.0f}, {120.0f, 80.0f});
        UiImage* flag = MatchScreens::Image(flagRect, "white");
        flag->preserveAspect = true;
        flag->raycastTarget = false;
        UiText* name = MatchScreens::Label(panel, side == 0 ? "Team1Name" : "Team2Name", "",
                                           28.0f, {x, -208.0f}, {200.0f, 36.0f});
        (side == 0 ? self->team1flag : self->team2flag) = flag;
        (side == 0 ? self->team1Name : self->team2Name) = name;
    }
    self->goalLabel =
        MatchScreens::Label(panel, "Goals", "", 56.0f, {0.0f, -160.0f}, {220.0f, 70.0f});
    self->bonusLabel =
        MatchScreens::Label(panel, "Bonus", "", 24.0f, {0.0f, -262.0f}, {400.0f, 32.0f});
    self->coinLabel =
        MatchScreens::Label(panel, "Coins", "0", 34.0f, {0.0f, -304.0f}, {300.0f, 40.0f});
    self->restartButton = MatchScreens::Button(panel, "Restart", "button_blue", "RESTART",
                                               {-240.0f, 28.0f},
                                               [self] { self->restartButtonClicked(); })
                              ->gameObject();
    self->nextMatchButton = MatchScreens::Button(panel, "NextMatch", "button_green", "NEXT",
                                                 {0.0f, 28.0f},
                                                 [self] { self->nextMatchButtonClicked(); })
                                ->gameObject();
    self->mainmenuButton = MatchScreens::Button(panel, "MainMenu", "button_red", "MAIN MENU",
                                                {240.0f, 28.0f},
                                                [self] { self->QuitMatchButtonClicked(); })
                               ->gameObject();
}

void TournamentPostMatchSummary::Start() {
    const std::string own = GameConstants::loadMySelectedTeam();
    const std::string other = ControllerScript::getTeamNameInt(ControllerScript::team2);
    if (team1flag) team1flag->SetSprite(FlagOf(own));
    if (team2flag) team2flag->SetSprite(FlagOf(other));
    if (team1Name) team1Name->SetText(Short(own));
    if (team2Name) team2Name->SetText(Short(other));
    if (goalLabel) {
        goalLabel->SetText(std::to_string(GameStatsScript::ownTeamGoals) + " - " +
                           std::to_string(GameStatsScript::otherTeamGoals));
    }
    isRestartButtonClicked = false;
    switch (GameConstants::winner) {
        case Winner::PLAYER:
            isPlayerWonMatch = true;
            if (nextMatchButton) nextMatchButton->SetActive(true);
            ControllerScript::recordAMatchWon();
            if (coinLabel) UICountingLabel::AddTo(coinLabel, GameConstants::coinsToWinSuddenDeathMatch);
            if (bonusLabel) bonusLabel->SetText("reward");
            GameConstants::updateCoins(GameConstants::getCoins() +
                                       GameConstants::coinsToWinSuddenDeathMatch);
            HeaderMenuListener::RefreshHeader();
            break;
        case Winner::AI:
            if (nextMatchButton) nextMatchButton->SetActive(false);
            if (coinLabel) coinLabel->SetText("0");
            if (bonusLabel) bonusLabel->SetText("match loss");
            break;
        case Winner::DRAW:
            if (bonusLabel) bonusLabel->SetText("match draw");
            break;
    }
    if (GameConstants::suddenDeathMatchNumber == GameConstants::suddenDeathTotalMatches &&
        isPlayerWonMatch) {
        Log::Debug("//////////////-condition true");
        if (mainmenuButton) GameObject::Destroy(mainmenuButton);
        if (restartButton) GameObject::Destroy(restartButton);
        mainmenuButton = restartButton = nullptr;
    }
    GameStatsScript::resetStatsData();
}

void TournamentPostMatchSummary::restartButtonClicked() {
    isRestartButtonClicked = true;
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = AlertDialogManager::Ask(kRestartQuestion, true,
                                       [this] { AlertDialogConfirmButtonClicked(); },
                                       GameConstants::coinsToRestartSuddenDeathMatch)
                   .handler;
}

void TournamentPostMatchSummary::AlertDialogConfirmButtonClicked() {
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = 0;
    const int price = GameConstants::coinsToRestartSuddenDeathMatch;
    if (GameConstants::getCoins() < price) {
        GameConstants::neededCoins = price - GameConstants::getCoins();
        if (insufficientHandler_) {
            InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.RemoveListener(
                insufficientHandler_);
        }
        insufficientHandler_ = InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked
                                   .AddListener([this] { insufficientDialogConfirmButtonClicked(); });
        AlertDialogManager::enableCloseButton = true;
        HomeScreens::OpenInsufficientCoins("SubMenus/InsufficientAmoutDialog",
                                           "InSufficient Coins");
        return;
    }
    Log::Debug("onclick Event recieved in button listener");
    GameConstants::updateCoins(GameConstants::getCoins() - price);
    if (isRestartButtonClicked) {
        Time::setTimeScale(1.0f);
        GameObject::Destroy(gameObject());
        ControllerScript::LoadGamePlayScene();
    }
}

void TournamentPostMatchSummary::insufficientDialogConfirmButtonClicked() {
    Log::Debug("Event Count: " + std::to_string(
        InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.listenerCount()));
    if (insufficientHandler_) {
        InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.RemoveListener(
            insufficientHandler_);
    }
    insufficientHandler_ = 0;
}

void TournamentPostMatchSummary::nextMatchButtonClicked() {
    Time::setTimeScale(1.0f);
    MenuManager::state = MenuState::SUDDEN_DEATH_MENU;
    if (!isPlayerWonMatch) {
        GameConstants::isSuddenMatchWinner = 0;
    } else {
        GameConstants::isSuddenMatchWinner = 1;
        GameConstants::suddenDeathMatchNumber =
            std::min(GameConstants::suddenDeathMatchNumber + 1,
                     GameConstants::suddenDeathTotalMatches + 1);
    }
    Prefs::SetInt(GameConstants::kIsSuddenMatchWinnerKey, GameConstants::isSuddenMatchWinner);
    GameConstants::saveSuddenDeathTournament();
    Prefs::Flush();
    GameObject::Destroy(gameObject());
    MatchScreens::LoadMainMenuScene();
}

void TournamentPostMatchSummary::QuitMatchButtonClicked() {
    Time::setTimeScale(1.0f);
    nextMatchButtonClicked();
}

void TournamentPostMatchSummary::OnDestroy() {
    if (handler_) {
        AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
        Log::Debug("Removed From Listener");
    }
    handler_ = 0;
    if (insufficientHandler_) {
        InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.RemoveListener(
            insufficientHandler_);
    }
    insufficientHandler_ = 0;
}

// ---- the final dialog ------------------------------------------------------------------------

void koFinalDialogueListener::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {640.0f, 380.0f});
    auto* self = root.AddComponent<koFinalDialogueListener>();
    MatchScreens::Label(panel, "Title", "SUDDEN DEATH", 38.0f, {0.0f, -50.0f}, {560.0f, 50.0f});
    self->descriptionLabel = MatchScreens::Label(panel, "Description", "", 24.0f,
                                                 {0.0f, -130.0f}, {560.0f, 80.0f});
    self->descriptionLabel->wrap = true;
    self->coinLabel =
        MatchScreens::Label(panel, "Coins", "0", 40.0f, {0.0f, -210.0f}, {300.0f, 50.0f});
    MatchScreens::Button(panel, "OK", "button_green", "OK", {0.0f, 30.0f},
                         [self] { self->okButtonClicked(); });
    UiButton* close = MatchScreens::IconButton(panel, "Close", "round_red", "icon_close",
                                               {1.0f, 1.0f}, {-16.0f, -16.0f}, 60.0f,
                                               [self] { self->closeButtonClicked(); });
    close->cancelButton = true;
}

void koFinalDialogueListener::Awake() {
    if (descriptionLabel) descriptionLabel->SetText(descriptionText);
}

void koFinalDialogueListener::Start() {
    // The stored result, not what this run happens to hold in memory.
    if (SeriesWon()) {
        if (descriptionLabel) descriptionLabel->SetText(kWon);
        if (coinLabel) UICountingLabel::AddTo(coinLabel, GameConstants::coinsToWinSuddenDeathTournament);
        GameConstants::updateCoins(GameConstants::getCoins() +
                                   GameConstants::coinsToWinSuddenDeathTournament);
        HeaderMenuListener::RefreshHeader();
        paid = true;
    } else {
        if (descriptionLabel) descriptionLabel->SetText(kLost);
        if (coinLabel) coinLabel->SetText("0");
    }
    // Paid once: the series starts again whichever way the dialog is left.
    ResetSeries();
}

void koFinalDialogueListener::okButtonClicked() {
    GameConstants::SuddenDeathQuitAndResetStaticVariables();
    MenuManager::state = MenuState::MAIN_MENU;
    GameObject::Destroy(gameObject());
}

void koFinalDialogueListener::closeButtonClicked() {
    GameConstants::SuddenDeathQuitAndResetStaticVariables();
    MenuManager::state = MenuState::MAIN_MENU;
    MatchScreens::LoadMainMenuScene();
    GameObject::Destroy(gameObject());
}

void RegisterSuddenDeathScreens() {
    MatchScreens::RegisterField("suddenDeath", UiSuddenDeathTournamentScript::Build);
    MatchScreens::RegisterField("matchendLeague", TournamentPostMatchSummary::Build);
    Resources::Register<ObjectTemplate>(
        koFinalDialogueListener::kPath,
        ObjectTemplate::Make("koFinalDialog", koFinalDialogueListener::Build));
}

}  // namespace tl
