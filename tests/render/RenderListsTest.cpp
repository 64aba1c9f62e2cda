// What the renderer draws from: the active renderers, the current camera and the sun,
// kept by the components themselves as objects come, go and change state.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "support/TestRuntime.h"

namespace {

using namespace tl;

bool Listed(const MeshRenderer* r) {
    const auto& all = MeshRenderer::Active();
    return std::find(all.begin(), all.end(), r) != all.end();
}

TEST(RenderLists, ActiveRenderersFollowObjectsAndComponents) {
    test::TestRuntime t;
    GameObject* parent = GameObject::Create("Stand");
    GameObject* child = GameObject::Create("Seat", &parent->transform());
    auto* seat = child->AddComponent<MeshRenderer>();
    auto* skin = GameObject::Create("Figure")->AddComponent<SkinnedMeshRenderer>();
    t.Frames(1);
    EXPECT_TRUE(Listed(seat));
    EXPECT_TRUE(Listed(skin));
    const size_t before = MeshRenderer::Active().size();

    parent->SetActive(false);  // the subtree goes dark
    EXPECT_FALSE(Listed(seat));
    EXPECT_TRUE(Listed(skin));
    parent->SetActive(true);
    EXPECT_TRUE(Listed(seat));
    seat->setEnabled(false);
    EXPECT_FALSE(Listed(seat));
    seat->setEnabled(true);
    seat->visible = false;  // hidden, but still a live component the renderer skips
    EXPECT_TRUE(Listed(seat));

    GameObject::Destroy(parent);
    t.Frames(1);
    EXPECT_EQ(MeshRenderer::Active().size(), before - 1);
    EXPECT_TRUE(Listed(skin));

    // Created inactive: listed only once it is switched on.
    GameObject* late = GameObject::Create("Late");
    late->SetActive(false);
    auto* lateRenderer = late->AddComponent<MeshRenderer>();
    EXPECT_FALSE(Listed(lateRenderer));
    late->SetActive(true);
    EXPECT_TRUE(Listed(lateRenderer));
}

TEST(RenderLists, RuntimeShutdownLeavesNothingBehind) {
    {
        test::TestRuntime t;
        for (int i = 0; i < 50; ++i) GameObject::Create("Crowd")->AddComponent<MeshRenderer>();
        GameObject::Create("Cam")->AddComponent<Camera>();
        GameObject::Create("Sun")->AddComponent<Light>();
        t.Frames(1);
        EXPECT_GE(MeshRenderer::Active().size(), 50u);
    }
    EXPECT_TRUE(MeshRenderer::Active().empty());
    EXPECT_EQ(Camera::Current(), nullptr);
    EXPECT_EQ(Light::Sun(), nullptr);
}

TEST(RenderLists, CameraWithTheHighestDepthWinsAndTheFirstLightIsTheSun) {
    test::TestRuntime t;
    EXPECT_EQ(Camera::Current(), nullptr);
    auto* main = GameObject::Create("Main")->AddComponent<Camera>();
    auto* replay = GameObject::Create("Replay")->AddComponent<Camera>();
    auto* twin = GameObject::Create("Twin")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Current(), main);  // equal depths: the earliest created
    replay->depth = 5;
    twin->depth = 5;
    EXPECT_EQ(Camera::Current(), replay);
    replay->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Current(), twin);
    twin->setEnabled(false);
    EXPECT_EQ(Camera::Current(), main);
    replay->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::Current(), replay);

    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    auto* fill = GameObject::Create("Fill")->AddComponent<Light>();
    EXPECT_EQ(Light::Sun(), sun);
    sun->setEnabled(false);
    EXPECT_EQ(Light::Sun(), fill);
    sun->setEnabled(true);
    EXPECT_EQ(Light::Sun(), sun);  // creation order, not the order they came back in
}

}  // namespace
