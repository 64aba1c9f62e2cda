// Presentation apart from the simulation: the drawn pose between physics steps is the
// blend of the last two stepped poses (and the stepped pose is back, bit for bit, once the
// frame is drawn), and a seeded match plays the same under every graphics level with the
// blending on or off. Also Auto's step-down and the preset setting.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../match/MatchScene.h"
#include "content/ContentLibrary.h"
#include "content/Sounds.h"
#include "controls/Autopilot.h"
#include "menus/MatchScreens.h"
#include "platform/AudioService.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/FontLibrary.h"
#include "platform/GraphicsQuality.h"
#include "platform/PoseInterpolation.h"
#include "platform/UiService.h"

namespace tl::test {
namespace {

// Moves its object in physics steps, as the ball, the footballers and the match camera
// are moved, and keeps every stepped pose.
class StepMover : public Component {
public:
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
    Vec3 jumpTo{0.0f};
    int jumpAtStep = -1;
    void FixedUpdate() override {
        Transform& t = transform();
        const int n = static_cast<int>(positions.size());
        // Speed changes every step, so a blend of the wrong pair of steps shows.
        const float k = static_cast<float>(n % 7);
        t.setLocalPosition(n == jumpAtStep ? jumpTo
                                           : t.localPosition() + Vec3(0.1f + 0.05f * k, 0.0f, 0.05f));
        t.Rotate({0.0f, 3.0f + 2.0f * k, 0.0f});
        positions.push_back(t.localPosition());
        rotations.push_back(t.localRotation());
    }
};

// Reads the drawn pose of one object during Draw (added after the blending).
class DrawProbe : public RuntimeService {
public:
    explicit DrawProbe(GameObject* go) : go_(go) {}
    void Draw() override {
        drawn.push_back(go_->transform().localPosition());
        drawnRotation.push_back(go_->transform().localRotation());
        fractions.push_back(Time::stepFraction());
    }
    std::vector<Vec3> drawn;
    std::vector<Quat> drawnRotation;
    std::vector<float> fractions;

private:
    GameObject* go_;
};

struct Blended {
    GameObject* go;
    StepMover* mover;
};

Blended MakeMover(const char* name, bool camera) {
    GameObject* go = GameObject::Create(name);
    if (camera) {
        go->AddComponent<Camera>();
    } else {
        go->AddComponent<Rigidbody>();  // no collider: not simulated, follows the transform
    }
    return {go, go->AddComponent<StepMover>()};
}

TEST(PoseBlending, TheDrawnPoseIsTheBlendOfTheLastTwoSteps) {
    // Frame times of displays and of slow software frames, each with its own phase to steps.
    const float frameTimes[] = {1.0f / 60.0f, 1.0f / 144.0f, 1.0f / 30.0f, 0.007f, 0.11f};
    for (const float dt : frameTimes) {
        for (const bool camera : {false, true}) {
            TestRuntime t;
            PoseInterpolation blend;
            t.runtime().AddService(&blend);
            Blended m = MakeMover(camera ? "Camera" : "Ball", camera);
            DrawProbe probe(m.go);
            t.runtime().AddService(&probe);
            size_t checked = 0;
            for (int frame = 0; frame < 60; ++frame) {
                t.Frames(1, dt);
                const auto& steps = m.mover->positions;
                const Transform& tr = m.go->transform();
                ASSERT_FALSE(probe.drawn.empty());
                if (steps.empty()) continue;
                // After the frame: exactly the last stepped pose, not a normalised copy.
                EXPECT_EQ(tr.localPosition(), steps.back()) << dt;
                EXPECT_EQ(tr.localRotation(), m.mover->rotations.back()) << dt;
                if (steps.size() < 2) continue;
                const float f = probe.fractions.back();
                const Vec3 want = glm::mix(steps[steps.size() - 2], steps.back(), f);
                EXPECT_NEAR(glm::length(probe.drawn.back() - want), 0.0f, 1e-5f)
                    << "dt " << dt << " frame " << frame << " fraction " << f;
                const Quat wantRotation =
                    glm::slerp(m.mover->rotations[steps.size() - 2], m.mover->rotations.back(), f);
                EXPECT_GT(std::fabs(glm::dot(probe.drawnRotation.back(), wantRotation)), 0.99999f);
                ++checked;
            }
            EXPECT_GT(checked, 5u) << dt;
            t.runtime().RemoveService(&probe);
            t.runtime().RemoveService(&blend);
        }
    }
}

TEST(PoseBlending, JumpsAndMovesOutsideTheStepsAreDrawnAsTheyAre) {
    TestRuntime t;
    PoseInterpolation blend;
    t.runtime().AddService(&blend);
    Blended m = MakeMover("Ball", false);
    m.mover->jumpAtStep = 20;
    m.mover->jumpTo = Vec3(30.0f, 0.0f, -40.0f);  // a kick-off reset
    DrawProbe probe(m.go);
    t.runtime().AddService(&probe);
    const float dt = 1.0f / 60.0f;
    while (m.mover->positions.size() < 21) t.Frames(1, dt);
    // The frame of the jump and those until the next step draw the new place, unswept.
    EXPECT_EQ(probe.drawn.back(), m.mover->positions.back());

    // Moved in Update after the step: drawn where it was put.
    t.Frames(1, 0.005f);
    m.go->transform().setLocalPosition(Vec3(1.0f, 2.0f, 3.0f));
    t.runtime().RunFrame(0.0f);
    EXPECT_EQ(probe.drawn.back(), Vec3(1.0f, 2.0f, 3.0f));

    // Switched off: stepped poses drawn as they are.
    blend.enabled = false;
    t.Frames(3, 0.013f);
    EXPECT_EQ(probe.drawn.back(), m.mover->positions.back());

    // Destroyed between steps: frames without a step must not touch it.
    blend.enabled = true;
    t.Frames(2, dt);
    t.runtime().RemoveService(&probe);
    GameObject::Destroy(m.go);
    t.Frames(1, 0.001f);
    t.Frames(1, 0.001f);
    EXPECT_EQ(blend.tracked(), 1u);  // its entry remains until the next step, emptied
    t.Frames(2, dt);
    EXPECT_EQ(blend.tracked(), 0u);
    t.runtime().RemoveService(&blend);
}

// ---- the simulation does not see the presentation ---------------------------------------

std::string PlayMatch(uint64_t seed, GraphicsPreset level, bool blending) {
    TestRuntime t(seed);
    Graphics::SetCurrent(Graphics::ForLevel(level));
    InputService input;
    PhysicsWorld world;
    AnimationSystem animation(false);
    AudioService audio(AudioBackend::NONE);
    PoseInterpolation blend;
    UiService ui;
    std::vector<RuntimeService*> services{&input, &world, &animation, &audio};
    if (blending) services.push_back(&blend);  // as a window run adds it: before the drawing
    services.push_back(&ui);
    for (RuntimeService* s : services) t.runtime().AddService(s);
    MatchScene::ResetHolders();
    Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);
    Autopilot* pilot = Autopilot::Begin(seed, false, Autopilot::Start::MATCH);
    std::string report;
    pilot->onFinished = [&](const AutopilotReport& r) { report = r.ToJson(); };
    // Frames a little off the step, as a window's are, so blending has work every frame.
    for (int frame = 0; frame < 60 * 60 * 40 && report.empty(); ++frame) t.Frames(1, 1.0f / 55.0f);
    for (auto it = services.rbegin(); it != services.rend(); ++it) t.runtime().RemoveService(*it);
    MatchScene::ResetHolders();
    Graphics::SetCurrent(Graphics::ForLevel(GraphicsPreset::HIGH));
    if (report.empty()) return report;
    nlohmann::json j = nlohmann::json::parse(report);
    j.erase("wall_seconds");
    return j.dump();
}

class Presentation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string why;
        ASSERT_TRUE(FontLibrary::LoadDefault(&why)) << why;
        ContentLibrary::RegisterAll();
        RegisterMatchScreens();
        Sounds::RegisterAll();
        RegisterFootballMatchScene();
        if (!SceneManager::IsRegistered(MatchScreens::kMainMenuScene)) {
            SceneManager::Register(MatchScreens::kMainMenuScene,
                                   [] { GameObject::Create("MenuMarker"); });
        }
    }
};

TEST_F(Presentation, AMatchIsTheSameUnderEveryLevelAndWithBlendingOnOrOff) {
    const std::string reference = PlayMatch(21, GraphicsPreset::HIGH, false);
    ASSERT_FALSE(reference.empty()) << "the match never finished";
    struct Case {
        GraphicsPreset level;
        bool blending;
    };
    const Case cases[] = {{GraphicsPreset::HIGH, true},
                          {GraphicsPreset::MEDIUM, true},
                          {GraphicsPreset::LOW, true},
                          {GraphicsPreset::LOW, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PlayMatch(21, c.level, c.blending), reference)
            << Graphics::Name(c.level) << (c.blending ? " with" : " without") << " blending";
    }
}

// ---- graphics levels ---------------------------------------------------------------------

TEST(GraphicsLevels, AutoStartsFromTheRendererAndOnlyStepsDown) {
    EXPECT_EQ(Graphics::AutoLevel("llvmpipe (LLVM 15.0.6, 256 bits)"), GraphicsPreset::LOW);
    EXPECT_EQ(Graphics::AutoLevel("softpipe"), GraphicsPreset::LOW);
    EXPECT_EQ(Graphics::AutoLevel("AMD Radeon RX 6600 (radeonsi, navi23)"), GraphicsPreset::HIGH);

    AutoQuality a(GraphicsPreset::HIGH, 33.3f, 10);
    const auto feed = [&](float ms, int frames) {
        int steps = 0;
        for (int i = 0; i < frames; ++i) steps += a.AddFrame(ms) ? 1 : 0;
        return steps;
    };
    EXPECT_EQ(feed(20.0f, 50), 0);  // within budget: stays
    EXPECT_EQ(a.level(), GraphicsPreset::HIGH);
    // One slow spike in a window moves nothing: the median judges.
    EXPECT_EQ(feed(20.0f, 9) + feed(900.0f, 1), 0);
    EXPECT_EQ(feed(60.0f, 10), 1);
    EXPECT_EQ(a.level(), GraphicsPreset::MEDIUM);
    EXPECT_EQ(feed(60.0f, 10), 1);
    EXPECT_EQ(a.level(), GraphicsPreset::LOW);
    // Fast again: never back up, so the picture does not flip between two looks.
    EXPECT_EQ(feed(5.0f, 100), 0);
    EXPECT_EQ(a.level(), GraphicsPreset::LOW);
    // Below Low the scene's resolution gives way, down to half, while it pays.
    EXPECT_EQ(feed(80.0f, 10), 1);
    EXPECT_FLOAT_EQ(a.renderScale(), 0.75f);
    EXPECT_EQ(feed(60.0f, 10), 1);  // 25 % faster: kept, and still over: half
    EXPECT_FLOAT_EQ(a.renderScale(), 0.5f);
    EXPECT_EQ(feed(40.0f, 10), 0);
    EXPECT_EQ(a.steps(), 4);

    // Where a smaller scene buys nothing (the vertices are the cost), it is taken back
    // once and never tried again.
    AutoQuality b(GraphicsPreset::LOW, 33.3f, 10);
    for (int i = 0; i < 10; ++i) b.AddFrame(50.0f);
    EXPECT_FLOAT_EQ(b.renderScale(), 0.75f);
    int changes = 0;
    for (int i = 0; i < 10; ++i) changes += b.AddFrame(48.0f) ? 1 : 0;
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(b.renderScale(), 1.0f);
    EXPECT_TRUE(b.scaleTakenBack());
    for (int i = 0; i < 100; ++i) changes += b.AddFrame(48.0f) ? 1 : 0;
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(b.renderScale(), 1.0f);
    EXPECT_EQ(b.level(), GraphicsPreset::LOW);
}

TEST(GraphicsLevels, ThePresetIsASettingAndSoftwareGlGetsNoAnisotropy) {
    TestRuntime t;
    EXPECT_EQ(Graphics::Stored(), GraphicsPreset::AUTO);  // the default
    Graphics::Store(GraphicsPreset::MEDIUM);
    EXPECT_EQ(Prefs::GetString(Graphics::kSettingKey), "medium");
    EXPECT_EQ(Graphics::Stored(), GraphicsPreset::MEDIUM);
    Prefs::SetString(Graphics::kSettingKey, "ultra");  // damaged or from a later version
    EXPECT_EQ(Graphics::Stored(), GraphicsPreset::AUTO);
    EXPECT_EQ(Graphics::Parse("HiGh"), GraphicsPreset::HIGH);
    EXPECT_FALSE(Graphics::Parse("max").has_value());
    EXPECT_TRUE(Graphics::VsyncStored());

    // Each level down gives up something; Low keeps no per-sample or per-tap cost.
    const GraphicsQuality low = Graphics::ForLevel(GraphicsPreset::LOW);
    const GraphicsQuality medium = Graphics::ForLevel(GraphicsPreset::MEDIUM);
    const GraphicsQuality high = Graphics::ForLevel(GraphicsPreset::HIGH);
    EXPECT_EQ(low.msaaSamples, 0);
    EXPECT_EQ(low.shadowMapSize, 0);
    EXPECT_EQ(low.anisotropy, 1.0f);
    EXPECT_LT(medium.msaaSamples, high.msaaSamples);
    EXPECT_LT(medium.shadowMapSize, high.shadowMapSize);
    EXPECT_LE(low.crowdDensity, medium.crowdDensity);
}

}  // namespace
}  // namespace tl::test
