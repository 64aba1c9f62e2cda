// SplashScreenPlay: logo, film, intro sound and the way on.
#include "menus/SplashScreenPlay.h"

#include "match/ControllerScript.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/UiImage.h"
#include "platform/VideoPlayer.h"

namespace tl {

void SplashScreenPlay::Awake() {
    if (UiImage* l = logo.get()) l->gameObject()->SetActive(true);
}

void SplashScreenPlay::Start() {
    VideoPlayer* video = videoPlayer.get();
    if (video) video->Prepare();
    if (video && video->isPrepared()) {
        PlayFilm();
    } else {
        Invoke(kPrepareWait, [this] { PlayFilm(); });
    }
}

void SplashScreenPlay::PlayFilm() {
    VideoPlayer* video = videoPlayer.get();
    if (video) video->Prepare();
    // A film that is still not ready leaves the logo up: a held logo, never a blank screen.
    if (video && video->isPrepared()) {
        if (UiImage* raw = rawImage.get()) {
            video->targetImage = raw;
            raw->gameObject()->SetActive(true);
        }
        if (UiImage* l = logo.get()) l->gameObject()->SetActive(false);
        video->Play();
        filmStarted_ = true;
    } else {
        Log::Debug("splash: the intro film is not ready; the logo stays");
    }
    if (audioSource && ControllerScript::isSoundOn()) audioSource->Play();
    byeTimer_ = Invoke(kPlaySeconds, [this] { bye(); });
}

void SplashScreenPlay::Update() {
    // Anyone who has seen it before may go straight on.
    const PointerState& p = Input::pointer();
    if (Input::anyKeyDown() || p.pressedThisFrame) bye();
}

void SplashScreenPlay::bye() {
    if (leaving_) return;
    leaving_ = true;
    CancelInvokes();
    SceneManager::LoadScene(1);
    GameObject::Destroy(gameObject());
}

void SplashScreenPlay::ReloadScene() {
    SceneManager::LoadScene(0);
}

}  // namespace tl
