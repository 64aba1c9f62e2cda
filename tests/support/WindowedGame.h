// WindowedGame: a test runtime with the game's real window, renderer and services on the
// shared Xvfb (the tests that look at pictures of the game). Skips without a display.
// Derived fixtures add their own set-up after calling SetUp().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentLibrary.h"
#include "content/Sounds.h"
#include "economy/GameConstants.h"
#include "match/FootballMatchScene.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "platform/AnimationSystem.h"
#include "platform/AudioService.h"
#include "platform/FontLibrary.h"
#include "platform/InputService.h"
#include "platform/MeshData.h"
#include "platform/PhysicsWorld.h"
#include "platform/Renderer.h"
#include "platform/Screenshot.h"
#include "platform/SettingsStore.h"
#include "platform/UiService.h"
#include "platform/Window.h"
#include "support/TestRuntime.h"
#include "support/XvfbServer.h"

namespace tl::test {

// Builds a full game around a real window for each test, and tears it down in an order the objects
// depend on. Suite set-up registers the shared content once; SetUp then creates the runtime,
// window, renderer and services, and attaches the services to the runtime. The renderer stays
// detached, so ordinary frames advance the game without it, and Picture attaches it for a single
// frame. A null rt_ means the test was skipped, which derived fixtures must check before using
// anything here.
class WindowedGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string why;
        ASSERT_TRUE(FontLibrary::LoadDefault(&why)) << why;
        ContentLibrary::RegisterAll();
        RegisterMatchScreens();
        Sounds::RegisterAll();
    }

    void SetUp() override {
        const XvfbServer& xvfb = XvfbServer::Shared();
        // The skip returns from this function only, so a derived SetUp carries on after its call
        // to this one.
        if (!xvfb.running()) GTEST_SKIP() << "needs a display: " << xvfb.error();
        rt_ = std::make_unique<TestRuntime>(7);
        WindowOptions options;
        options.vsync = false;
        std::string why;
        window_ = Window::Open(options, &why);
        ASSERT_TRUE(window_) << why;
        renderer_ = Renderer::Create({}, &why);
        ASSERT_TRUE(renderer_) << why;
        input_ = std::make_unique<InputService>(window_.get());
        world_ = std::make_unique<PhysicsWorld>();
        animation_ = std::make_unique<AnimationSystem>(true);
        audio_ = std::make_unique<AudioService>(AudioBackend::NONE);
        ui_ = std::make_unique<UiService>();
        ui_->AttachWindow(window_.get());
        for (RuntimeService* s : Services()) rt_->runtime().AddService(s);
        RegisterFootballMatchScene();
        InstantiateMenuManager::Ensure();
        // Each test's runtime brings a fresh store, so these values have to be written again every
        // time.
        Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);  // no tutorial
        Prefs::SetInt(GameConstants::kFirstMatchKey, 1);
        GameConstants::loadAllPlayerGymValues();
    }

    void TearDown() override {
        if (!rt_) return;
        // A failed window or renderer assertion leaves rt_ set but input_ null. Once input_
        // exists, no early return comes before the services are added, so it stands for all five.
        if (input_) {
            for (RuntimeService* s : Services()) rt_->runtime().RemoveService(s);
        }
        rt_.reset();  // scene objects go while the window still exists
        ui_.reset();
        audio_.reset();
        animation_.reset();
        world_.reset();
        input_.reset();
        renderer_.reset();
        window_.reset();
    }

    std::vector<RuntimeService*> Services() {
        return {input_.get(), world_.get(), animation_.get(), audio_.get(), ui_.get()};
    }

    // Draws one frame as the game draws it (the scene, then the interface) and reads it back.
    ImageData Picture() {
        // Taking the interface out and adding it back puts it after the renderer. The frame also
        // advances the game by 1/60 s.
        rt_->runtime().RemoveService(ui_.get());
        rt_->runtime().AddService(renderer_.get());
        rt_->runtime().AddService(ui_.get());
        rt_->Frames(1);
        ImageData img;
        EXPECT_TRUE(
            Screenshot::ReadBackBuffer(window_->drawableWidth(), window_->drawableHeight(), &img));
        // Services() omits the renderer, so TearDown would not detach it.
        rt_->runtime().RemoveService(renderer_.get());
        return img;
    }

    // Implicit destruction runs in reverse and would end rt_ last, hence TearDown's explicit
    // resets.
    std::unique_ptr<TestRuntime> rt_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<InputService> input_;
    std::unique_ptr<PhysicsWorld> world_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioService> audio_;
    std::unique_ptr<UiService> ui_;
};

}  // namespace tl::test
