// The stadiums as a player sees them, on a real OpenGL context (Mesa under a private
// Xvfb) at 1280 x 720: the match three seconds in, in each of the four stadiums with its
// own weather, and the stadium screen over the menu scene. Each stadium draws a picture
// of its own; snow and rain show in the picture they fall in. With TOUCHLINE_TEST_DUMP
// set, the pictures are written to that path + "stadium<n>.png" (and "stadium_screen.png").
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentLibrary.h"
#include "content/Sounds.h"
#include "economy/GameConstants.h"
#include "economy/StadiumManager.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/FootballMatchScene.h"
#include "match/GameModeManager.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MainMenuScene.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/AnimationSystem.h"
#include "platform/AudioService.h"
#include "platform/FontLibrary.h"
#include "platform/GameObject.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/Screenshot.h"
#include "platform/SettingsStore.h"
#include "platform/UiService.h"
#include "platform/Window.h"
#include "support/IntroPlay.h"
#include "support/TestRuntime.h"
#include "support/WindowedGame.h"
#include "support/XvfbServer.h"

namespace {

using namespace tl;

class StadiumPictures : public test::WindowedGame {
protected:
    void SetUp() override {
        WindowedGame::SetUp();
        if (!rt_) return;
        RegisterMainMenuScene();
    }

    void TearDown() override {
        StadiumManager::selectedStadium = 0;
        StadiumManager::isSnow = StadiumManager::isRaining = false;
        WindowedGame::TearDown();
    }

    // Steps `seconds` of frames without drawing, then draws one frame and reads it back.
    ImageData Picture(float seconds) {
        rt_->Frames(static_cast<int>(seconds / test::kFrame));
        return WindowedGame::Picture();
    }

    ImageData Match(int stadium, bool snow, bool rain) {
        StadiumManager::selectedStadium = stadium;
        StadiumManager::isSnow = snow;
        StadiumManager::isRaining = rain;
        // The same match every time: only the stadium and the sky differ.
        GameModeManager::mode = GameModeManager::GameMode::NONE;
        ControllerScript::team1Name.clear();
        ControllerScript::team2Name.clear();
        ControllerScript::team2 = 0;
        Random::InitState(7);
        SceneManager::LoadScene(FootballMatchScene::kName);
        rt_->Frames(2);
        test::PressIntroPlay(*rt_);  // the match view, not the intro's flight
        return Picture(3.0f);
    }

    static void Dump(const ImageData& img, const std::string& name) {
        if (const char* dump = std::getenv("TOUCHLINE_TEST_DUMP")) {
            Screenshot::WritePng(std::string(dump) + name + ".png", img);
        }
    }

    // Mean of |a - b| over every channel of every pixel, 0..1.
    static double Difference(const ImageData& a, const ImageData& b) {
        if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 0.0;
        double sum = 0.0;
        for (size_t i = 0; i < a.pixels.size(); i += 4) {
            for (size_t c = 0; c < 3; ++c) sum += std::abs(a.pixels[i + c] - b.pixels[i + c]);
        }
        return sum / (255.0 * 3.0 * static_cast<double>(a.pixels.size() / 4));
    }

    // Share of pixels that changed clearly between two pictures of the same moment.
    static double Changed(const ImageData& a, const ImageData& b) {
        if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 0.0;
        size_t changed = 0;
        for (size_t i = 0; i < a.pixels.size(); i += 4) {
            for (size_t c = 0; c < 3; ++c) {
                if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > 40) {
                    ++changed;
                    break;
                }
            }
        }
        return static_cast<double>(changed) / static_cast<double>(a.pixels.size() / 4);
    }

    // Share of pixels near white (snowflakes, rain streaks catch the light).
    static double WhiteShare(const ImageData& img) {
        size_t white = 0;
        for (size_t i = 0; i < img.pixels.size(); i += 4) {
            if (img.pixels[i] > 215 && img.pixels[i + 1] > 215 && img.pixels[i + 2] > 215) ++white;
        }
        return static_cast<double>(white) / static_cast<double>(img.pixels.size() / 4);
    }

};

TEST_F(StadiumPictures, EachStadiumDrawsItsOwnMatchAndItsWeatherShows) {
    std::vector<ImageData> pictures;
    for (int n = 0; n < StadiumManager::stadiumCount(); ++n) {
        pictures.push_back(
            Match(n, StadiumManager::stadiumSnows(n), StadiumManager::stadiumRains(n)));
        ASSERT_NE(CoreGame::inGame, nullptr) << "stadium " << n;
        Dump(pictures.back(), "stadium" + std::to_string(n));
    }
    for (size_t a = 0; a < pictures.size(); ++a) {
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            EXPECT_GT(Difference(pictures[a], pictures[b]), 0.02)
                << "stadiums " << a << " and " << b << " look alike";
        }
    }
    // The same moment of the same match under a clear sky: what the weather adds.
    const ImageData clear0 = Match(0, false, false);
    EXPECT_GT(Changed(pictures[0], clear0), 0.005) << "no snow to be seen";
    EXPECT_GT(WhiteShare(pictures[0]), WhiteShare(clear0));
    const ImageData clear2 = Match(2, false, false);
    EXPECT_GT(Changed(pictures[2], clear2), 0.002) << "no rain to be seen";
    EXPECT_EQ(Changed(Match(2, false, false), clear2), 0.0) << "the pictures are not repeatable";

    // What the weather costs the renderer: one draw each, no shadow, nothing uploaded again.
    Match(0, false, false);
    const RenderStats clear = renderer_->stats();
    Match(0, true, true);
    const RenderStats both = renderer_->stats();
    EXPECT_EQ(both.drawCalls, clear.drawCalls + 2);
    EXPECT_EQ(both.shadowDrawCalls, clear.shadowDrawCalls);
    rt_->runtime().AddService(renderer_.get());
    rt_->Frames(3);
    EXPECT_EQ(renderer_->stats().meshUploads, both.meshUploads);
    rt_->runtime().RemoveService(renderer_.get());
}

TEST_F(StadiumPictures, TheStadiumScreenOverTheMenuScene) {
    MenuManager::state = MenuState::WELCOME;
    SceneManager::LoadScene(MainMenuScene::kName);
    rt_->Frames(2);
    for (GameObject* open : {GameObject::Find("welcomeMenu"), GameObject::Find("gymMenu")}) {
        if (open) GameObject::Destroy(open);
    }
    GameObject* open = TL_OPEN_SCREEN(StadiumSelectionMenu);
    ASSERT_NE(open, nullptr);
    const ImageData screen = Picture(1.0f);
    Dump(screen, "stadium_screen");
    // The others, not bought: their pictures under the lock and the price.
    auto* stadiums = open->GetComponent<StadiumManager>();
    ASSERT_NE(stadiums, nullptr);
    for (int n = 1; n < StadiumManager::stadiumCount(); ++n) {
        stadiums->selectStadiumUp();
        Dump(Picture(0.1f), "stadium_screen" + std::to_string(n));
    }
    // The green NEXT button at the panel's bottom right.
    const uint8_t* next = screen.at(screen.width / 2 + 440 * screen.width / 1280,
                                    screen.height - (38 + 60) * screen.height / 720 + 10);
    EXPECT_GT(next[1], next[0]);
    EXPECT_GT(next[1], next[2]);
}

}  // namespace
