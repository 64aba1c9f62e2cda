// Kits: twelve kits that look different, keepers and referee that never clash, pictures at
// the uniform paths.
#include <string>

#include <gtest/gtest.h>

#include "content/ContentLibrary.h"
#include "content/Flags.h"
#include "content/Kits.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"

namespace tl {
namespace {

TEST(KitsTest, TheTwelveKitsArePairwiseDistinct) {
    for (int a = 1; a <= Kits::kCount; ++a) {
        for (int b = a + 1; b <= Kits::kCount; ++b) {
            EXPECT_GT(Kits::Difference(Kits::Kit(a), Kits::Kit(b)), 0.3f) << a << " vs " << b;
        }
    }
}

TEST(KitsTest, OutOfRangeNumbersReadAsKitOne) {
    for (int n : {0, -1, 13, 1000}) {
        EXPECT_EQ(&Kits::Kit(n), &Kits::Kit(1)) << n;
    }
    EXPECT_EQ(Kits::Difference(Kits::Kit(5), Kits::Kit(5)), 0.0f);
}

TEST(KitsTest, KeepersAndRefereeStandOutFromEveryPairOfKits) {
    for (int a = 1; a <= Kits::kCount; ++a) {
        for (int b = 1; b <= Kits::kCount; ++b) {
            if (a == b) continue;
            const KitColors& ka = Kits::Kit(a);
            const KitColors& kb = Kits::Kit(b);
            const KitColors gk = Kits::Goalkeeper(ka, kb);
            EXPECT_GT(Kits::Difference(gk, ka), 0.45f) << "keeper of " << a << " vs " << b;
            EXPECT_GT(Kits::Difference(gk, kb), 0.45f) << "keeper of " << a << " vs " << b;
            const KitColors ref = Kits::Referee(ka, kb);
            EXPECT_GT(Kits::Difference(ref, ka), 0.45f) << "referee, " << a << " vs " << b;
            EXPECT_GT(Kits::Difference(ref, kb), 0.45f) << "referee, " << a << " vs " << b;
        }
    }
}

TEST(KitsTest, RefereeLeavesBlackWhenATeamWearsBlack) {
    // Kit 6 is black and white stripes with black shorts.
    const KitColors ref = Kits::Referee(Kits::Kit(6), Kits::Kit(2));
    EXPECT_GT(glm::length(ref.shirt - glm::vec3(0.08f)), 0.3f);
    const KitColors usual = Kits::Referee(Kits::Kit(1), Kits::Kit(2));
    EXPECT_LT(glm::length(usual.shirt), 0.2f);  // black by default
}

TEST(KitsTest, UniformPicturesAreRegisteredByNumberAndTeam) {
    ContentLibrary::RegisterAll();
    for (int n = 1; n <= Kits::kCount; ++n) {
        auto img = Resources::Find<ImageData>("Uniforms/" + std::to_string(n));
        ASSERT_NE(img, nullptr) << n;
        EXPECT_GT(img->width, 0);
        // Transparent around the shirt, opaque in its middle.
        EXPECT_EQ(img->at(0, 0)[3], 0);
        EXPECT_EQ(img->at(img->width / 2, img->height / 2)[3], 255);
    }
    for (const std::string& team : Flags::Names()) {
        EXPECT_NE(Resources::Find<ImageData>("Uniforms/" + team), nullptr) << team;
    }
    Resources::Clear();
}

TEST(KitsTest, TeamsWearTheirOwnColours) {
    // Brazil in yellow, Italy in blue; a name without colours falls back to kit 1.
    EXPECT_GT(Kits::TeamKit("Brazil").shirt.x, 0.8f);
    EXPECT_GT(Kits::TeamKit("Italy").shirt.z, 0.6f);
    EXPECT_EQ(Kits::Difference(Kits::TeamKit("Atlantis"), Kits::Kit(1)), 0.0f);
}

}  // namespace
}  // namespace tl
