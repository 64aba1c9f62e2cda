// SplashLogo: the film's timeline and its painter. Everything is drawn with coverage from a
// distance, so edges are smooth at the film's small size.
#include "content/SplashLogo.h"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

constexpr float kPi = 3.14159265f;

float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Overshoots a little and settles: the ring "pops" to its size.
float EaseOutBack(float t) {
    const float c = 1.7f;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

// Coverage of a stroke whose centre is `d` pixels away, `half` pixels half-wide.
float Stroke(float d, float half) {
    return std::clamp(half + 0.5f - std::fabs(d), 0.0f, 1.0f);
}

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Where the ball is at time t: rolling in from the left with a last small hop, still from
// the landing on.
void BallAt(float t, float cx, float cy, float* x, float* y, float* roll) {
    const float u = std::clamp(t / SplashLogo::kBallLands, 0.0f, 1.0f);
    const float ease = 1.0f - (1.0f - u) * (1.0f - u);
    const float startX = -40.0f;
    *x = startX + (cx - startX) * ease;
    // Two shrinking hops on the way in.
    const float hop = u < 0.55f ? std::sin(u / 0.55f * kPi) * 26.0f
                                : std::sin((u - 0.55f) / 0.45f * kPi) * 9.0f;
    *y = cy - hop;
    *roll = (*x - startX) / 14.0f;
}

// Coverage of a pentagon of circumradius `r` turned by `turn` at (qx, qy) from its centre,
// in ball radii, with a soft edge.
float Pentagon(float qx, float qy, float r, float turn) {
    const float d = std::hypot(qx, qy);
    if (d > r * 1.2f) return 0.0f;
    const float sector = 2.0f * kPi / 5.0f;
    float a = std::atan2(qy, qx) - turn;
    a = a - sector * std::floor(a / sector) - sector * 0.5f;
    const float edge = r * std::cos(sector * 0.5f) / std::cos(a);
    return Smooth(edge + 0.03f, edge - 0.03f, d);
}

}  // namespace

void SplashLogo::Paint(int frame, ImageData& out) {
    if (out.width != kWidth || out.height != kHeight) return;
    frame = std::clamp(frame, 0, kFrames - 1);
    const float t = static_cast<float>(frame) / kFrameRate;
    const float cx = kWidth * 0.5f, cy = kHeight * 0.5f;

    const float lands = kBallLands;
    const float ringGrow = EaseOutBack(Smooth(lands, lands + 0.55f, t));
    const float ringR = 60.0f * ringGrow;
    const float lineHalf = Smooth(lands + 0.1f, lands + 0.8f, t) * (kHeight * 0.5f);
    const float waveAge = t - lands;
    const float waveR = 60.0f + waveAge * 260.0f;
    const float waveA = waveAge > 0.0f ? std::max(0.0f, 1.0f - waveAge / 0.6f) : 0.0f;
    const float stripes = Smooth(lands, lands + 1.0f, t);
    const float glintX = -120.0f + (t - 1.7f) * 700.0f;  // passes between 1.7 s and 2.6 s

    float bx, by, roll;
    BallAt(t, cx, cy, &bx, &by, &roll);
    const float br = 14.0f;
    const float fadeIn = Smooth(0.0f, 0.35f, t);

    const Rgb dark{0.015f, 0.03f, 0.06f};
    const Rgb green{0.05f, 0.26f, 0.13f};
    const Rgb white{0.97f, 0.98f, 0.96f};
    const float maxR = std::sqrt(cx * cx + cy * cy);

    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = out.at(0, y);
        for (int x = 0; x < kWidth; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float dx = px - cx, dy = py - cy;
            const float r = std::sqrt(dx * dx + dy * dy);
            // A pool of light on the grass, the rest falling away into the dark.
            Rgb c = Mix(green, dark, Smooth(0.1f, 1.0f, r / maxR));
            c = Mix(dark, c, fadeIn);
            // Mowing stripes come up with the markings.
            const bool band = (static_cast<int>(std::floor((px - cx) / 40.0f)) & 1) != 0;
            const float lift = band ? 0.035f * stripes : 0.0f;
            c = {c.r + lift * 0.5f, c.g + lift, c.b + lift * 0.5f};

            // Markings: the ring, the halfway line and the spreading wave.
            float ink = Stroke(r - ringR, 1.6f) * (ringR > 1.0f ? 1.0f : 0.0f);
            // The halfway line stops short of the name printed over the film's foot.
            const float clearOfName = 1.0f - Smooth(kHeight * 0.76f, kHeight * 0.82f, py);
            if (std::fabs(dy) < lineHalf && r > ringR + 2.0f) {
                ink = std::max(ink, Stroke(dx, 1.1f) * clearOfName);
            }
            if (r < ringR - 2.0f && std::fabs(dy) < ringR) {
                ink = std::max(ink, Stroke(dx, 1.1f) * Smooth(lands + 0.3f, lands + 0.8f, t));
            }
            ink = std::max(ink, Stroke(r - waveR, 2.5f) * waveA * 0.45f);
            // The light passing over the markings.
            const float glint = std::exp(-std::pow((px + py * 0.5f - glintX) / 28.0f, 2.0f));
            c = Mix(c, white, std::clamp(ink * (0.85f + 0.15f * glint), 0.0f, 1.0f));
            c = {c.r + glint * ink * 0.2f, c.g + glint * ink * 0.2f, c.b + glint * ink * 0.15f};

            // The ball's shadow on the grass, smaller and softer the higher it is.
            const float lift01 = std::clamp((cy - by) / 26.0f, 0.0f, 1.0f);
            const float sx = (px - bx) / (br * (1.1f - 0.3f * lift01));
            const float sy = (py - (cy + br * 0.85f)) / (br * 0.35f);
            const float shadow = std::max(0.0f, 1.0f - (sx * sx + sy * sy)) * (0.5f - 0.3f * lift01);
            c = Mix(c, dark, shadow);

            // The ball: a lit sphere with dark patches that turn as it rolls.
            const float ox = px - bx, oy = py - by;
            const float od = std::sqrt(ox * ox + oy * oy);
            const float cover = std::clamp(br + 0.5f - od, 0.0f, 1.0f);
            if (cover > 0.0f) {
                const float nx = ox / br, ny = oy / br;
                const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
                const float light = 0.35f + 0.65f * std::max(0.0f, -0.45f * nx - 0.55f * ny + 0.7f * nz);
                // Black pentagons: one facing us, five round it, turning with the roll.
                float patch = Pentagon(nx - 0.12f * std::sin(roll), ny, 0.3f, roll);
                for (int k = 0; k < 5; ++k) {
                    const float a = roll + static_cast<float>(k) * (2.0f * kPi / 5.0f) + kPi / 5.0f;
                    patch = std::max(patch, Pentagon(nx - std::cos(a) * 0.82f,
                                                     ny - std::sin(a) * 0.82f, 0.3f, a + kPi));
                }
                const Rgb skin = Mix(white, Rgb{0.08f, 0.09f, 0.12f}, patch);
                const Rgb lit{skin.r * light, skin.g * light, skin.b * light};
                c = Mix(c, lit, cover);
            }

            auto to8 = [](float v) {
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            p[0] = to8(c.r);
            p[1] = to8(c.g);
            p[2] = to8(c.b);
            p[3] = 255;
        }
    }
}

ImageData SplashLogo::Still() {
    ImageData img;
    img.width = kWidth;
    img.height = kHeight;
    img.pixels.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    Paint(kFrames - 1, img);
    return img;
}

}  // namespace tl
