// Balls: the classic ball's panels sit on a truncated icosahedron, designs look different,
// and the pictures and textures are where the ball screen and the match look for them.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/Balls.h"
#include "content/ContentLibrary.h"
#include "content/ImageOps.h"
#include "platform/Resources.h"

namespace tl {
namespace {

float Brightness(const glm::vec3& c) {
    return (c.x + c.y + c.z) / 3.0f;
}

TEST(BallsTest, ClassicBallHasTwelveBlackPentagonsAmongWhiteHexagons) {
    const float phi = 1.6180339887f;
    int dark = 0, light = 0;
    // Pentagon centres: the icosahedron's vertices.
    for (int a = -1; a <= 1; a += 2) {
        for (int b = -1; b <= 1; b += 2) {
            for (const glm::vec3& v :
                 {glm::vec3(0, a, b * phi), glm::vec3(a, b * phi, 0), glm::vec3(a * phi, 0, b)}) {
                if (Brightness(Balls::PanelColour(0, v)) < 0.2f) ++dark;
            }
        }
    }
    // Hexagon centres: the icosahedron's face centres.
    for (int a = -1; a <= 1; a += 2) {
        for (int b = -1; b <= 1; b += 2) {
            for (int c = -1; c <= 1; c += 2) {
                if (Brightness(Balls::PanelColour(0, glm::vec3(a, b, c))) > 0.8f) ++light;
            }
            for (const glm::vec3& v :
                 {glm::vec3(0, a * phi, b / phi), glm::vec3(a / phi, 0, b * phi),
                  glm::vec3(a * phi, b / phi, 0)}) {
                if (Brightness(Balls::PanelColour(0, v)) > 0.8f) ++light;
            }
        }
    }
    EXPECT_EQ(dark, 12);
    EXPECT_EQ(light, 20);
}

TEST(BallsTest, EveryDesignHasItsOwnTextureAndPicture) {
    ContentLibrary::RegisterAll();
    for (int i = 0; i < Balls::kCount; ++i) {
        SCOPED_TRACE(i);
        auto tex = Resources::Find<ImageData>("BallTextures/" + std::to_string(i));
        auto pic = Resources::Find<ImageData>("Balls/" + std::to_string(i));
        ASSERT_NE(tex, nullptr);
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(tex->width, 2 * tex->height);  // longitude by latitude
        // The picture is a ball on a clear background.
        EXPECT_EQ(pic->at(0, 0)[3], 0);
        EXPECT_EQ(pic->at(pic->width / 2, pic->height / 2)[3], 255);
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(ImageOps::Checksum(*tex), ImageOps::Checksum(*Balls::Texture(j))) << j;
        }
        EXPECT_FALSE(Balls::Name(i).empty());
    }
    // Out of range reads as the classic ball rather than failing.
    EXPECT_EQ(Balls::Texture(99), Balls::Texture(0));
    Resources::Clear();
}

TEST(BallsTest, TheMeshIsASizeFiveBall) {
    for (const glm::vec3& p : Balls::Mesh()->positions) {
        EXPECT_NEAR(glm::length(p), Balls::kRadius, 1e-5f);
    }
}

}  // namespace
}  // namespace tl
