// UiSprites: buttons, panels, icons, joystick and bars, painted at twice their size and
// shrunk, so curves stay smooth.
#include "content/UiSprites.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "content/ImageOps.h"
#include "platform/Resources.h"

namespace tl {

namespace {

constexpr float kPi = 3.14159265358979f;
// Paint uses this one value for the canvas size, the scale handed to the painter and the shrink
// factor, so the three cannot drift apart.
constexpr int kSuper = 2;

using V2 = glm::vec2;
using C = glm::vec4;

const C kIcon(1.0f, 1.0f, 1.0f, 1.0f);

// A painter works in the sprite's own pixel units; `s` scales them to the canvas.
using Painter = std::function<void(ImageData&, float s)>;

// Width and height are the finished sprite's size in pixels, not the canvas size. Several painters
// repeat the same size as literals (192 x 64 for the buttons, 128 for the discs), so a resize has
// to change both places. Painters write only to the image they are given and keep no state, which
// lets two threads run the same entry at once.
struct Entry {
    const char* name;
    int width, height;
    Painter paint;
};

// ---- shared looks ---------------------------------------------------------------------------

void GlossyRoundedRect(ImageData& img, float s, float w, float h, float radius, const C& base) {
    const float m = 3.0f * s;  // room for the drop shadow
    // The bottom margin is larger than the top one because the shadow is shifted down by 3 units.
    // For a 192 x 64 button at s = 2 the face spans y 3 to 120.2 and its shadow ends at 126.2,
    // still inside the 128-pixel canvas.
    const float x0 = m, y0 = m * 0.5f, x1 = w * s - m, y1 = h * s - m * 1.3f;
    ImageOps::FillRoundedRect(img, x0, y0 + 3.0f * s, x1, y1 + 3.0f * s, radius * s,
                              C(0, 0, 0, 0.35f));
    ImageOps::FillRoundedRect(img, x0, y0, x1, y1, radius * s, ImageOps::Shade(base, 0.62f));
    const float b = 2.5f * s;
    // Body: lighter at the top, darker at the bottom.
    ImageOps::FillSdf(
        img,
        [&](V2 p) {
            // The radius shrinks by the same amount as the box is inset, so the corners stay
            // concentric and the dark rim keeps an even width of 2.5 units.
            return ImageOps::SdBox(p, {x0 + b, y0 + b}, {x1 - b, y1 - b}, radius * s - b);
        },
        base, {x0, y0}, {x1, y1});
    ImageOps::FillSdf(img,
                      [&](V2 p) {
                          const float inside = ImageOps::SdBox(p, {x0 + b, y0 + b},
                                                               {x1 - b, y1 - b}, radius * s - b);
                          // The larger of two distances is the intersection of their shapes. As y
                          // grows downwards, the second term is negative only below the middle, so
                          // the shade covers just the lower half of the body.
                          return std::max(inside, (y0 + y1) * 0.5f - p.y);
                      },
                      C(0, 0, 0, 0.14f), {x0, y0}, {x1, y1});
    // Gloss over the upper half.
    const float g = 5.0f * s;
    ImageOps::FillSdf(img,
                      [&](V2 p) {
                          return ImageOps::SdBox(p, {x0 + g, y0 + b + 1.0f * s},
                                                 {x1 - g, (y0 + y1) * 0.5f - 1.0f * s},
                                                 radius * s - g);
                      },
                      C(1, 1, 1, 0.22f), {x0, y0}, {x1, y1});
}

// The disc sits slightly above the middle to leave room for its shadow. With size 128 the centre
// is at y 61.44 and the radius is 56.32, so the shadow, 3 units lower, ends at 120.76.
void GlossyDisc(ImageData& img, float s, float size, const C& base) {
    const V2 c(size * 0.5f * s, size * 0.48f * s);
    const float r = size * 0.44f * s;
    ImageOps::FillCircle(img, c + V2(0, 3.0f * s), r, C(0, 0, 0, 0.35f));
    ImageOps::FillCircle(img, c, r, ImageOps::Shade(base, 0.6f));
    ImageOps::FillCircle(img, c, r - 3.0f * s, base);
    // The second term cuts the circle at its centre line, leaving the lower half to be darkened.
    ImageOps::FillSdf(
        img, [&](V2 p) { return std::max(ImageOps::SdCircle(p, c, r - 3.0f * s), c.y - p.y); },
        C(0, 0, 0, 0.15f), c - V2(r), c + V2(r));
    ImageOps::FillSdf(
        img,
        [&](V2 p) {
            // Dividing by the two half-axes turns the ellipse into a unit circle. Its centre lies
            // 0.42 r above the disc's and its half-height is also 0.42 r, so the gloss ends
            // exactly on the disc's centre line.
            const V2 q = (p - (c - V2(0, r * 0.42f))) / V2(r * 0.72f, r * 0.42f);
            // Scaling by the shorter half-axis brings the value back to pixels. It is exact
            // straight above and below, but too small towards the sides, where the edge therefore
            // comes out a little softer.
            return (glm::length(q) - 1.0f) * r * 0.42f;
        },
        C(1, 1, 1, 0.25f), c - V2(r), c + V2(r));
}

// The size is fixed at 128 x 128, so an entry using this painter must have that size too.
void Panel(ImageData& img, float s, const C& fill, const C& border, float alphaTop) {
    const float w = 128 * s, h = 128 * s, r = 28 * s, b = 3 * s;
    ImageOps::FillRoundedRect(img, 0, 0, w, h, r, border);
    // Inset and radius both shrink by the border width, which keeps the border 3 units wide around
    // the corners as well.
    ImageOps::FillRoundedRect(img, b, b, w - b, h - b, r - b, fill);
    ImageOps::FillSdf(
        img,
        [&](V2 p) {
            // The highlight is the inner box cut off below y = 40. The fill area reaches down to
            // 64 units, so it does not clip that edge.
            return std::max(ImageOps::SdBox(p, {b, b}, {w - b, h - b}, r - b), p.y - 40 * s);
        },
        C(1, 1, 1, alphaTop), {0, 0}, {w, 64 * s});
}

// Paints either an outline or a filled gradient on a fixed 256 x 32 area. With frameOnly set, the
// three colours are ignored.
void Bar(ImageData& img, float s, const C& a, const C& mid, const C& b, bool frameOnly) {
    const float w = 256 * s, h = 32 * s, r = 14 * s;
    if (frameOnly) {
        ImageOps::FillSdf(
            img,
            [&](V2 p) {
                return std::abs(ImageOps::SdBox(p, {s, s}, {w - s, h - s}, r)) - 1.6f * s;
            },
            C(1, 1, 1, 0.95f), {0, 0}, {w, h});
        return;
    }
    for (int x = 0; x < img.width; ++x) {
        // Dividing by width - 1 makes the first column exactly colour a and the last exactly
        // colour b. On the 512-pixel canvas, x = 511 gives t = 1. The canvas must be more than one
        // pixel wide.
        const float t = static_cast<float>(x) / (img.width - 1);
        // Each half of the bar has its own blend from 0 to 1: t = 0.25 is halfway from a to mid,
        // and t = 0.75 is halfway from mid to b.
        const C col =
            t < 0.5f ? ImageOps::Mix(a, mid, t * 2.0f) : ImageOps::Mix(mid, b, t * 2.0f - 1.0f);
        for (int y = 0; y < img.height; ++y) {
            // The distance is measured at the pixel's centre, hence the added half.
            const float d = ImageOps::SdBox({x + 0.5f, y + 0.5f}, {0, 0}, {w, h}, r);
            // This gives an edge one pixel wide: a distance of -0.5 or less is fully covered, 0 is
            // half covered, and 0.5 or more is empty.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            // A light streak along the top for a rounded look.
            const float shine = y < img.height * 0.4f ? 0.2f : 0.0f;
            C c = ImageOps::Mix(col, C(1, 1, 1, 1), shine);
            // Alpha is set after the blend with white, so the streak changes the colour but not
            // the opacity.
            c.w = col.w * cover;
            ImageOps::Set(img, x, y, c);
        }
    }
}

// Icons are drawn on a 96-unit square.
void Speaker(ImageData& img, float s) {
    ImageOps::FillRoundedRect(img, 14 * s, 36 * s, 32 * s, 60 * s, 3 * s, kIcon);
    ImageOps::FillPolygon(
        img, {{26 * s, 36 * s}, {50 * s, 18 * s}, {50 * s, 78 * s}, {26 * s, 60 * s}}, kIcon);
}

// The field is the gear's outline with the hole subtracted, so the hole stays transparent instead
// of being painted over.
void Cog(ImageData& img, float s) {
    const V2 c(48 * s, 48 * s);
    ImageOps::FillSdf(
        img,
        [&](V2 p) {
            const V2 d = p - c;
            const float a = std::atan2(d.y, d.x);
            // Teeth: the outer radius steps up over eight sectors.
            const float tooth = std::cos(a * 8.0f) > 0.2f ? 36.0f : 29.0f;
            const float outer = glm::length(d) - tooth * s;
            // This is positive inside the 12-unit hole, so the max below pushes those pixels
            // outside the shape.
            const float hole = 12.0f * s - glm::length(d);
            return std::max(outer, hole);
        },
        kIcon, c - V2(40 * s), c + V2(40 * s));
}

// The table is built on the first call and only read afterwards. Initialising a function-local
// static is thread-safe, so the first call may come from any thread, and pointers to its entries
// stay valid until the program exits.
const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t;
        auto button = [&t](const char* name, uint32_t colour) {
            // The colour is captured by value because the painter outlives this call. The vector
            // is captured by reference only in the outer helper, which is used solely while the
            // table is being built.
            t.push_back({name, 192, 64, [colour](ImageData& img, float s) {
                             GlossyRoundedRect(img, s, 192, 64, 24, ImageOps::Hex(colour));
                         }});
        };
        button("button_green", 0x3fae3a);
        button("button_blue", 0x2f74d0);
        button("button_red", 0xd9412e);
        button("button_orange", 0xf0922a);
        button("button_grey", 0x7d8590);
        button("button_purple", 0x7a4cc2);
        auto round = [&t](const char* name, uint32_t colour) {
            t.push_back({name, 128, 128, [colour](ImageData& img, float s) {
                             GlossyDisc(img, s, 128, ImageOps::Hex(colour));
                         }});
        };
        round("round_red", 0xd9412e);
        round("round_blue", 0x2f74d0);
        round("round_green", 0x3fae3a);
        round("round_yellow", 0xf2c12e);
        round("round_grey", 0x7d8590);

        t.push_back({"panel", 128, 128, [](ImageData& img, float s) {
                         Panel(img, s, ImageOps::Hex(0x14213a, 0.88f),
                               ImageOps::Hex(0x6f8fc8, 0.9f), 0.06f);
                     }});
        t.push_back({"panel_light", 128, 128, [](ImageData& img, float s) {
                         // A highlight alpha of 0 makes Panel's top band invisible here.
                         Panel(img, s, ImageOps::Hex(0xf2f4f8, 0.97f), ImageOps::Hex(0xb9c3d3),
                               0.0f);
                     }});
        t.push_back({"panel_header", 128, 128, [](ImageData& img, float s) {
                         Panel(img, s, ImageOps::Hex(0x1d4f9c, 0.95f), ImageOps::Hex(0xf2c12e),
                               0.12f);
                     }});

        // ---- icons ----
        t.push_back(
            {"icon_pause", 96, 96, [](ImageData& img, float s) {
                 ImageOps::FillRoundedRect(img, 24 * s, 18 * s, 40 * s, 78 * s, 4 * s, kIcon);
                 ImageOps::FillRoundedRect(img, 56 * s, 18 * s, 72 * s, 78 * s, 4 * s, kIcon);
             }});
        t.push_back({"icon_play", 96, 96, [](ImageData& img, float s) {
                         ImageOps::FillSdf(img,
                                           [s](V2 p) {
                                               // Subtracting 3 units from the distance grows the
                                               // triangle outwards by that much and rounds its
                                               // corners.
                                               return ImageOps::SdPolygon(p, {{30 * s, 20 * s},
                                                                              {76 * s, 48 * s},
                                                                              {30 * s, 76 * s}}) -
                                                      3 * s;
                                           },
                                           kIcon, {0, 0}, {96 * s, 96 * s});
                     }});
        t.push_back(
            {"icon_camera", 96, 96, [](ImageData& img, float s) {
                 ImageOps::FillRoundedRect(img, 10 * s, 28 * s, 86 * s, 78 * s, 8 * s, kIcon);
                 // The hump overlaps the body by 4 units, from y 28 to 32, so no gap shows between
                 // them.
                 ImageOps::FillRoundedRect(img, 34 * s, 18 * s, 62 * s, 32 * s, 4 * s, kIcon);
                 ImageOps::FillRing(img, {48 * s, 53 * s}, 13 * s, 4 * s,
                                    C(0.2f, 0.2f, 0.2f, 0.6f));
                 ImageOps::FillCircle(img, {48 * s, 53 * s}, 8 * s, C(0.2f, 0.2f, 0.2f, 0.6f));
             }});
        t.push_back({"icon_sound_on", 96, 96, [](ImageData& img, float s) {
                         Speaker(img, s);
                         for (int i = 0; i < 2; ++i) {
                             // The two waves have radii of 16 and 28 units around (50, 48), the
                             // middle of the speaker's open end.
                             const float r = (16.0f + i * 12.0f) * s;
                             ImageOps::FillSdf(
                                 img,
                                 [&](V2 p) {
                                     const V2 d = p - V2(50 * s, 48 * s);
                                     const float ring = std::abs(glm::length(d) - r) - 3.2f * s;
                                     // The wedge keeps about 49 degrees either side of straight
                                     // right. Multiplying it by r below turns the angle into an
                                     // arc length, so it is in pixels like the ring distance and
                                     // the ends of the wave are smoothed alike.
                                     const float wedge = std::abs(std::atan2(d.y, d.x)) - 0.85f;
                                     return std::max(ring, std::max(wedge * r, -d.x));
                                 },
                                 kIcon, {40 * s, 10 * s}, {96 * s, 86 * s});
                         }
                     }});
        t.push_back(
            {"icon_sound_off", 96, 96, [](ImageData& img, float s) {
                 Speaker(img, s);
                 ImageOps::StrokeLine(img, {60 * s, 36 * s}, {84 * s, 60 * s}, 7 * s, kIcon);
                 ImageOps::StrokeLine(img, {84 * s, 36 * s}, {60 * s, 60 * s}, 7 * s, kIcon);
             }});
        t.push_back({"icon_star", 96, 96, [](ImageData& img, float s) {
                         ImageOps::FillStar(img, {48 * s, 51 * s}, 40 * s, 17 * s, 5, 0.0f, kIcon);
                     }});
        t.push_back(
            {"icon_lock", 96, 96, [](ImageData& img, float s) {
                 ImageOps::FillSdf(img,
                                   [s](V2 p) {
                                       // The shackle's arc is a ring from radius 11 to 21 units
                                       // around (48, 38), cut off below y = 44.
                                       const float ring =
                                           std::abs(glm::length(p - V2(48 * s, 38 * s)) - 16 * s) -
                                           5 * s;
                                       return std::max(ring, p.y - 44 * s);
                                   },
                                   kIcon, {20 * s, 12 * s}, {76 * s, 46 * s});
                 // The legs continue the ring straight down: 48 - 21 = 27 and 48 - 11 = 37 are its
                 // left edges, and 59 and 69 its right ones. They run to y = 48, past the body's
                 // top at 44, so the parts join. Changing the ring's size means moving these
                 // numbers too.
                 ImageOps::FillRect(img, 27 * s, 38 * s, 37 * s, 48 * s, kIcon);
                 ImageOps::FillRect(img, 59 * s, 38 * s, 69 * s, 48 * s, kIcon);
                 ImageOps::FillRoundedRect(img, 18 * s, 44 * s, 78 * s, 86 * s, 8 * s, kIcon);
                 ImageOps::FillCircle(img, {48 * s, 60 * s}, 6 * s, C(0.15f, 0.15f, 0.15f, 0.75f));
                 ImageOps::FillRect(img, 45 * s, 60 * s, 51 * s, 74 * s,
                                    C(0.15f, 0.15f, 0.15f, 0.75f));
             }});
        t.push_back({"icon_back", 96, 96, [](ImageData& img, float s) {
                         ImageOps::FillSdf(
                             img,
                             [s](V2 p) {
                                 const float head = ImageOps::SdPolygon(
                                     p, {{12 * s, 48 * s}, {46 * s, 16 * s}, {46 * s, 80 * s}});
                                 const float shaft =
                                     ImageOps::SdBox(p, {40 * s, 38 * s}, {84 * s, 58 * s}, 3 * s);
                                 // The smaller distance is the union of both shapes. Head and
                                 // shaft overlap between x 40 and 46, so the arrow is a single
                                 // piece.
                                 return std::min(head - 2 * s, shaft);
                             },
                             kIcon, {0, 0}, {96 * s, 96 * s});
                     }});
        t.push_back({"icon_home", 96, 96, [](ImageData& img, float s) {
                         ImageOps::FillPolygon(
                             img, {{48 * s, 12 * s}, {88 * s, 48 * s}, {8 * s, 48 * s}}, kIcon);
                         // The walls start 4 units above the roof's lower edge so that no seam
                         // shows.
                         ImageOps::FillRect(img, 20 * s, 44 * s, 76 * s, 84 * s, kIcon);
                         ImageOps::FillRoundedRect(img, 40 * s, 58 * s, 56 * s, 84 * s, 2 * s,
                                                   C(0.15f, 0.15f, 0.15f, 0.7f));
                     }});
        t.push_back({"icon_settings", 96, 96, [](ImageData& img, float s) { Cog(img, s); }});
        t.push_back(
            {"icon_close", 96, 96, [](ImageData& img, float s) {
                 ImageOps::StrokeLine(img, {22 * s, 22 * s}, {74 * s, 74 * s}, 12 * s, kIcon);
                 ImageOps::StrokeLine(img, {74 * s, 22 * s}, {22 * s, 74 * s}, 12 * s, kIcon);
             }});
        t.push_back(
            {"icon_check", 96, 96, [](ImageData& img, float s) {
                 // Both strokes share the point (38, 72), which forms the corner of the tick; move
                 // it in both lines together.
                 ImageOps::StrokeLine(img, {16 * s, 50 * s}, {38 * s, 72 * s}, 12 * s, kIcon);
                 ImageOps::StrokeLine(img, {38 * s, 72 * s}, {80 * s, 24 * s}, 12 * s, kIcon);
             }});
        // Chevrons for browsing up and down a list.
        t.push_back(
            {"icon_up", 96, 96, [](ImageData& img, float s) {
                 ImageOps::StrokeLine(img, {18 * s, 64 * s}, {48 * s, 32 * s}, 14 * s, kIcon);
                 ImageOps::StrokeLine(img, {48 * s, 32 * s}, {78 * s, 64 * s}, 14 * s, kIcon);
             }});
        t.push_back(
            {"icon_down", 96, 96, [](ImageData& img, float s) {
                 // These are the points of icon_up mirrored about y = 48 (64 and 32 swapped), so
                 // the pair match in size and position.
                 ImageOps::StrokeLine(img, {18 * s, 32 * s}, {48 * s, 64 * s}, 14 * s, kIcon);
                 ImageOps::StrokeLine(img, {48 * s, 64 * s}, {78 * s, 32 * s}, 14 * s, kIcon);
             }});
        // Weather: a six-armed snowflake, and rain falling from a cloud.
        t.push_back({"icon_snow", 96, 96, [](ImageData& img, float s) {
                         const V2 c(48 * s, 48 * s);
                         for (int k = 0; k < 3; ++k) {
                             // The angles are 90, 150 and 210 degrees. Each line runs through the
                             // centre to both sides, so three lines make six arms.
                             const float a = 3.14159265f * (0.5f + k / 3.0f);
                             const V2 d(std::cos(a), std::sin(a));
                             ImageOps::StrokeLine(img, c - d * (38 * s), c + d * (38 * s), 7 * s,
                                                  kIcon);
                             for (float end : {-1.0f, 1.0f}) {
                                 // The barbs branch off 24 units along the arm and go 12 further
                                 // out and 10 sideways. They end at 36, just short of the arm's
                                 // end at 38.
                                 const V2 tip = c + d * (end * 24 * s);
                                 const V2 n(-d.y, d.x);
                                 const V2 out = d * (end * 12 * s);
                                 ImageOps::StrokeLine(img, tip, tip + out + n * (10 * s), 6 * s,
                                                      kIcon);
                                 ImageOps::StrokeLine(img, tip, tip + out - n * (10 * s), 6 * s,
                                                      kIcon);
                             }
                         }
                     }});
        t.push_back({"icon_rain", 96, 96, [](ImageData& img, float s) {
                         ImageOps::FillCircle(img, {34 * s, 40 * s}, 16 * s, kIcon);
                         ImageOps::FillCircle(img, {54 * s, 32 * s}, 20 * s, kIcon);
                         ImageOps::FillCircle(img, {70 * s, 44 * s}, 13 * s, kIcon);
                         ImageOps::FillRoundedRect(img, 18 * s, 40 * s, 82 * s, 56 * s, 8 * s,
                                                   kIcon);
                         for (int k = 0; k < 4; ++k) {
                             // Four drops start at x = 26, 41, 56 and 71, and each drifts 6 units
                             // left while falling 18.
                             const float x = 26 * s + k * 15 * s;
                             ImageOps::StrokeLine(img, {x, 66 * s}, {x - 6 * s, 84 * s}, 5 * s,
                                                  kIcon);
                         }
                     }});
        t.push_back(
            {"icon_plus", 96, 96, [](ImageData& img, float s) {
                 ImageOps::FillRoundedRect(img, 40 * s, 14 * s, 56 * s, 82 * s, 4 * s, kIcon);
                 ImageOps::FillRoundedRect(img, 14 * s, 40 * s, 82 * s, 56 * s, 4 * s, kIcon);
             }});
        t.push_back({"icon_trophy", 96, 96, [](ImageData& img, float s) {
                         ImageOps::FillSdf(
                             img,
                             [s](V2 p) {
                                 // The bowl is a circle with everything above y = 14 cut away,
                                 // which leaves a flat rim and a round bottom reaching y = 54.
                                 const float cup = std::max(
                                     ImageOps::SdCircle(p, {48 * s, 26 * s}, 28 * s), 14 * s - p.y);
                                 const float handles =
                                     std::abs(glm::length(p - V2(48 * s, 30 * s)) - 30 * s) - 4 * s;
                                 // The handles are a ring limited to y 16 to 40. Its inner radius
                                 // of 26 units lies within the bowl's radius of 28, so the union
                                 // with the bowl leaves them attached.
                                 return std::min(
                                     cup, std::max(handles, std::max(p.y - 40 * s, 16 * s - p.y)));
                             },
                             kIcon, {0, 0}, {96 * s, 60 * s});
                         // The stem begins at y = 50, inside the bowl, and ends where the foot
                         // starts at 70.
                         ImageOps::FillRect(img, 43 * s, 50 * s, 53 * s, 70 * s, kIcon);
                         ImageOps::FillRoundedRect(img, 28 * s, 70 * s, 68 * s, 84 * s, 3 * s,
                                                   kIcon);
                     }});

        // ---- coloured ----
        t.push_back(
            {"coin", 96, 96, [](ImageData& img, float s) {
                 const V2 c(48 * s, 48 * s);
                 ImageOps::FillCircle(img, c + V2(0, 3 * s), 42 * s, C(0, 0, 0, 0.3f));
                 ImageOps::FillCircle(img, c, 42 * s, ImageOps::Hex(0xb87a10));
                 ImageOps::FillCircle(img, c, 38 * s, ImageOps::Hex(0xf7c531));
                 ImageOps::FillRing(img, c, 29 * s, 2.5f * s, ImageOps::Hex(0xd99a1c));
                 ImageOps::FillStar(img, c + V2(0, 2 * s), 20 * s, 9 * s, 5, 0.0f,
                                    ImageOps::Hex(0xd99a1c));
                 ImageOps::FillStar(img, c, 20 * s, 9 * s, 5, 0.0f, ImageOps::Hex(0xfff0a0));
                 ImageOps::FillSdf(
                     img,
                     [&](V2 p) {
                         // Taking the max with a negated distance subtracts a shape. Removing the
                         // same circle shifted by (6, 8) leaves a crescent on the upper left, up
                         // to 10 units wide.
                         return std::max(ImageOps::SdCircle(p, c, 38 * s),
                                         -ImageOps::SdCircle(p, c + V2(6 * s, 8 * s), 38 * s));
                     },
                     C(1, 1, 1, 0.35f), c - V2(42 * s), c + V2(42 * s));
             }});
        t.push_back(
            {"star", 96, 96, [](ImageData& img, float s) {
                 const V2 c(48 * s, 51 * s);
                 ImageOps::FillStar(img, c + V2(0, 3 * s), 42 * s, 19 * s, 5, 0.0f,
                                    C(0, 0, 0, 0.3f));
                 ImageOps::FillStar(img, c, 42 * s, 19 * s, 5, 0.0f, ImageOps::Hex(0xd38b0c));
                 ImageOps::FillStar(img, c, 36 * s, 16 * s, 5, 0.0f, ImageOps::Hex(0xffcc2a));
                 ImageOps::FillStar(img, c - V2(0, 4 * s), 18 * s, 8 * s, 5, 0.0f,
                                    ImageOps::Hex(0xffe88a));
             }});
        t.push_back(
            {"star_empty", 96, 96, [](ImageData& img, float s) {
                 const V2 c(48 * s, 51 * s);
                 // Centre and outer radii equal those of the "star" entry, so swapping one for the
                 // other does not shift the outline.
                 ImageOps::FillStar(img, c, 42 * s, 19 * s, 5, 0.0f, ImageOps::Hex(0x5a6270));
                 ImageOps::FillStar(img, c, 35 * s, 15.5f * s, 5, 0.0f, ImageOps::Hex(0x2c323c));
             }});

        // ---- joystick ----
        t.push_back({"joystick_base", 256, 256, [](ImageData& img, float s) {
                         const V2 c(128 * s, 128 * s);
                         ImageOps::FillCircle(img, c, 120 * s, C(0.05f, 0.08f, 0.12f, 0.35f));
                         ImageOps::FillRing(img, c, 116 * s, 5 * s, C(1, 1, 1, 0.55f));
                         ImageOps::FillRing(img, c, 70 * s, 2 * s, C(1, 1, 1, 0.18f));
                         for (int i = 0; i < 4; ++i) {
                             // Quarter turns give arrows pointing right, down, left and up. The
                             // tips lie 104 units from the centre, inside the outer ring at 116.
                             const float a = i * kPi * 0.5f;
                             const V2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
                             const V2 tip = c + d * (104.0f * s);
                             const V2 b = c + d * (86.0f * s);
                             ImageOps::FillPolygon(img,
                                                   {tip, b + n * (12.0f * s), b - n * (12.0f * s)},
                                                   C(1, 1, 1, 0.6f));
                         }
                     }});
        t.push_back(
            {"joystick_knob", 128, 128, [](ImageData& img, float s) {
                 GlossyDisc(img, s, 128, ImageOps::Hex(0xe8ecf2, 0.92f));
                 // The ring is centred on y = 61 rather than 64 because GlossyDisc places its
                 // centre at 0.48 of the size, which is 61.44 here.
                 ImageOps::FillRing(img, {64 * s, 61 * s}, 30 * s, 2 * s, C(0, 0, 0, 0.12f));
             }});

        // ---- bars ----
        t.push_back({"bar_back", 256, 32, [](ImageData& img, float s) {
                         // Size and corner radius match those in Bar, so background, fill and
                         // frame line up when stacked.
                         ImageOps::FillRoundedRect(img, 0, 0, 256 * s, 32 * s, 14 * s,
                                                   C(0.03f, 0.05f, 0.08f, 0.6f));
                     }});
        // The zero colours are placeholders, since the frame branch returns before using them.
        t.push_back({"bar_frame", 256, 32,
                     [](ImageData& img, float s) { Bar(img, s, C(0), C(0), C(0), true); }});
        t.push_back({"bar_power", 256, 32, [](ImageData& img, float s) {
                         Bar(img, s, ImageOps::Hex(0x3fd13a), ImageOps::Hex(0xffd21a),
                             ImageOps::Hex(0xe8261e), false);
                     }});
        t.push_back({"bar_sprint", 256, 32, [](ImageData& img, float s) {
                         Bar(img, s, ImageOps::Hex(0x1f7ad8), ImageOps::Hex(0x2fb0f0),
                             ImageOps::Hex(0x7fe0ff), false);
                     }});
        t.push_back({"white", 4, 4, [](ImageData& img, float) {
                         // This fills the whole canvas by its real size, so the scale is not
                         // needed.
                         ImageOps::FillRect(img, 0, 0, img.width, img.height, C(1, 1, 1, 1));
                     }});
        return t;
    }();
    return table;
}

// Finished sprites by name, with the lock guarding the map. Nothing here removes an entry, so a
// sprite stays in memory once painted. The transparent std::less<> lets find take a string_view
// without building a string first.
struct SpriteCache {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<ImageData>, std::less<>> sprites;
};

SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

// Searches from the start and compares the text, not the pointers. If two entries shared a name,
// the first would win; an unknown name gives null.
const Entry* Find(std::string_view name) {
    for (const Entry& e : Table()) {
        if (name == e.name) return &e;
    }
    return nullptr;
}

}  // namespace

// Lists the names in table order without painting anything.
std::vector<std::string> UiSprites::Names() {
    std::vector<std::string> out;
    for (const Entry& e : Table()) out.emplace_back(e.name);
    return out;
}

// Callers asking for the same name share one image, and it is not const, so a change made through
// one pointer is seen by all of them.
std::shared_ptr<ImageData> UiSprites::Sprite(std::string_view name) {
    // Painted on the resources' worker too (a window run), so the cache is locked; the
    // painting is not, and the first picture kept is the one everybody gets.
    SpriteCache& c = Cache();
    {
        // The inner braces release the lock before painting. This is also what allows the second
        // lock further down, as a std::mutex must not be locked twice by the same thread.
        std::lock_guard<std::mutex> hold(c.lock);
        if (auto it = c.sprites.find(name); it != c.sprites.end()) return it->second;
    }
    const Entry* e = Find(name);
    // An unknown name returns null and is not remembered, so it is looked up afresh next time.
    if (!e) return nullptr;
    auto img = Paint(e->width, e->height, e->paint);
    std::lock_guard<std::mutex> hold(c.lock);
    // emplace leaves an existing entry alone. If two threads miss the cache and paint the same
    // sprite, the later one drops its own image here and returns the stored one.
    return c.sprites.emplace(std::string(name), std::move(img)).first->second;
}

// Runs the painter on a canvas twice as large and averages it down to the requested size; a 192 x
// 64 button is painted at 384 x 128. Nothing is cached here, so every call paints again, and
// Sprite is the one that keeps results.
std::shared_ptr<ImageData> UiSprites::Paint(int width, int height,
                                            const std::function<void(ImageData&, float)>& paint) {
    ImageData big = ImageOps::Blank(width * kSuper, height * kSuper);
    paint(big, static_cast<float>(kSuper));
    return ImageOps::Share(ImageOps::Downsample(big, kSuper));
}

void UiSprites::RegisterAll() {
    Cache();  // before the entries: it outlasts a worker painting them at exit
    for (const Entry& e : Table()) {
        const std::string name = e.name;
        // The loader holds its own copy of the name, because it may run after this loop has
        // finished. "Sprites/coin", for example, leads to Sprite("coin"), so loading through
        // Resources and calling Sprite directly share the same cache.
        Resources::RegisterAhead<ImageData>("Sprites/" + name, [name] { return Sprite(name); });
    }
}

}  // namespace tl
