// Pitch: grass textures, mowing patterns, markings and corner flags.
#include "content/Pitch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "content/ImageOps.h"
#include "content/MeshBuilder.h"
#include "content/PitchGeometry.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"

namespace tl {

namespace {

// Builds everything visible of the football pitch: the grass texture and mesh, a small preview
// picture per ground, the painted markings and the corner flags. A ground number selects a row of
// kStyles, which drives the texture, the mesh and the swatch alike. Fine grain lives in a
// repeating texture, while mowing bands and broad blotches are vertex colours on the mesh.
// Markings are first listed as plain data and then turned into triangles by LinesMesh. Results are
// cached per ground or once for all, and Create assembles them under one root object.
constexpr float kPi = 3.14159265358979f;
using G = PitchGeometry;

// One row per ground. The band counts cover the field itself, and the bands continue at the same
// width into the grass around it.
struct GroundStyle {
    uint32_t base;     // grass colour
    uint32_t dry;      // colour of the drier blotches
    // A brightness factor, not a colour: 0.84 makes the dark bands 16% darker than the light ones.
    float stripeDark;  // shade of the darker mowing bands
    int bandsAlongZ;   // bands between the goal lines (0: none)
    int bandsAlongX;   // bands across the width (0: none); both: a checkerboard
    // The brightness is scaled by 1 - blotch + 2 * blotch * noise. Noise of 0.5 changes nothing,
    // while 0 and 1 give 0.94 and 1.06 for a blotch of 0.06.
    float blotch;      // strength of the large-scale colour variation
};

// 1: classic broad stripes; 2: checkerboard; 3: narrow stripes on dark, lush grass;
// 4: late-season grass, paler and patchier, mown across the width.
constexpr std::array<GroundStyle, Pitch::kGroundCount> kStyles = {{
    {0x3f8a2c, 0x7a9a3a, 0.84f, 16, 0, 0.06f},
    {0x3b8530, 0x6f9640, 0.87f, 16, 10, 0.05f},
    {0x2f7a2a, 0x4f8a34, 0.86f, 24, 0, 0.05f},
    {0x5a9040, 0x9aa060, 0.88f, 0, 12, 0.12f},
}};

// Grounds count from 1, the array from 0. A number outside the range gets ground 1, not the
// nearest one.
const GroundStyle& StyleOf(int ground) {
    if (ground < 1 || ground > Pitch::kGroundCount) ground = 1;
    return kStyles[ground - 1];
}

// The same rule as StyleOf, but returning the number. The caches use it as their key, so that
// every invalid ground shares the entry of ground 1.
int ClampGround(int ground) {
    return (ground < 1 || ground > Pitch::kGroundCount) ? 1 : ground;
}

// Paints one square tile. The result depends only on the style and the seed, so the same ground
// looks the same on every run.
ImageData PaintGrass(const GroundStyle& style, uint32_t seed) {
    constexpr int kSize = 256;
    ImageData img = ImageOps::Blank(kSize, kSize);
    const glm::vec4 base = ImageOps::Hex(style.base);
    const glm::vec4 dry = ImageOps::Hex(style.dry);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(x) / kSize, fy = static_cast<float>(y) / kSize;
            // Soft patches a metre or so across, tiling with the texture.
            const float patch = ImageOps::FractalNoise(fx * 4.0f, fy * 4.0f, 4, 3, seed);
            // Patch noise up to 0.45 leaves the base colour untouched, and above that the dry
            // colour fades in: 0.75 mixes in 27%. Even noise of 1 stays just below half.
            glm::vec4 c = ImageOps::Mix(base, dry, std::max(0.0f, patch - 0.45f) * 0.9f);
            // Blades: fine grain stretched a little along one axis, as mown grass lies.
            const float blade =
                ImageOps::ValueNoise(fx * 128.0f, fy * 48.0f, 128, seed + 11) * 0.6f +
                ImageOps::Hash01(x, y, seed + 23) * 0.4f;
            // Blade values from 0 to 1 become a brightness from 0.9 to 1.1, so the grain varies
            // the colour without shifting its average much.
            c = ImageOps::Shade(c, 0.90f + blade * 0.2f);
            // A few darker specks (clover, shadowed tufts).
            if (ImageOps::Hash01(x, y, seed + 37) > 0.993f) c = ImageOps::Shade(c, 0.8f);
            c.w = 1.0f;
            ImageOps::Set(img, x, y, c);
        }
    }
    return img;
}

// Adds one straight stripe as a quad facing up. The ends must differ, because a zero-length line
// has no direction to normalise.
void AddLine(MeshBuilder& mb, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 dir = glm::normalize(b - a);
    const glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), dir) * (G::kLineWidth * 0.5f);
    // Run the paint half a width past each end so corners close cleanly.
    const glm::vec3 ext = dir * (G::kLineWidth * 0.5f);
    // Lifts the paint above the grass, which lies at y = 0, so that the two surfaces do not fight
    // for the same depth.
    const glm::vec3 y(0, G::kLineHeight, 0);
    mb.Quad(a - ext - side + y, b + ext - side + y, b + ext + side + y, a - ext + side + y,
            {0, 1, 0});
}

}  // namespace

// Lists the markings as centre lines at y = 0; width and height are added only in LinesMesh.
// Angles run from +x (0) towards +z (half pi). There are 27 entries: seven for the outline,
// halfway line and centre, and ten for each end.
std::vector<PitchMarking> Pitch::Markings() {
    std::vector<PitchMarking> out;
    auto line = [&out](glm::vec3 a, glm::vec3 b) {
        PitchMarking m;
        m.kind = PitchMarking::Kind::Line;
        m.a = a;
        m.b = b;
        out.push_back(m);
    };
    auto arc = [&out](glm::vec3 c, float r, float a0, float a1) {
        PitchMarking m;
        m.kind = PitchMarking::Kind::Arc;
        m.centre = c;
        m.radius = r;
        m.angle0 = a0;
        m.angle1 = a1;
        out.push_back(m);
    };
    auto spot = [&out](glm::vec3 c) {
        PitchMarking m;
        m.kind = PitchMarking::Kind::Spot;
        m.centre = c;
        m.radius = G::kSpotRadius;
        out.push_back(m);
    };
    const float x0 = G::kTouchLineMinX, x1 = G::kTouchLineMaxX;
    const float z0 = G::kGoalLineMinZ, z1 = G::kGoalLineMaxZ;
    // Boundary and halfway line.
    line({x0, 0, z0}, {x0, 0, z1});
    line({x1, 0, z0}, {x1, 0, z1});
    line({x0, 0, z0}, {x1, 0, z0});
    line({x0, 0, z1}, {x1, 0, z1});
    line({x0, 0, G::kCentreZ}, {x1, 0, G::kCentreZ});
    arc(G::CentreMark(), G::kCentreCircleRadius, 0.0f, 2.0f * kPi);
    spot(G::CentreMark());
    for (int end = 0; end < 2; ++end) {
        const float gz = G::GoalLineZ(end);
        // Multiplying each depth by this sign lets one piece of code lay out both ends as mirror
        // images.
        const float in = -G::Outward(end);  // into the pitch
        // Penalty area.
        const float pz = gz + in * G::kPenaltyAreaDepth;
        const float pw = G::kPenaltyAreaHalfWidth;
        // Only three sides are drawn, since the goal line already closes the fourth.
        line({G::kCentreX - pw, 0, gz}, {G::kCentreX - pw, 0, pz});
        line({G::kCentreX + pw, 0, gz}, {G::kCentreX + pw, 0, pz});
        line({G::kCentreX - pw, 0, pz}, {G::kCentreX + pw, 0, pz});
        // Goal area.
        const float az = gz + in * G::kGoalAreaDepth;
        const float aw = G::kGoalAreaHalfWidth;
        line({G::kCentreX - aw, 0, gz}, {G::kCentreX - aw, 0, az});
        line({G::kCentreX + aw, 0, gz}, {G::kCentreX + aw, 0, az});
        line({G::kCentreX - aw, 0, az}, {G::kCentreX + aw, 0, az});
        // Penalty spot and the arc outside the area.
        const glm::vec3 ps = G::PenaltySpot(end);
        spot(ps);
        const float beyond = G::kPenaltyAreaDepth - G::kPenaltySpotDistance;  // 5.5
        // Half the angle the arc covers, measured at the spot. The arc starts where its circle
        // crosses the front line of the area, so the cosine is that line's distance over the
        // radius: 5.5 / 9.15 gives about 0.93 radians, or 53 degrees. The radius must exceed the
        // distance for the two to cross.
        const float half = std::acos(beyond / G::kPenaltyArcRadius);
        const float facing = in > 0.0f ? kPi * 0.5f : -kPi * 0.5f;  // +z or -z from the spot
        arc(ps, G::kPenaltyArcRadius, facing - half, facing + half);
        // Corner arcs: a quarter circle inside the field at each corner.
        for (int side = -1; side <= 1; side += 2) {
            const glm::vec3 c = G::Corner(end, side);
            const float dx = side < 0 ? 1.0f : -1.0f;  // towards the pitch along x
            // Angle of the direction along the goal line into the field: 0 at the low-x side, pi
            // at the other.
            const float a0 = std::atan2(0.0f, dx);
            float a1 = std::atan2(in, 0.0f);
            if (a1 - a0 > kPi) a1 -= 2.0f * kPi;
            // Keeps the sweep to a quarter turn. With a0 = pi and a1 = -pi/2 the difference is 1.5
            // pi, so a1 becomes 1.5 pi; without this step the arc would cover the three quarters
            // outside the field.
            if (a0 - a1 > kPi) a1 += 2.0f * kPi;
            // Sorted, because LinesMesh takes angle1 - angle0 as a positive sweep when it counts
            // segments.
            arc(c, G::kCornerArcRadius, std::min(a0, a1), std::max(a0, a1));
        }
    }
    return out;
}

// Paints the tile on the first request for a ground and hands out the same shared image
// afterwards. The ground number enters the seed, so the grounds differ in grain as well as in
// colour.
std::shared_ptr<ImageData> Pitch::GroundTexture(int ground) {
    static std::map<int, std::shared_ptr<ImageData>> cache;
    ground = ClampGround(ground);
    auto& slot = cache[ground];
    if (!slot) slot = ImageOps::Share(PaintGrass(StyleOf(ground), 0x6a55u + ground * 101u));
    return slot;
}

std::string_view Pitch::PatternName(int ground) {
    // Must stay in the order of kStyles, as both are indexed by ground - 1.
    static constexpr std::array<std::string_view, kGroundCount> names = {"STRIPES", "CHECKS",
                                                                         "FINE", "ACROSS"};
    return names[ClampGround(ground) - 1];
}

// Draws the whole grass area from above, with the pitch's length (z) running along the picture's
// width. It repeats the shading formula of GrassMesh per pixel, so a change to the noise or blotch
// terms there has to be made here too.
std::shared_ptr<ImageData> Pitch::Swatch(int ground) {
    static std::map<int, std::shared_ptr<ImageData>> cache;
    ground = ClampGround(ground);
    auto& slot = cache[ground];
    if (slot) return slot;
    const GroundStyle& style = StyleOf(ground);
    // The reference outlives the returned pointer because GroundTexture's cache keeps the image
    // alive.
    const ImageData& tex = *GroundTexture(ground);
    // The texture's colour in blocks of a few blades, so the picture keeps the patches and
    // loses the grain a pixel of it could not show.
    constexpr int kBlocks = 8;
    // With a 256-pixel texture each block is 32 x 32, so every entry averages 1024 pixels.
    const int bw = tex.width / kBlocks, bh = tex.height / kBlocks;
    std::array<glm::vec4, kBlocks * kBlocks> block{};
    for (int by = 0; by < kBlocks; ++by) {
        for (int bx = 0; bx < kBlocks; ++bx) {
            glm::vec4 sum(0.0f);
            for (int y = by * bh; y < (by + 1) * bh; ++y) {
                for (int x = bx * bw; x < (bx + 1) * bw; ++x) sum += ImageOps::Get(tex, x, y);
            }
            block[by * kBlocks + bx] = sum / static_cast<float>(bw * bh);
        }
    }
    constexpr int kW = 226, kH = 160;  // half a metre a pixel over 113 m x 80 m
    ImageData img = ImageOps::Blank(kW, kH);
    const float zMin = G::kGoalLineMinZ - kGrassBeyondGoalLine;
    const float zMax = G::kGoalLineMaxZ + kGrassBeyondGoalLine;
    const float xMin = G::kCentreX - kGrassExtentX, xMax = G::kCentreX + kGrassExtentX;
    auto band = [](float v, float lo, float span, int bands) {
        // Band number counted from the field's edge, negative in the grass before it. Without
        // bands it is 0, so that this axis has no say in the parity.
        return bands > 0 ? static_cast<int>(std::floor((v - lo) / (span / bands))) : 0;
    };
    for (int py = 0; py < kH; ++py) {
        for (int px = 0; px < kW; ++px) {
            // Samples at the pixel's centre, hence the added half.
            const float z = zMin + (px + 0.5f) / kW * (zMax - zMin);
            const float x = xMin + (py + 0.5f) / kH * (xMax - xMin);
            // Adding both band numbers gives stripes when one axis has no bands and a checkerboard
            // when both do.
            const int parity = band(z, G::kGoalLineMinZ, G::kLength, style.bandsAlongZ) +
                               band(x, G::kTouchLineMinX, G::kWidth, style.bandsAlongX);
            // The remainder of a negative number is negative in C++, so -1 % 2 is -1. Adding 2 and
            // reducing again makes it 1, which keeps the bands alternating across the field's
            // edge.
            const float shade = ((parity % 2 + 2) % 2 == 0) ? 1.0f : style.stripeDark;
            // The same large-scale variation as the grass mesh's vertex colours.
            const float n =
                ImageOps::FractalNoise(x * 0.06f + 50.0f, z * 0.06f + 50.0f, 1 << 20, 2, 0xa11u);
            const float f = shade * (1.0f - style.blotch + 2.0f * style.blotch * n);
            const float tu = z / kGrassTileMetres, tv = x / kGrassTileMetres;
            auto cell = [](float t) {
                // Takes the fractional part, so the tile also repeats correctly at negative
                // positions: t = -0.25 gives 0.75 and block 6.
                const int c = static_cast<int>(std::floor((t - std::floor(t)) * kBlocks));
                // A tiny negative t can round up to a fraction of exactly 1, which would give
                // block 8, one past the end.
                return std::clamp(c, 0, kBlocks - 1);
            };
            const int bx = cell(tu), by = cell(tv);
            glm::vec4 c = ImageOps::Shade(block[by * kBlocks + bx], f);
            c.w = 1.0f;
            ImageOps::Set(img, px, py, c);
        }
    }
    slot = ImageOps::Share(std::move(img));
    return slot;
}

// Builds the grass as one flat plane per band or checker cell and tints its vertices. The mesh is
// cached and returned as const, because every pitch on the same ground shares it.
std::shared_ptr<const MeshData> Pitch::GrassMesh(int ground) {
    static std::map<int, std::shared_ptr<const MeshData>> cache;
    ground = ClampGround(ground);
    if (auto it = cache.find(ground); it != cache.end()) return it->second;
    const GroundStyle& style = StyleOf(ground);

    const float xMin = G::kCentreX - kGrassExtentX, xMax = G::kCentreX + kGrassExtentX;
    const float zMin = G::kGoalLineMinZ - kGrassBeyondGoalLine;
    const float zMax = G::kGoalLineMaxZ + kGrassBeyondGoalLine;
    // Band edges: the field is split evenly and the bands carry on into the surround at the
    // same pitch, so the mowing looks continuous up to the boards.
    auto edges = [](float lo, float hi, float fieldLo, float fieldHi, int bands) {
        std::vector<float> e;
        // No bands on this axis: a single strip over the full extent.
        if (bands <= 0) return std::vector<float>{lo, hi};
        const float w = (fieldHi - fieldLo) / bands;
        // Number of bands needed to reach back from the field to the outer edge, rounded up. With
        // bands of 10 and 15 of margin it is 2, and the first edge, 20 before the field, is then
        // pulled in to 15 by the std::max below.
        const int before = static_cast<int>(std::ceil((fieldLo - lo) / w));
        for (int i = -before;; ++i) {
            const float v = fieldLo + i * w;
            if (v >= hi) break;
            e.push_back(std::max(v, lo));
        }
        // Closes the last band at the outer edge, even if that makes it narrower than the others.
        e.push_back(hi);
        return e;
    };
    const std::vector<float> zs =
        edges(zMin, zMax, G::kGoalLineMinZ, G::kGoalLineMaxZ, style.bandsAlongZ);
    const std::vector<float> xs =
        edges(xMin, xMax, G::kTouchLineMinX, G::kTouchLineMaxX, style.bandsAlongX);
    const int zOrigin = style.bandsAlongZ > 0
                            ? static_cast<int>(std::lround((G::kGoalLineMinZ - zs[0]) /
                                                           (G::kLength / style.bandsAlongZ)))
                            : 0;
    const int xOrigin = style.bandsAlongX > 0
                            ? static_cast<int>(std::lround((G::kTouchLineMinX - xs[0]) /
                                                           (G::kWidth / style.bandsAlongX)))
                            : 0;

    MeshBuilder mb;
    constexpr float kCell = 2.5f;  // vertex spacing of the large-scale colour variation
    const float uvPerMetre = 1.0f / kGrassTileMetres;
    for (size_t j = 0; j + 1 < zs.size(); ++j) {
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            const int parity = static_cast<int>(j) + zOrigin + static_cast<int>(i) + xOrigin;
            const float shade = ((parity % 2 + 2) % 2 == 0) ? 1.0f : style.stripeDark;
            const float cx0 = xs[i], cx1 = xs[i + 1], cz0 = zs[j], cz1 = zs[j + 1];
            // Enough cells to keep vertices at most 2.5 m apart, and at least one: a band 6.5 m
            // wide gets 3.
            const int nx = std::max(1, static_cast<int>(std::ceil((cx1 - cx0) / kCell)));
            const int nz = std::max(1, static_cast<int>(std::ceil((cz1 - cz0) / kCell)));
            // Each cell gets vertices of its own. Neighbours therefore do not share those on a
            // band's edge, and the shade changes sharply there instead of blending. This index
            // marks where the new ones begin.
            const uint32_t first = static_cast<uint32_t>(mb.vertexCount());
            mb.Plane(cx0, cz0, cx1, cz1, 0.0f, nx, nz, uvPerMetre);
            MeshData& m = mb.data();
            for (size_t v = first; v < m.positions.size(); ++v) {
                const glm::vec3& p = m.positions[v];
                // Noise is read at the vertex's position on the pitch, not within its cell, so the
                // blotches run on across band edges. At 0.06 per metre one step of the noise is
                // about 17 m.
                const float n = ImageOps::FractalNoise(p.x * 0.06f + 50.0f, p.z * 0.06f + 50.0f,
                                                       1 << 20, 2, 0xa11u);
                const float f = shade * (1.0f - style.blotch + 2.0f * style.blotch * n);
                m.colors[v] = glm::vec4(f, f, f, 1.0f);
            }
        }
    }
    auto mesh = mb.Build();
    cache[ground] = mesh;
    return mesh;
}

// The standard markings never change, so their mesh is built once, on the first call.
std::shared_ptr<const MeshData> Pitch::LinesMesh() {
    static const std::shared_ptr<const MeshData> cached = LinesMesh(Markings());
    return cached;
}

// Turns any list of markings into one mesh; unlike the version without arguments, it builds a new
// one on each call.
std::shared_ptr<const MeshData> Pitch::LinesMesh(const std::vector<PitchMarking>& markings) {
    MeshBuilder mb;
    const float hw = G::kLineWidth * 0.5f;
    for (const PitchMarking& m : markings) {
        switch (m.kind) {
            case PitchMarking::Kind::Line:
                AddLine(mb, m.a, m.b);
                break;
            case PitchMarking::Kind::Arc: {
                // About two segments per metre of arc, but no fewer than 8. A full circle of
                // radius 9.15 gets 114, while a quarter circle of radius 1 would get 3 and is
                // raised to 8.
                const int segs =
                    std::max(8, static_cast<int>(m.radius * (m.angle1 - m.angle0) * 2.0f));
                // The line's width is split evenly on both sides of the radius, as it is for
                // straight lines.
                mb.FlatArc(m.centre + glm::vec3(0, G::kLineHeight, 0), m.radius - hw, m.radius + hw,
                           m.angle0, m.angle1, segs);
                break;
            }
            case PitchMarking::Kind::Spot:
                mb.FlatArc(m.centre + glm::vec3(0, G::kLineHeight, 0), 0.0f, m.radius, 0.0f,
                           2.0f * kPi, 32);
                break;
        }
    }
    // A spot's centre vertices are all the same point: FlatArc with inner 0 makes slivers.
    // Drop those zero-area triangles.
    MeshData& d = mb.data();
    std::vector<uint32_t> kept;
    kept.reserve(d.indices.size());
    for (size_t t = 0; t < d.indices.size(); t += 3) {
        const glm::vec3& a = d.positions[d.indices[t]];
        const glm::vec3& b = d.positions[d.indices[t + 1]];
        const glm::vec3& c = d.positions[d.indices[t + 2]];
        // The length of the cross product is twice the triangle's area. Only indices are dropped;
        // the vertices stay, so the remaining indices still point to the right places.
        if (glm::length(glm::cross(b - a, c - a)) > 1e-9f) {
            kept.insert(kept.end(), {d.indices[t], d.indices[t + 1], d.indices[t + 2]});
        }
    }
    d.indices = std::move(kept);
    return mb.Build();
}

// All four flags go into one mesh, built once. Their colours are vertex colours, so the object
// needs no texture.
std::shared_ptr<const MeshData> Pitch::CornerFlagsMesh() {
    static std::shared_ptr<const MeshData> cached;
    if (cached) return cached;
    MeshBuilder mb;
    const glm::vec4 white(0.95f, 0.95f, 0.95f, 1.0f);
    const glm::vec4 red = ImageOps::Hex(0xd8261e);
    const glm::vec4 yellow = ImageOps::Hex(0xf2c20a);
    for (int end = 0; end < 2; ++end) {
        for (int side = -1; side <= 1; side += 2) {
            const glm::vec3 base = G::Corner(end, side);
            // Banded pole.
            const int bands = 6;
            for (int b = 0; b < bands; ++b) {
                mb.color = (b % 2 == 0) ? white : red;
                const float y0 = G::kCornerFlagHeight * b / bands;
                const float y1 = G::kCornerFlagHeight * (b + 1) / bands;
                // Only the top band is capped, since the ends of the others are hidden by their
                // neighbours or the ground.
                mb.Cylinder(base + glm::vec3(0, y0, 0), base + glm::vec3(0, y1, 0), 0.02f, 0.02f, 8,
                            b == bands - 1);
            }
            // The flag, both faces, hanging towards the outside of the pitch.
            mb.color = yellow;
            const float dz = G::Outward(end) * 0.42f;
            const glm::vec3 top = base + glm::vec3(0, G::kCornerFlagHeight - 0.02f, 0);
            // The outer edge hangs 5 cm lower than the pole side and leans 4 cm outwards, which
            // makes the cloth sag a little.
            const glm::vec3 p0 = top, p1 = top + glm::vec3(0.04f * side, -0.05f, dz);
            const glm::vec3 p2 = top + glm::vec3(0.04f * side, -0.33f, dz);
            const glm::vec3 p3 = top + glm::vec3(0, -0.3f, 0);
            // A quad faces one way only, so the cloth is added twice with opposite facings. It
            // lies almost in the yz plane, hence the x directions.
            mb.Quad(p0, p1, p2, p3, {1, 0, 0});
            mb.Quad(p0, p1, p2, p3, {-1, 0, 0});
        }
    }
    cached = mb.Build();
    return cached;
}

// Returns the root, with grass, lines and flags as its children. Meshes come from the caches, so
// creating another pitch on the same ground builds no new geometry.
GameObject* Pitch::Create(int ground, Transform* parent) {
    GameObject* root = GameObject::Create("Pitch", parent);

    GameObject* grass = GameObject::Create("Grass", &root->transform());
    auto* gr = grass->AddComponent<MeshRenderer>();
    gr->mesh = GrassMesh(ground);
    // The "Ground" texture may have been replaced by a registered one: use what is there.
    std::shared_ptr<ImageData> tex =
        Resources::Find<ImageData>("Grass/ground" + std::to_string(ClampGround(ground)));
    // Falls back to the painted tile when nothing is registered under that name. The swatch does
    // not look there: it is always made from the painted tile.
    gr->material.texture = tex ? tex : GroundTexture(ground);
    gr->material.castsShadow = false;

    GameObject* lines = GameObject::Create("Lines", &root->transform());
    auto* lr = lines->AddComponent<MeshRenderer>();
    lr->mesh = LinesMesh();
    // The lines mesh carries the builder's default white, so the slightly warm paint colour is set
    // here.
    lr->material.color = glm::vec4(0.96f, 0.96f, 0.94f, 1.0f);
    lr->material.castsShadow = false;

    GameObject* flags = GameObject::Create("CornerFlags", &root->transform());
    auto* fr = flags->AddComponent<MeshRenderer>();
    fr->mesh = CornerFlagsMesh();
    return root;
}

}  // namespace tl
