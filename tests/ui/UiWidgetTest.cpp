// Widgets driven by the pointer: sliders, toggles and scroll views (drag, wheel, clipping,
// drifting), and pointer events on scene objects through their colliders.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/Camera.h"
#include "platform/PhysicsWorld.h"
#include "platform/SphereCollider.h"
#include "platform/UiScenePointerTarget.h"
#include "platform/UiScrollView.h"
#include "platform/UiSlider.h"
#include "platform/UiToggle.h"

namespace tl::test {
namespace {

using Log = std::vector<std::string>;

TEST_F(UiFixture, SliderFollowsThePointerAlongItsTrack) {
    UiRect* track = Box(&Canvas()->transform(), "Track", {640, 200}, {400, 40});  // x 440..840
    auto* slider = track->gameObject()->AddComponent<UiSlider>();
    UiRect* fill = UiRect::Create("Fill", track);
    fill->sizeDelta = glm::vec2(0.0f);
    fill->gameObject()->AddComponent<UiImage>()->raycastTarget = false;
    slider->fillRect = fill;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    Press(At(540, 200));
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    MoveTo(At(740, 210));
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fill->anchorMax.x, 0.75f, 1e-4f);
    MoveTo(At(2000, 210));  // past the end
    Release(At(2000, 210));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    ASSERT_EQ(seen.size(), 3u);

    slider->minValue = 0.0f;
    slider->maxValue = 10.0f;
    slider->wholeNumbers = true;
    Click(At(440 + 400 * 0.26f, 200));
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);

    slider->interactable = false;  // bars set by code only
    Click(At(840, 200));
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->SetValue(42.0f);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

TEST_F(UiFixture, ToggleFlipsOnClickAndShowsItsCheckMark) {
    UiRect* box = Box(&Canvas()->transform(), "Sound", {640, 360}, {60, 60});
    auto* toggle = box->gameObject()->AddComponent<UiToggle>();
    UiRect* mark = Box(&box->transform(), "Check", {30, 30}, {40, 40});
    toggle->graphic = mark->gameObject();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    t.Frames(1);
    EXPECT_FALSE(mark->gameObject()->activeSelf());
    Click(At(640, 360));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->gameObject()->activeSelf());
    Click(At(630, 350));  // on the check mark: it passes the click to the toggle
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 2u);
}

// A 300x200 viewport over ten rows of 100, the first at the top.
class ScrollViewTest : public UiFixture {
protected:
    ScrollViewTest() {
        UiRect* view = Box(&Canvas()->transform(), "View", {640, 360}, {300, 200});
        scroll = view->gameObject()->AddComponent<UiScrollView>();
        content = UiRect::Create("Content", view);
        content->anchorMin = {0.0f, 1.0f};
        content->anchorMax = {1.0f, 1.0f};
        content->pivot = {0.5f, 1.0f};
        content->sizeDelta = {0.0f, 1000.0f};
        scroll->content = content;
        for (int i = 0; i < 10; ++i) {
            UiRect* row = UiRect::Create("Row" + std::to_string(i), content);
            row->anchorMin = {0.0f, 1.0f};
            row->anchorMax = {1.0f, 1.0f};
            row->pivot = {0.5f, 1.0f};
            row->anchoredPosition = {0.0f, -100.0f * i};
            row->sizeDelta = {0.0f, 100.0f};
            row->gameObject()->AddComponent<UiImage>();
            auto* b = row->gameObject()->AddComponent<UiButton>();
            const std::string name = row->gameObject()->name();
            b->onClick.AddListener([this, name] { log.push_back(name + ":click"); });
        }
        t.Frames(1);
    }
    UiScrollView* scroll = nullptr;
    UiRect* content = nullptr;
    Log log;
};

TEST_F(ScrollViewTest, DragMovesTheContentWithinItsEdges) {
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4f);  // at the top
    scroll->inertia = false;
    Drag(At(640, 400), At(640, 550));  // up by 150
    EXPECT_NEAR(content->anchoredPosition.y, 150.0f, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f - 150.0f / 800.0f, 1e-4f);
    EXPECT_TRUE(log.empty());  // the row under the finger did not click

    Drag(At(640, 400), At(640, 100));  // down by 300: stops at the top edge
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);
    Drag(At(640, 300), At(640, 1300), 20);  // far up: stops at the bottom edge
    EXPECT_NEAR(content->anchoredPosition.y, 800.0f, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-4f);

    scroll->SetNormalizedPosition({0.0f, 0.5f});
    t.Frames(1);
    EXPECT_NEAR(content->anchoredPosition.y, 400.0f, 1e-3f);

    // A tap without moving is still a click on the row under it: rows 4 and 5 are shown.
    Click(At(640, 400));
    EXPECT_EQ(log, (Log{"Row4:click"}));
}

TEST_F(ScrollViewTest, WheelScrollsAndRowsOutsideTheViewportAreNotHit) {
    ui.SetPointer({0, At(640, 360), false, false, false, false, -2.0f});  // towards the user
    t.Frames(1);
    EXPECT_NEAR(content->anchoredPosition.y, 80.0f, 1e-3f);
    ui.SetPointer({0, At(640, 360), false, false, false, false, 5.0f});
    t.Frames(1);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);

    // Row 0 spans y 360..460 at the top of the view; moved up by 150 it is above the view.
    scroll->SetNormalizedPosition({0.0f, 1.0f - 150.0f / 800.0f});
    t.Frames(1);
    EXPECT_EQ(ui.Raycast(At(640, 550)), nullptr);
    Click(At(640, 550));
    EXPECT_TRUE(log.empty());
    Click(At(640, 455));  // the part of row 1 still inside
    EXPECT_EQ(log, (Log{"Row1:click"}));

    // The rows are drawn clipped to the viewport.
    const UiDrawList& list = ui.BuildDrawList();
    bool anyClipped = false;
    for (const UiDrawCommand& cmd : list.commands()) {
        if (!cmd.clipped) continue;
        anyClipped = true;
        EXPECT_NEAR(cmd.clip.min.x, 490.0f, 1e-3f);
        EXPECT_NEAR(cmd.clip.max.y, 460.0f, 1e-3f);
    }
    EXPECT_TRUE(anyClipped);
}

TEST_F(ScrollViewTest, AFlickDriftsOnAndSlowsDown) {
    Press(At(640, 300));
    for (int i = 1; i <= 4; ++i) MoveTo(At(640, 300 + 30 * i));
    Release(At(640, 420));
    const float atRelease = content->anchoredPosition.y;
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 0.0f);
    t.Frames(10);
    EXPECT_GT(content->anchoredPosition.y, atRelease);
    EXPECT_LT(scroll->velocity().y, speed);
    t.Seconds(10.0f);
    EXPECT_LE(content->anchoredPosition.y, 800.0f + 1e-3f);
    EXPECT_NEAR(glm::length(scroll->velocity()), 0.0f, 1.0f);
}

// A ball the pointer can press: real colliders, the physics ray cast and the main camera.
class ScenePointerTest : public UiFixture {
protected:
    ScenePointerTest() {
        t.runtime().AddService(&physics);
        GameObject* cam = GameObject::Create("Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
        cam->transform().setPosition({0.0f, 1.0f, -10.0f});  // looking along +z at the ball
        ball = GameObject::Create("Ball");
        ball->transform().setPosition({0.0f, 1.0f, 0.0f});
        ball->AddComponent<SphereCollider>();
        target = ball->AddComponent<UiScenePointerTarget>();
        target->onPointerDown.AddListener([this](const UiPointerEvent& e) {
            log.push_back("down");
            hitPoint = e.worldPoint;
        });
        target->onPointerUp.AddListener([this](const UiPointerEvent&) { log.push_back("up"); });
        target->onPointerClick.AddListener(
            [this](const UiPointerEvent&) { log.push_back("click"); });
        target->onDrag.AddListener([this](const UiPointerEvent&) { log.push_back("drag"); });
        t.Frames(3);  // a physics step puts the collider in the world
    }
    PhysicsWorld physics;
    GameObject* ball = nullptr;
    UiScenePointerTarget* target = nullptr;
    Vec3 hitPoint{0.0f};
    Log log;
};

TEST_F(ScenePointerTest, PressAndClickOnAColliderUnlessTheUiCoversIt) {
    const glm::vec2 center(640.0f, 360.0f);
    Click(center);
    EXPECT_EQ(log, (Log{"down", "up", "click"}));
    EXPECT_NEAR(hitPoint.z, -0.5f, 1e-3f);  // the ball's near side

    log.clear();
    Press(center);
    MoveTo({100.0f, 100.0f});
    Release({100.0f, 100.0f});
    EXPECT_EQ(log, (Log{"down", "drag", "up"}));  // moved away: no click

    log.clear();
    Click({100.0f, 100.0f});  // misses the ball
    EXPECT_TRUE(log.empty());

    Box(&Canvas()->transform(), "Hud", {640, 360}, {100, 100});
    Click(center);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace tl::test
