// KitColors: the colours of one kit as the footballer model paints them.
#pragma once

#include <glm/glm.hpp>

namespace tl {

enum class KitPattern { Plain = 0, VerticalStripes = 1, Hoops = 2, Sash = 3, Halves = 4 };

struct KitColors {
    glm::vec3 shirt{1.0f, 1.0f, 1.0f};
    glm::vec3 shirtTrim{0.1f, 0.1f, 0.1f};  // stripes, hoops, sash, collar and cuffs
    glm::vec3 shorts{0.1f, 0.1f, 0.1f};
    glm::vec3 socks{1.0f, 1.0f, 1.0f};
    glm::vec3 skin{0.80f, 0.62f, 0.48f};
    glm::vec3 hair{0.12f, 0.08f, 0.05f};
    glm::vec3 boots{0.08f, 0.08f, 0.08f};
    KitPattern pattern = KitPattern::Plain;
};

}  // namespace tl
