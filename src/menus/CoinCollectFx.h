// CoinCollectFx: the coin burst that pays a reward: coins fly one after another from
// `origin` to `destination` (say from the reward button to the wallet of the header), with
// a sound, while the `CoinFX` effect shows. The flight ignores the time scale, so a burst
// over a paused match still arrives.
#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/TweenEase.h"

namespace tl {

class AudioSource;
class GameObject;
struct ObjectTemplate;

class CoinCollectFx : public Component {
public:
    static constexpr const char* kSpawnTag = "CoinSpawn";  // where reward bursts play

    Ref<GameObject> CoinFX;                // shown while the burst runs
    std::shared_ptr<ObjectTemplate> coin;  // one flying coin; null: DefaultCoin()
    Ref<GameObject> origin;                // coins start here (and are its children)
    Ref<GameObject> destination;           // ... and fly here
    Vec3 offsetOrigin{0.0f};
    Vec3 offsetDestination{0.0f};
    TweenEase Easetype = TweenEase::IN_OUT_QUAD;
    Ref<AudioSource> Aud;  // the coin sound, started unless playing
    int amount = 10;       // coins 0..amount: amount + 1 of them
    float time_ = 0.5f;    // flight of one coin, real seconds
    float rate = 0.2f;     // game seconds between two coins

    // A 44 x 44 coin picture for UI bursts.
    static std::shared_ptr<ObjectTemplate> DefaultCoin();
    // Plays the burst of the object tagged "CoinSpawn", when there is one.
    static void PlayOnCoinSpawn();

    void ButtonPressed();

    void Start() override;

private:
    void SpawnCoin(int i);
};

}  // namespace tl
