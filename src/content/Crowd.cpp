// Crowd: seats taken, colours chosen and bodies boxed, all from hashes of the seat's place.
#include "content/Crowd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <string>

#include "content/ImageOps.h"
#include "content/MeshBuilder.h"
#include "content/PitchGeometry.h"
#include "platform/GameObject.h"
#include "platform/GraphicsQuality.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"

namespace tl {

namespace {

using G = PitchGeometry;
using V3 = glm::vec3;
using V4 = glm::vec4;

// Turns the seat rows of a stadium into meshes of box-shaped spectators and paints a small looping
// crowd picture. One seat walk feeds both Count and Build, and a hash of row number, seat number
// and this seed settles whether a seat is taken and how its occupant looks, so equal inputs give
// equal crowds. Build sorts spectators into four quarter meshes; Create cuts those into sections,
// keeps the result in a small cache and hangs one child object per section under a root. The
// painted pictures are independent of the seats and are cached on first use.
constexpr uint32_t kSeed = 0xc20dd;

// One taken seat as handed from the walk to the callbacks. The hash is the sole source of variety
// for its occupant: shirt, skin, pose, width and sideways shift are cut from its bits, so changing
// which bits one choice reads reshuffles that choice for the whole crowd.
struct Seat {
    V3 at;
    // Unit vector pointing away from the pitch; Spectator negates it to get the facing direction.
    V3 outward;
    uint32_t hash;
};

// Walks each row at its seat spacing, calling fn for every taken seat.
template <typename Fn>
void ForEachTakenSeat(const std::vector<SeatRow>& rows, float density, Fn&& fn) {
    // A row needs a spacing above zero, or the walk along a segment would not advance, and an
    // outward vector for each of its points.
    for (size_t r = 0; r < rows.size(); ++r) {
        const SeatRow& row = rows[r];
        int seatIndex = 0;
        // Distance from the start of the current segment to the next seat. It is carried over the
        // joints so that seats stay evenly spaced round a bend instead of restarting at each
        // point.
        float carry = row.spacing * 0.5f;
        // Written as i + 1 < size because size() - 1 would wrap round to a huge number for a row
        // without points.
        for (size_t i = 0; i + 1 < row.points.size(); ++i) {
            const V3 a = row.points[i], b = row.points[i + 1];
            const float len = glm::length(b - a);
            for (float d = carry; d < len; d += row.spacing) {
                const float t = d / len;
                // The index advances for empty seats too, so a seat keeps its hash whatever the
                // density, and raising the density adds people without moving those already there.
                const uint32_t h = ImageOps::Hash(static_cast<int>(r), seatIndex++, kSeed);
                // Empty seats gather in small clumps rather than as salt and pepper.
                const float clump =
                    ImageOps::ValueNoise(seatIndex * 0.15f, r * 0.4f, 1 << 16, kSeed);
                // The top 24 bits of the hash give a fraction below 1, weighted 0.6 against 0.4
                // for the clump. With a fraction of 0.5 and a clump of 0.9 the sum is 0.3 + 0.36 =
                // 0.66, which leaves the seat empty at density 0.6 and fills it at 0.7.
                const float take = (h >> 8) / 16777216.0f * 0.6f + clump * 0.4f;
                if (take > density) continue;
                const V3 o = glm::normalize(glm::mix(row.outward[i], row.outward[i + 1], t));
                fn(Seat{glm::mix(a, b, t), o, h});
            }
            // With spacing 0.5, carry 0.25 and a segment of 1.2, seats fall at 0.25 and 0.75 and
            // the next would be at 1.25. fmod(-0.95, 0.5) is -0.45, and adding the spacing gives
            // 0.05, the distance into the next segment. A segment shorter than carry places no
            // seat and just reduces carry.
            carry = std::fmod(carry - len, row.spacing);
            if (carry < 0.0f) carry += row.spacing;
        }
    }
}

// Offsets from the pitch centre are scaled by half the pitch size plus a margin, so the borders
// between quarters run along the diagonals of that larger rectangle, not at 45 degrees. The larger
// scaled offset wins: dx 0.9 with dz -1.1 gives 3, the -z end. Ties go to the sides. The numbers
// must keep the order given at kQuarters.
int QuarterOf(const V3& p) {
    const float dx = (p.x - G::kCentreX) / (G::kWidth * 0.5f + 11.0f);
    const float dz = (p.z - G::kCentreZ) / (G::kLength * 0.5f + 12.0f);
    if (std::abs(dx) >= std::abs(dz)) return dx >= 0.0f ? 0 : 2;
    return dz >= 0.0f ? 1 : 3;
}

// Scales brightness by 0.82 to 1.12 from one byte of the hash. The clamp is needed because a pale
// shirt can overshoot: 0.92 * 1.12 is about 1.03.
V3 Jitter(const V3& c, uint32_t h) {
    const float f = 0.82f + 0.3f * ((h >> 4) & 0xff) / 255.0f;
    return glm::clamp(c * f, V3(0.0f), V3(1.0f));
}

V3 ShirtFor(const Seat& s, const KitColors& home, const KitColors& away) {
    // Home fans behind the +z goal, visitors behind the -z goal, a mix along the sides.
    const int q = QuarterOf(s.at);
    float homeShare = 0.55f;
    if (q == 1) homeShare = 0.92f;
    if (q == 3) homeShare = 0.08f;
    const float pick = ((s.hash >> 12) & 0xffff) / 65535.0f;
    const float neutral = ((s.hash >> 20) & 0xff) / 255.0f;
    static const V3 kNeutrals[] = {
        {0.92f, 0.92f, 0.9f},  {0.12f, 0.12f, 0.14f}, {0.45f, 0.46f, 0.5f}, {0.16f, 0.22f, 0.4f},
        {0.55f, 0.18f, 0.16f}, {0.72f, 0.64f, 0.5f},  {0.3f, 0.42f, 0.6f},  {0.25f, 0.32f, 0.22f}};
    // Bytes 0 to 76 of 0 to 255 come out below 0.3. The top four hash bits pick the colour, and
    // their 16 values fall evenly on the 8 entries.
    if (neutral < 0.3f) return Jitter(kNeutrals[(s.hash >> 28) % 8], s.hash);
    const KitColors& kit = pick < homeShare ? home : away;
    // Three hash bits must be zero, one pattern in eight, for the trim colour to replace the main
    // shirt colour.
    const bool trim = ((s.hash >> 6) & 7) == 0;
    return Jitter(trim ? kit.shirtTrim : kit.shirt, s.hash);
}

V3 SkinFor(uint32_t h) {
    static const V3 kSkins[] = {{0.93f, 0.76f, 0.62f}, {0.85f, 0.65f, 0.5f},  {0.72f, 0.52f, 0.38f},
                                {0.55f, 0.38f, 0.26f}, {0.38f, 0.25f, 0.17f}, {0.96f, 0.82f, 0.7f}};
    return kSkins[(h >> 3) % 6];
}

// A box with only the faces a pitch-side eye can see: front, top and (for the bigger
// boxes) the two sides.
void Body(MeshBuilder& mb, const V3& base, const V3& fwd, const V3& side, float w, float d,
          float h0, float h1, bool sides = true) {
    // The half extents f and s put base at the centre of the footprint, while h0 and h1 are
    // heights above base. fwd and side must be unit length and at right angles for w and d to
    // hold. There is no back or bottom face, so a body is open when seen from behind.
    const V3 up(0, 1, 0);
    const V3 f = fwd * (d * 0.5f), s = side * (w * 0.5f);
    const V3 b = base + up * h0, t = base + up * h1;
    mb.Quad(b + f - s, b + f + s, t + f + s, t + f - s, fwd);  // front
    mb.Quad(t + f - s, t + f + s, t - f + s, t - f - s, up);   // top
    if (!sides) return;
    mb.Quad(b - f + s, b + f + s, t + f + s, t - f + s, side);
    mb.Quad(b - f - s, b + f - s, t + f - s, t - f - s, -side);
}

void Spectator(MeshBuilder& mb, const Seat& s, const V3& shirt, bool sides) {
    const V3 fwd = -s.outward;  // towards the pitch
    // Needs a facing direction that is not vertical; otherwise the cross product is zero and
    // cannot be normalised.
    const V3 side = glm::normalize(glm::cross(V3(0, 1, 0), fwd));
    const uint32_t h = s.hash;
    const bool standing = ((h >> 16) & 7) == 0;
    const float lift = standing ? 0.32f : 0.0f;
    const float width = 0.38f + 0.1f * ((h >> 9) & 7) / 7.0f;
    // Moves the body slightly forward and up to 0.04 to either side, so that rows do not look
    // ruled.
    const V3 at = s.at + fwd * 0.05f + side * (((h >> 13) & 7) / 7.0f - 0.5f) * 0.08f;
    // The builder's colour is state that applies to the boxes that follow, hence it is set again
    // before the head and again before the arms.
    mb.color = V4(shirt, 1.0f);
    Body(mb, at, fwd, side, width, 0.26f, 0.36f + lift, 0.92f + lift, sides);
    mb.color = V4(SkinFor(h), 1.0f);
    Body(mb, at + fwd * 0.02f, fwd, side, 0.19f, 0.2f, 0.95f + lift, 1.18f + lift, false);
    // Two further hash bits must be zero, so one in four of the standing patterns raises its arms.
    if (standing && ((h >> 19) & 3) == 0) {
        // Arms up for the ones on their feet and singing.
        mb.color = V4(shirt, 1.0f);
        Body(mb, at + side * (width * 0.5f), fwd, side, 0.1f, 0.1f, 0.9f + lift, 1.45f + lift,
             false);
        Body(mb, at - side * (width * 0.5f), fwd, side, 0.1f, 0.1f, 0.9f + lift, 1.45f + lift,
             false);
    }
}

// One finished crowd together with everything that decided its shape and colours; Create compares
// the first four fields to find it again.
struct CacheEntry {
    // Compared by address, not by content, so one vector must keep the same seats for as long as
    // its entry may be matched.
    const std::vector<SeatRow>* rows;
    float density;
    bool sides;
    std::array<float, 12> colours;
    std::vector<std::shared_ptr<const MeshData>> meshes;  // sections, see Sections
};

// A quarter cut into pieces along its stand, each a few tens of metres long, so the
// renderer can leave out the pieces behind and beside the camera (a quarter's bounding
// sphere nearly always touches the view). Triangles go by their centre; a spectator cut
// in two draws the same.
constexpr int kSectionsPerQuarter = 4;

// Copies a quarter's triangles into up to four meshes by position along the stand. Vertices are
// renumbered for each piece, and those shared across a cut are copied into both pieces. Pieces
// without triangles are dropped, so an empty quarter yields an empty list and a piece's place in
// the list does not tell where it lies.
std::vector<std::shared_ptr<const MeshData>> Sections(const MeshData& quarter, int q) {
    std::array<MeshData, kSectionsPerQuarter> parts;
    // For each piece, maps a vertex number of the quarter to its number in the piece, with -1 for
    // one not copied yet.
    std::array<std::vector<int>, kSectionsPerQuarter> remap;
    for (auto& r : remap) r.assign(quarter.positions.size(), -1);
    const bool alongZ = q == 0 || q == 2;  // the side stands run along z
    float lo = 1e9f, hi = -1e9f;
    for (const V3& p : quarter.positions) {
        lo = std::min(lo, alongZ ? p.z : p.x);
        hi = std::max(hi, alongZ ? p.z : p.x);
    }
    // The floor avoids dividing by zero when the quarter has no extent along the stand.
    const float span = std::max(hi - lo, 1e-3f);
    for (size_t t = 0; t + 2 < quarter.indices.size(); t += 3) {
        V3 c(0.0f);
        for (int k = 0; k < 3; ++k) c += quarter.positions[quarter.indices[t + k]] / 3.0f;
        // With lo -40 and hi 40, a centre at 10 gives 50 / 80 * 4 = 2.5 and so piece 2. A centre
        // right at hi would give 4, which the clamp brings back to 3.
        const int s = std::clamp(
            static_cast<int>(((alongZ ? c.z : c.x) - lo) / span * kSectionsPerQuarter), 0,
            kSectionsPerQuarter - 1);
        MeshData& m = parts[s];
        for (int k = 0; k < 3; ++k) {
            const uint32_t i = quarter.indices[t + k];
            int& to = remap[s][i];
            if (to < 0) {
                to = static_cast<int>(m.positions.size());
                m.positions.push_back(quarter.positions[i]);
                if (!quarter.normals.empty()) m.normals.push_back(quarter.normals[i]);
                if (!quarter.uvs.empty()) m.uvs.push_back(quarter.uvs[i]);
                if (!quarter.colors.empty()) m.colors.push_back(quarter.colors[i]);
            }
            m.indices.push_back(static_cast<uint32_t>(to));
        }
    }
    std::vector<std::shared_ptr<const MeshData>> out;
    for (MeshData& m : parts) {
        if (!m.indices.empty()) out.push_back(std::make_shared<const MeshData>(std::move(m)));
    }
    return out;
}

// Holds the kit colours that ShirtFor reads. If it comes to read another colour, that one must
// join this key, or Create would hand back a crowd in old colours.
std::array<float, 12> Key(const KitColors& home, const KitColors& away) {
    return {home.shirt.x,     home.shirt.y,     home.shirt.z,     home.shirtTrim.x,
            home.shirtTrim.y, home.shirtTrim.z, away.shirt.x,     away.shirt.y,
            away.shirt.z,     away.shirtTrim.x, away.shirtTrim.y, away.shirtTrim.z};
}

// One cell of painted crowd: three rows of fans, arms going up and down with the phase.
void PaintCrowdCell(ImageData& img, int ox, int oy, int size, float phase) {
    using V2 = glm::vec2;
    static const uint32_t kShirts[] = {0xd21f26, 0x1f4fbf, 0xf4f4f2, 0xf5d000,
                                       0x1c8c3c, 0x151515, 0xf07a12, 0x78b8e8};
    // Positions below are laid out for a 128 pixel cell; s stretches them, so Frame's 256 pixel
    // cell uses 2.
    const float s = size / 128.0f;
    // Figures in the lowest row can reach 120 + 14 = 134 and so run into the cell below. Since the
    // sheet is painted in reading order, this fill wipes that before the lower cell is drawn.
    ImageOps::FillRect(img, ox, oy, ox + size, oy + size, ImageOps::Hex(0x2a2f38));
    // Upper rows come first, so the rows nearer the viewer cover them.
    for (int row = 0; row < 3; ++row) {
        const float baseY = oy + (44.0f + row * 38.0f) * s;
        for (int i = 0; i < 6; ++i) {
            const uint32_t h = ImageOps::Hash(i, row, 0x5eed);
            const float x = ox + (12.0f + i * 21.0f + (row % 2) * 10.0f) * s;
            // Each fan's hash shifts the phase, so they do not jump in step. The phases 0 and 1
            // give the same pose, which lets the frames loop without a jerk.
            const float bob = std::sin((phase + (h & 0xff) / 255.0f) * 6.2831853f);
            const float y = baseY - std::max(0.0f, bob) * 4.0f * s;
            const glm::vec4 shirt = ImageOps::Hex(kShirts[h % 8]);
            const glm::vec4 skin(SkinFor(h >> 5), 1.0f);
            const float armUp = bob > 0.2f ? 1.0f : 0.0f;
            for (int side = -1; side <= 1; side += 2) {
                const V2 shoulder(x + side * 6.0f * s, y - 14.0f * s);
                const V2 hand = armUp > 0.0f ? shoulder + V2(side * 4.0f, -16.0f) * s
                                             : shoulder + V2(side * 5.0f, 10.0f) * s;
                // Arms go down before the torso, which then hides their inner ends.
                ImageOps::StrokeLine(img, shoulder, hand, 3.5f * s, shirt);
                ImageOps::FillCircle(img, hand, 2.2f * s, skin);
            }
            ImageOps::FillRoundedRect(img, x - 8.0f * s, y - 16.0f * s, x + 8.0f * s, y + 14.0f * s,
                                      5.0f * s, shirt);
            ImageOps::FillCircle(img, {x, y - 22.0f * s}, 6.0f * s, skin);
        }
    }
}

}  // namespace

// Sixteen phases on a 512 pixel square, painted once and shared by later callers. Frame 5 lands in
// column 1, row 1 with phase 5 / 16.
std::shared_ptr<ImageData> Crowd::SpriteSheet() {
    static std::shared_ptr<ImageData> cached;
    if (cached) return cached;
    constexpr int kCell = 128;
    ImageData img = ImageOps::Blank(kCell * kSheetTiles, kCell * kSheetTiles);
    for (int f = 0; f < kSheetTiles * kSheetTiles; ++f) {
        PaintCrowdCell(img, (f % kSheetTiles) * kCell, (f / kSheetTiles) * kCell, kCell,
                       static_cast<float>(f) / (kSheetTiles * kSheetTiles));
    }
    cached = ImageOps::Share(std::move(img));
    return cached;
}

std::shared_ptr<ImageData> Crowd::Frame(int index) {
    static std::array<std::shared_ptr<ImageData>, kSheetTiles> cache;
    // The second modulo handles negative numbers: -1 becomes 3, so a caller can count in either
    // direction without limit.
    index = ((index % kSheetTiles) + kSheetTiles) % kSheetTiles;
    if (cache[index]) return cache[index];
    ImageData img = ImageOps::Blank(256, 256);
    PaintCrowdCell(img, 0, 0, 256, static_cast<float>(index) / kSheetTiles);
    cache[index] = ImageOps::Share(std::move(img));
    return cache[index];
}

void Crowd::RegisterAll() {
    Resources::RegisterLazy<ImageData>("Crowd/sheet", [] { return SpriteSheet(); });
    for (int i = 0; i < kSheetTiles; ++i) {
        // Names count from 1 and frames from 0, so "Crowd/1" is Frame(0).
        Resources::RegisterLazy<ImageData>("Crowd/" + std::to_string(i + 1),
                                           [i] { return Frame(i); });
    }
}

int Crowd::Count(const std::vector<SeatRow>& rows, float density) {
    int n = 0;
    ForEachTakenSeat(rows, density, [&n](const Seat&) { ++n; });
    return n;
}

// Returns one entry per quarter, in quarter order and including quarters without spectators,
// because Create takes the position in the list as the quarter number.
std::vector<std::shared_ptr<const MeshData>> Crowd::Build(const std::vector<SeatRow>& rows,
                                                          float density, const KitColors& home,
                                                          const KitColors& away, bool sides) {
    std::array<MeshBuilder, kQuarters> builders;
    ForEachTakenSeat(rows, density, [&](const Seat& s) {
        Spectator(builders[QuarterOf(s.at)], s, ShirtFor(s, home, away), sides);
    });
    std::vector<std::shared_ptr<const MeshData>> out;
    for (MeshBuilder& b : builders) out.push_back(b.Build());
    return out;
}

GameObject* Crowd::Create(const std::vector<SeatRow>& rows, float density, const KitColors& home,
                          const KitColors& away, Transform* parent) {
    // Holds up to three crowds and drops the one built first, however recently it was used. A
    // deque keeps the pointer into its last entry valid after push_back.
    static std::deque<CacheEntry> cache;
    const auto key = Key(home, away);
    const std::vector<std::shared_ptr<const MeshData>>* meshes = nullptr;
    // The low graphics level leaves out the sides of the bodies: from the pitch they are
    // a sliver, and the crowd is most of a wide view's triangles.
    const bool sides = Graphics::Current().level != GraphicsPreset::LOW;
    // Entries are added on a miss, so a second match is not expected and the loop needs no early
    // exit.
    for (const CacheEntry& e : cache) {
        if (e.rows == &rows && e.density == density && e.sides == sides && e.colours == key)
            meshes = &e.meshes;
    }
    if (!meshes) {
        if (cache.size() >= 3) cache.pop_front();
        std::vector<std::shared_ptr<const MeshData>> sections;
        const auto quarters = Build(rows, density, home, away, sides);
        for (size_t q = 0; q < quarters.size(); ++q) {
            for (auto& m : Sections(*quarters[q], static_cast<int>(q))) sections.push_back(m);
        }
        cache.push_back({&rows, density, sides, key, std::move(sections)});
        meshes = &cache.back().meshes;
    }
    GameObject* root = GameObject::Create("Crowd", parent);
    // The number in the name counts sections over the whole crowd, not quarters.
    for (size_t q = 0; q < meshes->size(); ++q) {
        GameObject* part =
            GameObject::Create("CrowdSection" + std::to_string(q), &root->transform());
        auto* mr = part->AddComponent<MeshRenderer>();
        mr->mesh = (*meshes)[q];
        mr->material.castsShadow = false;  // thousands of tiny casters buy nothing at this size
    }
    return root;
}

}  // namespace tl
