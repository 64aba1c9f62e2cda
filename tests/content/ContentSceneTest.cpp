// The content set as the game uses it: registered at start-up, and the preview scene built
// in a real runtime.
#include <string>

#include <gtest/gtest.h>

#include "content/ContentLibrary.h"
#include "content/Pitch.h"
#include "content/PitchGeometry.h"
#include "content/PreviewScene.h"
#include "content/Stadium.h"
#include "content/UiSprites.h"
#include "platform/AnimationSystem.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

// Checks the registered content from two sides: as a list of resource paths that must load, and as
// objects built in a test runtime. The path test needs only the registry, while the scene tests
// create a runtime first, add the animation service, build the preview and step frames before
// looking objects up by name or tag. The registry outlives a single test, so the fixture empties
// it after each one.
class ContentSceneTest : public ::testing::Test {
protected:
    void TearDown() override { Resources::Clear(); }
};

TEST_F(ContentSceneTest, EveryRegisteredPathLoads) {
    ContentLibrary::RegisterAll();
    std::vector<std::string> paths;
    for (const std::string& n : UiSprites::Names()) paths.push_back("Sprites/" + n);
    // Ground pictures are numbered from 1 up to and including the count, whereas stadium pictures
    // below start at 0 and stop one short of it.
    for (int n = 1; n <= Pitch::kGroundCount; ++n)
        paths.push_back("Grass/ground" + std::to_string(n));
    for (int n = 0; n < Stadium::kCount; ++n) paths.push_back("Grass/stadium" + std::to_string(n));
    for (int n = 1; n <= 4; ++n) {
        paths.push_back("Textures/" + std::to_string(n));
        paths.push_back("Textures/g" + std::to_string(n));
    }
    for (const char* crowd : {"Crowd/sheet", "Crowd/1", "Crowd/4"}) paths.push_back(crowd);
    for (const std::string& p : paths) {
        auto img = Resources::Find<ImageData>(p);
        // Stops the test on a missing picture, because the next lines dereference it.
        ASSERT_NE(img, nullptr) << p;
        // Four bytes per pixel with no row padding: a 2 by 3 picture must hold 24 bytes. The cast
        // makes the product run in size_t rather than int.
        EXPECT_EQ(img->pixels.size(), size_t(img->width) * img->height * 4) << p;
        EXPECT_GT(img->width, 0) << p;
    }
    EXPECT_EQ(UiSprites::Sprite("no_such_sprite"), nullptr);
}

TEST_F(ContentSceneTest, PreviewSceneBuildsAMatchdayPicture) {
    test::TestRuntime t;
    AnimationSystem animation;
    t.runtime().AddService(&animation);
    // Capture starts before registration, so warnings from registering, building and the first two
    // frames all end up in the log.
    Log::StartCapture();
    ContentLibrary::RegisterAll();
    BuildPreviewScene();
    t.Frames(2);
    const std::string log = Log::StopCapture();
    // Leaving out the first letter matches both "Warning" and "warning".
    EXPECT_EQ(log.find("arning"), std::string::npos) << log;

    GameObject* cam = GameObject::FindWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    EXPECT_NE(cam->GetComponent<Camera>(), nullptr);
    EXPECT_NE(Light::Sun(), nullptr);
    EXPECT_NE(GameObject::Find("Stadium"), nullptr);
    EXPECT_NE(GameObject::Find("Pitch"), nullptr);
    EXPECT_NE(GameObject::Find("GoalFrame0"), nullptr);
    EXPECT_NE(GameObject::Find("GoalFrame1"), nullptr);

    int figures = 0;
    for (GameObject* go : t.runtime().AllObjects()) {
        // Only root objects count, so a skinned mesh parented under another object does not add a
        // figure.
        if (go->GetComponent<SkinnedMeshRenderer>() && go->transform().parent() == nullptr) {
            ++figures;
        }
    }
    EXPECT_EQ(figures, 23);  // two teams of eleven and the referee

    // The camera sees the centre of the pitch.
    const glm::vec3 vp = cam->GetComponent<Camera>()->WorldToViewportPoint(
        PitchGeometry::CentreMark(), 16.0f / 9.0f);
    // Depth is tested too, since a point behind the camera can still project to x and y inside the
    // picture.
    EXPECT_GT(vp.z, 0.0f);
    EXPECT_GT(vp.x, 0.2f);
    EXPECT_LT(vp.x, 0.8f);
    EXPECT_GT(vp.y, 0.1f);
    EXPECT_LT(vp.y, 0.9f);
}

TEST_F(ContentSceneTest, OutOfRangeChoicesFallBackInsteadOfFailing) {
    test::TestRuntime t;
    AnimationSystem animation;
    t.runtime().AddService(&animation);
    PreviewOptions o;
    // Grounds and kits are numbered from 1, so -3 and 0 fall below their ranges.
    o.stadium = 99;
    o.ground = -3;
    o.homeKit = 0;
    o.awayKit = 0;
    o.ball = 42;
    BuildPreviewSceneWith(o);
    t.Frames(1);
    EXPECT_NE(GameObject::Find("Stadium"), nullptr);
    EXPECT_NE(GameObject::Find("BallModel0"), nullptr);
}

TEST_F(ContentSceneTest, MeshesAreSharedBetweenScenes) {
    // The GPU cache is keyed by the data's address: building the pitch twice must not make
    // a second copy of anything.
    test::TestRuntime t;
    GameObject* a = Pitch::Create(2);
    GameObject* b = Pitch::Create(2);
    auto* ga = a->transform().Find("Grass")->gameObject()->GetComponent<MeshRenderer>();
    auto* gb = b->transform().Find("Grass")->gameObject()->GetComponent<MeshRenderer>();
    // Compares pointers, not contents: an identical second copy would fail.
    EXPECT_EQ(ga->mesh, gb->mesh);
    EXPECT_EQ(ga->material.texture, gb->material.texture);
}

}  // namespace
}  // namespace tl
