// FlagScript: the teams' flags around the match.
#include "competitions/FlagScript.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/MeshBuilder.h"
#include "content/PitchGeometry.h"
#include "content/Stadium.h"
#include "match/ControllerScript.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"

namespace tl {
namespace {

using G = PitchGeometry;
using V3 = glm::vec3;

constexpr float kWalkwayInset = 0.45f;  // into the stand's front walkway
constexpr float kWalkwayY = 1.1f;       // the walkway's floor
constexpr float kPoleTop = 5.8f;        // low enough for the far end to stay in the picture
constexpr float kPoleRadius = 0.07f;
constexpr float kFlagWidth = 4.0f;
constexpr float kFlagHeight = 2.5f;  // the flags' 128 x 80 pictures, not squeezed
constexpr float kRipple = 0.14f;     // metres the cloth waves towards its free end
constexpr int kCloth = 10;           // segments along the cloth

struct Pole {
    V3 base;    // on the walkway
    V3 facing;  // horizontal, from the pitch towards the stand: what a spectator of the
                // flag on the pitch looks along
    bool own;   // the user's flag, else the opponent's
};

std::vector<Pole> Poles() {
    std::vector<Pole> poles;
    const float behind = Stadium::kStandFrontBeyondGoalLine + kWalkwayInset;
    const float zNear = G::kGoalLineMinZ - behind;
    const float zFar = G::kGoalLineMaxZ + behind;
    // Four behind each goal, the two teams taking turns; two along each touch line.
    const float xs[] = {-18.0f, -10.0f, 10.0f, 18.0f};
    for (int i = 0; i < 4; ++i) {
        poles.push_back({V3(xs[i], kWalkwayY, zNear), V3(0, 0, -1), i % 2 == 0});
        poles.push_back({V3(xs[i], kWalkwayY, zFar), V3(0, 0, 1), i % 2 == 1});
    }
    const float x = Stadium::kStandFrontX + kWalkwayInset;
    for (int i = 0; i < 2; ++i) {
        const float z = G::kCentreZ + (i == 0 ? -22.0f : 22.0f);
        poles.push_back({V3(x, kWalkwayY, z), V3(1, 0, 0), i == 0});
        poles.push_back({V3(-x, kWalkwayY, z), V3(-1, 0, 0), i == 1});
    }
    return poles;
}

// One flag: hoist at the pole, flying to the right of a spectator looking at it, so the
// picture reads the right way round; the cloth waves more towards its free end.
void Cloth(MeshBuilder& mb, const Pole& p) {
    const V3 up(0, 1, 0);
    const V3 right(p.facing.z, 0.0f, -p.facing.x);
    const V3 front = -p.facing;
    const V3 top = p.base + V3(0, kPoleTop - kWalkwayY - 0.15f, 0) + right * kPoleRadius;
    const uint32_t first = static_cast<uint32_t>(mb.vertexCount());
    for (int i = 0; i <= kCloth; ++i) {
        const float u = static_cast<float>(i) / kCloth;
        const float wave = kRipple * u * std::sin(u * 3.0f * 3.14159265f);
        for (int j = 0; j <= 1; ++j) {
            const float v = static_cast<float>(j);
            const V3 at = top + right * (u * kFlagWidth) - up * (v * kFlagHeight) + front * wave;
            mb.Vertex(at, front, {u, v});
        }
    }
    for (int i = 0; i < kCloth; ++i) {
        const uint32_t a = first + static_cast<uint32_t>(i) * 2;  // top, hoist side
        const uint32_t d = a + 1;                                  // bottom, hoist side
        const uint32_t b = a + 2;                                  // top, fly side
        const uint32_t c = a + 3;                                  // bottom, fly side
        mb.Triangle(a, d, c);
        mb.Triangle(a, c, b);
    }
}

MeshRenderer* Renderer(GameObject* go, std::shared_ptr<MeshData> mesh) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    return r;
}

void SetTexture(Material* material, const std::string& team) {
    if (!material) return;
    material->texture = team.empty() ? nullptr : Resources::Find<ImageData>("Flags/" + team);
}

}  // namespace

FlagScript* FlagScript::CreateInMatch() {
    GameObject* root = GameObject::Create("StandFlags");
    MeshBuilder poles, own, opp;
    poles.color = {0.86f, 0.88f, 0.9f, 1.0f};
    for (const Pole& p : Poles()) {
        poles.Cylinder(p.base, p.base + V3(0, kPoleTop - kWalkwayY, 0), kPoleRadius,
                       kPoleRadius * 0.7f, 8, true);
        Cloth(p.own ? own : opp, p);
    }
    poles.color = {0.95f, 0.78f, 0.25f, 1.0f};
    for (const Pole& p : Poles()) poles.Sphere(p.base + V3(0, kPoleTop - kWalkwayY, 0), 0.13f, 8, 5);

    Renderer(GameObject::Create("Poles", &root->transform()), poles.Build());
    auto cloth = [&](const char* name, MeshBuilder& mb) {
        MeshRenderer* r = Renderer(GameObject::Create(name, &root->transform()), mb.Build());
        r->material.doubleSided = true;
        r->material.specular = 0.02f;
        return &r->material;
    };
    Material* ownMaterial = cloth("OwnFlags", own);
    Material* oppMaterial = cloth("OppFlags", opp);
    auto* flags = root->AddComponent<FlagScript>();
    flags->ownFlag = ownMaterial;
    flags->OppFlag = oppMaterial;
    flags->updateFlags();
    return flags;
}

void FlagScript::Awake() {
    SetUp();
}

void FlagScript::OnEnable() {
    SetUp();
}

void FlagScript::SetUp() {
    share = this;
    updateFlags();
}

void FlagScript::updateFlags() {
    SetTexture(ownFlag, ControllerScript::team1Name);
    SetTexture(OppFlag, ControllerScript::team2Name);
}

void FlagScript::OnDestroy() {
    // The scene that had it is going: a later screen must not reach into freed flags.
    if (share == this) share = nullptr;
}

}  // namespace tl
