// CoinCollectFx: the coin burst.
#include "menus/CoinCollectFx.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"
#include "platform/Tween.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"

namespace tl {

// Runs a coin burst as a chain of delayed calls. ButtonPressed checks both ends, shows the effect
// and launches coin 0; SpawnCoin then sends one coin off and schedules itself with the next index,
// until the index passes amount and the effect is hidden. DefaultCoin supplies the picture when no
// coin template was set.
std::shared_ptr<ObjectTemplate> CoinCollectFx::DefaultCoin() {
    static const std::shared_ptr<ObjectTemplate> tmpl =
        ObjectTemplate::Make("coin", [](GameObject& root) {
            root.AddComponent<UiRect>()->sizeDelta = {44.0f, 44.0f};
            auto* image = root.AddComponent<UiImage>();
            image->SetSprite(Resources::Find<ImageData>("Sprites/coin"));
            image->raycastTarget = false;
        });
    return tmpl;
}

void CoinCollectFx::PlayOnCoinSpawn() {
    GameObject* spawn = GameObject::FindWithTag(kSpawnTag);
    if (!spawn) return;
    if (auto* fx = spawn->GetComponent<CoinCollectFx>()) fx->ButtonPressed();
}

void CoinCollectFx::Start() {
    if (CoinFX) CoinFX->SetActive(false);
}

void CoinCollectFx::ButtonPressed() {
    if (!origin || !destination) {
        Log::WarningOnce("CoinCollectFx.ends", "CoinCollectFx: no origin or destination; no burst");
        return;
    }
    if (CoinFX) CoinFX->SetActive(true);
    SpawnCoin(0);
}

void CoinCollectFx::SpawnCoin(int i) {
    // With amount 10, indices 0 to 10 launch eleven coins and the call with 11 only hides the
    // effect. At rate 0.2 that is 2.2 game seconds after the first coin.
    if (i > amount) {
        if (CoinFX) CoinFX->SetActive(false);
        return;
    }
    GameObject* from = origin.get();
    GameObject* to = destination.get();
    // Looked up again for every coin, since either end may go away during the burst. The coin is
    // then skipped, but the chain runs on so that the effect still gets hidden.
    if (from && to) {
        const std::shared_ptr<ObjectTemplate> tmpl = coin ? coin : DefaultCoin();
        GameObject* c = GameObject::Instantiate(*tmpl, &from->transform());
        const Vec3 start = from->transform().position() + offsetOrigin;
        c->transform().setPosition(start);
        Tween::Move(c, to->transform().position() + offsetDestination, time_)
            .From(start)
            .Ease(Easetype)
            .IgnoreTimeScale();
        if (AudioSource* aud = Aud.get(); aud && !aud->isPlaying()) aud->Play();
        // The coin is a child of origin and can be destroyed with it before the delay ends, so the
        // callback holds a Ref instead of a raw pointer.
        Ref<GameObject> flying(c);
        Invoke(time_ + 1.0f, [flying] { GameObject::Destroy(flying.get()); });
    }
    Invoke(rate, [this, i] { SpawnCoin(i + 1); });
}

}  // namespace tl
