// PoseInterpolation: the poses of the last two steps and the blended pose of the drawing.
#include "platform/PoseInterpolation.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

namespace tl {

namespace {

// Exact on purpose, with no tolerance: EndFrame puts the very same values back, so any difference
// from the stored step means something else moved the object.
bool Same(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quat& a, const Quat& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

// Rebuilds the list from the live objects, so those deactivated or awaiting destruction drop out.
// Poses are local, so a child is blended within its parent's space.
void PoseInterpolation::PhysicsStep(float) {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return;
    scratch_.clear();
    for (GameObject* go : runtime->AllObjects()) {
        if (!go->activeInHierarchy() || go->isDestroyPending()) continue;
        if (!go->GetComponent<Rigidbody>() && !go->GetComponent<Camera>()) continue;
        const Transform& t = go->transform();
        Entry e;
        e.id = go->id();
        e.object = go;
        e.position = t.localPosition();
        e.rotation = t.localRotation();
        // An object seen for the first time has no earlier step: with both poses equal, its blend
        // leaves it in place.
        e.prevPosition = e.position;
        e.prevRotation = e.rotation;
        if (auto it = index_.find(e.id); it != index_.end() && entries_[it->second].object) {
            const Entry& old = entries_[it->second];
            e.prevPosition = old.position;
            e.prevRotation = old.rotation;
        }
        scratch_.push_back(e);
    }
    // The new list is built apart because the loop still reads the old one through index_.
    // Swapping keeps both buffers' memory for the next step.
    entries_.swap(scratch_);
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].id] = i;
}

void PoseInterpolation::Draw() {
    swapped_ = false;
    if (!enabled) return;
    const float f = Time::stepFraction();
    for (Entry& e : entries_) {
        e.blended = false;
        if (!e.object) continue;
        Transform& t = e.object->transform();
        // Moved since the step (in Update): drawn where it is.
        if (!Same(t.localPosition_, e.position) || !Same(t.localRotation_, e.rotation)) continue;
        // Only distance marks a jump. At 40 m/s a 0.02 s step covers 0.8 m and is blended; a 10 m
        // reset is not. A turn on the spot is blended whatever its angle.
        if (glm::length(e.position - e.prevPosition) > kMaxStepDistance) continue;
        // With previous x 1.0, stepped x 1.4 and f 0.25, the object is drawn at x 1.1.
        t.localPosition_ = glm::mix(e.prevPosition, e.position, f);
        t.localRotation_ = glm::slerp(e.prevRotation, e.rotation, f);
        e.blended = true;
        swapped_ = true;
    }
}

// Has to run before the next PhysicsStep, which would otherwise record the blended poses as
// stepped ones.
void PoseInterpolation::EndFrame() {
    if (!swapped_) return;
    for (Entry& e : entries_) {
        if (!e.blended || !e.object) continue;
        Transform& t = e.object->transform();
        t.localPosition_ = e.position;
        t.localRotation_ = e.rotation;
        e.blended = false;
    }
    swapped_ = false;
}

void PoseInterpolation::ComponentDestroyed(Component& c) {
    // A frame without a step draws from the last step's list: it must not hold the dead.
    if (!dynamic_cast<Rigidbody*>(&c) && !dynamic_cast<Camera*>(&c)) return;
    auto it = index_.find(c.gameObject()->id());
    if (it == index_.end()) return;
    Entry& e = entries_[it->second];
    // Destruction can fall between Draw and EndFrame; the stepped pose goes back now because
    // EndFrame skips entries without an object.
    if (e.blended && e.object) {
        e.object->transform().localPosition_ = e.position;
        e.object->transform().localRotation_ = e.rotation;
    }
    // The entry stays in entries_ as a blank, since removing it would shift the positions index_
    // holds for the others.
    e.object = nullptr;
    e.blended = false;
    index_.erase(it);
}

void PoseInterpolation::SceneLoaded() {
    // The old scene's objects are gone: nothing to blend until the new ones have stepped.
    entries_.clear();
    index_.clear();
    swapped_ = false;
}

}  // namespace tl
