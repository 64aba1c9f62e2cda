// ScreenPointer: pointer presses on screen buttons for the scenario tests.
#include "support/ScreenPointer.h"

#include "platform/GameObject.h"
#include "platform/UiRect.h"

namespace tl::test {

// Finds a button by object names under a named root, then works it purely through the pointer
// state given to UiService, leaving the stepped frames to react.
UiButton* ButtonOn(std::string_view screen, std::string_view name) {
    GameObject* root = GameObject::Find(screen);
    if (!root) return nullptr;
    for (UiButton* b : root->GetComponentsInChildren<UiButton>()) {
        if (b->gameObject()->name() == name) return b;
    }
    return nullptr;
}

void PressWithPointer(TestRuntime& t, UiService& ui, UiButton& button, int after) {
    const glm::vec2 at = button.gameObject()->GetComponent<UiRect>()->ScreenCenter();
    ui.SetPointer({0, at, true, true, false, false, 0.0f});
    t.Frames(1);
    ui.SetPointer({0, at, false, false, true, false, 0.0f});
    // The 1 is the release frame, so the default after of 2 makes four frames in all, press
    // included.
    t.Frames(1 + after);
}

}  // namespace tl::test
