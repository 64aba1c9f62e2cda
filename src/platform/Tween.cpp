// Tween: the handle over the UI service's tween runner.
#include "platform/Tween.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TweenRunner.h"
#include "platform/UiService.h"

namespace tl {
namespace {

// Turns the static calls into entries in the UI service's runner and hands back a handle that
// holds only an id. Each later call looks the runner up again, so a handle does nothing once no
// service is running. Id 0 means that no tween was started. The chained setters write through
// Pending, skip the write when it returns null, and return the handle either way, so a chain needs
// no checks.
TweenRunner* Runner() {
    UiService* ui = UiService::Current();
    return ui ? &ui->tweens() : nullptr;
}

// Returns 0 when there is no runner or a required object is null, so callers get an inert handle
// instead of an error.
uint64_t Start(TweenProperty property, GameObject* target, bool needsTarget, const Vec3& to,
               float duration) {
    TweenRunner* runner = Runner();
    if (!runner) {
        Log::WarningOnce("tween.noui", "tween: skipped, no UI service is running");
        return 0;
    }
    if (needsTarget && !target) {
        Log::WarningOnce("tween.notarget", "tween: skipped, it has no object");
        return 0;
    }
    TweenSettings settings;
    settings.property = property;
    settings.target = target;
    // Records whether an object was given at the start, since value tweens may go without one.
    settings.hasTarget = target != nullptr;
    settings.to = to;
    settings.duration = duration;
    return runner->Add(std::move(settings));
}

// Null for id 0, without a runner, or when the runner has no pending settings for the id.
TweenSettings* Pending(uint64_t id) {
    TweenRunner* runner = id ? Runner() : nullptr;
    return runner ? runner->Pending(id) : nullptr;
}

}  // namespace

Tween Tween::Scale(GameObject* target, const Vec3& to, float duration) {
    return Tween(Start(TweenProperty::SCALE, target, true, to, duration));
}
Tween Tween::Move(GameObject* target, const Vec3& to, float duration) {
    return Tween(Start(TweenProperty::POSITION, target, true, to, duration));
}
Tween Tween::MoveLocal(GameObject* target, const Vec3& to, float duration) {
    return Tween(Start(TweenProperty::LOCAL_POSITION, target, true, to, duration));
}
Tween Tween::MoveAnchored(GameObject* target, glm::vec2 to, float duration) {
    return Tween(Start(TweenProperty::ANCHORED_POSITION, target, true, Vec3(to, 0.0f), duration));
}
// The single value fills all three components.
Tween Tween::Alpha(GameObject* target, float to, float duration) {
    return Tween(Start(TweenProperty::ALPHA, target, true, Vec3(to), duration));
}
// The owner may be null. If the start failed, the id is 0 and onUpdate is dropped without being
// called.
Tween Tween::Value(GameObject* owner, float from, float to, float duration,
                   std::function<void(float)> onUpdate) {
    Tween t(Start(TweenProperty::VALUE, owner, false, Vec3(to), duration));
    if (TweenSettings* s = Pending(t.id_)) {
        s->from = Vec3(from);
        s->fromSet = true;
        s->onUpdate = std::move(onUpdate);
    }
    return t;
}

void Tween::CancelAll(GameObject* target) {
    if (TweenRunner* runner = Runner()) runner->CancelAll(target);
}

size_t Tween::RunningCount() {
    TweenRunner* runner = Runner();
    return runner ? runner->count() : 0;
}

Tween& Tween::From(const Vec3& from) {
    if (TweenSettings* s = Pending(id_)) {
        s->from = from;
        // Marks the start value as given, so that a from of zero can be told apart from one never
        // set.
        s->fromSet = true;
    }
    return *this;
}

// Copies the number to all three axes: 0.5 becomes (0.5, 0.5, 0.5), which suits an even scale.
Tween& Tween::From(float from) {
    return From(Vec3(from));
}

Tween& Tween::Ease(TweenEase ease) {
    if (TweenSettings* s = Pending(id_)) s->ease = ease;
    return *this;
}

Tween& Tween::Delay(float seconds) {
    // Negative and NaN delays become 0.
    if (TweenSettings* s = Pending(id_)) s->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::IgnoreTimeScale(bool ignore) {
    if (TweenSettings* s = Pending(id_)) s->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::Loop(int extraRuns, bool pingPong) {
    if (TweenSettings* s = Pending(id_)) {
        // Every negative count is stored as -1, so -5 and -1 act alike.
        s->loops = extraRuns < 0 ? -1 : extraRuns;
        s->pingPong = pingPong;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenSettings* s = Pending(id_)) s->onComplete = std::move(fn);
    return *this;
}

bool Tween::IsRunning() const {
    TweenRunner* runner = id_ ? Runner() : nullptr;
    return runner && runner->IsRunning(id_);
}

void Tween::Cancel() {
    if (TweenRunner* runner = id_ ? Runner() : nullptr) runner->Cancel(id_);
}

// Takes the same path as Cancel, but passes true as the runner's second argument.
void Tween::Complete() {
    if (TweenRunner* runner = id_ ? Runner() : nullptr) runner->Cancel(id_, true);
}

}  // namespace tl
