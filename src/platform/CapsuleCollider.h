// CapsuleCollider: a cylinder with round ends, the body of every footballer and keeper.
// Keepers lay it along x for a side dive and stand it up again afterwards.
#pragma once

#include "platform/Collider.h"

namespace tl {

class CapsuleCollider : public Collider {
public:
    enum Direction { X_AXIS = 0, Y_AXIS = 1, Z_AXIS = 2 };

    Shape shape() const override { return Shape::Capsule; }
    float radius() const { return radius_; }  // default 0.5
    void setRadius(float radius);
    // End to end, caps included; never shorter than two radii. Default 2.
    float height() const { return height_; }
    void setHeight(float height);
    // The local axis the capsule lies along (0 x, 1 y, 2 z). Default y, upright.
    int direction() const { return direction_; }
    void setDirection(int direction);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = Y_AXIS;
};

}  // namespace tl
