// The coin burst: amount + 1 coins, one every `rate` game seconds, each flying to the
// destination in real time and gone a second after it lands; the effect shows meanwhile.
#include <glm/glm.hpp>

#include "MenuFixture.h"
#include "menus/CoinCollectFx.h"
#include "platform/ObjectTemplate.h"
#include "platform/UiCanvas.h"

namespace tl::test {
namespace {

class CoinBurst : public MenuFixture {
protected:
    CoinBurst() {
        UiCanvas* canvas = UiCanvas::Create("Canvas");
        UiRect* root = canvas->gameObject()->GetComponent<UiRect>();
        from = UiRect::Create("RewardButton", root);
        from->Place({0.5f, 0.5f}, {-400.0f, -200.0f}, {80.0f, 80.0f});
        to = UiRect::Create("Wallet", root);
        to->Place({0.5f, 0.5f}, {400.0f, 300.0f}, {80.0f, 80.0f});
        GameObject* go = GameObject::Create("CoinSpawn");
        go->setTag(CoinCollectFx::kSpawnTag);
        fx = go->AddComponent<CoinCollectFx>();
        effect = GameObject::Create("Sparkles", &go->transform());
        fx->CoinFX = effect;
        fx->origin = from->gameObject();
        fx->destination = to->gameObject();
        fx->coin = ObjectTemplate::Make("coin", [this](GameObject& root) {
            ++made;
            root.AddComponent<UiRect>()->sizeDelta = {20.0f, 20.0f};
        });
        t.Frames(1);
    }

    size_t Flying() const { return from->transform().childCount(); }

    UiRect* from = nullptr;
    UiRect* to = nullptr;
    CoinCollectFx* fx = nullptr;
    GameObject* effect = nullptr;
    int made = 0;
};

TEST_F(CoinBurst, ElevenCoinsFlyForTheDefaultTenAndTheEffectShowsMeanwhile) {
    EXPECT_FALSE(effect->activeSelf());  // hidden until a burst
    CoinCollectFx::PlayOnCoinSpawn();
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(made, 1);
    t.Seconds(0.9f);
    EXPECT_EQ(made, 5);  // one every 0.2 s
    EXPECT_TRUE(effect->activeSelf());
    t.Seconds(1.6f);
    EXPECT_EQ(made, 11);
    EXPECT_FALSE(effect->activeSelf());
    t.Seconds(2.0f);
    EXPECT_EQ(made, 11);
    EXPECT_EQ(Flying(), 0u);  // each coin goes a second after it lands
}

TEST_F(CoinBurst, OverAPausedGameTheFirstCoinStillLands) {
    fx->amount = 3;
    fx->offsetDestination = Vec3(10.0f, -5.0f, 0.0f);
    Time::setTimeScale(0.0f);
    fx->ButtonPressed();
    t.Seconds(0.8f);
    EXPECT_EQ(made, 1);  // the next coin waits in game time
    ASSERT_EQ(Flying(), 1u);
    const Vec3 landed = from->transform().GetChild(0)->position();
    const Vec3 target = to->transform().position() + fx->offsetDestination;
    EXPECT_NEAR(landed.x, target.x, 0.5f);
    EXPECT_NEAR(landed.y, target.y, 0.5f);

    Time::setTimeScale(1.0f);
    t.Seconds(2.0f);
    EXPECT_EQ(made, 4);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(CoinBurst, WithoutEndsThereIsNoBurst) {
    fx->destination = nullptr;
    fx->ButtonPressed();
    t.Seconds(1.0f);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace tl::test
