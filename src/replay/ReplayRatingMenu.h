// ReplayRatingMenu: asks once, after the first replay watched to its end, how many stars
// the replays are worth. A meter sweeps up and down; "RATE NOW" stops it where it is and
// sends that many stars ("Replay Ratings"), then the screen thanks and closes; "LATER"
// closes it. Once rated ("isReplayRate" = 1) it is never offered again. The match stands
// still while it is up.
#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiImage;
class UiText;

class ReplayRatingMenu : public Component {
public:
    static constexpr const char* kName = "ReplayRatingMenu";
    static constexpr const char* kThanks = "THANK-YOU FOR YOUR FEEDBACK";
    static constexpr float kSweepSeconds = 1.6f;  // real s from empty to full

    UiImage* m1 = nullptr;  // the star meter (fill 0..1)
    UiText* rateText = nullptr;
    UiText* desc = nullptr;
    bool meterRunning = true;  // the meter's sweep; RateNow stops it
    static inline bool offeredThisRun = false;  // asked once a run at most

    // The stars for a meter fill, or "" for a fill outside 0..1 (the text stays as it is).
    static std::string StarsFor(float fill);
    // Opens the screen unless the replays were rated already or it was offered this run.
    static GameObject* OfferOnce();
    static void Build(GameObject& root);

    void RateNow();
    void laterButton();

    void Update() override;
    void OnDestroy() override;

private:
    static void SendRating(std::string_view stars);  // the "Replay Ratings" event, in one place
    
    float sweep_ = 0.0f;  // real s since the sweep began
    bool closing_ = false;
};

}  // namespace tl
