// MyGoalFX: the goal effects.
#include "match/MyGoalFX.h"

#include "match/CameraShake.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"

namespace tl {

// Maps the celebration's event names to effect methods, which can also be called directly through
// share; an unknown event is ignored. Playing and stopping both tolerate empty slots in VFx and a
// missing audio source.
void MyGoalFX::Awake() {
    share = this;
}

void MyGoalFX::OnDestroy() {
    // Leaves share alone if a later component has already replaced this one.
    if (share == this) share = nullptr;
}

void MyGoalFX::OnAnimationEvent(std::string_view event) {
    if (event == "PlayEffects") {
        PlayEffects();
    } else if (event == "StopEffects") {
        StopEffects();
    } else if (event == "Shake") {
        Shake();
    }
}

void MyGoalFX::PlayEffects() {
    for (GameObject* fx : VFx) {
        if (!fx) continue;
        fx->SetActive(false);  // a burst that is still showing starts again
        fx->SetActive(true);
    }
    if (audioSource) audioSource->Play();
}

void MyGoalFX::StopEffects() {
    for (GameObject* fx : VFx) {
        if (fx) fx->SetActive(false);
    }
    if (audioSource) audioSource->Stop();
}

void MyGoalFX::Shake() {
    if (CameraShake::myCameraShake) CameraShake::myCameraShake->ShakeCamera(0.3f, 0.1f);
}

}  // namespace tl
