// UiDrawList: the UI of one frame as textured triangles, batched by texture and clip rect,
// in window pixels with y up (GL's window space). The UI service fills it from the canvases
// and the GL backend draws it; it is plain CPU data, so layouts and fills can be checked
// without a display.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/MeshData.h"
#include "platform/UiRect.h"

namespace tl {

class Font;

struct UiVertex {
    glm::vec2 pos{0.0f};   // window pixels, y up
    glm::vec2 uv{0.0f};    // v down the image (row 0 is v 0); glyphs: atlas pixels
    uint32_t color = 0;    // RGBA8, r in the low byte
    uint32_t outline = 0;  // text only: the outline colour
    float mode = 0.0f;     // 0 a picture (RGBA), 1 a distance-field glyph
    float edge = 0.5f;     // glyphs: the distance value where the outline ends
};

// What a batch samples: a picture, a font's glyph atlas, or (neither) plain white.
struct UiTexture {
    std::shared_ptr<const ImageData> image;
    uint32_t version = 0;  // a changed picture under the same pointer (video frames)
    Font* font = nullptr;

    bool operator==(const UiTexture& o) const {
        return image == o.image && version == o.version && font == o.font;
    }
};

struct UiDrawCommand {
    UiTexture texture;
    bool clipped = false;
    UiBounds clip;  // window pixels, y up
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UiDrawList {
public:
    static uint32_t PackColor(const glm::vec4& rgba);

    void Clear(glm::vec2 screenPixels);
    glm::vec2 screenSize() const { return screen_; }

    // ---- state for what follows -------------------------------------------------------------
    // Element units -> canvas units, and canvas units -> pixels.
    void SetTransform(const glm::mat3& localToCanvas, float canvasScale);
    void SetClip(bool clipped, const UiBounds& clipPixels);
    void SetTexture(const UiTexture& texture);

    // ---- geometry in element units ----------------------------------------------------------
    // An axis-aligned quad from pMin to pMax; uvMin is sampled at pMin, uvMax at pMax.
    void Quad(glm::vec2 pMin, glm::vec2 pMax, glm::vec2 uvMin, glm::vec2 uvMax,
              const glm::vec4& color);
    void Glyph(glm::vec2 pMin, glm::vec2 pMax, glm::vec2 uvMin, glm::vec2 uvMax,
               const glm::vec4& color, const glm::vec4& outline, float edge);
    // A convex polygon as a fan from points[0].
    void Fan(const glm::vec2* points, const glm::vec2* uvs, int count, const glm::vec4& color);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    // Area in square pixels covered by the triangles of command `i` (tests, overdraw).
    float CoveredArea(size_t i) const;

private:
    UiVertex Vertex(glm::vec2 local, glm::vec2 uv, uint32_t color) const;
    void BeginPrimitive(uint32_t indexCount);

    glm::vec2 screen_{0.0f};
    glm::mat3 toPixels_{1.0f};
    UiTexture texture_;
    bool clipped_ = false;
    UiBounds clip_;
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
};

}  // namespace tl
