// UiDrawList: building and batching the frame's UI triangles.
#include "platform/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace tl {

// Gathers a frame's shapes into shared vertex and index lists, with positions already in window
// pixels, and a list of draw commands over ranges of the indices. Transform, clip and texture are
// current state: they apply to the shapes added after them and last until replaced or until Clear.
// Each shape goes through BeginPrimitive before it adds indices, because a new command takes the
// current index count as its start.
uint32_t UiDrawList::PackColor(const glm::vec4& rgba) {
    // Clamped first so that each channel fits its byte; adding 0.5 rounds to nearest, so 0.5
    // becomes 128.
    const glm::vec4 c = glm::clamp(rgba, glm::vec4(0.0f), glm::vec4(1.0f)) * 255.0f + 0.5f;
    return static_cast<uint32_t>(c.x) | (static_cast<uint32_t>(c.y) << 8) |
           (static_cast<uint32_t>(c.z) << 16) | (static_cast<uint32_t>(c.w) << 24);
}

void UiDrawList::Clear(glm::vec2 screenPixels) {
    screen_ = screenPixels;
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    texture_ = {};
    clipped_ = false;
    toPixels_ = glm::mat3(1.0f);
}

void UiDrawList::SetTransform(const glm::mat3& localToCanvas, float canvasScale) {
    const glm::mat3 scale(glm::vec3(canvasScale, 0, 0), glm::vec3(0, canvasScale, 0),
                          glm::vec3(0, 0, 1));
    // The local transform acts first, then the canvas scale: canvas point (100, 50) at scale 1.5
    // lands on pixel (150, 75).
    toPixels_ = scale * localToCanvas;
}

void UiDrawList::SetClip(bool clipped, const UiBounds& clipPixels) {
    clipped_ = clipped;
    clip_ = clipPixels;
}

void UiDrawList::SetTexture(const UiTexture& texture) {
    texture_ = texture;
}

UiVertex UiDrawList::Vertex(glm::vec2 local, glm::vec2 uv, uint32_t color) const {
    UiVertex v;
    v.pos = glm::vec2(toPixels_ * glm::vec3(local, 1.0f));
    v.uv = uv;
    v.color = color;
    v.outline = color;
    return v;
}

void UiDrawList::BeginPrimitive(uint32_t indexCount) {
    // Clip rectangles are compared only when clipping is on, so a leftover rectangle does not
    // split a batch.
    const bool sameClip = !commands_.empty() && commands_.back().clipped == clipped_ &&
                          (!clipped_ || (commands_.back().clip.min == clip_.min &&
                                         commands_.back().clip.max == clip_.max));
    // Only the last command can be extended, which keeps the drawing order: textures A, B, A make
    // three commands.
    if (commands_.empty() || !(commands_.back().texture == texture_) || !sameClip) {
        UiDrawCommand cmd;
        cmd.texture = texture_;
        cmd.clipped = clipped_;
        cmd.clip = clip_;
        cmd.firstIndex = static_cast<uint32_t>(indices_.size());
        commands_.push_back(std::move(cmd));
    }
    commands_.back().indexCount += indexCount;
}

void UiDrawList::Quad(glm::vec2 pMin, glm::vec2 pMax, glm::vec2 uvMin, glm::vec2 uvMax,
                      const glm::vec4& color) {
    if (pMax.x <= pMin.x || pMax.y <= pMin.y || color.w <= 0.0f) return;
    BeginPrimitive(6);
    const uint32_t c = PackColor(color);
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back(Vertex(pMin, uvMin, c));
    vertices_.push_back(Vertex({pMax.x, pMin.y}, {uvMax.x, uvMin.y}, c));
    vertices_.push_back(Vertex(pMax, uvMax, c));
    vertices_.push_back(Vertex({pMin.x, pMax.y}, {uvMin.x, uvMax.y}, c));
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from pMin to pMax.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
}

void UiDrawList::Glyph(glm::vec2 pMin, glm::vec2 pMax, glm::vec2 uvMin, glm::vec2 uvMax,
                       const glm::vec4& color, const glm::vec4& outline, float edge) {
    const size_t before = vertices_.size();
    Quad(pMin, pMax, uvMin, uvMax, color);
    const uint32_t o = PackColor(outline);
    // Patches just the vertices Quad added; if it skipped an empty or transparent glyph, there are
    // none.
    for (size_t i = before; i < vertices_.size(); ++i) {
        vertices_[i].mode = 1.0f;
        vertices_[i].edge = edge;
        vertices_[i].outline = o;
    }
}

// Triangles all start from the first point, so the outline should be convex. Five points give
// three triangles: 0-1-2, 0-2-3 and 0-3-4.
void UiDrawList::Fan(const glm::vec2* points, const glm::vec2* uvs, int count,
                     const glm::vec4& color) {
    if (count < 3 || color.w <= 0.0f) return;
    BeginPrimitive(static_cast<uint32_t>(count - 2) * 3);
    const uint32_t c = PackColor(color);
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < count; ++i) vertices_.push_back(Vertex(points[i], uvs[i], c));
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + static_cast<uint32_t>(i));
        indices_.push_back(base + static_cast<uint32_t>(i + 1));
    }
}

float UiDrawList::CoveredArea(size_t i) const {
    if (i >= commands_.size()) return 0.0f;
    const UiDrawCommand& cmd = commands_[i];
    float area = 0.0f;
    const uint32_t end = cmd.firstIndex + cmd.indexCount;
    for (uint32_t k = cmd.firstIndex; k + 3 <= end; k += 3) {
        const glm::vec2 a = vertices_[indices_[k]].pos;
        const glm::vec2 b = vertices_[indices_[k + 1]].pos;
        const glm::vec2 c = vertices_[indices_[k + 2]].pos;
        // Half the cross product of two edges, made positive so that winding does not matter. The
        // sum is in square pixels, counts overlaps twice and ignores the clip.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace tl
