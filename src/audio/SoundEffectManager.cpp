// SoundEffectManager: the manager's object, its start-up and its operations.
#include "audio/SoundEffectManager.h"

#include <algorithm>

#include "content/Sounds.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/KeepFirst.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"

namespace tl {

namespace {

AudioSource* Source(GameObject& go, const char* clip, bool loop, float volume = 1.0f) {
    auto* s = go.AddComponent<AudioSource>();
    if (clip) s->setClip(Resources::Find<AudioClip>(clip));
    s->setLoop(loop);
    s->setVolume(volume);
    return s;
}

std::shared_ptr<AudioClip> Clip(const char* path) {
    return Resources::Find<AudioClip>(path);
}

}  // namespace

// ---- the object ------------------------------------------------------------------------------

GameObject* SoundEffectManager::Build() {
    GameObject* go = GameObject::Create(kObjectName);
    go->setTag(kObjectName);
    auto* m = go->AddComponent<SoundEffectManager>();
    if (m != mInstance) return go;  // a duplicate: on its way out, it needs nothing
    // The clips are levelled where they are made; these volumes only balance the beds
    // against each other: the music sits under the menus' clicks, the crowd under the
    // whistle and the kicks.
    m->menuSound = Source(*go, Sounds::kMenuMusic, true, 0.8f);
    m->matchBgSound = Source(*go, Sounds::kCrowdAmbience, true);
    m->roundUpSound = Source(*go, Sounds::kSummaryJingle, false);
    m->goalCelebrationSound = Source(*go, Sounds::kGoalCheer, false);
    m->finalTimeSound = Source(*go, Sounds::kFinalMinutesCrowd, true);
    m->general = Source(*go, nullptr, false);
    m->whislteSound = Clip(Sounds::kWhistleShort);
    m->longWhistleSound = Clip(Sounds::kWhistleLong);
    m->typeWriterSound = Clip(Sounds::kTypeWriter);
    m->kick2 = Clip(Sounds::kKick);
    m->skitSound = Clip(Sounds::kSlide);
    m->eventSound = Clip(Sounds::kEventPop);
    m->goodSave = Clip(Sounds::kGoodSave);
    m->ballImpactSound = Clip(Sounds::kBallImpact);
    m->buttonSound = Clip(Sounds::kButtonClick);
    return go;
}

void SoundEffectManager::Ensure() {
    if (!mInstance) Build();
}

// The first manager claims the class-level field as it is made, so that a duplicate made
// later in the same frame already sees it and goes without touching anything.
void SoundEffectManager::Awake() {
    KeepFirstInstance(mInstance, this);
}

void SoundEffectManager::Start() {
    if (mInstance != this) return;
    // The upgrades reach the footballers through these values; the manager starts before
    // any scene's footballers do.
    GameConstants::loadAllPlayerGymValues();
    // The screen never dims while the game runs: SDL keeps the screen saver off for as
    // long as the window is open, so there is nothing more to ask for here.
    clickListener_ = UiButton::anyClick.AddListener([this] { playButtonSound(); });
    playMenuBackgroundSound();
}

void SoundEffectManager::OnDestroy() {
    if (mInstance != this) return;
    UiButton::anyClick.RemoveListener(clickListener_);
    ReleaseInstance(mInstance, this);
}

// ---- rules -----------------------------------------------------------------------------------

bool SoundEffectManager::SoundOn() {
    return ControllerScript::isSoundOn();
}

bool SoundEffectManager::MenuSilent() const {
    return !(menuSound && menuSound->isPlaying());
}

bool SoundEffectManager::SourceFree() const {
    return general && !general->isPlaying();
}

void SoundEffectManager::PlayLoop(AudioSource* source) {
    if (source && source->clip() && !source->isPlaying()) source->Play();
}

void SoundEffectManager::Shot(const std::shared_ptr<AudioClip>& clip, float volume,
                              bool onlyWhenFree) {
    if (!general || !clip || !SoundOn()) return;
    if (onlyWhenFree && !SourceFree()) return;
    general->PlayOneShot(clip, volume);
}

// ---- menu music ------------------------------------------------------------------------------

void SoundEffectManager::playMenuBackgroundSound() {
    if (SoundOn()) PlayLoop(menuSound);
}

void SoundEffectManager::stopMenuBackgroundSound() {
    if (menuSound) menuSound->Stop();
}

// ---- match loops -----------------------------------------------------------------------------

void SoundEffectManager::playMatchBackgroundSound() {
    if (SoundOn() && MenuSilent()) PlayLoop(matchBgSound);
}

void SoundEffectManager::stopMatchBackgroundSound() {
    if (matchBgSound) matchBgSound->Stop();
}

void SoundEffectManager::playRoundUpSound() {
    if (SoundOn() && MenuSilent() && roundUpSound && roundUpSound->clip()) roundUpSound->Play();
}

void SoundEffectManager::playGoalSound() {
    if (SoundOn() && MenuSilent() && goalCelebrationSound && goalCelebrationSound->clip()) {
        goalCelebrationSound->Play();
    }
}

void SoundEffectManager::stopGoalSound() {
    if (goalCelebrationSound) goalCelebrationSound->Stop();
}

void SoundEffectManager::playFinalTimeSound() {
    if (SoundOn() && MenuSilent()) PlayLoop(finalTimeSound);
}

void SoundEffectManager::stopFinalTimeSound() {
    if (finalTimeSound) finalTimeSound->Stop();
}

void SoundEffectManager::stopMatchSounds() {
    stopMatchBackgroundSound();
    stopGoalSound();
    stopFinalTimeSound();
    if (roundUpSound) roundUpSound->Stop();
    // The general source plays on: the click of the button that left the match is on it.
}

// ---- one-shots -------------------------------------------------------------------------------

void SoundEffectManager::playWhislteSound() {
    Shot(whislteSound, 1.0f, false);
}

void SoundEffectManager::playLongWhistleSound() {
    Shot(longWhistleSound, 1.0f, false);
}

void SoundEffectManager::goodSaveSound() {
    Shot(goodSave, 1.0f, false);
}

void SoundEffectManager::playPowerKickSound() {
    Shot(kick2, 1.0f, true);
}

void SoundEffectManager::playSkitSound() {
    Shot(skitSound, 1.0f, true);
}

void SoundEffectManager::playTypeWriterSound() {
    Shot(typeWriterSound, 1.0f, true);
}

void SoundEffectManager::playEventSound() {
    Shot(eventSound, 1.0f, true);
}

void SoundEffectManager::playButtonSound() {
    Shot(buttonSound, 1.0f, true);
}

void SoundEffectManager::playBallImpactSound(float volume) {
    Shot(ballImpactSound, std::clamp(volume, 0.0f, 1.0f), true);
}

}  // namespace tl
