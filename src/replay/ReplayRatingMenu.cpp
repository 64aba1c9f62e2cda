// ReplayRatingMenu: the star meter, the rating and its event.
#include "replay/ReplayRatingMenu.h"

#include <cmath>

#include "economy/GameConstants.h"
#include "menus/MatchScreens.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

// Shows a panel that asks for a star rating by stopping a moving meter, while game time stands
// still. OfferOnce decides whether to show it and Build assembles it and stops the time; Update
// then sweeps the fill and turns it into the star text. RateNow freezes the meter, reports the
// rating, stores that it was given and closes after a short thank-you. Both buttons end in
// laterButton, and OnDestroy starts the time again.
std::string ReplayRatingMenu::StarsFor(float fill) {
    // Written as a negation so that NaN is refused too; callers treat the empty result as no new
    // text.
    if (!(fill >= 0.0f && fill <= 1.0f)) return "";
    if (fill < 0.21f) return "1 star";
    if (fill < 0.374f) return "2 stars";
    // Each upper bound is exclusive and the tests run in rising order: 0.5 fails the first two and
    // gives 3 stars.
    if (fill < 0.561f) return "3 stars";
    if (fill < 0.748f) return "4 stars";
    return "5 stars";
}

GameObject* ReplayRatingMenu::OfferOnce() {
    // The stored 1 comes from RateNow alone; choosing Later leaves it unset, so only
    // offeredThisRun holds back another offer.
    if (offeredThisRun || Prefs::GetInt(GameConstants::kIsReplayRateKey, 0) == 1) return nullptr;
    offeredThisRun = true;
    GameObject* root = GameObject::Create(kName);
    Build(*root);
    return root;
}

void ReplayRatingMenu::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {620.0f, 360.0f});
    auto* self = root.AddComponent<ReplayRatingMenu>();
    MatchScreens::Label(panel, "Title", "RATE THE REPLAYS", 36.0f, {0.0f, -50.0f},
                        {520.0f, 50.0f});
    UiRect* meter = UiRect::Create("StarMeter", panel);
    meter->Place({0.5f, 0.5f}, {0.0f, 20.0f}, {420.0f, 34.0f});
    MatchScreens::Image(meter, "white")->color = {0.1f, 0.12f, 0.2f, 1.0f};
    UiRect* fillRect = UiRect::Create("Fill", meter);
    fillRect->Stretch();
    UiImage* fill = MatchScreens::Image(fillRect, "white");
    fill->color = {1.0f, 0.82f, 0.2f, 1.0f};
    fill->type = UiImageType::FILLED;
    fill->fillMethod = UiFillMethod::HORIZONTAL;
    fill->fillAmount = 0.0f;
    fill->raycastTarget = false;
    // Update moves the meter and RateNow reads it through this pointer.
    self->m1 = fill;
    self->rateText = MatchScreens::Label(panel, "rateText", "1 star", 30.0f, {0.0f, -205.0f},
                                         {400.0f, 40.0f});
    self->desc = MatchScreens::Label(panel, "desc", "Stop the meter at your rating", 22.0f,
                                     {0.0f, -110.0f}, {540.0f, 34.0f});
    MatchScreens::Button(panel, "RateNow", "button_green", "RATE NOW", {-125.0f, 28.0f},
                         [self] { self->RateNow(); });
    MatchScreens::Button(panel, "Later", "button_grey", "LATER", {125.0f, 28.0f},
                         [self] { self->laterButton(); });
    // The match waits for the answer.
    Time::setTimeScale(0.0f);
}

void ReplayRatingMenu::Update() {
    // Once a rating is stored, the meter and label stay as RateNow left them during the closing
    // second.
    if (Prefs::GetInt(GameConstants::kIsReplayRateKey, 0) == 1) return;
    if (meterRunning && m1) {
        // Up and down, in real time (the match under it stands still).
        sweep_ += Time::unscaledDeltaTime();
        // phase runs from 0 to 2 and its second half is mirrored: 1.5 gives a fill of 0.5, on the
        // way down.
        const float phase = std::fmod(sweep_ / kSweepSeconds, 2.0f);
        m1->fillAmount = phase <= 1.0f ? phase : 2.0f - phase;
    }
    if (rateText && m1) {
        const std::string stars = StarsFor(m1->fillAmount);
        if (!stars.empty()) rateText->SetText(stars);
    }
}

void ReplayRatingMenu::RateNow() {
    // A second press while the panel is closing would otherwise send the rating twice.
    if (closing_) return;
    meterRunning = false;
    const std::string stars = m1 ? StarsFor(m1->fillAmount) : "";
    if (rateText && !stars.empty()) rateText->SetText(stars);
    // The label's text is what gets sent, so the report matches what the player sees; without a
    // label the computed stars are used.
    SendRating(rateText ? rateText->text : stars);
    if (desc) desc->SetText(kThanks);
    Prefs::SetInt(GameConstants::kIsReplayRateKey, 1);
    Prefs::Flush();
    closing_ = true;
    // The delay has to run on real time, because game time is stopped while the panel is open.
    InvokeRealtime(1.0f, [this] { laterButton(); });
}

void ReplayRatingMenu::laterButton() {
    GameObject::Destroy(gameObject());
}

void ReplayRatingMenu::OnDestroy() {
    // Resuming here rather than in the button handlers covers both ways of closing. The scale
    // becomes 1 whatever it was before Build.
    Time::setTimeScale(1.0f);
}

void ReplayRatingMenu::SendRating(std::string_view stars) {
    Analytics::Event("Replay Ratings", {{"Stars_", std::string(stars)}});
}

}  // namespace tl
