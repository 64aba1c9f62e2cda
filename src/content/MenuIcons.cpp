// MenuIcons: the menus' icons, painted at twice their size and shrunk like the UI sprites.
#include "content/MenuIcons.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/ImageOps.h"
#include "content/UiSprites.h"
#include "platform/Resources.h"

namespace tl {

namespace {

// Draws the menu icons as white shapes and registers them, with two sound buttons, under their
// resource names. Most outlines are signed distances, negative inside: std::min joins shapes,
// std::max keeps what they share, and a negated distance cuts a hole. RegisterAll walks the kIcons
// table and hands Resources one loader per entry, so the paint functions run through
// UiSprites::Paint when a loader runs. The sound buttons are composed by RoundButton from sprites
// that UiSprites already provides.
constexpr float kPi = 3.14159265358979f;
constexpr int kIconSize = 96;

using V2 = glm::vec2;
using C = glm::vec4;

// Pure white, so that a tint multiplied onto the icon shows as the tint itself.
const C kIcon(1.0f, 1.0f, 1.0f, 1.0f);

// One row of the table below: the name without its "Sprites/" prefix, and a plain function
// pointer, which a loader can copy and keep.
struct Icon {
    const char* name;
    void (*paint)(ImageData&, float s);
};

// Every icon is drawn on a 96-unit square; `s` scales units to canvas pixels.
void Shirt(ImageData& img, float s) {
    ImageOps::FillSdf(
        img,
        [s](V2 p) {
            const float body = ImageOps::SdPolygon(
                p, {{30 * s, 18 * s}, {40 * s, 14 * s}, {56 * s, 14 * s}, {66 * s, 18 * s},
                    {88 * s, 32 * s}, {78 * s, 48 * s}, {68 * s, 42 * s}, {68 * s, 84 * s},
                    {28 * s, 84 * s}, {28 * s, 42 * s}, {18 * s, 48 * s}, {8 * s, 32 * s}});
            // The collar is cut out of the body.
            const float collar = ImageOps::SdCircle(p, {48 * s, 13 * s}, 9 * s);
            // Subtracting 1.5 units moves the edge outwards by that much and rounds the outer
            // corners. The negated circle then removes the neck opening.
            return std::max(body - 1.5f * s, -collar);
        },
        kIcon, {0, 0}, {96 * s, 96 * s});
}

void StadiumFront(ImageData& img, float s) {
    // Two floodlight masts either side of a stand of three tiers, the pitch in front.
    for (float x : {10.0f, 86.0f}) {
        // For x = 10 the pole spans 7.5 to 12.5 and the lamp head 2 to 18, which keeps both inside
        // the 96-unit square.
        ImageOps::FillRect(img, (x - 2.5f) * s, 14 * s, (x + 2.5f) * s, 66 * s, kIcon);
        ImageOps::FillRoundedRect(img, (x - 8) * s, 8 * s, (x + 8) * s, 18 * s, 3 * s, kIcon);
    }
    ImageOps::FillSdf(
        img,
        [s](V2 p) {
            const float stand = ImageOps::SdPolygon(
                p, {{24 * s, 26 * s}, {72 * s, 26 * s}, {82 * s, 66 * s}, {14 * s, 66 * s}});
            // The walkways between the tiers.
            const float gaps = std::min(std::abs(p.y - 40 * s), std::abs(p.y - 53 * s)) - 2 * s;
            // The gaps are negative within 2 units of y = 40 and y = 53, so the strips 38..42 and
            // 51..55 are cut out. That leaves tiers at 26..38, 42..51 and 55..66.
            return std::max(stand, -gaps);
        },
        kIcon, {0, 0}, {96 * s, 96 * s});
    ImageOps::FillRoundedRect(img, 18 * s, 20 * s, 78 * s, 26 * s, 2 * s, kIcon);  // the roof
    ImageOps::FillRoundedRect(img, 4 * s, 72 * s, 92 * s, 86 * s, 4 * s, kIcon);   // the pitch
}

void Flag(ImageData& img, float s) {
    ImageOps::FillRoundedRect(img, 16 * s, 10 * s, 23 * s, 88 * s, 3 * s, kIcon);
    // The box passed at the end has to hold the whole wave: the cloth spans y 10..58 once the
    // 4-unit swing is added, and the box covers 6..62. A larger swing needs a larger box.
    ImageOps::FillSdf(
        img,
        [s](V2 p) {
            // A cloth that waves: its top and bottom edges follow one sine.
            const float wave = 4.0f * s * std::sin((p.x - 23 * s) / (58 * s) * 2.0f * kPi);
            const float top = 14 * s + wave, bottom = 54 * s + wave;
            const float inX = std::max(23 * s - p.x, p.x - 82 * s);
            const float inY = std::max(top - p.y, p.y - bottom);
            // The larger of the two overshoots is negative only where the point lies within both
            // the x and the y range.
            return std::max(inX, inY);
        },
        kIcon, {20 * s, 6 * s}, {86 * s, 62 * s});
}

void Dumbbell(ImageData& img, float s) {
    ImageOps::FillRoundedRect(img, 24 * s, 44 * s, 72 * s, 52 * s, 3 * s, kIcon);
    for (float side : {-1.0f, 1.0f}) {
        // The inner plates are centred at 22 and 74 and overlap the ends of the bar. The outer
        // ones, at 11 and 85, start where the inner ones stop (16 and 80), so the weight reads as
        // one piece.
        const float cx = 48 + side * 26;
        ImageOps::FillRoundedRect(img, (cx - 6) * s, 22 * s, (cx + 6) * s, 74 * s, 4 * s, kIcon);
        const float ox = 48 + side * 37;
        ImageOps::FillRoundedRect(img, (ox - 5) * s, 32 * s, (ox + 5) * s, 64 * s, 4 * s, kIcon);
    }
}

void Whistle(ImageData& img, float s) {
    ImageOps::FillSdf(
        img,
        [s](V2 p) {
            const float body = ImageOps::SdCircle(p, {40 * s, 56 * s}, 24 * s);
            const float mouth = ImageOps::SdBox(p, {40 * s, 32 * s}, {88 * s, 48 * s}, 4 * s);
            const float hole = ImageOps::SdCircle(p, {40 * s, 56 * s}, 8 * s);
            // Body and mouthpiece are joined first and the hole is cut last, so it goes through
            // both. The mouthpiece's top, y = 32, is also the top of the circle (56 - 24), which
            // makes the upper edge run on without a step.
            return std::max(std::min(body, mouth), -hole);
        },
        kIcon, {0, 0}, {96 * s, 96 * s});
    ImageOps::FillRing(img, {22 * s, 24 * s}, 10 * s, 3.5f * s, kIcon);
}

void Trash(ImageData& img, float s) {
    ImageOps::FillRoundedRect(img, 14 * s, 20 * s, 82 * s, 28 * s, 3 * s, kIcon);
    ImageOps::FillRoundedRect(img, 38 * s, 12 * s, 58 * s, 22 * s, 3 * s, kIcon);
    ImageOps::FillSdf(
        img,
        [s](V2 p) {
            const float bin = ImageOps::SdPolygon(
                p, {{22 * s, 32 * s}, {74 * s, 32 * s}, {68 * s, 86 * s}, {28 * s, 86 * s}});
            // Starts far outside any slot, so the first std::min takes over the real distance.
            float slots = 1e9f;
            for (float x : {38.0f, 48.0f, 58.0f}) {
                slots = std::min(slots, ImageOps::SdBox(p, {(x - 2.5f) * s, 42 * s},
                                                        {(x + 2.5f) * s, 76 * s}, 2 * s));
            }
            // The bin grows by 2 units, which lifts its rim from y = 32 to 30 and leaves a 2-unit
            // gap below the lid, whose lower edge is at 28.
            return std::max(bin - 2 * s, -slots);
        },
        kIcon, {0, 0}, {96 * s, 96 * s});
}

void Power(ImageData& img, float s) {
    const V2 c(48 * s, 52 * s);
    ImageOps::FillSdf(
        img,
        [&](V2 p) {
            const V2 d = p - c;
            // A stroke 11 units wide around radius 30, from 24.5 to 35.5.
            const float ring = std::abs(glm::length(d) - 30 * s) - 5.5f * s;
            // The gap at the top, where the stroke goes through.
            const float angle = std::atan2(d.x, -d.y);  // 0 straight up
            // Positive within 0.55 radians of straight up, which removes that part of the ring.
            // The factor 30 * s turns the angle into a length along the ring, so that it compares
            // with the ring's distance in pixels: the opening reaches 16.5 units to each side.
            const float gap = (0.55f - std::abs(angle)) * 30 * s;
            return std::max(ring, gap);
        },
        kIcon, {0, 0}, {96 * s, 96 * s});
    ImageOps::FillRoundedRect(img, 42.5f * s, 10 * s, 53.5f * s, 50 * s, 5 * s, kIcon);
}

void More(ImageData& img, float s) {
    for (float x : {22.0f, 48.0f, 74.0f}) ImageOps::FillCircle(img, {x * s, 48 * s}, 9 * s, kIcon);
}

void Minus(ImageData& img, float s) {
    ImageOps::FillRoundedRect(img, 14 * s, 40 * s, 82 * s, 56 * s, 4 * s, kIcon);
}

void Goal(ImageData& img, float s) {
    // Posts and bar, the net behind them and a ball on the spot.
    ImageOps::FillRoundedRect(img, 8 * s, 16 * s, 88 * s, 24 * s, 3 * s, kIcon);
    ImageOps::FillRoundedRect(img, 8 * s, 16 * s, 16 * s, 64 * s, 3 * s, kIcon);
    ImageOps::FillRoundedRect(img, 80 * s, 16 * s, 88 * s, 64 * s, 3 * s, kIcon);
    // Partly transparent, so the net looks fainter than the frame even after tinting.
    const C net(1.0f, 1.0f, 1.0f, 0.55f);
    for (float x = 26.0f; x < 80.0f; x += 10.0f) {
        ImageOps::StrokeLine(img, {x * s, 24 * s}, {x * s, 60 * s}, 2 * s, net);
    }
    for (float y = 34.0f; y < 62.0f; y += 10.0f) {
        ImageOps::StrokeLine(img, {16 * s, y * s}, {80 * s, y * s}, 2 * s, net);
    }
    ImageOps::FillCircle(img, {48 * s, 80 * s}, 9 * s, kIcon);
}

void Globe(ImageData& img, float s) {
    const V2 c(48 * s, 48 * s);
    ImageOps::FillRing(img, c, 36 * s, 5 * s, kIcon);
    ImageOps::FillSdf(
        img,
        [&](V2 p) {
            // The meridian: an ellipse ring inside the disc.
            const V2 d = (p - c) / V2(0.45f, 1.0f);
            // Dividing x by 0.45 squeezes the circle into an ellipse with half-axes 16.2 and 36.
            // The stroke is squeezed with it: 3.6 units wide at the sides, 8 at the poles.
            return std::abs(glm::length(d) - 36 * s) - 4 * s;
        },
        kIcon, c - V2(40 * s), c + V2(40 * s));
    ImageOps::FillRect(img, 46 * s, 12 * s, 50 * s, 84 * s, kIcon);
    ImageOps::FillRect(img, 12 * s, 46 * s, 84 * s, 50 * s, kIcon);
    ImageOps::FillSdf(
        img,
        [&](V2 p) {
            const float line = std::min(std::abs(p.y - 30 * s), std::abs(p.y - 66 * s)) - 2 * s;
            // Clips the two parallels to the disc, since the strips alone would run across the
            // full box.
            return std::max(line, ImageOps::SdCircle(p, c, 36 * s));
        },
        kIcon, c - V2(40 * s), c + V2(40 * s));
}

void Table(ImageData& img, float s) {
    // A league table: three rows, each a position badge and a bar.
    for (int row = 0; row < 3; ++row) {
        const float y = 18.0f + row * 24.0f;
        ImageOps::FillRoundedRect(img, 10 * s, y * s, 26 * s, (y + 16) * s, 3 * s, kIcon);
        // Each bar ends 12 units before the one above it: at 86, 74 and 62.
        ImageOps::FillRoundedRect(img, 32 * s, y * s, (86 - row * 12) * s, (y + 16) * s, 3 * s,
                                  kIcon);
    }
}

constexpr Icon kIcons[] = {
    {"icon_shirt", Shirt},       {"icon_stadium", StadiumFront}, {"icon_flag", Flag},
    {"icon_dumbbell", Dumbbell}, {"icon_whistle", Whistle},      {"icon_trash", Trash},
    {"icon_power", Power},       {"icon_more", More},            {"icon_minus", Minus},
    {"icon_goal", Goal},         {"icon_globe", Globe},          {"icon_table", Table},
};

// A round button with an icon on it, from the common sprites.
std::shared_ptr<ImageData> RoundButton(const char* back, const char* icon) {
    const auto disc = UiSprites::Sprite(back);
    const auto mark = UiSprites::Sprite(icon);
    // Without either sprite there is no picture, and the caller gets null.
    if (!disc || !mark) return nullptr;
    // Works on a copy, because the sprite is shared and drawing into it would change the plain
    // button too.
    ImageData img = *disc;
    const float size = static_cast<float>(img.width) * 0.56f;
    const float x = (static_cast<float>(img.width) - size) * 0.5f;
    // The mark is centred at 48% of the height, slightly above the middle. On a 128-pixel disc it
    // is 71.68 wide and starts at x 28.16, y 25.6.
    const float y = static_cast<float>(img.height) * 0.48f - size * 0.5f;
    ImageOps::Draw(img, *mark, x, y, size, size);
    return ImageOps::Share(std::move(img));
}

}  // namespace

void MenuIcons::RegisterAll() {
    // The loader captures the function pointer by value, as it can run long after this loop has
    // ended.
    for (const Icon& icon : kIcons) {
        Resources::RegisterAhead<ImageData>(
            "Sprites/" + std::string(icon.name),
            [paint = icon.paint] { return UiSprites::Paint(kIconSize, kIconSize, paint); });
    }
    // The two sprites are looked up when the loader runs, not at registration.
    Resources::RegisterAhead<ImageData>(kSoundOn,
                                        [] { return RoundButton("round_green", "icon_sound_on"); });
    Resources::RegisterAhead<ImageData>(kSoundOff,
                                        [] { return RoundButton("round_grey", "icon_sound_off"); });
}

}  // namespace tl
