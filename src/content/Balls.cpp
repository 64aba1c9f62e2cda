// Balls: panel patterns on the sphere, their textures, pictures and the shared mesh.
#include "content/Balls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/ImageOps.h"
#include "content/MeshBuilder.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"

namespace tl {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kPhi = 1.6180339887f;

using V3 = glm::vec3;

struct Face {
    V3 normal;
    float distance;  // of the face plane from the centre (only ratios matter)
    bool pentagon;
};

// The 32 faces of the truncated icosahedron: pentagons on the icosahedron's vertices,
// hexagons on its face centres (the dodecahedron's vertices).
const std::vector<Face>& TruncatedIcosahedron() {
    static const std::vector<Face> faces = [] {
        std::vector<Face> f;
        // Plane distances for edge length 1.
        const float pent = 2.32744f, hex = 2.26728f;
        for (int s1 = -1; s1 <= 1; s1 += 2) {
            for (int s2 = -1; s2 <= 1; s2 += 2) {
                f.push_back({glm::normalize(V3(0, s1, s2 * kPhi)), pent, true});
                f.push_back({glm::normalize(V3(s1, s2 * kPhi, 0)), pent, true});
                f.push_back({glm::normalize(V3(s1 * kPhi, 0, s2)), pent, true});
            }
        }
        for (int s1 = -1; s1 <= 1; s1 += 2) {
            for (int s2 = -1; s2 <= 1; s2 += 2) {
                for (int s3 = -1; s3 <= 1; s3 += 2) {
                    f.push_back({glm::normalize(V3(s1, s2, s3)), hex, false});
                }
                f.push_back({glm::normalize(V3(0, s1 * kPhi, s2 / kPhi)), hex, false});
                f.push_back({glm::normalize(V3(s1 / kPhi, 0, s2 * kPhi)), hex, false});
                f.push_back({glm::normalize(V3(s1 * kPhi, s2 / kPhi, 0)), hex, false});
            }
        }
        return f;
    }();
    return faces;
}

// Which face a ray from the centre leaves through, and how close it runs to a seam
// (0 on the seam, growing inside the panel).
struct Hit {
    int face = 0;
    float seam = 1.0f;
};

Hit ProjectOnto(const std::vector<Face>& faces, const V3& dir) {
    // The ray leaves through the plane it reaches first: the largest dot(dir, n) / distance.
    float best = 0.0f, second = 0.0f;
    int bestFace = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        const float k = glm::dot(dir, faces[i].normal) / faces[i].distance;
        if (k > best) {
            second = best;
            best = k;
            bestFace = static_cast<int>(i);
        } else if (k > second) {
            second = k;
        }
    }
    return {bestFace, second > 0.0f ? best / second - 1.0f : 1.0f};
}

V3 Mix(const V3& a, const V3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
V3 Rgb(uint32_t hex) {
    return V3(ImageOps::Hex(hex));
}

// Seam lines darken the panel edges; `width` in the projection's relative units.
V3 WithSeam(const V3& c, float seam, float width, const V3& seamColour) {
    return Mix(seamColour, c, (seam - width * 0.5f) / (width * 0.6f));
}

V3 Classic(const V3& d, const V3& pent, const V3& hex) {
    const Hit h = ProjectOnto(TruncatedIcosahedron(), d);
    const V3 c = TruncatedIcosahedron()[h.face].pentagon ? pent : hex;
    return WithSeam(c, h.seam, 0.014f, Rgb(0x3a3a3a));
}

V3 Swirl(const V3& d) {
    // Three sweeping ribbons wrapped round the ball, each a band about a tilted great circle
    // that twists with longitude.
    V3 c = Rgb(0xf6f6f4);
    const V3 axes[3] = {glm::normalize(V3(1, 0.3f, 0.2f)), glm::normalize(V3(-0.3f, 1, 0.4f)),
                        glm::normalize(V3(0.2f, -0.4f, 1))};
    const V3 colours[3] = {Rgb(0xd81e28), Rgb(0x1f3fa8), Rgb(0xf0b400)};
    for (int i = 0; i < 3; ++i) {
        const V3& a = axes[i];
        const V3 side = glm::normalize(glm::cross(a, V3(0.3f, 0.5f, 0.8f)));
        const float around = std::atan2(glm::dot(d, glm::cross(a, side)), glm::dot(d, side));
        const float offset = glm::dot(d, a) - 0.22f * std::sin(2.0f * around + i);
        const float band = std::abs(offset) - 0.12f;
        if (band < 0.0f) c = colours[i];
        if (band < 0.0f && band > -0.02f) c = Mix(c, Rgb(0x151515), 0.35f);
    }
    return c;
}

V3 Stars(const V3& d) {
    // A dark star on each of the twelve pentagon points, on white, with a red ring round it.
    V3 c = Rgb(0xf4f4f2);
    for (const Face& f : TruncatedIcosahedron()) {
        if (!f.pentagon) continue;
        const float cosAng = glm::dot(d, f.normal);
        if (cosAng < 0.8f) continue;
        // Into the face's tangent plane.
        const V3 u = glm::normalize(
            glm::cross(f.normal, std::abs(f.normal.y) < 0.9f ? V3(0, 1, 0) : V3(1, 0, 0)));
        const V3 v = glm::cross(f.normal, u);
        const glm::vec2 p(glm::dot(d, u) / cosAng, glm::dot(d, v) / cosAng);
        const float r = glm::length(p);
        const float a = std::atan2(p.y, p.x);
        // A five-pointed star's radius as a function of angle.
        const float sector = std::fmod(a + 10.0f * kPi, 2.0f * kPi / 5.0f) - kPi / 5.0f;
        const float starR =
            0.20f * (0.45f + 0.55f * std::pow(std::abs(sector) / (kPi / 5.0f), 1.6f));
        if (r < starR) {
            c = Rgb(0x1a2a5a);
        } else if (std::abs(r - 0.30f) < 0.025f) {
            c = Rgb(0xd8261e);
        }
    }
    return c;
}

V3 SixPanels(const V3& d) {
    // Volleyball-style: three strips on each of the six cube faces, in three colours.
    const V3 a = glm::abs(d);
    int axis = 0;
    if (a.y > a.x && a.y >= a.z) axis = 1;
    if (a.z > a.x && a.z > a.y) axis = 2;
    const float major = a[axis];
    // Strips on a face run along the next axis round, so neighbouring faces interlock.
    const float across = d[(axis + 1) % 3] / major;  // -1..1
    const float f = (across + 1.0f) * 1.5f;
    const int strip = std::clamp(static_cast<int>(f), 0, 2);
    const V3 colours[3] = {Rgb(0x1f4fbf), Rgb(0xf5d000), Rgb(0xf4f4f2)};
    V3 c = colours[(strip + axis) % 3];
    // Seams between strips and cube faces.
    const float stripEdge = std::abs((f - std::floor(f)) - 0.5f);
    const float faceEdge = major - std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    if (stripEdge > 0.47f || faceEdge < 0.012f) c = Rgb(0x2a2a2a);
    return c;
}

glm::vec4 Over(const glm::vec4& dst, const glm::vec4& src) {
    const float a = src.w + dst.w * (1.0f - src.w);
    if (a <= 0.0f) return glm::vec4(0.0f);
    return glm::vec4((V3(src) * src.w + V3(dst) * dst.w * (1.0f - src.w)) / a, a);
}

}  // namespace

std::string_view Balls::Name(int design) {
    static constexpr std::array<std::string_view, kCount> names = {"Classic", "Swirl", "Hi-Vis",
                                                                   "Stars",   "Gold",  "Six Panel"};
    return names[(design >= 0 && design < kCount) ? design : 0];
}

glm::vec3 Balls::PanelColour(int design, const glm::vec3& dir) {
    const V3 d = glm::normalize(dir);
    switch (design) {
        case 1:
            return Swirl(d);
        case 2:
            return Classic(d, Rgb(0x1a1f3a), Rgb(0xffd21a));
        case 3:
            return Stars(d);
        case 4:
            return Classic(d, Rgb(0xf4f4f2), Rgb(0xd4a32a));
        case 5:
            return SixPanels(d);
        default:
            return Classic(d, Rgb(0x141414), Rgb(0xf6f6f4));
    }
}

std::shared_ptr<ImageData> Balls::Texture(int design) {
    static std::array<std::shared_ptr<ImageData>, kCount> cache;
    design = (design >= 0 && design < kCount) ? design : 0;
    if (cache[design]) return cache[design];
    constexpr int kW = 512, kH = 256;
    ImageData img = ImageOps::Blank(kW, kH);
    for (int y = 0; y < kH; ++y) {
        const float theta = (y + 0.5f) / kH * kPi;
        for (int x = 0; x < kW; ++x) {
            const float phi = (x + 0.5f) / kW * 2.0f * kPi;
            // The same parameterisation as MeshBuilder::Sphere.
            const V3 d(std::sin(theta) * std::cos(phi), std::cos(theta),
                       -std::sin(theta) * std::sin(phi));
            ImageOps::Set(img, x, y, glm::vec4(PanelColour(design, d), 1.0f));
        }
    }
    cache[design] = ImageOps::Share(std::move(img));
    return cache[design];
}

std::shared_ptr<ImageData> Balls::Picture(int design) {
    static std::array<std::shared_ptr<ImageData>, kCount> cache;
    design = (design >= 0 && design < kCount) ? design : 0;
    if (cache[design]) return cache[design];
    constexpr int kSize = 128, kSuper = 2;
    constexpr int S = kSize * kSuper;
    ImageData big = ImageOps::Blank(S, S);
    const float radius = S * 0.40f;
    const glm::vec2 centre(S * 0.5f, S * 0.46f);
    const V3 light = glm::normalize(V3(-0.5f, 0.6f, 0.65f));
    // Turned a little so the picture shows more than one panel face-on.
    const glm::mat3 spin = glm::mat3(glm::vec3(0.94f, 0.0f, -0.34f), glm::vec3(0.1f, 0.96f, 0.28f),
                                     glm::vec3(0.33f, -0.29f, 0.9f));
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            glm::vec4 out(0.0f);
            // Soft contact shadow under the ball.
            const float sx = (x + 0.5f - centre.x) / (radius * 0.85f);
            const float sy = (y + 0.5f - (centre.y + radius * 1.05f)) / (radius * 0.16f);
            const float shadow = std::max(0.0f, 1.0f - (sx * sx + sy * sy));
            out = Over(out, glm::vec4(0, 0, 0, 0.35f * shadow));
            const float px = (x + 0.5f - centre.x) / radius, py = -(y + 0.5f - centre.y) / radius;
            const float rr = px * px + py * py;
            if (rr < 1.0f) {
                const V3 n(px, py, std::sqrt(1.0f - rr));
                V3 c = PanelColour(design, glm::normalize(spin * n));
                const float diffuse = std::max(0.0f, glm::dot(n, light));
                const V3 h = glm::normalize(light + V3(0, 0, 1));
                const float spec = std::pow(std::max(0.0f, glm::dot(n, h)), 40.0f);
                c = c * (0.35f + 0.75f * diffuse) + V3(spec * 0.45f);
                out = Over(out, glm::vec4(glm::clamp(c, V3(0.0f), V3(1.0f)), 1.0f));
            }
            ImageOps::Set(big, x, y, out);
        }
    }
    cache[design] = ImageOps::Share(ImageOps::Downsample(big, kSuper));
    return cache[design];
}

std::shared_ptr<const MeshData> Balls::Mesh() {
    static std::shared_ptr<const MeshData> cached;
    if (cached) return cached;
    MeshBuilder mb;
    mb.Sphere(V3(0.0f), kRadius, 32, 16);
    cached = mb.Build();
    return cached;
}

GameObject* Balls::Create(int design, Transform* parent) {
    design = (design >= 0 && design < kCount) ? design : 0;
    GameObject* go = GameObject::Create("BallModel" + std::to_string(design), parent);
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->mesh = Mesh();
    mr->material.texture = Texture(design);
    mr->material.blobShadow = 0.16f;
    return go;
}

void Balls::RegisterAll() {
    for (int i = 0; i < kCount; ++i) {
        Resources::RegisterLazy<ImageData>("Balls/" + std::to_string(i), [i] { return Picture(i); });
        Resources::RegisterLazy<ImageData>("BallTextures/" + std::to_string(i),
                                           [i] { return Texture(i); });
    }
}

}  // namespace tl
