// The dressing components: sprite-sheet cells, picture cycles, stars, timed removals, the
// cover stretch and the frame-rate label, run on the real runtime's frames and clocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/SceneDressing.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

TEST(SceneDressing, TheCrowdSheetPlaysItsCellsAndWrapsAfterItsSprites) {
    // CellAt takes the time as an argument, so the sheet needs neither a runtime nor a game
    // object.
    UVScrollForCrowd sheet;
    sheet.spriteCount = 16;
    sheet.uvAnimationTileX = 4;
    sheet.uvAnimationTileY = 4;
    sheet.framesPerSecond = 8.0f;
    sheet.startTime = 0.0;
    EXPECT_EQ(sheet.CellAt(0.0), 0);
    // The cell is the elapsed time times the rate: 0.5 s at 8 a second is cell 4, and 1.875 s is
    // cell 15, the last of 16.
    EXPECT_EQ(sheet.CellAt(0.5), 4);
    EXPECT_EQ(sheet.CellAt(1.875), 15);
    EXPECT_EQ(sheet.CellAt(2.0), 0);  // past the last sprite: from the start again
    // Time 2.0 gives 16, one past the end, so the call moves startTime to 2.0 and counts from
    // there. CellAt therefore changes the sheet, and the order of these calls matters.
    EXPECT_DOUBLE_EQ(sheet.startTime, 2.0);
    // Cell 6 on a sheet 4 wide is column 6 % 4 = 2 and row 6 / 4 = 1. The offsets are 2/4 and 1/4,
    // and the last two values are the cell's size, 1/4 each way.
    const glm::vec4 r = UVScrollForCrowd::CellRect(6, 4, 4);  // column 2, row 1
    EXPECT_FLOAT_EQ(r.x, 0.5f);
    EXPECT_FLOAT_EQ(r.y, 0.25f);
    EXPECT_FLOAT_EQ(r.z, 0.25f);
    EXPECT_FLOAT_EQ(r.w, 0.25f);

    // A sheet with nothing to play is left alone rather than divided by zero.
    struct Broken {
        int sprites, tilesX, tilesY;
        float fps;
    };
    // Each row has exactly one zero, so every guard is tried alone: columns, rows, sprites, then
    // rate. The answer -1 means there is no cell to show.
    for (const Broken b : {Broken{16, 0, 4, 8.0f}, Broken{16, 4, 0, 8.0f}, Broken{0, 4, 4, 8.0f},
                           Broken{16, 4, 4, 0.0f}}) {
        UVScrollForCrowd s;
        s.spriteCount = b.sprites;
        s.uvAnimationTileX = b.tilesX;
        s.uvAnimationTileY = b.tilesY;
        s.framesPerSecond = b.fps;
        EXPECT_EQ(s.CellAt(1.0), -1);
    }
    // With no grid to divide by, the rectangle falls back to the whole picture.
    EXPECT_EQ(UVScrollForCrowd::CellRect(3, 0, 0), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST(SceneDressing, StarsShowOneByOneUpToTheirClampedCount) {
    test::TestRuntime t;
    // Pairs of stars asked for and stars expected with three in the list: 7 is cut to 3 and -1 is
    // raised to 0.
    for (const auto& [asked, shown] : std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {3, 3},
                                                                      {7, 3}, {-1, 0}}) {
        SCOPED_TRACE(asked);
        GameObject* go = GameObject::Create("Stars");
        auto* stars = go->AddComponent<StarWonController>();
        for (int i = 0; i < 3; ++i) stars->starFX.push_back(GameObject::Create("Star"));
        stars->starsToSpawn = asked;
        stars->delay = 0.2f;
        t.Frames(1);
        // The stars are created active, so the controller itself must have hidden them by the
        // first frame.
        for (GameObject* s : stars->starFX) EXPECT_FALSE(s->activeSelf());
        // Just over one delay of 0.2 s, by which the first star must be up. Three delays take 0.6
        // s, so the further second is ample for the rest.
        t.Seconds(0.25f);
        if (shown > 0) {
            EXPECT_TRUE(stars->starFX[0]->activeSelf());
        }
        t.Seconds(1.0f);
        int active = 0;
        for (GameObject* s : stars->starFX) active += s->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, shown);
        // The end is reported even when no star was due, so whatever waits for it isn't left
        // hanging.
        EXPECT_TRUE(stars->isEnd);
        // The stars are objects of their own, not children of the controller's, so each is
        // destroyed separately before the next round.
        for (GameObject* s : stars->starFX) GameObject::Destroy(s);
        GameObject::Destroy(go);
        t.Frames(1);
    }
}

std::shared_ptr<const ImageData> Picture(int n) {
    auto img = std::make_shared<ImageData>();
    // The width serves as the picture's identity, so a test can tell which one is showing. The
    // pixels take 4 bytes each: 12 for a picture of width 3.
    img->width = n;
    img->height = 1;
    img->pixels.assign(static_cast<size_t>(n) * 4, 255);
    return img;
}

TEST(SceneDressing, PictureCyclesStepOncePerDelayAndARestartReplacesTheCycle) {
    test::TestRuntime t;
    GameObject* go = GameObject::Create("Crowd");
    go->AddComponent<UiRect>();
    auto* image = go->AddComponent<UiImage>();
    auto* cycle = go->AddComponent<TextureSwitcher>();
    cycle->CrowdMat = image;
    cycle->crowd = {Picture(1), Picture(2), Picture(3)};
    cycle->DelayInSwitch = 0.5f;
    t.Frames(1);
    cycle->StartCrowd();  // again: the first cycle must not keep running beside it
    cycle->StartCrowd();
    // Just past one delay, so a single cycle has made one step. Two cycles running side by side
    // would already be at index 2, and three would be back at 0.
    t.Seconds(0.52f);
    EXPECT_EQ(cycle->index, 1);
    t.Seconds(1.0f);
    EXPECT_EQ(cycle->index, 0);  // 2, then round to the first
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->width, 1);
    cycle->StopCrowd();
    // Long enough for two more steps, so a cycle still running would have reached index 2.
    t.Seconds(1.0f);
    EXPECT_EQ(cycle->index, 0);

    auto* empty = GameObject::Create("Empty")->AddComponent<TextureSwitcher>();
    t.Seconds(1.0f);  // nothing to cycle: nothing happens
    EXPECT_EQ(empty->index, 0);
}

TEST(SceneDressing, TimedEffectsGoWhenTheirTimeIsUp) {
    test::TestRuntime t;
    GameObject* me = GameObject::Create("Burst");
    me->AddComponent<DestroyMe>();
    GameObject* hide = GameObject::Create("Banner");
    hide->AddComponent<DestroySelf>();
    GameObject* fx = GameObject::Create("Confetti");
    fx->AddComponent<DestroyEffects>();
    // The checks fall at 2.0, 2.2, 4.1 and 5.1 s in all. The burst has to go between the first two
    // and the confetti between the last two.
    t.Seconds(2.0f);
    EXPECT_NE(GameObject::Find("Burst"), nullptr);
    t.Seconds(0.2f);
    EXPECT_EQ(GameObject::Find("Burst"), nullptr);
    t.Seconds(1.9f);
    // Unlike the other two, this component only hides its object, so the pointer can still be
    // read.
    EXPECT_FALSE(hide->activeSelf());
    EXPECT_NE(GameObject::Find("Confetti"), nullptr);
    t.Seconds(1.0f);
    EXPECT_EQ(GameObject::Find("Confetti"), nullptr);
}

TEST(SceneDressing, TheBackgroundCoversTheViewWithItsProportionsKept) {
    // A 16:9 view of half-height 5 is 17.8 x 10 units.
    const glm::vec2 free = AutoStretchSprite::CoverScale(5.0f, {1280, 720}, {10, 10}, false);
    EXPECT_NEAR(free.x, 1.7778f, 1e-3f);
    EXPECT_NEAR(free.y, 1.0f, 1e-5f);
    // Keeping the proportions applies the larger factor to both axes. The smaller one would leave
    // the sides bare, while this one runs past the top and bottom.
    const glm::vec2 kept = AutoStretchSprite::CoverScale(5.0f, {1280, 720}, {10, 10}, true);
    EXPECT_NEAR(kept.x, 1.7778f, 1e-3f);
    EXPECT_NEAR(kept.y, 1.7778f, 1e-3f);
    // A sprite without width can't be scaled to fit, so the scale stays at 1.
    EXPECT_EQ(AutoStretchSprite::CoverScale(5.0f, {1280, 720}, {0, 10}, true), glm::vec2(1.0f));
}

TEST(SceneDressing, TheFrameRateLabelShowsTheAverageEveryHalfSecond) {
    test::TestRuntime t;
    GameObject* go = GameObject::Create("Fps");
    go->AddComponent<UiRect>();
    auto* text = go->AddComponent<UiText>();
    auto* fps = go->AddComponent<FPSTest>();
    fps->label = text;
    // Long enough for one half-second average to be written. The test runtime's steady frames make
    // it exactly 60.
    t.Seconds(0.6f);
    EXPECT_EQ(text->text, "FPS = 60.00");
    EXPECT_EQ(FPSTest::Text(29.456f), "FPS = 29.46");
}

}  // namespace
}  // namespace tl
