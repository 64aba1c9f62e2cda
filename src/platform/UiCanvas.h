// UiCanvas: the root of a screen-space UI tree. Its object's children (and theirs) with a
// UiRect form the tree; they are laid out in canvas units, scaled to the window from a
// reference resolution the way mobile UI scalers do it, so screens built for 1280x720
// keep their proportions in any window. Canvases draw in sortingOrder (then creation
// order), each one over the 3D scene and over the canvases before it. The canvas's own
// Transform belongs to the layout: its scale is set to scaleFactor every frame.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace tl {

class UiCanvas : public Component {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};  // the size screens are built for
    // 0 scales with the window's width, 1 with its height, between them a blend of the two
    // (in log space, so 0.5 treats a window twice as wide and half as high as unscaled).
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher draws on top and is hit first
    // Its buttons can be chosen with the arrow keys / d-pad and pressed with Enter or the
    // pass button (menus and dialogs; not the match HUD). See UiNavigator.
    bool keyboardNavigation = false;

    // A new object with a canvas (and its root rect) at the top of the scene.
    static UiCanvas* Create(std::string name);

    // ---- as of the last layout ---------------------------------------------------------------
    float scaleFactor() const { return scaleFactor_; }  // window pixels per canvas unit
    glm::vec2 size() const { return size_; }            // canvas units
    glm::vec2 screenSize() const { return screen_; }    // window pixels

    // The scale for a window of this size.
    float ScaleFor(glm::vec2 screenPixels) const;

    // Enabled canvases in draw order.
    static std::vector<UiCanvas*> ActiveCanvases();
    // The same into `out` (cleared first): a caller that keeps its vector makes no heap
    // allocation per frame.
    static void ActiveCanvases(std::vector<UiCanvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiService;
    void SetScreen(glm::vec2 screenPixels);

    float scaleFactor_ = 1.0f;
    glm::vec2 size_{1280.0f, 720.0f};
    glm::vec2 screen_{1280.0f, 720.0f};
};

}  // namespace tl
