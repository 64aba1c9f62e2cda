// BoxCollider: resizing.
#include "platform/BoxCollider.h"

#include <glm/common.hpp>

namespace tl {

// Raises negative edges to zero, then reports a shape change only if the size differs.
void BoxCollider::setSize(const Vec3& size) {
    const Vec3 s = glm::max(size, Vec3(0.0f));
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

}  // namespace tl
