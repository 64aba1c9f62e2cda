// BoxCollider: an axis-aligned (in its object's frame) box: ground, goal frame, nets,
// and the trigger volumes along the lines and over the goals and penalty areas.
#pragma once

#include "platform/Collider.h"

namespace tl {

class BoxCollider : public Collider {
public:
    Shape shape() const override { return Shape::Box; }
    const Vec3& size() const { return size_; }  // full edge lengths, default (1, 1, 1)
    void setSize(const Vec3& size);

private:
    Vec3 size_{1.0f};
};

}  // namespace tl
