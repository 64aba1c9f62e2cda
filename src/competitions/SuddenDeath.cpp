// SuddenDeath: the series' final dialog.
#include "competitions/SuddenDeath.h"

#include "economy/GameConstants.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "menus/UICountingLabel.h"
#include "platform/GameObject.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/UiButton.h"
#include "platform/UiRect.h"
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

}  // namespace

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
    GameConstants::SuddenDeathQuitAndResetStaticVariables();
    GameConstants::LoadSuddenDeathTournament();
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
    Resources::Register<ObjectTemplate>(
        koFinalDialogueListener::kPath,
        ObjectTemplate::Make("koFinalDialog", koFinalDialogueListener::Build));
}

}  // namespace tl
