// RendererCheckScene: plain shapes built into a few meshes, and a component that sways
// the figures' upper bodies so the skinned path shows.
#include "platform/RendererCheckScene.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"

namespace tl {

namespace {

// Builds a small stadium out of meshes filled in code and places each finished mesh as a game
// object with its own material. A Shapes builder appends vertices in its current colour, Take
// hands the mesh over, and Place attaches it to a renderer. The colour stays set until it is
// changed, so it has to be chosen before a shape is added. Static parts are modelled directly in
// world coordinates, while the ball and the figures are modelled around their own origin and then
// moved. Figures share body meshes, but each one reads its pose through a pointer into the bones
// of its own Sway component.
constexpr float kPi = 3.14159265358979f;

// Our own hash, so building the scene leaves the game's random source alone.
float Hash01(uint32_t a, uint32_t b) {
    // Multiplication binds before the xor, so two products are mixed. The offset on b keeps the
    // pair (0, 0) from giving 0, which the shifts and multiplications below would leave at 0.
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Twenty-four bits fit a float exactly, so the result covers 0 to 1 with both ends possible.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

glm::vec4 Rgb(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}

// Grows one indexed mesh. Positions, normals, uvs and colours stay the same length because Vertex
// appends to all four; the renderer drops an attribute whose count differs from the positions.
// Joints and weights are left to the caller.
class Shapes {
public:
    // Given to vertices as they are added. It survives Take, and Grid overwrites it.
    glm::vec4 color{1.0f};

    // Returns the new vertex's index, which is what Triangle expects for its corners.
    uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv = {}) {
        mesh_->positions.push_back(p);
        mesh_->normals.push_back(n);
        mesh_->uvs.push_back(uv);
        mesh_->colors.push_back(color);
        return static_cast<uint32_t>(mesh_->positions.size() - 1);
    }

    // Counter-clockwise seen from the side the corners' normals point to.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = mesh_->positions;
        // The cross product's length is twice the triangle's area, and its direction shows which
        // way the corners wind.
        const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        const glm::vec3 n = mesh_->normals[a] + mesh_->normals[b] + mesh_->normals[c];
        // Drops triangles squeezed to nothing, such as those where a capsule's ring shrinks to its
        // pole. Their vertices stay in the mesh, unused by this triangle.
        if (glm::dot(face, face) < 1e-14f) return;
        // Lets callers list corners in either direction. For (0,0,0), (1,0,0), (1,0,1) the face is
        // (0,-1,0); with normals pointing up the dot product is -3, so b and c change places.
        if (glm::dot(face, n) < 0.0f) std::swap(b, c);
        mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
    }

    // Corners go round the edge in order, and p0, p1, p2, p3 should form a parallelogram, since
    // the uvs are measured along the two sides that leave p0.
    void Quad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
              const glm::vec3& n, float uvScale = 1.0f) {
        // The texture scales with real size: a 7.4 by 2.4 net panel at uvScale 4 runs to u = 29.6
        // and v = 9.6, and relies on the renderer's repeating wrap mode.
        const float u = glm::length(p1 - p0) * uvScale, v = glm::length(p3 - p0) * uvScale;
        const uint32_t a = Vertex(p0, n, {0, 0}), b = Vertex(p1, n, {u, 0});
        const uint32_t c = Vertex(p2, n, {u, v}), d = Vertex(p3, n, {0, v});
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Makes six separate quads, 24 vertices in all, so that neighbouring faces do not share
    // normals and the edges stay hard.
    void Box(const glm::vec3& centre, const glm::vec3& size) {
        const glm::vec3 h = size * 0.5f;
        for (int axis = 0; axis < 3; ++axis) {
            for (float s : {-1.0f, 1.0f}) {
                glm::vec3 n(0.0f);
                n[axis] = s;
                glm::vec3 u(0.0f), v(0.0f);
                // u and v are half edges along the two other axes. Their corner order is right for
                // s = 1 and backwards for s = -1, which Triangle puts right.
                u[(axis + 1) % 3] = h[(axis + 1) % 3];
                v[(axis + 2) % 3] = h[(axis + 2) % 3];
                const glm::vec3 c = centre + n * h[axis];
                Quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
            }
        }
    }

    // A capsule from a to b (a sphere when they meet), smooth.
    void Capsule(const glm::vec3& a, const glm::vec3& b, float r, int segments = 12) {
        glm::vec3 axis = b - a;
        // Normalising a zero vector would give NaN, so a capsule whose ends meet takes the up axis
        // and becomes a sphere.
        axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
        // The helper must not be nearly parallel to the axis, or the cross product below would
        // shrink towards zero and leave no usable direction.
        const glm::vec3 side = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 u = glm::normalize(glm::cross(axis, side));
        const glm::vec3 v = glm::cross(axis, u);
        const int half = std::max(2, segments / 3);
        std::vector<uint32_t> previous;
        // Rings 0 to half belong to the cap round a, the others to the cap round b. With 12
        // segments half is 4, which makes ten rings.
        for (int ring = 0; ring <= 2 * half + 1; ++ring) {
            const bool top = ring > half;
            // With half = 4, ring 0 is at -90 degrees, ring 4 and ring 5 both at 0, ring 9 at +90.
            // The equator comes twice, once round each end, and the band between the two is the
            // straight side. In a sphere that band has no area and Triangle drops it.
            const float lat =
                kPi * 0.5f *
                    (static_cast<float>(top ? ring - half - 1 : ring) / static_cast<float>(half)) -
                (top ? 0.0f : kPi * 0.5f);
            const glm::vec3 centre = (top ? b : a) + axis * (r * std::sin(lat));
            std::vector<uint32_t> current;
            // One vertex more than there are segments: the last sits on the first but has u = 1,
            // so the texture does not run backwards across the seam.
            for (int s = 0; s <= segments; ++s) {
                const float lon = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
                const glm::vec3 radial = u * std::cos(lon) + v * std::sin(lon);
                const glm::vec3 n = glm::normalize(radial * std::cos(lat) + axis * std::sin(lat));
                // v is 1 at the end near a and 0 at the end near b, matching pictures whose first
                // row is the top.
                current.push_back(Vertex(centre + radial * (r * std::cos(lat)), n,
                                         {lon / (2.0f * kPi), 0.5f - lat / kPi}));
            }
            if (!previous.empty()) {
                for (int s = 0; s < segments; ++s) {
                    Triangle(previous[s], previous[s + 1], current[s + 1]);
                    Triangle(previous[s], current[s + 1], current[s]);
                }
            }
            previous = std::move(current);
        }
    }

    // Horizontal grid facing up; `shade` gives each cell's colour.
    template <typename Shade>
    void Grid(float x0, float z0, float x1, float z1, float y, int nx, int nz, float uvScale,
              Shade&& shade) {
        const float dx = (x1 - x0) / static_cast<float>(nx),
                    dz = (z1 - z0) / static_cast<float>(nz);
        for (int i = 0; i < nx; ++i) {
            for (int k = 0; k < nz; ++k) {
                // Changes the builder's colour and leaves the last cell's behind, so set it again
                // before adding other shapes.
                color = shade(i, k);
                const float xa = x0 + dx * static_cast<float>(i),
                            za = z0 + dz * static_cast<float>(k);
                // Cells keep their own four corners so a colour does not bleed into the next cell.
                // The uvs come from world position, which lets the texture run on unbroken across
                // cells.
                const uint32_t a = Vertex({xa, y, za}, {0, 1, 0}, glm::vec2(xa, za) * uvScale);
                const uint32_t b =
                    Vertex({xa + dx, y, za}, {0, 1, 0}, glm::vec2(xa + dx, za) * uvScale);
                const uint32_t c =
                    Vertex({xa + dx, y, za + dz}, {0, 1, 0}, glm::vec2(xa + dx, za + dz) * uvScale);
                const uint32_t d =
                    Vertex({xa, y, za + dz}, {0, 1, 0}, glm::vec2(xa, za + dz) * uvScale);
                Triangle(a, b, c);
                Triangle(a, c, d);
            }
        }
    }

    // A flat white strip on the grass between two points.
    void Line(const glm::vec2& from, const glm::vec2& to, float width = 0.12f) {
        // The two points must differ: a zero direction would normalise to NaN, and the renderer
        // refuses a whole mesh for one such position.
        const glm::vec2 d = glm::normalize(to - from);
        // The sideways half width. From (0,0) to (1,0) it is (0, 0.06), giving a strip from z =
        // -0.06 to 0.06. The vec2's y stands for world z throughout.
        const glm::vec2 s = glm::vec2(-d.y, d.x) * (width * 0.5f);
        // Just above the grass at y = 0, so the two surfaces do not fight over depth.
        const float y = 0.012f;
        Quad({from.x - s.x, y, from.y - s.y}, {to.x - s.x, y, to.y - s.y},
             {to.x + s.x, y, to.y + s.y}, {from.x + s.x, y, from.y + s.y}, {0, 1, 0});
    }

    // Angles are in radians, from +x towards +z. The arc is cut into 48 straight strips whatever
    // its size; a full circle of radius 9.15 gets strips of about 1.2.
    void Ring(const glm::vec2& c, float radius, float a0 = 0.0f, float a1 = 2.0f * kPi) {
        const int n = 48;
        for (int i = 0; i < n; ++i) {
            const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / n;
            const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / n;
            Line(c + radius * glm::vec2(std::cos(t0), std::sin(t0)),
                 c + radius * glm::vec2(std::cos(t1), std::sin(t1)));
        }
    }

    // Puts an empty mesh in place of the one handed out, so the builder can go on and mesh_ is not
    // left null.
    std::shared_ptr<MeshData> Take() {
        auto out = std::move(mesh_);
        mesh_ = std::make_shared<MeshData>();
        return out;
    }
    // The mesh still being built. Take gives this same object away, so finish edits through the
    // reference first.
    MeshData& mesh() { return *mesh_; }

private:
    std::shared_ptr<MeshData> mesh_ = std::make_shared<MeshData>();
};

std::shared_ptr<ImageData> Picture(int w, int h, auto&& texel) {
    auto img = std::make_shared<ImageData>();
    img->width = w;
    img->height = h;
    // The renderer checks for exactly four bytes per pixel and draws an image of any other size
    // white.
    img->pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec4 c = glm::clamp(texel(x, y), 0.0f, 1.0f);
            uint8_t* p = img->at(x, y);
            for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
        }
    }
    return img;
}

MeshRenderer* Place(const char* name, std::shared_ptr<MeshData> mesh, Material material,
                    const glm::vec3& at = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(at);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
    return r;
}

// Sways the upper body about the hips: bone 0 the legs, bone 1 everything above.
class Sway : public Component {
public:
    // Radians added to the sine, so that the figures do not lean in step.
    float phase = 0.0f;
    // Two identity matrices to start with. BuildTeams gives the renderer this vector's address, so
    // the component has to live as long as that renderer reads it. Bone 0 is not changed
    // afterwards, which keeps the legs still.
    std::vector<glm::mat4> bones{2, glm::mat4(1.0f)};

    void Update() override {
        const glm::vec3 hip(0.0f, 0.95f, 0.0f);
        // At most 0.22 radians, about 12.6 degrees either way, once every 2.6 seconds.
        const float angle = 0.22f * std::sin(static_cast<float>(Time::time()) * 2.4f + phase);
        // Read from right to left: the hip moves to the origin, the body turns, and the hip moves
        // back, so the hip itself stays where it is.
        bones[1] = glm::translate(glm::mat4(1.0f), hip) *
                   glm::rotate(glm::mat4(1.0f), angle, glm::vec3(1, 0, 0.3f)) *
                   glm::translate(glm::mat4(1.0f), -hip);
    }
};

// Models one body with its origin on the ground between the feet and the toes towards +z, about
// 1.83 tall. It is a single mesh; clothing and skin differ by vertex colour alone.
std::shared_ptr<MeshData> Figure(const glm::vec4& shirt, const glm::vec4& shorts,
                                 const glm::vec4& socks, const glm::vec4& skin) {
    Shapes s;
    for (float side : {-0.12f, 0.12f}) {
        s.color = socks;
        s.Capsule({side, 0.09f, 0.0f}, {side, 0.45f, 0.0f}, 0.075f, 10);
        s.color = shorts;
        s.Capsule({side, 0.55f, 0.0f}, {side, 0.88f, 0.0f}, 0.1f, 10);
        s.color = glm::vec4(0.08f, 0.08f, 0.09f, 1.0f);
        s.Capsule({side, 0.05f, 0.0f}, {side, 0.05f, 0.1f}, 0.055f, 8);  // boots
    }
    s.color = shirt;
    s.Capsule({0.0f, 1.0f, 0.0f}, {0.0f, 1.36f, 0.0f}, 0.2f, 14);
    for (float side : {-0.29f, 0.29f}) {
        s.Capsule({side, 1.38f, 0.0f}, {side * 1.1f, 1.17f, 0.02f}, 0.065f, 8);
        s.color = skin;
        s.Capsule({side * 1.1f, 1.12f, 0.02f}, {side * 1.12f, 0.88f, 0.05f}, 0.05f, 8);
        // Back to the shirt colour, or the second sleeve would come out in skin colour.
        s.color = shirt;
    }
    s.color = skin;
    s.Capsule({0.0f, 1.5f, 0.0f}, {0.0f, 1.56f, 0.0f}, 0.055f, 8);  // neck
    s.Capsule({0.0f, 1.68f, 0.01f}, {0.0f, 1.71f, 0.01f}, 0.115f, 14);
    // Skinning data needs one entry per vertex, so this follows the last shape and comes before
    // Take.
    MeshData& m = s.mesh();
    // Legs follow bone 0, the rest bone 1, blended across the waist.
    for (const glm::vec3& p : m.positions) {
        // 0 up to y = 0.85 and 1 from 1.05 on; at the hip, 0.95, both bones count half. The two
        // weights add up to 1.
        const float t = glm::clamp((p.y - 0.85f) / 0.2f, 0.0f, 1.0f);
        m.joints.push_back(glm::u8vec4(0, 1, 0, 0));
        m.weights.push_back(glm::vec4(1.0f - t, t, 0.0f, 0.0f));
    }
    return s.Take();
}

void BuildPitch() {
    auto grass = Picture(128, 128, [](int x, int y) {
        const float n = Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        // Stays between 0.86 and 1: the picture adds grain, and the green comes from the stripe
        // colours.
        const float blade = 0.86f + 0.14f * n;
        return glm::vec4(blade, blade * (0.97f + 0.03f * Hash01(y, x)), blade, 1.0f);
    });
    Shapes s;
    // Mown stripes across the pitch, 5.25 m wide, running past the lines onto the run-off.
    s.Grid(-39.0f, -57.75f, 39.0f, 57.75f, 0.0f, 26, 22, 0.25f,
           [](int, int k) { return k % 2 ? Rgb(0.31f, 0.56f, 0.22f) : Rgb(0.28f, 0.51f, 0.20f); });
    Material turf;
    turf.texture = grass;
    turf.specular = 0.03f;
    Place("Pitch", s.Take(), turf);

    // Needed after the grid, which left its last stripe's green in the builder.
    s.color = Rgb(0.94f, 0.95f, 0.93f);
    const float hx = 34.0f, hz = 52.5f;
    s.Line({-hx, -hz}, {hx, -hz});
    s.Line({-hx, hz}, {hx, hz});
    s.Line({-hx, -hz}, {-hx, hz});
    s.Line({hx, -hz}, {hx, hz});
    s.Line({-hx, 0.0f}, {hx, 0.0f});
    s.Ring({0.0f, 0.0f}, 9.15f);
    for (float end : {-1.0f, 1.0f}) {
        const float z = end * hz;
        // Half width and depth of the two boxes. Subtracting end * d leads from the goal line
        // towards the centre at both ends.
        for (auto [w, d] : {std::pair{20.16f, 16.5f}, std::pair{9.16f, 5.5f}}) {
            s.Line({-w, z}, {-w, z - end * d});
            s.Line({w, z}, {w, z - end * d});
            s.Line({-w, z - end * d}, {w, z - end * d});
        }
        // Turns the arc towards the centre: at the positive end its angles run past pi, where the
        // sine, and so the z offset, is negative.
        const float a = end > 0 ? kPi : 0.0f;
        s.Ring({0.0f, z - end * 11.0f}, 9.15f, a + 0.93f, a + kPi - 0.93f);
    }
    Material paint;
    paint.specular = 0.02f;
    Place("Lines", s.Take(), paint);

    Shapes ground;
    // Sits 2 cm below the pitch, so the grass covers it where they overlap.
    ground.Grid(-150.0f, -150.0f, 150.0f, 150.0f, -0.02f, 1, 1, 0.0f,
                [](int, int) { return Rgb(0.33f, 0.35f, 0.33f); });
    Material concrete;
    concrete.specular = 0.0f;
    Place("Ground", ground.Take(), concrete);
}

void BuildGoals() {
    auto netPicture = Picture(32, 32, [](int x, int y) {
        // Cords are 2 of every 8 pixels and the rest has alpha 0, which makes UploadTexture mark
        // the picture as having holes. At uvScale 4 the picture spans 0.25 m, so the cords repeat
        // every 6.25 cm.
        const bool cord = x % 8 < 2 || y % 8 < 2;
        return glm::vec4(1.0f, 1.0f, 1.0f, cord ? 1.0f : 0.0f);
    });
    for (float end : {-1.0f, 1.0f}) {
        const float z = end * 52.5f;
        Shapes frame;
        frame.color = Rgb(0.97f, 0.97f, 0.97f);
        // Centres at 3.72 with a radius of 0.06 leave 7.32 between the posts.
        frame.Capsule({-3.72f, 0.0f, z}, {-3.72f, 2.44f, z}, 0.06f, 10);
        frame.Capsule({3.72f, 0.0f, z}, {3.72f, 2.44f, z}, 0.06f, 10);
        frame.Capsule({-3.72f, 2.44f, z}, {3.72f, 2.44f, z}, 0.06f, 10);
        Material white;
        white.specular = 0.25f;
        Place("Goal", frame.Take(), white);

        Shapes net;
        const float back = z + end * 2.0f;
        net.Quad({-3.7f, 0.0f, back}, {3.7f, 0.0f, back}, {3.7f, 2.4f, back}, {-3.7f, 2.4f, back},
                 {0, 0, -end}, 4.0f);
        net.Quad({-3.7f, 2.4f, z}, {3.7f, 2.4f, z}, {3.7f, 2.4f, back}, {-3.7f, 2.4f, back},
                 {0, -1, 0}, 4.0f);
        for (float side : {-3.7f, 3.7f}) {
            // This normal is not of unit length. Triangle uses its direction alone, and UploadMesh
            // normalises it.
            net.Quad({side, 0.0f, z}, {side, 2.4f, z}, {side, 2.4f, back}, {side, 0.0f, back},
                     {-side, 0, 0}, 4.0f);
        }
        Material mesh;
        mesh.texture = netPicture;
        mesh.doubleSided = true;
        mesh.color = Rgb(0.92f, 0.92f, 0.92f);
        Place("Net", net.Take(), mesh);
    }
}

void BuildStands() {
    Shapes s;
    // Side stands: tiers of seats with a speckled crowd on top of each step.
    for (float side : {-1.0f, 1.0f}) {
        for (int tier = 0; tier < 5; ++tier) {
            // Each step starts 2.6 farther out and rises 1.5 higher, from 43 and 1.3 up to 53.4
            // and 7.3 for the last.
            const float x0 = 43.0f + 2.6f * static_cast<float>(tier);
            const float top = 1.3f + 1.5f * static_cast<float>(tier);
            s.color = Rgb(0.55f, 0.56f, 0.6f);
            s.Box({side * (x0 + 1.3f), top * 0.5f, 0.0f}, {2.6f, top, 104.0f});
            // Mirrors the x range for the negative side with the smaller value still first, and
            // lies 1 cm above the step to stay clear of its top face.
            s.Grid(side > 0 ? x0 : -x0 - 2.6f, -52.0f, side > 0 ? x0 + 2.6f : -x0, 52.0f,
                   top + 0.01f, 3, 104, 0.0f, [&](int i, int k) {
                       // Columns reach at most 30 per side and the other side adds 97, so no two
                       // seat columns share a hash input and the crowd does not repeat.
                       const float h = Hash01(static_cast<uint32_t>(i + tier * 7 + (side > 0) * 97),
                                              static_cast<uint32_t>(k));
                       // One hash value picks the colour by share: about 18% red, 12% white, 10%
                       // blue. For the rest h is 0.4 or more and also sets the brightness.
                       if (h < 0.18f) return Rgb(0.85f, 0.12f, 0.12f);
                       if (h < 0.30f) return Rgb(0.95f, 0.95f, 0.92f);
                       if (h < 0.40f) return Rgb(0.15f, 0.25f, 0.65f);
                       return Rgb(0.25f + 0.4f * h, 0.2f + 0.3f * h, 0.18f + 0.25f * h);
                   });
        }
        // A roof on legs over the far stand (the near one is where the camera sits).
        if (side < 0) continue;
        s.color = Rgb(0.75f, 0.77f, 0.8f);
        s.Box({side * 50.0f, 12.5f, 0.0f}, {15.0f, 0.4f, 106.0f});
        // Five legs just behind the last step, which ends at x = 56. They reach y = 12.5, the
        // middle of the roof slab, so no gap shows.
        for (float z = -50.0f; z <= 50.0f; z += 25.0f) {
            s.Box({side * 56.5f, 6.25f, z}, {0.5f, 12.5f, 0.5f});
        }
    }
    // Low stands behind the goals.
    for (float end : {-1.0f, 1.0f}) {
        for (int tier = 0; tier < 3; ++tier) {
            const float z0 = 60.0f + 2.6f * static_cast<float>(tier);
            const float top = 1.2f + 1.4f * static_cast<float>(tier);
            s.color = Rgb(0.5f, 0.52f, 0.56f);
            s.Box({0.0f, top * 0.5f, end * (z0 + 1.3f)}, {80.0f, top, 2.6f});
        }
    }
    Material concrete;
    concrete.specular = 0.02f;
    Place("Stands", s.Take(), concrete);

    // Floodlight towers with glowing lamp banks.
    Shapes towers, lamps;
    towers.color = Rgb(0.6f, 0.62f, 0.65f);
    lamps.color = Rgb(1.0f, 0.97f, 0.85f);
    for (float x : {-60.0f, 60.0f}) {
        for (float z : {-62.0f, 62.0f}) {
            towers.Box({x, 15.0f, z}, {0.8f, 30.0f, 0.8f});
            // The factor 0.98 moves the lamps a little over a metre from the mast towards the
            // pitch in x and z.
            lamps.Box({x * 0.98f, 30.5f, z * 0.98f}, {4.0f, 2.0f, 0.6f});
        }
    }
    Place("Towers", towers.Take(), Material{});
    Material glow;
    glow.emission = 1.5f;
    glow.castsShadow = false;
    Place("Lamps", lamps.Take(), glow);

    // Advertising boards round the pitch: lit from inside, so unlit.
    Shapes boards;
    const glm::vec4 colours[] = {Rgb(0.9f, 0.75f, 0.1f), Rgb(0.1f, 0.35f, 0.8f),
                                 Rgb(0.85f, 0.15f, 0.2f), Rgb(0.1f, 0.65f, 0.35f)};
    int n = 0;
    for (float side : {-1.0f, 1.0f}) {
        // Sixteen boards a side, with n counting on across both. Boards are 5.9 long in steps of
        // 6, which leaves a narrow gap.
        for (float z = -48.0f; z < 48.0f; z += 6.0f, ++n) {
            boards.color = colours[n % 4];
            boards.Box({side * 38.5f, 0.45f, z + 3.0f}, {0.2f, 0.9f, 5.9f});
        }
    }
    Material led;
    led.unlit = true;
    led.emission = 0.2f;
    Place("Boards", boards.Take(), led);
}

void BuildDugoutsAndFlags() {
    for (float z : {-7.0f, 7.0f}) {
        Shapes bench;
        bench.color = Rgb(0.2f, 0.22f, 0.25f);
        bench.Box({-39.6f, 0.45f, z}, {0.6f, 0.9f, 4.6f});
        Place("Bench", bench.Take(), Material{});
        Shapes glass;
        // Encloses the bench on all sides. The glass is an object of its own because transparent
        // meshes are drawn in a separate, sorted pass.
        glass.Box({-39.4f, 1.1f, z}, {1.6f, 2.2f, 5.0f});
        Material pane;
        pane.transparent = true;
        pane.color = Rgb(0.7f, 0.85f, 0.95f, 0.35f);
        pane.specular = 0.6f;
        pane.castsShadow = false;
        Place("Dugout", glass.Take(), pane);
    }
    for (float x : {-34.0f, 34.0f}) {
        for (float z : {-52.5f, 52.5f}) {
            Shapes pole, flag;
            pole.color = Rgb(0.95f, 0.95f, 0.9f);
            pole.Capsule({x, 0.0f, z}, {x, 1.5f, z}, 0.025f, 6);
            Place("CornerPole", pole.Take(), Material{});
            flag.color = Rgb(1.0f, 0.85f, 0.1f);
            flag.Quad({x, 1.15f, z}, {x, 1.15f, z + 0.45f}, {x, 1.5f, z + 0.45f}, {x, 1.5f, z},
                      {1, 0, 0});
            Material cloth;
            cloth.doubleSided = true;
            cloth.specular = 0.0f;
            Place("CornerFlag", flag.Take(), cloth);
        }
    }
    Shapes block;
    block.color = Rgb(0.62f, 0.64f, 0.7f);
    // Uses the header's constants, so that a test can work out the shadow from the same numbers.
    // The block stands on y = 0.
    block.Box(RendererCheckScene::kBlockCentre, RendererCheckScene::kBlockSize);
    Place("ShadowBlock", block.Take(), Material{});
}

void BuildTeams() {
    const glm::vec4 skinTones[] = {Rgb(0.87f, 0.7f, 0.58f), Rgb(0.6f, 0.42f, 0.3f),
                                   Rgb(0.38f, 0.26f, 0.19f), Rgb(0.8f, 0.6f, 0.47f)};
    struct Kit {
        glm::vec4 shirt, shorts, socks;
    };
    const Kit kits[2] = {
        {Rgb(0.82f, 0.1f, 0.12f), Rgb(0.97f, 0.97f, 0.97f), Rgb(0.82f, 0.1f, 0.12f)},
        {Rgb(0.12f, 0.3f, 0.78f), Rgb(0.1f, 0.12f, 0.25f), Rgb(0.97f, 0.97f, 0.97f)},
    };
    // 1-4-4-2 on each half, the ball at the centre spot.
    const glm::vec2 shape[11] = {{0, 48},  {-20, 34}, {-7, 36}, {7, 36}, {20, 34}, {-22, 18},
                                 {-8, 20}, {8, 20},   {22, 18}, {-6, 4}, {6, 5}};
    for (int team = 0; team < 2; ++team) {
        // Four skin tones per team, so 22 figures need eight body meshes.
        std::shared_ptr<MeshData> bodies[4];
        for (int k = 0; k < 4; ++k) {
            bodies[k] = Figure(kits[team].shirt, kits[team].shorts, kits[team].socks, skinTones[k]);
        }
        for (int i = 0; i < 11; ++i) {
            const float side = team == 0 ? -1.0f : 1.0f;
            GameObject* go = GameObject::Create(team == 0 ? "Home" : "Away");
            // The away side negates both x and z, which turns the formation half round so that the
            // teams face each other.
            go->transform().setPosition(
                {shape[i].x * (team == 0 ? 1.0f : -1.0f), 0.0f, side * shape[i].y});
            go->transform().setForward({0.0f, 0.0f, -side});
            auto* body = go->AddComponent<SkinnedMeshRenderer>();
            // Steps through the bodies as 0, 3, 2, 1 for the home side and starts at 1 for the
            // away side, so players next to each other in the list differ.
            body->mesh = bodies[(i * 7 + team) % 4];
            body->material.specular = 0.12f;
            if (i == 0) {  // keepers in their own colours
                body->material.color = team == 0 ? Rgb(0.3f, 0.9f, 0.4f) : Rgb(1.0f, 0.8f, 0.3f);
            }
            auto* sway = go->AddComponent<Sway>();
            sway->phase = static_cast<float>(i) * 0.9f + static_cast<float>(team) * 2.0f;
            body->skinMatrices = &sway->bones;
        }
    }
    auto leather = Picture(64, 32, [](int x, int y) {
        const bool patch = ((x / 8) + (y / 8)) % 2 == 0;
        return patch ? glm::vec4(0.97f, 0.97f, 0.97f, 1.0f) : glm::vec4(0.12f, 0.12f, 0.14f, 1.0f);
    });
    Shapes ball;
    // Equal ends make a sphere that rests on the object's origin.
    ball.Capsule({0.0f, 0.11f, 0.0f}, {0.0f, 0.11f, 0.0f}, 0.11f, 16);
    Material m;
    m.texture = leather;
    m.specular = 0.3f;
    Place("Ball", ball.Take(), m, {0.0f, 0.0f, 0.6f});
}

}  // namespace

glm::vec3 RendererCheckScene::SunTravel() {
    // Per metre of height a shadow shifts 0.35 / 0.8 = 0.4375 in x and 0.625 in z, so the 6 m
    // block's reaches 2.625 and 3.75.
    return glm::normalize(glm::vec3(0.35f, -0.8f, 0.5f));
}

// Adds a full set of objects without looking for an earlier one, so call it once per runtime.
void RendererCheckScene::Build() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    // Behind and above the stand on the negative x side, which ends at -56 and is 7.3 high,
    // looking across the pitch.
    cam->transform().setPosition({-62.0f, 26.0f, -6.0f});
    cam->transform().LookAt({0.0f, 0.0f, -6.0f});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->clearColor = Rgb(0.42f, 0.6f, 0.86f);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().setForward(SunTravel());
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.15f;

    BuildPitch();
    BuildGoals();
    BuildStands();
    BuildDugoutsAndFlags();
    BuildTeams();
}

}  // namespace tl
