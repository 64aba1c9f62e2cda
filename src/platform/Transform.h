// Transform: position, rotation and scale of a scene object relative to its parent, and
// the hierarchy of objects. Axes: +x right, +y up, +z forward. Euler angles are degrees,
// applied z, then x, then y (roll, pitch, yaw), as the game's tuning values are written.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tl {

class GameObject;

using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // ---- local ---------------------------------------------------------------------------
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    // ---- world ---------------------------------------------------------------------------
    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& degrees);
    Vec3 lossyScale() const;

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    Vec3 forward() const;  // world +z of this object
    Vec3 right() const;    // world +x
    Vec3 up() const;       // world +y
    // Turns the object so that forward points along `direction` (world), up kept near +y.
    void setForward(const Vec3& direction);

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;

    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void Translate(const Vec3& offset, Space space = Space::Self);

    // ---- hierarchy -----------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local pose.
    // Refuses (and logs) a parent that is this transform or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view childName) const;  // direct child by name, "a/b" paths
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    // Euler conversion shared with game code: degrees, z then x then y.
    static Quat EulerToQuat(const Vec3& degrees);
    static Vec3 QuatToEuler(const Quat& q);

private:
    friend class GameObject;
    friend class Runtime;
    friend class PoseInterpolation;  // swaps drawn poses in and out without normalising

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
};

}  // namespace tl
