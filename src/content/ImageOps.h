// ImageOps: the painting kit behind every procedural picture of the game (flags, kits, ball
// panels, grass, advertising boards, UI sprites). Shapes are painted from signed distance
// functions so their edges are anti-aliased at any size; noise is hashed from integer
// lattices so the same call paints the same picture on every machine, without touching
// the game's seeded random source.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/MeshData.h"

namespace tl {

class ImageOps {
public:
    ImageOps() = delete;

    // Signed distance in pixels from a pixel-space point to a shape: negative inside.
    using Sdf = std::function<float(glm::vec2)>;

    // ---- colours ---------------------------------------------------------------------------
    static glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f);    // 0xRRGGBB
    static glm::vec4 Shade(const glm::vec4& c, float factor);  // scales rgb, keeps alpha
    static glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t);

    // ---- images ----------------------------------------------------------------------------
    static ImageData Blank(int width, int height, const glm::vec4& fill = glm::vec4(0.0f));
    static std::shared_ptr<ImageData> Share(ImageData image);
    static glm::vec4 Get(const ImageData& img, int x, int y);
    static void Set(ImageData& img, int x, int y, const glm::vec4& c);
    // Source-over blend of `c` with `coverage` (0..1) at one pixel; out-of-range is ignored.
    static void Blend(ImageData& img, int x, int y, const glm::vec4& c, float coverage = 1.0f);
    // Bilinear sample at normalised coordinates (u right, v down), wrapping.
    static glm::vec4 Sample(const ImageData& img, float u, float v);
    // Paints `src` scaled into the rectangle (x, y, w, h) of `dst`, blended by alpha.
    static void Draw(ImageData& dst, const ImageData& src, float x, float y, float w, float h);
    // Shrinks by an integer factor (box filter): paint big, keep small, for clean edges.
    static ImageData Downsample(const ImageData& img, int factor);
    static uint64_t Checksum(const ImageData& img);  // FNV-1a over size and pixels

    // ---- shapes (pixel coordinates, y down) -------------------------------------------------
    // Fills where sdf < 0 with a one-pixel soft edge, visiting only the box [lo, hi).
    // A template so the distance function inlines: this is the inner loop of every picture.
    template <typename F>
    static void FillSdf(ImageData& img, const F& sdf, const glm::vec4& color, glm::vec2 lo,
                        glm::vec2 hi) {
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
        const int x1 = std::min(img.width, static_cast<int>(std::ceil(hi.x)) + 1);
        const int y1 = std::min(img.height, static_cast<int>(std::ceil(hi.y)) + 1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const float d = sdf(glm::vec2(x + 0.5f, y + 0.5f));
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (coverage > 0.0f) Blend(img, x, y, color, coverage);
            }
        }
    }
    static void FillRect(ImageData& img, float x0, float y0, float x1, float y1,
                         const glm::vec4& color);
    static void FillRoundedRect(ImageData& img, float x0, float y0, float x1, float y1,
                                float radius, const glm::vec4& color);
    static void FillCircle(ImageData& img, glm::vec2 centre, float radius, const glm::vec4& color);
    static void FillRing(ImageData& img, glm::vec2 centre, float radius, float width,
                         const glm::vec4& color);
    static void FillPolygon(ImageData& img, const std::vector<glm::vec2>& points,
                            const glm::vec4& color);
    // A star of `points` tips; rotation in radians, 0 puts a tip straight up.
    static void FillStar(ImageData& img, glm::vec2 centre, float outer, float inner, int points,
                         float rotation, const glm::vec4& color);
    // The disc of radius r at c minus the disc of radius r2 at c2.
    static void FillCrescent(ImageData& img, glm::vec2 c, float r, glm::vec2 c2, float r2,
                             const glm::vec4& color);
    static void StrokeLine(ImageData& img, glm::vec2 a, glm::vec2 b, float width,
                           const glm::vec4& color);
    // Linear gradient from colour `a` at y0 to `b` at y1 over the whole width.
    static void VerticalGradient(ImageData& img, const glm::vec4& a, const glm::vec4& b);
    // Darkens towards the edges (strength 0..1): a cheap sense of depth for sprites.
    static void Vignette(ImageData& img, float strength);

    // ---- signed distances ------------------------------------------------------------------
    static float SdCircle(glm::vec2 p, glm::vec2 c, float r);
    static float SdBox(glm::vec2 p, glm::vec2 lo, glm::vec2 hi, float radius = 0.0f);
    static float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
    static float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& pts);
    static std::vector<glm::vec2> StarPoints(glm::vec2 centre, float outer, float inner, int points,
                                             float rotation);

    // ---- text: a blocky 5x7 LED font (capitals, digits, a little punctuation) -----------
    static float TextWidth(std::string_view text, float cell);
    // Top-left at (x, y); each font pixel is a `cell` square with slightly rounded corners.
    static void DrawText(ImageData& img, std::string_view text, float x, float y, float cell,
                         const glm::vec4& color);
    static void DrawTextCentred(ImageData& img, std::string_view text, glm::vec2 centre, float cell,
                                const glm::vec4& color);

    // ---- noise -----------------------------------------------------------------------------
    static uint32_t Hash(int x, int y, uint32_t seed);
    static float Hash01(int x, int y, uint32_t seed);  // [0, 1)
    // Smooth value noise in [0, 1] that tiles with `period` lattice cells.
    static float ValueNoise(float x, float y, int period, uint32_t seed);
    // Sum of `octaves` value noises, each twice as fine and half as strong; tiles with period.
    static float FractalNoise(float x, float y, int period, int octaves, uint32_t seed);
};

}  // namespace tl
