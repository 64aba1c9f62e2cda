// GameSetup: scene registration and per-run services.
#include "app/GameSetup.h"

#include <memory>

#include "content/ContentLibrary.h"
#include "content/PreviewScene.h"
#include "content/Sounds.h"
#include "match/FootballMatchScene.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MainMenuScene.h"
#include "menus/MatchScreens.h"
#include "menus/PreviewPanel.h"
#include "platform/AnimationSystem.h"
#include "platform/AudioService.h"
#include "platform/InputService.h"
#include "platform/PhysicsWorld.h"
#include "platform/Renderer.h"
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
    std::unique_ptr<UiService> ui;
    Renderer* renderer = nullptr;
    Window* window = nullptr;
};

Services& S() {
    static Services s;
    return s;
}

}  // namespace

void GameSetup::RegisterScenes() {
    // Until the start-up sequence and the menus exist, the game opens on the matchday
    // preview: the stadium, both teams in their kits and a panel that starts a match.
    SceneManager::Register(kFirstScene, [] {
        BuildPreviewScene();
        PreviewPanel::Build("Pakistan", "Sweden");
    }, 0);
    RegisterFootballMatchScene();
    RegisterMainMenuScene();
}

std::string GameSetup::SceneList() {
    std::string list;
    for (const std::string& name : SceneManager::RegisteredNames()) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

void GameSetup::StartServices(Runtime& runtime, Window* window, Renderer* renderer) {
    Services& s = S();
    const bool headless = window == nullptr;
    ContentLibrary::RegisterAll();  // flags, kits, balls, sprites, grass, crowd pictures
    RegisterMatchScreens();         // every screen of the catalogue (they use the sprites)
    Sounds::RegisterAll();

    s.input = std::make_unique<InputService>(window);
    runtime.AddService(s.input.get());
    s.physics = std::make_unique<PhysicsWorld>();
    runtime.AddService(s.physics.get());
    // Skin matrices only matter when something draws the bodies.
    s.animation = std::make_unique<AnimationSystem>(/*computeSkinning=*/!headless);
    runtime.AddService(s.animation.get());
    s.audio = std::make_unique<AudioService>(headless ? AudioBackend::NONE : AudioBackend::SDL);
    runtime.AddService(s.audio.get());
    s.renderer = renderer;
    if (renderer) runtime.AddService(renderer);
    s.ui = std::make_unique<UiService>();
    if (window) s.ui->AttachWindow(window);
    runtime.AddService(s.ui.get());
    s.window = window;
    if (window) runtime.AddService(window);

    // The screen catalogue outlives every scene, so it is made before the first one, with
    // every screen registered above, whichever scene the run starts in.
    InstantiateMenuManager::Ensure();
}

void GameSetup::StopServices(Runtime& runtime) {
    Services& s = S();
    if (s.window) runtime.RemoveService(s.window);
    if (s.ui) runtime.RemoveService(s.ui.get());
    if (s.renderer) runtime.RemoveService(s.renderer);
    if (s.audio) runtime.RemoveService(s.audio.get());
    if (s.animation) runtime.RemoveService(s.animation.get());
    if (s.physics) runtime.RemoveService(s.physics.get());
    if (s.input) runtime.RemoveService(s.input.get());
    s.ui.reset();
    s.audio.reset();
    s.animation.reset();
    s.physics.reset();
    s.input.reset();
    s.renderer = nullptr;
    s.window = nullptr;
}

}  // namespace tl
