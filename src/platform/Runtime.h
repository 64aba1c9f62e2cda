// Runtime: the scene of objects and the frame that drives them.
//
// One frame (RunFrame), in order:
//   1. services' BeginFrame: platform events -> input state
//   2. a scene load requested earlier is applied: old objects destroyed (persistent ones
//      survive), time scale back to 1, the new scene built
//   3. physics steps: the accumulator grows by frame time x time scale; for each whole
//      0.02 s step: pending Start, FixedUpdate of every active component, the services'
//      PhysicsStep (world step, then trigger and contact callbacks). Scale 0 runs none; at
//      most kMaxStepsPerFrame run, the rest of a long frame is dropped
//   4. pending Start, Update, the services' Animate, due timed continuations, LateUpdate,
//      the services' UiUpdate, then Draw, then the services' EndFrame
//   5. deferred destroys: OnDisable and OnDestroy, then the memory is freed
//
// Callbacks run in creation order, so a seed and an input script give the same match.
// Exactly one Runtime exists at a time; the static lookups (GameObject::Find, Time, ...)
// use it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/RuntimeService.h"
#include "platform/Scheduler.h"

namespace tl {

class Runtime {
public:
    // Enough steps for the window's longest frame (Window::kMaxFrameTime, 0.25 s).
    static constexpr int kMaxStepsPerFrame = 13;

    explicit Runtime(uint64_t seed = 1);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();         // aborts with a clear message when there is none
    static Runtime* CurrentOrNull();

    // Runs one whole frame of `unscaledDt` seconds of real time.
    void RunFrame(float unscaledDt);

    // Services are borrowed; they must outlive the runtime or be removed first.
    void AddService(RuntimeService* service);
    void RemoveService(RuntimeService* service);
    template <typename T>
    T* GetService() const {
        for (RuntimeService* s : services_) {
            if (auto* t = dynamic_cast<T*>(s)) return t;
        }
        return nullptr;
    }

    // The window lost (true) or regained (false) focus: OnApplicationPause everywhere.
    void ApplicationPause(bool paused);

    static void Quit();  // asks the main loop to stop after this frame
    bool quitRequested() const { return quitRequested_; }

    Scheduler& scheduler() { return scheduler_; }
    size_t objectCount() const { return objects_.size(); }
    // Every live object in creation order (including inactive and destroy-pending ones).
    std::vector<GameObject*> AllObjects() const;

    // Builds objects as one batch: Awake/OnEnable of everything created inside run after
    // the outermost batch ends. Scene builders and template instantiation use it.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

private:
    friend class GameObject;
    friend class Component;

    GameObject* CreateObject(std::string name, Transform* parent);
    void AttachComponent(GameObject& go, std::unique_ptr<Component> component);
    void RefreshComponent(Component& c);  // runs Awake/OnEnable/OnDisable as state requires
    void RefreshSubtree(GameObject& go);
    void RecomputeActive(GameObject& go);
    void QueueStart(Component& c);
    void RunPendingStarts();
    void MarkDestroy(GameObject& go);
    void MarkDestroy(Component& c);
    void ProcessDestroys();
    void DestroyNow(GameObject& root);
    void FinalizeComponent(Component& c);
    void CompactLists();
    void ApplySceneLoad();
    void IndexTag(GameObject& go, const std::string& oldTag);
    GameObject* FindFirst(std::string_view name, bool includeInactive) const;
    GameObject* FindFirstWithTag(std::string_view tag, bool includeInactive) const;

    template <typename Fn>
    void ForEachLiveComponent(Fn&& fn);

    static Runtime* current_;

    uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order
    std::unordered_map<std::string, std::vector<GameObject*>> byTag_;  // creation order
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<RuntimeService*> services_;
    Scheduler scheduler_;
    double accumulator_ = 0.0;
    int buildDepth_ = 0;
    bool needsCompaction_ = false;
    bool quitRequested_ = false;
};

}  // namespace tl
