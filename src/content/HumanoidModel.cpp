// HumanoidModel: procedural body and hair meshes with skin weights, and dressing an object.
#include "content/HumanoidModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/HumanoidSkeleton.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"

namespace tl {

namespace {

using glm::vec3;
using glm::vec4;

// Builds the footballer's body and hair as skinned triangle meshes in code and hangs them on a
// game object. Dress asks Body and Hair for meshes; on a cache miss these run BuildBody or
// BuildHair, which lay out tubes and ellipsoids whose faces all end in Mesh's vertex and index
// arrays. Coordinates are those of the bind pose: y up from the ground, the face and toes towards
// +z, the right side at +x, the arms hanging down. Neighbouring parts are not welded but pushed
// into each other, so moving one can open a gap. Both caches share one mutex, which is held while
// a mesh is built.
constexpr float kPi = glm::pi<float>();

// Bone indices and weights of one vertex, in matching order. The weights have to add up to 1; the
// defaults bind the vertex wholly to bone 0, so One only has to replace the first index.
struct Skin {
    glm::u8vec4 joints{0, 0, 0, 0};
    vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

Skin One(int bone) {
    Skin s;
    s.joints = glm::u8vec4(static_cast<uint8_t>(bone), 0, 0, 0);
    return s;
}

// `t` of the way from bone a to bone b.
Skin Two(int a, int b, float t) {
    // Clamping lets callers pass a ratio from outside the span. The ends collapse to a single
    // bone, so no vertex carries a second bone of zero weight. Two(kSpine2, kNeck, 0.7) gives
    // weights 0.3 and 0.7.
    t = std::fmin(std::fmax(t, 0.0f), 1.0f);
    if (t <= 0.0f) return One(a);
    if (t >= 1.0f) return One(b);
    Skin s;
    s.joints = glm::u8vec4(static_cast<uint8_t>(a), static_cast<uint8_t>(b), 0, 0);
    s.weights = vec4(1.0f - t, t, 0.0f, 0.0f);
    return s;
}

using ColorFn = std::function<vec3(const vec3&)>;

// The colour is captured by value because callers pass temporaries that are gone before the
// function is used.
ColorFn Flat(const vec3& c) {
    return [c](const vec3&) { return c; };
}

// Collects the geometry of one mesh. The parts append to the same arrays, and detail has to be set
// before the first of them is added, since it is read as each part is built.
class Mesh {
public:
    MeshData data;
    // Share of the segments and rows a curved part is built with: 1 for the footballer seen
    // up close, less for the stand-in drawn far away, where a face's features are a pixel.
    float detail = 1.0f;
    // At detail 0.55, 18 segments become 10 and 12 become 7, while 6 would round to 3 and is held
    // at 4 so that a tube keeps some volume.
    int Segments(int n) const {
        return detail >= 1.0f ? n : std::max(4, static_cast<int>(std::lround(n * detail)));
    }
    bool coarse() const { return detail < 1.0f; }

    // One quad with its own four vertices, so colours change crisply from face to face.
    void Quad(const vec3 p[4], const vec3 n[4], const vec3& color, const Skin s[4]) {
        // Taken before the vertices are appended, so that the indices below point at this quad's
        // own four.
        const uint32_t base = static_cast<uint32_t>(data.positions.size());
        for (int i = 0; i < 4; ++i) Vertex(p[i], n[i], color, s[i]);
        const vec3 face =
            glm::cross(p[1] - p[0], p[2] - p[0]) + glm::cross(p[2] - p[0], p[3] - p[0]);
        // Callers need not care about winding: the face's cross product is compared with the
        // summed vertex normals, and two indices of each triangle are swapped if it points the
        // other way. Both halves are summed, so a collapsed one does not spoil the test.
        const bool flip = glm::dot(face, n[0] + n[1] + n[2] + n[3]) < 0.0f;
        // Poles close a row of quads into triangles: drop the half that has no area.
        const uint32_t tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
        for (const auto& t : tris) {
            // The cross product's length is twice the area, so a right triangle with legs of
            // 0.0001 is about the limit. All four vertices stay in the arrays even when a half is
            // dropped.
            if (glm::length(glm::cross(p[t[1]] - p[t[0]], p[t[2]] - p[t[0]])) < 1e-8f) continue;
            data.indices.push_back(base + t[0]);
            data.indices.push_back(base + (flip ? t[2] : t[1]));
            data.indices.push_back(base + (flip ? t[1] : t[2]));
        }
    }

    // One flat normal serves all three corners, which gives a cap a hard edge against the tube it
    // closes. The winding is turned to agree with that normal, as in Quad.
    void Triangle(const vec3& a, const vec3& b, const vec3& c, const vec3& normal,
                  const vec3& color, const Skin& sa, const Skin& sb, const Skin& sc) {
        const uint32_t base = static_cast<uint32_t>(data.positions.size());
        Vertex(a, normal, color, sa);
        Vertex(b, normal, color, sb);
        Vertex(c, normal, color, sc);
        const bool flip = glm::dot(glm::cross(b - a, c - a), normal) < 0.0f;
        data.indices.push_back(base);
        data.indices.push_back(flip ? base + 2 : base + 1);
        data.indices.push_back(flip ? base + 1 : base + 2);
    }

private:
    // The only place that appends vertices. The five arrays must grow together, because one index
    // addresses them all. Normals arrive at any length and are made unit here; one too short to
    // normalise becomes straight up instead of dividing by zero.
    void Vertex(const vec3& p, const vec3& n, const vec3& c, const Skin& s) {
        data.positions.push_back(p);
        const float len = glm::length(n);
        data.normals.push_back(len > 1e-6f ? n / len : vec3(0.0f, 1.0f, 0.0f));
        data.colors.push_back(vec4(c, 1.0f));
        data.joints.push_back(s.joints);
        data.weights.push_back(s.weights);
    }
};

// A ring of a tube: centre, two radii along its frame axes u and v, and its skinning.
struct Ring {
    // Both radii must be above zero, since Tube divides by them to get the normals; a pointed end
    // therefore uses a tiny radius.
    vec3 centre;
    float ru;
    float rv;
    Skin skin;
};

// Tube through rings (all in planes spanned by u and v), optionally capped at either end.
// `arc` limits it to the part of the way round from angle arc[0] to arc[1] (radians from
// u towards v): an open sheet, like hair falling behind the head.
void Tube(Mesh& m, const std::vector<Ring>& rings, const vec3& u, const vec3& v, int segments,
          const ColorFn& color, bool capFirst, bool capLast,
          glm::vec2 arc = glm::vec2(0.0f, 2.0f * kPi), bool allSegments = false) {
    if (!allSegments) segments = m.Segments(segments);
    auto at = [&](const Ring& r, int s, vec3& p, vec3& n) {
        // Dividing by the segment count makes s equal to segments land on the end of the arc, so a
        // full turn closes on itself and an open sheet reaches its far edge.
        const float a =
            arc.x + (arc.y - arc.x) * static_cast<float>(s) / static_cast<float>(segments);
        p = r.centre + u * (r.ru * std::cos(a)) + v * (r.rv * std::sin(a));
        // The normal of an ellipse leans towards its flatter side, hence the division by the
        // radii. It ignores any taper from ring to ring, so a cone is shaded like a straight tube.
        n = u * (std::cos(a) / r.ru) + v * (std::sin(a) / r.rv);
    };
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            vec3 p[4], n[4];
            at(rings[i], s, p[0], n[0]);
            at(rings[i], s + 1, p[1], n[1]);
            at(rings[i + 1], s + 1, p[2], n[2]);
            at(rings[i + 1], s, p[3], n[3]);
            const Skin sk[4] = {rings[i].skin, rings[i].skin, rings[i + 1].skin, rings[i + 1].skin};
            // The colour is asked for once, at the middle of the face, so pattern edges follow the
            // rings and segments: a band shows only where the centre of some face falls inside it.
            m.Quad(p, n, color((p[0] + p[1] + p[2] + p[3]) * 0.25f), sk);
        }
    }
    // Worked out even when no cap is wanted, so the list must not be empty and the first and last
    // centres must differ. It points from first to last, which is why the first cap takes it
    // negated.
    const vec3 axis = glm::normalize(rings.back().centre - rings.front().centre);
    auto cap = [&](const Ring& r, const vec3& outward) {
        for (int s = 0; s < segments; ++s) {
            vec3 a, b, na, nb;
            at(r, s, a, na);
            at(r, s + 1, b, nb);
            m.Triangle(r.centre, a, b, outward, color((a + b + r.centre) / 3.0f), r.skin, r.skin,
                       r.skin);
        }
    };
    if (capFirst) cap(rings.front(), -axis);
    if (capLast) cap(rings.back(), axis);
}

// Ellipsoid (or the part of it above a latitude limit that may vary with azimuth).
// Latitude theta runs from the top (0) to the bottom (pi); azimuth phi from +z towards +x.
void Ellipsoid(Mesh& m, const vec3& c, const vec3& r, int segments, int rows, const ColorFn& color,
               const Skin& skin, const std::function<float(float)>& thetaMax = nullptr) {
    // Segments already keeps reduced counts at 4 or more; the floor of 3 rows guards small row
    // counts at full detail.
    segments = m.Segments(segments);
    rows = std::max(3, m.Segments(rows));
    auto at = [&](int s, int row, vec3& p, vec3& n) {
        const float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        // The rows are squeezed into the limit for each azimuth, not cut off at it. With 8 rows a
        // limit of 52 degrees gives steps of 6.5 degrees and one of 108 gives 13.5, so the lower
        // edge stays smooth.
        const float limit = thetaMax ? thetaMax(phi) : kPi;
        const float theta = limit * static_cast<float>(row) / static_cast<float>(rows);
        const vec3 d(std::sin(theta) * std::sin(phi), std::cos(theta),
                     std::sin(theta) * std::cos(phi));
        p = c + d * r;
        n = d / r;
    };
    // In row 0 the upper two corners meet at the pole, and Quad drops the half that collapses
    // there.
    for (int row = 0; row < rows; ++row) {
        for (int s = 0; s < segments; ++s) {
            vec3 p[4], n[4];
            at(s, row, p[0], n[0]);
            at(s + 1, row, p[1], n[1]);
            at(s + 1, row + 1, p[2], n[2]);
            at(s, row + 1, p[3], n[3]);
            const Skin sk[4] = {skin, skin, skin, skin};
            m.Quad(p, n, color((p[0] + p[1] + p[2] + p[3]) * 0.25f), sk);
        }
    }
}

// ---- the body -------------------------------------------------------------------------------

vec3 ShirtColor(const KitColors& k, const vec3& p) {
    switch (k.pattern) {
        case KitPattern::Plain:
            return k.shirt;
        case KitPattern::VerticalStripes:
            // Stripes are 0.065 wide and counted from x = -1. At x = 0, 1 / 0.065 is 15.4, index
            // 15 is odd, so the middle stripe is trim and runs from -0.025 to 0.04. Sleeves use
            // the same model coordinates, so the pattern carries on across them.
            return static_cast<int>(std::floor((p.x + 1.0f) / 0.065f)) % 2 ? k.shirtTrim : k.shirt;
        case KitPattern::Hoops:
            return static_cast<int>(std::floor(p.y / 0.075f)) % 2 ? k.shirtTrim : k.shirt;
        case KitPattern::Sash: {
            // From the left shoulder down to the right hip, front and back.
            const float centre = -0.16f + (1.44f - p.y) * 0.7f;
            // The centre is at x = -0.16 at height 1.44 and at 0.148 at height 1.0. The band is
            // 0.11 wide measured along x, not across its slope.
            return std::fabs(p.x - centre) < 0.055f ? k.shirtTrim : k.shirt;
        }
        case KitPattern::Halves:
            return p.x > 0.0f ? k.shirtTrim : k.shirt;
    }
    // Each listed pattern has returned by now; a value outside the enumerators falls back to the
    // plain shirt.
    return k.shirt;
}

// Rings of a vertical tube from the table: height, radii, and skin between bones.
struct Station {
    float y;
    float rx;
    float rz;
};

void Torso(Mesh& m, const KitColors& k) {
    // Heights of the spine joints, to spread each ring's weight between its two bones.
    const float joints[] = {0.98f, 1.08f, 1.20f, 1.32f, 1.50f};
    const int bones[] = {kHips, kSpine, kSpine1, kSpine2, kNeck};
    auto skinAt = [&](float y) {
        // Rings below the first joint follow the hips alone and those above the last the neck
        // alone. Between them, y = 1.16 lies 0.08 into the 0.12 from kSpine to kSpine1, so it
        // takes a third of the first and two thirds of the second. The heights must stay ascending
        // and in step with the bones array.
        if (y <= joints[0]) return One(kHips);
        for (int i = 0; i < 4; ++i) {
            if (y <= joints[i + 1]) {
                return Two(bones[i], bones[i + 1], (y - joints[i]) / (joints[i + 1] - joints[i]));
            }
        }
        return One(kNeck);
    };
    const Station st[] = {{0.84f, 0.140f, 0.105f}, {0.90f, 0.160f, 0.115f}, {0.98f, 0.165f, 0.120f},
                          {1.06f, 0.150f, 0.110f}, {1.16f, 0.155f, 0.112f}, {1.26f, 0.170f, 0.122f},
                          {1.34f, 0.185f, 0.125f}, {1.41f, 0.190f, 0.115f}, {1.47f, 0.145f, 0.095f},
                          {1.52f, 0.08f, 0.07f}};
    std::vector<Ring> rings;
    for (const Station& s : st) {
        // The chest sits a little forward of the spine line, the seat a little back.
        const float z = s.y > 1.15f ? 0.012f : (s.y < 0.95f ? -0.01f : 0.0f);
        rings.push_back(Ring{vec3(0.0f, s.y, z), s.rx, s.rz, skinAt(s.y)});
    }
    const ColorFn color = [&k](const vec3& p) {
        if (p.y < 0.955f) return k.shorts;
        if (p.y < 0.985f) return k.shirtTrim * 0.5f + k.shorts * 0.5f;  // waistband
        if (p.y > 1.475f) return k.shirtTrim;                           // collar
        return ShirtColor(k, p);
    };
    // Every segment even far away: stripes and sashes are painted one face at a time.
    Tube(m, rings, vec3(1, 0, 0), vec3(0, 0, 1), 20, color, true, false,
         glm::vec2(0.0f, 2.0f * kPi), true);
}

void NeckAndHead(Mesh& m, const KitColors& k) {
    // The neck needs no caps: its lower ring sits inside the torso, which reaches up to 1.52, and
    // its upper ring at 1.63 inside the skull, whose underside is at 1.588.
    std::vector<Ring> neck = {{vec3(0.0f, 1.47f, 0.0f), 0.064f, 0.06f, Two(kSpine2, kNeck, 0.7f)},
                              {vec3(0.0f, 1.55f, 0.004f), 0.058f, 0.056f, One(kNeck)},
                              {vec3(0.0f, 1.63f, 0.008f), 0.055f, 0.054f, Two(kNeck, kHead, 0.8f)}};
    Tube(m, neck, vec3(1, 0, 0), vec3(0, 0, 1), 12, Flat(k.skin), false, false);
    const Skin head = One(kHead);
    Ellipsoid(m, vec3(0.0f, 1.70f, 0.005f), vec3(0.092f, 0.112f, 0.104f), 18, 12, Flat(k.skin),
              head);
    // Jaw and chin, so the face is not an egg.
    Ellipsoid(m, vec3(0.0f, 1.635f, 0.035f), vec3(0.07f, 0.05f, 0.07f), 12, 8, Flat(k.skin), head);
    if (m.coarse()) return;  // eyes, brows, ears, nose and mouth: a pixel or two far away
    const vec3 dark(0.08f, 0.06f, 0.05f);
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.034f * static_cast<float>(side);
        Ellipsoid(m, vec3(x, 1.715f, 0.097f), vec3(0.016f, 0.011f, 0.01f), 8, 5,
                  Flat(vec3(0.95f, 0.95f, 0.93f)), head);
        // The pupil reaches z = 0.11 and the white behind it 0.107, so it stands 0.003 proud; set
        // any deeper it would sink into the white.
        Ellipsoid(m, vec3(x, 1.715f, 0.105f), vec3(0.008f, 0.008f, 0.005f), 6, 4, Flat(dark), head);
        Ellipsoid(m, vec3(x, 1.737f, 0.1f), vec3(0.022f, 0.005f, 0.008f), 6, 4, Flat(k.hair), head);
        Ellipsoid(m, vec3(0.094f * static_cast<float>(side), 1.70f, -0.005f),
                  vec3(0.014f, 0.03f, 0.02f), 8, 5, Flat(k.skin * 0.92f), head);
    }
    Ellipsoid(m, vec3(0.0f, 1.692f, 0.11f), vec3(0.016f, 0.026f, 0.02f), 8, 6, Flat(k.skin * 0.94f),
              head);
    Ellipsoid(m, vec3(0.0f, 1.652f, 0.097f), vec3(0.026f, 0.006f, 0.008f), 8, 4,
              Flat(vec3(0.55f, 0.25f, 0.22f)), head);
}

void Arms(Mesh& m, const KitColors& k, bool goalkeeper) {
    const vec3 glove(0.93f, 0.93f, 0.88f);
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.0f : 1.0f;
        const int shoulder = side == 0 ? kLeftShoulder : kRightShoulder;
        // Relies on shoulder, arm, forearm and hand having consecutive indices on each side; Legs
        // relies on the same for thigh, shin, foot and toe.
        const int arm = shoulder + 1;
        const int fore = shoulder + 2;
        const int hand = shoulder + 3;
        const float x = 0.18f * sx;
        const float sleeveEnd = goalkeeper ? 0.95f : 1.29f;
        // A shoulder cap in the shirt, half on the shoulder, half on the arm.
        Ellipsoid(
            m, vec3(x - 0.005f * sx, 1.425f, 0.0f), vec3(0.068f, 0.06f, 0.065f), 12, 8,
            [&](const vec3& p) { return ShirtColor(k, p); }, Two(shoulder, arm, 0.6f));
        // The weight passes from arm to forearm in three steps around y = 1.165, so the elbow
        // bends as a curve and not a crease. The open top end hides in the shoulder cap.
        std::vector<Ring> rings = {
            {vec3(x, 1.44f, 0.0f), 0.058f, 0.058f, Two(shoulder, arm, 0.6f)},
            {vec3(x, 1.36f, 0.0f), 0.052f, 0.054f, One(arm)},
            {vec3(x, 1.27f, 0.0f), 0.046f, 0.048f, One(arm)},
            {vec3(x, 1.2f, 0.0f), 0.041f, 0.042f, Two(arm, fore, 0.25f)},
            {vec3(x, 1.165f, 0.0f), 0.039f, 0.04f, Two(arm, fore, 0.5f)},
            {vec3(x, 1.13f, 0.0f), 0.039f, 0.04f, Two(arm, fore, 0.75f)},
            {vec3(x, 1.04f, 0.0f), 0.036f, 0.034f, One(fore)},
            {vec3(x, 0.94f, 0.0f), 0.029f, 0.024f, Two(fore, hand, 0.3f)},
        };
        const vec3 skin = k.skin;
        const ColorFn color = [&, sleeveEnd, skin](const vec3& p) {
            if (p.y > sleeveEnd + 0.025f) return ShirtColor(k, p);
            if (p.y > sleeveEnd) return k.shirtTrim;                  // cuff
            if (goalkeeper && p.y > sleeveEnd - 0.04f) return glove;  // glove cuff
            return skin;
        };
        Tube(m, rings, vec3(1, 0, 0), vec3(0, 0, 1), 10, color, false, false);
        // Hand (a glove for the goalkeeper: bigger, light).
        const float g = goalkeeper ? 1.3f : 1.0f;
        const vec3 handColor = goalkeeper ? glove : k.skin;
        // The hand also closes the open end of the arm at 0.94: 0.865 + 0.075 just reaches it, and
        // the glove's factor of 1.3 brings the top to 0.9625. Making the hand shorter would expose
        // the hollow tube.
        Ellipsoid(m, vec3(x, 0.865f, 0.005f), vec3(0.027f, 0.075f, 0.044f) * g, 10, 8,
                  Flat(handColor), One(hand));
        if (!m.coarse()) {  // the thumb
            Ellipsoid(m, vec3(x - 0.012f * sx, 0.895f, 0.04f * g),
                      vec3(0.014f, 0.035f, 0.014f) * g, 6, 5, Flat(handColor), One(hand));
        }
        if (goalkeeper) {
            // Shifted outwards so that only its outer side breaks through the glove, by about
            // 0.001: it reaches 0.036 from the hand's middle and the glove 0.035. The inner side
            // stays buried, leaving the palm plain.
            Ellipsoid(m, vec3(x + 0.01f * sx, 0.875f, 0.0f), vec3(0.02f, 0.05f, 0.05f) * g, 8, 5,
                      Flat(k.shirtTrim), One(hand));
        }
    }
}

void Legs(Mesh& m, const KitColors& k) {
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.0f : 1.0f;
        const int up = side == 0 ? kLeftUpLeg : kRightUpLeg;
        const int leg = up + 1;
        const int foot = up + 2;
        const int toe = up + 3;
        const float x = 0.09f * sx;
        // The top ring starts inside the torso and shares its weight with the hips, so a raised
        // thigh pulls the shorts along. The radius drops from 0.08 to 0.066 between 0.74 and 0.70,
        // which forms the hem.
        std::vector<Ring> rings = {
            {vec3(x, 0.95f, -0.005f), 0.088f, 0.09f, Two(kHips, up, 0.55f)},
            {vec3(x, 0.86f, 0.0f), 0.085f, 0.088f, One(up)},
            {vec3(x, 0.74f, 0.0f), 0.08f, 0.08f, One(up)},
            {vec3(x, 0.70f, 0.004f), 0.066f, 0.068f, One(up)},
            {vec3(x, 0.60f, 0.01f), 0.058f, 0.06f, Two(up, leg, 0.1f)},
            {vec3(x, 0.52f, 0.012f), 0.052f, 0.054f, Two(up, leg, 0.35f)},
            {vec3(x, 0.47f, 0.01f), 0.05f, 0.052f, Two(up, leg, 0.65f)},
            {vec3(x, 0.40f, -0.005f), 0.055f, 0.06f, One(leg)},
            {vec3(x, 0.30f, -0.008f), 0.052f, 0.056f, One(leg)},
            {vec3(x, 0.19f, 0.0f), 0.04f, 0.042f, One(leg)},
            {vec3(x, 0.11f, 0.0f), 0.036f, 0.038f, Two(leg, foot, 0.35f)},
        };
        const ColorFn color = [&k](const vec3& p) {
            if (p.y > 0.725f) return k.shorts;
            if (p.y > 0.56f) return k.skin;
            if (p.y > 0.53f) return k.shirtTrim * 0.6f + k.socks * 0.4f;  // sock top band
            return k.socks;
        };
        Tube(m, rings, vec3(1, 0, 0), vec3(0, 0, 1), 12, color, false, false);
        // Boot, heel to toe along +z.
        std::vector<Ring> boot = {
            {vec3(x, 0.055f, -0.075f), 0.038f, 0.04f, One(foot)},
            {vec3(x, 0.06f, -0.05f), 0.045f, 0.055f, One(foot)},
            {vec3(x, 0.058f, 0.01f), 0.048f, 0.055f, One(foot)},
            {vec3(x, 0.045f, 0.08f), 0.048f, 0.042f, Two(foot, toe, 0.3f)},
            {vec3(x, 0.035f, 0.14f), 0.044f, 0.033f, Two(foot, toe, 0.8f)},
            {vec3(x, 0.03f, 0.185f), 0.034f, 0.026f, One(toe)},
            {vec3(x, 0.03f, 0.205f), 0.018f, 0.014f, One(toe)},
        };
        const vec3 stripe = k.shirtTrim * 0.5f + vec3(0.5f);
        // On the full model the outermost faces lie about 0.042 from the boot's middle and pass
        // the 0.04 test, in the section centred on z = -0.02. The coarse boot has 6 segments,
        // whose faces reach only 0.035, so it stays plain.
        const ColorFn bootColor = [&k, stripe, x](const vec3& p) {
            const bool side = std::fabs(p.x - x) > 0.04f;
            return (side && p.z > -0.03f && p.z < 0.04f && p.y > 0.04f) ? stripe : k.boots;
        };
        // Here v is up, so a ring's second radius is its half height. From the second ring
        // forward, centre minus radius stays between 0.002 and 0.005, which keeps the sole level
        // just above the ground.
        Tube(m, boot, vec3(1, 0, 0), vec3(0, 1, 0), 10, bootColor, true, true);
    }
}

// ---- hair -----------------------------------------------------------------------------------

const vec3 kHeadCentre(0.0f, 1.70f, 0.005f);
// Centre and radii repeat the skull ellipsoid in NeckAndHead. Change them together, or the hair
// floats off the head or sinks into it.
const vec3 kHeadRadii(0.092f, 0.112f, 0.104f);

// Hairline: low at the back, above the ears at the sides, high on the forehead.
float Hairline(float phi) {
    // Angles are measured from the crown: 52 degrees at the forehead, 90 at the sides, which is
    // the height of the head's centre, and 108 at the nape. The two cosine terms are never both
    // above zero.
    const float front = std::fmax(0.0f, std::cos(phi));
    const float back = std::fmax(0.0f, -std::cos(phi));
    return glm::radians(90.0f - 38.0f * front + 18.0f * back);
}

void Cap(Mesh& m, float margin, float topExtra, const vec3& color,
         float (*line)(float) = Hairline) {
    // The shell must stay larger than the skull to cover it. Extra height also lowers the centre
    // by 0.4 of itself, so with margin 0.014 and extra 0.012 the crown rises 0.014 + 0.0072 =
    // 0.0212. The backward shift makes the hair thinner in front than behind.
    const vec3 r = kHeadRadii + vec3(margin, margin + topExtra, margin);
    const vec3 c = kHeadCentre + vec3(0.0f, -topExtra * 0.4f, -margin * 0.3f);
    Ellipsoid(m, c, r, 18, 8, Flat(color), One(kHead), line);
}

// The far-away stand-ins keep a little over half the segments of the curved parts.
constexpr float kCoarseDetail = 0.55f;

std::shared_ptr<MeshData> BuildHair(int style, const vec3& color, const vec3& trim, bool coarse) {
    Mesh m;
    if (coarse) m.detail = kCoarseDetail;
    const Skin head = One(kHead);
    const vec3 top = kHeadCentre + vec3(0.0f, kHeadRadii.y, 0.0f);
    switch (style) {
        case 0:  // buzz cut
            Cap(m, 0.005f, 0.0f, color * 0.85f);
            break;
        case 1:  // short crop
            Cap(m, 0.014f, 0.012f, color);
            break;
        case 2: {  // spikes
            Cap(m, 0.012f, 0.008f, color);
            for (int i = 0; i < 9; ++i) {
                // A turn of 2.4 radians is close to the golden angle, and the square root spaces
                // the radii by area, so the nine spikes spread evenly without lining up. The first
                // is in the middle, the last about 0.033 out.
                const float a = static_cast<float>(i) * 2.4f;
                const float rr = 0.035f * std::sqrt(static_cast<float>(i) / 9.0f);
                const vec3 base = top + vec3(std::sin(a) * rr, -0.012f, std::cos(a) * rr + 0.015f);
                const vec3 dir = glm::normalize(base - kHeadCentre);
                // The base lies under the cap, so it needs no closing, and the tip keeps a radius
                // of 0.002 because Tube cannot take zero.
                std::vector<Ring> spike = {{base, 0.018f, 0.018f, head},
                                           {base + dir * 0.05f, 0.002f, 0.002f, head}};
                const vec3 side = glm::normalize(glm::cross(dir, vec3(1, 0, 0)));
                Tube(m, spike, glm::cross(side, dir), side, 6, Flat(color), false, false);
            }
            break;
        }
        case 3: {  // mohawk: shaved sides, a crest of blobs from forehead to nape
            Cap(m, 0.004f, 0.0f, color * 0.7f);
            for (int i = 0; i <= 10; ++i) {
                // Steps of 14 degrees from 50 in front of the crown to 90 behind it. Neighbouring
                // blobs are about 0.03 apart with radii of 0.028 along the crest, so they merge
                // into one ridge.
                const float th = glm::radians(-50.0f + 140.0f * static_cast<float>(i) / 10.0f);
                const vec3 p = kHeadCentre + vec3(0.0f, std::cos(th) * (kHeadRadii.y + 0.012f),
                                                  -std::sin(th) * (kHeadRadii.z + 0.012f));
                Ellipsoid(m, p, vec3(0.016f, 0.028f, 0.028f), 8, 5, Flat(color), head);
            }
            break;
        }
        case 4:  // afro
            Ellipsoid(m, kHeadCentre + vec3(0.0f, 0.045f, -0.02f), vec3(0.15f, 0.135f, 0.145f), 18,
                      9, Flat(color), head, [](float phi) {
                          return glm::radians(95.0f - 40.0f * std::fmax(0.0f, std::cos(phi)) +
                                              12.0f * std::fmax(0.0f, -std::cos(phi)));
                      });
            break;
        case 5: {  // long, to the shoulders
            Cap(m, 0.016f, 0.012f, color);
            // Hangs from the head bone alone, so it turns with the head and not with the
            // shoulders. The arc below runs from 0.92 pi to 2.08 pi, the half turn through -z plus
            // 14.4 degrees past each ear.
            std::vector<Ring> curtain;
            const float ys[] = {1.74f, 1.66f, 1.58f, 1.5f};
            const float rs[] = {0.11f, 0.114f, 0.11f, 0.104f};
            for (int i = 0; i < 4; ++i) {
                curtain.push_back(Ring{vec3(0.0f, ys[i], -0.005f - 0.015f * static_cast<float>(i)),
                                       rs[i], rs[i] * 1.02f, head});
            }
            // The back half only, from one ear round to the other.
            Tube(m, curtain, vec3(1, 0, 0), vec3(0, 0, 1), 14, Flat(color), false, false,
                 glm::vec2(kPi * 0.92f, kPi * 2.08f));
            break;
        }
        case 6:  // ponytail
            Cap(m, 0.012f, 0.006f, color);
            Ellipsoid(m, kHeadCentre + vec3(0.0f, -0.02f, -0.13f), vec3(0.03f, 0.085f, 0.032f), 8,
                      6, Flat(color), head);
            Ellipsoid(m, kHeadCentre + vec3(0.0f, 0.035f, -0.112f), vec3(0.024f, 0.012f, 0.02f), 8,
                      4, Flat(trim), head);
            break;
        case 7:  // top knot
            Cap(m, 0.01f, 0.004f, color);
            Ellipsoid(m, kHeadCentre + vec3(0.0f, 0.105f, -0.055f), vec3(0.042f, 0.038f, 0.042f),
                      10, 6, Flat(color), head);
            break;
        case 8:  // quiff
            Cap(m, 0.013f, 0.01f, color);
            Ellipsoid(m, kHeadCentre + vec3(0.0f, 0.09f, 0.055f), vec3(0.07f, 0.04f, 0.06f), 12, 6,
                      Flat(color), head);
            break;
        // Takes every style number without a case of its own. The band's radii are a few
        // thousandths larger than the hair at that height, so it lies over the crop instead of
        // cutting through it.
        default: {  // headband over a crop
            Cap(m, 0.014f, 0.01f, color);
            std::vector<Ring> band = {
                {kHeadCentre + vec3(0.0f, 0.04f, 0.0f), 0.108f, 0.12f, head},
                {kHeadCentre + vec3(0.0f, 0.065f, -0.005f), 0.104f, 0.115f, head}};
            Tube(m, band, vec3(1, 0, 0), vec3(0, 0, 1), 18, Flat(trim), false, false);
            break;
        }
    }
    return std::make_shared<MeshData>(std::move(m.data));
}

std::shared_ptr<MeshData> BuildBody(const KitColors& kit, bool goalkeeper, bool coarse) {
    Mesh m;
    if (coarse) m.detail = kCoarseDetail;
    Torso(m, kit);
    NeckAndHead(m, kit);
    Arms(m, kit, goalkeeper);
    Legs(m, kit);
    return std::make_shared<MeshData>(std::move(m.data));
}

// Cache key: the colours and flags as bytes.
template <typename... T>
std::string Key(const T&... parts) {
    // Each call site passes parts of fixed size in a fixed order, so different values cannot run
    // together into the same key. Parts must hold their value in their own bytes: a string would
    // add its pointer, and a struct with padding could make equal values differ.
    std::string key;
    (key.append(reinterpret_cast<const char*>(&parts), sizeof(parts)), ...);
    return key;
}

std::mutex& CacheMutex() {
    // Not recursive: nothing that runs while a mesh is being built may call Body or Hair, or the
    // thread would lock itself out.
    static std::mutex m;
    return m;
}

}  // namespace

std::shared_ptr<const MeshData> HumanoidModel::Body(const KitColors& kit, bool goalkeeper,
                                                    bool coarse) {
    static std::map<std::string, std::shared_ptr<const MeshData>> cache;
    const int pattern = static_cast<int>(kit.pattern);
    const std::string key = Key(kit.shirt, kit.shirtTrim, kit.shorts, kit.socks, kit.skin, kit.hair,
                                kit.boots, pattern, goalkeeper, coarse);
    std::lock_guard<std::mutex> lock(CacheMutex());
    // The lock covers lookup and build, so two threads asking for the same kit get one mesh. If
    // building throws, the slot stays null and the next call tries again. Entries are not removed
    // here, so meshes stay alive for the rest of the run.
    auto& slot = cache[key];
    if (!slot) {
        // Kept non-const until its coarse maker is attached. That maker copies the kit, as the
        // reference ends with this call, and is only stored here: running it would lock the mutex
        // again. A coarse mesh gets no maker, which ends the chain.
        std::shared_ptr<MeshData> m = BuildBody(kit, goalkeeper, coarse);
        // Made only when a window first draws this body small (never headless).
        if (!coarse) m->coarse = [kit, goalkeeper] { return Body(kit, goalkeeper, true); };
        slot = std::move(m);
    }
    return slot;
}

std::shared_ptr<const MeshData> HumanoidModel::Hair(int style, const glm::vec3& color,
                                                    const glm::vec3& trim, bool coarse) {
    static std::map<std::string, std::shared_ptr<const MeshData>> cache;
    // The remainder of a negative number is negative in C++, so -1 becomes the last style only
    // after adding the count and reducing again. Doing this before the key is made lets equal
    // styles share one entry.
    style = ((style % kHairStyles) + kHairStyles) % kHairStyles;
    const std::string key = Key(style, color, trim, coarse);
    std::lock_guard<std::mutex> lock(CacheMutex());
    auto& slot = cache[key];
    if (!slot) {
        std::shared_ptr<MeshData> m = BuildHair(style, color, trim, coarse);
        if (!coarse) m->coarse = [style, color, trim] { return Hair(style, color, trim, true); };
        slot = std::move(m);
    }
    return slot;
}

std::vector<GameObject*> HumanoidModel::Dress(GameObject& root, const KitColors& kit,
                                              bool goalkeeper) {
    auto* body = root.AddComponent<SkinnedMeshRenderer>();
    body->mesh = Body(kit, goalkeeper);
    body->material.blobShadow = 0.55f;  // keeps him on the grass on the shadowless level
    std::vector<GameObject*> hair;
    // Creates one child per style, all inactive, and returns them in style order, so the caller
    // shows a haircut by activating the element with that index.
    for (int i = 0; i < kHairStyles; ++i) {
        GameObject* h = GameObject::Create("Hair" + std::to_string(i), &root.transform());
        auto* r = h->AddComponent<SkinnedMeshRenderer>();
        r->mesh = Hair(i, kit.hair, kit.shirtTrim);
        h->SetActive(false);
        hair.push_back(h);
    }
    return hair;
}

}  // namespace tl
