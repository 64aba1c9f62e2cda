// GameObject: a scene object with a name, a tag, an active flag, a transform and an
// ordered list of components. Objects live in the current Runtime, are found by name or
// tag in creation order, and are destroyed at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/ObjectTemplate.h"
#include "platform/Transform.h"

namespace tl {

class Component;
class Runtime;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Turns the object (and so its subtree) on or off; OnEnable / OnDisable follow.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    uint64_t id() const { return id_; }  // creation order, unique in a run
    bool isPersistent() const;           // this object or an ancestor survives scene loads
    bool isDestroyPending() const { return destroyPending_; }

    // Adds a component; its Awake / OnEnable run at once (or after the template or scene
    // being built is complete, or when the object is first activated).
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentGone(c.get())) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentGone(c.get()))
                out.push_back(t);
        }
        return out;
    }

    // Depth-first over this object and its descendants, in child order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (includeInactive || activeInHierarchy_) {
            if (T* t = GetComponent<T>()) return t;
        }
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // ---- the scene ------------------------------------------------------------------------
    // A new, active, empty object in the current runtime, optionally under `parent`.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // First active object with this name / tag in creation order, or nullptr.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Like the above but also inactive objects.
    static GameObject* FindIncludingInactive(std::string_view name);
    static GameObject* FindWithTagIncludingInactive(std::string_view tag);

    static GameObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
    // By resource path ("SubMenus/EntryFeeDialog"): nullptr and one log line when missing.
    static GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);

    // Deferred to the end of the frame; the subtree goes with it. Null is ignored.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class Runtime;
    friend class Transform;
    GameObject(Runtime& runtime, uint64_t id, std::string name);

    void Attach(std::unique_ptr<Component> component);
    static bool IsComponentGone(const Component* c);
    void OnParentChanged();

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (includeInactive || activeInHierarchy_) {
            for (T* t : GetComponents<T>()) out.push_back(t);
        }
        for (Transform* child : transform_.children()) {
            child->gameObject()->CollectInChildren(out, includeInactive);
        }
    }

    Runtime& runtime_;
    uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool finalized_ = false;  // OnDestroy done; freed at the end of the frame
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tl
