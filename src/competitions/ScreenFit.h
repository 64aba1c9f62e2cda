// ScreenFit: keeps a screen's content, laid out for 1280 x 720 canvas units, whole on
// windows of any shape: on a canvas narrower (4:3) or flatter (21:9) than the layout, the
// content is scaled down evenly about the middle of the screen, never up.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace tl {

class ScreenFit : public Component {
public:
    glm::vec2 designSize{1280.0f, 720.0f};  // canvas units the content is laid out in

    // The scale for a parent (canvas) of `available` units.
    static float ScaleFor(glm::vec2 available, glm::vec2 design);

    void Start() override;
    void LateUpdate() override;

private:
    void Fit();
};

}  // namespace tl
