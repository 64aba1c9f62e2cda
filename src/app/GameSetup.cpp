// GameSetup: scene registration and per-run services.
#include "app/GameSetup.h"

#include <memory>
#include <string>
#include <utility>

#include "ads/Advertising.h"
#include "audio/SoundEffectManager.h"
#include "competitions/CareerAutopilot.h"
#include "competitions/LeagueAutopilot.h"
#include "competitions/MapScene.h"
#include "competitions/SuddenDeath.h"
#include "competitions/WorldCupAutopilot.h"
#include "content/ContentLibrary.h"
#include "content/PreviewScene.h"
#include "content/Sounds.h"
#include "economy/GymAutopilot.h"
#include "economy/EconomyAutopilotPlans.h"
#include "match/FootballMatchScene.h"
#include "menus/EntranceScene.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MainMenuScene.h"
#include "menus/MatchScreens.h"
#include "menus/PreviewPanel.h"
#include "menus/StartupScenes.h"
#include "menus/VictoryScene.h"
#include "penalty/PenaltyAutopilot.h"
#include "penalty/PenaltyScene.h"
#include "platform/AnimationSystem.h"
#include "platform/AudioService.h"
#include "platform/Font.h"
#include "platform/FontLibrary.h"
#include "platform/FrameStats.h"
#include "platform/GraphicsQuality.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/PoseInterpolation.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/UiService.h"
#include "platform/Window.h"

namespace tl {
namespace {

struct Services {
    std::unique_ptr<InputService> input;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<AnimationSystem> animation;
    std::unique_ptr<AudioService> audio;
    std::unique_ptr<PoseInterpolation> poses;
    std::unique_ptr<UiService> ui;
    std::unique_ptr<FrameStats> frameStats;
    Renderer* renderer = nullptr;
    Window* window = nullptr;
    bool contentRegistered = false;  // by OpenWindow, for the StartServices after it
};

Services& S() {
    static Services s;
    return s;
}

}  // namespace

void GameSetup::RegisterScenes() {
    // The build order: the splash (0), the plugin scene (1), then the menus (2), which the
    // plugin scene hands over to as the next scene in build order.
    StartupScenes::Register();
    RegisterMainMenuScene();
    RegisterFootballMatchScene();
    // The matchday preview: the stadium, both teams in their kits and a panel that starts a
    // match (`--scene Preview`).
    SceneManager::Register(kPreviewScene, [] {
        BuildPreviewScene();
        PreviewPanel::Build("Pakistan", "Sweden");
    });
    RegisterPenaltyScene();
    RegisterVictoryScene();
    RegisterMapScene();
    // The walk-out before a new match from the kit, ball or stadium screen.
    EntranceScene::Register();
}

void GameSetup::RegisterAutopilotPlans() {
    RegisterPenaltyAutopilotPlan();
    RegisterCareerAutopilotPlan();
    RegisterDailyAutopilotPlan();
    RegisterProgressAutopilotPlan();
    RegisterWorldCupAutopilotPlan();
    RegisterSuddenDeathAutopilotPlan();
    RegisterLeagueAutopilotPlan();
    RegisterGymAutopilotPlan();
}

std::string GameSetup::SceneList() {
    std::string list;
    for (const std::string& name : SceneManager::RegisteredNames()) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

void GameSetup::StartServices(Runtime& runtime, Window* window, Renderer* renderer,
                              const std::string& audioOut) {
    Services& s = S();
    const bool headless = window == nullptr;
    // Flags, kits, balls, sprites, grass, crowd pictures (already there after OpenWindow).
    if (!std::exchange(s.contentRegistered, false)) ContentLibrary::RegisterAll();
    RegisterMatchScreens();         // every screen of the catalogue (they use the sprites)
    Sounds::RegisterAll(/*ahead=*/!headless);

    s.input = std::make_unique<InputService>(window);
    runtime.AddService(s.input.get());
    s.physics = std::make_unique<PhysicsWorld>();
    runtime.AddService(s.physics.get());
    // Skin matrices only matter when something draws the bodies.
    s.animation = std::make_unique<AnimationSystem>(/*computeSkinning=*/!headless);
    runtime.AddService(s.animation.get());
    const AudioBackend backend = !audioOut.empty() ? AudioBackend::FILE
                                 : headless        ? AudioBackend::NONE
                                                   : AudioBackend::SDL;
    s.audio = std::make_unique<AudioService>(backend, audioOut);
    runtime.AddService(s.audio.get());
    if (!headless) {
        s.poses = std::make_unique<PoseInterpolation>();
        runtime.AddService(s.poses.get());
    }
    s.renderer = renderer;
    if (renderer) runtime.AddService(renderer);
    s.ui = std::make_unique<UiService>();
    if (window) s.ui->AttachWindow(window);
    runtime.AddService(s.ui.get());
    if (!headless) {
        s.frameStats = std::make_unique<FrameStats>(window, renderer, Graphics::Requested());
        runtime.AddService(s.frameStats.get());
    }
    s.window = window;
    if (window) runtime.AddService(window);

    // The screen catalogue and the sound manager outlive every scene, so they are made
    // before the first one, with every screen registered above, whichever scene the run
    // starts in (a scene that brings its own finds them there).
    InstantiateMenuManager::Ensure();
    SoundEffectManager::Ensure();
    // The advertising hooks on the house provider, also for --scene and --autoplay runs.
    Advertising::Ensure();
}

bool GameSetup::FinishAudioOut(std::string* error) {
    if (!S().audio) {
        if (error) *error = "there is no sound service";
        return false;
    }
    return S().audio->CloseOutput(error);
}

void GameSetup::StopServices(Runtime& runtime) {
    Services& s = S();
    if (s.window) runtime.RemoveService(s.window);
    if (s.frameStats) runtime.RemoveService(s.frameStats.get());
    if (s.ui) runtime.RemoveService(s.ui.get());
    if (s.renderer) runtime.RemoveService(s.renderer);
    if (s.poses) runtime.RemoveService(s.poses.get());
    if (s.audio) runtime.RemoveService(s.audio.get());
    if (s.animation) runtime.RemoveService(s.animation.get());
    if (s.physics) runtime.RemoveService(s.physics.get());
    if (s.input) runtime.RemoveService(s.input.get());
    s.frameStats.reset();  // its overlay's GL objects go while the context is current
    s.ui.reset();
    s.poses.reset();
    s.audio.reset();
    s.animation.reset();
    s.physics.reset();
    s.input.reset();
    s.renderer = nullptr;
    s.window = nullptr;
}

std::unique_ptr<Window> GameSetup::OpenWindow(std::string* error) {
    // Opening the window and loading the GL takes the game thread a while; a worker
    // paints the menus' pictures meanwhile, on the core that would sit idle.
    ContentLibrary::RegisterAll();
    // Then the letters of both faces (their distance fields are the dear part).
    std::u32string printable;
    for (char32_t c = U' '; c <= U'~'; ++c) printable += c;
    for (const FontStyle style : {FontStyle::BOLD, FontStyle::REGULAR}) {
        if (Font* font = FontLibrary::Get(style)) {
            Resources::WorkAhead([font, printable] { font->PrepareGlyphs(printable); });
        }
    }
    Resources::MakeAheadInBackground();
    S().contentRegistered = true;
    WindowOptions options;
    options.vsync = Graphics::VsyncStored();
    // The renderer multisamples its own scene buffer when the graphics level wants it, so
    // the window's buffer needs none (and the UI over it costs one sample a pixel).
    options.msaaSamples = 0;
    return Window::Open(options, error);
}

std::unique_ptr<Renderer> GameSetup::CreateRenderer(std::string* error) {
    const GraphicsPreset requested = Graphics::Requested();
    // Made small first: the level is known only once the GL renderer can be asked.
    RenderSettings settings;
    settings.shadows = false;
    std::unique_ptr<Renderer> renderer = Renderer::Create(settings, error);
    if (!renderer) return nullptr;
    const GraphicsPreset level = requested == GraphicsPreset::AUTO
                                     ? Graphics::AutoLevel(renderer->glRenderer())
                                     : requested;
    Graphics::SetCurrent(Graphics::ForLevel(level));
    renderer->ApplyQuality(Graphics::Current());
    return renderer;
}

bool GameSetup::WriteFrameStats(const std::string& path, std::string* error) {
    if (!S().frameStats) {
        if (error) *error = "no frames were drawn in a window";
        return false;
    }
    return S().frameStats->WriteJson(path, error);
}

}  // namespace tl
