// TweenRunner: the running tweens of one UI service, advanced once a frame in the UI step
// (before the layout, so a tweened element is drawn where the tween put it this frame).
// A tween whose object is destroyed ends with it, quietly: no completion callback.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/TweenEase.h"

namespace tl {

enum class TweenProperty {
    SCALE,              // the Transform's local scale
    POSITION,           // the Transform's world position (UI elements: window pixels, y up)
    LOCAL_POSITION,     // the Transform's local position
    ANCHORED_POSITION,  // a UiRect's anchoredPosition (x, y)
    ALPHA,              // a UiCanvasGroup's alpha (x); the group is added when missing
    VALUE,              // a number handed to onUpdate (x)
};

struct TweenSettings {
    TweenProperty property = TweenProperty::SCALE;
    Ref<GameObject> target;  // VALUE: the owner, or none (then it runs to its end)
    bool hasTarget = false;
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    bool fromSet = false;  // else the value when the tween starts (after its delay)
    float duration = 0.0f;
    float delay = 0.0f;
    TweenEase ease = TweenEase::LINEAR;
    bool ignoreTimeScale = false;  // runs on while the game is paused (time scale 0)
    int loops = 0;                 // extra runs after the first; -1 for ever
    bool pingPong = false;         // loops run back and forth
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
};

class TweenRunner {
public:
    uint64_t Add(TweenSettings settings);
    // The settings of a tween that has not started yet (its delay still running), to adjust.
    TweenSettings* Pending(uint64_t id);
    bool IsRunning(uint64_t id) const;
    // Stops a tween where it is; with `complete` it jumps to the end and calls onComplete.
    void Cancel(uint64_t id, bool complete = false);
    void CancelAll(const GameObject* target);
    void Clear();
    size_t count() const;

    void Tick(float scaledDt, float unscaledDt);

private:
    struct Running {
        uint64_t id = 0;
        TweenSettings settings;
        bool started = false;
        bool done = false;
        bool forward = true;
        float elapsed = 0.0f;
        float waited = 0.0f;
    };
    static bool TargetGone(const Running& r);
    static Vec3 Current(const TweenSettings& s);
    static void Apply(const TweenSettings& s, const Vec3& value);
    static void Start(Running& r);
    void Finish(size_t index);  // final value, removal mark, callback
    void Compact();

    // A deque: tweens added by callbacks during a tick leave the running entries in place.
    std::deque<Running> running_;
    uint64_t nextId_ = 0;
    int ticking_ = 0;
};

}  // namespace tl
