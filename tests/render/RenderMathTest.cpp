// The renderer's CPU maths: where the camera puts things on screen, culling, and the fit
// of the sun's shadow map to the pitch.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/RenderMath.h"
#include "support/TestRuntime.h"

namespace {

using namespace tl;

Camera* MakeCamera(const glm::vec3& at, const glm::vec3& lookAt, float fov = 90.0f) {
    GameObject* go = GameObject::Create("Camera");
    go->transform().setPosition(at);
    go->transform().LookAt(lookAt);
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = fov;
    return cam;
}

TEST(CameraProjection, WorldPointsLandWhereAPlayerExpectsThem) {
    test::TestRuntime t;
    // Looking along +z with a 90 degree view, aspect 1: a point one metre aside at one
    // metre ahead is on the edge of the screen.
    Camera* ahead = MakeCamera({0, 0, 0}, {0, 0, 10});
    // Looking along +x: the camera's right is world -z.
    Camera* side = MakeCamera({0, 0, 0}, {10, 0, 0});
    struct Case {
        Camera* camera;
        glm::vec3 world;
        glm::vec3 expected;  // viewport x, y and distance in front
    };
    const Case cases[] = {
        {ahead, {0, 0, 5}, {0.5f, 0.5f, 5.0f}},
        {ahead, {1, 0, 1}, {1.0f, 0.5f, 1.0f}},  // +x is on the right
        {ahead, {-2, 0, 4}, {0.25f, 0.5f, 4.0f}},
        {ahead, {0, 1, 2}, {0.5f, 0.75f, 2.0f}},    // +y is up
        {side, {10, 0, -10}, {1.0f, 0.5f, 10.0f}},  // camera right
        {side, {4, -4, 0}, {0.5f, 0.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec3 v = c.camera->WorldToViewportPoint(c.world, 1.0f);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
    }
    // Behind the camera: negative distance.
    EXPECT_LT(ahead->WorldToViewportPoint({0, 0, -3}, 1.0f).z, 0.0f);
    // The object's own right, wherever it looks, is on the right half of the screen.
    GameObject* turned = GameObject::Create("Turned");
    turned->transform().setPosition({3, 2, 1});
    turned->transform().setEulerAngles({20, 130, 0});
    auto* cam = turned->AddComponent<Camera>();
    const Transform& tr = turned->transform();
    const glm::vec3 right = cam->WorldToViewportPoint(
        tr.position() + tr.forward() * 5.0f + tr.right() * 1.0f, 16.0f / 9.0f);
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-3f);
    const glm::vec3 up = cam->WorldToViewportPoint(
        tr.position() + tr.forward() * 5.0f + tr.up() * 1.0f, 16.0f / 9.0f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(up.x, 0.5f, 1e-3f);
    // Wider screens show more to the sides, not more above.
    EXPECT_LT(ahead->WorldToViewportPoint({1, 0, 1}, 2.0f).x, 1.0f);
    EXPECT_NEAR(ahead->WorldToViewportPoint({0, 1, 1}, 2.0f).y, 1.0f, 1e-4f);
}

TEST(Culling, SpheresOutsideTheViewAreDroppedAndTouchingOnesKept) {
    test::TestRuntime t;
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 10}, 60.0f);
    cam->farClip = 100.0f;
    const Frustum f = FrustumFromMatrix(cam->ProjectionMatrix(1.0f) * cam->ViewMatrix());
    struct Case {
        glm::vec3 centre;
        float radius;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, 10}, 1.0f, true},     {{0, 0, -10}, 1.0f, false},  // behind
        {{0, 0, 150}, 1.0f, false},                                // past the far plane
        {{0, 0, 100.5f}, 1.0f, true},                              // straddles it
        {{30, 0, 10}, 1.0f, false},                                // far to the side
        {{6.5f, 0, 10}, 1.0f, true},  // pokes in at the edge (tan 30 * 10 = 5.77)
        {{0, 0, -0.5f}, 1.0f, true},  // around the eye
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SphereInFrustum(f, {c.centre, c.radius}), c.visible)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z;
    }
}

TEST(Bounds, SphereHoldsEveryPointAndFollowsScale) {
    MeshData m;
    m.positions = {{-1, 0, 0}, {3, 0, 0}, {1, 2, 0}, {1, -2, 1}};
    const BoundingSphere b = ComputeBounds(m);
    for (const glm::vec3& p : m.positions) EXPECT_LE(glm::length(p - b.centre), b.radius + 1e-5f);
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {10, 0, 0}), {1, 3, 1});
    const BoundingSphere w = TransformBounds(b, model);
    for (const glm::vec3& p : m.positions) {
        const glm::vec3 q = glm::vec3(model * glm::vec4(p, 1.0f));
        EXPECT_LE(glm::length(q - w.centre), w.radius + 1e-4f);
    }
    EXPECT_EQ(ComputeBounds(MeshData{}).radius, 0.0f);
}

glm::vec3 Ndc(const glm::mat4& m, const glm::vec3& p) {
    const glm::vec4 c = m * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}

TEST(ShadowFit, TheWholeBoxAndTheCastersAboveItLandInTheMap) {
    const glm::vec3 centre(0, 11, 0), half(40, 12, 60);
    const glm::vec3 suns[] = {glm::normalize(glm::vec3(0.35f, -0.8f, 0.5f)),
                              glm::vec3(0, -1, 0),                             // straight overhead
                              glm::normalize(glm::vec3(-1.0f, -0.15f, 0.2f)),  // low evening sun
                              glm::normalize(glm::vec3(0.0f, -0.5f, -1.0f))};
    for (const glm::vec3& sun : suns) {
        const ShadowFit fit = FitShadowToBox(sun, centre, half, 2048, 60.0f);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner =
                centre + half * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const glm::vec3 n = Ndc(fit.viewProjection, corner);
            EXPECT_LE(std::abs(n.x), 1.0f) << sun.x << "," << sun.y << "," << sun.z;
            EXPECT_LE(std::abs(n.y), 1.0f);
            EXPECT_LE(std::abs(n.z), 1.0f);
            // A caster 50 m towards the sun from the box still writes depth.
            EXPECT_GE(Ndc(fit.viewProjection, corner - sun * 50.0f).z, -1.0f);
        }
        // Nearer the sun means smaller depth: the map's depth test keeps the caster.
        EXPECT_LT(Ndc(fit.viewProjection, centre - sun * 5.0f).z,
                  Ndc(fit.viewProjection, centre).z);
        // Texels of a few centimetres: a 2048 map over the pitch.
        EXPECT_GT(fit.texelSize, 0.02f);
        EXPECT_LT(fit.texelSize, 0.1f);
        EXPECT_GT(fit.depthRange, 60.0f);
    }
}

TEST(ShadowFit, MovingTheBoxMovesTheMapByWholeTexels) {
    const glm::vec3 sun = glm::normalize(glm::vec3(0.35f, -0.8f, 0.5f));
    const glm::vec3 half(20, 5, 20);
    const int size = 1024;
    const glm::vec3 world(3.3f, 0.0f, -7.9f);
    const auto texelOf = [&](const glm::vec3& centre) {
        const ShadowFit fit = FitShadowToBox(sun, centre, half, size);
        const glm::vec3 n = Ndc(fit.viewProjection, world);
        return glm::vec2(n.x, n.y) * 0.5f * static_cast<float>(size) +
               0.5f * static_cast<float>(size);
    };
    const glm::vec2 base = texelOf({0, 0, 0});
    for (const glm::vec3& offset :
         {glm::vec3(0.013f, 0, 0), glm::vec3(0.4f, 0.1f, -0.27f), glm::vec3(-3.71f, 0, 2.05f)}) {
        const glm::vec2 moved = texelOf(offset);
        const glm::vec2 shift = moved - base;
        EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f);
        EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f);
    }
}

}  // namespace
