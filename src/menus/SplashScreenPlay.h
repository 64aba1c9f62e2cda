// SplashScreenPlay: the splash scene's intro. The logo shows from the start; once the film
// is ready it plays on the raw image with the intro sound (when sound is on), and 5 s
// later bye() moves on to the scene at build index 1. A key, a click or a touch skips
// straight to bye().
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class AudioSource;
class UiImage;
class VideoPlayer;

class SplashScreenPlay : public Component {
public:
    static constexpr float kPrepareWait = 2.0f;  // s a film not ready at once is waited for
    static constexpr float kPlaySeconds = 5.0f;  // s from the film's start to bye()

    Ref<UiImage> logo;             // shown until the film runs
    Ref<UiImage> rawImage;         // the surface the film is drawn on
    Ref<VideoPlayer> videoPlayer;  // the intro film
    AudioSource* audioSource = nullptr;  // the intro sound

    void Awake() override;
    void Start() override;
    void Update() override;

    // Loads the scene at build index 1 (once) and destroys the splash.
    void bye();
    // Starts the run again from the splash (build index 0).
    static void ReloadScene();

    bool filmStarted() const { return filmStarted_; }

private:
    void PlayFilm();

    bool filmStarted_ = false;
    bool leaving_ = false;
    uint64_t byeTimer_ = 0;
};

}  // namespace tl
