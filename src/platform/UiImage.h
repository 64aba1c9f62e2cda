// UiImage: a picture (or a plain colour) filling its element's rect: simple, 9-sliced for
// panels and buttons whose corners must not stretch, or filled to a fraction for bars,
// gauges and dials.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/MeshData.h"

namespace tl {

class UiDrawList;
class UiRect;

enum class UiImageType { SIMPLE, SLICED, FILLED };
enum class UiFillMethod { HORIZONTAL, VERTICAL, RADIAL_360 };
// Where the fill starts: LEFT / RIGHT for horizontal, BOTTOM / TOP for vertical, and for
// radial the side of the centre the sweep starts from.
enum class UiFillOrigin { LEFT, RIGHT, BOTTOM, TOP };

class UiImage : public Component {
public:
    std::shared_ptr<const ImageData> sprite;   // null: a plain rectangle of `color`
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height of the sprite's image
                                               // used, fractions, y down from the top row
    glm::vec4 border{0.0f};      // SLICED: left, bottom, right, top borders in sprite pixels
    float pixelsPerUnit = 1.0f;  // sprite pixels per canvas unit (borders, native size)
    uint32_t spriteVersion = 0;  // bump when the sprite's pixels change in place
    glm::vec4 color{1.0f};
    UiImageType type = UiImageType::SIMPLE;
    UiFillMethod fillMethod = UiFillMethod::HORIZONTAL;
    UiFillOrigin fillOrigin = UiFillOrigin::LEFT;
    bool fillClockwise = true;    // radial
    float fillAmount = 1.0f;      // FILLED: 0..1 of the rect shown
    bool preserveAspect = false;  // SIMPLE / FILLED: fit the picture inside the rect
    bool raycastTarget = true;    // the pointer can hit it (even when fully transparent)

    // Sets the sprite and the part of it used (the whole picture by default).
    void SetSprite(std::shared_ptr<const ImageData> image,
                   glm::vec4 uv = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    // Sizes the rect to the used part of the sprite at pixelsPerUnit.
    void SetNativeSize();

    // Appends this image's triangles for its rect, in `tint` (colour x tint x opacity).
    void BuildGeometry(UiDrawList& list, const UiRect& rect, const glm::vec4& tint) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void BuildSliced(UiDrawList& list, glm::vec2 pMin, glm::vec2 pMax, const glm::vec4& c) const;
    void BuildFilled(UiDrawList& list, glm::vec2 pMin, glm::vec2 pMax, const glm::vec4& c) const;
};

}  // namespace tl
