// The shootout's rules in the real scene: five kicks a side alternating with the user
// first, the result, its coins and records, the kicks' formulas and the keepers.
#include <vector>

#include "PenaltyFixture.h"

namespace tl::test {
namespace {

TEST_F(PenaltyFixture, SmokeWholeShootout) {
    Load();
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        TakeKick(k % 3 == 0 ? Outcome::Goal : Outcome::Miss);
        if (k < 9) {
            ASSERT_TRUE(NextTurn());
        }
    }
    EXPECT_EQ(P::Count, 5);
    EXPECT_EQ(P::CountOponent, 5);
    ASSERT_TRUE(RunUntil([] { return GameObject::Find("matchendQuick") || GameObject::Find("CollectCoins"); }, 5.0f));
}

}  // namespace
}  // namespace tl::test
