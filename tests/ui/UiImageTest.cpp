// Image geometry: fill amounts of every fill method, 9-slicing, aspect fitting, and the
// opacity of a subtree. Checked on the draw list, which is built without a display.
#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/UiCanvasGroup.h"

namespace tl::test {
namespace {

struct Extent {
    glm::vec2 min{1e30f}, max{-1e30f};
    glm::vec2 uvMax{-1e30f};
};

Extent ExtentOf(const UiDrawList& list) {
    Extent e;
    for (const UiVertex& v : list.vertices()) {
        e.min = glm::min(e.min, v.pos);
        e.max = glm::max(e.max, v.pos);
        e.uvMax = glm::max(e.uvMax, v.uv);
    }
    return e;
}

std::shared_ptr<ImageData> Picture(int w, int h) {
    auto img = std::make_shared<ImageData>();
    img->width = w;
    img->height = h;
    img->pixels.assign(static_cast<size_t>(w) * h * 4, 255);
    return img;
}

class ImageFillTest : public UiFixture {
protected:
    ImageFillTest() {
        // 200 x 100 pixels, from (540, 310) to (740, 410) in y-up window pixels.
        rect = Box(&Canvas()->transform(), "Gauge", {640, 360}, {200, 100});
        image = rect->GetComponent<UiImage>();
        image->type = UiImageType::FILLED;
        image->SetSprite(Picture(8, 8));
        t.Frames(1);
    }
    float Area() {
        const UiDrawList& list = ui.BuildDrawList();
        return list.commands().empty() ? 0.0f : list.CoveredArea(0);
    }
    UiRect* rect = nullptr;
    UiImage* image = nullptr;
};

TEST_F(ImageFillTest, EveryMethodCoversItsFractionOfTheRect) {
    const UiFillOrigin origins[] = {UiFillOrigin::LEFT, UiFillOrigin::RIGHT, UiFillOrigin::BOTTOM,
                                    UiFillOrigin::TOP};
    for (UiFillMethod m : {UiFillMethod::HORIZONTAL, UiFillMethod::VERTICAL}) {
        for (UiFillOrigin o : origins) {
            for (float f : {0.0f, 0.1f, 0.25f, 0.3f, 0.5f, 0.8f, 1.0f, 1.5f, -1.0f}) {
                image->fillMethod = m;
                image->fillOrigin = o;
                image->fillAmount = f;
                EXPECT_NEAR(Area(), std::clamp(f, 0.0f, 1.0f) * 20000.0f, 1.0f)
                    << "method " << int(m) << " origin " << int(o) << " fill " << f;
            }
        }
    }
    // A dial sweeps angles: every eighth of a turn (origin to a corner, corner to a side)
    // is an eighth of the rect, from any origin, either way round.
    image->fillMethod = UiFillMethod::RADIAL_360;
    for (UiFillOrigin o : origins) {
        for (bool clockwise : {true, false}) {
            for (int eighths = 0; eighths <= 8; ++eighths) {
                image->fillOrigin = o;
                image->fillClockwise = clockwise;
                image->fillAmount = eighths / 8.0f;
                EXPECT_NEAR(Area(), eighths * 20000.0f / 8.0f, 1.0f)
                    << "origin " << int(o) << " cw " << clockwise << " eighths " << eighths;
            }
        }
    }
    // Between them the covered area only grows.
    float last = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        image->fillAmount = i / 100.0f;
        const float area = Area();
        EXPECT_GT(area, last);
        last = area;
    }
}

TEST_F(ImageFillTest, FillsGrowFromTheirOrigin) {
    image->fillAmount = 0.25f;
    image->fillOrigin = UiFillOrigin::LEFT;
    Extent e = ExtentOf(ui.BuildDrawList());
    EXPECT_NEAR(e.min.x, 540.0f, 1e-3f);
    EXPECT_NEAR(e.max.x, 590.0f, 1e-3f);
    EXPECT_NEAR(e.uvMax.x, 0.25f, 1e-5f);  // the picture is cut, not squashed

    image->fillOrigin = UiFillOrigin::RIGHT;
    e = ExtentOf(ui.BuildDrawList());
    EXPECT_NEAR(e.min.x, 690.0f, 1e-3f);
    EXPECT_NEAR(e.max.x, 740.0f, 1e-3f);

    image->fillMethod = UiFillMethod::VERTICAL;  // the time bar of the clock, say
    image->fillOrigin = UiFillOrigin::BOTTOM;
    e = ExtentOf(ui.BuildDrawList());
    EXPECT_NEAR(e.min.y, 310.0f, 1e-3f);
    EXPECT_NEAR(e.max.y, 335.0f, 1e-3f);

    // Radial from the top, clockwise: a quarter is the top-right quarter of the rect.
    image->fillMethod = UiFillMethod::RADIAL_360;
    image->fillOrigin = UiFillOrigin::TOP;
    image->fillClockwise = true;
    e = ExtentOf(ui.BuildDrawList());
    EXPECT_NEAR(e.min.x, 640.0f, 1e-3f);
    EXPECT_NEAR(e.min.y, 360.0f, 1e-3f);
    EXPECT_NEAR(e.max.x, 740.0f, 1e-3f);
    EXPECT_NEAR(e.max.y, 410.0f, 1e-3f);
    image->fillClockwise = false;  // anticlockwise: the top-left quarter
    e = ExtentOf(ui.BuildDrawList());
    EXPECT_NEAR(e.min.x, 540.0f, 1e-3f);
    EXPECT_NEAR(e.max.x, 640.0f, 1e-3f);

    // A tenth from the right, anticlockwise, ends 36 degrees up in the rect's square.
    image->fillOrigin = UiFillOrigin::RIGHT;
    image->fillAmount = 0.1f;
    const UiDrawList& list = ui.BuildDrawList();
    const glm::vec2 end = list.vertices().back().pos;
    const glm::vec2 q = (end - glm::vec2(640.0f, 360.0f)) / glm::vec2(100.0f, 50.0f);
    EXPECT_NEAR(glm::degrees(std::atan2(q.y, q.x)), 36.0f, 1e-3f);
}

TEST_F(UiFixture, SlicedPanelsKeepTheirCorners) {
    UiRect* r = Box(&Canvas()->transform(), "Panel", {640, 360}, {300, 120});
    auto* img = r->GetComponent<UiImage>();
    img->SetSprite(Picture(32, 32));
    img->type = UiImageType::SLICED;
    img->border = {8.0f, 8.0f, 8.0f, 8.0f};
    t.Frames(1);
    const UiDrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.vertices().size(), 9u * 4u);
    // The bottom-left corner piece: 8 x 8 pixels showing the sprite's 8 x 8 corner.
    const UiVertex& a = list.vertices()[0];
    const UiVertex& c = list.vertices()[2];
    EXPECT_NEAR(c.pos.x - a.pos.x, 8.0f, 1e-3f);
    EXPECT_NEAR(c.pos.y - a.pos.y, 8.0f, 1e-3f);
    EXPECT_NEAR(a.uv.y - c.uv.y, 8.0f / 32.0f, 1e-5f);
    EXPECT_NEAR(list.CoveredArea(0), 300.0f * 120.0f, 1.0f);

    // Smaller than both borders: they shrink together and still cover the rect.
    r->sizeDelta = {10.0f, 10.0f};
    t.Frames(1);
    EXPECT_NEAR(ui.BuildDrawList().CoveredArea(0), 100.0f, 1e-2f);
}

TEST_F(UiFixture, PreserveAspectFitsThePictureInside) {
    UiRect* r = Box(&Canvas()->transform(), "Flag", {640, 360}, {200, 200});
    auto* img = r->GetComponent<UiImage>();
    img->SetSprite(Picture(60, 40));  // 3:2
    img->preserveAspect = true;
    t.Frames(1);
    const Extent e = ExtentOf(ui.BuildDrawList());
    EXPECT_NEAR(e.max.x - e.min.x, 200.0f, 1e-3f);
    EXPECT_NEAR(e.max.y - e.min.y, 200.0f * 2.0f / 3.0f, 1e-3f);
    EXPECT_NEAR((e.min.y + e.max.y) * 0.5f, 360.0f, 1e-3f);
    img->SetNativeSize();
    t.Frames(1);
    EXPECT_NEAR(r->ScreenBounds().size().x, 60.0f, 1e-3f);
}

TEST_F(UiFixture, GroupAlphaFadesTheWholeSubtree) {
    UiRect* panel = Box(&Canvas()->transform(), "Panel", {640, 360}, {200, 200});
    panel->GetComponent<UiImage>()->color = {1.0f, 1.0f, 1.0f, 0.5f};
    Box(&panel->transform(), "Child", {100, 100}, {50, 50});
    auto* group = panel->gameObject()->AddComponent<UiCanvasGroup>();
    group->alpha = 0.5f;
    t.Frames(1);
    const UiDrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_EQ(list.vertices()[0].color >> 24, 64u);  // 0.5 x 0.5
    EXPECT_EQ(list.vertices()[4].color >> 24, 128u);
    group->alpha = 0.0f;
    EXPECT_TRUE(ui.BuildDrawList().vertices().empty());
}

}  // namespace
}  // namespace tl::test
