// AnimatorController: building and lookup of parameters, states and transitions.
#include "platform/AnimatorController.h"

#include <algorithm>

#include "platform/Log.h"

namespace tl {

// A parameter is known by its index in `parameters_`. Adding a name twice returns the first index
// and keeps the first type and default, so AddFloat("x") after AddBool("x") hands back the index
// of a bool.
int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float value) {
    if (int existing = FindParameter(name); existing >= 0) {
        Log::Warning("AnimatorController " + name_ + ": parameter '" + name + "' added twice");
        return existing;
    }
    parameters_.push_back(AnimatorParameter{std::move(name), type, value});
    return static_cast<int>(parameters_.size()) - 1;
}

// Values of every type share one float field: a true default is stored as 1 and false as 0.
int AnimatorController::AddBool(std::string name, bool defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}

int AnimatorController::AddFloat(std::string name, float defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
}

int AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), AnimatorParameterType::Trigger, 0.0f);
}

// A linear search by exact name; -1 means not found, so callers test the result before they index
// with it.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The returned index is the state's place in `states_`. Names are not checked for duplicates: both
// states exist, but FindState returns the earlier one.
int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                 float speed) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.speed = speed;
    states_.push_back(std::move(s));
    // Grows in step with `states_`, because AddTransition indexes this list by the source state.
    byState_.emplace_back();
    // The first state added becomes the default and stays so until SetDefaultState picks another.
    if (defaultState_ < 0) defaultState_ = 0;
    return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::AddBlendState(std::string name, std::string_view floatParameter,
                                      std::vector<AnimatorBlendChild> children, float blendDamping,
                                      float speed) {
    // The lookup happens right away, so the float parameter has to be added before the blend state
    // that uses it.
    const int param = FindParameter(floatParameter);
    // Children without a clip go first, so the emptiness test and the fallback clip below see only
    // usable entries.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const AnimatorBlendChild& c) { return !c.clip; }),
                   children.end());
    // Ascending thresholds, whatever order the caller used: 6, 0, 2 becomes 0, 2, 6. Equal
    // thresholds keep the caller's order.
    std::stable_sort(children.begin(), children.end(),
                     [](const AnimatorBlendChild& a, const AnimatorBlendChild& b) {
                         return a.threshold < b.threshold;
                     });
    // This only warns. The state is still created, so the caller gets a valid index and
    // transitions to it can be built.
    if (param < 0 || parameters_[static_cast<size_t>(param)].type != AnimatorParameterType::Float) {
        Log::Warning("AnimatorController " + name_ + ": blend state '" + name +
                     "' needs a float parameter '" + std::string(floatParameter) + "'");
    }
    if (children.empty()) {
        Log::Warning("AnimatorController " + name_ + ": blend state '" + name + "' has no clips");
    }
    // Called after the warnings because it moves `name` away. The reference below is taken
    // afterwards, since adding a state may reallocate `states_`.
    const int index = AddState(std::move(name), nullptr, speed);
    AnimatorState& s = states_[static_cast<size_t>(index)];
    s.blendParameter =
        param >= 0 && parameters_[static_cast<size_t>(param)].type == AnimatorParameterType::Float
            ? param
            : -1;
    // Without a float parameter to blend by, the child with the lowest threshold becomes the
    // state's single clip. This must run before `children` is moved from.
    if (s.blendParameter < 0 && !children.empty()) s.clip = children.front().clip;
    s.children = std::move(children);
    s.blendDamping = std::max(0.0f, blendDamping);
    return index;
}

void AnimatorController::SetSpeedParameter(int state, std::string_view floatParameter) {
    const int param = FindParameter(floatParameter);
    // The range test on `param` comes before the type lookup that indexes with it. On any failure
    // the state keeps the speed parameter it had.
    if (state < 0 || state >= stateCount() || param < 0 ||
        parameters_[static_cast<size_t>(param)].type != AnimatorParameterType::Float) {
        Log::Warning("AnimatorController " + name_ + ": speed parameter '" +
                     std::string(floatParameter) + "' ignored");
        return;
    }
    states_[static_cast<size_t>(state)].speedParameter = param;
}

// An index out of range is ignored without a log, and the previous default stays.
void AnimatorController::SetDefaultState(int state) {
    if (state >= 0 && state < stateCount()) defaultState_ = state;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

AnimatorController::TransitionBuilder AnimatorController::AddTransition(int from, int to,
                                                                        float duration) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.duration = std::max(0.0f, duration);
    // Both states must already exist when the transition is added; only the source may be
    // `kAnyState` instead.
    const bool valid =
        to >= 0 && to < stateCount() && (from == kAnyState || (from >= 0 && from < stateCount()));
    if (!valid) {
        Log::Warning("AnimatorController " + name_ + ": transition between unknown states");
        t.broken = true;
        // Keeps the stored target in range: with three states, 7 becomes 2 and -1 becomes 0.
        t.to = std::max(0, std::min(to, stateCount() - 1));
    }
    // A broken transition is stored too, so the returned builder has an entry to work on and
    // chained calls need no check.
    transitions_.push_back(std::move(t));
    const int index = static_cast<int>(transitions_.size()) - 1;
    // Only valid transitions are listed under their source, in the order they were added. The
    // lists hold indices, which stay correct when `transitions_` reallocates.
    if (valid) {
        if (from == kAnyState) {
            anyState_.push_back(index);
        } else {
            byState_[static_cast<size_t>(from)].push_back(index);
        }
    }
    return TransitionBuilder(*this, index);
}

AnimatorController::TransitionBuilder AnimatorController::AddAnyStateTransition(int to,
                                                                                float duration) {
    return AddTransition(kAnyState, to, duration);
}

// ---- TransitionBuilder ---------------------------------------------------------------------

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Add(
    AnimatorConditionMode mode, std::string_view name, float value,
    AnimatorParameterType expected) {
    // Looked up by index on each call, because transitions added since the builder was made may
    // have moved the entry.
    AnimatorTransition& t = controller_.transitions_[static_cast<size_t>(index_)];
    // Once broken, a transition takes no more conditions and logs no further warnings from here.
    if (t.broken) return *this;
    const int param = controller_.FindParameter(name);
    if (param < 0 || controller_.parameters_[static_cast<size_t>(param)].type != expected) {
        Log::Warning("AnimatorController " + controller_.name_ + ": condition on '" +
                     std::string(name) + "' names no parameter of that type; transition to '" +
                     controller_.states_[static_cast<size_t>(t.to)].name + "' disabled");
        // The whole transition is disabled, since dropping just this condition would let it fire
        // on fewer tests than asked for. It remains in its source's list, so `broken` is what
        // marks it.
        t.broken = true;
        return *this;
    }
    t.conditions.push_back(AnimatorCondition{mode, param, value});
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::If(
    std::string_view boolName) {
    // Bool and trigger conditions pass 0 as the value; the mode and the parameter carry the
    // meaning.
    return Add(AnimatorConditionMode::If, boolName, 0.0f, AnimatorParameterType::Bool);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::IfNot(
    std::string_view boolName) {
    return Add(AnimatorConditionMode::IfNot, boolName, 0.0f, AnimatorParameterType::Bool);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Greater(
    std::string_view floatName, float value) {
    return Add(AnimatorConditionMode::Greater, floatName, value, AnimatorParameterType::Float);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Less(
    std::string_view floatName, float value) {
    return Add(AnimatorConditionMode::Less, floatName, value, AnimatorParameterType::Float);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Trigger(
    std::string_view triggerName) {
    return Add(AnimatorConditionMode::Trigger, triggerName, 0.0f, AnimatorParameterType::Trigger);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::ExitTime(
    float normalizedTime) {
    // Exit time is a setting, not an entry in `conditions`: a second call replaces the first, and
    // negative times become 0.
    AnimatorTransition& t = controller_.transitions_[static_cast<size_t>(index_)];
    t.hasExitTime = true;
    t.exitTime = std::max(0.0f, normalizedTime);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Offset(
    float normalizedTime) {
    // As with the exit time, the last call wins and a negative offset becomes 0.
    controller_.transitions_[static_cast<size_t>(index_)].offset = std::max(0.0f, normalizedTime);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::ToSelf() {
    controller_.transitions_[static_cast<size_t>(index_)].canTransitionToSelf = true;
    return *this;
}

}  // namespace tl
