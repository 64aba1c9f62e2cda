// TweenRunner: starting, stepping and ending tweens.
#include "platform/TweenRunner.h"

#include <algorithm>

#include "platform/UiCanvasGroup.h"
#include "platform/UiRect.h"

namespace tl {

// Keeps the tweens in one list and moves each from waiting through started to done. Tick counts
// down the delay, Start fixes the starting value, Apply writes the eased value each frame, and
// Finish writes the last one and runs the callback. Ending a tween only marks it done; Compact
// erases it, and not before the tick is over, because callbacks may cancel or add tweens while
// Tick is walking the list by index. Ids count up from 1, so id 0 finds nothing.
uint64_t TweenRunner::Add(TweenSettings settings) {
    Running r;
    r.id = ++nextId_;
    r.settings = std::move(settings);
    running_.push_back(std::move(r));
    return nextId_;
}

// Null once the tween has started, ended or is unknown. Use the pointer at once: a later Compact
// shifts entries within the list.
TweenSettings* TweenRunner::Pending(uint64_t id) {
    for (Running& r : running_) {
        if (r.id == id && !r.done && !r.started) return &r.settings;
    }
    return nullptr;
}

bool TweenRunner::IsRunning(uint64_t id) const {
    for (const Running& r : running_) {
        // A tween whose target is gone counts as ended even before the next Tick marks it.
        if (r.id == id) return !r.done && !TargetGone(r);
    }
    return false;
}

size_t TweenRunner::count() const {
    size_t n = 0;
    for (const Running& r : running_) n += !r.done && !TargetGone(r);
    return n;
}

void TweenRunner::Cancel(uint64_t id, bool complete) {
    for (size_t i = 0; i < running_.size(); ++i) {
        Running& r = running_[i];
        if (r.id != id || r.done) continue;
        if (complete && !TargetGone(r)) {
            // A tween still in its delay has no starting value yet, and an ALPHA target may lack
            // its group, without which Apply would do nothing.
            if (!r.started) Start(r);
            Finish(i);
        } else {
            r.done = true;
        }
        // The callback run by Finish may have compacted the list, so neither i nor r can be used
        // after it.
        break;
    }
    if (!ticking_) Compact();
}

void TweenRunner::CancelAll(const GameObject* target) {
    for (Running& r : running_) {
        // Ownerless VALUE tweens are passed over. No completion callback runs here.
        if (r.settings.hasTarget && r.settings.target.get() == target) r.done = true;
    }
    if (!ticking_) Compact();
}

void TweenRunner::Clear() {
    for (Running& r : running_) r.done = true;
    if (!ticking_) Compact();
}

bool TweenRunner::TargetGone(const Running& r) {
    // Tells a tween that never had a target, which runs on, from one that lost it.
    if (!r.settings.hasTarget) return false;
    const GameObject* go = r.settings.target.get();
    return !go || go->isDestroyPending();
}

Vec3 TweenRunner::Current(const TweenSettings& s) {
    GameObject* go = s.target.get();
    switch (s.property) {
        case TweenProperty::SCALE:
            return go ? go->transform().localScale() : Vec3(1.0f);
        case TweenProperty::POSITION:
            return go ? go->transform().position() : Vec3(0.0f);
        case TweenProperty::LOCAL_POSITION:
            return go ? go->transform().localPosition() : Vec3(0.0f);
        case TweenProperty::ANCHORED_POSITION: {
            const UiRect* r = go ? go->GetComponent<UiRect>() : nullptr;
            return r ? Vec3(r->anchoredPosition, 0.0f) : Vec3(0.0f);
        }
        case TweenProperty::ALPHA: {
            const UiCanvasGroup* g = go ? go->GetComponent<UiCanvasGroup>() : nullptr;
            return Vec3(g ? g->alpha : 1.0f);
        }
        case TweenProperty::VALUE:
            return s.from;
    }
    return Vec3(0.0f);
}

void TweenRunner::Apply(const TweenSettings& s, const Vec3& v) {
    GameObject* go = s.target.get();
    switch (s.property) {
        case TweenProperty::SCALE:
            if (go) go->transform().setLocalScale(v);
            break;
        case TweenProperty::POSITION:
            if (go) go->transform().setPosition(v);
            break;
        case TweenProperty::LOCAL_POSITION:
            if (go) go->transform().setLocalPosition(v);
            break;
        case TweenProperty::ANCHORED_POSITION:
            if (UiRect* r = go ? go->GetComponent<UiRect>() : nullptr) {
                r->anchoredPosition = glm::vec2(v);
            }
            break;
        case TweenProperty::ALPHA:
            if (UiCanvasGroup* g = go ? go->GetComponent<UiCanvasGroup>() : nullptr) g->alpha = v.x;
            break;
        case TweenProperty::VALUE:
            if (s.onUpdate) s.onUpdate(v.x);
            break;
    }
}

// Runs once, when the delay is over, so without From the tween starts from wherever the property
// is by then. The started flag goes up first because Apply may call onUpdate, and from there
// Pending must no longer offer these settings.
void TweenRunner::Start(Running& r) {
    r.started = true;
    GameObject* go = r.settings.target.get();
    if (r.settings.property == TweenProperty::ALPHA && go && !go->GetComponent<UiCanvasGroup>()) {
        go->AddComponent<UiCanvasGroup>();
    }
    if (r.settings.fromSet) {
        Apply(r.settings, r.settings.from);
    } else {
        r.settings.from = Current(r.settings);
    }
}

void TweenRunner::Finish(size_t index) {
    Running& r = running_[index];
    // A ping-pong tween ends where its current leg leads: with one extra run it goes out and back,
    // and so ends on `from`.
    const bool endsForward = !r.settings.pingPong || r.forward;
    Apply(r.settings, endsForward ? r.settings.to : r.settings.from);
    // Marked before the callback runs, so a callback that cancels or completes this same tween
    // finds nothing left to end.
    r.done = true;
    // The callback may start tweens (and grow the list): take it out first.
    std::function<void()> done = std::move(r.settings.onComplete);
    r.settings.onComplete = nullptr;
    if (done) done();
}

void TweenRunner::Tick(float scaledDt, float unscaledDt) {
    ++ticking_;
    // Tweens started by callbacks during this tick begin with the next one.
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        if (running_[i].done) continue;
        if (TargetGone(running_[i])) {
            running_[i].done = true;
            continue;
        }
        float dt = running_[i].settings.ignoreTimeScale ? unscaledDt : scaledDt;
        if (!running_[i].started) {
            Running& waiting = running_[i];
            waiting.waited += dt;
            // Nothing is applied during the delay, so a From value shows only once it is over.
            if (waiting.waited < waiting.settings.delay) continue;
            // With a delay of 0.5 and 0.49 already waited, a frame of 0.02 leaves 0.01 for the
            // tween itself, so its timing does not depend on the frame rate.
            dt = waiting.waited - waiting.settings.delay;  // the part of the frame after the delay
            Start(waiting);  // may run user code that adds tweens: look the entry up again
        }
        Running& r = running_[i];
        r.elapsed += dt;
        // Must come before the loop below, which would never end for an endless tween of zero
        // duration, and before the division by the duration.
        if (r.settings.duration <= 0.0f) {
            Finish(i);
            continue;
        }
        // One long frame can span several runs: with a duration of 0.5 and endless loops, 1.2
        // elapsed becomes 0.2 after two turns, which for ping-pong is forward again. A negative
        // loop count is never lowered.
        while (r.elapsed >= r.settings.duration && r.settings.loops != 0) {
            r.elapsed -= r.settings.duration;
            if (r.settings.loops > 0) --r.settings.loops;
            if (r.settings.pingPong) r.forward = !r.forward;
        }
        if (r.elapsed >= r.settings.duration) {
            Finish(i);
            continue;
        }
        const float t = EvaluateEase(r.settings.ease, r.elapsed / r.settings.duration);
        // The way back is eased from its own start: IN_QUAD leaves `to` slowly, with k at 0.9375
        // after a quarter of the leg.
        const float k = r.forward ? t : 1.0f - t;
        Apply(r.settings, r.settings.from + (r.settings.to - r.settings.from) * k);
    }
    --ticking_;
    Compact();
}

void TweenRunner::Compact() {
    running_.erase(
        std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return r.done; }),
        running_.end());
}

}  // namespace tl
