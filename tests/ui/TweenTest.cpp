// Tweens: easing curves, end values of scale, position and alpha, delays, game time and
// real time under a paused game, loops, and ending with their object.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/UiCanvasGroup.h"

namespace tl::test {
namespace {

// Checks the easing curves as plain arithmetic, then runs tweens on UI objects by stepping frames
// of 1/60 s and reading back scale, position, alpha and callback counts. Most of the tween tests
// rely on the UI service that UiFixture adds to its runtime; the last one uses a bare runtime to
// see what happens without it. Where a tween must have finished, the frame count goes at least one
// frame past its nominal end, so rounding in the summed times cannot leave it unfinished.
TEST(TweenEaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < static_cast<int>(TweenEase::COUNT); ++i) {
        const auto ease = static_cast<TweenEase>(i);
        // Exact comparison at the ends, because later tests expect finished tweens to equal their
        // target values with no tolerance.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << i;
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << i;  // clamped
        EXPECT_EQ(EvaluateEase(ease, 7.0f), 1.0f) << i;
        // Continuous at both ends: no jump on the first or the last frame.
        EXPECT_NEAR(EvaluateEase(ease, 1e-4f), 0.0f, 0.01f) << i;
        EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-4f), 1.0f, 0.01f) << i;
    }
}

TEST(TweenEaseTest, CurvesHaveTheirShapes) {
    EXPECT_FLOAT_EQ(EvaluateEase(TweenEase::LINEAR, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(EvaluateEase(TweenEase::IN_QUAD, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EvaluateEase(TweenEase::OUT_QUAD, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EvaluateEase(TweenEase::IN_CUBIC, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(EvaluateEase(TweenEase::OUT_CUBIC, 0.5f), 0.875f);
    EXPECT_NEAR(EvaluateEase(TweenEase::IN_OUT_CUBIC, 0.5f), 0.5f, 1e-6f);
    float lowest = 0.0f, highest = 0.0f, bounceLow = 1.0f, bounceHigh = 0.0f;
    float elasticHigh = 0.0f;
    // Overshoot and bounce show only between the ends, so each curve is sampled at 999 inner
    // points and its extremes are kept.
    for (int i = 1; i < 1000; ++i) {
        const float t = i / 1000.0f;
        lowest = std::min(lowest, EvaluateEase(TweenEase::IN_BACK, t));
        highest = std::max(highest, EvaluateEase(TweenEase::OUT_BACK, t));
        bounceLow = std::min(bounceLow, EvaluateEase(TweenEase::OUT_BOUNCE, t));
        bounceHigh = std::max(bounceHigh, EvaluateEase(TweenEase::OUT_BOUNCE, t));
        elasticHigh = std::max(elasticHigh, EvaluateEase(TweenEase::OUT_ELASTIC, t));
    }
    EXPECT_LT(lowest, -0.05f);   // backs up before it goes
    EXPECT_GT(highest, 1.05f);   // overshoots before it settles
    EXPECT_GE(bounceLow, 0.0f);  // bounces against 1, never past it
    EXPECT_LE(bounceHigh, 1.0f);
    EXPECT_GT(elasticHigh, 1.2f);
}

TEST_F(UiFixture, TweensReachTheirEndValuesAndCallBackOnce) {
    UiCanvas* canvas = Canvas();
    UiRect* flag = Box(&canvas->transform(), "Flag", {640, 360}, {100, 60});
    int done = 0;
    Tween::Scale(flag->gameObject(), Vec3(2.0f), 0.5f).OnComplete([&] { ++done; });
    Tween::MoveAnchored(flag->gameObject(), {100.0f, 50.0f}, 0.5f).Ease(TweenEase::OUT_BACK);
    // Box adds no UiCanvasGroup, so the one found below must have come from this tween.
    Tween::Alpha(flag->gameObject(), 0.25f, 0.5f);
    t.Frames(15);  // a quarter of a second: half way along the linear scale
    // One frame moves the scale by 1/30, more than the 0.02 allowed, so a tween running a frame
    // early or late fails here.
    EXPECT_NEAR(flag->transform().localScale().x, 1.5f, 0.02f);
    EXPECT_EQ(done, 0);
    t.Frames(16);
    EXPECT_EQ(flag->transform().localScale(), Vec3(2.0f));
    EXPECT_EQ(flag->anchoredPosition, glm::vec2(100.0f, 50.0f));
    ASSERT_NE(flag->GetComponent<UiCanvasGroup>(), nullptr);
    EXPECT_EQ(flag->GetComponent<UiCanvasGroup>()->alpha, 0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tween::RunningCount(), 0u);
    // Extra frames after the end would expose a callback that fires again.
    t.Frames(10);
    EXPECT_EQ(done, 1);
}

TEST_F(UiFixture, MoveTakesAUiElementToAnotherOnesPlace) {
    UiCanvas* canvas = Canvas();
    // One and a half times the fixture's screen each way, so canvas units and pixels no longer
    // match and mixing them up would show.
    ui.SetScreenSize({1920.0f, 1080.0f});
    UiRect* header = Box(&canvas->transform(), "Header", {1100.0f, 650.0f}, {100.0f, 40.0f});
    UiRect* origin = Box(&canvas->transform(), "Origin", {300.0f, 200.0f}, {10.0f, 10.0f});
    // The coin hangs under Origin rather than beside Header, so the target position has to be
    // converted into a different parent's space.
    UiRect* coin = Box(&origin->transform(), "Coin", {5.0f, 5.0f}, {20.0f, 20.0f});
    t.Frames(1);
    Tween::Move(coin->gameObject(), header->transform().position(), 0.5f)
        .Ease(TweenEase::IN_OUT_QUAD);
    t.Frames(31);
    EXPECT_NEAR(coin->ScreenCenter().x, header->ScreenCenter().x, 1e-2f);
    EXPECT_NEAR(coin->ScreenCenter().y, header->ScreenCenter().y, 1e-2f);
}

TEST_F(UiFixture, DelayHoldsTheTweenAndFromAppliesWhenItStarts) {
    UiRect* flag = Box(&Canvas()->transform(), "Flag", {640, 360}, {100, 60});
    // The delay is 30 frames and the tween itself 4.8, so it should start at frame 30 and be done
    // by frame 35.
    Tween tween = Tween::Scale(flag->gameObject(), Vec3(1.0f), 0.08f).From(Vec3(0.5f)).Delay(0.5f);
    t.Frames(29);  // 0.48 s: still waiting, untouched
    // The untouched scale is 1, so a From value applied during the delay would show up as 0.5.
    EXPECT_EQ(flag->transform().localScale(), Vec3(1.0f));
    EXPECT_TRUE(tween.IsRunning());
    t.Frames(2);  // 0.517 s: started from 0.5 and a little way along
    // At most 0.017 s of 0.08 s has run, about a fifth of the way, which puts a linear scale near
    // 0.6.
    EXPECT_GT(flag->transform().localScale().x, 0.5f);
    EXPECT_LT(flag->transform().localScale().x, 0.8f);
    t.Frames(6);
    EXPECT_EQ(flag->transform().localScale(), Vec3(1.0f));
    EXPECT_FALSE(tween.IsRunning());
}

TEST_F(UiFixture, MenuTweensRunWhileTheGameIsPaused) {
    UiRect* a = Box(&Canvas()->transform(), "Menu", {640, 360}, {100, 60});
    UiRect* b = Box(&Canvas()->transform(), "Hud", {640, 360}, {100, 60});
    int done = 0;
    Time::setTimeScale(0.0f);
    Tween::Scale(a->gameObject(), Vec3(3.0f), 0.2f).IgnoreTimeScale().OnComplete([&] { ++done; });
    Tween::Scale(b->gameObject(), Vec3(3.0f), 0.2f).OnComplete([&] { ++done; });
    Tween::Alpha(a->gameObject(), 0.0f, 0.2f).Delay(0.1f).IgnoreTimeScale();
    // 20 frames are 0.33 s of real time, enough for the alpha tween's 0.1 s delay plus 0.2 s run;
    // its delay must therefore ignore the time scale too.
    t.Frames(20);
    EXPECT_EQ(a->transform().localScale(), Vec3(3.0f));
    EXPECT_EQ(a->GetComponent<UiCanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(b->transform().localScale(), Vec3(1.0f));  // frozen with the game
    // Both scale tweens share this counter, so 1 means the menu's has ended and the paused one has
    // not.
    EXPECT_EQ(done, 1);
    Time::setTimeScale(1.0f);
    t.Frames(13);
    EXPECT_EQ(b->transform().localScale(), Vec3(3.0f));
    EXPECT_EQ(done, 2);
}

TEST_F(UiFixture, TweensEndWithTheirObjectAndOnRequest) {
    UiRect* coin = Box(&Canvas()->transform(), "Coin", {640, 360}, {20, 20});
    int done = 0;
    Tween::Scale(coin->gameObject(), Vec3(2.0f), 1.0f).OnComplete([&] { ++done; });
    t.Frames(10);
    GameObject::Destroy(coin->gameObject());
    // With the 10 frames before, this passes the 1 s duration, so a tween that outlived its object
    // would have called back by now.
    t.Frames(60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tween::RunningCount(), 0u);

    UiRect* banner = Box(&Canvas()->transform(), "Banner", {640, 360}, {20, 20});
    Tween a = Tween::Scale(banner->gameObject(), Vec3(2.0f), 1.0f).OnComplete([&] { ++done; });
    Tween b = Tween::MoveAnchored(banner->gameObject(), {10.0f, 0.0f}, 1.0f);
    t.Frames(5);
    a.Cancel();
    b.Complete();
    // Only the cancelled tween has a callback, so this shows that Cancel does not count as
    // completion; it says nothing about callbacks on Complete.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(banner->anchoredPosition, glm::vec2(10.0f, 0.0f));
    // Read after the cancel, about a twelfth of the way along; the 60 frames that follow would
    // carry a live tween to 2.
    const Vec3 scale = banner->transform().localScale();
    t.Frames(60);
    EXPECT_EQ(banner->transform().localScale(), scale);  // stopped where it was
}

TEST_F(UiFixture, LoopsAndValuesForPulsesAndCounters) {
    UiRect* hand = Box(&Canvas()->transform(), "Hand", {640, 360}, {20, 20});
    // There and back once: ends where it began.
    int done = 0;
    // One repeat played backwards makes two legs of 0.25 s, 0.5 s in total.
    Tween::Scale(hand->gameObject(), Vec3(1.5f), 0.25f).Loop(1, true).OnComplete([&] { ++done; });
    t.Frames(16);
    // Frame 16 is already one frame into the way back, so the scale is about 1.47 rather than the
    // full 1.5.
    EXPECT_GT(hand->transform().localScale().x, 1.4f);  // at the far end
    t.Frames(16);
    EXPECT_EQ(hand->transform().localScale(), Vec3(1.0f));
    // The callback belongs to the whole loop; one call per leg would give 2.
    EXPECT_EQ(done, 1);

    std::vector<int> shown;
    Tween::Value(hand->gameObject(), 0.0f, 10.0f, 0.5f,
                 [&](float v) { shown.push_back(static_cast<int>(v)); });
    t.Frames(31);
    ASSERT_FALSE(shown.empty());
    // The cast truncates, so this needs a last value of at least 10; a tween stopping at 9.99
    // would leave 9 on show.
    EXPECT_EQ(shown.back(), 10);
    // A frame adds only a third of a unit, so the same integer repeats; the order check allows
    // equal neighbours.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST(TweenWithoutUiTest, IsSkippedWithOneLogLine) {
    TestRuntime t;
    Log::StartCapture();
    GameObject* go = GameObject::Create("Flag");
    Tween a = Tween::Scale(go, Vec3(2.0f), 0.1f);
    // A second tween, this one with a delay longer than the test, checks that the message is not
    // repeated for each tween.
    Tween::Scale(go, Vec3(2.0f), 0.1f).Delay(1.0f);
    t.Frames(10);
    EXPECT_EQ(Log::CountOf("no UI service"), 1);
    Log::StopCapture();
    EXPECT_FALSE(a.IsRunning());
    // The first tween lasts 6 frames and 10 have run, so an unchanged scale means it was dropped,
    // not merely unfinished.
    EXPECT_EQ(go->transform().localScale(), Vec3(1.0f));
}

}  // namespace
}  // namespace tl::test
