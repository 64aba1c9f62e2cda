// EntranceSceneManager: the walk-out before a new match. When it starts it dresses the
// user's team in the user's kit and draws the opponents' shirt (never the user's), which
// the match then plays in, and shows the banner advert when matches have one; 30 s later,
// or at once on continue or any key, it loads the match, exactly once.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class GameObject;
class UiImage;
struct ImageData;

class EntranceSceneManager : public Component {
public:
    static constexpr float kAutoContinue = 30.0f;  // s of game time before the match loads

    // The opponents' shirt of the walk-out, 1..10, for the match that follows; 0 when no
    // walk-out drew one. The match takes it (TakeOpponentShirt) so a later match draws anew.
    static inline int RandomOpponentShirt = 0;

    std::shared_ptr<ImageData> playerMat;    // the user's shirt picture ("Uniforms/" + kit)
    std::shared_ptr<ImageData> opponentMat;  // the opponents' ("Uniforms/" + RandomOpponentShirt)
    Ref<GameObject> skipMenu;                // the continue button's screen
    Ref<GameObject> root;                    // the scene's root: figures, gates, camera
    Ref<UiImage> playerBadge;                // where skipMenu shows playerMat
    Ref<UiImage> opponentBadge;              // ... and opponentMat

    void Start() override;
    void Update() override;

    // The 30 s timer: the match, unless continue came first.
    void VersusMenu();
    // The continue button: the match now, the timer called off.
    void continueToMatch();

    bool matchRequested() const { return loading_; }

    // The shirt the walk-out drew when it differs from `ownKit`, else 0; cleared either way.
    static int TakeOpponentShirt(int ownKit);

private:
    void LoadMatchOnce();
    void HideBanner();  // when matches show banners
    uint64_t timer_ = 0;
    bool loading_ = false;
};

}  // namespace tl
