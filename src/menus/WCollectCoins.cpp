// WCollectCoins: the coin screen of World Cup matches.
#include "menus/WCollectCoins.h"

#include <string>

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MatchEndFlow.h"
#include "menus/UICountingLabel.h"
#include "platform/GameObject.h"
#include "platform/UiText.h"

namespace tl {

// Shows the result of a World Cup match and pays the coins for the win. Build attaches the
// component and ties the layout's button to it; Start fills the view and credits the reward at
// once. The button therefore pays nothing: it opens the next screen and destroys this one.
void WCollectCoins::Build(GameObject& root) {
    auto* self = root.AddComponent<WCollectCoins>();
    self->view = CoinScreenLayout::Build(root, [self] { self->CollectButtonClicked(); });
}

void WCollectCoins::Start() {
    const std::string opponent = MatchEndFlow::OpponentName();
    MatchEndFlow::SetFlag(view.team1flag, ControllerScript::team1Name);
    MatchEndFlow::SetFlag(view.team2flag, opponent);
    if (view.goalLabel) view.goalLabel->SetText(MatchEndFlow::GoalsText("-"));
    if (view.team1Name) view.team1Name->SetText(ControllerScript::team1Name);
    if (view.team2Name) view.team2Name->SetText(opponent);
    if (view.winLabel) view.winLabel->SetText(" Winner ");

    const int earned = GameConstants::coinsEarnWCMatchWin;
    UICountingLabel::AddTo(view.coinLabel, earned);
    // The balance is raised before RefreshHeader runs, so that the header can show the new total.
    // The counting label gets the earned amount, not the balance.
    GameConstants::updateCoins(GameConstants::getCoins() + earned);
    HeaderMenuListener::RefreshHeader();
}

void WCollectCoins::CollectButtonClicked() {
    MatchEndFlow::Open({&InstantiateMenuManager::WCMatchEndMenuManager, "WCMatchEndMenuManager"},
                       "WCollectCoins");
    GameObject::Destroy(gameObject());
}

}  // namespace tl
