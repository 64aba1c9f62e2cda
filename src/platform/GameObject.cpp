// GameObject: the object-level operations; the bookkeeping lives in Runtime.
#include "platform/GameObject.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"

namespace tl {

// Each object works through the runtime it was created with: a change of tag, active flag, parent
// or component list is passed on there, so that lookups and the derived active state follow. The
// static creators and finders have no object to start from and use Runtime::Current() instead.
// Destroy only marks its target, which therefore stays a valid pointer until the runtime finalises
// it.
GameObject::GameObject(Runtime& runtime, uint64_t id, std::string name)
    : runtime_(runtime), id_(id), name_(std::move(name)), transform_(this) {}

// Defined here because destroying components_ needs the complete Component type, which the header
// only forward-declares.
GameObject::~GameObject() = default;

// IndexTag runs once tag_ holds the new value, so the old one is passed along: going from
// "Untagged" to "Ball", it receives an object tagged "Ball" plus "Untagged".
void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    runtime_.IndexTag(*this, old);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime_.RecomputeActive(*this);
}

// DontDestroyOnLoad marks only the root, so a child learns of it by walking up.
bool GameObject::isPersistent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (t->gameObject()->persistent_) return true;
    }
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    runtime_.AttachComponent(*this, std::move(component));
}

bool GameObject::IsComponentGone(const Component* c) { return c->destroyPending_; }

void GameObject::OnParentChanged() { runtime_.RecomputeActive(*this); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
    return Runtime::Current().FindFirst(name, false);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return Runtime::Current().FindFirstWithTag(tag, false);
}

GameObject* GameObject::FindIncludingInactive(std::string_view name) {
    return Runtime::Current().FindFirst(name, true);
}

GameObject* GameObject::FindWithTagIncludingInactive(std::string_view tag) {
    return Runtime::Current().FindFirstWithTag(tag, true);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Runtime& rt = Runtime::Current();
    auto it = rt.byTag_.find(std::string(tag));
    // find, unlike operator[], adds no empty entry for an unknown tag.
    if (it == rt.byTag_.end()) return out;
    for (GameObject* go : it->second) {
        if (go->activeInHierarchy_ && !go->destroyPending_) out.push_back(go);
    }
    return out;
}

GameObject* GameObject::Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
    Runtime& rt = Runtime::Current();
    // The root is created inside the bracket too, so its whole content is in place before
    // EndBuild.
    rt.BeginBuild();
    GameObject* root = rt.CreateObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(*root);
    rt.EndBuild();
    return root;
}

GameObject* GameObject::Instantiate(std::string_view templatePath, Transform* parent) {
    auto tmpl = Resources::Load<ObjectTemplate>(templatePath);
    if (!tmpl) return nullptr;
    return Instantiate(*tmpl, parent);
}

void GameObject::Destroy(GameObject* object) {
    if (object) object->runtime_.MarkDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    // A component not attached to an object has no runtime to reach and is ignored.
    if (component && component->gameObject_) {
        component->gameObject_->runtime_.MarkDestroy(*component);
    }
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only whole trees survive a load: the root carries the mark.
    object->transform_.root()->gameObject()->persistent_ = true;
}

}  // namespace tl
