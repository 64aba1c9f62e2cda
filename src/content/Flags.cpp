// Flags: one painter per team. Coordinates are pixels of the 128 x 80 picture, y down.
#include "content/Flags.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>

#include "content/ImageOps.h"
#include "platform/Resources.h"

namespace tl {

namespace {

// Paints national flags in code and hands them out by team name. A table pairs each name with a
// painter, a plain function that lays shapes over one another on a white picture, so later calls
// cover earlier ones and their order matters. Flag looks the name up, lets Paint run the painter
// and add a thin edge, and keeps the shared result for the next call. RegisterAll offers the same
// pictures as resources through Flag, so both routes end at one cache. A new flag needs a painter
// and a table row.
constexpr float W = Flags::kWidth;
// Being a float keeps the fraction in the painters' divisions: H * 7 / 13 is 43.08, where integers
// would give 43.
constexpr float H = Flags::kHeight;
constexpr float kPi = 3.14159265358979f;

using V2 = glm::vec2;
using C = glm::vec4;

C Hex(uint32_t rgb) {
    return ImageOps::Hex(rgb);
}
const C kWhite = Hex(0xffffff);
// A very dark grey rather than pure black; the band lists repeat the same value as 0x101010.
const C kBlack = Hex(0x101010);

// ---- painting helpers ---------------------------------------------------------------------

void Fill(ImageData& img, const C& c) {
    ImageOps::FillRect(img, 0, 0, W, H, c);
}

// Horizontal bands top to bottom, with relative heights.
void HBands(ImageData& img, std::initializer_list<std::pair<uint32_t, float>> bands) {
    // Weights need no particular sum, as each band takes its share of the total. For 6, 1, 15, 1,
    // 6 the total is 29, and the middle band gets 15 / 29 * 80 = 41.4 pixels. The total must be
    // above zero.
    float total = 0.0f;
    for (const auto& b : bands) total += b.second;
    float y = 0.0f;
    for (const auto& b : bands) {
        const float h = b.second / total * H;
        // The small overlap keeps rounding in y from leaving a hairline of background between
        // bands; the next band paints over it.
        ImageOps::FillRect(img, 0, y, W, y + h + 0.01f, Hex(b.first));
        y += h;
    }
}

// Chosen when the list holds bare colours instead of colour and weight pairs. Bands are equal: two
// give 40 pixels each, three give 26.67.
void HBands(ImageData& img, std::initializer_list<uint32_t> colours) {
    const float h = H / colours.size();
    float y = 0.0f;
    for (uint32_t c : colours) {
        ImageOps::FillRect(img, 0, y, W, y + h, Hex(c));
        y += h;
    }
}

void VBands(ImageData& img, std::initializer_list<uint32_t> colours) {
    const float w = W / colours.size();
    float x = 0.0f;
    for (uint32_t c : colours) {
        ImageOps::FillRect(img, x, 0, x + w, H, Hex(c));
        x += w;
    }
}

void Rect(ImageData& img, float x0, float y0, float x1, float y1, const C& c) {
    ImageOps::FillRect(img, x0, y0, x1, y1, c);
}

void Disc(ImageData& img, float x, float y, float r, const C& c) {
    ImageOps::FillCircle(img, {x, y}, r, c);
}

// The default inner ratio of 0.382 is that of a regular pentagram, whose edges line up from tip to
// tip. Stars with more points pass a larger ratio for a stouter shape. Rotation is in radians.
void Star(ImageData& img, float x, float y, float r, const C& c, int points = 5,
          float rotation = 0.0f, float innerRatio = 0.382f) {
    ImageOps::FillStar(img, {x, y}, r, r * innerRatio, points, rotation, c);
}

void Poly(ImageData& img, std::vector<V2> pts, const C& c) {
    ImageOps::FillPolygon(img, pts, c);
}

void Bar(ImageData& img, V2 a, V2 b, float width, const C& c) {
    ImageOps::StrokeLine(img, a, b, width, c);
}

// Sun of `rays` straight rays about a disc.
void Sun(ImageData& img, float x, float y, float disc, float rays, int count, const C& c) {
    // `rays` is the radius of the ray tips and `count` their number. The ratio puts the notches
    // between rays at 1.05 times the disc radius, just clear of it: a disc of 5.5 with rays of 11
    // gives 0.525, hence notches at 5.775.
    Star(img, x, y, rays, c, count, 0.0f, disc * 1.05f / rays);
    Disc(img, x, y, disc, c);
}

// A cross offset towards the hoist, as the Nordic flags have it. Widths in pixels.
void NordicCross(ImageData& img, float centreX, float width, const C& c) {
    // A centre of 44 and a width of 12 cover x 38 to 50 and y 34 to 46. The horizontal arm sits at
    // mid height; only the upright is shifted.
    Rect(img, centreX - width * 0.5f, 0, centreX + width * 0.5f, H, c);
    Rect(img, 0, H * 0.5f - width * 0.5f, W, H * 0.5f + width * 0.5f, c);
}

// Fits any rectangle, with stroke widths taken from its height. The order builds the borders: blue
// ground, white diagonals, thinner red diagonals, then the white upright cross over both, and the
// red cross last.
void UnionJack(ImageData& img, float x0, float y0, float x1, float y1) {
    const V2 lo(x0, y0), hi(x1, y1);
    const float h = y1 - y0;
    Rect(img, x0, y0, x1, y1, Hex(0x012169));
    ImageOps::FillSdf(
        img,
        [&](V2 p) {
            const float d1 = ImageOps::SdSegment(p, lo, hi, h * 0.1f);
            const float d2 = ImageOps::SdSegment(p, {x0, y1}, {x1, y0}, h * 0.1f);
            // In these distance functions negative means inside, so min joins the two diagonals
            // and max cuts them to the rectangle. Without the cut the stroke ends would stick out
            // past the canton.
            return std::max(std::min(d1, d2), ImageOps::SdBox(p, lo, hi));
        },
        kWhite, lo, hi);
    ImageOps::FillSdf(
        img,
        [&](V2 p) {
            const float d1 = ImageOps::SdSegment(p, lo, hi, h * 0.035f);
            const float d2 = ImageOps::SdSegment(p, {x0, y1}, {x1, y0}, h * 0.035f);
            return std::max(std::min(d1, d2), ImageOps::SdBox(p, lo, hi));
        },
        Hex(0xc8102e), lo, hi);
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // In a canton 40 high the white cross is 13.6 wide and the red one 8, which leaves a white
    // border of 2.8 on either side.
    Rect(img, cx - h * 0.17f, y0, cx + h * 0.17f, y1, kWhite);
    Rect(img, x0, cy - h * 0.17f, x1, cy + h * 0.17f, kWhite);
    Rect(img, cx - h * 0.1f, y0, cx + h * 0.1f, y1, Hex(0xc8102e));
    Rect(img, x0, cy - h * 0.1f, x1, cy + h * 0.1f, Hex(0xc8102e));
}

// The five stars of the Southern Cross on the fly half; `r` is the large stars' radius.
void SouthernCross(ImageData& img, const C& c, float r, int points, bool withSmall,
                   const C* border = nullptr) {
    const V2 stars[4] = {{96, 13}, {80, 35}, {110, 30}, {96, 66}};
    for (const V2& s : stars) {
        // The border is a larger star laid underneath, so it must come first. With r 4.6 it
        // reaches 6.21. A null border skips it.
        if (border) Star(img, s.x, s.y, r * 1.35f, *border, points, 0.0f, 0.45f);
        Star(img, s.x, s.y, r, c, points, 0.0f, 0.45f);
    }
    // The fifth, small star keeps five points whatever `points` says and gets no border.
    if (withSmall) Star(img, 103, 44, r * 0.6f, c, 5);
}

// A shield: box top, round bottom.
void Shield(ImageData& img, float cx, float cy, float w, float h, const C& c) {
    // The box ends half a width above the bottom, and a circle of that radius closes the shape. At
    // 20 by 28 centred on (44, 39), the box runs from y 25 to 43 and the circle carries on to 53.
    // The height must be at least half the width, or the box would turn inside out.
    const float x0 = cx - w * 0.5f, x1 = cx + w * 0.5f, y0 = cy - h * 0.5f, y1 = cy + h * 0.5f;
    ImageOps::FillSdf(img,
                      [&](V2 p) {
                          const float box = ImageOps::SdBox(p, {x0, y0}, {x1, y1 - w * 0.5f});
                          const float bottom = ImageOps::SdCircle(p, {cx, y1 - w * 0.5f}, w * 0.5f);
                          return std::min(box, bottom);
                      },
                      c, {x0, y0}, {x1, y1});
}

// Stroked "script": a row of upright strokes over a base line, as a calligraphic
// inscription reads from a distance.
void Script(ImageData& img, float x0, float x1, float y, float height, const C& c) {
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        const float x = x0 + (x1 - x0) * (i + 0.5f) / n;
        // i * 7 % 5 steps through 0, 2, 4, 1, 3 and repeats, giving uneven strokes between 0.55
        // and 1 times the height without a random source. Stroke 1, for example, reaches 0.55 +
        // 0.45 * 0.5 = 0.775.
        const float top = y - height * (0.55f + 0.45f * ((i * 7 % 5) / 4.0f));
        Bar(img, {x, y}, {x + 1.0f, top}, 2.0f, c);
        // Strokes 1, 4 and 7 get a short hook near the top.
        if (i % 3 == 1) Bar(img, {x, top + 2}, {x + 5, top + 4}, 1.6f, c);
    }
    Bar(img, {x0, y}, {x1, y}, 2.2f, c);
}

// ---- the flags ------------------------------------------------------------------------------

using Painter = void (*)(ImageData&);

void USA(ImageData& img) {
    for (int i = 0; i < 13; ++i) {
        // Even stripes are red, so the first and the last both are. The blue field then covers the
        // top seven on the left.
        Rect(img, 0, i * H / 13, W, (i + 1) * H / 13 + 0.01f,
             Hex(i % 2 == 0 ? 0xb22234 : 0xffffff));
    }
    Rect(img, 0, 0, W * 0.4f, H * 7 / 13, Hex(0x3c3b6e));
    for (int r = 0; r < 5; ++r) {
        // Rows alternate between 6 and 5 stars, the shorter ones shifted by half a step, which
        // makes 28 stars in total.
        for (int c = 0; c < 6 - (r % 2); ++c) {
            Star(img, 4.5f + c * 8.2f + (r % 2) * 4.1f, 4.5f + r * 8.0f, 2.6f, kWhite);
        }
    }
}

void Canada(ImageData& img) {
    Fill(img, Hex(0xd80621));
    Rect(img, W * 0.25f, 0, W * 0.75f, H, kWhite);
    // Maple leaf, one half mirrored; unit coordinates with y up.
    const V2 half[] = {{0.0f, 1.0f},   {0.13f, 0.74f},  {0.3f, 0.82f},  {0.22f, 0.36f},
                       {0.52f, 0.64f}, {0.6f, 0.48f},   {0.88f, 0.56f}, {0.77f, 0.26f},
                       {0.92f, 0.18f}, {0.56f, -0.14f}, {0.62f, -0.3f}, {0.07f, -0.24f},
                       {0.05f, -0.72f}};
    std::vector<V2> pts;
    const float s = 30.0f;
    const V2 c(64, 41);
    // Walks down the right-hand half from the tip, flipping y because the outline is given with y
    // up. The tip lands at (64, 41 - 30) = (64, 11).
    for (const V2& p : half) pts.emplace_back(c.x + p.x * s, c.y - p.y * s);
    // Comes back up the left side in reverse order so that the outline closes without crossing
    // itself. Index 0 is left out because the tip lies on the axis and is already there; 13 + 12
    // points result.
    for (int i = static_cast<int>(std::size(half)) - 1; i >= 1; --i) {
        pts.emplace_back(c.x - half[i].x * s, c.y - half[i].y * s);
    }
    Poly(img, pts, Hex(0xd80621));
}

void Panama(ImageData& img) {
    // The white ground serves as the two quarters that hold the stars, so just the other two are
    // painted.
    Fill(img, kWhite);
    Rect(img, 64, 0, W, 40, Hex(0xda121a));
    Rect(img, 0, 40, 64, H, Hex(0x072357));
    Star(img, 32, 20, 10, Hex(0x072357));
    Star(img, 96, 60, 10, Hex(0xda121a));
}

void Uruguay(ImageData& img) {
    for (int i = 0; i < 9; ++i) {
        Rect(img, 0, i * H / 9, W, (i + 1) * H / 9 + 0.01f, i % 2 == 0 ? kWhite : Hex(0x0038a8));
    }
    // A square five stripes high, 44.4 pixels, so its lower edge meets a stripe edge. The sun sits
    // at its middle, 2.5 stripes in from both sides.
    Rect(img, 0, 0, 5 * H / 9, 5 * H / 9, kWhite);
    Sun(img, 2.5f * H / 9, 2.5f * H / 9, 7.0f, 14.0f, 16, Hex(0xfcd116));
}

void Venezuela(ImageData& img) {
    HBands(img, {0xffcc00, 0x00247d, 0xcf142b});
    for (int i = 0; i < 8; ++i) {
        // Angles run from -62 to 62 degrees, measured from straight up around (64, 66), so eight
        // stars sit 17.7 degrees apart with none at the top of the arc. Cosine is subtracted
        // because y grows downwards.
        const float a = (-62.0f + 124.0f * i / 7.0f) * kPi / 180.0f;
        Star(img, 64 + std::sin(a) * 24, 66 - std::cos(a) * 24, 3.2f, kWhite);
    }
}

void Jamaica(ImageData& img) {
    Fill(img, Hex(0x009b3a));
    Poly(img, {{0, 0}, {64, 40}, {0, H}}, kBlack);
    Poly(img, {{W, 0}, {64, 40}, {W, H}}, kBlack);
    // The bars start and end outside the picture so that their ends do not show in the corners.
    // The overshoot of 4 by 2.5 has the same slope as 128 by 80, so they stay on the diagonals.
    Bar(img, {-4, -2.5f}, {W + 4, H + 2.5f}, 13, Hex(0xfed100));
    Bar(img, {-4, H + 2.5f}, {W + 4, -2.5f}, 13, Hex(0xfed100));
}

void Mexico(ImageData& img) {
    VBands(img, {0x006847, 0xffffff, 0xce1126});
    // The eagle on the cactus, reduced to its silhouette and the wreath below it.
    ImageOps::FillSdf(img,
                      [](V2 p) {
                          // abs(distance) - 1.6 turns the circle's edge into a ring 3.2 thick. The
                          // bounds passed to the fill keep this to the lower half.
                          return std::abs(ImageOps::SdCircle(p, {64, 40}, 11.5f)) - 1.6f;
                      },
                      Hex(0x3f7d3a), {52, 40}, {76, 54});
    // Clears what lies above the wreath and must come before the bird, which is painted over the
    // same area.
    Rect(img, 52, 28, 76, 40.5f, kWhite);
    Poly(img, {{58, 30}, {66, 27}, {71, 33}, {69, 44}, {61, 46}, {56, 40}}, Hex(0x8c5a24));
    Poly(img, {{56, 36}, {50, 28}, {58, 31}}, Hex(0x6b431a));
    Disc(img, 67, 28.5f, 3.0f, Hex(0x6b431a));
    Bar(img, {58, 47}, {70, 47}, 2.0f, Hex(0x3f7d3a));
}

void Brazil(ImageData& img) {
    Fill(img, Hex(0x009b3a));
    Poly(img, {{11, 40}, {64, 7}, {117, 40}, {64, 73}}, Hex(0xfedf00));
    Disc(img, 64, 40, 17, Hex(0x002776));
    // The white band arcs across the globe.
    ImageOps::FillSdf(
        img,
        [](V2 p) {
            // A ring around a centre far below the globe, radius 45 and half width 2.4, passes
            // through it as a gentle arc that peaks at y 37. The max on the next line trims it to
            // the blue disc.
            const float band = std::abs(ImageOps::SdCircle(p, {58, 82}, 45.0f)) - 2.4f;
            return std::max(band, ImageOps::SdCircle(p, {64, 40}, 17.0f));
        },
        kWhite, {47, 23}, {81, 57});
    const V2 dots[] = {{57, 46}, {62, 50}, {68, 47}, {72, 52}, {66, 54}, {55, 51}, {74, 44}};
    for (const V2& d : dots) Disc(img, d.x, d.y, 1.0f, kWhite);
}

void Argentina(ImageData& img) {
    HBands(img, {0x74acdf, 0xffffff, 0x74acdf});
    Sun(img, 64, 40, 5.5f, 11.0f, 16, Hex(0xf6b40e));
    Disc(img, 64, 40, 4.0f, Hex(0xf9c74f));
}

void Angola(ImageData& img) {
    HBands(img, {0xcc092f, 0x101010});
    const C gold = Hex(0xffcb00);
    // Half cog wheel, machete and star.
    ImageOps::FillSdf(
        img,
        [](V2 p) {
            const float ring = std::abs(ImageOps::SdCircle(p, {62, 42}, 14.0f)) - 2.6f;
            const float open = p.x - 62.0f + (p.y - 42.0f) * 0.6f;  // right half is open
            return std::max(ring, -open);
        },
        gold, {46, 26}, {80, 58});
    for (int i = 0; i < 7; ++i) {
        const float a = kPi * (0.55f + i * 0.14f);
        const V2 d(std::cos(a), std::sin(a));
        Bar(img, {62 + d.x * 15, 42 + d.y * 15}, {62 + d.x * 19, 42 + d.y * 19}, 3.0f, gold);
    }
    Bar(img, {54, 56}, {78, 28}, 3.0f, gold);
    Star(img, 64, 36, 5.0f, gold);
}

void Ukraine(ImageData& img) {
    HBands(img, {0x0057b7, 0xffd700});
}

void SouthAfrica(ImageData& img) {
    HBands(img, {0xe03c31, 0x001489});
    const V2 p(52, 40);
    // Draws the sideways Y as three strokes meeting at p. The left arms start off the picture at x
    // -20, placed so that they cross x 0 almost exactly at the corners: -15.4 + 20 * 55.4 / 72 is
    // about 0.
    auto y = [&](float halfWidth, const C& c) {
        ImageOps::FillSdf(
            img,
            [&](V2 q) {
                return std::min({ImageOps::SdSegment(q, {-20, -15.4f}, p, halfWidth),
                                 ImageOps::SdSegment(q, {-20, H + 15.4f}, p, halfWidth),
                                 ImageOps::SdSegment(q, p, {W + 20, 40}, halfWidth)});
            },
            c, {0, 0}, {W, H});
    };
    // Two passes of the same figure: 13.3 less 8 leaves a white border of 5.3 along the green.
    y(13.3f, kWhite);
    y(8.0f, Hex(0x007749));
    // The gold triangle goes over the arms, and the smaller black one leaves a gold rim along its
    // slanted sides.
    Poly(img, {{0, 10.1f}, {38.9f, 40}, {0, 69.9f}}, Hex(0xffb81c));
    Poly(img, {{0, 16.8f}, {30.2f, 40}, {0, 63.2f}}, kBlack);
}

void Nicaragua(ImageData& img) {
    HBands(img, {0x0067c6, 0xffffff, 0x0067c6});
    // The ring frames the triangle, and the green strip then covers the triangle's lower part as
    // land.
    ImageOps::FillRing(img, {64, 40}, 8.5f, 1.8f, Hex(0xc8a400));
    Poly(img, {{64, 33.5f}, {71, 44.5f}, {57, 44.5f}}, Hex(0x2e9cd6));
    Rect(img, 58.5f, 42, 69.5f, 44.5f, Hex(0x3c8c3a));
}

void Senegal(ImageData& img) {
    VBands(img, {0x00853f, 0xfdef42, 0xe31b23});
    Star(img, 64, 41, 11, Hex(0x00853f));
}

void Egypt(ImageData& img) {
    HBands(img, {0xce1126, 0xffffff, 0x101010});
    const C gold = Hex(0xc09300);
    // The eagle: spread wings over a shield.
    Poly(img, {{64, 29}, {76, 33}, {73, 44}, {66, 51}, {62, 51}, {55, 44}, {52, 33}}, gold);
    // White under a smaller red shield leaves a rim of 1.5 pixels at the sides.
    Shield(img, 64, 41, 8, 10, kWhite);
    Shield(img, 64, 41, 5, 7, Hex(0xce1126));
    Disc(img, 64, 29.5f, 2.6f, gold);
}

void IvoryCoast(ImageData& img) {
    VBands(img, {0xf77f00, 0xffffff, 0x009e60});
}

void NewZealand(ImageData& img) {
    Fill(img, Hex(0x012169));
    UnionJack(img, 0, 0, 64, 40);
    const C white = kWhite;
    // Four red stars on slightly larger white ones; the small fifth star is switched off here.
    SouthernCross(img, Hex(0xc8102e), 4.6f, 5, false, &white);
}

void Indonesia(ImageData& img) {
    HBands(img, {0xce1126, 0xffffff});
}

void Fiji(ImageData& img) {
    Fill(img, Hex(0x68bfe5));
    UnionJack(img, 0, 0, 64, 40);
    // This shield covers x 83 to 109 and y 27 to 61 and starts to round at y 48. The red chief and
    // the crossbar below use the same side edges and stay above 48, so their square ends match the
    // outline.
    Shield(img, 96, 44, 26, 34, kWhite);
    Rect(img, 83, 27, 109, 35, Hex(0xce1126));
    Rect(img, 92, 28.5f, 100, 33.5f, Hex(0xffd100));
    Rect(img, 94.5f, 35, 97.5f, 61, Hex(0xce1126));
    Rect(img, 83, 44, 109, 47, Hex(0xce1126));
}

void PapuaNewGuinea(ImageData& img) {
    Fill(img, kBlack);
    // One triangle over the black ground makes the diagonal split, with red at the upper right.
    Poly(img, {{0, 0}, {W, 0}, {W, H}}, Hex(0xce1126));
    const C gold = Hex(0xfcd116);
    // Bird of paradise: body, plumes sweeping down and back.
    ImageOps::FillSdf(img,
                      [](V2 p) {
                          const float body = ImageOps::SdSegment(p, {84, 24}, {104, 16}, 4.2f);
                          const float plume = ImageOps::SdSegment(p, {88, 24}, {112, 36}, 2.2f);
                          const float tail = ImageOps::SdSegment(p, {92, 22}, {118, 28}, 1.6f);
                          const float head = ImageOps::SdCircle(p, {106, 14}, 3.5f);
                          // min joins the parts into one silhouette, so they are filled in a
                          // single pass. The bounds of the fill must enclose the whole bird.
                          return std::min({body, plume, tail, head});
                      },
                      gold, {76, 6}, {124, 42});
    const V2 stars[] = {{24, 40}, {14, 54}, {34, 52}, {24, 68}, {29, 59}};
    for (int i = 0; i < 5; ++i) Star(img, stars[i].x, stars[i].y, i == 4 ? 2.5f : 4.0f, kWhite);
}

void Austrailia(ImageData& img) {
    Fill(img, Hex(0x012169));
    UnionJack(img, 0, 0, 64, 40);
    // The large star stands below the canton, on the same vertical line as its centre.
    Star(img, 32, 60, 11, kWhite, 7, 0.0f, 0.44f);
    SouthernCross(img, kWhite, 5.2f, 7, true);
}

// The league side plays under the green-and-gold sporting flag, so the two Australian teams
// can be told apart on the tables.
void AustraliaLeague(ImageData& img) {
    Fill(img, Hex(0x00843d));
    const C gold = Hex(0xffcd00);
    // Gold with a green rectangle inset by 4 makes a framed canton.
    Rect(img, 0, 0, 64, 40, gold);
    Rect(img, 4, 4, 60, 36, Hex(0x00843d));
    Star(img, 32, 20, 11, gold, 7, 0.0f, 0.44f);
    Star(img, 32, 60, 11, gold, 7, 0.0f, 0.44f);
    SouthernCross(img, gold, 5.2f, 7, true);
}

void China(ImageData& img) {
    Fill(img, Hex(0xee1c25));
    const C y = Hex(0xffde00);
    Star(img, 21, 20, 12, y);
    const V2 small[] = {{42, 8}, {50, 16}, {50, 28}, {42, 36}};
    for (const V2& s : small) {
        // The angle from the small star to the centre of the large one at (21, 20), so each is
        // turned differently. For (50, 16), atan2(4, -29) is about 172 degrees.
        const float a = std::atan2(20.0f - s.y, 21.0f - s.x);
        Star(img, s.x, s.y, 4.0f, y, 5, a + kPi * 0.5f);
    }
}

void Cuba(ImageData& img) {
    for (int i = 0; i < 5; ++i) {
        Rect(img, 0, i * H / 5, W, (i + 1) * H / 5 + 0.01f, i % 2 == 0 ? Hex(0x002a8f) : kWhite);
    }
    // 69 is close to 80 * 0.866, the height of an equilateral triangle standing on the hoist.
    Poly(img, {{0, 0}, {69, 40}, {0, H}}, Hex(0xcf142b));
    Star(img, 23, 40, 10, kWhite);
}

void Dominican(ImageData& img) {
    Fill(img, kWhite);
    const C blue = Hex(0x002d62), red = Hex(0xce1126);
    // The four rectangles leave a white cross 16 pixels wide between them. Colours repeat
    // diagonally: blue at upper left and lower right, red in the other two.
    Rect(img, 0, 0, 56, 32, blue);
    Rect(img, 72, 0, W, 32, red);
    Rect(img, 0, 48, 56, H, red);
    Rect(img, 72, 48, W, H, blue);
    Shield(img, 64, 40, 10, 12, blue);
    Rect(img, 64, 34, 69, 40, red);
    Rect(img, 59, 40, 64, 44, red);
    ImageOps::FillRing(img, {64, 40}, 9.0f, 1.4f, Hex(0x00843d));
    // Painted last because it cuts away the top of the green ring, leaving it open above the
    // shield.
    Rect(img, 54, 30, 74, 33, kWhite);
}

void NorthKorea(ImageData& img) {
    // The weights share out 29 parts, so the thin white lines are 2.8 pixels high and the outer
    // blue bands 16.6.
    HBands(img, {{0x024fa2, 6}, {0xffffff, 1}, {0xed1c27, 15}, {0xffffff, 1}, {0x024fa2, 6}});
    Disc(img, 44, 40, 14, kWhite);
    Star(img, 44, 41, 13, Hex(0xed1c27));
}

void India(ImageData& img) {
    HBands(img, {0xff9933, 0xffffff, 0x138808});
    const C navy = Hex(0x000080);
    ImageOps::FillRing(img, {64, 40}, 10.0f, 1.8f, navy);
    for (int i = 0; i < 24; ++i) {
        // Spokes every 15 degrees, from the centre out to the rim's radius of 10. The hub painted
        // afterwards covers the knot where they meet.
        const float a = i * 2.0f * kPi / 24.0f;
        Bar(img, {64, 40}, {64 + std::cos(a) * 10, 40 + std::sin(a) * 10}, 0.8f, navy);
    }
    Disc(img, 64, 40, 2.0f, navy);
}

void Iraq(ImageData& img) {
    HBands(img, {0xce1126, 0xffffff, 0x101010});
    // The script spans x 40 to 88 with its base line at y 49, near the lower edge of the white
    // band, and rises at most 14.
    Script(img, 40, 88, 49, 14, Hex(0x007a3d));
    Star(img, 47, 34, 2.0f, Hex(0x007a3d));
}

void Japan(ImageData& img) {
    Fill(img, kWhite);
    Disc(img, 64, 40, 24, Hex(0xbc002d));
}

void Kazakhstan(ImageData& img) {
    Fill(img, Hex(0x00afca));
    const C gold = Hex(0xfec50c);
    Sun(img, 70, 32, 10, 17, 32, gold);
    Disc(img, 70, 32, 10, gold);
    // The steppe eagle's spread wings under the sun.
    Poly(img, {{46, 48}, {70, 44}, {94, 48}, {84, 54}, {70, 50}, {56, 54}}, gold);
    // Ornament down the hoist.
    for (int i = 0; i < 8; ++i) {
        // Centres run from 6 to 73.9, so with 4 pixels above and below the diamonds stay within
        // the picture. The thin bar drawn afterwards threads them together.
        const float y = 6 + i * 9.7f;
        Poly(img, {{10, y - 4}, {14, y}, {10, y + 4}, {6, y}}, gold);
    }
    Rect(img, 9.3f, 0, 10.7f, H, gold);
}

void Pakistan(ImageData& img) {
    Fill(img, Hex(0x01411c));
    Rect(img, 0, 0, 32, H, kWhite);
    // The second circle is smaller and shifted 6 right and 6 up, which opens the crescent towards
    // the upper right, where the star stands.
    ImageOps::FillCrescent(img, {80, 42}, 21, {86, 36}, 18.5f, kWhite);
    Star(img, 93, 30, 7, kWhite, 5, -0.7f);
}

void Philippines(ImageData& img) {
    HBands(img, {0x0038a8, 0xce1126});
    Poly(img, {{0, 0}, {69, 40}, {0, H}}, kWhite);
    const C gold = Hex(0xfcd116);
    Star(img, 23, 40, 11, gold, 8, 0.0f, 0.45f);
    Disc(img, 23, 40, 5.0f, gold);
    // These three small stars stand near the corners of the white triangle, with the sun between
    // them.
    Star(img, 7, 9, 3.5f, gold);
    Star(img, 7, 71, 3.5f, gold);
    Star(img, 58, 40, 3.5f, gold);
}

void SouthKorea(ImageData& img) {
    Fill(img, kWhite);
    const C red = Hex(0xcd2e3a), blue = Hex(0x0047a0);
    const V2 c(64, 40);
    const float r = 17.0f;
    // The taegeuk, tilted along the flag's diagonal.
    const float tilt = std::atan2(H, W);
    // The axis runs down to the right, parallel to the picture's diagonal at about 32 degrees. The
    // normal points down and left, so a negative dot product with it means the upper side.
    const V2 axis(std::cos(tilt), std::sin(tilt));
    const V2 normal(-axis.y, axis.x);
    ImageOps::FillSdf(
        img,
        [&](V2 p) {
            const V2 d = p - c;
            const float inDisc = ImageOps::SdCircle(p, c, r);
            // Upper half red, but the blue lobe bites in and the red lobe reaches out.
            const float lobeRed = ImageOps::SdCircle(p, c - axis * (r * 0.5f), r * 0.5f);
            const float lobeBlue = ImageOps::SdCircle(p, c + axis * (r * 0.5f), r * 0.5f);
            const float halfSd = glm::dot(d, normal);  // negative in the red half
            // Read from the inside out: take the upper half, cut the blue lobe away, then add the
            // red lobe. The max that follows confines the result to the disc.
            const float redSd = std::min(std::max(halfSd, -lobeBlue), lobeRed);
            return std::max(inDisc, redSd);
        },
        red, c - V2(r), c + V2(r));
    ImageOps::FillSdf(
        img,
        [&](V2 p) {
            const V2 d = p - c;
            const float inDisc = ImageOps::SdCircle(p, c, r);
            const float lobeRed = ImageOps::SdCircle(p, c - axis * (r * 0.5f), r * 0.5f);
            const float lobeBlue = ImageOps::SdCircle(p, c + axis * (r * 0.5f), r * 0.5f);
            const float halfSd = -glm::dot(d, normal);
            // The same shape with the half negated and the lobes swapped. As the lobes merely
            // touch at the centre, this is the exact complement of the red part, so the two fill
            // the disc without gap or overlap.
            const float blueSd = std::min(std::max(halfSd, -lobeRed), lobeBlue);
            return std::max(inDisc, blueSd);
        },
        blue, c - V2(r), c + V2(r));
    // Trigrams: three bars each, some broken, set square to the corner diagonals.
    auto trigram = [&](V2 centre, V2 along, const int broken[3]) {
        const V2 across(-along.y, along.x);
        for (int i = 0; i < 3; ++i) {
            // Bars are stacked 4.2 apart along the given direction and drawn at right angles to
            // it, reaching 8 to each side.
            const V2 mid = centre + along * ((i - 1) * 4.2f);
            const V2 a = mid - across * 8.0f, b = mid + across * 8.0f;
            if (broken[i]) {
                Bar(img, a, mid - across * 1.0f, 2.6f, kBlack);
                Bar(img, mid + across * 1.0f, b, 2.6f, kBlack);
            } else {
                Bar(img, a, b, 2.6f, kBlack);
            }
        }
    };
    const V2 d1 = glm::normalize(V2(W, H)), d2 = glm::normalize(V2(W, -H));
    // A 1 marks a broken bar. These patterns read the same from both ends, so it does not matter
    // that `along` points towards the centre in some corners and away from it in others.
    const int geon[3] = {0, 0, 0}, gon[3] = {1, 1, 1}, gam[3] = {1, 0, 1}, ri[3] = {0, 1, 0};
    // With d1 running down to the right and d2 up to the right, subtracting and adding 34 pixels
    // reaches the upper left, lower right, upper right and lower left in turn.
    trigram(c - d1 * 34.0f, d1, geon);
    trigram(c + d1 * 34.0f, d1, gon);
    trigram(c + d2 * 34.0f, d2, gam);
    trigram(c - d2 * 34.0f, d2, ri);
}

void Thailand(ImageData& img) {
    // The weights add up to 6, so the middle band is 26.7 high, twice each of the others.
    HBands(img, {{0xa51931, 1}, {0xf4f5f8, 1}, {0x2d2a4a, 2}, {0xf4f5f8, 1}, {0xa51931, 1}});
}

void Turkey(ImageData& img) {
    Fill(img, Hex(0xe30a17));
    ImageOps::FillCrescent(img, {48, 40}, 20, {53, 40}, 16, kWhite);
    Star(img, 76, 40, 10, kWhite, 5, -kPi * 0.5f);
}

void Poland(ImageData& img) {
    HBands(img, {0xffffff, 0xdc143c});
}
void Russia(ImageData& img) {
    HBands(img, {0xffffff, 0x0039a6, 0xd52b1e});
}
void Bulgaria(ImageData& img) {
    HBands(img, {0xffffff, 0x00966e, 0xd62612});
}
void France(ImageData& img) {
    VBands(img, {0x0055a4, 0xffffff, 0xef4135});
}

void Serbia(ImageData& img) {
    HBands(img, {0xc6363c, 0x0c4076, 0xffffff});
    const C gold = Hex(0xedb92e);
    // Crown, then the red shield with the white double eagle.
    Poly(img, {{36, 20}, {52, 20}, {54, 12}, {48, 16}, {44, 10}, {40, 16}, {34, 12}}, gold);
    // The two shields share a centre and differ by 3 in both sizes, which makes the gold rim an
    // even 1.5, round the bottom curve as well.
    Shield(img, 44, 39, 20, 28, gold);
    Shield(img, 44, 39, 17, 25, Hex(0xc6363c));
    Poly(img, {{44, 30}, {52, 28}, {50, 38}, {46, 48}, {42, 48}, {38, 38}, {36, 28}}, kWhite);
    Disc(img, 40, 28.5f, 2.2f, kWhite);
    Disc(img, 48, 28.5f, 2.2f, kWhite);
}

void England(ImageData& img) {
    Fill(img, kWhite);
    Rect(img, 56, 0, 72, H, Hex(0xce1124));
    Rect(img, 0, 32, W, 48, Hex(0xce1124));
}

void Ireland(ImageData& img) {
    VBands(img, {0x169b62, 0xffffff, 0xff883e});
}
void Italy(ImageData& img) {
    VBands(img, {0x009246, 0xffffff, 0xce2b37});
}

void Spain(ImageData& img) {
    HBands(img, {{0xaa151b, 1}, {0xf1bf00, 2}, {0xaa151b, 1}});
    const C red = Hex(0xaa151b), gold = Hex(0xc8a400), grey = Hex(0xb0b0b0);
    // Pillars either side of a quartered shield under a crown.
    Rect(img, 29, 30, 33, 54, grey);
    Rect(img, 51, 30, 55, 54, grey);
    Rect(img, 28, 28, 34, 31, gold);
    Rect(img, 50, 28, 56, 31, gold);
    Shield(img, 42, 42, 15, 20, red);
    // Together with the rectangle below it, this lightens two opposite quarters of the shield.
    // Their outer edges use the shield's own sides at 49.5 and 34.5, and the lower one ends at 46,
    // soon after the rounding begins at 44.5.
    Rect(img, 42, 32, 49.5f, 41, Hex(0xe8e0c8));
    Rect(img, 34.5f, 41, 42, 46, Hex(0xe8e0c8));
    Poly(img, {{35, 31}, {49, 31}, {50, 25}, {45, 28}, {42, 23}, {39, 28}, {34, 25}}, gold);
}

void Portugal(ImageData& img) {
    Fill(img, Hex(0xff0000));
    Rect(img, 0, 0, 51, H, Hex(0x006600));
    const C gold = Hex(0xffe900);
    // Centred on the line where green meets red, so the sphere overlaps both fields.
    ImageOps::FillRing(img, {51, 40}, 15, 2.4f, gold);
    Bar(img, {37, 34}, {65, 34}, 1.6f, gold);
    Bar(img, {37, 46}, {65, 46}, 1.6f, gold);
    Shield(img, 51, 40, 15, 18, Hex(0xff0000));
    Shield(img, 51, 40, 10, 12.5f, kWhite);
    // Five dots in a cross, 4 pixels apart vertically and 3.5 horizontally.
    const V2 dots[] = {{51, 35.5f}, {47.5f, 39.5f}, {51, 39.5f}, {54.5f, 39.5f}, {51, 43.5f}};
    for (const V2& d : dots) Disc(img, d.x, d.y, 1.3f, Hex(0x003399));
}

void Germany(ImageData& img) {
    HBands(img, {0x101010, 0xdd0000, 0xffce00});
}

void SaudiArabia(ImageData& img) {
    Fill(img, Hex(0x006c35));
    Script(img, 30, 98, 40, 18, kWhite);
    // A sword lying flat: this blade, then the guard across it at x 92 and the point at its left
    // end.
    Bar(img, {34, 55}, {96, 55}, 2.6f, kWhite);
    Bar(img, {92, 51}, {92, 59}, 2.4f, kWhite);
    Poly(img, {{30, 55}, {36, 52.5f}, {36, 57.5f}}, kWhite);
}

void Iran(ImageData& img) {
    HBands(img, {0x239f40, 0xffffff, 0xda0000});
    const C red = Hex(0xda0000);
    // The emblem: two mirrored crescents round a sword.
    ImageOps::FillCrescent(img, {60, 40}, 10, {65, 38}, 9, red);
    ImageOps::FillCrescent(img, {68, 40}, 10, {63, 38}, 9, red);
    Bar(img, {64, 30}, {64, 50}, 2.2f, red);
    Disc(img, 64, 31, 1.8f, red);
    // The fringe of script along both edges of the white band.
    for (int i = 0; i < 11; ++i) {
        // Eleven dashes of 6 with gaps of 5.2, the last ending at 122. The rows lie just inside
        // the white band, which runs from 26.67 to 53.33.
        const float x = 4 + i * 11.2f;
        Rect(img, x, 26.7f, x + 6.0f, 28.0f, Hex(0x239f40));
        Rect(img, x, 52.0f, x + 6.0f, 53.3f, red);
    }
}

void Denmark(ImageData& img) {
    Fill(img, Hex(0xc8102e));
    NordicCross(img, 44, 12, kWhite);
}

void Sweden(ImageData& img) {
    Fill(img, Hex(0x006aa7));
    NordicCross(img, 44, 14, Hex(0xfecc00));
}

void Belgium(ImageData& img) {
    VBands(img, {0x101010, 0xfdda24, 0xef3340});
}

void Switzerland(ImageData& img) {
    Fill(img, Hex(0xda291c));
    // Two equal bars, 44 long and 14 thick, both centred on (64, 40).
    Rect(img, 57, 18, 71, 62, kWhite);
    Rect(img, 42, 33, 86, 47, kWhite);
}

void CostaRica(ImageData& img) {
    HBands(img, {{0x002b7f, 1}, {0xffffff, 1}, {0xce1126, 2}, {0xffffff, 1}, {0x002b7f, 1}});
    ImageOps::FillSdf(img,
                      [](V2 p) {
                          // Scaling by the radii 7 and 9 turns the ellipse into a unit circle.
                          // Multiplying by 7 brings the result back to pixels, exactly so along x:
                          // at (46, 40) the length is 8 / 7, which gives 1 pixel outside.
                          const V2 q((p.x - 38) / 7.0f, (p.y - 40) / 9.0f);
                          return (glm::length(q) - 1.0f) * 7.0f;
                      },
                      kWhite, {30, 30}, {46, 50});
    Rect(img, 34, 38, 42, 43, Hex(0x2e8b57));
    Rect(img, 34, 36, 42, 38, Hex(0x0067c6));
}

void Morocco(ImageData& img) {
    Fill(img, Hex(0xc1272d));
    const std::vector<V2> tips = ImageOps::StarPoints({64, 42}, 19, 7, 5, 0.0f);
    // The pentagram as a line drawn through every second tip.
    for (int i = 0; i < 5; ++i) {
        // Tips sit at the even positions of the ten points, so adding 4 skips one tip. The lines
        // run 0 to 4, 2 to 6, 4 to 8, 6 to 0 and 8 to 2, the modulo wrapping the last two. The
        // inner points are not used.
        Bar(img, tips[(i * 2) % 10], tips[(i * 2 + 4) % 10], 2.8f, Hex(0x006233));
    }
}

void Iceland(ImageData& img) {
    Fill(img, Hex(0x02529c));
    // White at 18 under red at 9 leaves a white border of 4.5 on both sides of the red.
    NordicCross(img, 44, 18, kWhite);
    NordicCross(img, 44, 9, Hex(0xdc1e35));
}

// Ties a team name to its painter. The name is also the resource key, so it must match the
// spelling used by the caller, odd spellings included: "Austrailia" and "Australia" are two
// different entries.
struct Entry {
    const char* name;
    Painter paint;
};

// Every name of the team tables (region lists, the top international list, the league),
// and the two line-up names that have no table of their own.
constexpr Entry kEntries[] = {
    {"USA", USA},
    {"Canada", Canada},
    {"Panama", Panama},
    {"Uruguay", Uruguay},
    {"Venezuela", Venezuela},
    {"Jamaica", Jamaica},
    {"Mexico", Mexico},
    {"Brazil", Brazil},
    {"Argentina", Argentina},
    {"Angola", Angola},
    {"Ukraine", Ukraine},
    {"South Africa", SouthAfrica},
    {"Nicaragua", Nicaragua},
    {"Senegal", Senegal},
    {"Egypt", Egypt},
    {"Ivory Coast", IvoryCoast},
    {"Newzealand", NewZealand},
    {"Indonesia", Indonesia},
    {"Fiji", Fiji},
    {"PNG", PapuaNewGuinea},
    {"Austrailia", Austrailia},
    {"China", China},
    {"Cuba", Cuba},
    {"Dominican", Dominican},
    {"North Korea", NorthKorea},
    {"India", India},
    {"Iraq", Iraq},
    {"Japan", Japan},
    {"Kazakhstan", Kazakhstan},
    {"Pakistan", Pakistan},
    {"Philippines", Philippines},
    {"South Korea", SouthKorea},
    {"Thailand", Thailand},
    {"Turkey", Turkey},
    {"Poland", Poland},
    {"Russia", Russia},
    {"Bulgaria", Bulgaria},
    {"France", France},
    {"Serbia", Serbia},
    {"England", England},
    {"Ireland", Ireland},
    {"Italy", Italy},
    {"Spain", Spain},
    {"Portugal", Portugal},
    {"Germany", Germany},
    {"Saudi Arabia", SaudiArabia},
    {"Iran", Iran},
    {"Australia", AustraliaLeague},
    {"Denmark", Denmark},
    {"Sweden", Sweden},
    {"Belgium", Belgium},
    {"Switzerland", Switzerland},
    {"Costa Rica", CostaRica},
    {"Morocco", Morocco},
    {"Iceland", Iceland},
};

// Compares text exactly, including case and spaces, and returns null for an unknown name. The
// pointer refers to the constant table and stays valid for the whole run.
const Entry* FindEntry(std::string_view team) {
    for (const Entry& e : kEntries) {
        if (team == e.name) return &e;
    }
    return nullptr;
}

ImageData Paint(const Entry& e) {
    // Starting from white lets painters leave white areas out.
    ImageData img = ImageOps::Blank(Flags::kWidth, Flags::kHeight, kWhite);
    e.paint(img);
    // A faint edge so white flags still show their shape on white panels.
    const C edge(0.0f, 0.0f, 0.0f, 0.22f);
    ImageOps::FillSdf(img,
                      [](V2 p) {
                          // Negating the distance to a box inset by 0.75 selects what lies outside
                          // that box, a thin strip round the border. At (0.25, 40) the box
                          // distance is 0.5, so the result is -0.5 and the point is tinted; points
                          // further in come out positive. It has to follow the painter, which
                          // would cover it.
                          return -ImageOps::SdBox(p, {0.75f, 0.75f}, {W - 0.75f, H - 0.75f});
                      },
                      edge, {0, 0}, {W, H});
    return img;
}

}  // namespace

// Lists the names in table order.
std::vector<std::string> Flags::Names() {
    std::vector<std::string> out;
    for (const Entry& e : kEntries) out.emplace_back(e.name);
    return out;
}

bool Flags::Has(std::string_view team) {
    return FindEntry(team) != nullptr;
}

// Paints on the first request and returns the same picture afterwards. Callers share it, so a
// change made by one shows up for the others. Unknown names give null and leave no entry behind.
std::shared_ptr<ImageData> Flags::Flag(std::string_view team) {
    // The transparent comparison lets find take the string_view directly, without building a
    // string for each lookup.
    static std::map<std::string, std::shared_ptr<ImageData>, std::less<>> cache;
    if (auto it = cache.find(team); it != cache.end()) return it->second;
    const Entry* e = FindEntry(team);
    if (!e) return nullptr;
    auto img = ImageOps::Share(Paint(*e));
    // The key is a copy of its own, because the view may point to text that does not outlive the
    // call.
    cache.emplace(std::string(team), img);
    return img;
}

void Flags::RegisterAll() {
    for (const Entry& e : kEntries) {
        const std::string name = e.name;
        // The callback holds its own copy of the name and goes through Flag, so a picture loaded
        // as a resource is the one that direct callers get.
        Resources::RegisterLazy<ImageData>("Flags/" + name, [name] { return Flag(name); });
    }
}

}  // namespace tl
