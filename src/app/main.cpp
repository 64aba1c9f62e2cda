// touchline: set up, loop, shut down.
//   touchline [--headless] [--frames N] [--scene NAME] [--seed N] [--data-dir DIR]
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/GameSetup.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Window.h"

namespace {

volatile std::sig_atomic_t gStopSignal = 0;
void OnStopSignal(int) { gStopSignal = 1; }

constexpr float kHeadlessFrame = 1.0f / 60.0f;  // fixed, so a seed replays exactly

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::string scene = tl::GameSetup::kFirstScene;
    std::optional<std::string> seedText;
    uint64_t seed = 0;
    std::optional<std::string> dataDir;
};

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    CLI::App cli{"Touchline - 3D football"};
    cli.set_version_flag("--version", std::string("touchline ") + TOUCHLINE_VERSION);
    cli.add_flag("--headless", opt.headless, "Run without a window, renderer or sound");
    cli.add_option("--frames", opt.frames, "Stop after N frames (N >= 0)");
    cli.add_option("--scene", opt.scene, "Start in this scene");
    cli.add_option("--seed", opt.seedText, "Seed of the random source (default: the clock)");
    cli.add_option("--data-dir", opt.dataDir,
                   "Folder for settings and saves (default $XDG_DATA_HOME/touchline)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "touchline: %s\nRun 'touchline --help' for the options.\n", e.what());
        return 2;
    }
    if (opt.frames && *opt.frames < 0) {
        std::fprintf(stderr, "touchline: --frames: %ld is negative; give 0 or more frames\n",
                     *opt.frames);
        return 2;
    }

    if (opt.seedText) {
        const std::string& t = *opt.seedText;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), opt.seed);
        if (ec != std::errc() || end != t.data() + t.size() || t.empty()) {
            std::fprintf(stderr, "touchline: --seed: '%s' is not a whole number from 0 to %llu\n",
                         t.c_str(), static_cast<unsigned long long>(UINT64_MAX));
            return 2;
        }
    }

    tl::GameSetup::RegisterScenes();
    if (!tl::SceneManager::IsRegistered(opt.scene)) {
        std::fprintf(stderr, "touchline: --scene: no scene named '%s'. Scenes: %s\n",
                     opt.scene.c_str(), tl::GameSetup::SceneList().c_str());
        return 2;
    }

    // Data folder and settings. Neither failing stops the game: it runs on memory.
    tl::DataDir::Use(tl::DataDir::Resolve(opt.dataDir));
    tl::SettingsStore store(tl::DataDir::File("settings.db"));
    tl::Prefs::Install(&store);

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    const uint64_t seed = opt.seedText ? opt.seed : static_cast<uint64_t>(std::time(nullptr));
    int exitCode = 0;
    {
        tl::Runtime runtime(seed);
        std::unique_ptr<tl::Window> window;
        if (!opt.headless) {
            std::string why;
            window = tl::Window::Open({}, &why);
            if (!window) {
                std::fprintf(stderr, "touchline: cannot open the game window: %s\n"
                             "Run with --headless to play without a display.\n", why.c_str());
                tl::Prefs::Install(nullptr);
                return 1;
            }
            runtime.AddService(window.get());
        }
        tl::GameSetup::StartServices(runtime, opt.headless);
        tl::SceneManager::LoadScene(opt.scene);

        for (long frame = 0; !opt.frames || frame < *opt.frames; ++frame) {
            const float dt = window ? window->MeasureFrameTime() : kHeadlessFrame;
            runtime.RunFrame(dt);
            if (runtime.quitRequested() || gStopSignal) break;
        }
        tl::GameSetup::StopServices(runtime);
        if (window) runtime.RemoveService(window.get());
    }
    store.Flush();
    tl::Prefs::Install(nullptr);
    return exitCode;
}
