// The counting label: from 0 up to its ending value one step a frame, then it stays there
// whatever happens to the ending value; both names of the label count the same way.
#include <string>

#include <gtest/gtest.h>

#include "menus/NGUICountingLabelScript.h"
#include "menus/UICountingLabel.h"
#include "platform/GameObject.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "support/TestRuntime.h"

namespace tl::test {
namespace {

UiText* NewLabel(const char* text) {
    GameObject* go = GameObject::Create("Label");
    go->AddComponent<UiRect>();
    UiText* label = go->AddComponent<UiText>();
    label->text = text;
    return label;
}

TEST(UICountingLabel, CountsOneAFrameToItsEndAndStopsThere) {
    TestRuntime t;
    UiText* label = NewLabel("999");
    UICountingLabel* counter = UICountingLabel::AddTo(label, 40);
    ASSERT_NE(counter, nullptr);
    t.Frames(1);
    EXPECT_EQ(label->text, "1");  // from 0: the first frame already counts
    t.Frames(19);
    EXPECT_EQ(label->text, "20");
    t.Frames(20);
    EXPECT_EQ(label->text, "40");
    t.Frames(1);
    EXPECT_TRUE(counter->finished());
    EXPECT_EQ(counter->currentValue, UICountingLabel::kStopped);

    // Once stopped it stays, even when asked for more.
    counter->endingValue = 80;
    t.Frames(60);
    EXPECT_EQ(label->text, "40");
}

TEST(UICountingLabel, ANothingToCountLabelShowsZero) {
    TestRuntime t;
    UiText* label = NewLabel("");
    UICountingLabel* counter = UICountingLabel::AddTo(label, 0);
    t.Frames(3);
    EXPECT_EQ(label->text, "0");
    EXPECT_TRUE(counter->finished());
    EXPECT_EQ(UICountingLabel::AddTo(nullptr, 5), nullptr);  // no label: nothing added
}

TEST(UICountingLabel, TheOtherNameCountsTheSame) {
    TestRuntime t;
    UiText* label = NewLabel("");
    auto* counter = label->gameObject()->AddComponent<NGUICountingLabelScript>();
    counter->endingValue = 3;
    t.Frames(10);
    EXPECT_EQ(label->text, "3");
    EXPECT_TRUE(counter->finished());
    EXPECT_EQ(label->gameObject()->GetComponent<UICountingLabel>(), counter);
}

}  // namespace
}  // namespace tl::test
