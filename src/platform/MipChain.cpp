// MipChain: box-filtered mip levels in linear light.
#include "platform/MipChain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tl {

namespace {

// Linear values are quantised to this many steps before the lookup, so converting a pixel back
// needs no pow call.
constexpr int kToSrgbSteps = 4096;

struct Tables {
    std::array<float, 256> toLinear{};
    // The extra slot holds full brightness: a linear value of 1.0 lands on index 4096.
    std::array<uint8_t, kToSrgbSteps + 1> toSrgb{};
};

const Tables& T() {
    // Filled on the first call and shared by reference afterwards.
    static const Tables t = [] {
        Tables out;
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            out.toLinear[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        for (int i = 0; i <= kToSrgbSteps; ++i) {
            const float l = static_cast<float>(i) / kToSrgbSteps;
            const float c = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.0f / 2.4f) - 0.055f;
            out.toSrgb[i] = static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
        }
        return out;
    }();
    return t;
}

}  // namespace

ImageData HalveImage(const ImageData& image) {
    const Tables& t = T();
    ImageData out;
    out.width = std::max(image.width / 2, 1);
    out.height = std::max(image.height / 2, 1);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // The clamps only bite when a side is 1: the same row or column is then read twice, which
        // leaves the mean right. A width of 5 gives 2 pixels, read from columns 0 to 3.
        const int y0 = std::min(y * 2, image.height - 1);
        const int y1 = std::min(y * 2 + 1, image.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(x * 2, image.width - 1);
            const int x1 = std::min(x * 2 + 1, image.width - 1);
            const uint8_t* p[4] = {image.at(x0, y0), image.at(x1, y0), image.at(x0, y1),
                                   image.at(x1, y1)};
            uint8_t* o = out.at(x, y);
            for (int c = 0; c < 3; ++c) {
                const float l =
                    (t.toLinear[p[0][c]] + t.toLinear[p[1][c]] + t.toLinear[p[2][c]] +
                     t.toLinear[p[3][c]]) * 0.25f;
                // Two black and two white pixels average to 0.5, index 2048, which comes back as
                // 188.
                o[c] = t.toSrgb[static_cast<size_t>(std::lround(l * kToSrgbSteps))];
            }
            // Adding 2 rounds to nearest instead of down: 0, 0, 255, 255 gives 128.
            o[3] = static_cast<uint8_t>((p[0][3] + p[1][3] + p[2][3] + p[3][3] + 2) / 4);
        }
    }
    return out;
}

std::vector<ImageData> MipChain(const ImageData& image) {
    std::vector<ImageData> levels;
    // ImageData::at does no bounds check, so a short pixel buffer must be turned away here.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        return levels;
    }
    const ImageData* last = &image;
    while (last->width > 1 || last->height > 1) {
        // push_back may move the stored levels, so `last` is pointed at the new back straight
        // after. A 5 x 3 image yields 2 x 1, then 1 x 1.
        levels.push_back(HalveImage(*last));
        last = &levels.back();
    }
    return levels;
}

}  // namespace tl
