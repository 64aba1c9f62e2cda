// UiFixture: a headless runtime with the UI service, a 1280x720 screen (one canvas unit per
// pixel) and pointer helpers that each run one frame, as a player's mouse would.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiService.h"
#include "support/TestRuntime.h"

namespace tl::test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        t.runtime().AddService(&ui);
        ui.SetScreenSize({1280.0f, 720.0f});
    }

    // ---- building ----------------------------------------------------------------------------
    UiCanvas* Canvas(const std::string& name = "Canvas") {
        UiCanvas* c = UiCanvas::Create(name);
        c->matchWidthOrHeight = 0.5f;
        return c;
    }
    // A fixed-size image at `center` (canvas units from the bottom-left corner).
    static UiRect* Box(Transform* parent, const std::string& name, glm::vec2 center,
                       glm::vec2 size) {
        UiRect* r = UiRect::Create(name, parent);
        r->Place({0.0f, 0.0f}, center, size);
        r->pivot = glm::vec2(0.5f);
        r->gameObject()->AddComponent<UiImage>();
        return r;
    }
    // A button that writes "<name>:press", ":release", ":click", ":cancel" to `log`.
    static UiButton* Button(Transform* parent, const std::string& name, glm::vec2 center,
                            glm::vec2 size, std::vector<std::string>* log) {
        UiRect* r = Box(parent, name, center, size);
        auto* b = r->gameObject()->AddComponent<UiButton>();
        b->onPress.AddListener([log, name] { log->push_back(name + ":press"); });
        b->onRelease.AddListener([log, name] { log->push_back(name + ":release"); });
        b->onClick.AddListener([log, name] { log->push_back(name + ":click"); });
        b->onCancel.AddListener([log, name] { log->push_back(name + ":cancel"); });
        return b;
    }

    // ---- the mouse (window pixels, y down); each step is one frame ---------------------------
    // Screen point of a canvas point at scale 1 (the fixture's screen).
    static glm::vec2 At(float x, float y) { return {x, 720.0f - y}; }
    void Press(glm::vec2 at) {
        down_ = true;
        ui.SetPointer({0, at, true, true, false, false, 0.0f});
        t.Frames(1);
    }
    void MoveTo(glm::vec2 at) {
        ui.SetPointer({0, at, down_, false, false, false, 0.0f});
        t.Frames(1);
    }
    void Release(glm::vec2 at) {
        down_ = false;
        ui.SetPointer({0, at, false, false, true, false, 0.0f});
        t.Frames(1);
    }
    void Click(glm::vec2 at) {
        Press(at);
        Release(at);
    }
    // Press, move in steps to `to`, release there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / float(steps)));
        Release(to);
    }

    UiService ui;  // declared first: outlives the runtime's last callbacks
    TestRuntime t;

private:
    bool down_ = false;
};

}  // namespace tl::test
