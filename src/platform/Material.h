// Material: how a surface is shaded. Plain data; the renderer turns it into GL state.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/MeshData.h"

namespace tl {

struct Material {
    glm::vec4 color{1.0f};                        // multiplies texture and vertex colours
    std::shared_ptr<const ImageData> texture;     // null: untextured
    glm::vec2 uvScale{1.0f};                      // texture tiling
    bool unlit = false;                           // ignore lights (sky, UI-like signs)
    bool doubleSided = false;                     // nets, flags, crowd cards
    bool transparent = false;                     // alpha blended, drawn after opaque
    bool castsShadow = true;
    bool receivesShadow = true;
    float emission = 0.0f;                        // floodlight lamps glow
};

}  // namespace tl
