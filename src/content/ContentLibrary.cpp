// ContentLibrary: the one place that puts the content into Resources.
#include "content/ContentLibrary.h"

#include <array>
#include <memory>
#include <string>

#include "content/Balls.h"
#include "content/Crowd.h"
#include "content/Flags.h"
#include "content/ImageOps.h"
#include "content/Kits.h"
#include "content/MenuIcons.h"
#include "content/Pitch.h"
#include "content/Stadium.h"
#include "content/UiSprites.h"
#include "content/WorldMapArt.h"
#include "platform/Resources.h"

namespace tl {

namespace {

// Gathers the content modules' assets under Resources paths and paints the menu backdrops itself.
// RegisterAll first lets the modules that register themselves add their keys, then adds lazy
// loaders for grounds, stadium previews and scenery. A loader holds just its number and makes the
// picture when it is called. This count sizes the backdrop cache, the look table and the scenery
// loop, so they stay in step.
constexpr int kSceneryCount = 4;  // "Textures/1".."Textures/4"

// Menu backdrops: a sky over a dark stand outline with floodlight glows.
std::shared_ptr<ImageData> Backdrop(int n) {
    // Kept outside Resources, so registering again hands out the same pictures without repainting.
    static std::array<std::shared_ptr<ImageData>, kSceneryCount> cache;
    // Maps 1..4 to 0..3 and wraps above that (5 gives 0); n must be at least 1, as 0 would give
    // index -1.
    const int i = (n - 1) % kSceneryCount;
    if (cache[i]) return cache[i];
    struct Look {
        uint32_t top, bottom, stand;
        float glow;
    };
    // Raising kSceneryCount without adding a row still compiles, leaving a zero-filled look with
    // no glow.
    static constexpr std::array<Look, kSceneryCount> looks = {{
        {0x2d6fc4, 0x9cc6ea, 0x1a2433, 0.25f},
        {0x3a2a6a, 0xf0905a, 0x1e1a2a, 0.5f},
        {0x05081a, 0x1a2a5a, 0x0a0d18, 1.0f},
        {0x5a6472, 0xb4bcc6, 0x2a3038, 0.4f},
    }};
    const Look& look = looks[i];
    ImageData img = ImageOps::Blank(512, 256);
    ImageOps::VerticalGradient(img, ImageOps::Hex(look.top), ImageOps::Hex(look.bottom));
    // Floodlight glows, then the stands' silhouette and roof line.
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 c(64.0f + k * 128.0f, 70.0f);
        // Ten discs, radius 40 down to 4, overlap: the centre is covered ten times and the rim
        // once, giving a soft falloff.
        for (int r = 40; r > 0; r -= 4) {
            ImageOps::FillCircle(img, c, static_cast<float>(r),
                                 glm::vec4(1.0f, 0.97f, 0.85f, 0.05f * look.glow));
        }
        ImageOps::FillRect(img, c.x - 14, c.y - 5, c.x + 14, c.y + 5, ImageOps::Hex(0xfff6d8));
        // The mast runs to the bottom edge, but the stand painted next covers its foot.
        ImageOps::FillRect(img, c.x - 1.5f, c.y + 5, c.x + 1.5f, 256, ImageOps::Hex(look.stand));
    }
    ImageOps::FillPolygon(img, {{0, 150}, {512, 150}, {512, 256}, {0, 256}},
                          ImageOps::Hex(look.stand));
    // The roof's top edge slopes from y = 128 at the left to 140 at the right.
    ImageOps::FillPolygon(img, {{0, 150}, {512, 150}, {512, 140}, {0, 128}},
                          ImageOps::Shade(ImageOps::Hex(look.stand), 1.4f));
    for (int y = 160; y < 250; y += 9) {
        ImageOps::FillRect(img, 0, static_cast<float>(y), 512, y + 1.5f,
                           ImageOps::Shade(ImageOps::Hex(look.stand), 1.6f));
    }
    cache[i] = ImageOps::Share(std::move(img));
    return cache[i];
}

}  // namespace

void ContentLibrary::RegisterAll() {
    Flags::RegisterAll();
    Kits::RegisterAll();
    Balls::RegisterAll();
    UiSprites::RegisterAll();
    MenuIcons::RegisterAll();
    Crowd::RegisterAll();
    WorldMapArt::Register();
    for (int n = 1; n <= Pitch::kGroundCount; ++n) {
        // Captures n by value because the loader can run after the loop has ended.
        Resources::RegisterLazy<ImageData>("Grass/ground" + std::to_string(n),
                                           [n] { return Pitch::GroundTexture(n); });
    }
    // Stadium keys count from 0, unlike the ground and scenery keys, which start at 1.
    for (int n = 0; n < Stadium::kCount; ++n) {
        Resources::RegisterLazy<ImageData>("Grass/stadium" + std::to_string(n),
                                           [n] { return Stadium::Preview(n); });
    }
    for (int n = 1; n <= kSceneryCount; ++n) {
        Resources::RegisterLazy<ImageData>("Textures/" + std::to_string(n),
                                           [n] { return Backdrop(n); });
        // Wraps the scenery number into 1..kGroundCount: with three grounds, n = 4 would reuse
        // ground 1.
        Resources::RegisterLazy<ImageData>("Textures/g" + std::to_string(n), [n] {
            return Pitch::GroundTexture((n - 1) % Pitch::kGroundCount + 1);
        });
    }
}

}  // namespace tl
