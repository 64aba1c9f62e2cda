// SphereCollider: resizing.
#include "platform/SphereCollider.h"

#include <algorithm>

namespace tl {

// Clamps negative radii to zero and calls ShapeChanged only when the stored value changes.
void SphereCollider::setRadius(float radius) {
    radius = std::max(radius, 0.0f);
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

}  // namespace tl
