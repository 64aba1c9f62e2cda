// Animator: parameters, the state machine update, hooks and events, and the pose.
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/AnimationSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"

namespace tl {

namespace {

const Quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

float PhaseOf(float normalizedTime, bool loop) {
    if (!loop) return std::clamp(normalizedTime, 0.0f, 1.0f);
    return normalizedTime - std::floor(normalizedTime);
}

}  // namespace

Animator::~Animator() = default;

// ---- set-up ---------------------------------------------------------------------------------

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    // Clearing behaviours_ destroys the hooks, and one of them may be the caller, so the request
    // is refused while Advance is running.
    if (advancing_) {
        Log::Warning("Animator: a controller cannot be changed from its own hook or event");
        return;
    }
    controller_ = std::move(controller);
    behaviours_.clear();
    values_.clear();
    current_ = Playing{};
    next_ = Playing{};
    inTransition_ = false;
    started_ = false;
    pending_ = PendingJump{};
    if (!controller_) {
        Touch();
        return;
    }
    // One hook list per state and one value per parameter, in the controller's order, so its state
    // and parameter indices work directly on both vectors.
    behaviours_.resize(static_cast<size_t>(controller_->stateCount()));
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    // values_ must be filled first because MakePlaying reads the blend parameter from it. No enter
    // hook runs here: the first Advance does that, so hooks attached between this call and that
    // update still get their OnStateEnter.
    if (controller_->defaultState() >= 0) current_ = MakePlaying(controller_->defaultState(), 0.0f);
    Touch();
}

void Animator::setSkeleton(std::shared_ptr<const Skeleton> skeleton) {
    skeleton_ = std::move(skeleton);
    // Overrides, bone objects and boneObjectMask_ are all keyed by bone index, which means nothing
    // in another skeleton, so they go with the old one.
    overrides_.clear();
    for (BoneObject& b : boneObjects_) {
        if (GameObject* go = b.object.get()) GameObject::Destroy(go);
    }
    boneObjects_.clear();
    boneObjectMask_ = 0;
    pose_.Resize(skeleton_ ? skeleton_->boneCount() : 0);
    skin_.clear();
    // poseVersion_ starts at 1 and counts up, so 0 cannot match it and both the pose and the skin
    // matrices are computed afresh.
    evaluatedVersion_ = 0;
    skinVersion_ = 0;
    Touch();
}

// Hooks stay attached and no exit hook runs. Clearing started_ makes the next Advance enter the
// state again with its enter hooks. Parameters are restored before MakePlaying so that the blend
// starts from the default value.
void Animator::ResetToDefaultState() {
    if (!controller_) return;
    for (size_t i = 0; i < values_.size(); ++i) {
        values_[i] = controller_->parameters()[i].defaultValue;
    }
    inTransition_ = false;
    started_ = false;
    if (controller_->defaultState() >= 0) current_ = MakePlaying(controller_->defaultState(), 0.0f);
    Touch();
}

// ---- parameters -----------------------------------------------------------------------------

int Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) const {
    if (!controller_) {
        Log::WarningOnce("Animator.noController",
                         "Animator: parameter set or read before a controller was given");
        return -1;
    }
    const int i = controller_->FindParameter(name);
    if (i < 0 || controller_->parameters()[static_cast<size_t>(i)].type != type) {
        const std::string n(name);
        // The key joins controller and parameter name, so one bad name does not hide the report of
        // another.
        Log::WarningOnce(
            "Animator.param." + controller_->name() + "." + n,
            "Animator (" + controller_->name() + "): no " + what + " parameter '" + n + "'");
        return -1;
    }
    return i;
}

// Bools and triggers live in the same float array as 1 and 0. The setters do not call Touch,
// because a parameter reaches the pose through Playing::blend and the state machine, both updated
// in Advance.
void Animator::SetBool(std::string_view name, bool value) {
    const int i = Param(name, AnimatorParameterType::Bool, "bool");
    if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int i = Param(name, AnimatorParameterType::Float, "float");
    if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

// Setting a trigger that is already set changes nothing: it is a flag, not a count, so two calls
// before an update allow one transition.
void Animator::SetTrigger(std::string_view name) {
    const int i = Param(name, AnimatorParameterType::Trigger, "trigger");
    if (i >= 0) values_[static_cast<size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = Param(name, AnimatorParameterType::Trigger, "trigger");
    if (i >= 0) values_[static_cast<size_t>(i)] = 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Bool, "bool");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Float, "float");
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// ---- hooks ----------------------------------------------------------------------------------

bool Animator::AttachBehaviour(std::string_view state, std::unique_ptr<AnimatorStateBehaviour> b) {
    // A hook for an unknown state is destroyed with the argument b. One added after its state was
    // entered gets no OnStateEnter for that visit and starts with OnStateUpdate.
    const int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        Log::Warning("Animator: no state '" + std::string(state) + "' for a hook");
        return false;
    }
    behaviours_[static_cast<size_t>(s)].push_back(std::move(b));
    return true;
}

// The pointers are borrowed: behaviours_ keeps ownership, and they dangle once setController
// clears it.
std::vector<AnimatorStateBehaviour*> Animator::BehavioursOf(std::string_view state) const {
    std::vector<AnimatorStateBehaviour*> out;
    const int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) return out;
    for (const auto& b : behaviours_[static_cast<size_t>(s)]) out.push_back(b.get());
    return out;
}

// p.state must be a real state, as it is used directly as an index. Info is rebuilt for each hook,
// so a later hook sees the parameter changes of an earlier one, for instance in the speed.
void Animator::CallEnter(const Playing& p) {
    // Index loops: a hook may add hooks.
    const size_t s = static_cast<size_t>(p.state);
    for (size_t i = 0; i < behaviours_[s].size(); ++i) {
        behaviours_[s][i]->OnStateEnter(*this, Info(p));
    }
}

void Animator::CallUpdate(const Playing& p) {
    const size_t s = static_cast<size_t>(p.state);
    for (size_t i = 0; i < behaviours_[s].size(); ++i) {
        behaviours_[s][i]->OnStateUpdate(*this, Info(p));
    }
}

void Animator::CallExit(const Playing& p) {
    const size_t s = static_cast<size_t>(p.state);
    for (size_t i = 0; i < behaviours_[s].size(); ++i) {
        behaviours_[s][i]->OnStateExit(*this, Info(p));
    }
}

// ---- state queries --------------------------------------------------------------------------

int Animator::Clips(int state, float blend, ClipWeight out[2]) const {
    // Fills out with one or two clips whose weights sum to 1 and returns how many, or 0 for a
    // state without a clip. The blend search needs the children sorted by rising threshold. With
    // thresholds 0, 2 and 6 and a blend of 3, hi is 2 and lo is 1, t is (3 - 2) / 4 = 0.25, and
    // the weights are 0.75 and 0.25.
    const AnimatorState& s = controller_->state(state);
    if (s.blendParameter < 0 || s.children.empty()) {
        if (!s.clip) return 0;
        out[0] = ClipWeight{s.clip.get(), 1.0f};
        return 1;
    }
    const auto& c = s.children;
    // Values outside the threshold range hold the nearest end clip instead of extrapolating.
    if (c.size() == 1 || blend <= c.front().threshold) {
        out[0] = ClipWeight{c.front().clip.get(), 1.0f};
        return 1;
    }
    if (blend >= c.back().threshold) {
        out[0] = ClipWeight{c.back().clip.get(), 1.0f};
        return 1;
    }
    // The blend now lies between the first and last thresholds, so the search stops at an existing
    // child and hi - 1 is valid.
    size_t hi = 1;
    while (hi < c.size() && c[hi].threshold < blend) ++hi;
    const size_t lo = hi - 1;
    const float span = c[hi].threshold - c[lo].threshold;
    // Two children with practically equal thresholds would divide by zero; the upper one is taken
    // whole instead.
    const float t = span > 1e-6f ? (blend - c[lo].threshold) / span : 1.0f;
    if (t <= 0.0f) {
        out[0] = ClipWeight{c[lo].clip.get(), 1.0f};
        return 1;
    }
    if (t >= 1.0f) {
        out[0] = ClipWeight{c[hi].clip.get(), 1.0f};
        return 1;
    }
    out[0] = ClipWeight{c[lo].clip.get(), 1.0f - t};
    out[1] = ClipWeight{c[hi].clip.get(), t};
    return 2;
}

// Stands for the whole state where one clip must decide: whether it loops and whose events fire.
// At equal weights the clip with the lower threshold wins.
const AnimationClip* Animator::DominantClip(int state, float blend) const {
    ClipWeight w[2];
    const int n = Clips(state, blend, w);
    if (n == 0) return nullptr;
    return (n == 2 && w[1].weight > w[0].weight) ? w[1].clip : w[0].clip;
}

// Weighted mean of the clip lengths: 1 s at 0.75 and 2 s at 0.25 give 1.25 s. AdvancePlaying
// divides by the result, hence the small floor. A state without clips counts as 1 s long, so its
// normalised time runs in seconds.
float Animator::StateLength(int state, float blend) const {
    ClipWeight w[2];
    const int n = Clips(state, blend, w);
    float len = 0.0f;
    for (int i = 0; i < n; ++i) len += w[i].weight * w[i].clip->length();
    return n > 0 ? std::max(len, 1e-4f) : 1.0f;
}

float Animator::StateSpeed(int state) const {
    const AnimatorState& s = controller_->state(state);
    float v = s.speed;
    if (s.speedParameter >= 0) v *= values_[static_cast<size_t>(s.speedParameter)];
    // Time must not run backwards: FireEvents and the root motion step both rely on prevTime <=
    // time.
    return std::max(v, 0.0f);
}

// A negative state gives the default info. The time is passed on unwrapped, so its whole part
// tells how many loops have passed.
AnimatorStateInfo Animator::Info(const Playing& p) const {
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0) return info;
    const AnimationClip* clip = DominantClip(p.state, p.blend);
    info.name = controller_->state(p.state).name;
    info.index = p.state;
    info.normalizedTime = p.time;
    info.length = StateLength(p.state, p.blend);
    info.speed = StateSpeed(p.state);
    info.loop = clip && clip->loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    return Info(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
    return inTransition_ ? Info(next_) : AnimatorStateInfo{};
}

Animator::Playing Animator::MakePlaying(int state, float time) const {
    Playing p;
    p.state = state;
    p.time = time;
    // Equal times mean that nothing has been played yet. Since events fire from prevTime
    // inclusive, one placed exactly at the start time goes off in the first step.
    p.prevTime = time;
    const AnimatorState& s = controller_->state(state);
    // The blend starts at the parameter's value at once; damping applies to later changes.
    p.blend = s.blendParameter >= 0 ? values_[static_cast<size_t>(s.blendParameter)] : 0.0f;
    // Keeps Advance from sending OnStateUpdate in the same update as OnStateEnter.
    p.enteredNow = true;
    return p;
}

// Share of next_ in the mix; current_ gets the rest. The progress is eased with smoothstep, so the
// fade starts and ends gently: a quarter of the way gives 0.0625 * 2.5, about 0.156, and halfway
// gives 0.5.
float Animator::CrossfadeWeight() const {
    if (!inTransition_ || transitionDuration_ <= 0.0f) return inTransition_ ? 1.0f : 0.0f;
    const float t = std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// ---- playing by name ------------------------------------------------------------------------

void Animator::Play(std::string_view state, float normalizedTime) {
    // A fade of zero seconds takes the immediate branch of StartTransition.
    CrossFade(state, 0.0f, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, float normalizedTime) {
    const int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        Log::WarningOnce("Animator.play." + std::string(state),
                         "Animator: no state '" + std::string(state) + "' to play");
        return;
    }
    // Inside an update a jump would swap states under the code working on them, and before the
    // first one no state has been entered. The request waits for Advance. There is one slot, so
    // the latest request replaces an earlier one.
    if (advancing_ || !started_) {
        pending_ = PendingJump{true, s, std::max(0.0f, seconds), std::max(0.0f, normalizedTime)};
        return;
    }
    Jump(s, std::max(0.0f, seconds), std::max(0.0f, normalizedTime));
}

void Animator::Jump(int state, float seconds, float time) {
    if (inTransition_) {
        // A jump ends the running crossfade where it is: keep the state that shows most.
        const Playing dropped = CrossfadeWeight() >= 0.5f ? current_ : next_;
        if (CrossfadeWeight() >= 0.5f) current_ = next_;
        inTransition_ = false;
        CallExit(dropped);
    }
    StartTransition(state, seconds, time);
}

// ---- the update -----------------------------------------------------------------------------

void Animator::EnterDefault() {
    // Set even when there is no default state, so the entry is not tried again in every update.
    started_ = true;
    if (current_.state < 0) return;
    current_.enteredNow = true;
    CallEnter(current_);
}

// One update: enter the first state, apply a waiting jump, move time and fire events, finish a
// crossfade, pick a transition, run update hooks, apply a jump requested meanwhile, then move the
// object and refresh what follows the pose.
void Animator::Advance(float scaledDt) {
    if (!controller_ || controller_->stateCount() == 0) return;
    // While this is set, Play and CrossFade queue their jump and setController refuses. Each way
    // out from here on must clear it, or later jumps would stay queued until the next update.
    advancing_ = true;
    if (!started_ && pending_.active) {
        // Told where to start before the first update: start there, not in the default.
        started_ = true;
        // The requested fade time is dropped, as there is nothing to fade from yet.
        current_ = MakePlaying(pending_.state, pending_.time);
        // Cleared before the hooks run, so that a jump requested by an enter hook is kept and
        // handled just below.
        pending_ = PendingJump{};
        CallEnter(current_);
    }
    if (!started_) EnterDefault();
    if (pending_.active) {
        // Copied and cleared first, because Jump runs hooks that may queue the next jump in the
        // same slot.
        const PendingJump j = pending_;
        pending_ = PendingJump{};
        Jump(j.state, j.seconds, j.time);
    }
    const float dt = scaledDt > 0.0f ? scaledDt : 0.0f;
    // step carries this Animator's speed and drives state times and crossfades; dt leaves it out
    // and drives the blend damping. With dt 0.02 and speed 2, the states advance by 0.04 s while
    // the damping sees 0.02 s.
    const float step = dt * std::max(speed, 0.0f);
    // With no time passing, the pose keeps its version and nothing is evaluated. The entered marks
    // are cleared so that the next moving update sends OnStateUpdate.
    if (step <= 0.0f) {
        advancing_ = false;
        current_.enteredNow = false;
        next_.enteredNow = false;
        return;
    }

    // 1. Time passes in the states that play; their events fire.
    rootMotionDelta_ = Vec3(0.0f);
    const float w = CrossfadeWeight();
    // Both weights come from the progress before this step, so the two shares of root motion add
    // up to 1.
    AdvancePlaying(current_, step, dt, inTransition_ ? 1.0f - w : 1.0f);
    if (inTransition_) AdvancePlaying(next_, step, dt, w);

    // 2. A crossfade that has run its course hands over to its destination.
    if (inTransition_) {
        transitionElapsed_ += step;
        // The exit hooks run after the handover and see the new state as current. As this precedes
        // EvaluateTransitions, the state just reached can already leave in the same update.
        if (transitionElapsed_ >= transitionDuration_) {
            const Playing left = current_;
            current_ = next_;
            next_ = Playing{};
            inTransition_ = false;
            CallExit(left);
        }
    }

    // 3. Conditions pick the next transition.
    EvaluateTransitions();

    // 4. Hooks of the states still playing (those entered just now had their enter).
    if (!current_.enteredNow && current_.state >= 0) CallUpdate(current_);
    if (inTransition_ && !next_.enteredNow && next_.state >= 0) CallUpdate(next_);
    current_.enteredNow = false;
    next_.enteredNow = false;

    // Jumps requested by events or hooks of this update land here. advancing_ is still set, so a
    // request made by the hooks of this very jump waits for the next Advance.
    if (pending_.active) {
        const PendingJump j = pending_;
        pending_ = PendingJump{};
        Jump(j.state, j.seconds, j.time);
        current_.enteredNow = false;
        next_.enteredNow = false;
    }
    advancing_ = false;

    // The travel was sampled in the object's own axes, so its rotation turns it into world space
    // before it is added.
    if (applyRootMotion && (rootMotionDelta_.x != 0.0f || rootMotionDelta_.z != 0.0f)) {
        Transform& t = transform();
        t.setPosition(t.position() + t.rotation() * rootMotionDelta_);
    }
    // Must come before the bone objects and renderers are served, or they would get the cached
    // pose from before this update.
    Touch();
    if (skeleton_) {
        if (!boneObjects_.empty()) SyncBoneObjects();
        if (system_ && system_->computeSkinning()) LinkRenderers();
    }
}

void Animator::AdvancePlaying(Playing& p, float step, float dt, float weight) {
    if (p.state < 0) return;
    const AnimatorState& s = controller_->state(p.state);
    if (s.blendParameter >= 0) {
        const float target = values_[static_cast<size_t>(s.blendParameter)];
        // Exponential approach that does not depend on the frame rate: the gap shrinks to about 37
        // percent after blendDamping seconds, whether in one step or several. With a damping of
        // 0.1, a gap of 1 is 0.368 after one step of 0.1 s or two of 0.05 s.
        p.blend = s.blendDamping > 0.0f
                      ? target + (p.blend - target) * std::exp(-dt / s.blendDamping)
                      : target;
        // Ends the endless tail, so the blend settles exactly on the parameter.
        if (std::fabs(p.blend - target) < 1e-3f) p.blend = target;
    }
    p.prevTime = p.time;
    // Uses the blend updated above, since the state's length depends on it. Half a second at speed
    // 1 in a 2 s state adds 0.25. The time is not wrapped: events and exit times need the loop
    // count.
    p.time += step * StateSpeed(p.state) / StateLength(p.state, p.blend);
    FireEvents(p);
    if (applyRootMotion) {
        ClipWeight cw[2];
        const int n = Clips(p.state, p.blend, cw);
        for (int i = 0; i < n; ++i) {
            const AnimationClip& c = *cw[i].clip;
            if (!c.hasRootMotion()) continue;
            Vec3 d;
            if (c.loop()) {
                const float a = PhaseOf(p.prevTime, true);
                const float b = PhaseOf(p.time, true);
                // A smaller phase after the step means that the clip wrapped. Going from 0.9 to
                // 1.1 gives a = 0.9 and b = 0.1, so the travel is the part from 0.9 to the end
                // plus the part from the start to 0.1; a plain difference would jump back.
                d = b >= a ? c.SampleRootMotion(b) - c.SampleRootMotion(a)
                           : c.SampleRootMotion(1.0f) - c.SampleRootMotion(a) +
                                 c.SampleRootMotion(b) - c.SampleRootMotion(0.0f);
            } else {
                // Both phases are clamped, so a finished clip adds no more travel.
                d = c.SampleRootMotion(PhaseOf(p.time, false)) -
                    c.SampleRootMotion(PhaseOf(p.prevTime, false));
            }
            rootMotionDelta_ += d * (weight * cw[i].weight);
        }
    }
}

// Relies on AdvancePlaying having set prevTime and time for this step. Jumps asked for by a
// handler are queued until the events are done.
void Animator::FireEvents(const Playing& p) {
    const AnimationClip* clip = DominantClip(p.state, p.blend);
    if (!clip || clip->events().empty() || p.time <= p.prevTime) return;
    const bool loop = clip->loop();
    // Most updates fire nothing: look first, so only a firing update pays for the copy.
    bool any = false;
    for (const AnimationEvent& e : clip->events()) {
        // k is the first play-through in which the event is not before prevTime. For an event at
        // 0.25 and a step from 0.9 to 1.3, k is ceil(0.65) = 1, and 1.25 lies inside the step.
        // This test must match the firing loop below.
        float k = std::ceil(p.prevTime - e.normalizedTime);
        if (k < 0.0f) k = 0.0f;
        if (k + e.normalizedTime < p.time && (loop || k == 0.0f)) {
            any = true;
            break;
        }
    }
    if (!any) return;
    // Copies: a handler may change anything, even this Animator's controller.
    const std::vector<AnimationEvent> events = clip->events();
    for (const AnimationEvent& e : events) {
        // The event fires for every play-through k whose moment k + e lies in [prev, now).
        float k = std::ceil(p.prevTime - e.normalizedTime);
        // There is no play-through before the first; an event at 1.0 with prevTime 0 would
        // otherwise give -1.
        if (k < 0.0f) k = 0.0f;
        // An event exactly at the new time waits for the next update, where it equals prevTime, so
        // it is not fired twice. The guard caps one event at four calls per update, however long
        // the step.
        for (int guard = 0; guard < 4 && k + e.normalizedTime < p.time; ++guard, k += 1.0f) {
            if (!loop && k > 0.0f) break;
            GameObject* go = gameObject();
            // The list is fetched and measured again on each round because a handler may add
            // components. The active check below is also made just before each call, since an
            // earlier handler may have switched a component off.
            for (size_t i = 0; i < go->components().size(); ++i) {
                Component* c = go->components()[i].get();
                if (c->isActiveAndEnabled()) c->OnAnimationEvent(e.name);
            }
        }
    }
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold, and an empty list holds too, which leaves the decision to the exit
    // time. If and Trigger test alike; the difference is that ConsumeTriggers resets the latter.
    for (const AnimatorCondition& c : t.conditions) {
        const float v = values_[static_cast<size_t>(c.parameter)];
        switch (c.mode) {
            case AnimatorConditionMode::If:
            case AnimatorConditionMode::Trigger:
                if (v == 0.0f) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (v != 0.0f) return false;
                break;
            case AnimatorConditionMode::Greater:
                // Strict comparison: a value equal to the threshold fails both Greater and Less,
                // and so does NaN.
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const Playing& p, float exitTime) const {
    const AnimationClip* clip = DominantClip(p.state, p.blend);
    const bool loop = clip && clip->loop();
    // Once passed, this kind of exit time stays reached, so the conditions may become true later.
    if (!loop || exitTime >= 1.0f) return p.time >= exitTime;
    // A looping state offers an exit time below 1 once in every loop.
    const float k = std::floor(p.time - exitTime);
    // True just in the update that crosses the moment. With an exit time of 0.75, a step from 1.7
    // to 1.8 gives k = 1 and 1.75 > 1.7, so it holds; the next step, from 1.8 to 1.9, fails, and
    // the transition waits for 2.75.
    return k >= 0.0f && k + exitTime > p.prevTime;
}

// Resets just the triggers of the transition being taken; others stay set. Runs before the state
// change so that a trigger set again by an enter or exit hook survives.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        if (c.mode == AnimatorConditionMode::Trigger) values_[static_cast<size_t>(c.parameter)] = 0;
    }
}

void Animator::EvaluateTransitions() {
    // At most one transition starts per update. List order is priority, and any-state transitions
    // come before those of the current state.
    const auto& all = controller_->transitions();
    // Any-state transitions may cut into a crossfade, but never restart a state that is
    // already playing unless they allow it.
    for (int index : controller_->anyStateTransitions()) {
        const AnimatorTransition& t = all[static_cast<size_t>(index)];
        if (t.broken) continue;
        const bool playing = t.to == current_.state || (inTransition_ && t.to == next_.state);
        // During a crossfade, both states taking part are refused as targets even with
        // canTransitionToSelf, which counts when the current state plays alone.
        if (playing && (!t.canTransitionToSelf || inTransition_)) continue;
        if (!ConditionsHold(t)) continue;
        if (t.hasExitTime && !ExitTimeReached(current_, t.exitTime)) continue;
        ConsumeTriggers(t);
        // Jump rather than StartTransition, because a running crossfade has to be settled first.
        Jump(t.to, t.duration, t.offset);
        return;
    }
    // A state's own transitions wait until the crossfade is over.
    if (inTransition_ || current_.state < 0) return;
    for (int index : controller_->transitionsFrom(current_.state)) {
        const AnimatorTransition& t = all[static_cast<size_t>(index)];
        if (t.broken || !ConditionsHold(t)) continue;
        if (t.hasExitTime && !ExitTimeReached(current_, t.exitTime)) continue;
        ConsumeTriggers(t);
        StartTransition(t.to, t.duration, t.offset);
        return;
    }
}

void Animator::StartTransition(int to, float duration, float offset) {
    Playing n = MakePlaying(to, offset);
    // An immediate change: the new state's enter hooks run before the old state's exit hooks. A
    // crossfade keeps the same order, with the exit coming when it ends. There may be no old
    // state, hence the check.
    if (duration <= 0.0f) {
        const Playing left = current_;
        current_ = n;
        CallEnter(current_);
        if (left.state >= 0) CallExit(left);
        return;
    }
    next_ = n;
    inTransition_ = true;
    transitionElapsed_ = 0.0f;
    transitionDuration_ = duration;
    // Called last, so that enter hooks already see the crossfade through IsInTransition and the
    // next state info.
    CallEnter(next_);
}

// ---- bones ----------------------------------------------------------------------------------

int Animator::FindBone(std::string_view name) const {
    const int b = skeleton_ ? skeleton_->FindBone(name) : -1;
    if (b < 0) {
        Log::WarningOnce("Animator.bone." + std::string(name),
                         "Animator: no bone '" + std::string(name) + "'");
    }
    return b;
}

Vec3 Animator::GetBoneModelPosition(int bone) const {
    if (!skeleton_ || bone < 0 || bone >= skeleton_->boneCount()) return Vec3(0.0f);
    // A bone's model transform depends on its parents, so its own chain is enough. With an IK goal
    // on, everything is evaluated, because EvaluatePose solves IK on a full mask.
    EnsurePose(NeedsFullPose() ? FullMask() : skeleton_->AncestorMask(bone));
    return pose_.modelPosition[static_cast<size_t>(bone)];
}

Quat Animator::GetBoneModelRotation(int bone) const {
    if (!skeleton_ || bone < 0 || bone >= skeleton_->boneCount()) return kIdentity;
    EnsurePose(NeedsFullPose() ? FullMask() : skeleton_->AncestorMask(bone));
    return pose_.modelRotation[static_cast<size_t>(bone)];
}

Vec3 Animator::GetBoneWorldPosition(std::string_view name) const {
    const int b = FindBone(name);
    if (b < 0) return transform().position();
    return transform().TransformPoint(GetBoneModelPosition(b));
}

Quat Animator::GetBoneWorldRotation(std::string_view name) const {
    const int b = FindBone(name);
    if (b < 0) return transform().rotation();
    // Read right to left: from the bone's object axes to its own axes, then to the object's space,
    // then to the world.
    return transform().rotation() * GetBoneModelRotation(b) * skeleton_->bone(b).objectFrame;
}

GameObject* Animator::GetBoneObject(std::string_view name) {
    const int b = FindBone(name);
    if (b < 0) return nullptr;
    for (const BoneObject& o : boneObjects_) {
        // A bone object that was destroyed no longer counts, and a new one is made in its place.
        if (o.bone == b && o.object) return o.object.get();
    }
    GameObject* go = GameObject::Create(skeleton_->bone(b).name, &transform());
    boneObjects_.push_back(BoneObject{b, go});
    boneObjectMask_ |= skeleton_->AncestorMask(b);
    // Places the new object at once instead of leaving it at the origin until the next update.
    SyncBoneObjects();
    return go;
}

Transform* Animator::GetBoneTransform(std::string_view name) {
    GameObject* go = GetBoneObject(name);
    return go ? &go->transform() : nullptr;
}

void Animator::SyncBoneObjects() {
    EnsurePose(NeedsFullPose() ? FullMask() : boneObjectMask_);
    for (const BoneObject& o : boneObjects_) {
        GameObject* go = o.object.get();
        if (!go) continue;
        const size_t b = static_cast<size_t>(o.bone);
        // Bone objects are direct children of this object, not of each other, so the model-space
        // pose is their local pose.
        go->transform().setLocalPosition(pose_.modelPosition[b]);
        go->transform().setLocalRotation(pose_.modelRotation[b] *
                                         skeleton_->bone(o.bone).objectFrame);
    }
}

void Animator::SetBoneLocalRotation(std::string_view name, const Quat& localRotation) {
    const int b = FindBone(name);
    if (b < 0) return;
    // One entry per bone: a second call replaces the first.
    for (auto& o : overrides_) {
        if (o.first == b) {
            o.second = glm::normalize(localRotation);
            Touch();
            return;
        }
    }
    overrides_.emplace_back(b, glm::normalize(localRotation));
    Touch();
}

void Animator::ClearBoneLocalRotation(std::string_view name) {
    // Looks the bone up directly, so an unknown name is not logged; the resulting -1 matches no
    // entry.
    const int b = skeleton_ ? skeleton_->FindBone(name) : -1;
    overrides_.erase(std::remove_if(overrides_.begin(), overrides_.end(),
                                    [b](const auto& o) { return o.first == b; }),
                     overrides_.end());
    Touch();
}

void Animator::ClearBoneLocalRotations() {
    overrides_.clear();
    Touch();
}

// ---- IK -------------------------------------------------------------------------------------

void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& worldPosition) {
    // The goal is stored even while its weight is 0, so position and weight may be set in either
    // order.
    ik_[Goal(goal)].position = worldPosition;
    Touch();
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    ik_[Goal(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
    Touch();
}

void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& worldRotation) {
    ik_[Goal(goal)].rotation = glm::normalize(worldRotation);
    Touch();
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    ik_[Goal(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
    Touch();
}

// ---- pose -----------------------------------------------------------------------------------

uint64_t Animator::FullMask() const {
    const int n = skeleton_ ? skeleton_->boneCount() : 0;
    // One bit per bone: three bones give binary 111. Shifting by 64 is undefined in C++, so a full
    // 64 needs its own branch.
    return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
}

bool Animator::NeedsFullPose() const {
    for (const IKGoalState& g : ik_) {
        if (g.positionWeight > 0.0f || g.rotationWeight > 0.0f) return true;
    }
    return false;
}

void Animator::EnsurePose(uint64_t mask) const {
    if (!skeleton_) return;
    if (evaluatedVersion_ == poseVersion_ && (evaluatedMask_ & mask) == mask) return;
    // Keeps the bones already evaluated for this version. After 0011, a request for 0100 evaluates
    // 0111; otherwise queries alternating between two limbs would evaluate every time.
    if (evaluatedVersion_ == poseVersion_) mask |= evaluatedMask_;
    EvaluatePose(mask);
    evaluatedVersion_ = poseVersion_;
    evaluatedMask_ = mask;
}

void Animator::Contribute(const Playing& p, float weight, uint64_t mask, Vec3& rootMotion) const {
    if (p.state < 0 || weight <= 0.0f) return;
    ClipWeight cw[2];
    const int n = Clips(p.state, p.blend, cw);
    for (int i = 0; i < n; ++i) {
        const AnimationClip& c = *cw[i].clip;
        // Such a clip's bone indices do not match this skeleton. Its share is left out, and
        // normalising the rotations makes up for the missing weight.
        if (c.boneCount() != skeleton_->boneCount()) {
            Log::WarningOnce("Animator.clipBones." + c.name(),
                             "Animator: clip '" + c.name() + "' was made for another skeleton");
            continue;
        }
        const float w = weight * cw[i].weight;
        const float phase = PhaseOf(p.time, c.loop());
        c.AccumulateRotations(phase, w, mask, pose_.local.data());
        pose_.rootOffset += w * c.SampleRootOffset(phase);
        if (c.hasRootMotion()) rootMotion += w * c.SampleRootMotion(phase);
    }
}

void Animator::EvaluatePose(uint64_t mask) const {
    const int n = skeleton_->boneCount();
    if (static_cast<int>(pose_.local.size()) != n) pose_.Resize(n);
    for (int b = 0; b < n; ++b) {
        // Zero rather than identity, because the clips add their weighted rotations to it. Bones
        // outside the mask are left untouched.
        if (mask >> b & 1u) pose_.local[static_cast<size_t>(b)] = Quat(0.0f, 0.0f, 0.0f, 0.0f);
    }
    pose_.rootOffset = Vec3(0.0f);
    Vec3 rootMotion(0.0f);
    if (controller_ && current_.state >= 0) {
        const float w = CrossfadeWeight();
        Contribute(current_, inTransition_ ? 1.0f - w : 1.0f, mask, rootMotion);
        if (inTransition_) Contribute(next_, w, mask, rootMotion);
    }
    for (int b = 0; b < n; ++b) {
        if (!(mask >> b & 1u)) continue;
        Quat& q = pose_.local[static_cast<size_t>(b)];
        const float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        // Brings the weighted sum back to unit length. A bone that got no rotation has length zero
        // and takes identity, which avoids a division by zero.
        q = len2 > 1e-12f ? q * (1.0f / std::sqrt(len2)) : kIdentity;
    }
    for (const auto& o : overrides_) {
        // Applied after blending, so an override replaces the animation whatever the crossfade
        // does.
        if (mask >> o.first & 1u) pose_.local[static_cast<size_t>(o.first)] = o.second;
    }
    // With root motion on, the object itself carries the travel; the pose keeps the rest.
    if (applyRootMotion) pose_.rootOffset -= Vec3(rootMotion.x, 0.0f, rootMotion.z);
    ComputeModelPose(*skeleton_, pose_, mask);

    if (mask != FullMask()) return;  // IK only runs on full evaluations (NeedsFullPose)
    const Transform& t = transform();
    const Quat inv = glm::inverse(t.rotation());
    for (size_t g = 0; g < ik_.size(); ++g) {
        const IKGoalState& goal = ik_[g];
        const Skeleton::IKChain& chain = skeleton_->ikChain(static_cast<AvatarIKGoal>(g));
        if (chain.upper < 0) continue;
        if (goal.positionWeight > 0.0f) {
            // Goals are in world space and the pose in model space. Position comes before
            // rotation, since the rotation step reads the model rotation of chain.mid that this
            // solve can change.
            SolveTwoBoneIK(*skeleton_, chain, t.InverseTransformPoint(goal.position),
                           goal.positionWeight, pose_);
        }
        if (goal.rotationWeight > 0.0f) {
            const size_t e = static_cast<size_t>(chain.end);
            const size_t m = static_cast<size_t>(chain.mid);
            // Inverts the formula of GetBoneWorldRotation: from world = object * model *
            // objectFrame follows model = inverse(object) * world * inverse(objectFrame).
            const Quat wanted =
                inv * goal.rotation * glm::inverse(skeleton_->bone(chain.end).objectFrame);
            const Quat model = glm::slerp(pose_.modelRotation[e], wanted, goal.rotationWeight);
            // The result becomes local to chain.mid, which acts as the parent here, and then just
            // the bones from chain.end down are recomputed so that they follow it.
            pose_.local[e] = glm::normalize(glm::inverse(pose_.modelRotation[m]) * model);
            ComputeModelPose(*skeleton_, pose_, SubtreeMask(*skeleton_, chain.end));
        }
    }
}

const std::vector<glm::mat4>& Animator::skinMatrices() const {
    if (!skeleton_) {
        skin_.clear();
        return skin_;
    }
    EnsurePose(FullMask());
    // The matrices have their own version because bone queries can evaluate the pose without them.
    if (skinVersion_ == poseVersion_ && skin_.size() == pose_.local.size()) return skin_;
    const int n = skeleton_->boneCount();
    skin_.resize(static_cast<size_t>(n));
    for (int b = 0; b < n; ++b) {
        const size_t s = static_cast<size_t>(b);
        glm::mat4 m = glm::mat4_cast(pose_.modelRotation[s]);
        m[3] = glm::vec4(pose_.modelPosition[s], 1.0f);
        // Takes a rest vertex relative to the bone's rest position, rotates it and moves it to
        // where the bone is now. With the bone raised from y = 1 to y = 2 and no rotation, a
        // vertex at 1.5 lands at 2.5.
        skin_[s] = glm::translate(m, -skeleton_->restModelPosition(b));
    }
    skinVersion_ = poseVersion_;
    return skin_;
}

// ---- poses for a draw-only copy ----------------------------------------------------------

Animator::PoseSample Animator::SamplePose() const {
    PoseSample s;
    s.state = static_cast<int16_t>(current_.state);
    s.time = current_.time;
    s.blend = current_.blend;
    if (inTransition_) {
        s.next = static_cast<int16_t>(next_.state);
        s.nextTime = next_.time;
        s.nextBlend = next_.blend;
        // Stored before easing, because CrossfadeWeight eases it again on the copy that shows it.
        s.fade = transitionDuration_ > 0.0f ? transitionElapsed_ / transitionDuration_ : 1.0f;
    }
    return s;
}

void Animator::ShowPose(const PoseSample& sample) {
    if (!controller_) return;
    const int count = controller_->stateCount();
    started_ = true;  // never enters its default state behind the sample's back
    pending_ = PendingJump{};
    current_ = Playing{};
    // An index outside this controller becomes -1, so no clip contributes and the joints fall back
    // to identity.
    current_.state = sample.state < count ? sample.state : -1;
    current_.time = current_.prevTime = sample.time;
    current_.blend = sample.blend;
    inTransition_ = sample.next >= 0 && sample.next < count;
    next_ = Playing{};
    if (inTransition_) {
        next_.state = sample.next;
        next_.time = next_.prevTime = sample.nextTime;
        next_.blend = sample.nextBlend;
        // With a duration of 1 the elapsed time is the progress itself, so CrossfadeWeight gives
        // the same mix as in the sampled Animator without knowing its real duration.
        transitionDuration_ = 1.0f;
        transitionElapsed_ = std::clamp(sample.fade, 0.0f, 1.0f);
    }
    Touch();
    // A copy at speed 0 leaves Advance before the renderers are served, so it happens here.
    if (skeleton_ && system_ && system_->computeSkinning()) LinkRenderers();
}

// ---- renderers and registration -------------------------------------------------------------

void Animator::LinkRenderers() {
    // Re-scan when children come or go (hair, props); otherwise keep the list.
    const int children = transform().childCount();
    // linkedChildCount_ starts at -1, which no count equals, so the first call scans.
    if (children != linkedChildCount_) {
        linkedChildCount_ = children;
        renderers_.clear();
        for (SkinnedMeshRenderer* r :
             gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
            renderers_.emplace_back(r);
        }
    }
    // Leaves before skinMatrices, which would cost a full pose evaluation that nobody draws.
    if (renderers_.empty()) return;
    const std::vector<glm::mat4>& m = skinMatrices();
    for (const Ref<SkinnedMeshRenderer>& r : renderers_) {
        // Renderers keep the address of skin_, a member that stays in place while its contents
        // change. UnlinkRenderers must take it back before this Animator goes away.
        if (SkinnedMeshRenderer* smr = r.get()) smr->skinMatrices = &m;
    }
}

void Animator::UnlinkRenderers() {
    for (const Ref<SkinnedMeshRenderer>& r : renderers_) {
        SkinnedMeshRenderer* smr = r.get();
        // A renderer that has since been given other matrices is left alone.
        if (smr && smr->skinMatrices == &skin_) smr->skinMatrices = nullptr;
    }
    renderers_.clear();
    linkedChildCount_ = -1;
}

void Animator::OnEnable() {
    system_ = AnimationSystem::Find();
    if (!system_) {
        Log::WarningOnce("Animator.noSystem",
                         "Animator: no AnimationSystem in this runtime; animation stays still");
        return;
    }
    system_->Register(this);
}

void Animator::OnDisable() {
    // The renderers stay linked while disabled and go on showing the last matrices; OnDestroy is
    // what releases them.
    if (system_) system_->Unregister(this);
    system_ = nullptr;
}

void Animator::OnDestroy() {
    UnlinkRenderers();
}

}  // namespace tl
