// AudioSource: a component that plays sound: one clip (optionally looping) plus any number
// of fire-and-forget one-shots. Stopping, disabling or destroying it silences all of them.
// It needs an AudioService in the runtime; without one it plays nothing and says so once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace tl {

class AudioService;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip);  // stops the old clip if it was playing

    // Starts the clip from its beginning (again, if it was already playing).
    void Play();
    // Plays `clip` once on top of whatever this source plays; volume is scaled by volume().
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();  // the clip and every one-shot

    // The clip or a one-shot is still sounding.
    bool isPlaying() const { return main_.id != 0 || !shots_.empty(); }
    float time() const;  // seconds into the clip; 0 when it is not playing

    float volume() const { return volume_; }
    void setVolume(float volume);  // [0, 1]; applies to what is playing at once
    bool loop() const { return loop_; }
    void setLoop(bool loop);  // off while playing: the clip ends at its end
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }  // plays whenever enabled

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioService;

    struct Voice {
        uint32_t id = 0;     // mixer voice; 0: none
        int64_t pos = 0;     // output frames played
        int64_t length = 0;  // output frames of the clip
        float scale = 1.0f;  // one-shot volume scale
        bool loop = false;
    };

    bool CanPlay(const char* what) const;
    AudioService* FindService() const;
    // Called by the service each frame; false once nothing is left playing.
    bool Advance(int64_t frames);
    void Detach();  // the service is going away: forget every voice without a sound

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    Voice main_;
    std::vector<Voice> shots_;
    AudioService* service_ = nullptr;  // set while something plays
};

}  // namespace tl
