// Kits: kit tables, clash-free keeper and referee choice, and the kit pictures.
#include "content/Kits.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

#include "content/Flags.h"
#include "content/ImageOps.h"
#include "platform/Resources.h"

namespace tl {

namespace {

// Turns packed hex colours into kits, picks officials' kits by colour distance and paints 128 x
// 128 kit pictures. The kit and team tables are function-local statics built on first use; lookups
// by number, index or name read them, while Goalkeeper and Referee score their candidates with
// Clash. A picture goes from Picture to PaintKit, which tints the coverage masks shared through
// Masks. RegisterAll gives Resources one loader per key, and each loader keeps its finished
// picture in a shared cache.
glm::vec3 Rgb(uint32_t hex) {
    // The vec3 constructor drops the alpha Hex adds, because KitColors stores rgb only.
    return glm::vec3(ImageOps::Hex(hex));
}

// Skin, hair and boots are not set here, so kits made this way keep the KitColors defaults for
// them.
KitColors Make(uint32_t shirt, uint32_t trim, uint32_t shorts, uint32_t socks,
               KitPattern pattern = KitPattern::Plain) {
    KitColors k;
    k.shirt = Rgb(shirt);
    k.shirtTrim = Rgb(trim);
    k.shorts = Rgb(shorts);
    k.socks = Rgb(socks);
    k.pattern = pattern;
    return k;
}

// Kit numbers 1..12 in order; each is a different colour at a glance.
const std::array<KitColors, Kits::kCount>& Table() {
    // A function-local static is built once, on first call, and lives until exit, so the
    // references Kit hands out stay valid.
    static const std::array<KitColors, Kits::kCount> table = {
        Make(0xf4f4f2, 0x1b2a55, 0x1b2a55, 0xf4f4f2),                               // 1 white
        Make(0xd21f26, 0xffffff, 0xffffff, 0xd21f26),                               // 2 red
        Make(0x1f4fbf, 0xffffff, 0xffffff, 0x1f4fbf),                               // 3 royal blue
        Make(0xf5d000, 0x1a8a3a, 0x1f4fbf, 0xf4f4f2),                               // 4 yellow
        Make(0x1c8c3c, 0xffffff, 0xffffff, 0x1c8c3c),                               // 5 green
        Make(0xf4f4f2, 0x151515, 0x151515, 0x151515, KitPattern::VerticalStripes),  // 6 black-white
        Make(0xf07a12, 0x151515, 0x151515, 0xf07a12),                               // 7 orange
        Make(0x78b8e8, 0xffffff, 0x1b2a55, 0x78b8e8),                               // 8 sky blue
        Make(0x7a1f3d, 0x8fc8ee, 0xffffff, 0x7a1f3d, KitPattern::Hoops),  // 9 claret hoops
        Make(0x5a2a8a, 0xf0c030, 0x5a2a8a, 0xf0c030, KitPattern::Sash),   // 10 purple sash
        Make(0xd01818, 0x151515, 0xffffff, 0x151515, KitPattern::VerticalStripes),  // 11 red-black
        Make(0xee6aa7, 0x151515, 0x151515, 0xee6aa7),                               // 12 pink
    };
    return table;
}

const std::array<KitColors, Kits::kGoalkeeperCount>& KeeperTable() {
    // Order matters: Goalkeeper tries the entries from index 0 and takes the first that is clear
    // enough, so earlier colours are preferred.
    static const std::array<KitColors, Kits::kGoalkeeperCount> table = {
        Make(0x9be22c, 0x151515, 0x151515, 0x9be22c),  // lime
        Make(0x1ec8d8, 0x10204a, 0x10204a, 0x1ec8d8),  // cyan
        Make(0xffa000, 0x151515, 0x151515, 0xffa000),  // amber
        Make(0x5b606a, 0x9be22c, 0x2a2d33, 0x5b606a),  // slate
        Make(0xd0208a, 0x151515, 0x151515, 0xd0208a),  // magenta
    };
    return table;
}

struct TeamColours {
    const char* name;
    KitColors kit;
};

const std::vector<TeamColours>& TeamTable() {
    using P = KitPattern;
    // The names are lookup keys that TeamKit compares character by character. Respelling one sends
    // callers that use the old spelling to kit 1.
    static const std::vector<TeamColours> table = {
        {"USA", Make(0xf4f4f2, 0xb22234, 0x1b2a55, 0xf4f4f2)},
        {"Canada", Make(0xd80621, 0xffffff, 0xd80621, 0xd80621)},
        {"Panama", Make(0xda121a, 0x072357, 0xda121a, 0xda121a)},
        {"Uruguay", Make(0x5cb8e6, 0xffffff, 0x151515, 0x151515)},
        {"Venezuela", Make(0x7a1f2b, 0xffcc00, 0xffffff, 0x7a1f2b)},
        {"Jamaica", Make(0xfed100, 0x009b3a, 0x151515, 0xfed100)},
        {"Mexico", Make(0x006847, 0xffffff, 0xffffff, 0xce1126)},
        {"Brazil", Make(0xfedf00, 0x009b3a, 0x1f4fbf, 0xf4f4f2)},
        {"Argentina", Make(0x74acdf, 0xffffff, 0x151515, 0xf4f4f2, P::VerticalStripes)},
        {"Angola", Make(0xcc092f, 0x151515, 0x151515, 0xcc092f)},
        {"Ukraine", Make(0xffd700, 0x0057b7, 0x0057b7, 0xffd700)},
        {"South Africa", Make(0xffb81c, 0x007749, 0x007749, 0xffb81c)},
        {"Nicaragua", Make(0x0067c6, 0xffffff, 0xffffff, 0x0067c6)},
        {"Senegal", Make(0xf4f4f2, 0x00853f, 0xf4f4f2, 0xf4f4f2)},
        {"Egypt", Make(0xce1126, 0xffffff, 0xffffff, 0xce1126)},
        {"Ivory Coast", Make(0xf77f00, 0x009e60, 0xffffff, 0x009e60)},
        {"Newzealand", Make(0xf4f4f2, 0x151515, 0x151515, 0xf4f4f2)},
        {"Indonesia", Make(0xce1126, 0xffffff, 0xffffff, 0xce1126)},
        {"Fiji", Make(0xf4f4f2, 0x68bfe5, 0x151515, 0x151515)},
        {"PNG", Make(0xce1126, 0xfcd116, 0x151515, 0xfcd116)},
        {"Austrailia", Make(0xffcd00, 0x00843d, 0x00843d, 0xffcd00)},
        {"Australia", Make(0x00843d, 0xffcd00, 0xffcd00, 0x00843d)},
        {"China", Make(0xee1c25, 0xffde00, 0xee1c25, 0xee1c25)},
        {"Cuba", Make(0xcf142b, 0x002a8f, 0x002a8f, 0xcf142b)},
        {"Dominican", Make(0x002d62, 0xce1126, 0xffffff, 0x002d62)},
        {"North Korea", Make(0xed1c27, 0xffffff, 0xffffff, 0xed1c27)},
        {"India", Make(0x1f4fbf, 0xff9933, 0xffffff, 0x1f4fbf)},
        {"Iraq", Make(0xf4f4f2, 0x007a3d, 0x007a3d, 0xf4f4f2)},
        {"Japan", Make(0x1c2c78, 0xffffff, 0xffffff, 0x1c2c78)},
        {"Kazakhstan", Make(0xfec50c, 0x00afca, 0x00afca, 0xfec50c)},
        {"Pakistan", Make(0x01411c, 0xffffff, 0xffffff, 0x01411c)},
        {"Philippines", Make(0x0038a8, 0xce1126, 0xffffff, 0x0038a8)},
        {"South Korea", Make(0xcd2e3a, 0x151515, 0x151515, 0xcd2e3a)},
        {"Thailand", Make(0x2447a8, 0xffffff, 0x2447a8, 0x2447a8)},
        {"Turkey", Make(0xe30a17, 0xffffff, 0xffffff, 0xe30a17)},
        {"Poland", Make(0xf4f4f2, 0xdc143c, 0xdc143c, 0xf4f4f2)},
        {"Russia", Make(0xf4f4f2, 0x0039a6, 0x0039a6, 0xd52b1e)},
        {"Bulgaria", Make(0xf4f4f2, 0x00966e, 0x00966e, 0xf4f4f2)},
        {"France", Make(0x1f2a5c, 0xef4135, 0xffffff, 0xef4135)},
        {"Serbia", Make(0xc6363c, 0x0c4076, 0x0c4076, 0xf4f4f2)},
        {"England", Make(0xf4f4f2, 0x1b2a55, 0x1b2a55, 0xf4f4f2)},
        {"Ireland", Make(0x169b62, 0xffffff, 0xffffff, 0x169b62)},
        {"Italy", Make(0x1b64c4, 0xffffff, 0xffffff, 0x1b64c4)},
        {"Spain", Make(0xc60b1e, 0xffc400, 0x1b2a55, 0xc60b1e)},
        {"Portugal", Make(0xc8102e, 0x006600, 0x006600, 0xc8102e)},
        {"Germany", Make(0xf4f4f2, 0x151515, 0x151515, 0xf4f4f2)},
        {"Saudi Arabia", Make(0x006c35, 0xffffff, 0xffffff, 0x006c35)},
        {"Iran", Make(0xf4f4f2, 0xda0000, 0xf4f4f2, 0xf4f4f2)},
        {"Denmark", Make(0xc8102e, 0xffffff, 0xffffff, 0xc8102e)},
        {"Sweden", Make(0xfecc00, 0x006aa7, 0x006aa7, 0xfecc00)},
        {"Belgium", Make(0xef3340, 0xfdda24, 0xef3340, 0xef3340)},
        {"Switzerland", Make(0xda291c, 0xffffff, 0xffffff, 0xda291c)},
        {"Costa Rica", Make(0xce1126, 0x002b7f, 0x002b7f, 0xf4f4f2)},
        {"Morocco", Make(0xc1272d, 0x006233, 0x006233, 0xc1272d)},
        {"Iceland", Make(0x02529c, 0xdc1e35, 0x02529c, 0x02529c)},
    };
    return table;
}

// The colour a shirt reads as from a distance: patterns blend into their trim.
glm::vec3 GlanceColour(const KitColors& k) {
    switch (k.pattern) {
        case KitPattern::VerticalStripes:
        case KitPattern::Hoops:
        case KitPattern::Halves:
            // Moves the shirt 45% of the way to the trim, near the share these patterns cover. A
            // channel at 0xf4 with trim at 0x15 goes from 244 to about 144.
            return glm::mix(k.shirt, k.shirtTrim, 0.45f);
        case KitPattern::Sash:
            // A sash covers far less of the shirt than stripes or halves do, so the trim pulls the
            // colour less.
            return glm::mix(k.shirt, k.shirtTrim, 0.2f);
        case KitPattern::Plain:
            break;
    }
    return k.shirt;
}

// ---- the kit picture ----------------------------------------------------------------------

using V2 = glm::vec2;

const std::vector<V2>& ShirtOutline() {
    // Pixel coordinates on the 128 x 128 canvas, y down, mirrored about x = 64 (54 pairs with 74,
    // 15 with 113). The collar, cuffs and sash in Masks use literal points fitted to this outline,
    // so move them together.
    static const std::vector<V2> pts = {{54, 12},  {74, 12}, {92, 16}, {113, 36},
                                        {103, 50}, {91, 42}, {91, 86}, {37, 86},
                                        {37, 42},  {25, 50}, {15, 36}, {36, 16}};
    return pts;
}

const std::vector<V2>& ShortsOutline() {
    // Also mirrored about x = 64. The waist at y = 89 sits three pixels below the shirt hem at 86,
    // and the point (64, 106) splits the legs.
    static const std::vector<V2> pts = {{38, 89},  {90, 89},  {95, 118}, {68, 118},
                                        {64, 106}, {60, 118}, {33, 118}};
    return pts;
}

glm::vec4 Rgba(const glm::vec3& c, float a = 1.0f) {
    return glm::vec4(c, a);
}

void Bounds(const std::vector<V2>& pts, V2& lo, V2& hi) {
    // Seeding from the first point keeps the origin out of the box, but it means pts must not be
    // empty.
    lo = hi = pts[0];
    for (const V2& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

// Paints `shape` inside the polygon only.
void FillClipped(ImageData& img, const std::vector<V2>& clip, const ImageOps::Sdf& shape,
                 const glm::vec4& color) {
    V2 lo, hi;
    Bounds(clip, lo, hi);
    // The larger of two signed distances is negative only where both are, which gives the
    // intersection. The box comes from the clip polygon alone, so `shape` may be unbounded, like
    // the half-plane used for kHalves.
    ImageOps::FillSdf(
        img, [&](V2 p) { return std::max(ImageOps::SdPolygon(p, clip), shape(p)); }, color, lo, hi);
}

void Outline(ImageData& img, const std::vector<V2>& pts, const glm::vec4& color) {
    V2 lo, hi;
    Bounds(pts, lo, hi);
    // Taking the absolute distance minus 0.7 turns the filled shape into a band 1.4 pixels wide
    // centred on the edge. Half of it falls outside the polygon, hence the widened box.
    ImageOps::FillSdf(
        img, [&](V2 p) { return std::abs(ImageOps::SdPolygon(p, pts)) - 0.7f; }, color, lo - V2(2),
        hi + V2(2));
}

// The kit picture is layered from coverage masks painted once (alpha = coverage), so each
// kit only mixes colours instead of tracing the outlines again.
enum Layer {
    // The values index the Masks array. Painting order is set by the list in PaintKit, not by the
    // order here.
    kShorts,
    kShortsHem,
    kShirt,
    kStripes,
    kHoops,
    kSash,
    kHalves,
    kCollar,
    kCuffs,
    kShade,
    kShirtEdge,
    kShortsEdge,
    // Sizes the mask array and also stands for "no pattern" in PaintKit, so it has to stay last.
    kLayerCount
};

const std::array<ImageData, kLayerCount>& Masks() {
    // The lambda paints the masks on the first call only; later calls just return the finished
    // array.
    static const std::array<ImageData, kLayerCount> masks = [] {
        std::array<ImageData, kLayerCount> m;
        // Blank fills with transparent black by default, so alpha starts at zero wherever a shape
        // does not reach.
        for (ImageData& img : m) img = ImageOps::Blank(128, 128);
        const glm::vec4 on(1.0f);
        const auto& shirt = ShirtOutline();
        const auto& shorts = ShortsOutline();
        ImageOps::FillPolygon(m[kShorts], shorts, on);
        // A band 3 pixels high centred on y = 116, just above the leg ends at 118.
        FillClipped(
            m[kShortsHem], shorts, [](V2 p) { return std::abs(p.y - 116.0f) - 1.5f; }, on);
        ImageOps::FillPolygon(m[kShirt], shirt, on);
        FillClipped(
            m[kStripes], shirt,
            [](V2 p) {
                // fmod keeps the sign of its first operand, so 1000 is added to keep it positive
                // left of centre. A stripe is centred where s is 7.5: x = 57 gives 997.5, which
                // leaves 7.5 after 990. Its neighbours are centred at 42 and 72.
                const float s = std::fmod(p.x - 64.0f + 1000.0f + 4.5f, 15.0f);
                // Half-width 3.6 makes each stripe 7.2 pixels wide in a period of 15, so the shirt
                // colour keeps slightly more than half.
                return std::abs(s - 7.5f) - 3.6f;
            },
            on);
        FillClipped(
            m[kHoops], shirt,
            [](V2 p) {
                // Hoops repeat every 14 pixels and are centred where s is 7: y = 15 gives 1015,
                // which leaves 7 after 1008. The next one is at 29.
                const float s = std::fmod(p.y + 1000.0f, 14.0f);
                return std::abs(s - 7.0f) - 3.4f;
            },
            on);
        FillClipped(
            m[kSash], shirt,
            [](V2 p) {
                // A 14-pixel band from the upper left to just past the hem corner at (91, 86), so
                // the clip polygon cuts its lower end.
                return ImageOps::SdSegment(p, {38, 18}, {92, 88}, 7.0f);
            },
            on);
        // Negative to the right of x = 64, so the trim colours the right half of the picture and
        // the base colour stays on the left.
        FillClipped(
            m[kHalves], shirt, [](V2 p) { return 64.0f - p.x; }, on);
        // A V-shaped strip: the outer edge dips to y = 25 and the inner one to y = 19. It is not
        // clipped and starts one pixel above the neckline at 12.
        ImageOps::FillPolygon(m[kCollar],
                              {{52, 11}, {64, 25}, {76, 11}, {71, 11}, {64, 19}, {57, 11}}, on);
        // The strokes run along the two sleeve-end edges of ShirtOutline and reuse its corner
        // points.
        ImageOps::StrokeLine(m[kCuffs], {113, 36}, {103, 50}, 3.0f, on);
        ImageOps::StrokeLine(m[kCuffs], {15, 36}, {25, 50}, 3.0f, on);
        // Negative more than 18 pixels from the centre line, so the sleeves and sides (x below 46
        // or above 82) are darkened and the chest is left alone.
        FillClipped(
            m[kShade], shirt, [](V2 p) { return 18.0f - std::abs(p.x - 64.0f); }, on);
        Outline(m[kShirtEdge], shirt, on);
        Outline(m[kShortsEdge], shorts, on);
        return m;
    }();
    return masks;
}

ImageData PaintKit(const KitColors& k) {
    const auto& masks = Masks();
    ImageData img = ImageOps::Blank(128, 128, glm::vec4(0.0f));
    const glm::vec4 trim = Rgba(k.shirtTrim);
    // Plain keeps this value, and the paint loop then skips the pattern entry.
    Layer pattern = kLayerCount;
    switch (k.pattern) {
        case KitPattern::VerticalStripes:
            pattern = kStripes;
            break;
        case KitPattern::Hoops:
            pattern = kHoops;
            break;
        case KitPattern::Sash:
            pattern = kSash;
            break;
        case KitPattern::Halves:
            pattern = kHalves;
            break;
        case KitPattern::Plain:
            break;
    }
    // Shorts first so the shirt hem overlaps them.
    const std::pair<Layer, glm::vec4> layers[] = {
        {kShorts, Rgba(k.shorts)},
        {kShortsHem, Rgba(glm::mix(k.shorts, k.shirtTrim, 0.6f))},
        {kShirt, Rgba(k.shirt)},
        {pattern, trim},
        {kCollar, trim},
        {kCuffs, trim},
        {kShade, glm::vec4(0.0f, 0.0f, 0.0f, 0.10f)},
        {kShirtEdge, glm::vec4(0.0f, 0.0f, 0.0f, 0.35f)},
        {kShortsEdge, glm::vec4(0.0f, 0.0f, 0.0f, 0.35f)},
    };
    for (const auto& [layer, colour] : layers) {
        // Has to come before the lookup, since kLayerCount is one past the last mask.
        if (layer == kLayerCount) continue;
        const ImageData& mask = masks[layer];
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                // Only the alpha byte of a mask is read; its colour plays no part.
                const uint8_t cover = mask.at(x, y)[3];
                // Turns the byte back into a 0..1 coverage, so soft mask edges stay soft. The
                // shade and edge layers are black with a low alpha and so darken what is already
                // painted instead of hiding it.
                if (cover) ImageOps::Blend(img, x, y, colour, cover / 255.0f);
            }
        }
    }
    return img;
}

// How far an official's kit is from a team's, looking at every colour the team's shirt
// shows (a striped shirt's trim counts as much as its base) and at the shorts.
float Clash(const KitColors& official, const KitColors& team) {
    float shirt = glm::length(official.shirt - team.shirt);
    if (team.pattern != KitPattern::Plain) {
        // Taking the minimum lets the trim cause a clash by itself. The referee's 0x141414 shirt
        // is one step per channel from kit 6's 0x151515 stripes, so black scores near zero there
        // although the base is white. The 0.8 makes a trim match weigh a little more.
        shirt = std::min(shirt, glm::length(official.shirt - team.shirtTrim) * 0.8f);
    }
    // With components in 0..1 this term reaches at most about 0.43 (0.25 times the square root of
    // 3). That is under the 0.45 needed to be clear, so different shorts cannot make up for
    // identical shirts.
    return shirt + 0.25f * glm::length(official.shorts - team.shorts);
}

}  // namespace

const KitColors& Kits::Kit(int number) {
    if (number < 1 || number > kCount) number = 1;
    // Kit numbers start at 1 and the array at 0, so kit 12 is element 11.
    return Table()[number - 1];
}

const KitColors& Kits::GoalkeeperKit(int index) {
    // This index is zero-based, unlike the kit number, and a bad one falls back to the first
    // keeper kit.
    if (index < 0 || index >= kGoalkeeperCount) index = 0;
    return KeeperTable()[index];
}

KitColors Kits::Goalkeeper(const KitColors& team, const KitColors& other) {
    // The first keeper kit that is well clear of both; otherwise the clearest one.
    constexpr float kClear = 0.45f;
    int best = 0;
    // Scores are sums of distances and so not below zero; starting at -1 lets the first candidate
    // always become the fallback.
    float bestScore = -1.0f;
    for (int i = 0; i < kGoalkeeperCount; ++i) {
        const KitColors& gk = KeeperTable()[i];
        // The worse of the two distances counts, because a keeper must stand out from both teams.
        const float score = std::min(Clash(gk, team), Clash(gk, other));
        // Stops at the first clear kit in table order, even if a later one would score higher.
        if (score >= kClear) return gk;
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return KeeperTable()[best];
}

KitColors Kits::Referee(const KitColors& a, const KitColors& b) {
    // In order of preference. The array is local, so the result must be returned by value.
    const KitColors candidates[] = {
        Make(0x141414, 0xf0f0f0, 0x141414, 0x141414),
        Make(0xf3e600, 0x141414, 0x141414, 0x141414),
        Make(0x2ab0e0, 0x141414, 0x141414, 0x141414),
    };
    constexpr float kClear = 0.45f;
    const KitColors* best = &candidates[0];
    float bestScore = -1.0f;
    for (const KitColors& c : candidates) {
        // If both teams wear kit 6, black scores near zero against its stripes and the loop moves
        // on to yellow.
        const float score = std::min(Clash(c, a), Clash(c, b));
        if (score >= kClear) return c;
        if (score > bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    return *best;
}

KitColors Kits::TeamKit(std::string_view team) {
    for (const TeamColours& t : TeamTable()) {
        // An exact, case-sensitive comparison; the first matching entry wins.
        if (team == t.name) return t.kit;
    }
    return Kit(1);
}

float Kits::Difference(const KitColors& a, const KitColors& b) {
    // Compares blended shirt colours, where Clash looks at base and trim separately. The result is
    // the same with a and b swapped.
    float d = glm::length(GlanceColour(a) - GlanceColour(b));
    d += 0.4f * glm::length(a.shorts - b.shorts);
    d += 0.15f * glm::length(a.socks - b.socks);
    // Different patterns add a fixed 0.25. Trim is compared only when both share a pattern that
    // shows it, so two Plain kits differing in trim alone score 0.
    if (a.pattern != b.pattern) {
        d += 0.25f;
    } else if (a.pattern != KitPattern::Plain) {
        d += 0.5f * glm::length(a.shirtTrim - b.shirtTrim);
    }
    return d;
}

std::shared_ptr<ImageData> Kits::Picture(const KitColors& kit) {
    return ImageOps::Share(PaintKit(kit));
}

void Kits::RegisterAll() {
    // Static, so the loaders can use it without capturing it and it is still there after
    // RegisterAll returns.
    static std::map<std::string, std::shared_ptr<ImageData>> cache;
    auto reg = [](const std::string& key, const KitColors& kit) {
        // Key and kit are captured by value because the loader may run after the arguments of reg
        // are gone.
        Resources::RegisterLazy<ImageData>("Uniforms/" + key, [key, kit] {
            // operator[] creates an empty slot on first use. The picture is painted only then, and
            // later loads of the same key share it.
            auto& slot = cache[key];
            if (!slot) slot = Picture(kit);
            return slot;
        });
    };
    for (int n = 1; n <= kCount; ++n) reg(std::to_string(n), Kit(n));
    // A flag name with no entry in TeamTable is still registered, painted in the colours of kit 1.
    for (const std::string& team : Flags::Names()) reg(team, TeamKit(team));
}

}  // namespace tl
