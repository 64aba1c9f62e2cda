// The start-up sequence and the walk-out, in their real scenes: the splash shows its logo
// from the first frame and its film once ready (the logo stays when the film never gets
// ready), plays the intro sound only with sound on, and hands over exactly once to the
// plugin scene and then the menus, in build order; a key skips it. The walk-out dresses
// both teams, walks them to their places, and loads the match exactly once, from continue,
// any key or its 30 s timer; the match then plays the shirt the opponents walked out in.
// Only new matches from the set-up screens walk out.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../match/MatchScene.h"
#include "ads/Advertising.h"
#include "audio/SoundEffectManager.h"
#include "content/ContentLibrary.h"
#include "content/HumanoidModel.h"
#include "content/Kits.h"
#include "content/Sounds.h"
#include "menus/EntranceCameraScript.h"
#include "menus/EntrancePlayerManager.h"
#include "menus/EntranceScene.h"
#include "menus/EntranceSceneManager.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/LoadingMenuManager.h"
#include "menus/MainMenuScene.h"
#include "menus/MatchScreens.h"
#include "menus/PluginSceneLoader.h"
#include "menus/SplashScreenManager.h"
#include "menus/SplashScreenPlay.h"
#include "menus/StartupScenes.h"
#include "platform/AudioService.h"
#include "platform/AudioSource.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "platform/UiImage.h"
#include "platform/UiService.h"
#include "platform/UiText.h"
#include "platform/VideoPlayer.h"
#include "support/ScreenPointer.h"

namespace tl::test {
namespace {

class StartupSequence : public MatchScene {
protected:
    StartupSequence() {
        static const bool content = [] {
            ContentLibrary::RegisterAll();
            return true;
        }();
        (void)content;
        Sounds::RegisterAll(false);
        RegisterMatchScreens();
        t.runtime().AddService(&audio);
        t.runtime().AddService(&ui);
        ui.SetScreenSize({1280.0f, 720.0f});
        SceneManager::ClearRegistry();
        StartupScenes::Register();
        RegisterMainMenuScene();
        EntranceScene::Register();
        EntranceSceneManager::RandomOpponentShirt = 0;
    }
    ~StartupSequence() override {
        t.runtime().RemoveService(&ui);
        t.runtime().RemoveService(&audio);
    }

    // A match scene that only counts how often it was built.
    void CountMatchLoads() {
        SceneManager::Register(FootballMatchScene::kName, [this] {
            ++matchLoads;
            GameObject::Create("MatchMarker");
        });
    }

    // Steps frames, noting every scene that became active, in order.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            t.Frames(1);
            const std::string& now = SceneManager::GetActiveSceneName();
            if (scenes.empty() || scenes.back() != now) scenes.push_back(now);
        }
    }

    static SplashScreenPlay* Splash() {
        GameObject* root = GameObject::Find(StartupScenes::kSplashRoot);
        return root ? root->GetComponent<SplashScreenPlay>() : nullptr;
    }
    void PressKey() {
        input.script().HoldKey(Key::Space, input.script().FromNow(1));
    }

    AudioService audio{AudioBackend::NONE};
    UiService ui;
    int matchLoads = 0;
    std::vector<std::string> scenes;
};

// ---- the splash -----------------------------------------------------------------------------

TEST_F(StartupSequence, SplashPlaysItsFilmThenHandsOnOnceInBuildOrder) {
    SceneManager::LoadScene(StartupScenes::kSplashIndex);
    Run(kFrame);
    SplashScreenPlay* splash = Splash();
    ASSERT_NE(splash, nullptr);
    // The film is ready at once: it runs on the raw image from the first frame.
    EXPECT_TRUE(splash->filmStarted());
    EXPECT_TRUE(splash->rawImage->gameObject()->activeInHierarchy());
    EXPECT_FALSE(splash->logo->gameObject()->activeInHierarchy());
    EXPECT_TRUE(splash->videoPlayer->isPlaying());
    EXPECT_NE(splash->rawImage->sprite, nullptr);
    Run(SplashScreenPlay::kPlaySeconds - 0.1f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), StartupScenes::kSplashScene);
    Run(10.0f);
    // Splash, plugin scene, menus: each once, none twice, nothing after.
    EXPECT_EQ(scenes, (std::vector<std::string>{StartupScenes::kSplashScene,
                                                StartupScenes::kPluginScene,
                                                MainMenuScene::kName}));
    EXPECT_EQ(Splash(), nullptr);
}

TEST_F(StartupSequence, AFilmThatNeverGetsReadyLeavesTheLogoUpAndStillMovesOn) {
    SceneManager::Register(StartupScenes::kSplashScene, [] {
        StartupScenes::BuildSplash();
        // A film with no pictures: it can never be prepared.
        Splash()->videoPlayer->frameCount = 0;
    }, StartupScenes::kSplashIndex);
    SceneManager::LoadScene(StartupScenes::kSplashScene);
    Run(kFrame);
    SplashScreenPlay* splash = Splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->logo->gameObject()->activeInHierarchy());
    // Through the 2 s wait and the whole splash the logo stays: never a blank screen.
    const float gone = SplashScreenPlay::kPrepareWait + SplashScreenPlay::kPlaySeconds;
    for (float at = 0.5f; at < gone - 0.2f; at += 0.5f) {
        Run(0.5f);
        ASSERT_NE(Splash(), nullptr) << at;
        EXPECT_TRUE(splash->logo->gameObject()->activeInHierarchy()) << at;
        EXPECT_FALSE(splash->filmStarted());
    }
    Run(1.0f);
    EXPECT_EQ(scenes, (std::vector<std::string>{StartupScenes::kSplashScene,
                                                StartupScenes::kPluginScene,
                                                MainMenuScene::kName}));
}

TEST_F(StartupSequence, TheIntroSoundFollowsTheSoundSetting) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        Prefs::SetInt(GameConstants::kSoundEnabledKey, on ? 1 : 0);
        SceneManager::LoadScene(StartupScenes::kSplashScene);
        Run(0.2f);
        ASSERT_NE(Splash(), nullptr);
        EXPECT_EQ(Splash()->audioSource->isPlaying(), on);
        EXPECT_TRUE(Splash()->filmStarted());  // silent or not, the film runs
    }
}

TEST_F(StartupSequence, AKeyOrAClickSkipsTheSplash) {
    for (bool key : {true, false}) {
        SCOPED_TRACE(key ? "key" : "click");
        scenes.clear();
        SceneManager::LoadScene(StartupScenes::kSplashScene);
        Run(0.5f);
        ASSERT_NE(Splash(), nullptr);
        if (key) {
            PressKey();
        } else {
            GameObject* root = GameObject::Find(StartupScenes::kSplashRoot);
            UiButton* skip = nullptr;
            for (UiButton* b : root->GetComponentsInChildren<UiButton>()) {
                if (b->gameObject()->name() == "Skip") skip = b;
            }
            ASSERT_NE(skip, nullptr);
            PressWithPointer(t, ui, *skip, 0);
        }
        Run(0.2f);
        EXPECT_EQ(scenes.back(), MainMenuScene::kName);
        EXPECT_EQ(std::count(scenes.begin(), scenes.end(), StartupScenes::kPluginScene), 1);
    }
}

// The plugin scene waits for the advertising layer's word that the next scene may load,
// and goes on at once when that came while the splash was still up.
TEST_F(StartupSequence, ThePluginSceneMovesOnWhenTheAdvertisingLayerSaysSo) {
    for (bool skipped : {true, false}) {
        SCOPED_TRACE(skipped ? "splash skipped" : "splash seen to its end");
        AdConstants::Reset();
        StartupScenes::Register();  // as a run starts: nothing said yet
        Advertising::Ensure();
        ASSERT_NE(AdController::instance, nullptr);
        scenes.clear();
        SceneManager::LoadScene(StartupScenes::kSplashScene);
        Run(0.1f);
        if (skipped) PressKey();
        Run(0.2f);
        if (skipped) {
            // Up before the advertising layer has started: it waits, under the overlay.
            EXPECT_EQ(SceneManager::GetActiveSceneName(), StartupScenes::kPluginScene);
            EXPECT_FALSE(PluginSceneLoader::mayLoadNext);
            Run(0.4f);
            EXPECT_EQ(SceneManager::GetActiveSceneName(), StartupScenes::kPluginScene);
        }
        Run(SplashScreenPlay::kPlaySeconds + 1.0f);
        EXPECT_TRUE(PluginSceneLoader::mayLoadNext);
        EXPECT_EQ(scenes, (std::vector<std::string>{StartupScenes::kSplashScene,
                                                    StartupScenes::kPluginScene,
                                                    MainMenuScene::kName}));
        GameObject::Destroy(AdController::instance->gameObject());
        Run(kFrame);
    }
}

// The other two ways a start-up scene moves on: each is the one timer of its scene.
TEST_F(StartupSequence, TheOtherStartupTimersLoadThePluginSceneOnceAfterTheirWait) {
    struct Case {
        const char* name;
        float wait;
        void (*add)(GameObject&);
    };
    const Case cases[] = {
        {"SplashScreenManager", SplashScreenManager::kWait,
         [](GameObject& go) { go.AddComponent<SplashScreenManager>(); }},
        {"EntranceCameraScript", EntranceCameraScript::kWait,
         [](GameObject& go) { go.AddComponent<EntranceCameraScript>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::Register("TimedStart", [&c] { c.add(*GameObject::Create("Timer")); });
        SceneManager::LoadScene("TimedStart");
        scenes.clear();
        Run(c.wait - 0.1f);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), "TimedStart");
        Run(0.2f + kFrame);
        EXPECT_EQ(scenes.back(), MainMenuScene::kName);
        EXPECT_EQ(std::count(scenes.begin(), scenes.end(), StartupScenes::kPluginScene), 1);
    }
}

// ---- the loading overlay --------------------------------------------------------------------

TEST_F(StartupSequence, TheLoadingOverlayShowsOneOfItsFourPictures) {
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        GameObject* overlay = TL_OPEN_SCREEN(loadingMenu);
        ASSERT_NE(overlay, nullptr);
        Run(kFrame);
        auto* variant = overlay->GetComponent<LoadingMenuManager>();
        ASSERT_NE(variant, nullptr);
        ASSERT_GE(variant->number, 1);
        ASSERT_LE(variant->number, LoadingMenuManager::kVariants);
        EXPECT_EQ(variant->tip->text, LoadingMenuManager::Tip(variant->number));
        seen.insert(variant->number);
        GameObject::Destroy(overlay);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(LoadingMenuManager::kVariants));
}

// ---- the walk-out ---------------------------------------------------------------------------

const MeshData* BodyOf(GameObject& figure) {
    auto* body = figure.GetComponent<SkinnedMeshRenderer>();
    return body ? body->mesh.get() : nullptr;
}

TEST_F(StartupSequence, TheWalkOutDressesBothTeamsAndWalksThemToTheirPlaces) {
    CountMatchLoads();
    for (int kit : {1, 4, 10}) {
        SCOPED_TRACE("kit " + std::to_string(kit));
        GameConstants::setUniform(kit);
        SceneManager::LoadScene(EntranceScene::kName);
        Run(0.1f);
        const int shirt = EntranceSceneManager::RandomOpponentShirt;
        EXPECT_GE(shirt, 1);
        EXPECT_LE(shirt, 10);
        EXPECT_NE(shirt, kit);
        const auto own = GameObject::FindGameObjectsWithTag("PlayerTeam1");
        const auto other = GameObject::FindGameObjectsWithTag("OponentTeam");
        ASSERT_EQ(own.size(), static_cast<size_t>(EntranceScene::kTeamSize));
        ASSERT_EQ(other.size(), static_cast<size_t>(EntranceScene::kTeamSize));
        const auto ownBody = HumanoidModel::Body(Kits::Kit(kit), false);
        const auto otherBody = HumanoidModel::Body(Kits::Kit(shirt), false);
        for (GameObject* go : own) EXPECT_EQ(BodyOf(*go), ownBody.get());
        for (GameObject* go : other) EXPECT_EQ(BodyOf(*go), otherBody.get());

        // Everyone has taken their place well inside the 30 s, apart along the line and
        // turned to the camera.
        Run(25.0f);
        EXPECT_EQ(matchLoads, 0);
        for (const auto* team : {&own, &other}) {
            std::vector<float> zs;
            for (GameObject* go : *team) {
                auto* walker = go->GetComponent<EntrancePlayerManager>();
                ASSERT_NE(walker, nullptr);
                EXPECT_FALSE(walker->shouldUpdatePositions);
                const Vec3 p = go->transform().localPosition();
                EXPECT_NEAR(p.x, EntrancePlayerManager::kTurnX, 1e-3f);
                EXPECT_GE(std::fabs(p.z), walker->valZ);
                const float yaw = go->transform().localEulerAngles().y;
                EXPECT_NEAR(std::fmod(yaw + 720.0f, 360.0f), 270.0f, 0.5f);  // -90 degrees
                zs.push_back(p.z);
            }
            std::sort(zs.begin(), zs.end());
            for (size_t i = 1; i < zs.size(); ++i) EXPECT_GT(zs[i] - zs[i - 1], 0.9f);
        }
        // Own team to -z, the opponents to +z.
        EXPECT_LT(own.front()->transform().localPosition().z, 0.0f);
        EXPECT_GT(other.front()->transform().localPosition().z, 0.0f);
        Run(6.0f);  // the timer takes over
        EXPECT_EQ(matchLoads, 1);
        matchLoads = 0;
    }
}

TEST_F(StartupSequence, TheMatchLoadsOnceHoweverTheWalkOutIsLeft) {
    CountMatchLoads();
    struct Case {
        const char* how;
        float after;  // s into the walk-out
    };
    const Case cases[] = {
        {"continue twice in one frame", 1.0f},
        {"continue and a key together", 1.0f},
        {"continue as the timer runs out", EntranceSceneManager::kAutoContinue - kFrame},
        {"the timer", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        matchLoads = 0;
        SceneManager::LoadScene(EntranceScene::kName);
        Run(kFrame);
        GameObject* director = GameObject::Find("EntranceSceneManager");
        ASSERT_NE(director, nullptr);
        auto* manager = director->GetComponent<EntranceSceneManager>();
        const std::string how = c.how;
        if (how == "the timer") {
            Run(EntranceSceneManager::kAutoContinue - 0.2f);
            EXPECT_EQ(matchLoads, 0);
        } else {
            Run(c.after);
            manager->continueToMatch();
            if (how == "continue twice in one frame") manager->continueToMatch();
            if (how == "continue and a key together") PressKey();
        }
        Run(EntranceSceneManager::kAutoContinue + 2.0f);
        EXPECT_EQ(matchLoads, 1);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), FootballMatchScene::kName);
        EXPECT_EQ(GameObject::Find(EntranceScene::kSkipMenu), nullptr);
    }
}

TEST_F(StartupSequence, AnyKeySkipsTheWalkOut) {
    CountMatchLoads();
    SceneManager::LoadScene(EntranceScene::kName);
    Run(2.0f);
    PressKey();
    Run(0.2f);
    EXPECT_EQ(matchLoads, 1);
}

TEST_F(StartupSequence, TheMatchPlaysTheShirtTheOpponentsWalkedOutIn) {
    RegisterFootballMatchScene();
    Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);
    for (int kit : {2, 7}) {
        SCOPED_TRACE("kit " + std::to_string(kit));
        GameConstants::setUniform(kit);
        SceneManager::LoadScene(EntranceScene::kName);
        Run(0.5f);
        const int shirt = EntranceSceneManager::RandomOpponentShirt;
        ASSERT_NE(shirt, 0);
        GameObject::Find("EntranceSceneManager")->GetComponent<EntranceSceneManager>()
            ->continueToMatch();
        Run(0.2f);
        ASSERT_NE(CoreGame::inGame, nullptr);
        EXPECT_EQ(GameConstants::getUniformOpponent(), shirt);
        const auto body = HumanoidModel::Body(Kits::Kit(shirt), false);
        for (GameObject* go : CoreGame::inGame->opponents) EXPECT_EQ(BodyOf(*go), body.get());
        // Taken by this match: the next one without a walk-out draws its own.
        EXPECT_EQ(EntranceSceneManager::RandomOpponentShirt, 0);
    }
}

TEST_F(StartupSequence, OnlyNewMatchesFromTheSetUpScreensWalkOut) {
    CountMatchLoads();
    SceneManager::Register("PenaltyScene", [] { GameObject::Create("PenaltyMarker"); });
    using Mode = GameModeManager::GameMode;
    struct Case {
        Mode mode;
        void (*load)();
        const char* scene;
    };
    const Case cases[] = {
        {Mode::QUICK_MATCH, ControllerScript::LoadNewMatchScene, EntranceScene::kName},
        {Mode::WORLDCUP, ControllerScript::LoadNewMatchScene, EntranceScene::kName},
        {Mode::PENALTY, ControllerScript::LoadNewMatchScene, "PenaltyScene"},
        // A restart (pause menu, rematch) loads the match straight away.
        {Mode::QUICK_MATCH, ControllerScript::LoadGamePlayScene, FootballMatchScene::kName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        GameModeManager::mode = c.mode;
        c.load();
        Run(2 * kFrame);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), c.scene);
    }
}

}  // namespace
}  // namespace tl::test
