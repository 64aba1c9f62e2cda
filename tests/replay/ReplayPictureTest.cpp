// The goal replay as a player sees it, on a real OpenGL context (Mesa under a private
// Xvfb) at 1280 x 720: the first pass of a goal's replay, from cam1, with the "REPLAY"
// badge in the top left corner and the footballers' copies posed by the recording (their
// skins follow the copies' poses, not the bind pose). With TOUCHLINE_TEST_DUMP set, the
// picture is written to that path + "replay.png".
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentLibrary.h"
#include "content/PitchGeometry.h"
#include "content/Sounds.h"
#include "economy/GameConstants.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "match/FootballMatchScene.h"
#include "match/GameModeManager.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "platform/AnimationSystem.h"
#include "platform/AudioService.h"
#include "platform/Camera.h"
#include "platform/FontLibrary.h"
#include "platform/GameObject.h"
#include "platform/InputService.h"
#include "platform/MeshRenderer.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/ReplayRecorder.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/Screenshot.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UiService.h"
#include "platform/Window.h"
#include "replay/ReplayRatingMenu.h"
#include "replay/ReplaySubManager.h"
#include "support/TestRuntime.h"
#include "support/WindowedGame.h"
#include "support/XvfbServer.h"

namespace {

using namespace tl;

class ReplayPicture : public test::WindowedGame {
protected:
    void SetUp() override {
        WindowedGame::SetUp();
        if (!rt_) return;
        GameConstants::setGoalReplays(1);
        ReplayRatingMenu::offeredThisRun = true;
    }

    void TearDown() override {
        ReplayRatingMenu::offeredThisRun = false;
        Time::setTimeScale(1.0f);
        WindowedGame::TearDown();
    }

    // The mean colour of the pixels in a rectangle (top-left origin, window pixels).
    static glm::vec3 Mean(const ImageData& img, int x0, int y0, int x1, int y1) {
        glm::dvec3 sum(0.0);
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
                sum += glm::dvec3(img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]);
                ++n;
            }
        }
        return glm::vec3(sum / static_cast<double>(std::max(n, 1)));
    }

};

TEST_F(ReplayPicture, TheFirstPassShowsTheBadgeOverPosedCopies) {
    GameModeManager::mode = GameModeManager::GameMode::NONE;
    Random::InitState(7);
    SceneManager::LoadScene(FootballMatchScene::kName);
    rt_->Frames(2);
    CoreGame* core = CoreGame::inGame;
    ASSERT_NE(core, nullptr);
    // Play from the kick-off, then a shot into the goal the user attacks, low and hard.
    core->SetState(static_cast<int>(InGameState::KICK_OFF));
    rt_->Seconds(2.0f);
    Ball* ball = Ball::share;
    ball->owner = nullptr;
    ball->rigidBody->setIsKinematic(false);
    ball->transform().setPosition(Vec3(4.0f, 0.6f, PitchGeometry::kGoalLineMinZ + 14.0f));
    ball->rigidBody->setVelocity(Vec3(-1.5f, 1.5f, -24.0f));
    for (int i = 0; i < 60 * 30 && ReplaySubManager::replayTimes != 1; ++i) rt_->Frames(1);
    ASSERT_EQ(ReplaySubManager::replayTimes, 1) << "no replay after the goal";
    ASSERT_EQ(core->score_local, 1);
    rt_->Seconds(4.0f);  // into the pass, the ball on its way in
    ASSERT_EQ(ReplaySubManager::replayTimes, 1);
    ASSERT_NE(Camera::Current(), nullptr);
    EXPECT_EQ(Camera::Current()->gameObject()->name(), "cam1");

    const ImageData img = Picture();
    if (const char* dump = std::getenv("TOUCHLINE_TEST_DUMP")) {
        Screenshot::WritePng(std::string(dump) + "replay.png", img);
    }
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    // The badge: red, top left, under the top bar.
    const glm::vec3 badge = Mean(img, 37, 95, 52, 140);
    EXPECT_GT(badge.x, 150.0f);
    EXPECT_LT(badge.y, 90.0f);
    EXPECT_LT(badge.z, 90.0f);

    // The copies are skinned from their own poses.
    ReplayRecorder* recorder = ReplaySubManager::share->recorder;
    int posed = 0;
    for (GameObject* live : recorder->RecordedObjects()) {
        GameObject* copy = recorder->CopyOf(live);
        if (!copy || !copy->activeSelf()) continue;
        if (auto* skin = copy->GetComponent<SkinnedMeshRenderer>()) {
            EXPECT_NE(skin->skinMatrices, nullptr) << live->name();
            ++posed;
        }
    }
    EXPECT_GE(posed, 20);
}

}  // namespace
