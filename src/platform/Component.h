// Component: behaviour attached to a scene object. The runtime calls the virtual hooks
// below; see Runtime.h for when each runs within a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/Object.h"

namespace tl {

class GameObject;
class Transform;
class Collider;     // physics service
struct Collision;   // physics service

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, awake and its object active in the hierarchy: the hooks run.
    bool isActiveAndEnabled() const { return enableState_; }

    template <typename T>
    T* GetComponent() const;

    // Timed continuations owned by this component: they are dropped when it is destroyed.
    // Game time stops while the time scale is 0; real time does not.
    uint64_t Invoke(float delaySeconds, std::function<void()> fn);
    uint64_t InvokeRealtime(float delaySeconds, std::function<void()> fn);
    void CancelInvoke(uint64_t id);
    void CancelInvokes();  // every continuation this component owns

    // ---- hooks -------------------------------------------------------------------------
    virtual void Awake() {}        // once, when created (or first activated, if inactive)
    virtual void OnEnable() {}     // each time it becomes active and enabled
    virtual void OnDisable() {}    // each time it stops being active and enabled
    virtual void Start() {}        // once, before its first physics step or frame
    virtual void FixedUpdate() {}  // every physics step
    virtual void Update() {}       // every frame
    virtual void LateUpdate() {}   // every frame, after all other per-frame work
    virtual void OnDestroy() {}    // when its object (or it) is destroyed at the end of a frame

    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}  // each later step in contact
    virtual void OnCollisionExit(Collider* /*other*/) {}             // the step contact ended
    virtual void OnAnimationEvent(std::string_view /*event*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}  // window lost (true) / regained focus

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableState_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool destroyPending_ = false;
    bool queuedForStart_ = false;
    bool queuedForAwake_ = false;
    bool finalized_ = false;  // callbacks done; freed at the end of the frame
};

}  // namespace tl

#include "platform/GameObject.h"

namespace tl {
template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace tl
