// UiRect: the anchored rectangle of a UI element, the familiar rect-transform model.
//
// Each corner of the rect hangs from an anchor, a point given as a fraction of the parent's
// rect (anchorMin, anchorMax). With both anchors at one point the rect has a fixed size
// (sizeDelta) and sits at anchoredPosition from that point; with the anchors apart it
// stretches with the parent and sizeDelta is what it adds to the anchors' span. The pivot
// (a fraction of the rect) is the point anchoredPosition places and the point it scales
// and turns about. Units are canvas units (see UiCanvas), y up.
//
// The object's Transform carries the element's local scale and z rotation. The layout
// writes the rect's pivot into the local position, so transform().position() is the
// element's place in window pixels (y up from the bottom-left corner), and a position set
// through the Transform (by game code or a tween) moves anchoredPosition with it.
//
// Children are drawn over their parent, later siblings over earlier ones.
#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace tl {

class UiCanvas;
class UiCanvasGroup;
class UiImage;
class UiText;

struct UiBounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    bool clipChildren = false;  // children are drawn and hit only inside this rect
    // The look a selectable gives the element (button pressed or disabled). The tint
    // multiplies this element's own image and text; the scale its whole subtree.
    glm::vec4 tint{1.0f};
    glm::vec2 visualScale{1.0f};

    // A new object with a UiRect under `parent` (an element or the canvas).
    static UiRect* Create(std::string name, Transform* parent);
    static UiRect* Create(std::string name, UiRect* parent);

    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, inset by these margins (canvas units).
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // Fixed size at a point of the parent (anchors and pivot both at `anchor`).
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // Moves to the end of its parent's children: drawn over its siblings.
    void SetAsLastSibling();

    // ---- as of the last layout (the UI service lays out every frame) ------------------------
    bool hasLayout() const { return canvas_ != nullptr; }
    UiCanvas* canvas() const { return canvas_; }
    glm::vec2 size() const { return size_; }
    // The rect in its own units, relative to the pivot.
    UiBounds rect() const { return {-pivot * size_, (glm::vec2(1.0f) - pivot) * size_}; }
    const glm::mat3& localToCanvas() const { return toCanvas_; }

    // Window pixels, origin top-left, y down.
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    // False when the element has no layout yet or is squashed to nothing.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2* local) const;
    // Bottom-left, top-left, top-right, bottom-right corners.
    std::array<glm::vec2, 4> ScreenCorners() const;
    UiBounds ScreenBounds() const;  // the corners' bounding box
    glm::vec2 ScreenCenter() const { return ScreenBounds().center(); }
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // This rect's bounding box in `other`'s units (relative to other's pivot).
    UiBounds BoundsIn(const UiRect& other) const;
    // anchoredPosition as the last layout used it (edits since then are not laid out yet).
    glm::vec2 laidOutPosition() const { return laidOutPosition_; }

    UiImage* image() const { return image_; }
    UiText* text() const { return text_; }
    UiCanvasGroup* group() const { return group_; }

private:
    friend class UiService;
    friend class UiImage;
    friend class UiText;
    friend class UiCanvasGroup;
    friend class UiCanvas;

    // Lays this rect out in its parent's rect (parent units, relative to the parent's
    // pivot), whose units map to canvas units by parentToCanvas.
    void Layout(const UiBounds& parentRect, const glm::mat3& parentToCanvas, UiCanvas* canvas);
    // The canvas root covers the whole canvas.
    void LayoutAsRoot(UiCanvas* canvas);

    UiCanvas* canvas_ = nullptr;
    glm::vec2 size_{0.0f};
    glm::mat3 toCanvas_{1.0f};
    glm::mat3 fromCanvas_{1.0f};
    bool invertible_ = false;
    glm::vec2 laidOutPosition_{0.0f};
    glm::vec2 writtenLocal_{0.0f};  // the local position the last layout wrote
    bool wroteLocal_ = false;
    UiImage* image_ = nullptr;  // the element's graphics, registered by themselves
    UiText* text_ = nullptr;
    UiCanvasGroup* group_ = nullptr;
};

}  // namespace tl
