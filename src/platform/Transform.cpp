// Transform: local/world poses and the object hierarchy.
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace tl {
namespace {

// Stores each pose relative to its parent and derives world values on demand by walking up the
// parent links. Nothing is cached, so a change to a parent shows in its descendants at the next
// read, and deep hierarchies cost more per call. World setters convert back into the parent's
// space before storing. SetParent keeps the parent pointer and the parent's child list in step.
constexpr Vec3 kRight(1, 0, 0);
constexpr Vec3 kUp(0, 1, 0);
constexpr Vec3 kForward(0, 0, 1);

// fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330; 750
// becomes 30.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d;
}

}  // namespace

Quat Transform::EulerToQuat(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

Vec3 Transform::QuatToEuler(const Quat& q) {
    // Inverse of Ry * Rx * Rz: read x from the forward vector's height, then y and z.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the element just past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);  // forward = (cos x sin y, -sin x, cos x cos y)
    float x = std::asin(sinX);
    float y, z;
    // The limit is about 89.2 degrees of pitch. Beyond it cos x is close to zero, so both
    // arguments of each atan2 nearly vanish and the angles turn to noise.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return Vec3(WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
                WrapDegrees(glm::degrees(z)));
}

Vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& degrees) { localRotation_ = EulerToQuat(degrees); }

// The rightmost factor acts first: scale, then rotation, then translation, then the parent's
// matrix.
Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

// Inverts the parent's full matrix, so no scale in the parent chain may be zero.
void Transform::setPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quat& world) {
    const Quat q = glm::normalize(world);
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
    // stops rounding drift from building up.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
}

Vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::setEulerAngles(const Vec3& degrees) { setRotation(EulerToQuat(degrees)); }

// Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated child
// sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::forward() const { return rotation() * kForward; }
Vec3 Transform::right() const { return rotation() * kRight; }
Vec3 Transform::up() const { return rotation() * kUp; }

void Transform::setForward(const Vec3& direction) {
    if (glm::dot(direction, direction) < 1e-12f) return;
    LookAt(position() + direction);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return rotation() * local; }

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(rotation()) * world;
}

// Builds an orthonormal basis from the view direction: up cross forward gives right (y cross z is
// x), then forward cross right gives the true up. A target within about 1e-6 units leaves the
// rotation alone, as there is no direction to normalise.
void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    Vec3 f = worldTarget - position();
    if (glm::dot(f, f) < 1e-12f) return;
    f = glm::normalize(f);
    Vec3 r = glm::cross(worldUp, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Looking straight along the up axis: any right vector will do, keep it stable.
        r = glm::cross(Vec3(0, 0, 1), f);
        // Reached when the view direction lies along z as well, for example with a worldUp of +z.
        if (glm::dot(r, r) < 1e-12f) r = Vec3(1, 0, 0);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    const Quat delta = EulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * delta);
    } else {
        setRotation(delta * rotation());
    }
}

// Turns both the offset from the point and the object itself. About the origin and +y, 90 degrees
// takes an object at (0, 0, 2) to (2, 0, 0), and a forward of +z becomes +x.
void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    if (glm::dot(axis, axis) < 1e-12f) return;
    const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

// Self uses rotation only, so the object's scale does not stretch the offset.
void Transform::Translate(const Vec3& offset, Space space) {
    setPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so parenting to itself is refused too. A cycle would
    // make the walks up the parent links endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Warning("transform: refused to parent '" + owner_->name() + "' under its own child");
        return;
    }
    // The world pose must be read before parent_ changes, as these getters go through it.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 stores 3. An
        // axis where the parent is 0 keeps the world value to avoid dividing by zero.
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    owner_->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Handles one path segment per call. If several children share a name, a failed search below one
// moves on to the next, so "a/b" can be found under the second "a".
Transform* Transform::Find(std::string_view childName) const {
    const size_t slash = childName.find('/');
    const std::string_view head = childName.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->name() == head) {
            if (slash == std::string_view::npos) return child;
            if (Transform* deeper = child->Find(childName.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

}  // namespace tl
