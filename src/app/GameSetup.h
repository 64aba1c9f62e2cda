// GameSetup: what the executable plugs into the runtime: the game's scenes and the
// services of this run (window-backed or headless).
#pragma once

#include <memory>
#include <string>

namespace tl {

class Renderer;
class Runtime;
class Window;

class GameSetup {
public:
    static constexpr const char* kFirstScene = "SplashScene";  // build index 0: the splash
    static constexpr const char* kPreviewScene = "Preview";      // the matchday preview

    static void RegisterScenes();
    static std::string SceneList();
    // Every mode's autopilot run (--autoplay MODE), before the command line is read.
    static void RegisterAutopilotPlans();  // comma-separated, in build-index order

    // The window as the settings want it (vsync), and its renderer at the graphics level
    // asked for (Graphics::Requested(); Auto resolved from the GL renderer). nullptr, with
    // the reason, when there is no display or no OpenGL 3.3. OpenWindow registers the
    // content first and has the menus' pictures painted on a worker meanwhile.
    static std::unique_ptr<Window> OpenWindow(std::string* error);
    static std::unique_ptr<Renderer> CreateRenderer(std::string* error);

    // Adds the services in frame order: input first (its BeginFrame turns events into
    // state), then physics, animation, audio, the drawn-pose blending, the renderer, the
    // UI, the frame statistics, and the window last (it presents). `window` and `renderer`
    // are null headless; they stay owned by main. With `audioOut` the sound is mixed into
    // that WAV file instead of reaching a sound card (headless or not).
    static void StartServices(Runtime& runtime, Window* window, Renderer* renderer,
                              const std::string& audioOut = {});
    // Finishes the --audio-out file; false, with the reason, when it cannot be written.
    static bool FinishAudioOut(std::string* error);
    static void StopServices(Runtime& runtime);
    // The window's frame figures as JSON into `path` (see FrameStats), before StopServices.
    // False, with the reason, when there were none (headless) or the file cannot be written.
    static bool WriteFrameStats(const std::string& path, std::string* error);
};

}  // namespace tl
