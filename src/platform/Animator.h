// Animator: the component that plays an AnimatorController on a Skeleton for one object.
//
//   parameters   bool, float and trigger values by name; a trigger stays set until a
//                transition that tests it is taken (or ResetTrigger)
//   states       the current state and, during a crossfade, the next one; their normalised
//                times; hooks (AnimatorStateBehaviour) attached per state
//   events       a clip's events reach every active component of this object through
//                Component::OnAnimationEvent, once per play-through (each loop of a looping
//                clip is a play-through). In a blend only the clip with the largest weight
//                speaks, so a blended state fires each of its events once.
//   pose         evaluated on demand from the state times: bone queries, bone objects,
//                bone rotation overrides, hand and foot IK goals, skin matrices
//   root motion  off by default; when on, the clips' horizontal travel moves the object
//
// Time: AnimationSystem::Animate calls Advance with the frame's scaled time (or PhysicsStep
// with the fixed step, see AnimatorUpdateMode), so a time scale of 0 freezes everything
// here: no time passes, no transition starts, no hook or event runs (parameters can still
// be set and wait; only the very first update enters the default state, time or not).
// `speed` scales this Animator only.
//
// Headless cost: the state machine is cheap; a pose is evaluated only when asked for
// (bone queries, bone objects after each update, skin matrices), and then only for the
// bones needed unless IK goals are on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/AnimPose.h"
#include "platform/AnimatorController.h"
#include "platform/AnimatorStateBehaviour.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Skeleton.h"

namespace tl {

class AnimationSystem;
class SkinnedMeshRenderer;

// When an Animator moves: in the frame's animation update (after Update), or in every
// physics step right after FixedUpdate, so parameters set there are acted on before the
// next Update runs (with the fixed step; no steps while the time scale is 0).
enum class AnimatorUpdateMode { Normal, AnimatePhysics };

class Animator : public Component {
public:
    float speed = 1.0f;            // playback rate of this Animator; 0 holds it still
    bool applyRootMotion = false;  // clips with travel move the object (dives)
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    Animator() = default;
    ~Animator() override;

    // Setting a controller puts the Animator in its default state with default parameters
    // and drops the hooks of the previous controller.
    void setController(std::shared_ptr<const AnimatorController> controller);
    void setSkeleton(std::shared_ptr<const Skeleton> skeleton);
    const AnimatorController* controller() const { return controller_.get(); }
    const Skeleton* skeleton() const { return skeleton_.get(); }

    // ---- parameters (an unknown name or a wrong type logs once and is ignored) -------------
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;    // false when unknown
    float GetFloat(std::string_view name) const;  // 0 when unknown
    bool HasParameter(std::string_view name) const;

    // ---- states ---------------------------------------------------------------------------
    // The current state is the source of a running crossfade; the next is its destination.
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    AnimatorStateInfo GetNextAnimatorStateInfo() const;  // index -1 when not in transition
    bool IsInTransition() const { return inTransition_; }
    // Jumps (Play) or crossfades (CrossFade) to a state by name; the hooks run as for a
    // transition. Called from a hook or event, it takes effect at the end of the update.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    void CrossFade(std::string_view state, float seconds, float normalizedTime = 0.0f);
    void ResetToDefaultState();  // default state at time 0, parameters at their defaults

    // A hook on the named state (several per state run in the order added). Needs the
    // controller to be set; returns nullptr (and logs) for an unknown state.
    template <typename T, typename... Args>
    T* AddBehaviour(std::string_view state, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        return AttachBehaviour(state, std::move(owned)) ? raw : nullptr;
    }
    // The first hook of type T on the named state, or nullptr.
    template <typename T>
    T* GetBehaviour(std::string_view state) const {
        for (AnimatorStateBehaviour* b : BehavioursOf(state)) {
            if (auto* t = dynamic_cast<T*>(b)) return t;
        }
        return nullptr;
    }

    // ---- bones ----------------------------------------------------------------------------
    // Names as in the skeleton, or the part after "prefix:" ("RightHand"). Unknown bones
    // log once; positions then fall back to the object's own.
    int FindBone(std::string_view name) const;
    Vec3 GetBoneWorldPosition(std::string_view name) const;
    Quat GetBoneWorldRotation(std::string_view name) const;  // of the bone's object axes
    Vec3 GetBoneModelPosition(int bone) const;               // object space
    Quat GetBoneModelRotation(int bone) const;               // object space, bone axes
    // A child object of this one that follows the bone after every animation update (made
    // on first request, named as the bone). Game code may hang objects under it.
    GameObject* GetBoneObject(std::string_view name);
    Transform* GetBoneTransform(std::string_view name);
    // Replaces the animated rotation of a joint (relative to its parent) until cleared.
    void SetBoneLocalRotation(std::string_view name, const Quat& localRotation);
    void ClearBoneLocalRotation(std::string_view name);
    void ClearBoneLocalRotations();

    // ---- IK goals: world space; weights 0 (off, the default) to 1 ------------------------
    // They bend the limb after sampling and overrides, in every later pose evaluation.
    void SetIKPosition(AvatarIKGoal goal, const Vec3& worldPosition);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, const Quat& worldRotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vec3 GetIKPosition(AvatarIKGoal goal) const { return ik_[Goal(goal)].position; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[Goal(goal)].positionWeight; }
    Quat GetIKRotation(AvatarIKGoal goal) const { return ik_[Goal(goal)].rotation; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[Goal(goal)].rotationWeight; }

    // ---- skinning -------------------------------------------------------------------------
    // One matrix per skeleton bone, in this object's space: the bone's current transform
    // times the inverse of its bind (rest) transform, so skinned = M[j] x restVertex.
    // MeshData::joints index this array. Computed when asked (and every update while the
    // AnimationSystem computes skinning for renderers); empty without a skeleton.
    const std::vector<glm::mat4>& skinMatrices() const;

    // ---- poses for a draw-only copy (the goal replay) ------------------------------------
    // What the pose depends on besides the bones' overrides and IK: the playing states,
    // their times and blends and the crossfade between them. Cheap to take every step.
    struct PoseSample {
        int16_t state = -1;
        int16_t next = -1;  // -1 when not in a crossfade
        float time = 0.0f;
        float blend = 0.0f;
        float nextTime = 0.0f;
        float nextBlend = 0.0f;
        float fade = 0.0f;  // crossfade progress 0..1 (before easing)
    };
    PoseSample SamplePose() const;
    // Shows a sampled pose on this Animator (same controller): no hook, event or
    // transition runs. For copies that only draw; give them speed 0 so they stay put.
    void ShowPose(const PoseSample& sample);
    std::shared_ptr<const AnimatorController> sharedController() const { return controller_; }
    std::shared_ptr<const Skeleton> sharedSkeleton() const { return skeleton_; }

    // ---- the animation update -------------------------------------------------------------
    void Advance(float scaledDt);  // the AnimationSystem calls this every frame or step

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;

    struct Playing {
        int state = -1;
        float time = 0.0f;      // normalised
        float prevTime = 0.0f;  // before this update's advance
        float blend = 0.0f;     // blend value the pose uses (damped towards the parameter)
        bool enteredNow = false;
    };
    struct IKGoalState {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct BoneObject {
        int bone = -1;
        Ref<GameObject> object;
    };
    struct ClipWeight {
        const AnimationClip* clip = nullptr;
        float weight = 0.0f;
    };
    struct PendingJump {
        bool active = false;
        int state = -1;
        float seconds = 0.0f;
        float time = 0.0f;
    };

    static size_t Goal(AvatarIKGoal g) { return static_cast<size_t>(g); }
    int Param(std::string_view name, AnimatorParameterType type, const char* what) const;
    bool AttachBehaviour(std::string_view state, std::unique_ptr<AnimatorStateBehaviour> b);
    std::vector<AnimatorStateBehaviour*> BehavioursOf(std::string_view state) const;

    // State machine.
    void EnterDefault();
    Playing MakePlaying(int state, float time) const;
    int Clips(int state, float blend, ClipWeight out[2]) const;
    const AnimationClip* DominantClip(int state, float blend) const;
    float StateLength(int state, float blend) const;
    float StateSpeed(int state) const;
    AnimatorStateInfo Info(const Playing& p) const;
    void AdvancePlaying(Playing& p, float step, float dt, float weight);
    void FireEvents(const Playing& p);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const Playing& p, float exitTime) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void EvaluateTransitions();
    void StartTransition(int to, float duration, float offset);
    void Jump(int state, float seconds, float time);
    void CallEnter(const Playing& p);
    void CallUpdate(const Playing& p);
    void CallExit(const Playing& p);
    float CrossfadeWeight() const;

    // Pose.
    void EnsurePose(uint64_t mask) const;
    void EvaluatePose(uint64_t mask) const;
    void Contribute(const Playing& p, float weight, uint64_t mask, Vec3& rootMotion) const;
    uint64_t FullMask() const;
    bool NeedsFullPose() const;
    void SyncBoneObjects();
    void LinkRenderers();
    void UnlinkRenderers();
    void Touch() { ++poseVersion_; }

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const Skeleton> skeleton_;
    std::vector<float> values_;  // per controller parameter
    std::vector<std::vector<std::unique_ptr<AnimatorStateBehaviour>>> behaviours_;

    Playing current_;
    Playing next_;
    bool inTransition_ = false;
    float transitionElapsed_ = 0.0f;
    float transitionDuration_ = 0.0f;
    bool started_ = false;
    bool advancing_ = false;
    PendingJump pending_;
    Vec3 rootMotionDelta_{0.0f};

    std::array<IKGoalState, 4> ik_{};
    std::vector<std::pair<int, Quat>> overrides_;
    std::vector<BoneObject> boneObjects_;
    uint64_t boneObjectMask_ = 0;

    AnimationSystem* system_ = nullptr;
    std::vector<Ref<SkinnedMeshRenderer>> renderers_;
    int linkedChildCount_ = -1;

    // Evaluated lazily; `poseVersion_` moves whenever anything the pose depends on does.
    uint64_t poseVersion_ = 1;
    mutable uint64_t evaluatedVersion_ = 0;
    mutable uint64_t evaluatedMask_ = 0;
    mutable AnimPose pose_;
    mutable uint64_t skinVersion_ = 0;
    mutable std::vector<glm::mat4> skin_;
};

}  // namespace tl
