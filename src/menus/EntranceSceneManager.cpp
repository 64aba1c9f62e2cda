// EntranceSceneManager: kits, the timer and continue.
#include "menus/EntranceSceneManager.h"

#include <string>

#include "ads/Advertising.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/MatchKits.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/UiImage.h"

namespace tl {

namespace {

std::shared_ptr<ImageData> Shirt(int kit) {
    return Resources::Find<ImageData>("Uniforms/" + std::to_string(kit));
}

void DressTeam(const char* tag, int kit) {
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) MatchKits::Dress(*go, kit);
}

}  // namespace

void EntranceSceneManager::Start() {
    const int kit = GameConstants::getUniform();
    playerMat = Shirt(kit);
    DressTeam("PlayerTeam1", kit);
    RandomOpponentShirt = Random::Range(1, 11);
    while (RandomOpponentShirt == kit) RandomOpponentShirt = Random::Range(1, 11);
    opponentMat = Shirt(RandomOpponentShirt);
    DressTeam("OponentTeam", RandomOpponentShirt);
    if (UiImage* b = playerBadge.get()) b->SetSprite(playerMat);
    if (UiImage* b = opponentBadge.get()) b->SetSprite(opponentMat);
    // The walk-out's advert is its banner. The full-screen "playing" turn is not asked
    // here: an interstitial held over the walk-out hands its held time back into the
    // first match, whose tutorial then never unfreezes.
    if (AdConstants::shouldBannerShowInMatch == 1 && AdController::instance) {
        Log::Debug("showing banner ad now....");
        AdController::instance->ShowBannerAd();
    }
    timer_ = Invoke(kAutoContinue, [this] { VersusMenu(); });
}

void EntranceSceneManager::Update() {
    // Any key goes straight on, as the continue button does.
    if (!loading_ && Input::anyKeyDown()) continueToMatch();
}

void EntranceSceneManager::VersusMenu() {
    HideBanner();
    LoadMatchOnce();
}

void EntranceSceneManager::continueToMatch() {
    CancelInvoke(timer_);
    LoadMatchOnce();
    HideBanner();
}

void EntranceSceneManager::HideBanner() {
    if (AdConstants::shouldBannerShowInMatch == 1 && AdController::instance) {
        AdController::instance->HideBannerAd();
    }
}

void EntranceSceneManager::LoadMatchOnce() {
    // Continue pressed twice, a key and the button in one frame, the timer running out as
    // continue is pressed: one load of the match whatever comes first.
    if (loading_) return;
    loading_ = true;
    ControllerScript::LoadGamePlayScene();
    if (GameObject* r = root.get()) GameObject::Destroy(r);
    if (GameObject* m = skipMenu.get()) GameObject::Destroy(m);
}

int EntranceSceneManager::TakeOpponentShirt(int ownKit) {
    const int shirt = RandomOpponentShirt;
    RandomOpponentShirt = 0;
    return shirt >= 1 && shirt <= 10 && shirt != ownKit ? shirt : 0;
}

}  // namespace tl
