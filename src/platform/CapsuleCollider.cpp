// CapsuleCollider: resizing and turning.
#include "platform/CapsuleCollider.h"

#include <algorithm>

#include "platform/Log.h"

namespace tl {

// Each setter brings its value into range or refuses it, and calls ShapeChanged only on a real
// change, which spares the world needless rebuilds. Radius and height are stored independently of
// each other.
void CapsuleCollider::setRadius(float radius) {
    radius = std::max(radius, 0.0f);
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height = std::max(height, 0.0f);
    if (height == height_) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
    // A bad axis is refused, not clamped, so the capsule keeps its old direction.
    if (direction < X_AXIS || direction > Z_AXIS) {
        Log::WarningOnce("CapsuleCollider.direction",
                         "CapsuleCollider: direction must be 0, 1 or 2");
        return;
    }
    if (direction == direction_) return;
    direction_ = direction;
    ShapeChanged();
}

}  // namespace tl
