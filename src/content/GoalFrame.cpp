// GoalFrame: posts, crossbar, back frame and net meshes, and the goal objects.
#include "content/GoalFrame.h"

#include <cmath>
#include <string>

#include "content/ImageOps.h"
#include "content/MeshBuilder.h"
#include "content/PitchGeometry.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"

namespace tl {

namespace {

using G = PitchGeometry;

// The net's surfaces are sampled from these: (x, y, z) in the goal frame for (s, t) in 0..1.
glm::vec3 RoofPoint(float s, float t) {
    return {-G::kPostCentreX + s * 2.0f * G::kPostCentreX, G::kCrossbarCentreY,
            t * G::kNetTopDepth};
}

glm::vec3 BackPoint(float s, float t) {
    // t = 0 at the top back bar, 1 at the ground; a little belly as the net hangs.
    const float x = -G::kPostCentreX + s * 2.0f * G::kPostCentreX;
    const float y = G::kCrossbarCentreY * (1.0f - t);
    const float z = G::kNetTopDepth + (G::kNetBottomDepth - G::kNetTopDepth) * t;
    const float belly = 0.10f * std::sin(t * 3.14159f) * std::sin(s * 3.14159f);
    return {x, y, z + belly};
}

void NetPanel(MeshBuilder& mb, glm::vec3 (*surface)(float, float), int cols, int rows) {
    // Built as a grid so the belly shows; uvs in net squares so the texture tiles at the
    // real mesh size.
    const uint32_t first = static_cast<uint32_t>(mb.vertexCount());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            const float s = static_cast<float>(c) / cols, t = static_cast<float>(r) / rows;
            const glm::vec3 p = surface(s, t);
            const float ds = 1.0f / cols, dt = 1.0f / rows;
            const glm::vec3 du =
                surface(std::min(s + ds, 1.0f), t) - surface(std::max(s - ds, 0.0f), t);
            const glm::vec3 dv =
                surface(s, std::min(t + dt, 1.0f)) - surface(s, std::max(t - dt, 0.0f));
            glm::vec3 n = glm::normalize(glm::cross(du, dv));
            // Face into the goal mouth's side (towards -z / down), the side the camera sees most.
            if (n.z + n.y * 0.3f > 0.0f) n = -n;
            const float lenU = glm::length(surface(1.0f, t) - surface(0.0f, t));
            const float lenV = glm::length(surface(s, 1.0f) - surface(s, 0.0f));
            mb.Vertex(p, n, {s * lenU / G::kNetMeshSize, t * lenV / G::kNetMeshSize});
        }
    }
    const uint32_t stride = cols + 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const uint32_t i0 = first + r * stride + c;
            mb.Triangle(i0, i0 + 1, i0 + stride + 1);
            mb.Triangle(i0, i0 + stride + 1, i0 + stride);
        }
    }
}

}  // namespace

std::shared_ptr<const MeshData> GoalFrame::PostsMesh() {
    static std::shared_ptr<const MeshData> cached;
    if (cached) return cached;
    MeshBuilder mb;
    mb.color = glm::vec4(0.97f, 0.97f, 0.97f, 1.0f);
    const float r = G::kPostRadius;
    const int segs = 16;
    for (int side = -1; side <= 1; side += 2) {
        const float x = side * G::kPostCentreX;
        mb.Cylinder({x, 0.0f, 0.0f}, {x, G::kGoalTopY, 0.0f}, r, r, segs, true);
    }
    // The crossbar runs between the posts' inner faces; its ends hide inside them.
    mb.Cylinder({-G::kPostCentreX, G::kCrossbarCentreY, 0.0f},
                {G::kPostCentreX, G::kCrossbarCentreY, 0.0f}, r, r, segs, false);
    cached = mb.Build();
    return cached;
}

std::shared_ptr<const MeshData> GoalFrame::BackFrameMesh() {
    static std::shared_ptr<const MeshData> cached;
    if (cached) return cached;
    MeshBuilder mb;
    mb.color = glm::vec4(0.85f, 0.86f, 0.88f, 1.0f);
    const float r = G::kNetFrameRadius;
    const int segs = 8;
    const float top = G::kCrossbarCentreY, dTop = G::kNetTopDepth, dBot = G::kNetBottomDepth;
    const float x = G::kPostCentreX;
    for (int side = -1; side <= 1; side += 2) {
        const float sx = side * x;
        mb.Cylinder({sx, top, 0.0f}, {sx, top, dTop}, r, r, segs, true);  // roof side bar
        mb.Cylinder({sx, top, dTop}, {sx, r, dBot}, r, r, segs, true);    // sloping stay
        mb.Cylinder({sx, r, 0.0f}, {sx, r, dBot}, r, r, segs, true);      // ground side bar
    }
    mb.Cylinder({-x, top, dTop}, {x, top, dTop}, r, r, segs, true);  // top back bar
    mb.Cylinder({-x, r, dBot}, {x, r, dBot}, r, r, segs, true);      // ground back bar
    cached = mb.Build();
    return cached;
}

std::shared_ptr<const MeshData> GoalFrame::NetMesh() {
    static std::shared_ptr<const MeshData> cached;
    if (cached) return cached;
    MeshBuilder mb;
    NetPanel(mb, &RoofPoint, 16, 3);
    NetPanel(mb, &BackPoint, 16, 8);
    // Side nets: the quadrilateral under the roof bar and the sloping stay, facing inwards.
    for (int side = -1; side <= 1; side += 2) {
        const float sx = side * G::kPostCentreX;
        const int rows = 8, cols = 6;
        const uint32_t first = static_cast<uint32_t>(mb.vertexCount());
        for (int rr = 0; rr <= rows; ++rr) {
            const float t = static_cast<float>(rr) / rows;  // 0 top, 1 ground
            const float y = G::kCrossbarCentreY * (1.0f - t);
            const float back = G::kNetTopDepth + (G::kNetBottomDepth - G::kNetTopDepth) * t;
            for (int c = 0; c <= cols; ++c) {
                const float z = back * c / cols;
                mb.Vertex({sx, y, z}, {-static_cast<float>(side), 0.0f, 0.0f},
                          {z / G::kNetMeshSize, (G::kCrossbarCentreY - y) / G::kNetMeshSize});
            }
        }
        for (int rr = 0; rr < rows; ++rr) {
            for (int c = 0; c < cols; ++c) {
                const uint32_t i0 = first + rr * (cols + 1) + c;
                mb.Triangle(i0, i0 + 1, i0 + cols + 2);
                mb.Triangle(i0, i0 + cols + 2, i0 + cols + 1);
            }
        }
    }
    cached = mb.Build();
    return cached;
}

std::shared_ptr<ImageData> GoalFrame::NetTexture() {
    static std::shared_ptr<ImageData> cached;
    if (cached) return cached;
    constexpr int kSize = 64;
    ImageData img = ImageOps::Blank(kSize, kSize, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    const glm::vec4 cord(0.97f, 0.97f, 0.97f, 1.0f);
    // Cords along the tile's edges; drawn on both borders so tiles join into one cord.
    const float w = 3.0f;
    ImageOps::FillRect(img, 0.0f, 0.0f, kSize, w * 0.5f, cord);
    ImageOps::FillRect(img, 0.0f, kSize - w * 0.5f, kSize, kSize, cord);
    ImageOps::FillRect(img, 0.0f, 0.0f, w * 0.5f, kSize, cord);
    ImageOps::FillRect(img, kSize - w * 0.5f, 0.0f, kSize, kSize, cord);
    // Knots at the corners.
    for (int cy = 0; cy <= 1; ++cy) {
        for (int cx = 0; cx <= 1; ++cx) {
            ImageOps::FillCircle(img, {cx * kSize, cy * kSize}, 3.2f, cord);
        }
    }
    cached = ImageOps::Share(std::move(img));
    return cached;
}

GameObject* GoalFrame::Create(int end, Transform* parent) {
    end = end == 0 ? 0 : 1;
    GameObject* root = GameObject::Create("GoalFrame" + std::to_string(end), parent);
    root->transform().setLocalPosition(G::GoalCentre(end));
    // The goal frame's net runs to +z: the +z goal as built, the -z goal turned round.
    root->transform().setLocalEulerAngles({0.0f, end == 0 ? 180.0f : 0.0f, 0.0f});

    GameObject* frame = GameObject::Create("Frame", &root->transform());
    frame->AddComponent<MeshRenderer>()->mesh = PostsMesh();

    GameObject* back = GameObject::Create("BackFrame", &root->transform());
    back->AddComponent<MeshRenderer>()->mesh = BackFrameMesh();

    GameObject* net = GameObject::Create("Net", &root->transform());
    auto* nr = net->AddComponent<MeshRenderer>();
    nr->mesh = NetMesh();
    nr->material.texture = NetTexture();
    nr->material.transparent = true;
    nr->material.doubleSided = true;
    nr->material.castsShadow = false;
    nr->material.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.95f);
    return root;
}

}  // namespace tl
