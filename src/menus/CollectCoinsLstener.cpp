// CollectCoinsLstener: the coin screen of quick matches, career levels and shootouts.
#include "menus/CollectCoinsLstener.h"

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MatchEndFlow.h"
#include "menus/UICountingLabel.h"
#include "platform/GameObject.h"
#include "platform/UiText.h"

namespace tl {

// Shows the result of a won match and pays for it. Build adds the component first, so the collect
// button can call back into it; Start fills the view, credits the wallet and refreshes the header;
// the button closes the screen and opens the one MatchEndFlow picks for the current game mode.
void CollectCoinsLstener::Build(GameObject& root) {
    auto* self = root.AddComponent<CollectCoinsLstener>();
    self->view = CoinScreenLayout::Build(root, [self] { self->CollectButtonClicked(); });
}

void CollectCoinsLstener::Start() {
    MatchEndFlow::SetFlag(view.team1flag, ControllerScript::team1Name);
    MatchEndFlow::SetFlag(view.team2flag, ControllerScript::team2Name);
    if (view.team1Name) view.team1Name->SetText(ControllerScript::team1Name);
    if (view.team2Name) view.team2Name->SetText(ControllerScript::team2Name);
    if (view.winLabel) view.winLabel->SetText("Winner");

    // Start runs once per screen, so the win is paid exactly once.
    const int earned = GameConstants::CoinsEarnQuickMatchWin;
    // updateCoins takes the new balance, not the gain: 100 coins and a win worth 50 pass 150. The
    // header reads the balance back, so it is refreshed afterwards.
    GameConstants::updateCoins(GameConstants::getCoins() + earned);
    HeaderMenuListener::RefreshHeader();
    UICountingLabel::AddTo(view.coinLabel, earned);

    if (view.goalLabel) view.goalLabel->SetText(MatchEndFlow::GoalsText(" - "));
}

void CollectCoinsLstener::CollectButtonClicked() {
    GameObject::Destroy(gameObject());
    MatchEndFlow::Open(MatchEndFlow::AfterCollect(GameModeManager::mode), "CollectCoinsLstener");
}

}  // namespace tl
