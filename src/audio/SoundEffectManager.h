// SoundEffectManager: the one sound player of the game. It is made once, before the first
// scene, survives every scene load and holds the menu music, the match's loops and the
// one-shot effects. Every play operation is gated by the sound setting ("soundEnabled");
// stopping always works. Match code, the menus and the penalty scene call it through
// `mInstance`, which is null until the manager has started (and in tests that build a
// scene without one): callers then simply make no sound.
//
// Rules the operations share:
//   if on        only while the sound setting is on
//   menu silent  only while the menu music is not playing: match music and ambience never
//                sound over the menu music
//   source free  only while the general source plays nothing: a one-shot that finds it
//                busy is dropped, not queued (the whistle and the save sound always play)
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Component.h"

namespace tl {

class AudioClip;
class AudioSource;
class GameObject;

class SoundEffectManager : public Component {
public:
    static inline SoundEffectManager* mInstance = nullptr;  // the one manager (null before one)
    static constexpr const char* kObjectName = "SoundEffectManager";  // its object's name and tag

    // ---- set when the manager's object is built (Build) ----------------------------------
    AudioSource* menuSound = nullptr;             // looping: menu background music
    AudioSource* matchBgSound = nullptr;          // looping: match crowd ambience
    AudioSource* roundUpSound = nullptr;          // match summary screen fanfare
    AudioSource* goalCelebrationSound = nullptr;  // goal cheer
    AudioSource* finalTimeSound = nullptr;        // looping: the crowd of the last minutes
    AudioSource* general = nullptr;               // the general source every one-shot plays on
    std::shared_ptr<AudioClip> whislteSound;      // referee whistle (kick-off, restarts)
    std::shared_ptr<AudioClip> longWhistleSound;  // the end of a period
    std::shared_ptr<AudioClip> typeWriterSound;   // one key of an instruction text
    std::shared_ptr<AudioClip> kick2;             // power kick
    std::shared_ptr<AudioClip> skitSound;         // sliding tackle or steal
    std::shared_ptr<AudioClip> eventSound;        // event pop-up
    std::shared_ptr<AudioClip> goodSave;          // a keeper keeps a shot out
    std::shared_ptr<AudioClip> ballImpactSound;   // the ball against a post or the bar
    std::shared_ptr<AudioClip> buttonSound;       // a menu button clicked

    // The manager's object as the game places it: its sources with their clips and loops.
    // The first one to start becomes `mInstance`; any later one destroys itself.
    static GameObject* Build();
    // Builds one unless one exists (runs that start in any scene, tests).
    static void Ensure();

    // ---- menu music ------------------------------------------------------------------------
    void playMenuBackgroundSound();  // if on, not already playing
    void stopMenuBackgroundSound();  // always
    // ---- match loops (if on, menu silent) ----------------------------------------------------
    void playMatchBackgroundSound();
    void stopMatchBackgroundSound();
    void playRoundUpSound();
    void playGoalSound();
    void stopGoalSound();
    void playFinalTimeSound();
    void stopFinalTimeSound();
    // Stops every sound that belongs to a match (ambience, goal, last minutes, summary):
    // the match or penalty scene is going and nothing of it may sound in the menus.
    void stopMatchSounds();
    // ---- one-shots -------------------------------------------------------------------------
    void playWhislteSound();              // if on; always plays
    void playLongWhistleSound();          // if on; always plays
    void goodSaveSound();                 // if on; always plays
    void playPowerKickSound();            // if on, source free
    void playSkitSound();                 // if on, source free
    void playTypeWriterSound();           // if on, source free
    void playEventSound();                // if on, source free
    void playButtonSound();               // if on, source free
    void playBallImpactSound(float volume);  // if on, source free; volume 0..1

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static bool SoundOn();
    bool MenuSilent() const;
    bool SourceFree() const;
    // Plays `source` from its start unless it is already playing.
    static void PlayLoop(AudioSource* source);
    void Shot(const std::shared_ptr<AudioClip>& clip, float volume, bool onlyWhenFree);

    uint64_t clickListener_ = 0;
};

}  // namespace tl
