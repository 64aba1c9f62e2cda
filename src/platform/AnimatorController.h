// AnimatorController: the shared, read-only description of an animation state machine:
// parameters (bool, float, trigger) with defaults, states that play a clip or a 1D blend
// of clips chosen by a float parameter, and transitions between them with conditions,
// exit times and crossfade durations. Built once in code and shared by every Animator
// that plays it; each Animator keeps its own parameter values and state times.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"

namespace tl {

enum class AnimatorParameterType { Bool, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // bools: 0 or 1; triggers start unset
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Trigger };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;
    float threshold = 0.0f;  // Greater / Less
};

struct AnimatorBlendChild {
    float threshold = 0.0f;
    std::shared_ptr<const AnimationClip> clip;
};

struct AnimatorState {
    std::string name;
    // A single clip, or (blendParameter >= 0) a 1D blend over children sorted by threshold:
    // a value between two thresholds mixes their clips, all played at the same phase.
    std::shared_ptr<const AnimationClip> clip;
    int blendParameter = -1;
    std::vector<AnimatorBlendChild> children;
    float blendDamping = 0.0f;  // seconds for the pose to follow a new blend value; 0 = at once
    float speed = 1.0f;
    int speedParameter = -1;  // a float parameter multiplying speed, or -1
};

struct AnimatorTransition {
    int from = -1;  // kAnyState for an any-state transition
    int to = -1;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalised time of the source state
    float duration = 0.1f;             // crossfade seconds
    float offset = 0.0f;               // normalised time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
    bool broken = false;               // names an unknown parameter: never taken
};

class AnimatorController {
public:
    static constexpr int kAnyState = -1;

    // Fluent set-up of one transition just added.
    class TransitionBuilder {
    public:
        TransitionBuilder(AnimatorController& controller, int index)
            : controller_(controller), index_(index) {}
        TransitionBuilder& If(std::string_view boolName);     // bool is true
        TransitionBuilder& IfNot(std::string_view boolName);  // bool is false
        TransitionBuilder& Greater(std::string_view floatName, float value);
        TransitionBuilder& Less(std::string_view floatName, float value);
        TransitionBuilder& Trigger(std::string_view triggerName);  // consumed when taken
        TransitionBuilder& ExitTime(float normalizedTime);
        TransitionBuilder& Offset(float normalizedTime);
        TransitionBuilder& ToSelf();

    private:
        TransitionBuilder& Add(AnimatorConditionMode mode, std::string_view name, float value,
                               AnimatorParameterType expected);
        AnimatorController& controller_;
        int index_;
    };

    explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // ---- parameters -----------------------------------------------------------------------
    int AddBool(std::string name, bool defaultValue = false);
    int AddFloat(std::string name, float defaultValue = 0.0f);
    int AddTrigger(std::string name);
    int FindParameter(std::string_view name) const;  // -1 when unknown
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

    // ---- states ---------------------------------------------------------------------------
    // The first state added is the default state unless SetDefaultState says otherwise.
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    int AddBlendState(std::string name, std::string_view floatParameter,
                      std::vector<AnimatorBlendChild> children, float blendDamping = 0.0f,
                      float speed = 1.0f);
    void SetSpeedParameter(int state, std::string_view floatParameter);
    void SetDefaultState(int state);
    int FindState(std::string_view name) const;  // -1 when unknown
    int defaultState() const { return defaultState_; }
    int stateCount() const { return static_cast<int>(states_.size()); }
    const AnimatorState& state(int index) const { return states_[static_cast<size_t>(index)]; }

    // ---- transitions ----------------------------------------------------------------------
    // Checked in the order added: any-state ones first, then those of the current state.
    TransitionBuilder AddTransition(int from, int to, float duration);
    TransitionBuilder AddAnyStateTransition(int to, float duration);
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    const std::vector<int>& transitionsFrom(int state) const {
        return byState_[static_cast<size_t>(state)];
    }

private:
    int AddParameter(std::string name, AnimatorParameterType type, float value);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<int> anyState_;
    std::vector<std::vector<int>> byState_;
    int defaultState_ = -1;
};

}  // namespace tl
