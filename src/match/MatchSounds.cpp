// MatchSounds: the match's sound hooks over the scene's audio sources.
#include "match/MatchSounds.h"

#include "content/Sounds.h"
#include "match/ControllerScript.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace tl {

namespace {

// Gives the match one component with five audio sources on its own object, reached through static
// calls. Awake creates the sources and looks up the one-shot clips, so the static calls do nothing
// until it has run. Play calls pass through CanPlay, which needs a live instance and the sound
// setting on. Stop calls need only the instance, so a running sound can still be silenced after
// the setting is switched off. Longer sounds have a source each and stop separately, while short
// clips share the effects source.
AudioSource* Source(GameObject& go, const char* clip, bool loop) {
    auto* s = go.AddComponent<AudioSource>();
    if (clip) s->setClip(Resources::Find<AudioClip>(clip));
    s->setLoop(loop);
    return s;
}

}  // namespace

// The static calls use the sources without a null test, so each of the five must be made here. A
// clip that is not found is tolerated, because every play call tests its clip first.
void MatchSounds::Awake() {
    instance = this;
    GameObject& go = *gameObject();
    ambience = Source(go, Sounds::kCrowdAmbience, true);
    finalMinutes = Source(go, Sounds::kFinalMinutesCrowd, true);
    goal = Source(go, Sounds::kGoalCheer, false);
    // No clip of its own: each PlayOneShot call brings the clip to play.
    effects = Source(go, nullptr, false);
    menuMusic = Source(go, Sounds::kMenuMusic, true);
    whistle_ = Resources::Find<AudioClip>(Sounds::kWhistleShort);
    typeWriter_ = Resources::Find<AudioClip>(Sounds::kTypeWriter);
    longWhistle_ = Resources::Find<AudioClip>(Sounds::kWhistleLong);
    impact_ = Resources::Find<AudioClip>(Sounds::kBallImpact);
    summary_ = Resources::Find<AudioClip>(Sounds::kSummaryJingle);
    goodSave_ = Resources::Find<AudioClip>(Sounds::kGoodSave);
}

void MatchSounds::OnDestroy() {
    // Clears the pointer only if it is still ours, so a newer component that has already taken
    // over stays reachable.
    if (instance == this) instance = nullptr;
}

bool MatchSounds::CanPlay() {
    return instance && ControllerScript::isSoundOn();
}

void MatchSounds::playWhislteSound() {
    if (CanPlay() && instance->whistle_) instance->effects->PlayOneShot(instance->whistle_);
}

void MatchSounds::playLongWhistleSound() {
    if (CanPlay() && instance->longWhistle_) {
        instance->effects->PlayOneShot(instance->longWhistle_);
    }
}

void MatchSounds::playMatchBackgroundSound() {
    // The isPlaying test makes repeated calls harmless: a running loop is left alone.
    if (CanPlay() && instance->ambience->clip() && !instance->ambience->isPlaying()) {
        instance->ambience->Play();
    }
}

void MatchSounds::stopMatchBackgroundSound() {
    if (instance) instance->ambience->Stop();
}

void MatchSounds::playMenuBackgroundSound() {
    if (CanPlay() && instance->menuMusic->clip() && !instance->menuMusic->isPlaying()) {
        instance->menuMusic->Play();
    }
}

void MatchSounds::stopMenuBackgroundSound() {
    if (instance) instance->menuMusic->Stop();
}

void MatchSounds::goodSaveSound() {
    if (CanPlay() && instance->goodSave_) instance->effects->PlayOneShot(instance->goodSave_);
}

void MatchSounds::playTypeWriterSound() {
    if (CanPlay() && instance->typeWriter_) instance->effects->PlayOneShot(instance->typeWriter_);
}

void MatchSounds::playSummarySound() {
    if (CanPlay() && instance->summary_) instance->effects->PlayOneShot(instance->summary_);
}

void MatchSounds::playFinalTimeSound() {
    if (CanPlay() && instance->finalMinutes->clip()) instance->finalMinutes->Play();
}

void MatchSounds::stopFinalTimeSound() {
    if (instance) instance->finalMinutes->Stop();
}

void MatchSounds::playGoalSound() {
    if (CanPlay() && instance->goal->clip()) instance->goal->Play();
}

void MatchSounds::stopGoalSound() {
    if (instance && instance->goal->isPlaying()) instance->goal->Stop();
}

void MatchSounds::playBallImpactSound(float volume) {
    if (CanPlay() && instance->impact_) {
        // Caps the volume at 1: 1.4 plays at 1, while 0.3 passes unchanged.
        instance->effects->PlayOneShot(instance->impact_, volume < 1.0f ? volume : 1.0f);
    }
}

}  // namespace tl
