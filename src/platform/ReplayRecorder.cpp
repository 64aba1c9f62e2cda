// ReplayRecorder: the ring of recorded poses, the draw-only copies and the playhead.
#include "platform/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"

namespace tl {

namespace {

// Fixed steps write every marked object's pose into a ring indexed by a running step count, and a
// clip is just a half-open range of those steps. Playback swaps the live renderers for copies and,
// each late update, blends the two samples around the playhead onto them. Recording pauses in
// replay mode, so the ring cannot overwrite the clip being shown. Marking comes first, since it
// sizes the ring. Durations become whole steps here by rounding: with a 0.02 s step, 5 s is 250.
int64_t Steps(float seconds) {
    return static_cast<int64_t>(std::lround(seconds / Time::kFixedDeltaTime));
}

}  // namespace

// ---- marking and recording ------------------------------------------------------------------

void ReplayRecorder::Mark(GameObject* object) {
    if (!object) return;
    for (const Track& t : tracks_) {
        if (t.live.get() == object) return;
    }
    // The ring is laid out by track count: a new track starts a fresh history for all.
    DropCopies();
    Track t;
    t.live = object;
    // Looked up once, here: an Animator added to the object after marking is not recorded.
    t.liveAnimator = object->GetComponent<Animator>();
    tracks_.push_back(t);
    // Set only here, so it is 0 until something is marked; the empty-track checks elsewhere keep
    // `step_ % capacity_` from dividing by zero.
    capacity_ = Steps(kBufferSeconds);
    ring_.assign(static_cast<size_t>(capacity_) * tracks_.size(), Sample{});
    for (Track& each : tracks_) each.since = step_;
    // Old clip steps would point into the wiped ring, so the clip is emptied. If a recording is
    // running, it restarts from this step without pre-roll.
    clipStart_ = clipEnd_ = step_;
    if (mode_ == Mode::RECORDING) clipStart_ = step_;
}

std::vector<GameObject*> ReplayRecorder::RecordedObjects() const {
    std::vector<GameObject*> out;
    for (const Track& t : tracks_) {
        if (GameObject* go = t.live.get()) out.push_back(go);
    }
    return out;
}

// The first step still readable for this track. With 1500 steps of capacity, since = 200 and step_
// = 2000 give 500, as the ring has overwritten everything before that.
int64_t ReplayRecorder::Oldest(size_t track) const {
    return std::max(tracks_[track].since, step_ - capacity_);
}

// Valid only from Oldest(track) to step_ - 1; an older step silently lands on a newer sample. Step
// 1600 with capacity 1500 and 3 tracks puts track 2 at 100 * 3 + 2 = 302.
const ReplayRecorder::Sample& ReplayRecorder::At(size_t track, int64_t step) const {
    return ring_[static_cast<size_t>(step % capacity_) * tracks_.size() + track];
}

void ReplayRecorder::FixedUpdate() {
    // The live match goes on during playback; its steps are not part of any clip.
    if (mode_ == Mode::REPLAY || tracks_.empty()) return;
    Record();
}

void ReplayRecorder::Record() {
    Sample* row = &ring_[static_cast<size_t>(step_ % capacity_) * tracks_.size()];
    for (const Track& t : tracks_) {
        Sample& s = *row++;
        const GameObject* go = t.live.get();
        s.shown = go && go->activeInHierarchy();
        // The slot keeps the pose of an older lap, which is harmless because ShowAt reads poses
        // only from samples marked shown.
        if (!s.shown) continue;
        const Transform& tr = go->transform();
        // Samples hold world poses, because the copies have no parent. Without a parent the local
        // pose already is the world pose.
        if (tr.parent()) {
            s.position = tr.position();
            s.rotation = tr.rotation();
        } else {
            s.position = tr.localPosition();
            s.rotation = tr.localRotation();
        }
        if (const Animator* a = t.liveAnimator.get()) s.pose = a->SamplePose();
    }
    // Advances once the whole row is written, so step_ - 1 is always a complete step for every
    // track.
    ++step_;
}

void ReplayRecorder::StartRecording() {
    if (mode_ != Mode::LIVE || tracks_.empty()) return;
    mode_ = Mode::RECORDING;
    // At step 1000 the clip starts at 750; at step 100 the pre-roll would reach -150, so the
    // limits below raise it to 0 or to the newest track's first step.
    clipStart_ = std::max(step_ - Steps(kPreRoll), step_ - capacity_ + 1);
    clipStart_ = std::max<int64_t>(clipStart_, 0);
    for (size_t i = 0; i < tracks_.size(); ++i) clipStart_ = std::max(clipStart_, Oldest(i));
    // Leaves the clip empty until Stop sets its end, so hasClip is false while recording.
    clipEnd_ = clipStart_;
}

void ReplayRecorder::Stop() {
    if (mode_ == Mode::RECORDING) {
        mode_ = Mode::LIVE;
        clipEnd_ = step_;
        // A long spell in the zone keeps its end, where the goal is.
        clipStart_ = std::max(clipStart_, clipEnd_ - Steps(kMaxClip));
    } else if (mode_ == Mode::REPLAY) {
        playing_ = false;
        LiveView();
    }
}

float ReplayRecorder::clipSeconds() const {
    // N samples span N - 1 intervals: a full 600-step clip lasts 11.98 s.
    return static_cast<float>(std::max<int64_t>(clipEnd_ - clipStart_ - 1, 0)) *
           Time::kFixedDeltaTime;
}

// ---- playback -------------------------------------------------------------------------------

bool ReplayRecorder::Play(bool atOnce) {
    if (mode_ == Mode::RECORDING) Stop();
    // Still whole? Recording went on after the clip ended and may have worn its start away.
    for (size_t i = 0; i < tracks_.size(); ++i) clipStart_ = std::max(clipStart_, Oldest(i));
    // Blending needs at least two samples.
    if (clipEnd_ - clipStart_ < 2) return false;
    // A replay already on keeps its copies. Making them again would find the live renderers
    // hidden, skip them and lose the list of what to show again.
    if (mode_ != Mode::REPLAY) {
        MakeCopies();
        mode_ = Mode::REPLAY;
    }
    playhead_ = 0.0f;
    playing_ = true;
    if (atOnce) ShowAt(0.0f);
    Notify(true);
    return true;
}

void ReplayRecorder::LiveView() {
    playing_ = false;
    DropCopies();
    // Only playback is left this way; a recording in progress carries on.
    if (mode_ == Mode::REPLAY) mode_ = Mode::LIVE;
}

void ReplayRecorder::MakeCopies() {
    hidden_.clear();
    for (Track& t : tracks_) {
        GameObject* live = t.live.get();
        if (!live) continue;
        GameObject* copy = GameObject::Create(live->name() + " (replay)");
        copy->transform().setLocalScale(live->transform().lossyScale());
        const Mat4 toLive = live->transform().worldToLocalMatrix();
        for (MeshRenderer* r : live->GetComponentsInChildren<MeshRenderer>()) {
            // Renderers already hidden are left out, so DropCopies turns on only those that were
            // hidden here.
            if (!r->visible || !r->enabled()) continue;
            GameObject* holder = copy;
            if (r->gameObject() != live) {
                holder = GameObject::Create(r->gameObject()->name(), &copy->transform());
                // The part's pose relative to the marked object, so nested parts all hang directly
                // under the copy. The copy's scale is applied again on top: under a scale of 2, a
                // part 1 m away gets a local offset of 0.5.
                const Mat4 m = toLive * r->transform().localToWorldMatrix();
                holder->transform().setLocalPosition(Vec3(m[3]));
                holder->transform().setLocalRotation(glm::quat_cast(glm::mat3(m)));
            }
            auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r);
            MeshRenderer* drawn = skinned ? holder->AddComponent<SkinnedMeshRenderer>()
                                          : holder->AddComponent<MeshRenderer>();
            drawn->mesh = r->mesh;
            drawn->material = r->material;
            r->visible = false;
            hidden_.push_back({r});
        }
        t.copyAnimator.reset();
        if (const Animator* a = t.liveAnimator.get()) {
            auto* anim = copy->AddComponent<Animator>();
            anim->setSkeleton(a->sharedSkeleton());
            anim->setController(a->sharedController());
            anim->speed = 0.0f;  // posed from the recording only
            t.copyAnimator = anim;
        }
        t.copy = copy;
    }
}

GameObject* ReplayRecorder::CopyOf(const GameObject* live) const {
    for (const Track& t : tracks_) {
        // Without the null check, a null argument would match a track whose object is gone.
        if (live && t.live.get() == live) return t.copy.get();
    }
    return nullptr;
}

void ReplayRecorder::DropCopies() {
    for (Track& t : tracks_) {
        if (GameObject* copy = t.copy.get()) GameObject::Destroy(copy);
        t.copy.reset();
        t.copyAnimator.reset();
    }
    for (const Hidden& h : hidden_) {
        if (MeshRenderer* r = h.renderer.get()) r->visible = true;
    }
    hidden_.clear();
}

void ReplayRecorder::ShowAt(float seconds) {
    const float steps = std::max(seconds, 0.0f) / Time::kFixedDeltaTime;
    const int64_t last = clipEnd_ - 1;
    // 0.05 s is 2.5 steps: sample clipStart_ + 2, blended halfway to the next.
    int64_t a = clipStart_ + static_cast<int64_t>(std::floor(steps));
    float f = steps - std::floor(steps);
    if (a >= last) {
        a = last;
        f = 0.0f;
    }
    const int64_t b = std::min(a + 1, last);
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        GameObject* copy = t.copy.get();
        if (!copy) continue;
        const Sample& sa = At(i, a);
        const Sample& sb = At(i, b);
        const bool shown = sa.shown || sb.shown;
        if (copy->activeSelf() != shown) copy->SetActive(shown);
        if (!shown) continue;
        // A copy that appears or disappears mid-step stands where it is seen.
        const Sample& from = sa.shown ? sa : sb;
        const Sample& to = sb.shown ? sb : sa;
        Transform& tr = copy->transform();
        tr.setPosition(glm::mix(from.position, to.position, f));
        tr.setRotation(glm::slerp(from.rotation, to.rotation, f));
        if (Animator* anim = t.copyAnimator.get()) {
            // Animator states cannot be mixed, so when they differ the nearer sample's pose is
            // used whole; times and weights blend only when both samples play the same states.
            Animator::PoseSample p = f < 0.5f ? from.pose : to.pose;
            if (from.pose.state == to.pose.state && from.pose.next == to.pose.next) {
                p = from.pose;
                p.time = glm::mix(from.pose.time, to.pose.time, f);
                p.blend = glm::mix(from.pose.blend, to.pose.blend, f);
                p.nextTime = glm::mix(from.pose.nextTime, to.pose.nextTime, f);
                p.nextBlend = glm::mix(from.pose.nextBlend, to.pose.nextBlend, f);
                p.fade = glm::mix(from.pose.fade, to.pose.fade, f);
            }
            anim->ShowPose(p);
        }
    }
}

void ReplayRecorder::LateUpdate() {
    if (mode_ != Mode::REPLAY || !playing_) return;
    playhead_ += Time::deltaTime();
    const float length = clipSeconds();
    if (playhead_ >= length) {
        playhead_ = length;
        ShowAt(length);
        // Cleared before Notify, so a listener that calls Play from replayStopped keeps its new
        // playback running.
        playing_ = false;
        Notify(false);
        return;
    }
    ShowAt(playhead_);
}

// ---- listeners ------------------------------------------------------------------------------

void ReplayRecorder::AddListener(ReplayListener* listener, Component* owner) {
    // Adding a listener again replaces its owner and moves it to the end, so it is never called
    // twice per event.
    RemoveListener(listener);
    listeners_.push_back({listener, owner});
}

void ReplayRecorder::RemoveListener(ReplayListener* listener) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.listener == listener; });
}

void ReplayRecorder::Notify(bool started) {
    // A listener may play again or leave from inside its call: work on a copy.
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now) {
        // The listener is a raw pointer; its owner's reference tells whether it may still be
        // called. One added without an owner is never called.
        if (!l.owner.get()) continue;
        const bool still = std::any_of(listeners_.begin(), listeners_.end(),
                                       [&](const Listener& x) { return x.listener == l.listener; });
        if (!still) continue;
        if (started) {
            l.listener->replayStarted();
        } else {
            l.listener->replayStopped();
        }
    }
}

void ReplayRecorder::OnDestroy() {
    // The copies are objects of their own and the live renderers are still hidden, so both must be
    // undone here.
    DropCopies();
    listeners_.clear();
}

}  // namespace tl
