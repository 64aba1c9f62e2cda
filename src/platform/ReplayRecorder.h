// ReplayRecorder: records marked scene objects every physics step and plays them back
// through draw-only copies.
//
//   recording   every step (except during playback) each marked object's pose goes into a
//               ring buffer: position, rotation, whether it is shown, and its Animator's
//               playing states. Start marks where a clip begins (kPreRoll earlier, so what
//               led up to it is in), Stop where it ends.
//   playback    Play shows the last clip: every marked object gets a copy that has only its
//               renderers (and an Animator that never runs, for the pose), and the live
//               objects' renderers are hidden. Nothing of the copies collides, scores,
//               thinks or sounds, and the live objects keep running untouched. The clip
//               advances with the scaled frame time, blended between steps, so slow motion
//               is smooth. At its end the copies hold the last pose until LiveView.
//   listeners   replayStarted when a playback starts, replayStopped when it reaches its end.
//
// The cost while recording is a copy of a few numbers per marked object per step, into
// memory taken once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace tl {

class GameObject;
class MeshRenderer;

// What a component implements to hear about playback.
class ReplayListener {
public:
    virtual ~ReplayListener() = default;
    virtual void replayStarted() = 0;
    virtual void replayStopped() = 0;
};

class ReplayRecorder : public Component {
public:
    enum class Mode { LIVE, RECORDING, REPLAY };

    static constexpr float kPreRoll = 5.0f;      // s before Start that a clip keeps
    static constexpr float kMaxClip = 12.0f;     // s: a longer clip keeps its last part
    static constexpr float kBufferSeconds = 30.0f;  // s of history held

    // Objects recorded from now on (their history starts empty). Marking twice is a no-op.
    void Mark(GameObject* object);
    std::vector<GameObject*> RecordedObjects() const;

    void StartRecording();  // a clip begins (kPreRoll back); no-op while recording
    // Ends the clip being recorded; during playback, ends it at once (no notification).
    void Stop();
    // Plays the last clip from its start (again, if it is playing): false, and nothing
    // happens, when there is no clip. `atOnce`: its first pose is shown this frame.
    bool Play(bool atOnce = false);
    void LiveView();  // copies gone, live objects drawn again; recording goes on

    // The copy that stands in for `live` during playback, or nullptr.
    GameObject* CopyOf(const GameObject* live) const;

    Mode mode() const { return mode_; }
    bool hasClip() const { return clipEnd_ > clipStart_; }
    float clipSeconds() const;
    float playheadSeconds() const { return playhead_; }  // into the clip being played

    void AddListener(ReplayListener* listener, Component* owner);
    void RemoveListener(ReplayListener* listener);

    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Sample {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Animator::PoseSample pose;
        bool shown = false;
    };
    struct Track {
        Ref<GameObject> live;
        Ref<Animator> liveAnimator;
        int64_t since = 0;  // first step recorded
        Ref<GameObject> copy;
        Ref<Animator> copyAnimator;
    };
    struct Hidden {
        Ref<MeshRenderer> renderer;
    };
    struct Listener {
        ReplayListener* listener;
        Ref<Component> owner;
    };

    const Sample& At(size_t track, int64_t step) const;
    int64_t Oldest(size_t track) const;
    void Record();
    void MakeCopies();
    void DropCopies();
    void ShowAt(float seconds);
    void Notify(bool started);

    std::vector<Track> tracks_;
    std::vector<Sample> ring_;  // step-major: ring_[(step % capacity) * tracks + track]
    int64_t capacity_ = 0;      // steps
    int64_t step_ = 0;          // steps recorded so far (the next one's index)
    int64_t clipStart_ = 0, clipEnd_ = 0;  // [start, end) steps of the last clip
    Mode mode_ = Mode::LIVE;
    float playhead_ = 0.0f;
    bool playing_ = false;  // the clip is running (not yet at its end)
    std::vector<Hidden> hidden_;
    std::vector<Listener> listeners_;
};

}  // namespace tl
