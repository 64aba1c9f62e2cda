// Material: how a surface is shaded. Plain data; the renderer turns it into GL state.
// Colours (material, vertex, texture) are sRGB as picked; texture uv (0, 0) is the image's
// first row (its top-left). An opaque material whose texture has alpha below 0.5 anywhere
// is drawn cut out: texture x vertex alpha below 0.5 is a hole (nets, cut-out cards), in
// its shadow too.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/MeshData.h"

namespace tl {

struct Material {
    glm::vec4 color{1.0f};                     // multiplies texture and vertex colours
    std::shared_ptr<const ImageData> texture;  // null: untextured
    glm::vec2 uvScale{1.0f};                   // texture tiling
    bool unlit = false;                        // ignore lights (sky, UI-like signs)
    bool doubleSided = false;                  // nets, flags, crowd cards
    bool transparent = false;                  // alpha blended, drawn after opaque
    bool castsShadow = true;
    bool receivesShadow = true;
    float emission = 0.0f;   // floodlight lamps glow
    float specular = 0.08f;  // strength of the sun's highlight (0: matte)
    float blobShadow = 0.0f; // m: a soft round shadow on the ground when there is no shadow map
};

}  // namespace tl
