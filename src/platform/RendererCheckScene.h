// RendererCheckScene: a small stadium built from plain shapes to look at the renderer
// with, and to measure it: a striped pitch with lines, goals with cut-out nets, 22 skinned
// figures that sway, a ball, stands, boards, glass dugouts and a tall block whose shadow
// the screenshot test looks for. It needs nothing from the game's content code, so tests
// and benchmarks of the platform can use it.
#pragma once

#include <glm/glm.hpp>

namespace tl {

class RendererCheckScene {
public:
    static constexpr const char* kName = "RendererCheck";

    // Builds the objects into the current runtime (a scene builder).
    static void Build();

    // The tall block: its centre and size, and the direction sunlight travels in.
    static constexpr glm::vec3 kBlockCentre{-24.0f, 3.0f, -14.0f};
    static constexpr glm::vec3 kBlockSize{3.0f, 6.0f, 3.0f};
    static glm::vec3 SunTravel();
};

}  // namespace tl
