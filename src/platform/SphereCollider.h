// SphereCollider: a ball-shaped collider (the match ball, the pick-up volume around it).
#pragma once

#include "platform/Collider.h"

namespace tl {

class SphereCollider : public Collider {
public:
    Shape shape() const override { return Shape::Sphere; }
    float radius() const { return radius_; }  // default 0.5; scaled by the largest axis
    void setRadius(float radius);

private:
    float radius_ = 0.5f;
};

}  // namespace tl
