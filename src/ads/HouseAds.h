// HouseAds: the house provider's full-screen ads. A poster (static interstitial) of one of
// the game's modes, kits or gym, closable at once; a clip (video interstitial) that can be
// skipped after 3 s and closes itself at its end; a rewarded clip of about 10 s with a
// countdown in real time that earns its reward only when it runs out. The game's time is
// held while one is up and given back as it was when it goes — unless a scene was loaded
// under it (a match starting): the new scene keeps the time it set for itself.
#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiText;
class VideoPlayer;

class HouseAdScreen : public Component {
public:
    enum class Kind { Poster, Clip, Rewarded };
    static constexpr const char* kName = "HouseAd";
    static constexpr float kSkipAfter = 3.0f;      // real seconds before a clip may be skipped
    static constexpr float kClipLength = 6.0f;     // a video interstitial
    static constexpr float kRewardLength = 10.0f;  // a rewarded video
    static constexpr int kPosterCount = 4;

    // Opens one over everything; `poster` picks what it advertises (taken modulo the count).
    static HouseAdScreen* Open(Kind kind, int poster);
    static HouseAdScreen* Current();

    Kind kind = Kind::Poster;
    float shownFor = 0.0f;  // real seconds on screen
    UiText* countdown = nullptr;
    GameObject* closeButton = nullptr;
    VideoPlayer* player = nullptr;

    // The close button, Escape, a click on it: a rewarded clip closed early pays nothing.
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool earned);
    void GiveTimeBack();
    float heldTimeScale_ = 1.0f;
    uint64_t sceneAtOpen_ = 0;
    bool finished_ = false;
};

}  // namespace tl
