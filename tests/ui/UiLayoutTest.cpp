// Layout: canvas scaling, anchors and pivots under different window sizes, and the link
// between an element's rect and its Transform.
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace tl::test {
namespace {

void ExpectBounds(const UiBounds& b, glm::vec2 min, glm::vec2 max, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(b.min.x, min.x, 1e-2f);
    EXPECT_NEAR(b.min.y, min.y, 1e-2f);
    EXPECT_NEAR(b.max.x, max.x, 1e-2f);
    EXPECT_NEAR(b.max.y, max.y, 1e-2f);
}

TEST_F(UiFixture, CanvasScaleFollowsTheReferenceResolution) {
    UiCanvas* canvas = Canvas();
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f},
        {{1920, 1080}, 0.5f, 1.5f},
        {{640, 360}, 0.0f, 0.5f},
        {{2560, 720}, 0.0f, 2.0f},
        {{2560, 720}, 1.0f, 1.0f},
        {{2560, 720}, 0.5f, std::sqrt(2.0f)},
        {{1280, 1440}, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        ui.SetScreenSize(c.screen);
        t.Frames(1);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), c.screen.x, 1e-2f);
        EXPECT_NEAR(canvas->size().y * canvas->scaleFactor(), c.screen.y, 1e-2f);
    }
}

// The HUD's kinds of placement, checked in window pixels at three window sizes: the
// reference, a larger one of the same shape, and a wider one.
TEST_F(UiFixture, AnchorsHoldTheirCornersAtEveryWindowSize) {
    UiCanvas* canvas = Canvas();
    Transform* root = &canvas->transform();

    UiRect* pause = UiRect::Create("Pause", root);  // 80x80, 20 in from the top-right corner
    pause->anchorMin = pause->anchorMax = pause->pivot = glm::vec2(1.0f);
    pause->anchoredPosition = {-20.0f, -20.0f};
    pause->sizeDelta = {80.0f, 80.0f};

    UiRect* bar = UiRect::Create("ScoreBar", root);  // full width, 60 high, along the top
    bar->anchorMin = {0.0f, 1.0f};
    bar->anchorMax = {1.0f, 1.0f};
    bar->pivot = {0.5f, 1.0f};
    bar->sizeDelta = {0.0f, 60.0f};

    UiRect* panel = UiRect::Create("Panel", root);  // 400x300 in the middle
    panel->sizeDelta = {400.0f, 300.0f};

    UiRect* inset = UiRect::Create("Inset", root);  // the canvas less margins
    inset->pivot = {0.2f, 0.7f};                    // the pivot must not matter
    inset->Stretch(10.0f, 20.0f, 30.0f, 40.0f);

    UiRect* corner = UiRect::Create("Corner", &panel->transform());  // bottom-left of the panel
    corner->anchorMin = corner->anchorMax = corner->pivot = glm::vec2(0.0f);
    corner->anchoredPosition = {5.0f, 5.0f};
    corner->sizeDelta = {50.0f, 20.0f};

    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1920, 1080), glm::vec2(1600, 720)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        ui.SetScreenSize(screen);
        t.Frames(1);
        const float s = canvas->scaleFactor();
        const float w = screen.x, h = screen.y;
        ExpectBounds(pause->ScreenBounds(), {w - 100 * s, 20 * s}, {w - 20 * s, 100 * s}, "pause");
        ExpectBounds(bar->ScreenBounds(), {0, 0}, {w, 60 * s}, "bar");
        ExpectBounds(panel->ScreenBounds(), {w / 2 - 200 * s, h / 2 - 150 * s},
                     {w / 2 + 200 * s, h / 2 + 150 * s}, "panel");
        ExpectBounds(inset->ScreenBounds(), {10 * s, 40 * s}, {w - 30 * s, h - 20 * s}, "inset");
        ExpectBounds(corner->ScreenBounds(), {w / 2 - 195 * s, h / 2 + 125 * s},
                     {w / 2 - 145 * s, h / 2 + 145 * s}, "corner");
    }
}

TEST_F(UiFixture, ScaleAndTurnAboutThePivot) {
    UiCanvas* canvas = Canvas();
    UiRect* r = UiRect::Create("Flag", &canvas->transform());
    r->Place({0.0f, 0.0f}, {300.0f, 200.0f}, {100.0f, 50.0f});
    r->pivot = {0.0f, 0.0f};  // bottom-left corner stays put
    r->transform().setLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    t.Frames(1);
    ExpectBounds(r->ScreenBounds(), At(300, 300), At(500, 200), "scaled");

    r->pivot = {0.5f, 0.5f};
    r->transform().setLocalScale(Vec3(1.0f));
    r->transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
    t.Frames(1);
    // A quarter turn about the centre swaps width and height.
    ExpectBounds(r->ScreenBounds(), At(275, 250), At(325, 150), "turned");
    glm::vec2 local;
    ASSERT_TRUE(r->ScreenToLocal(At(300, 240), &local));
    EXPECT_NEAR(local.x, 40.0f, 1e-3f);  // 40 above the centre is +x after turning left
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

// Game code places UI elements through their Transform (a coin flying to the header): the
// transform's position is in window pixels and a position set there moves the element.
TEST_F(UiFixture, TransformPositionIsTheElementsPlaceInPixels) {
    UiCanvas* canvas = Canvas();
    ui.SetScreenSize({1920.0f, 1080.0f});
    UiRect* header = Box(&canvas->transform(), "Header", {1100.0f, 650.0f}, {100.0f, 40.0f});
    UiRect* holder = UiRect::Create("Holder", &canvas->transform());
    holder->Place({0.0f, 0.0f}, {200.0f, 100.0f}, {10.0f, 10.0f});
    UiRect* coin = Box(&holder->transform(), "Coin", {0.0f, 0.0f}, {20.0f, 20.0f});
    t.Frames(1);
    const Vec3 headerPos = header->transform().position();
    EXPECT_NEAR(headerPos.x, 1100.0f * 1.5f, 1e-2f);
    EXPECT_NEAR(headerPos.y, 650.0f * 1.5f, 1e-2f);

    coin->transform().setPosition(headerPos);
    t.Frames(1);
    EXPECT_NEAR(coin->ScreenCenter().x, header->ScreenCenter().x, 1e-2f);
    EXPECT_NEAR(coin->ScreenCenter().y, header->ScreenCenter().y, 1e-2f);
    // The move went into the layout: it stays on later frames.
    t.Frames(2);
    EXPECT_NEAR(coin->ScreenCenter().x, header->ScreenCenter().x, 1e-2f);
}

TEST_F(UiFixture, ObjectsWithoutARectPassTheirParentsRectOn) {
    UiCanvas* canvas = Canvas();
    GameObject* group = GameObject::Create("Group", &canvas->transform());  // a plain folder
    UiRect* r = UiRect::Create("Child", &group->transform());
    r->anchorMin = r->anchorMax = r->pivot = glm::vec2(1.0f);
    r->sizeDelta = {10.0f, 10.0f};
    t.Frames(1);
    ExpectBounds(r->ScreenBounds(), {1270, 0}, {1280, 10}, "child");
}

TEST_F(UiFixture, LaterSiblingsMoveToTheFront) {
    UiCanvas* canvas = Canvas();
    UiRect* a = UiRect::Create("A", &canvas->transform());
    UiRect* b = UiRect::Create("B", &canvas->transform());
    ASSERT_EQ(canvas->transform().children().back(), &b->transform());
    a->anchoredPosition = {5.0f, 5.0f};
    t.Frames(1);
    a->SetAsLastSibling();
    EXPECT_EQ(canvas->transform().children().back(), &a->transform());
    t.Frames(1);
    EXPECT_NEAR(a->ScreenCenter().x, 645.0f, 1e-3f);  // its place is kept
}

}  // namespace
}  // namespace tl::test
