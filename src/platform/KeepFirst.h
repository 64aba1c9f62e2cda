// KeepFirst: the rule of the persistent holders (screen catalogue, sound manager): the
// first instance becomes the class-level instance and survives scene loads; a later
// duplicate (a scene that carries its own copy) destroys itself.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace tl {

// Call from Awake. Returns false for a duplicate, whose object is then being destroyed.
template <typename T>
bool KeepFirstInstance(T*& instance, T* self) {
    if (instance && instance != self) {
        GameObject::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    GameObject::DontDestroyOnLoad(self->gameObject());
    return true;
}

// Call from OnDestroy: clears the class-level field only when it is this instance.
template <typename T>
void ReleaseInstance(T*& instance, T* self) {
    if (instance == self) instance = nullptr;
}

}  // namespace tl
