// Stadium: stand profiles swept along the pitch's sides, roofs, floodlights, boards and the
// world outside, for each of the four stadiums.
#include "content/Stadium.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/Crowd.h"
#include "content/ImageOps.h"
#include "content/MeshBuilder.h"
#include "content/Pitch.h"
#include "content/PitchGeometry.h"
#include "platform/GameObject.h"
#include "platform/GraphicsQuality.h"
#include "platform/MeshRenderer.h"

namespace tl {

namespace {

// Turns a stadium number into meshes, textures and scene objects. A row of the style table gives a
// cross-section, which is swept along one closed path for the bowl or along a straight path for
// each separate stand; seat rows, roofs and end caps are derived from that same section and path,
// so they stay aligned. BuildVariant gathers the geometry into one builder per material, and
// Cached keeps the result for the life of the process. Stadium::Create hangs these shared meshes
// under a new root object, sets their materials and adds the crowd. Preview paints a small plan
// from the same styles without building any mesh.
constexpr float kPi = 3.14159265358979f;
using G = PitchGeometry;
using V2 = glm::vec2;
using V3 = glm::vec3;
using V4 = glm::vec4;

V4 Col(uint32_t hex) {
    return ImageOps::Hex(hex);
}

constexpr uint32_t kSnow = 0xf2f6fa;

// Towers and Poles are tested in BuildVariant and add their own masts. RoofLamps adds nothing by
// itself: the bowl branch hangs lamps from its roof without looking at this value, so giving it to
// a style with separate stands leaves that stadium without lamps.
enum class Lights { Towers, RoofLamps, Poles };

struct Tier {
    int rows = 0;
    float depth = 0.8f;  // tread depth
    float rise = 0.42f;  // per row
};

// Rows of the table are filled by position, so a field added in the middle shifts every value
// after it, and the run of colours would still compile. A new field is best put at the end with a
// default, as snowy is: the first three rows leave it out.
struct Style {
    const char* name;
    bool bowl;          // one continuous bowl, else four separate stands
    Tier lower, upper;  // upper.rows 0: a single tier
    bool endStands;     // stands behind the goals (else fences)
    bool endUpper;      // the end stands have the upper tier too
    bool sideRoofs, endRoofs;
    Lights lights;
    uint32_t seat, seatUpper, concrete, wall, fascia, roofTop, roofUnder, glass, ground;
    float density;
    bool buildings;
    bool snowy = false;  // lying snow: on the roofs and parapets, over the ground outside
};

// The index in this table is the variant number used everywhere else. Lighting switches on the
// same numbers, so reordering the rows would pair a stadium with another one's sky and sun.
const std::array<Style, Stadium::kCount>& Styles() {
    static const std::array<Style, Stadium::kCount> styles = {{
        {"OVAL STADIUM", true,     {16, 0.8f, 0.42f}, {13, 0.85f, 0.56f}, true,     true,
         true,           true,     Lights::RoofLamps, 0x1f4f9f,           0x2f6fbf, 0x9a9ca0,
         0xd8dade,       0x1b3f7a, 0xf2f5f8,          0xb8bcc4,           0x1c2530, 0x6b7480,
         0.85f,          false},
        {"PRO SOCCER STADIUM",
         false,
         {16, 0.8f, 0.42f},
         {12, 0.85f, 0.56f},
         true,
         false,
         true,
         false,
         Lights::Towers,
         0xb3232b,
         0xc8323a,
         0x8f9196,
         0x4a4e57,
         0xb3232b,
         0xb9bec6,
         0x9aa0a8,
         0x1a2028,
         0x55704a,
         0.9f,
         false},
        {"STREET STADIUM",
         false,
         {8, 0.75f, 0.40f},
         {0, 0.8f, 0.5f},
         false,
         false,
         false,
         false,
         Lights::Poles,
         0x8a8f96,
         0x8a8f96,
         0x7d7f82,
         0x6a6e74,
         0x3a6ea8,
         0x7a7f86,
         0x6f7378,
         0x22282e,
         0x4d5448,
         0.7f,
         true},
        {"PRO SOCCER STADIUM",
         false,
         {16, 0.8f, 0.42f},
         {12, 0.85f, 0.56f},
         true,
         true,
         true,
         true,
         Lights::Towers,
         0x1e6b4a,
         0x2a8a60,
         0x8f9196,
         0x3c4048,
         0xf0c030,
         0xe8ecf0,
         0x8d939b,
         0x141a22,
         0xb9c4d2,  // snow over everything outside, in the night
         0.6f,
         false,
         true},
    }};
    return styles;
}

// A number outside the table falls back to stadium 0, so callers may index with the result without
// a check of their own. Cached and Preview repeat the test because they index their own arrays.
const Style& StyleOf(int variant) {
    if (variant < 0 || variant >= Stadium::kCount) variant = 0;
    return Styles()[variant];
}

// ---- stand profile --------------------------------------------------------------------------

struct Profile {
    // The section is seen from the side: x runs outwards from the stand's front line and y up from
    // the ground. The last point closes no edge, so there is one more point than there are
    // colours.
    std::vector<V2> pts;
    std::vector<V4> colours;  // per edge
    std::vector<V2> seats;    // seat positions (on the tread, where a spectator sits)
    std::vector<V2> treads;   // per seat row: back edge x of the tread, tread height
    float backX = 0.0f;       // outer face of the back wall
    float topY = 0.0f;        // top of the back wall
};

// Walks a pen from the front line up and back over the rows, then down the outer wall. With lower
// rows {16, 0.8, 0.42} the lower tier ends at x = 0.9 + 12.8 = 13.7 and y = 1.1 + 6.72 = 7.82. The
// oval's upper tier then brings the parapet to backX 27.05 and topY 21.1, the figures its roof is
// placed from.
Profile MakeProfile(const Style& st, bool withUpper) {
    Profile p;
    const V4 concrete = Col(st.concrete), riser = ImageOps::Shade(Col(st.concrete), 0.8f);
    const V4 wall = Col(st.wall), fascia = Col(st.fascia), glass = Col(st.glass);
    // Snow settles on the flat concrete, not on the seats the crowd sits on.
    const V4 flat = st.snowy ? Col(kSnow) : concrete;
    const V4 parapetTop = st.snowy ? Col(kSnow) : wall;
    V2 at(0.0f, 0.0f);
    // Each call stores the point the edge starts from together with the edge's colour, then moves
    // on. The end of the last edge is therefore still missing when the walk is over, and the
    // push_back before the return supplies it.
    auto to = [&](V2 next, const V4& c) {
        p.pts.push_back(at);
        p.colours.push_back(c);
        at = next;
    };
    auto tier = [&](const Tier& t, const V4& seat) {
        for (int r = 0; r < t.rows; ++r) {
            // The riser comes before the tread, so once both are laid the pen stands at the
            // tread's back edge. Seats are measured back from there: on a 0.8 m tread the
            // spectator sits 0.44 m in front of the next riser.
            to({at.x, at.y + t.rise}, riser);
            to({at.x + t.depth, at.y}, seat);
            p.seats.push_back({at.x - t.depth * 0.55f, at.y});
            p.treads.push_back({at.x, at.y});
        }
    };
    to({0.0f, 1.1f}, wall);  // front wall
    to({0.9f, 1.1f}, flat);  // walkway
    tier(st.lower, ImageOps::Shade(Col(st.seat), 0.85f));
    // Both conditions count: the caller may ask for an upper tier that the style lacks. The street
    // stadium has 0 upper rows, so its side stands go straight from the lower tier to the parapet,
    // without boxes or balcony.
    if (withUpper && st.upper.rows > 0) {
        to({at.x, at.y + 0.4f}, riser);
        to({at.x + 0.8f, at.y}, flat);    // concourse
        to({at.x, at.y + 3.0f}, glass);   // hospitality boxes
        to({at.x + 0.3f, at.y}, fascia);  // balcony lip
        to({at.x, at.y + 1.0f}, fascia);  // balcony front
        to({at.x + 0.8f, at.y}, concrete);
        tier(st.upper, ImageOps::Shade(Col(st.seatUpper), 0.85f));
    }
    to({at.x, at.y + 1.6f}, wall);  // rear parapet
    to({at.x + 0.4f, at.y}, parapetTop);
    // Both values are taken before the outer wall drops to the ground, while the pen is at the top
    // of the wall. Taken after the next step, topY would be 0 and the roof would sit in the seats.
    p.backX = at.x;
    p.topY = at.y;
    to({at.x, 0.0f}, wall);  // outer wall down to the ground
    p.pts.push_back(at);
    return p;
}

// End caps for a stand with open ends: the region under the (x-monotone) profile, one slab
// per sloping or flat edge.
void CapEnds(MeshBuilder& mb, const Profile& pr, const std::vector<V3>& path, const Style& st) {
    // The path needs at least two points, since the outward direction of each end comes from its
    // neighbour: at the first point it runs from the second to the first, at the last point from
    // the one before it to the last.
    const std::vector<V3> sides = MeshBuilder::PathSides(path, false);
    const V3 up(0, 1, 0);
    mb.color = Col(st.wall);
    for (int end = 0; end < 2; ++end) {
        const size_t i = end == 0 ? 0 : path.size() - 1;
        const size_t j = end == 0 ? 1 : path.size() - 2;
        const V3 facing = glm::normalize(path[i] - path[j]);
        for (size_t e = 0; e + 1 < pr.pts.size(); ++e) {
            const V2 a = pr.pts[e], b = pr.pts[e + 1];
            // Risers and walls have no width along x and would give empty slabs, so only edges
            // that move outwards count. Each of those fills the area between itself and the
            // ground, and together they close the end without triangulating the whole outline.
            if (b.x - a.x < 1e-4f) continue;
            const V3 pa = path[i] + sides[i] * a.x, pb = path[i] + sides[i] * b.x;
            mb.Quad(pa, pb, pb + up * b.y, pa + up * a.y, facing);
        }
    }
}

// Sweeps a thin upright strip along each row, 7 cm thick and 45 cm high, starting 16 cm in front
// of the tread's back edge. One long strip per row stands for all its seats, which keeps the mesh
// small.
void SeatBacks(MeshBuilder& mb, const Profile& pr, const std::vector<V3>& path, bool closed,
               const V4& seat) {
    mb.color = seat;
    for (const V2& t : pr.treads) {
        const float x0 = t.x - 0.16f, x1 = t.x - 0.09f, y0 = t.y, y1 = t.y + 0.45f;
        mb.Sweep({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, path, closed, true);
    }
}

// Turns each seat position of the section into a line of points along the path, with the outward
// direction at every point, for Crowd::Create to fill. Rows are appended, so several stands can
// share one list.
void AddRows(std::vector<SeatRow>& rows, const Profile& pr, const std::vector<V3>& path,
             bool closed) {
    const std::vector<V3> sides = MeshBuilder::PathSides(path, closed);
    for (const V2& s : pr.seats) {
        SeatRow row;
        // A closed path gets its first point once more at the end, as otherwise the stretch from
        // the last point back to the first would have no seats. The bowl's 36 points give rows of
        // 37.
        const size_t n = path.size() + (closed ? 1 : 0);
        for (size_t k = 0; k < n; ++k) {
            const size_t i = k % path.size();
            row.points.push_back(path[i] + sides[i] * s.x + V3(0, s.y, 0));
            V3 o = sides[i];
            // Flattened and brought back to unit length, so the direction stays level and has
            // length 1 whatever length the side vector has at a bend.
            o.y = 0.0f;
            row.outward.push_back(glm::normalize(o));
        }
        rows.push_back(std::move(row));
    }
}

// A roof over a stand, sloping up towards the pitch, with a fascia at its front edge.
struct RoofShape {
    float frontX, frontY, backX, backY;
};

RoofShape RoofFor(const Profile& pr) {
    return {pr.backX * 0.22f + 1.5f, pr.topY + 6.0f, pr.backX + 0.6f, pr.topY + 3.5f};
}

// The section is a closed outline, so here there are as many colours as points, the last one for
// the edge back to the start. That differs from the stands, whose open outline has one colour
// fewer than points.
void Roof(MeshBuilder& mb, const RoofShape& r, const std::vector<V3>& path, bool closed,
          const Style& st) {
    const std::vector<V2> prof = {{r.frontX, r.frontY - 1.3f},
                                  {r.frontX, r.frontY + 0.3f},
                                  {r.backX, r.backY + 0.3f},
                                  {r.backX, r.backY - 0.3f},
                                  {r.frontX + 0.25f, r.frontY - 1.3f}};
    const std::vector<V4> cols = {Col(st.fascia), Col(st.roofTop), Col(st.wall), Col(st.roofUnder),
                                  Col(st.fascia)};
    mb.Sweep(prof, path, closed, true, &cols);
    if (st.snowy) {
        // A layer of snow on top, its lip showing over the fascia from the pitch.
        const std::vector<V2> cap = {{r.frontX - 0.06f, r.frontY + 0.3f},
                                     {r.frontX - 0.06f, r.frontY + 0.62f},
                                     {r.backX - 0.2f, r.backY + 0.58f},
                                     {r.backX - 0.2f, r.backY + 0.3f}};
        const std::vector<V4> white(cap.size(), Col(kSnow));
        mb.Sweep(cap, path, closed, true, &white);
    }
}

// Columns under the back of a roof, every `spacing` metres of path.
void RoofColumns(MeshBuilder& mb, const RoofShape& r, const Profile& pr,
                 const std::vector<V3>& path, bool closed, const Style& st, bool masts) {
    // The columns rise from the height of the parapet to the back of the roof, 3.5 m with the
    // sizes from RoofFor. With masts on, each one carries on 8 m above the roof and a thin stay
    // runs from its top to a point 3 m behind the roof's front edge.
    const std::vector<V3> sides = MeshBuilder::PathSides(path, closed);
    mb.color = Col(st.wall);
    const size_t segs = closed ? path.size() : path.size() - 1;
    constexpr float kSpacing = 12.0f;
    float nextAt = 0.0f, walked = 0.0f;
    for (size_t s = 0; s < segs; ++s) {
        const V3 a = path[s], b = path[(s + 1) % path.size()];
        const V3 sa = sides[s], sb = sides[(s + 1) % path.size()];
        const float len = glm::length(b - a);
        // Distances are counted along the whole path, not per segment, so the spacing carries on
        // evenly round corners made of short pieces. A 99 m side stand gets 9 columns, at 0, 12
        // and so on up to 96 m. The small tolerance keeps a column that falls exactly on the end
        // of the path, and the clamp below holds it on the segment.
        while (nextAt <= walked + len + 1e-3f) {
            const float t = len > 0.0f ? std::clamp((nextAt - walked) / len, 0.0f, 1.0f) : 0.0f;
            const V3 base = glm::mix(a, b, t);
            const V3 side = glm::mix(sa, sb, t);
            const V3 foot = base + side * (pr.backX + 0.2f);
            mb.Cylinder(foot + V3(0, pr.topY, 0), foot + V3(0, r.backY, 0), 0.25f, 0.25f, 8, false);
            if (masts) {
                const V3 top = foot + V3(0, r.backY + 8.0f, 0);
                mb.color = ImageOps::Hex(0xe4e7ec);
                mb.Cylinder(foot + V3(0, r.backY, 0), top, 0.35f, 0.2f, 8, true);
                const V3 front = base + side * (r.frontX + 3.0f) + V3(0, r.frontY + 0.3f, 0);
                mb.Cylinder(top, front, 0.05f, 0.05f, 4, false);
                // The colour belongs to the builder and lasts until it is changed, so the wall
                // colour is put back here. Without this the columns after the first mast would
                // take the mast's light grey.
                mb.color = Col(st.wall);
            }
            nextAt += kSpacing;
        }
        walked += len;
    }
}

// ---- paths ----------------------------------------------------------------------------------

// The four stands' front edges, each running so that its left (profile x) faces outwards.
struct StandPath {
    std::vector<V3> path;
    bool side;  // along a touch line (else behind a goal)
};

// The direction of each path matters, because the section is laid out on its left. The stand at +x
// runs towards +z, and cross(up, dir) = +x points away from the pitch. Swapping the two ends of a
// path would build that stand over the grass. Preview relies on the same order.
std::vector<StandPath> SeparateStands(const Style& st) {
    const float cz = G::kCentreZ;
    const float x = Stadium::kStandFrontX;
    const float zMin = G::kGoalLineMinZ - Stadium::kStandFrontBeyondGoalLine;
    const float zMax = G::kGoalLineMaxZ + Stadium::kStandFrontBeyondGoalLine;
    const float sideHalf = st.endStands ? 49.5f : 44.0f;
    std::vector<StandPath> out;
    out.push_back({{{x, 0, cz - sideHalf}, {x, 0, cz + sideHalf}}, true});
    out.push_back({{{-x, 0, cz + sideHalf}, {-x, 0, cz - sideHalf}}, true});
    if (st.endStands) {
        out.push_back({{{32, 0, zMax}, {-32, 0, zMax}}, false});
        out.push_back({{{-32, 0, zMin}, {32, 0, zMin}}, false});
    }
    return out;
}

// Four quarter circles of 9 points each make 36 points; the straight sides are just the gaps
// between one arc and the next, and the closing edge is left to the caller's closed flag. Preview
// has the 16 m corner radius written out again, so both must change together.
std::vector<V3> BowlPath() {
    const float x = Stadium::kStandFrontX;
    const float zMin = G::kGoalLineMinZ - Stadium::kStandFrontBeyondGoalLine;
    const float zMax = G::kGoalLineMaxZ + Stadium::kStandFrontBeyondGoalLine;
    const float r = 16.0f;
    const int arcSegs = 8;
    std::vector<V3> p;
    auto arc = [&](float cx, float cz, float a0) {
        for (int i = 0; i <= arcSegs; ++i) {
            const float a = a0 + kPi * 0.5f * i / arcSegs;
            p.push_back({cx + r * std::cos(a), 0.0f, cz + r * std::sin(a)});
        }
    };
    // Counter-clockwise seen from above, starting along the +x touch line.
    arc(x - r, zMax - r, 0.0f);
    arc(-x + r, zMax - r, kPi * 0.5f);
    arc(-x + r, zMin + r, kPi);
    arc(x - r, zMin + r, kPi * 1.5f);
    return p;
}

// ---- floodlights ----------------------------------------------------------------------------

// A basis whose z points from `from` towards `to`, y roughly up.
glm::mat4 Facing(const V3& from, const V3& to) {
    // The two points must differ and must not lie exactly above one another: the cross product
    // with the up axis would then be zero and could not be normalised. Lamps up high aimed at the
    // distant pitch meet this.
    const V3 f = glm::normalize(to - from);
    const V3 r = glm::normalize(glm::cross(V3(0, 1, 0), f));
    const V3 u = glm::cross(f, r);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(r, 0);
    m[1] = glm::vec4(u, 0);
    m[2] = glm::vec4(f, 0);
    m[3] = glm::vec4(from, 1);
    return m;
}

// A bank of lamps facing `aim`: the frame into `frames`, the glowing faces into `lamps`.
void LampBank(MeshBuilder& frames, MeshBuilder& lamps, const V3& at, const V3& aim, int cols,
              int rows) {
    // Works in the bank's own space, with z towards the aim, and lets the builders' transform
    // place it. Both transforms are set back to identity afterwards, because the same builders go
    // on to take geometry given in world coordinates.
    const glm::mat4 m = Facing(at, aim);
    const float w = cols * 1.4f + 0.4f, h = rows * 1.1f + 0.4f;
    frames.transform = m;
    frames.color = ImageOps::Hex(0x3a3e46);
    // The housing is centred at z = -0.35 and is 0.6 deep, so its front is at -0.05. The lamp
    // faces at z = 0 stand 5 cm clear of it and cannot flicker against it.
    frames.Box({0, 0, -0.35f}, {w, h, 0.6f});
    frames.transform = glm::mat4(1.0f);
    lamps.transform = m;
    lamps.color = V4(1.0f, 0.97f, 0.88f, 1.0f);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // The lamps are centred in the housing. With 6 columns the width is 8.8 m and the
            // centres run from -3.5 to 3.5 m, 1.4 m apart.
            const float x = -w * 0.5f + 0.2f + 0.7f + c * 1.4f;
            const float y = -h * 0.5f + 0.2f + 0.55f + r * 1.1f;
            lamps.Quad({x - 0.55f, y - 0.42f, 0.0f}, {x + 0.55f, y - 0.42f, 0.0f},
                       {x + 0.55f, y + 0.42f, 0.0f}, {x - 0.55f, y + 0.42f, 0.0f}, {0, 0, 1});
        }
    }
    lamps.transform = glm::mat4(1.0f);
}

void Tower(MeshBuilder& frames, MeshBuilder& lamps, const V3& base, float height) {
    frames.color = ImageOps::Hex(0xc9ced6);
    frames.Cylinder(base, base + V3(0, height, 0), 1.1f, 0.5f, 12, true);
    const V3 head = base + V3(0, height + 2.5f, 0);
    // Each tower aims at a point on its own side of the pitch, a quarter of the way from the
    // centre to the tower in x and 0.3 of the way in z. With towers 64 m from the centre in z, the
    // aim is 19.2 m from it, so four towers light four different areas.
    const V3 aim(G::kCentreX + (G::kCentreX - base.x) * -0.25f, 0.0f,
                 G::kCentreZ + (G::kCentreZ - base.z) * -0.3f);
    LampBank(frames, lamps, head, aim, 6, 4);
}

// ---- advertising ----------------------------------------------------------------------------

struct Ad {
    const char* text;
    uint32_t background, background2, ink;
    int logo;  // 0 none, 1 disc, 2 swoosh, 3 star
};

constexpr Ad kAds[] = {
    {"TOUCHLINE", 0x0b2a6b, 0x1d54c2, 0xffffff, 3},
    {"KICKOFF COLA", 0xc8101e, 0xe8323a, 0xffffff, 1},
    {"GOALNET", 0x111111, 0x2a2a2a, 0x9be22c, 2},
    {"ZENTRA", 0xf2f2f2, 0xd8dde4, 0x1a1a1a, 1},
    {"NORDA AIR", 0x0a6aa8, 0x38a0d8, 0xffffff, 2},
    {"VOLTA", 0xf6c400, 0xffde4a, 0x151515, 3},
    {"PITCHSIDE", 0x1a7a3a, 0x2fa055, 0xffffff, 2},
    {"SUPERSTRIKE", 0x5a1f8a, 0x8a3fc0, 0xffe14a, 3},
};
constexpr int kAdCount = static_cast<int>(std::size(kAds));
// With 8 ads in 4 columns the texture has 2 rows and measures 2048 by 256 pixels. AdUv and
// BoardRun work out the row count in the same way as AdTexture, so an ad added to the table moves
// all of them together.
constexpr int kAdCellW = 512, kAdCellH = 128, kAdCols = 4;
constexpr float kBoardLength = 3.6f;  // one ad per board: 4:1 like its cell

void PaintAd(ImageData& img, const Ad& ad, int ox, int oy) {
    const float x0 = static_cast<float>(ox), y0 = static_cast<float>(oy);
    for (int y = 0; y < kAdCellH; ++y) {
        const float t = static_cast<float>(y) / (kAdCellH - 1);
        const V4 c = ImageOps::Mix(ImageOps::Hex(ad.background2), ImageOps::Hex(ad.background), t);
        for (int x = 0; x < kAdCellW; ++x) ImageOps::Set(img, ox + x, oy + y, c);
    }
    const V4 ink = ImageOps::Hex(ad.ink);
    float textLeft = x0 + 24.0f;
    const V2 logoC(x0 + 64.0f, y0 + 64.0f);
    switch (ad.logo) {
        case 1:
            ImageOps::FillCircle(img, logoC, 34.0f, ink);
            // A smaller disc in the background colour is laid over the first and turns it into a
            // ring 12 pixels wide.
            ImageOps::FillCircle(img, logoC, 22.0f, ImageOps::Hex(ad.background));
            textLeft = x0 + 116.0f;
            break;
        case 2:
            ImageOps::FillCrescent(img, logoC, 36.0f, logoC + V2(8.0f, -10.0f), 32.0f, ink);
            textLeft = x0 + 116.0f;
            break;
        case 3:
            ImageOps::FillStar(img, logoC, 38.0f, 16.0f, 5, 0.0f, ink);
            textLeft = x0 + 116.0f;
            break;
        default:
            break;
    }
    const float room = x0 + kAdCellW - 20.0f - textLeft;
    const std::string_view text = ad.text;
    // A character takes 6 cells including its gap and the last gap is not needed, hence 6n - 1;
    // the text must not be empty. Beside a logo there are 376 pixels: the 12 characters of KICKOFF
    // COLA need 71 cells and get 5.3 pixels each, while the 5 of VOLTA could have 12.9 and are
    // held to 10.
    const float cell = std::min(10.0f, room / (static_cast<float>(text.size()) * 6.0f - 1.0f));
    const float w = ImageOps::TextWidth(text, cell);
    ImageOps::DrawText(img, text, textLeft + (room - w) * 0.5f, y0 + 64.0f - 3.5f * cell, cell,
                       ink);
    // LED boards show their pixels up close: a faint dot grid.
    for (int y = 0; y < kAdCellH; y += 4) {
        // Whole pixel rows are darkened, one in four, so 32 of the cell's 128 rows take the 12 per
        // cent black, over logo and text as well as background.
        for (int x = 0; x < kAdCellW; ++x)
            ImageOps::Blend(img, ox + x, oy + y, V4(0, 0, 0, 1), 0.12f);
    }
}

// Maps a position u across one ad, from 0 to 1, to the shared texture. Ad 5 is in column 1 of row
// 1, so its left edge is at 0.25. The y given is the middle of the row; BoardRun uses only x and
// works out the top and bottom itself.
V2 AdUv(int ad, float u) {
    const int col = ad % kAdCols, row = ad / kAdCols;
    const float rows = static_cast<float>((kAdCount + kAdCols - 1) / kAdCols);
    return {(col + u) / kAdCols, (row + 0.5f) / rows};
}

// A run of boards from a to b (ground level), faces turned to `facing`.
void BoardRun(MeshBuilder& faces, MeshBuilder& frames, V3 a, V3 b, const V3& facing, int& adIndex) {
    // The two ends must differ, since the length is divided by, and facing must be a level unit
    // vector for the offsets below to be in metres.
    const float len = glm::length(b - a);
    // The boards are stretched a little to fill the run exactly. An 84 m run gives 23.3, so 23
    // boards of 3.65 m each; a 48 m run gives 13 of 3.69 m. At least one board is always placed.
    const int count = std::max(1, static_cast<int>(std::round(len / kBoardLength)));
    const V3 dir = (b - a) / len;
    const float step = len / count;
    const float rows = static_cast<float>((kAdCount + kAdCols - 1) / kAdCols);
    const V3 back = -facing * 0.12f;
    const V3 lean = -facing * 0.12f;  // the top leans back a little
    const float h = Stadium::kBoardHeight;
    for (int i = 0; i < count; ++i) {
        const V3 p0 = a + dir * (step * i), p1 = a + dir * (step * (i + 1));
        // The counter belongs to the caller and runs on from one side of the pitch to the next.
        // The second run starts at 23, which is ad 7, instead of opening with ad 0 again.
        const int ad = adIndex++ % kAdCount;
        // Keep the text reading left to right whichever way the run goes: a viewer facing
        // the board looks along -facing, and the picture puts cross(up, -facing) on the right.
        const V3 screenRight = -glm::cross(V3(0, 1, 0), facing);
        // For the board run at +x, facing is -x, so the viewer's right is -z while the run goes
        // towards +z. The dot product is -1 and u is mirrored. The other three runs go round the
        // pitch in the same sense and are mirrored too.
        const bool flip = glm::dot(dir, screenRight) < 0.0f;
        const float u0 = flip ? 1.0f : 0.0f, u1 = flip ? 0.0f : 1.0f;
        const V2 t0 = AdUv(ad, u0), t1 = AdUv(ad, u1);
        const float vTop = (static_cast<float>(ad / kAdCols)) / rows;
        const float vBot = (static_cast<float>(ad / kAdCols) + 1.0f) / rows;
        const V3 lo0 = p0 + V3(0, 0.04f, 0), lo1 = p1 + V3(0, 0.04f, 0);
        const V3 hi0 = p0 + V3(0, h, 0) + lean, hi1 = p1 + V3(0, h, 0) + lean;
        faces.Quad(lo0, lo1, hi1, hi0, facing, {t0.x, vBot}, {t1.x, vBot}, {t1.x, vTop},
                   {t0.x, vTop});
        // Frame: back, top, ends.
        frames.Quad(lo0 + back, lo1 + back, hi1 + back, hi0 + back, -facing);
        frames.Quad(hi0, hi1, hi1 + back, hi0 + back, V3(0, 1, 0));
        frames.Quad(lo0, hi0, hi0 + back, lo0 + back, -dir);
        frames.Quad(lo1, hi1, hi1 + back, lo1 + back, dir);
    }
}

// ---- the world outside ----------------------------------------------------------------------

void Buildings(MeshBuilder& mb) {
    // Blocks of flats round a street pitch; deterministic sizes from a hash.
    const V3 centre(G::kCentreX, 0, G::kCentreZ);
    for (int i = 0; i < 22; ++i) {
        const float a = i * 2.0f * kPi / 22.0f + 0.1f;
        // The second argument of the hash picks a separate value for each property, so distance,
        // width, depth, height and shade vary independently of one another. A block keeps its look
        // from one run to the next.
        const float dist = 95.0f + 25.0f * ImageOps::Hash01(i, 1, 77);
        const float w = 18.0f + 14.0f * ImageOps::Hash01(i, 2, 77);
        const float d = 12.0f + 6.0f * ImageOps::Hash01(i, 3, 77);
        const float h = 12.0f + 30.0f * ImageOps::Hash01(i, 4, 77);
        const V3 c = centre + V3(std::cos(a) * dist * 0.85f, h * 0.5f, std::sin(a) * dist);
        const float shade = 0.75f + 0.25f * ImageOps::Hash01(i, 5, 77);
        const uint32_t tones[] = {0xc9b8a0, 0xa8a49c, 0xb0876a, 0xd6d0c4, 0x8f9aa4};
        mb.color = ImageOps::Shade(ImageOps::Hex(tones[i % 5]), shade);
        // The centre was put at half the height, so the block stands on the ground, and its
        // underside is left out because it can never be seen. The factor of 1/3 repeats the window
        // tile every 3 m: one window per storey.
        mb.Box(c, {w, h, d}, MeshBuilder::kAllFaces & ~MeshBuilder::kNegY, 1.0f / 3.0f);
    }
}

std::shared_ptr<ImageData> WindowTexture() {
    static std::shared_ptr<ImageData> cached;
    if (cached) return cached;
    // One storey, one window: tiles at 3 m.
    ImageData img = ImageOps::Blank(32, 32, V4(1.0f));
    ImageOps::FillRect(img, 8, 9, 24, 25, ImageOps::Hex(0x39424e));
    ImageOps::FillRect(img, 8, 9, 24, 11, ImageOps::Hex(0x8a8f96));
    cached = ImageOps::Share(std::move(img));
    return cached;
}

// The clear areas hold nearly the same grey as the wire, only with alpha 0, so filtering between
// texels does not draw a dark or light fringe round the wires. The strokes run from corner to
// corner and therefore meet across repeated tiles.
std::shared_ptr<ImageData> FenceTexture() {
    static std::shared_ptr<ImageData> cached;
    if (cached) return cached;
    ImageData img = ImageOps::Blank(32, 32, V4(0.7f, 0.72f, 0.74f, 0.0f));
    const V4 wire(0.72f, 0.74f, 0.76f, 1.0f);
    ImageOps::StrokeLine(img, {0, 0}, {32, 32}, 2.0f, wire);
    ImageOps::StrokeLine(img, {32, 0}, {0, 32}, 2.0f, wire);
    cached = ImageOps::Share(std::move(img));
    return cached;
}

// Geometry hands out parts only. The two meshes beside it stay null for styles without buildings,
// and Create tests them before adding the objects.
struct Built {
    Stadium::Parts parts;
    std::shared_ptr<const MeshData> buildings;  // textured with WindowTexture
    std::shared_ptr<const MeshData> fences;     // transparent, FenceTexture
};

// Each builder becomes one mesh with one material, so geometry goes where its material fits and
// not where its name suggests: tower shafts, light poles, lamp housings and fence posts all go
// into roofs, dugouts into stands. Only the glowing faces go into lamps, which is drawn unlit.
Built BuildVariant(int variant) {
    const Style& st = StyleOf(variant);
    Built out;
    MeshBuilder stands, roofs, lamps, boards, frames, surround, buildings, fences;

    // Stands.
    if (st.bowl) {
        const std::vector<V3> path = BowlPath();
        const Profile pr = MakeProfile(st, true);
        stands.Sweep(pr.pts, path, true, false, &pr.colours);
        SeatBacks(stands, pr, path, true, Col(st.seat));
        AddRows(out.parts.rows, pr, path, true);
        const RoofShape rs = RoofFor(pr);
        Roof(roofs, rs, path, true, st);
        RoofColumns(roofs, rs, pr, path, true, st, false);
        // Lamps along the roof's front edge.
        const std::vector<V3> sides = MeshBuilder::PathSides(path, true);
        // Every third of the 36 path points gets a bank of four lamps, 12 banks in all. As the
        // points lie only on the corner arcs, that means three banks per corner; another number of
        // arc segments would shift this pattern.
        for (size_t i = 0; i < path.size(); i += 3) {
            const V3 at = path[i] + sides[i] * (rs.frontX + 0.6f) + V3(0, rs.frontY - 1.8f, 0);
            LampBank(roofs, lamps, at, V3(G::kCentreX, 0, G::kCentreZ), 4, 1);
        }
    } else {
        for (const StandPath& sp : SeparateStands(st)) {
            // Side stands ask for the upper tier in every style and the ends only when endUpper is
            // set. So in stadium 1 the ends are lower, and each stand needs its own section, roof
            // height and seat rows.
            const bool upper = sp.side || st.endUpper;
            const Profile pr = MakeProfile(st, upper);
            stands.Sweep(pr.pts, sp.path, false, false, &pr.colours);
            CapEnds(stands, pr, sp.path, st);
            SeatBacks(stands, pr, sp.path, false, Col(st.seat));
            AddRows(out.parts.rows, pr, sp.path, false);
            if (sp.side ? st.sideRoofs : st.endRoofs) {
                const RoofShape rs = RoofFor(pr);
                Roof(roofs, rs, sp.path, false, st);
                RoofColumns(roofs, rs, pr, sp.path, false, st, sp.side);
            }
        }
    }
    out.parts.crowdDensity = st.density;

    // Floodlights.
    const float cz = G::kCentreZ;
    if (st.lights == Lights::Towers) {
        for (int sx = -1; sx <= 1; sx += 2) {
            for (int sz = -1; sz <= 1; sz += 2) {
                Tower(roofs, lamps, V3(sx * 56.0f, 0.0f, cz + sz * 64.0f), 46.0f);
            }
        }
    } else if (st.lights == Lights::Poles) {
        // Behind the far stand and in the open corners, clear of every camera.
        const V3 poles[] = {{-51, 0, cz - 30}, {-51, 0, cz + 30}, {-51, 0, cz},
                            {34, 0, cz - 53},  {-34, 0, cz - 53}, {34, 0, cz + 53},
                            {-34, 0, cz + 53}};
        for (const V3& p : poles) {
            roofs.color = ImageOps::Hex(0x9aa0a8);
            roofs.Cylinder(p, p + V3(0, 22, 0), 0.3f, 0.18f, 8, true);
            LampBank(roofs, lamps, p + V3(0, 23, 0), V3(G::kCentreX, 0, cz), 3, 2);
        }
    }

    // Advertising boards round the pitch, and the corners left open.
    int adIndex = 0;
    frames.color = ImageOps::Hex(0x23262c);
    const float bx = Stadium::kBoardX;
    BoardRun(boards, frames, {bx, 0, cz - 42}, {bx, 0, cz + 42}, {-1, 0, 0}, adIndex);
    BoardRun(boards, frames, {-bx, 0, cz + 42}, {-bx, 0, cz - 42}, {1, 0, 0}, adIndex);
    const float bzMax = G::kGoalLineMaxZ + Stadium::kBoardBeyondGoalLine;
    const float bzMin = G::kGoalLineMinZ - Stadium::kBoardBeyondGoalLine;
    BoardRun(boards, frames, {24, 0, bzMax}, {-24, 0, bzMax}, {0, 0, -1}, adIndex);
    BoardRun(boards, frames, {-24, 0, bzMin}, {24, 0, bzMin}, {0, 0, 1}, adIndex);

    // Dugouts on the far touch line.
    for (int k = -1; k <= 1; k += 2) {
        // The dugouts lie 9 m either side of the centre and are 7 m long, which leaves 11 m free
        // between them at the halfway line.
        const float z = cz + k * 9.0f;
        stands.color = ImageOps::Hex(0x1d2a44);
        stands.Box({-32.95f, 1.1f, z}, {0.3f, 2.2f, 7.0f});         // back
        stands.Box({-32.4f, 2.15f, z}, {1.4f, 0.1f, 7.0f});         // roof
        stands.Box({-32.4f, 1.1f, z - 3.45f}, {1.4f, 2.2f, 0.1f});  // ends
        stands.Box({-32.4f, 1.1f, z + 3.45f}, {1.4f, 2.2f, 0.1f});
        stands.color = Col(st.seat);
        stands.Box({-32.55f, 0.45f, z}, {0.5f, 0.1f, 6.6f});  // bench
        stands.Box({-32.75f, 0.75f, z}, {0.08f, 0.6f, 6.6f});
    }

    // The ground outside and, for the street pitch, the town and the fences.
    // A frame round the grass rather than a sheet under it: the pitch is most of a match
    // view, and every pixel of it would be shaded twice when the sheet happens to be drawn
    // first. The frame reaches half a metre under the grass's edge, so no seam shows.
    surround.color = Col(st.ground);
    {
        constexpr float kFar = 700.0f, kUnder = 0.5f, y = -0.05f;
        const float x0 = G::kCentreX - kFar, x1 = G::kCentreX + kFar;
        const float z0 = G::kCentreZ - kFar, z1 = G::kCentreZ + kFar;
        const float gx0 = G::kCentreX - Pitch::kGrassExtentX + kUnder;
        const float gx1 = G::kCentreX + Pitch::kGrassExtentX - kUnder;
        const float gz0 = G::kGoalLineMinZ - Pitch::kGrassBeyondGoalLine + kUnder;
        const float gz1 = G::kGoalLineMaxZ + Pitch::kGrassBeyondGoalLine - kUnder;
        // The first two strips span the full width beyond each goal line, and the other two fill
        // only the gap beside the pitch, so none of the four overlap. They lie 5 cm below ground
        // level, which keeps the half metre that reaches under the grass from fighting with it.
        surround.Plane(x0, z0, x1, gz0, y, 8, 4, 0.0f);
        surround.Plane(x0, gz1, x1, z1, y, 8, 4, 0.0f);
        surround.Plane(x0, gz0, gx0, gz1, y, 4, 2, 0.0f);
        surround.Plane(gx1, gz0, x1, gz1, y, 4, 2, 0.0f);
    }
    if (st.buildings) {
        Buildings(buildings);
        const float fx = 40.0f, fh = 4.0f;
        for (int end = 0; end < 2; ++end) {
            const float z = end == 0 ? G::kGoalLineMinZ - 11.0f : G::kGoalLineMaxZ + 11.0f;
            // The wire pattern repeats every 0.6 m in both directions: the 80 m by 4 m panel holds
            // about 133 by 6.7 tiles. The quad looks towards the pitch, and Create makes its
            // material double-sided so that it also shows from behind.
            fences.Quad({-fx, 0, z}, {fx, 0, z}, {fx, fh, z}, {-fx, fh, z},
                        {0, 0, end == 0 ? 1.0f : -1.0f}, {0, fh / 0.6f}, {2 * fx / 0.6f, fh / 0.6f},
                        {2 * fx / 0.6f, 0}, {0, 0});
            roofs.color = ImageOps::Hex(0x8c9199);
            for (float x = -fx; x <= fx + 0.01f; x += 4.0f) {
                roofs.Cylinder({x, 0, z}, {x, fh, z}, 0.05f, 0.05f, 6, true);
            }
            roofs.Cylinder({-fx, fh, z}, {fx, fh, z}, 0.04f, 0.04f, 6, true);
        }
        out.buildings = buildings.Build();
        out.fences = fences.Build();
    }

    out.parts.stands = stands.Build();
    out.parts.roofs = roofs.Build();
    out.parts.lamps = lamps.Build();
    out.parts.boards = boards.Build();
    out.parts.boardFrames = frames.Build();
    out.parts.surround = surround.Build();
    return out;
}

// Builds a stadium on first use and keeps it, so the reference and the meshes stay valid until the
// program ends. The slots are filled without a lock, so calls have to come from one thread at a
// time.
const Built& Cached(int variant) {
    static std::array<std::unique_ptr<Built>, Stadium::kCount> cache;
    if (variant < 0 || variant >= Stadium::kCount) variant = 0;
    if (!cache[variant]) cache[variant] = std::make_unique<Built>(BuildVariant(variant));
    return *cache[variant];
}

// Gives back the renderer so that Create can adjust the material of that one part. The mesh itself
// is shared with the cache and must not be changed through it.
MeshRenderer* AddPart(GameObject* parent, const char* name, std::shared_ptr<const MeshData> mesh) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->mesh = std::move(mesh);
    return mr;
}

}  // namespace

std::string_view Stadium::Name(int variant) {
    return StyleOf(variant).name;
}

// Stadium 1 and any number not listed keep the defaults of StadiumLighting. There is no fallback
// to 0 here as in the other functions, so Create corrects the number before it asks for the light.
StadiumLighting Stadium::Lighting(int variant) {
    StadiumLighting l;
    switch (variant) {
        case 0:  // a cold evening: the sun low and warm, the sky fading, the lamps on
            l.sunEuler = {16.0f, -58.0f, 0.0f};
            l.sunColor = {1.0f, 0.78f, 0.58f};
            l.sunIntensity = 0.85f;
            l.ambient = {0.36f, 0.39f, 0.5f};
            l.sky = {0.44f, 0.47f, 0.66f, 1.0f};
            l.lampGlow = 1.6f;
            break;
        case 2:  // rain: dull and soft
            l.sunEuler = {60.0f, -20.0f, 0.0f};
            l.sunColor = {0.86f, 0.89f, 0.93f};
            l.sunIntensity = 0.6f;
            l.ambient = {0.44f, 0.46f, 0.5f};
            l.sky = {0.5f, 0.54f, 0.6f, 1.0f};
            break;
        case 3:  // a freezing night under the floodlights
            l.sunEuler = {68.0f, -25.0f, 0.0f};
            l.sunColor = {1.0f, 0.98f, 0.94f};
            l.sunIntensity = 0.95f;
            l.ambient = {0.24f, 0.27f, 0.34f};
            l.sky = {0.03f, 0.045f, 0.1f, 1.0f};
            l.skyGradient = false;  // the renderer's day gradient would light the night
            l.lampGlow = 2.0f;
            break;
        default:  // a clear afternoon
            break;
    }
    return l;
}

const Stadium::Parts& Stadium::Geometry(int variant) {
    return Cached(variant).parts;
}

std::shared_ptr<ImageData> Stadium::AdTexture() {
    static std::shared_ptr<ImageData> cached;
    if (cached) return cached;
    const int rows = (kAdCount + kAdCols - 1) / kAdCols;
    ImageData img = ImageOps::Blank(kAdCellW * kAdCols, kAdCellH * rows, V4(0, 0, 0, 1));
    for (int i = 0; i < kAdCount; ++i) {
        // The cell is found by the same column and row rule that AdUv uses: ad 5 is painted from
        // pixel (512, 128). If one of them changes, the boards show parts of the wrong ads.
        PaintAd(img, kAds[i], (i % kAdCols) * kAdCellW, (i / kAdCols) * kAdCellH);
    }
    cached = ImageOps::Share(std::move(img));
    return cached;
}

namespace {
constexpr int kPreviewW = 512, kPreviewH = 320;
// The 512 pixels cover 190 m, about 0.37 m each, so the 320 pixels of height cover 118.75 m.
constexpr float kPreviewScale = 190.0f / kPreviewW;  // metres per pixel
constexpr float kPreviewLine = 1.6f;                 // pixels: the painted lines' width
}  // namespace

// Tells where the grass lies in the preview as left, top, width and height, each a fraction of the
// picture, so that another picture can be placed behind the clear area. The grass is centred: if
// it took half of the picture's length, the result would be 0.25 for the left and 0.5 for the
// width.
glm::vec4 Stadium::PreviewGrassArea() {
    const float spanZ = kPreviewW * kPreviewScale, spanX = kPreviewH * kPreviewScale;
    const float grassZ = G::kLength + 2.0f * Pitch::kGrassBeyondGoalLine;
    const float grassX = 2.0f * Pitch::kGrassExtentX;
    return {0.5f - 0.5f * grassZ / spanZ, 0.5f - 0.5f * grassX / spanX, grassZ / spanZ,
            grassX / spanX};
}

// Each stadium has two cached pictures, one with painted grass and one with a clear hole in its
// place. The picture handed out is the cached one itself, so callers share it.
std::shared_ptr<ImageData> Stadium::Preview(int variant, bool grass) {
    static std::array<std::array<std::shared_ptr<ImageData>, 2>, kCount> cache;
    if (variant < 0 || variant >= kCount) variant = 0;
    std::shared_ptr<ImageData>& slot = cache[variant][grass ? 1 : 0];
    if (slot) return slot;
    const Style& st = StyleOf(variant);
    constexpr int kW = kPreviewW, kH = kPreviewH;
    ImageData img = ImageOps::Blank(kW, kH, Col(st.ground));
    // The long axis runs across the picture; a pixel is `scale` metres.
    const float scale = kPreviewScale;
    // The axes are swapped here: centre.x holds the world's z, which runs across the picture, and
    // centre.y the world's x, which runs down it.
    const V2 centre(G::kCentreZ, G::kCentreX);
    const Profile pr = MakeProfile(st, true);
    const float depth = pr.backX + 0.4f;
    const std::vector<PitchMarking> marks = Pitch::Markings();
    const std::vector<StandPath> stands = SeparateStands(st);
    for (int py = 0; py < kH; ++py) {
        for (int px = 0; px < kW; ++px) {
            const float z = centre.x + (px + 0.5f - kW * 0.5f) * scale;
            const float x = centre.y + (py + 0.5f - kH * 0.5f) * scale;
            V4 c = Col(st.ground);
            const float gx = std::abs(x - G::kCentreX), gz = std::abs(z - G::kCentreZ);
            if (gx < Pitch::kGrassExtentX && gz < G::kLength * 0.5f + Pitch::kGrassBeyondGoalLine) {
                // The grass reaches past the goal line, so the stripe number can be negative, and
                // % keeps the sign in C++. Adding 2 and taking the remainder again turns -1 into
                // 1, so the stripes go on alternating there.
                const int band =
                    static_cast<int>(std::floor((z - G::kGoalLineMinZ) / (G::kLength / 16)));
                c = ImageOps::Shade(ImageOps::Hex(0x3f8a2c),
                                    (band % 2 + 2) % 2 == 0 ? 1.0f : 0.85f);
                if (!grass) c.w = 0.0f;  // the pitch picture shows through
            }
            // Stands: how far behind the front line this point is.
            float behind = -1.0f;
            if (st.bowl) {
                const float r = 16.0f;
                const V2 half(kStandFrontX, G::kLength * 0.5f + kStandFrontBeyondGoalLine);
                const V2 q = glm::abs(V2(x - G::kCentreX, z - G::kCentreZ)) - half + V2(r);
                // This is the signed distance to a rounded rectangle: negative on the pitch side,
                // 0 on the front line, growing outwards. For a point 10 m straight behind the side
                // front, q.x is 26 and q.y is negative, so the result is 26 + 0 - 16 = 10. In the
                // corners it follows the arc.
                behind =
                    glm::length(glm::max(q, V2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
            } else {
                for (const StandPath& sp : stands) {
                    const V3 a = sp.path.front(), b = sp.path.back();
                    const V3 dir = glm::normalize(b - a);
                    const V3 out = glm::cross(V3(0, 1, 0), dir);
                    const V3 d = V3(x, 0, z) - a;
                    const float along = glm::dot(d, dir), len = glm::length(b - a);
                    const float off = glm::dot(d, out);
                    // A point counts only if it lies within the stand's length and depth, so
                    // between separate stands behind stays at -1 and the corner keeps the ground
                    // colour.
                    if (along >= 0.0f && along <= len && off >= 0.0f && off <= depth) behind = off;
                }
            }
            if (behind >= 0.0f && behind <= depth) {
                // One light and one dark band cover 1.6 m, two real rows. That is a little over 4
                // pixels; a pair for every 0.8 m row would leave about 1 pixel per band and blur
                // into noise.
                const bool row = std::fmod(behind, 1.6f) < 0.8f;
                c = ImageOps::Shade(Col(behind > depth * 0.55f ? st.seatUpper : st.seat),
                                    row ? 1.0f : 0.8f);
                // The first metre and the last 0.6 m are painted over as front and rear wall,
                // which gives each stand an outline in the picture.
                if (behind < 1.0f || behind > depth - 0.6f) c = Col(st.wall);
            }
            ImageOps::Set(img, px, py, c);
        }
    }
    // The markings, drawn as strokes in picture space.
    const V4 white(0.95f, 0.95f, 0.95f, 1.0f);
    // The inverse of the pixel loop's mapping, with the same swap of axes, so the lines land on
    // the grass painted above.
    auto toPx = [&](const V3& p) {
        return V2((p.z - centre.x) / scale + kW * 0.5f, (p.x - centre.y) / scale + kH * 0.5f);
    };
    for (const PitchMarking& m : marks) {
        if (m.kind == PitchMarking::Kind::Line) {
            ImageOps::StrokeLine(img, toPx(m.a), toPx(m.b), kPreviewLine, white);
        } else {
            // Circles and arcs are drawn as 24 short strokes. For a spot the radius is taken as 0,
            // so both ends of every stroke fall on its centre and the stroke width of 3 pixels
            // alone sets the size of the dot.
            const int n = 24;
            for (int i = 0; i < n; ++i) {
                const float a0 = m.angle0 + (m.angle1 - m.angle0) * i / n;
                const float a1 = m.angle0 + (m.angle1 - m.angle0) * (i + 1) / n;
                const float r = m.kind == PitchMarking::Kind::Spot ? 0.0f : m.radius;
                ImageOps::StrokeLine(img, toPx(m.centre + V3(std::cos(a0), 0, std::sin(a0)) * r),
                                     toPx(m.centre + V3(std::cos(a1), 0, std::sin(a1)) * r),
                                     m.kind == PitchMarking::Kind::Spot ? 3.0f : kPreviewLine,
                                     white);
            }
        }
    }
    slot = ImageOps::Share(std::move(img));
    return slot;
}

GameObject* Stadium::Create(int variant, const KitColors& home, const KitColors& away,
                            Transform* parent) {
    // Done before anything else because Lighting does not correct the number itself; without it an
    // unknown variant would get the geometry of stadium 0 with the default light.
    if (variant < 0 || variant >= kCount) variant = 0;
    const Built& b = Cached(variant);
    const StadiumLighting light = Lighting(variant);
    GameObject* root = GameObject::Create("Stadium", parent);

    AddPart(root, "Stands", b.parts.stands);
    AddPart(root, "Roofs", b.parts.roofs);
    MeshRenderer* lamps = AddPart(root, "Floodlights", b.parts.lamps);
    // The lamp faces glow by themselves, with a strength that follows the stadium's light, and
    // cast no shadow, as they sit right at the light they stand for.
    lamps->material.unlit = true;
    lamps->material.emission = light.lampGlow;
    lamps->material.castsShadow = false;
    MeshRenderer* boards = AddPart(root, "AdBoards", b.parts.boards);
    boards->material.texture = AdTexture();
    boards->material.emission = 0.35f;  // LED panels light themselves
    AddPart(root, "AdBoardFrames", b.parts.boardFrames);
    MeshRenderer* ground = AddPart(root, "Surround", b.parts.surround);
    ground->material.castsShadow = false;
    if (b.buildings) {
        MeshRenderer* town = AddPart(root, "Buildings", b.buildings);
        town->material.texture = WindowTexture();
    }
    if (b.fences) {
        MeshRenderer* fence = AddPart(root, "Fences", b.fences);
        fence->material.texture = FenceTexture();
        fence->material.transparent = true;
        fence->material.doubleSided = true;
        fence->material.castsShadow = false;
    }
    // Fewer spectators on the lower graphics levels; from the pitch the stands stay full.
    Crowd::Create(b.parts.rows, b.parts.crowdDensity * Graphics::Current().crowdDensity, home,
                  away, &root->transform());
    return root;
}

}  // namespace tl
