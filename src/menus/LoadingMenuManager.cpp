// LoadingMenuManager: the four variants of the loading overlay.
#include "menus/LoadingMenuManager.h"

#include <array>

#include <glm/glm.hpp>

#include "platform/Random.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"

namespace tl {

namespace {

struct Variant {
    glm::vec4 shade;
    const char* tip;
};
// The array's length is kVariants, not the number of rows written: raising the constant without
// adding a row leaves a zeroed one, whose tip is a null pointer.
const std::array<Variant, LoadingMenuManager::kVariants> kLooks = {{
    {{0.03f, 0.07f, 0.13f, 1.0f}, "Hold shoot longer for a harder shot"},
    {{0.03f, 0.10f, 0.07f, 1.0f}, "Sprint past a defender, then pass into the space"},
    {{0.10f, 0.05f, 0.05f, 1.0f}, "A power shot is hard to keep out"},
    {{0.06f, 0.05f, 0.11f, 1.0f}, "Slide in from the side to win the ball back"},
}};

}  // namespace

const char* LoadingMenuManager::Tip(int n) {
    return n >= 1 && n <= kVariants ? kLooks[static_cast<size_t>(n - 1)].tip : "";
}

void LoadingMenuManager::Start() {
    // The upper end is one past the last variant: Range(1, 5) for the numbers 1 to 4, which become
    // rows 0 to 3 below.
    number = Random::Range(1, kVariants + 1);
    const Variant& v = kLooks[static_cast<size_t>(number - 1)];
    if (UiImage* b = backdrop.get()) b->color = v.shade;
    if (UiText* t = tip.get()) t->SetText(v.tip);
}

}  // namespace tl
