// Runtime: object bookkeeping, the callback rules and the frame.
#include "platform/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace tl {

// Owns the scene's objects and drives them through a frame: scene load, fixed steps, updates,
// services, then queued destroys. components_ lists the components of all objects in one flat row,
// and RefreshComponent brings a component's callbacks in line with its flags. Components made
// during a build wait in pendingAwake_, and first-time enabled ones wait in pendingStart_.
// Destroying takes two stages: objects and components are first marked finalized, and CompactLists
// frees them later, so raw pointers held by running loops stay valid during callbacks.
Runtime* Runtime::current_ = nullptr;

// The clock, random sequence, pending load and active scene are static and outlive a Runtime, so
// they are reset here; a second run in the same process then starts from the same state.
Runtime::Runtime(uint64_t seed) {
    if (current_) {
        std::fprintf(stderr, "touchline: a second Runtime was created while one is running\n");
        std::abort();
    }
    current_ = this;
    Time::clock() = Time::Clock{};
    Random::InitState(seed);
    SceneManager::CancelPending();
    SceneManager::SetActive("", -1);
}

Runtime::~Runtime() {
    // Everything goes, persistent objects too, with the usual callbacks.
    for (auto& go : objects_) {
        // Roots are enough, since DestroyNow takes the whole subtree.
        if (!go->finalized_ && !go->transform_.parent()) DestroyNow(*go);
    }
    ProcessDestroys();
    CompactLists();
    scheduler_.Clear();
    // Cleared last, because the callbacks run above may still use the static lookups, which abort
    // without a current Runtime.
    current_ = nullptr;
}

Runtime& Runtime::Current() {
    if (!current_) {
        std::fprintf(stderr, "touchline: scene access with no Runtime running\n");
        std::abort();
    }
    return *current_;
}

Runtime* Runtime::CurrentOrNull() { return current_; }

void Runtime::Quit() {
    if (current_) current_->quitRequested_ = true;
}

void Runtime::AddService(RuntimeService* service) {
    // Null and repeated services are ignored; one listed twice would get every frame call twice.
    if (service && std::find(services_.begin(), services_.end(), service) == services_.end())
        services_.push_back(service);
}

void Runtime::RemoveService(RuntimeService* service) {
    services_.erase(std::remove(services_.begin(), services_.end(), service), services_.end());
}

std::vector<GameObject*> Runtime::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& go : objects_) {
        if (!go->finalized_) out.push_back(go.get());
    }
    return out;
}

// ---- objects and components ---------------------------------------------------------------

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, nextId_++, std::move(name)));
    GameObject* go = owned.get();
    objects_.push_back(std::move(owned));
    byTag_[go->tag_].push_back(go);  // newest id: the back keeps creation order
    if (parent) {
        parent->children_.push_back(&go->transform_);
        go->transform_.parent_ = parent;
        // Set before any component is attached, so a component added under an inactive parent does
        // not wake.
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    }
    return go;
}

void Runtime::AttachComponent(GameObject& go, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = &go;
    go.components_.push_back(std::move(component));
    // Both lists are filled before the refresh, because Awake can run inside this call and may add
    // further components.
    components_.push_back(c);
    RefreshComponent(*c);
}

// Compares the state the component should have with enableState_, the state last reported to it,
// and calls back on a difference. It can be called after any change of flags; with nothing to
// report it does nothing.
void Runtime::RefreshComponent(Component& c) {
    if (c.finalized_) return;
    GameObject& go = *c.gameObject_;
    if (!c.awoken_) {
        if (buildDepth_ > 0) {
            // Built as part of a tree: wait until the whole tree exists.
            if (!c.queuedForAwake_) {
                c.queuedForAwake_ = true;
                pendingAwake_.push_back(&c);
            }
            return;
        }
        if (!go.activeInHierarchy_) return;  // wakes on first activation
        // Set before the call so that a refresh triggered from within Awake does not run Awake
        // again.
        c.awoken_ = true;
        c.Awake();
    }
    // Worked out after Awake, which may have changed the flags. A component that disables itself
    // there gets neither OnEnable nor OnDisable, as wanted and reported state are both false.
    const bool desired = c.enabled_ && go.activeInHierarchy_ && !c.destroyPending_ &&
                         !go.destroyPending_ && !c.finalized_;
    if (desired == c.enableState_) return;
    c.enableState_ = desired;
    if (desired) {
        c.OnEnable();
        // If OnEnable switched the component off again it is still queued, and RunPendingStarts
        // drops it.
        QueueStart(c);
    } else {
        c.OnDisable();
    }
}

void Runtime::EndBuild() {
    // A call without an open build is ignored, and inner builds just count down: at depth 2 the
    // first call returns and the second wakes everything.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        // The batch is swapped out because an Awake may build more objects, and adding to the
        // vector being walked would invalidate the loop. The outer loop picks up what they leave
        // queued.
        batch.swap(pendingAwake_);
        for (Component* c : batch) {
            c->queuedForAwake_ = false;
            RefreshComponent(*c);
        }
    }
}

void Runtime::RecomputeActive(GameObject& root) {
    // First every flag of the subtree, then the callbacks, so an OnEnable sees the final
    // state of its children.
    std::vector<GameObject*> changed;
    struct Walk {
        static void Run(GameObject& go, bool parentActive, std::vector<GameObject*>& out) {
            const bool now = parentActive && go.activeSelf_;
            // An object whose effective state stays the same gets no refresh: hiding a parent does
            // not touch a child that was already switched off itself.
            if (now != go.activeInHierarchy_) {
                go.activeInHierarchy_ = now;
                out.push_back(&go);
            }
            for (Transform* child : go.transform_.children_) Run(*child->owner_, now, out);
        }
    };
    const Transform* parent = root.transform_.parent();
    Walk::Run(root, parent ? parent->gameObject()->activeInHierarchy_ : true, changed);
    for (GameObject* go : changed) RefreshSubtree(*go);
}

void Runtime::RefreshSubtree(GameObject& go) {
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < go.components_.size(); ++i) RefreshComponent(*go.components_[i]);
}

void Runtime::QueueStart(Component& c) {
    // started_ is not reset on disable, so Start runs once in a component's life however often it
    // is enabled.
    if (c.started_ || c.queuedForStart_) return;
    c.queuedForStart_ = true;
    pendingStart_.push_back(&c);
}

void Runtime::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    // Index loop: a Start may create components, which queue behind.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // Cleared before the checks, so a component skipped here for being disabled can be queued
        // again by its next enable.
        c->queuedForStart_ = false;
        if (c->started_ || !c->enableState_ || c->destroyPending_ || c->finalized_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

// The size is read anew on each round because callbacks may append components. Those newcomers are
// passed over until RunPendingStarts has set started_. The callback must not shorten components_,
// or the index would skip entries.
template <typename Fn>
void Runtime::ForEachLiveComponent(Fn&& fn) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->started_ && c->enableState_ && !c->destroyPending_ &&
            !c->gameObject_->destroyPending_) {
            fn(*c);
        }
    }
}

// ---- destruction --------------------------------------------------------------------------

void Runtime::MarkDestroy(GameObject& go) {
    if (go.destroyPending_ || go.finalized_) return;
    struct Mark {
        static void Run(GameObject& g) {
            g.destroyPending_ = true;
            for (Transform* child : g.transform_.children_) Run(*child->owner_);
        }
    };
    // The whole subtree is flagged at once, so lookups and updates skip it from now on, but just
    // its root is queued. A child queued earlier does no harm, as DestroyNow returns on finalized
    // objects.
    Mark::Run(go);
    destroyQueue_.push_back(&go);
}

void Runtime::MarkDestroy(Component& c) {
    if (c.destroyPending_ || c.finalized_) return;
    c.destroyPending_ = true;
    componentDestroyQueue_.push_back(&c);
}

void Runtime::FinalizeComponent(Component& c) {
    if (c.finalized_) return;
    // Already false when DestroyNow has made its OnDisable pass, so the callback does not come
    // twice.
    if (c.enableState_) {
        c.enableState_ = false;
        c.OnDisable();
    }
    // A component that never woke gets no OnDestroy either.
    if (c.awoken_) c.OnDestroy();
    for (RuntimeService* s : services_) s->ComponentDestroyed(c);
    // After OnDestroy, so that continuations scheduled by that callback under this owner are
    // cancelled too.
    scheduler_.CancelOwnedBy(&c);
    c.finalized_ = true;
    needsCompaction_ = true;
}

void Runtime::DestroyNow(GameObject& root) {
    if (root.finalized_) return;
    std::vector<GameObject*> subtree;
    struct Collect {
        static void Run(GameObject& g, std::vector<GameObject*>& out) {
            out.push_back(&g);
            for (Transform* child : g.transform_.children_) Run(*child->owner_, out);
        }
    };
    // The subtree is copied into a list, parents first, so callbacks that change the hierarchy
    // cannot disturb the passes below.
    Collect::Run(root, subtree);
    // Flagged before the first callback: RefreshComponent then finds the wanted state false and
    // cannot enable anything in the dying tree again.
    for (GameObject* go : subtree) go->destroyPending_ = true;
    // OnDisable of the whole tree first, then OnDestroy, as when a scene ends.
    for (GameObject* go : subtree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            if (c.enableState_ && !c.finalized_) {
                c.enableState_ = false;
                c.OnDisable();
            }
        }
    }
    for (GameObject* go : subtree) {
        for (size_t i = 0; i < go->components_.size(); ++i) FinalizeComponent(*go->components_[i]);
    }
    for (GameObject* go : subtree) {
        scheduler_.CancelOwnedBy(go);
        go->finalized_ = true;
        // Removed from the tag index right away, which is why FindFirstWithTag needs no check of
        // finalized_.
        auto& list = byTag_[go->tag_];
        list.erase(std::remove(list.begin(), list.end(), go), list.end());
    }
    // Only the root is unlinked, so a surviving parent keeps no pointer to freed memory; links
    // inside the subtree go away with it.
    if (Transform* parent = root.transform_.parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform_),
                       siblings.end());
        root.transform_.parent_ = nullptr;
    }
    needsCompaction_ = true;
}

void Runtime::ProcessDestroys() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> roots;
        // Swapped into locals so that whatever the callbacks queue lands in the next round instead
        // of the vectors being walked.
        roots.swap(destroyQueue_);
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (GameObject* go : roots) DestroyNow(*go);
        // A component whose object went in the same round is already finalized and is skipped.
        // Reading it is still valid because memory is freed after the loop.
        for (Component* c : comps) FinalizeComponent(*c);
    }
    if (needsCompaction_) CompactLists();
}

void Runtime::CompactLists() {
    needsCompaction_ = false;
    // Reads the component itself, so the raw pointer lists must be cleaned before the owning lists
    // below free anything.
    auto gone = [](const Component* c) { return c->finalized_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), gone),
                      components_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone),
                        pendingStart_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone),
                        pendingAwake_.end());
    // Components destroyed on their own leave their (live) object.
    for (auto& go : objects_) {
        if (go->finalized_) continue;
        auto& list = go->components_;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const std::unique_ptr<Component>& c) { return c->finalized_; }),
                   list.end());
    }
    // The objects are freed here, together with their components. remove_if keeps the order of the
    // rest, so creation order survives.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& g) { return g->finalized_; }),
                   objects_.end());
}

// ---- lookups ------------------------------------------------------------------------------

void Runtime::IndexTag(GameObject& go, const std::string& oldTag) {
    if (go.finalized_) return;
    auto& old = byTag_[oldTag];
    old.erase(std::remove(old.begin(), old.end(), &go), old.end());
    auto& list = byTag_[go.tag_];
    // Inserts by id to keep creation order, so lookups return the oldest match: with ids 3 and 9
    // listed, an object with id 5 goes between them.
    auto at = std::upper_bound(list.begin(), list.end(), go.id_,
                               [](uint64_t id, const GameObject* g) { return id < g->id_; });
    list.insert(at, &go);
}

// Scans in creation order, so among objects of the same name the oldest that qualifies is
// returned.
GameObject* Runtime::FindFirst(std::string_view name, bool includeInactive) const {
    for (const auto& go : objects_) {
        if (go->finalized_ || go->destroyPending_) continue;
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (go->name_ == name) return go.get();
    }
    return nullptr;
}

GameObject* Runtime::FindFirstWithTag(std::string_view tag, bool includeInactive) const {
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return nullptr;
    for (GameObject* go : it->second) {
        if (go->destroyPending_) continue;
        if (!includeInactive && !go->activeInHierarchy_) continue;
        return go;
    }
    return nullptr;
}

// ---- scenes and the frame -----------------------------------------------------------------

void Runtime::ApplySceneLoad() {
    SceneManager::Pending next;
    if (!SceneManager::TakePending(next)) return;
    // A scene left while paused would otherwise pass on its scale of 0, and the new one would run
    // no physics steps.
    Time::setTimeScale(1.0f);
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& go = *objects_[i];
        // persistent_ is checked on roots alone, so children share the fate of their root.
        if (!go.finalized_ && !go.transform_.parent_ && !go.persistent_) DestroyNow(go);
    }
    // Frees the old scene before the new one is built, so the two do not exist side by side.
    ProcessDestroys();
    SceneManager::SetActive(next.name, next.buildIndex);
    BeginBuild();
    if (next.build) next.build();
    EndBuild();
    for (RuntimeService* s : services_) s->SceneLoaded();
}

void Runtime::ApplicationPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // Tests awoken_ and not enableState_, so disabled components on active objects are told as
        // well.
        if (c->awoken_ && !c->finalized_ && c->gameObject_->activeInHierarchy_)
            c->OnApplicationPause(paused);
    }
}

void Runtime::RunFrame(float unscaledDt) {
    if (!(unscaledDt >= 0.0f)) unscaledDt = 0.0f;  // NaN or negative: a frame of no time
    Time::Clock& clock = Time::clock();

    for (RuntimeService* s : services_) s->BeginFrame(unscaledDt);
    ApplySceneLoad();

    clock.unscaledDeltaTime = unscaledDt;
    // Computed after the scene load, which may have reset the time scale.
    clock.deltaTime = unscaledDt * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.realtime += unscaledDt;

    // Physics steps. Pausing inside a step stops the remaining ones at once.
    accumulator_ += static_cast<double>(clock.deltaTime);
    constexpr double kStep = Time::kFixedDeltaTime;
    int steps = 0;
    // The small tolerance lets a sum that falls short through rounding count as a full step. From
    // an empty accumulator, 0.05 s at scale 1 gives two steps and leaves 0.01 s, a stepFraction of
    // 0.5.
    while (accumulator_ + 1e-9 >= kStep && steps < kMaxStepsPerFrame && clock.timeScale > 0.0f) {
        accumulator_ -= kStep;
        ++steps;
        clock.inFixedStep = true;
        clock.fixedTime += kStep;
        // Run in every step, so a component created in one step has had its Start before its first
        // FixedUpdate in the next.
        RunPendingStarts();
        ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
        for (RuntimeService* s : services_) s->PhysicsStep(Time::kFixedDeltaTime);
        clock.inFixedStep = false;
    }
    // A 1 s frame runs 13 steps, 0.26 s, and drops the other 0.74 s so the next frame does not
    // begin behind. A rest shorter than one step is kept.
    if (steps == kMaxStepsPerFrame && accumulator_ >= kStep) accumulator_ = 0.0;  // too slow
    clock.stepFraction =
        static_cast<float>(std::clamp(accumulator_ / kStep, 0.0, 1.0));

    // Needed again for frames without a physics step and for components enabled during the last
    // one.
    RunPendingStarts();
    ForEachLiveComponent([](Component& c) { c.Update(); });
    for (RuntimeService* s : services_) s->Animate(clock.deltaTime);
    scheduler_.RunDue(clock.time, clock.realtime);
    ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
    for (RuntimeService* s : services_) s->UiUpdate(unscaledDt);
    for (RuntimeService* s : services_) s->Draw();
    for (RuntimeService* s : services_) s->EndFrame();

    // Comes after Draw and EndFrame, so objects destroyed during the updates stay in memory while
    // services may still refer to them.
    ProcessDestroys();
    ++clock.frameCount;
}

}  // namespace tl
