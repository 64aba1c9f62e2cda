// Tween: animated changes of scale, position and opacity (and plain numbers) over time with
// an easing curve, for menus, banners and the coin burst. Each starter returns a handle
// whose setters adjust the tween before it begins:
//
//     Tween::Scale(flag, Vec3(1.0f), 0.08f).From(Vec3(0.5f)).IgnoreTimeScale();
//     Tween::Alpha(banner, 0.0f, 0.3f).Delay(2.0f).OnComplete([=] { ... });
//
// Tweens run in game time unless IgnoreTimeScale (menus over a paused match), end with
// their object, and are run by the UI service: with none running they are skipped (one log
// line). Two tweens on one property both run; the one started later wins each frame.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "platform/Transform.h"
#include "platform/TweenEase.h"

namespace tl {

class GameObject;

class Tween {
public:
    Tween() = default;

    static Tween Scale(GameObject* target, const Vec3& to, float duration);
    // World position; for a UI element that is window pixels with y up (its transform).
    static Tween Move(GameObject* target, const Vec3& to, float duration);
    static Tween MoveLocal(GameObject* target, const Vec3& to, float duration);
    // A UI element's anchoredPosition: slides within its layout.
    static Tween MoveAnchored(GameObject* target, glm::vec2 to, float duration);
    // The opacity of a UI subtree (its UiCanvasGroup, added when missing).
    static Tween Alpha(GameObject* target, float to, float duration);
    // A number from `from` to `to`, handed to onUpdate every frame; ends with `owner` when
    // one is given.
    static Tween Value(GameObject* owner, float from, float to, float duration,
                       std::function<void(float)> onUpdate);

    static void CancelAll(GameObject* target);
    static size_t RunningCount();

    // ---- before the tween begins (during its delay, or in the frame it was made) ----------
    Tween& From(const Vec3& from);
    Tween& From(float from);  // Alpha and Value
    Tween& Ease(TweenEase ease);
    Tween& Delay(float seconds);
    Tween& IgnoreTimeScale(bool ignore = true);
    Tween& Loop(int extraRuns = -1, bool pingPong = false);
    Tween& OnComplete(std::function<void()> fn);

    uint64_t id() const { return id_; }
    bool IsRunning() const;
    void Cancel();    // stops where it is, no callback
    void Complete();  // jumps to the end and runs the callback

private:
    explicit Tween(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;  // 0: no tween (no UI service, or no target)
};

}  // namespace tl
