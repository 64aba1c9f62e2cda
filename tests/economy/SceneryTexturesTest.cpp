// The two scenery pieces: the stadium pictures stepped round with their texts
// (GrassFieldTextures) and the backdrop and ground drawn at random (GroundTextures), on
// objects of a headless runtime with the game's pictures registered.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/ContentLibrary.h"
#include "economy/GrassFieldTextures.h"
#include "economy/GroundTextures.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

// Each test builds its components on bare objects, runs one frame so they make their random draw,
// then compares what they show with the pictures loaded under the drawn number.
class SceneryTextures : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so the pictures are registered before a
    // component or Picture() loads one.
    static void SetUpTestSuite() { ContentLibrary::RegisterAll(); }

    // The picture and text are wired up before the caller runs a frame, because the component
    // makes its draw and shows the result during that frame.
    GrassFieldTextures* Preview() {
        GameObject* go = GameObject::Create("Preview");
        go->AddComponent<UiRect>();
        auto* g = go->AddComponent<GrassFieldTextures>();
        g->picture = go->AddComponent<UiImage>();
        g->details = GameObject::Create("Details")->AddComponent<UiText>();
        return g;
    }

    // Returns a shared pointer, so comparing with it checks for the same loaded object, not for
    // equal pixels.
    static std::shared_ptr<ImageData> Picture(int i) {
        return Resources::Load<ImageData>("Grass/stadium" + std::to_string(i));
    }

    // GoogleTest constructs the fixture anew for each test, so each one starts with its own
    // runtime.
    test::TestRuntime t;
};

TEST_F(SceneryTextures, TheStadiumPicturesStepRoundWithTheirTexts) {
    // The first picture is drawn in [1, 3): never the third.
    std::set<int> drawn;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Seeding comes before the frame that draws, which makes each pass repeatable.
        Random::InitState(seed);
        GrassFieldTextures* g = Preview();
        t.Frames(1);
        drawn.insert(g->i);
        EXPECT_EQ(g->picture->sprite, Picture(g->i));
    }
    // Set equality works both ways: 1 and 2 must each turn up over the 40 seeds, and nothing else
    // may.
    EXPECT_EQ(drawn, (std::set<int>{1, 2}));

    GrassFieldTextures* g = Preview();
    t.Frames(1);
    struct Step {
        bool up;
        int from, to;
    };
    // Stepping up from 3 wraps to 1 and down from 1 wraps to 3; from outside 1 to 3, up lands on 1
    // and down on 3.
    const Step steps[] = {{true, 1, 2},  {true, 2, 3},  {true, 3, 1}, {false, 1, 3},
                          {false, 3, 2}, {false, 2, 1}, {true, 0, 1}, {false, 0, 3},
                          {true, 9, 1},  {false, -4, 3}};  // set out of range by hand
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.from) + (s.up ? " up" : " down"));
        // Setting the start by hand keeps each row independent of the one before.
        g->i = s.from;
        s.up ? g->textureUp() : g->textureDown();
        EXPECT_EQ(g->i, s.to);
        EXPECT_EQ(g->picture->sprite, Picture(s.to));
    }
    g->i = 3;
    g->stadiumDetailsFunction();
    EXPECT_EQ(g->details->text,
              "PRO Hockey STADIUM\n\nCapacity: 15,000\nWeather: Extreme Cold\nTemperature: "
              "0\u00B0 C/ 32\u00B0F\nWind:  10km/h North West");
    EXPECT_TRUE(GrassFieldTextures::Description(2).starts_with("OVAL STADIUM\n\nCapacity: 34,000"));
    // A number without a stadium, such as 12, gets the same text as 0.
    EXPECT_EQ(GrassFieldTextures::Description(12), GrassFieldTextures::Description(0));
}

TEST_F(SceneryTextures, TheBackdropAndGroundShowOneDrawnPicture) {
    std::set<int> drawn;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        GameObject* go = GameObject::Create("Scenery");
        auto* bg = GameObject::Create("Backdrop")->AddComponent<MeshRenderer>();
        auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
        auto* scenery = go->AddComponent<GroundTextures>();
        scenery->bg = bg;
        scenery->ground = ground;
        t.Frames(1);
        // The number is static, shared by all instances, so it is read right after this object's
        // frame, before the next pass draws again.
        const int n = GroundTextures::TexturesNumber;
        drawn.insert(n);
        // Both surfaces must follow one draw: for 3, the backdrop shows Textures/3 and the ground
        // Textures/g3.
        EXPECT_EQ(bg->material.texture,
                  Resources::Load<ImageData>("Textures/" + std::to_string(n)));
        EXPECT_EQ(ground->material.texture,
                  Resources::Load<ImageData>("Textures/g" + std::to_string(n)));
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4}));  // [1, 5)
    // Without its surfaces it only draws.
    GameObject::Create("Bare")->AddComponent<GroundTextures>();
    t.Frames(1);
    EXPECT_GE(GroundTextures::TexturesNumber, 1);
}

}  // namespace
}  // namespace tl
