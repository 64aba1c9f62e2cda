// PenaltyAimHelp: the aiming ring and arrows of the shootout.
#include "penalty/PenaltyAimHelp.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/MeshBuilder.h"
#include "penalty/BallInPaneltyScene.h"
#include "penalty/paneltyShootListener.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"

namespace tl {

namespace {

constexpr glm::vec4 kAimColour{1.0f, 0.86f, 0.12f, 0.9f};
constexpr glm::vec4 kRimColour{0.05f, 0.05f, 0.1f, 0.55f};
constexpr float kTwoPi = 6.2831853f;
constexpr float kArrowAhead = 0.35f;  // m from the ball to the arrow's tail
constexpr float kDiveArrowOut = 0.55f;   // m from the keeper to the arrow's tail
constexpr float kDiveArrowHeight = 1.0f;  // m

GameObject* Marker(const char* name, std::shared_ptr<const MeshData> mesh, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material.unlit = true;
    r->material.transparent = true;
    r->material.doubleSided = true;
    r->material.castsShadow = false;
    r->material.receivesShadow = false;
    r->material.emission = 0.4f;
    go->SetActive(false);
    return go;
}

void Show(GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

}  // namespace

std::shared_ptr<const MeshData> PenaltyAimHelp::RingMesh() {
    static const std::shared_ptr<const MeshData> mesh = [] {
        MeshBuilder mb;
        mb.color = kAimColour;
        // Built flat and stood up: the FlatArc faces +y, the ring faces +z.
        mb.transform = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
        // A dark rim each side of the ring keeps it readable over the boards and the net.
        mb.color = kRimColour;
        mb.FlatArc(glm::vec3(0.0f), 0.27f, 0.31f, 0.0f, kTwoPi, 40);
        mb.FlatArc(glm::vec3(0.0f), 0.41f, 0.45f, 0.0f, kTwoPi, 40);
        mb.color = kAimColour;
        mb.FlatArc(glm::vec3(0.0f), 0.31f, 0.41f, 0.0f, kTwoPi, 40);
        mb.FlatArc(glm::vec3(0.0f), 0.0f, 0.08f, 0.0f, kTwoPi, 20);
        // Four ticks round the ring: a sight.
        for (int i = 0; i < 4; ++i) {
            const float a = kTwoPi * static_cast<float>(i) / 4.0f;
            const glm::vec3 d(std::cos(a), 0.0f, std::sin(a));
            const glm::vec3 s(-d.z, 0.0f, d.x);
            const glm::vec3 p0 = d * 0.44f, p1 = d * 0.6f;
            mb.Quad(p0 - s * 0.03f, p1 - s * 0.03f, p1 + s * 0.03f, p0 + s * 0.03f,
                    glm::vec3(0, 1, 0));
        }
        return std::shared_ptr<const MeshData>(mb.Build());
    }();
    return mesh;
}

std::shared_ptr<const MeshData> PenaltyAimHelp::ArrowMesh() {
    static const std::shared_ptr<const MeshData> mesh = [] {
        MeshBuilder mb;
        mb.color = kAimColour;
        const float y = 0.02f;
        const float shaft = 0.08f;  // half widths
        const float head = 0.26f;
        const float tail = 0.0f, neck = 2.4f, tip = 3.0f;
        mb.Quad({-shaft, y, tail}, {shaft, y, tail}, {shaft, y, neck}, {-shaft, y, neck},
                {0, 1, 0});
        mb.FlatTriangle({-head, y, neck}, {head, y, neck}, {0.0f, y, tip}, {0, 1, 0});
        return std::shared_ptr<const MeshData>(mb.Build());
    }();
    return mesh;
}

PenaltyAimHelp* PenaltyAimHelp::Create(Transform* parent) {
    GameObject* root = GameObject::Create("AimHelp", parent);
    auto* help = root->AddComponent<PenaltyAimHelp>();
    help->target = Marker("AimTarget", RingMesh(), &root->transform());
    help->arrow = Marker("AimArrow", ArrowMesh(), &root->transform());
    help->diveArrow = Marker("DiveArrow", ArrowMesh(), &root->transform());
    // Seen from the far end of the pitch: a broader, shorter arrow.
    help->diveArrow->transform().setLocalScale(Vec3(2.2f, 1.0f, 0.75f));
    return help;
}

void PenaltyAimHelp::LateUpdate() {
    const paneltyShootListener* flow = paneltyShootListener::share;
    const BallInPaneltyScene* ball = flow ? flow->sphere : nullptr;
    const auto shown = [](const GameObject* go) { return go && go->activeInHierarchy(); };
    const bool aiming = ball && shown(flow->InputPanel) && flow->userTurn();
    Show(target, aiming);
    Show(arrow, aiming);
    if (aiming) {
        const Vec3 aim = flow->AimPoint();
        // Just in front of the goal line, towards the kicker.
        target->transform().setPosition(Vec3(aim.x, aim.y, aim.z + 0.3f));
        const Vec3 from = ball->transform().position();
        Vec3 dir(aim.x - from.x, 0.0f, aim.z - from.z);
        if (glm::dot(dir, dir) > 1e-6f) {
            dir = glm::normalize(dir);
            arrow->transform().setPosition(Vec3(from.x, 0.0f, from.z) + dir * kArrowAhead);
            arrow->transform().setForward(dir);
        }
    }
    const bool keeping = flow && shown(flow->GoalkeeperInputPanel) && flow->GoalKeeperOwn &&
                         flow->GoalkeeperDive.x != 0.0f && !flow->kickInFlight();
    Show(diveArrow, keeping);
    if (keeping) {
        // Standing up beside him at his hips, pointing the way he will go: flat on the grass
        // it would be a sliver at the far end of the pitch.
        const float side = flow->GoalkeeperDive.x > 0.0f ? 1.0f : -1.0f;
        const Vec3 k = flow->GoalKeeperOwn->transform().position();
        diveArrow->transform().setPosition(Vec3(k.x + side * kDiveArrowOut, kDiveArrowHeight, k.z - 0.6f));
        diveArrow->transform().setEulerAngles(Vec3(0.0f, side * 90.0f, 90.0f));
    }
}

}  // namespace tl
