// Weather: the snow and rain meshes and their fall.
#include "content/Weather.h"

#include <array>
#include <cmath>

#include "content/ImageOps.h"
#include "content/MeshBuilder.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"

namespace tl {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Look {
    int count;       // flakes or drops in one copy
    float inner;     // m: none closer to the camera's vertical than this
    float outer;     // m: nor farther
    glm::vec3 fall;  // per metre of drop: the wind's slant, y = -1
    float speed;     // m/s of drop
    uint32_t seed;
};

// Snow drifts down slowly and a little sideways; rain comes down hard on a slant.
// Particles grow with distance so the far ones still read as a few pixels.
const Look& LookOf(Weather::Kind kind) {
    static const std::array<Look, 2> looks = {{
        {900, 3.0f, 40.0f, {0.12f, -1.0f, 0.05f}, 1.3f, 0x5a0f},
        {900, 2.0f, 24.0f, {0.16f, -1.0f, 0.08f}, 11.0f, 0x7b21},
    }};
    return looks[kind == Weather::Kind::SNOW ? 0 : 1];
}

// One flake: a small octahedron, round enough from every side.
void Flake(MeshData& m, const glm::vec3& c, float r, const glm::vec4& colour) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& a : axes) {
        m.positions.push_back(c + a * r);
        m.normals.push_back(a);
        m.colors.push_back(colour);
    }
    for (uint32_t sx = 0; sx < 2; ++sx) {
        for (uint32_t sy = 0; sy < 2; ++sy) {
            for (uint32_t sz = 0; sz < 2; ++sz) {
                const uint32_t x = base + sx, y = base + 2 + sy, z = base + 4 + sz;
                // Counter-clockwise seen from outside when an even number of the axes are -.
                const bool even = ((sx + sy + sz) % 2) == 0;
                m.indices.insert(m.indices.end(), {x, even ? y : z, even ? z : y});
            }
        }
    }
}

// One drop: two thin crossed strips along the fall.
void Drop(MeshBuilder& mb, const glm::vec3& c, const glm::vec3& along, float length, float width) {
    const glm::vec3 a = c - along * (length * 0.5f), b = c + along * (length * 0.5f);
    const glm::vec3 side1 = glm::normalize(glm::cross(along, glm::vec3(0, 0, 1))) * width;
    const glm::vec3 side2 = glm::normalize(glm::cross(along, glm::vec3(1, 0, 0))) * width;
    for (const glm::vec3& s : {side1, side2}) {
        const glm::vec3 facing = glm::normalize(glm::cross(s, along));
        mb.Quad(a - s, a + s, b + s, b - s, facing, {0, 1}, {1, 1}, {1, 0}, {0, 0});
    }
}

std::shared_ptr<const MeshData> BuildMesh(Weather::Kind kind) {
    const Look& look = LookOf(kind);
    MeshBuilder mb;
    const glm::vec3 along = glm::normalize(look.fall);
    for (int copy = 0; copy < 2; ++copy) {
        // The second copy one period back up the fall: when the first has fallen a whole
        // period, the second stands exactly where the first began.
        const glm::vec3 lift = -look.fall * (Weather::kH * static_cast<float>(copy));
        for (int i = 0; i < look.count; ++i) {
            const float angle = 2.0f * kPi * ImageOps::Hash01(i, 1, look.seed);
            // Even over the ring's area, not its radius.
            const float u = ImageOps::Hash01(i, 2, look.seed);
            const float dist = std::sqrt(look.inner * look.inner +
                                         u * (look.outer * look.outer - look.inner * look.inner));
            const float y = Weather::kH * ImageOps::Hash01(i, 3, look.seed);
            const glm::vec3 at =
                glm::vec3(std::cos(angle) * dist, y, std::sin(angle) * dist) + lift;
            const float shade = 0.82f + 0.18f * ImageOps::Hash01(i, 4, look.seed);
            if (kind == Weather::Kind::SNOW) {
                Flake(mb.data(), at, 0.026f + 0.0024f * dist,
                      glm::vec4(shade, shade, std::min(1.0f, shade + 0.04f), 1.0f));
            } else {
                mb.color = glm::vec4(shade, shade, shade, 1.0f);
                const float length = 0.7f + 0.5f * ImageOps::Hash01(i, 5, look.seed);
                Drop(mb, at, along, length, 0.008f + 0.0007f * dist);
            }
        }
    }
    return mb.Build();
}

}  // namespace

std::shared_ptr<const MeshData> Weather::Mesh(Kind kind) {
    static std::array<std::shared_ptr<const MeshData>, 2> cache;
    auto& slot = cache[kind == Kind::SNOW ? 0 : 1];
    if (!slot) slot = BuildMesh(kind);
    return slot;
}

int Weather::ParticleCount(Kind kind) {
    return LookOf(kind).count * 2;
}

GameObject* Weather::Create(Kind kind, Transform* parent) {
    const Look& look = LookOf(kind);
    GameObject* go = GameObject::Create(kind == Kind::SNOW ? "Snow" : "Rain", parent);
    auto* weather = go->AddComponent<Weather>();
    weather->kind = kind;
    weather->speed = look.speed;
    weather->fall = look.fall;
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Mesh(kind);
    r->material.unlit = true;
    r->material.castsShadow = false;
    r->material.receivesShadow = false;
    r->material.specular = 0.0f;
    if (kind == Kind::SNOW) {
        r->material.color = glm::vec4(0.97f, 0.98f, 1.0f, 1.0f);
    } else {
        r->material.color = glm::vec4(0.76f, 0.82f, 0.92f, 0.5f);
        r->material.transparent = true;
        r->material.doubleSided = true;
    }
    weather->LateUpdate();  // in place before the first frame is drawn
    return go;
}

void Weather::LateUpdate() {
    const Camera* camera = Camera::Current();
    const glm::vec3 eye = camera ? camera->transform().position() : glm::vec3(0.0f);
    const double t = Time::time();
    const auto drop = static_cast<float>(std::fmod(t * speed, static_cast<double>(kH)));
    glm::vec3 at(eye.x, 0.0f, eye.z);
    at += fall * drop;
    if (kind == Kind::SNOW) {
        // Gusts: the whole fall sways a little.
        const auto ft = static_cast<float>(t);
        at += glm::vec3(0.6f * std::sin(0.7f * ft), 0.0f, 0.4f * std::sin(0.5f * ft + 1.0f));
    }
    transform().setPosition(at);
}

}  // namespace tl
