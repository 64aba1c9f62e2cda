// Flags: every team of every table has its own flag, registered where the screens look.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentLibrary.h"
#include "content/Flags.h"
#include "match/ControllerScript.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"

namespace tl {
namespace {

// Gathers the team names from the match code's tables and holds the flag set against them: a flag
// for every name, fully opaque, of the fixed size, and clearly unlike every other flag. The
// fixture registers all content before each test and clears it afterwards, so lookups through the
// registry and direct calls to Flags can be compared with each other.
std::vector<std::string> EveryTableName() {
    using CS = ControllerScript;
    // A team may appear in several tables; the set keeps each name once and in sorted order.
    std::set<std::string> names;
    auto add = [&names](const auto& table) {
        for (std::string_view n : table) names.emplace(n);
    };
    add(CS::AmericanTeams);
    add(CS::AfricanTeams);
    add(CS::OceanicTeams);
    add(CS::AsianTeams);
    add(CS::EuropianTeams);
    add(CS::LeagueTeams);
    add(CS::getArrayOfTopInternationalTeams);
    return {names.begin(), names.end()};
}

// Share of pixels whose colour differs clearly between two pictures of the same size.
double DifferentShare(const ImageData& a, const ImageData& b) {
    // Both pictures must have the same size, since b is read at a's offsets.
    int differ = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
        // Sums the red, green and blue differences and ignores alpha. A pixel off by 20 in each
        // channel totals 60 and does not count; 61 does.
        if (d > 60) ++differ;
    }
    return static_cast<double>(differ) / (a.pixels.size() / 4);
}

class FlagsTest : public ::testing::Test {
protected:
    void SetUp() override { ContentLibrary::RegisterAll(); }
    void TearDown() override { Resources::Clear(); }
};

TEST_F(FlagsTest, EveryTeamOfEveryTableHasAnOpaqueFlagAtItsPath) {
    const std::vector<std::string> names = EveryTableName();
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GT(names.size(), 50u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::shared_ptr<ImageData> flag = Resources::Find<ImageData>("Flags/" + name);
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->width, Flags::kWidth);
        EXPECT_EQ(flag->height, Flags::kHeight);
        ASSERT_EQ(flag->pixels.size(), size_t(Flags::kWidth) * Flags::kHeight * 4);
        // Alpha is every fourth byte, starting at 3. Asserting ends the test at the first bad
        // pixel instead of reporting thousands.
        for (size_t i = 3; i < flag->pixels.size(); i += 4) ASSERT_EQ(flag->pixels[i], 255);
    }
}

TEST_F(FlagsTest, NoTwoTeamsShareAFlag) {
    // Also covers the two spellings of Australia, which are two different teams.
    const std::vector<std::string> names = Flags::Names();
    for (size_t i = 0; i < names.size(); ++i) {
        // Starting past i visits each pair once and never compares a flag with itself, which would
        // give a share of 0.
        for (size_t j = i + 1; j < names.size(); ++j) {
            const double share = DifferentShare(*Flags::Flag(names[i]), *Flags::Flag(names[j]));
            EXPECT_GT(share, 0.03) << names[i] << " vs " << names[j];
        }
    }
}

TEST_F(FlagsTest, UnknownNamesHaveNoFlag) {
    EXPECT_FALSE(Flags::Has("Atlantis"));
    EXPECT_EQ(Flags::Flag("Atlantis"), nullptr);
    EXPECT_EQ(Flags::Flag(""), nullptr);
    EXPECT_FALSE(Flags::Has("usa"));  // names are keys: spelling and case count
    EXPECT_EQ(Resources::Find<ImageData>("Flags/Atlantis"), nullptr);
}

TEST_F(FlagsTest, FlagsAreBuiltOnceAndShared) {
    EXPECT_EQ(Flags::Flag("Japan"), Flags::Flag("Japan"));
    // Equal pointers show that the registry hands out the very object Flags holds, not a copy.
    EXPECT_EQ(Resources::Find<ImageData>("Flags/Japan"), Flags::Flag("Japan"));
}

}  // namespace
}  // namespace tl
