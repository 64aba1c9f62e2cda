// WorldMapArt: the continents as coarse outlines in longitude and latitude, projected flat
// (longitude across, latitude up) between 84 N and 62 S.
#include "content/WorldMapArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "content/ImageOps.h"
#include "platform/Resources.h"

namespace tl {
namespace {

// Turns hand-placed coastline rings, given in degrees, into one painted picture of the world, and
// answers where a region's badge goes and which colour the region has. Painting takes two passes.
// The first projects each ring to pixels and keeps, for every pixel, the smallest signed distance
// to a coast and the region it belongs to. The second colours water, land and coastline from those
// two grids alone, then lays ice along the bottom. Badge spots use the same projection as the
// outlines, so the two stay aligned when the latitude limits change.
constexpr float kTopLatitude = 84.0f;
// The frame spans 146 degrees of latitude. The outlines reach from 83.5 down to -54, so they all
// fit; tighter limits would push coast points off the picture.
constexpr float kBottomLatitude = -62.0f;
// Also the margin of the distance search in Paint, so widening the band widens the searched boxes
// with it.
constexpr float kShallows = 18.0f;  // pixels of lighter water off a coast

// One closed ring of coast. A region may own several, as mainland and islands do.
struct Land {
    // May also be kIce, which has no entry in kRegions and must be tested for before indexing.
    int region;  // index into kRegions
    // Degrees, longitude first, east and north positive. The first point is not repeated at the
    // end.
    std::vector<glm::vec2> lonLat;
};

// The badge position is in degrees like the outlines, and the colour is a hex number that goes
// through ImageOps::Hex.
struct Region {
    std::string_view key;
    glm::vec2 badgeLonLat;
    uint32_t color;
};

// The order matters: Lands() refers to these entries by position, so moving or inserting one means
// renumbering the outlines.
constexpr Region kRegions[] = {
    {"America", {-88.0f, 16.0f}, 0x5cae4f},
    {"Africa", {20.0f, 4.0f}, 0xe0a84a},
    {"Oceania", {134.0f, -24.0f}, 0x3dbfa8},
    {"Asia", {96.0f, 46.0f}, 0xe07553},
    {"Europe", {16.0f, 53.0f}, 0x7b97e0},
};
// One past the last index of kRegions. A sixth region would take this number and be painted as
// ice, so raise it when adding one.
constexpr int kIce = 5;  // Greenland and the far south: not a region

// Built on the first call and kept. Europe and Asia repeat the same points along their common
// border, from (60, 69) down to (29, 41), so no strip of water opens between them; move such a
// point in both rings.
const std::vector<Land>& Lands() {
    static const std::vector<Land> lands = {
        // North and Central America.
        {0, {{-168, 66}, {-162, 70}, {-156, 71}, {-140, 70}, {-128, 70}, {-115, 68}, {-95, 72},
             {-82, 73}, {-80, 66}, {-90, 64}, {-94, 59}, {-85, 55}, {-80, 52}, {-78, 58},
             {-72, 61}, {-65, 60}, {-60, 55}, {-56, 52}, {-60, 47}, {-66, 44}, {-70, 42},
             {-74, 40}, {-76, 35}, {-81, 31}, {-80, 26}, {-82, 27}, {-85, 30}, {-90, 29.5f},
             {-95, 29}, {-97, 26}, {-97, 22}, {-95, 19}, {-91, 19}, {-87, 21}, {-88, 16},
             {-84, 15}, {-83, 11}, {-79, 9}, {-77, 8}, {-80, 7.5f}, {-83, 8.5f}, {-86, 12},
             {-91, 14}, {-95, 16}, {-100, 17}, {-105, 20}, {-106, 23}, {-110, 27}, {-112, 29},
             {-114, 31}, {-112, 26}, {-110, 23}, {-112, 24}, {-115, 28}, {-117, 32},
             {-120, 34}, {-123, 38}, {-124, 42}, {-124, 47}, {-127, 50}, {-131, 54},
             {-135, 57}, {-140, 60}, {-147, 61}, {-152, 59}, {-158, 57}, {-164, 55},
             {-158, 59}, {-162, 60}, {-166, 62}, {-164, 64}}},
        // South America.
        {0, {{-80, 9}, {-77, 8}, {-72, 12}, {-67, 11}, {-62, 10.5f}, {-58, 7}, {-52, 5},
             {-50, 0}, {-44, -2}, {-38, -4}, {-35, -6}, {-35, -9}, {-39, -14}, {-39, -18},
             {-41, -22}, {-45, -24}, {-48, -26}, {-49, -29}, {-53, -34}, {-57, -36},
             {-57, -38}, {-62, -39}, {-65, -41}, {-64, -43}, {-67, -46}, {-66, -48},
             {-69, -51}, {-68, -54}, {-72, -54}, {-75, -50}, {-74, -44}, {-73, -38},
             {-71, -30}, {-70, -20}, {-71, -17}, {-76, -14}, {-79, -8}, {-81, -5}, {-80, -1},
             {-80, 2}, {-78, 4}, {-77, 7}}},
        // Cuba and Hispaniola.
        {0, {{-85, 22}, {-80, 23.2f}, {-74, 20}, {-77, 19.8f}, {-81, 21.6f}}},
        {0, {{-74.5f, 19.8f}, {-69, 19.8f}, {-68.5f, 18.4f}, {-74, 18.2f}}},
        // Greenland.
        {kIce, {{-73, 78}, {-60, 82}, {-35, 83.5f}, {-20, 81}, {-20, 75}, {-22, 70}, {-32, 68},
                {-40, 65}, {-44, 60}, {-50, 62}, {-54, 67}, {-57, 72}, {-66, 76}}},
        // Africa and Madagascar.
        {1, {{-17, 21}, {-16, 25}, {-13, 28}, {-10, 30}, {-9, 33}, {-6, 36}, {-2, 35.5f},
             {3, 37}, {10, 37}, {11, 34}, {15, 32}, {20, 31}, {25, 32}, {30, 31}, {33, 31},
             {35, 28}, {38, 22}, {40, 16}, {43, 12}, {51, 12}, {48, 8}, {43, 3}, {40, -2},
             {39, -7}, {40, -11}, {41, -15}, {35, -20}, {35, -24}, {33, -27}, {30, -31},
             {26, -34}, {20, -35}, {18, -32}, {16, -28}, {14, -22}, {12, -17}, {13, -11},
             {12, -5}, {9, -1}, {9, 4}, {6, 4.5f}, {2, 6}, {-3, 5}, {-8, 4.5f}, {-12, 7},
             {-15, 11}, {-17, 14}, {-17, 17}}},
        {1, {{44, -25}, {47, -25}, {50, -15}, {49, -12}, {44, -17}}},
        // Europe, Britain, Ireland, Iceland.
        {4, {{-10, 36}, {-9, 39}, {-9, 43}, {-2, 43.5f}, {-1, 46}, {-4, 48}, {2, 51}, {5, 53},
             {8, 54}, {8, 57}, {10, 57.5f}, {11, 55}, {14, 54}, {20, 54.5f}, {21, 57},
             {24, 59.5f}, {29, 60}, {23, 61}, {21, 63.5f}, {25, 65.5f}, {22, 66}, {17, 62},
             {19, 60}, {17, 57}, {13, 56}, {11, 59}, {5, 58}, {5, 62}, {10, 64}, {14, 67},
             {20, 70}, {28, 71}, {35, 69.5f}, {41, 67.5f}, {45, 68}, {55, 69}, {60, 69},
             {60, 55}, {55, 50}, {50, 47}, {47, 42}, {42, 41.5f}, {36, 41}, {29, 41},
             {26, 40.5f}, {24, 38}, {22, 37}, {20, 40}, {19, 42}, {14, 45}, {12, 44},
             {16, 41}, {18, 40}, {15, 38}, {12, 42}, {9, 44}, {6, 43}, {3, 43}, {0, 39},
             {-2, 37}, {-5, 36}}},
        {4, {{-5, 50}, {1, 51}, {2, 53}, {0, 54}, {-2, 56}, {-2, 58.6f}, {-5, 58.6f}, {-6, 56},
             {-3, 54.5f}, {-5, 52}}},
        {4, {{-10, 52}, {-6, 52}, {-6, 55}, {-8, 55.3f}, {-10, 54}}},
        {4, {{-24, 65}, {-22, 66.4f}, {-16, 66.5f}, {-13, 65}, {-18, 63.4f}, {-22, 63.8f}}},
        // Asia, Japan, the Philippines, Sri Lanka.
        {3, {{60, 69}, {68, 72}, {80, 73}, {90, 76}, {105, 78}, {113, 74}, {130, 72}, {140, 72},
             {150, 71}, {160, 70}, {170, 70}, {180, 68}, {180, 65}, {173, 62}, {165, 60},
             {160, 55}, {156, 51}, {160, 58}, {155, 59}, {142, 59}, {136, 55}, {141, 52},
             {140, 47}, {135, 43}, {130, 42}, {129, 35}, {126, 35}, {126, 38}, {125, 40},
             {121, 39}, {122, 37}, {119, 35}, {121, 31}, {122, 28}, {117, 23}, {110, 21},
             {108, 18}, {106, 20}, {106, 17}, {109, 12}, {105, 8.5f}, {103, 10.5f}, {100, 13},
             {99, 10}, {101, 6}, {104, 1.3f}, {101, 2.5f}, {98, 8}, {98, 16}, {94, 16},
             {92, 22}, {88, 21.5f}, {86, 20}, {80, 15}, {80, 10}, {77, 8}, {73, 16}, {72, 21},
             {68, 23}, {62, 25}, {57, 25.5f}, {56, 27}, {52, 28}, {50, 30}, {48, 29}, {50, 26},
             {51, 24}, {56, 26}, {59, 22}, {55, 17}, {52, 16}, {45, 13}, {43, 13}, {39, 21},
             {35, 28}, {34, 31}, {36, 36}, {30, 36.5f}, {27, 37}, {26, 40}, {29, 41}, {36, 41},
             {42, 41.5f}, {47, 42}, {50, 47}, {55, 50}, {60, 55}}},
        {3, {{130, 31}, {131, 34}, {135, 35}, {140, 41}, {141, 45}, {145, 44}, {142, 40},
             {140, 35}, {137, 34}, {133, 33}}},
        {3, {{120, 18}, {122, 18.5f}, {122, 14}, {124, 12}, {126, 7}, {125, 6}, {122, 7},
             {123, 10}, {120, 14}}},
        {3, {{80, 9.8f}, {82, 7.5f}, {81.5f, 6}, {80, 6.2f}}},
        // Oceania: the islands of Indonesia, New Guinea, Australia, New Zealand, Fiji.
        {2, {{95, 5.5f}, {98, 4}, {104, -2}, {106, -6}, {102, -4}, {96, 2}}},
        {2, {{109, 2}, {111, 1.5f}, {115, 5}, {117, 7}, {119, 5}, {118, 1}, {116, -4},
             {111, -3}, {109, -1}}},
        {2, {{105, -6}, {114, -7}, {114, -8.5f}, {106, -7.5f}}},
        {2, {{119, -5}, {120, 1}, {124, 1.5f}, {121, -1}, {123, -5}, {121, -3}}},
        {2, {{131, -1}, {135, -3}, {141, -2.5f}, {146, -5}, {150, -10}, {147, -10}, {143, -9},
             {141, -9}, {138, -8}, {135, -4.5f}, {132, -2.5f}}},
        {2, {{114, -22}, {114, -26}, {115, -34}, {118, -35}, {124, -33.5f}, {129, -31.5f},
             {132, -32}, {135, -35}, {138, -35.5f}, {140, -38}, {144, -38.5f}, {147, -38.5f},
             {150, -37}, {153, -32}, {153, -25}, {150, -22}, {146, -19}, {145, -15}, {143, -11},
             {142, -11}, {141, -16}, {139, -17}, {136, -15}, {137, -12}, {133, -11.5f},
             {130, -13}, {127, -14}, {125, -15}, {122, -18}, {120, -20}}},
        {2, {{145, -41}, {148, -41}, {148, -43}, {146, -43.5f}}},
        {2, {{173, -35}, {175, -36.5f}, {178, -37.5f}, {176, -39.5f}, {175, -41.5f},
             {174, -39.5f}, {174, -37}}},
        {2, {{172, -41}, {174, -41.5f}, {172, -44}, {169, -46.5f}, {166, -46}, {168, -44}}},
        {2, {{177, -17}, {179, -16.2f}, {179.8f, -17.6f}, {177.6f, -18.4f}}},
    };
    return lands;
}

// Both axes are linear, with y growing downwards: latitude 84 lands on row 0 and -62 on kHeight.
// Longitude 0, latitude 11 gives u = 180/360 and v = 73/146, the exact centre.
glm::vec2 Project(glm::vec2 lonLat) {
    const float u = (lonLat.x + 180.0f) / 360.0f;
    const float v = (kTopLatitude - lonLat.y) / (kTopLatitude - kBottomLatitude);
    return {u * WorldMapArt::kWidth, v * WorldMapArt::kHeight};
}

// Exact, case-sensitive match; -1 when the name is not in the table, which both callers check
// before indexing.
int RegionIndex(std::string_view region) {
    for (int i = 0; i < static_cast<int>(std::size(kRegions)); ++i) {
        if (kRegions[i].key == region) return i;
    }
    return -1;
}

}  // namespace

// Fractions of the picture's width and height, measured from the top left, so they hold at any
// drawn size. Africa's badge at (20, 4) gives 200/360 = 0.556 and 80/146 = 0.548. An unknown name
// gets the centre.
glm::vec2 WorldMapArt::RegionSpot(std::string_view region) {
    const int i = RegionIndex(region);
    if (i < 0) return {0.5f, 0.5f};
    const glm::vec2 p = Project(kRegions[i].badgeLonLat);
    return {p.x / kWidth, p.y / kHeight};
}

// An unknown name gets a neutral grey instead of failing.
glm::vec4 WorldMapArt::RegionColor(std::string_view region) {
    const int i = RegionIndex(region);
    return i < 0 ? ImageOps::Hex(0x9aa3ad) : ImageOps::Hex(kRegions[i].color);
}

// Paints afresh on each call and keeps nothing, at a cost of every pixel in a ring's box times the
// ring's points.
std::shared_ptr<ImageData> WorldMapArt::Paint() {
    const int w = kWidth;
    const int h = kHeight;
    // Signed distance to the nearest coast (negative on land) and whose land it is.
    std::vector<float> dist(static_cast<size_t>(w) * h, std::numeric_limits<float>::max());
    // -1 means open water. An entry is set exactly when the final distance is below 0.5, because a
    // smaller distance found later overwrites both grids together.
    std::vector<int8_t> owner(static_cast<size_t>(w) * h, -1);
    for (const Land& land : Lands()) {
        std::vector<glm::vec2> pts;
        pts.reserve(land.lonLat.size());
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (glm::vec2 ll : land.lonLat) {
            pts.push_back(Project(ll));
            lo = glm::min(lo, pts.back());
            hi = glm::max(hi, pts.back());
        }
        // Only the ring's bounding box plus the shallows is searched. Pixels left out keep a huge
        // distance or one from another ring, which is harmless since nothing below reacts to a
        // coast more than kShallows away. The extra 1 and 2 make up for truncation, and the upper
        // ends are exclusive: hi.x = 100.4 gives x1 = 120, so column 119 is the last.
        const int x0 = std::max(0, static_cast<int>(lo.x - kShallows) - 1);
        const int y0 = std::max(0, static_cast<int>(lo.y - kShallows) - 1);
        const int x1 = std::min(w, static_cast<int>(hi.x + kShallows) + 2);
        const int y1 = std::min(h, static_cast<int>(hi.y + kShallows) + 2);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                // Measured from the pixel's centre, hence the half.
                const float d = ImageOps::SdPolygon(glm::vec2(x + 0.5f, y + 0.5f), pts);
                // The smallest value wins, which merges overlapping rings into one landmass. On a
                // tie the earlier ring in Lands() keeps the pixel.
                if (d < dist[i]) {
                    dist[i] = d;
                    // The limit is half a pixel out to sea, not 0, because the coverage blend
                    // below still needs a land colour for those edge pixels.
                    if (d < 0.5f) owner[i] = static_cast<int8_t>(land.region);
                }
            }
        }
    }

    ImageData img = ImageOps::Blank(w, h);
    const glm::vec4 deep = ImageOps::Hex(0x0b2f5c);
    const glm::vec4 mid = ImageOps::Hex(0x14508a);
    const glm::vec4 shallow = ImageOps::Hex(0x4fa3d1);
    const glm::vec4 coast = ImageOps::Hex(0x1c2a22);
    const glm::vec4 ice = ImageOps::Hex(0xe8f1f6);
    for (int y = 0; y < h; ++y) {
        const float fy = static_cast<float>(y) / h;
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const float d = dist[i];
            // Water: brighter in the middle latitudes, a slow swell of noise, the grid.
            const float swell = ImageOps::FractalNoise(x / 90.0f, y / 90.0f, 64, 3, 17u);
            // The water is brightest at 0.45 of the height, about 18 degrees north, and deepens
            // towards both edges.
            glm::vec4 c = ImageOps::Mix(mid, deep, std::fabs(fy - 0.45f) * 1.6f + swell * 0.25f);
            // Twelve columns make a line every 30 degrees of longitude; the six rows below are
            // about 24 degrees apart. The integer spacing needs a picture at least 12 wide and 6
            // high, or the remainder would divide by zero.
            const bool meridian = x % (w / 12) == 0;
            const bool parallel = y % (h / 6) == 0;
            if (meridian || parallel) c = ImageOps::Mix(c, shallow, 0.18f);
            if (d > 0.0f && d < kShallows) {
                // Squared so the light water fades quickly: a blend of 0.55 at the coast, but only
                // 0.14 at 9 pixels out.
                const float t = 1.0f - d / kShallows;
                c = ImageOps::Mix(c, shallow, 0.55f * t * t);
            }
            // Land: the region's colour, lit from the north-west, darker inland and a
            // little darker towards the coast, with the coastline on top.
            if (d < 0.5f && owner[i] >= 0) {
                const int r = owner[i];
                // Ice has to be picked out first, since kIce lies past the end of kRegions.
                glm::vec4 land = r == kIce ? ice : ImageOps::Hex(kRegions[r].color);
                const float grain = ImageOps::FractalNoise(x / 24.0f, y / 24.0f, 64, 4, 101u);
                land = ImageOps::Shade(land, 0.82f + 0.3f * grain);
                // 0 at the coast and 1 from 10 pixels inland, so the factor below climbs from 0.9
                // to 1.0; 5 pixels in, it is 0.95.
                const float inland = std::clamp(-d / 10.0f, 0.0f, 1.0f);
                land = ImageOps::Shade(land, 0.9f + 0.1f * inland);
                // Smooths the edge over one pixel: full land at d = -0.5, half at 0, none at 0.5.
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                c = ImageOps::Mix(c, land, coverage);
            }
            // Drawn after the land so that it covers both sides of the edge, strongest at d = 0
            // and gone at 1.3 pixels. The distance is also near 0 where two rings share a border,
            // so Europe and Asia get a line between them.
            if (std::fabs(d) < 1.3f) c = ImageOps::Mix(c, coast, 0.75f * (1.0f - std::fabs(d) / 1.3f));
            // The blends above mix all four channels, so opacity is set outright at the end.
            c.w = 1.0f;
            ImageOps::Set(img, x, y, c);
        }
    }
    // The far south under ice.
    std::vector<glm::vec2> south;
    // The ice edge, left to right, a point every 20 pixels. The two waves add up to at most 11
    // pixels, keeping the edge between 27 and 5 pixels above the bottom.
    for (int x = 0; x <= w; x += 20) {
        south.emplace_back(static_cast<float>(x), h - 16.0f - 7.0f * std::sin(x * 0.021f) -
                                                      4.0f * std::sin(x * 0.057f));
    }
    // The ring closes through two corners 2 pixels below the picture, right one first to keep it
    // from crossing itself, so the ice reaches past the last row.
    south.emplace_back(static_cast<float>(w), static_cast<float>(h) + 2.0f);
    south.emplace_back(0.0f, static_cast<float>(h) + 2.0f);
    ImageOps::FillPolygon(img, south, ice);
    // Comes after the ice so that the darkening covers it too.
    ImageOps::Vignette(img, 0.35f);
    return ImageOps::Share(std::move(img));
}

// Hands over the painter and not a finished picture, so this call itself does no painting.
void WorldMapArt::Register() {
    Resources::RegisterLazy<ImageData>(kSprite, [] { return Paint(); });
}

}  // namespace tl
