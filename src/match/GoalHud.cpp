// GoalHud: the goal banner's contents and its ball dial.
#include "match/GoalHud.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"

namespace tl {

void GoalHud::Awake() {
    share = this;
}

// The check keeps a newer banner's registration in place if this one is destroyed after it took
// over.
void GoalHud::OnDestroy() {
    if (share == this) share = nullptr;
}

// The static texts are read only here, so they must be written before the banner is activated.
void GoalHud::OnEnable() {
    if (countryNameLabel) countryNameLabel->SetText(teamName);
    if (totalGoalsLabel) totalGoalsLabel->SetText(totalGoals);
    // With an empty key or no image loaded, the previous sprite stays.
    if (countryFlag && !flag.empty()) {
        if (auto image = Resources::Load<ImageData>("Flags/" + flag)) countryFlag->SetSprite(image);
    }
    ballDial = true;
    // The banner advert is shown here once the advertising hooks exist.
    Invoke(0.2f, [this] {
        if (Celebration) Celebration->SetTrigger("GoalScored");
    });
}

void GoalHud::Update() {
    if (!ball) return;
    // At 1.5 per second the dial fills from 0 to 1 in about 0.67 s.
    ball->fillAmount =
        ballDial ? std::min(1.0f, ball->fillAmount + kDialSpeed * Time::deltaTime()) : 0.0f;
}

void GoalHud::OnDisable() {
    ballDial = false;
    if (ball) ball->fillAmount = 0.0f;
    if (confetti) confetti->SetActive(false);
    // Drops a celebration trigger still pending when the banner hides within 0.2 s.
    CancelInvokes();
}

}  // namespace tl
