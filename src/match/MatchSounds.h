// MatchSounds: the match's sound hooks (whistle, ambience, goal cheer, final minutes, ball
// impacts), played from the synthesised clips through the audio sources of the scene's
// "MatchSounds" object and gated by the sound setting. The sound manager of the game
// takes these calls over when it arrives; callers only see the functions below.
#pragma once

#include <memory>

#include "platform/Component.h"

namespace tl {

class AudioClip;
class AudioSource;

class MatchSounds : public Component {
public:
    static inline MatchSounds* instance = nullptr;

    // Sources of the scene object (made when the component is created).
    AudioSource* ambience = nullptr;      // crowd loop
    AudioSource* finalMinutes = nullptr;  // loop of the last minutes of a half
    AudioSource* goal = nullptr;          // goal cheer
    AudioSource* effects = nullptr;       // one-shots: whistle, ball impacts
    AudioSource* menuMusic = nullptr;     // under the pause and summary screens

    static void playWhislteSound();
    static void playLongWhistleSound();
    static void playMatchBackgroundSound();
    static void stopMatchBackgroundSound();
    static void playMenuBackgroundSound();
    static void stopMenuBackgroundSound();
    static void playSummarySound();
    static void playFinalTimeSound();
    static void stopFinalTimeSound();
    static void playGoalSound();
    static void stopGoalSound();
    // A kick kept out (the shootout's miss).
    static void goodSaveSound();
    // One key of a typed text (the cut scene's level objective).
    static void playTypeWriterSound();
    // A ball contact; volume 0..1.
    static void playBallImpactSound(float volume);

    void Awake() override;
    void OnDestroy() override;

private:
    static bool CanPlay();
    std::shared_ptr<AudioClip> whistle_;
    std::shared_ptr<AudioClip> longWhistle_;
    std::shared_ptr<AudioClip> impact_;
    std::shared_ptr<AudioClip> summary_;
    std::shared_ptr<AudioClip> goodSave_;
    std::shared_ptr<AudioClip> typeWriter_;
};

}  // namespace tl
