// touchline: set up, loop, shut down.
//   touchline [--headless] [--frames N] [--scene NAME] [--seed N] [--data-dir DIR]
//             [--screenshot FILE [--after SECONDS]] [--autoplay [MODE] [--matches K] [--report FILE]]
//             [--goal-replays on|off]
//             [--graphics low|medium|high|auto] [--frame-stats FILE] [--audio-out FILE]
//             [--write-sounds DIR]
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/GameSetup.h"
#include "content/Sounds.h"
#include "controls/Autopilot.h"
#include "economy/GameConstants.h"
#include "penalty/PenaltyAutopilot.h"
#include "platform/DataDir.h"
#include "platform/FontLibrary.h"
#include "platform/GraphicsQuality.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/RendererCheckScene.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/Screenshot.h"
#include "platform/SettingsStore.h"
#include "platform/Window.h"

namespace {

// A signal handler may portably write little beyond a volatile sig_atomic_t, so the handler only
// raises this flag. The frame loop reads it after each frame, which lets Ctrl+C finish the frame
// under way and then take the normal way out: reports, sound file, services, settings.
volatile std::sig_atomic_t gStopSignal = 0;
void OnStopSignal(int) { gStopSignal = 1; }

constexpr float kHeadlessFrame = 1.0f / 60.0f;  // fixed, so a seed replays exactly

// The command line as CLI11 fills it in. An optional field that stays empty means the option was
// not given, which main must tell apart from a given zero or empty value.
struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::string scene = tl::GameSetup::kFirstScene;
    // Kept as text so that main can parse it strictly into seed and refuse trailing characters or
    // a number too large.
    std::optional<std::string> seedText;
    uint64_t seed = 0;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;
    std::optional<double> after;
    bool autoplay = false;
    // After parsing, main turns both "" and "match" into the plan name "quick", so later code sees
    // only plan names.
    std::string autoplayMode;  // "" or "match": a quick match; else a registered plan
    int matches = 1;           // --matches
    std::optional<std::string> report;
    std::optional<std::string> graphics;
    std::optional<std::string> frameStats;
    std::optional<std::string> audioOut;
    std::optional<std::string> writeSounds;
    std::optional<std::string> goalReplays;  // --goal-replays on|off
};

// The folder a file option writes into must be there before the run, not after it.
bool FolderOfExists(const std::string& file, const char* option) {
    std::error_code ec;
    // Made absolute first because a bare name such as "run.json" has an empty parent path; as an
    // absolute path its parent is the current folder. The error_code overloads report a failure
    // here instead of throwing.
    const std::filesystem::path folder = std::filesystem::absolute(file, ec).parent_path();
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "touchline: %s: there is no folder %s\n", option,
                     folder.string().c_str());
        return false;
    }
    return true;
}

// The autopilot's report goes to FILE (written whole or not at all) and always to stdout.
bool WriteReport(const std::string& json, const std::optional<std::string>& file) {
    // Printed and flushed before the file is tried, so the report still reaches stdout when the
    // file cannot be written.
    std::printf("%s\n", json.c_str());
    std::fflush(stdout);
    if (!file) return true;
    std::string why;
    if (!tl::WriteFileAtomic(*file, json + "\n", &why)) {
        std::fprintf(stderr, "touchline: --report: cannot write %s: %s\n", file->c_str(),
                     why.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Exit codes: 2 for a command line that cannot be accepted, 1 when something fails while setting
// up or running, 0 otherwise. Option checks come before the fonts, settings and window, so a wrong
// option costs nothing.
int main(int argc, char** argv) {
    Options opt;
    CLI::App cli{"Touchline - 3D football"};
    cli.set_version_flag("--version", std::string("touchline ") + TOUCHLINE_VERSION);
    cli.add_flag("--headless", opt.headless, "Run without a window, renderer or sound");
    cli.add_option("--frames", opt.frames, "Stop after N frames (N >= 0)");
    // The option object is kept because opt.scene has a default: only its count tells whether the
    // user named a scene.
    CLI::Option* sceneOption = cli.add_option("--scene", opt.scene, "Start in this scene");
    cli.add_option("--seed", opt.seedText, "Seed of the random source (default: the clock)");
    cli.add_option("--data-dir", opt.dataDir,
                   "Folder for settings and saves (default $XDG_DATA_HOME/touchline)");
    cli.add_option("--screenshot", opt.screenshot,
                   "Save one PNG of the window into FILE, then exit (see --after)");
    cli.add_option("--after", opt.after,
                   "Game seconds to wait before the --screenshot (default 0: the first frame)");
    // Has to come before --autoplay is declared: the plan names go into its help text, and its
    // check looks modes up among the registered plans.
    tl::GameSetup::RegisterAutopilotPlans();
    std::string planNames;
    for (const std::string& name : tl::Autopilot::PlanNames()) {
        planNames += (planNames.empty() ? "" : ", ") + name;
    }
    CLI::Option* autoplayOption =
        cli.add_option("--autoplay", opt.autoplayMode,
                       "Play as the user through the menus, then exit (a demo in the window): "
                       "alone a quick match, or one of: " + planNames)
            ->expected(0, 1)
            ->check([](const std::string& mode) {
                // A CLI11 check accepts a value by returning an empty string; any other text is
                // the error shown to the user.
                if (mode.empty() || mode == "match" || tl::Autopilot::HasPlan(mode)) return std::string();
                return "no autoplay mode '" + mode + "'";
            });
    cli.add_option("--matches", opt.matches, "With --autoplay: matches to play (default 1)")
        ->check(CLI::Range(1, 100));
    cli.add_option("--report", opt.report, "With --autoplay: write the match report (JSON) here");
    cli.add_option("--graphics", opt.graphics, "Graphics quality for this run (default: the setting)")
        ->check(CLI::IsMember({"low", "medium", "high", "auto"}, CLI::ignore_case));
    cli.add_option("--goal-replays", opt.goalReplays,
                   "Store the Goal replays setting, as the settings screen does (on or off)")
        ->check(CLI::IsMember({"on", "off"}, CLI::ignore_case));
    cli.add_option("--frame-stats", opt.frameStats,
                   "Write the window's frame times, draw calls and triangles (JSON) here at exit");
    cli.add_option("--audio-out", opt.audioOut,
                   "Mix the run's sound into this 16-bit WAV file instead of the sound card");
    cli.add_option("--write-sounds", opt.writeSounds,
                   "Write every sound of the game as a WAV into this folder, then exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests are thrown as subclasses of ParseError, so their handlers must
        // stand before the general one. Otherwise asking for help would be reported as a mistake
        // and return 2.
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "touchline: %s\nRun 'touchline --help' for the options.\n", e.what());
        return 2;
    }
    // Counted on the option itself, since --autoplay without a mode leaves the mode text empty,
    // just as leaving the option out does.
    opt.autoplay = autoplayOption->count() > 0;
    if (opt.autoplayMode.empty() || opt.autoplayMode == "match") opt.autoplayMode = "quick";
    // Zero is allowed: the services start and stop and the loop runs no frame.
    if (opt.frames && *opt.frames < 0) {
        std::fprintf(stderr, "touchline: --frames: %ld is negative; give 0 or more frames\n",
                     *opt.frames);
        return 2;
    }

    // The finite test is needed for NaN, which compares false with 0.0 and would pass the second
    // condition alone.
    if (opt.after && (!std::isfinite(*opt.after) || *opt.after < 0.0)) {
        std::fprintf(stderr, "touchline: --after: give 0 or more seconds\n");
        return 2;
    }
    if (opt.after && !opt.screenshot) {
        std::fprintf(stderr, "touchline: --after needs --screenshot FILE\n");
        return 2;
    }
    if (opt.screenshot && opt.headless) {
        std::fprintf(stderr, "touchline: --screenshot needs the window; drop --headless\n");
        return 2;
    }

    // An autopilot run begins at the menus in place of the LoadScene call below, so a scene asked
    // for here would never be loaded.
    if (opt.autoplay && sceneOption->count() > 0) {
        std::fprintf(stderr, "touchline: --autoplay starts its own match; drop --scene\n");
        return 2;
    }
    if (opt.frameStats && opt.headless) {
        std::fprintf(stderr, "touchline: --frame-stats needs the window; drop --headless\n");
        return 2;
    }
    if (opt.report && !opt.autoplay) {
        std::fprintf(stderr, "touchline: --report needs --autoplay\n");
        return 2;
    }
    // Found out before the match rather than after it.
    if (opt.report && !FolderOfExists(*opt.report, "--report")) return 2;
    if (opt.audioOut && !FolderOfExists(*opt.audioOut, "--audio-out")) return 2;
    // Handled before fonts, the data folder and the window, so exporting the sounds needs none of
    // them.
    if (opt.writeSounds) {
        std::string why;
        if (!tl::Sounds::WriteAll(*opt.writeSounds, &why)) {
            std::fprintf(stderr, "touchline: --write-sounds: %s\n", why.c_str());
            return 1;
        }
        std::printf("touchline: %zu sounds written to %s\n", tl::Sounds::All().size(),
                    opt.writeSounds->c_str());
        return 0;
    }

    if (opt.seedText) {
        const std::string& t = *opt.seedText;
        // from_chars stops at the first character that is not a digit, so the end is compared too:
        // "12x" parses as 12 with the end at 'x' and is refused. A sign or leading space fails
        // outright, and 18446744073709551616, one above the maximum, comes back as out of range.
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), opt.seed);
        if (ec != std::errc() || end != t.data() + t.size() || t.empty()) {
            std::fprintf(stderr, "touchline: --seed: '%s' is not a whole number from 0 to %llu\n",
                         t.c_str(), static_cast<unsigned long long>(UINT64_MAX));
            return 2;
        }
    }

    tl::GameSetup::RegisterScenes();
    // The renderer's own look-and-measure scene (shapes only, no game content).
    tl::SceneManager::Register(tl::RendererCheckScene::kName, tl::RendererCheckScene::Build);
    // The lookup needs the registrations above. Without --scene it checks the default first scene.
    if (!tl::SceneManager::IsRegistered(opt.scene)) {
        std::fprintf(stderr, "touchline: --scene: no scene named '%s'. Scenes: %s\n",
                     opt.scene.c_str(), tl::GameSetup::SceneList().c_str());
        return 2;
    }

    // Text needs a font even headless (labels are measured for layout): without one the
    // game cannot show its screens, so say which package brings it and stop.
    if (std::string why; !tl::FontLibrary::LoadDefault(&why)) {
        std::fprintf(stderr, "touchline: %s\n", why.c_str());
        return 1;
    }

    // Data folder and settings. Neither failing stops the game: it runs on memory.
    tl::DataDir::Use(tl::DataDir::Resolve(opt.dataDir));
    // Lives outside the block below, so it outlasts the runtime and its services. Prefs is given
    // its address, and each return after this point uninstalls it first so that no pointer to a
    // destroyed store remains.
    tl::SettingsStore store(tl::DataDir::File("settings.db"));
    tl::Prefs::Install(&store);
    // Must precede the creation of the renderer, which reads the requested level. The dereference
    // relies on Parse knowing each word the option's check lets through, in any letter case.
    if (opt.graphics) tl::Graphics::SetRequested(*tl::Graphics::Parse(*opt.graphics));

    // From here on an interrupt no longer kills the process at once; it is noticed at the end of a
    // frame.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    // Tests whether the text was given, not whether the number is nonzero, because 0 is a valid
    // seed. The clock counts whole seconds, so two runs begun within the same second share a seed.
    const uint64_t seed = opt.seedText ? opt.seed : static_cast<uint64_t>(std::time(nullptr));
    int exitCode = 0;
    {
        // Declared first in this block and so destroyed last, after the screenshot, renderer and
        // window. The block ends before the settings are flushed.
        tl::Runtime runtime(seed);
        std::unique_ptr<tl::Window> window;
        std::unique_ptr<tl::Renderer> renderer;
        std::unique_ptr<tl::Screenshot> screenshot;
        if (!opt.headless) {
            std::string why;
            window = tl::GameSetup::OpenWindow(&why);
            // Tried only with a window, so a null renderer below stands for either failure and why
            // holds the reason for the one that happened.
            if (window) renderer = tl::GameSetup::CreateRenderer(&why);
            if (!renderer) {
                std::fprintf(stderr, "touchline: cannot open the game window: %s\n"
                             "Run with --headless to play without a display.\n", why.c_str());
                window.reset();
                tl::Prefs::Install(nullptr);
                return 1;
            }
            screenshot = std::make_unique<tl::Screenshot>(*window);
            if (opt.screenshot) screenshot->RequestAt(*opt.screenshot, opt.after.value_or(0.0));
        }
        tl::GameSetup::StartServices(runtime, window.get(), renderer.get(),
                                     opt.audioOut.value_or(""));
        if (opt.goalReplays) {
            const bool on = *opt.goalReplays == "on" || *opt.goalReplays == "ON" ||
                            *opt.goalReplays == "On";
            tl::GameConstants::setGoalReplays(on ? 1 : 0);
        }
        // Filled in by the autopilot's callback while frames run. They are captured by reference,
        // so they must outlive the loop; an empty reportJson afterwards means the autopilot never
        // finished.
        std::optional<std::string> reportJson;
        bool reachedEnd = false;
        std::string stuckOn;
        std::string failure;
        if (opt.autoplay) {
            tl::Autopilot* pilot = tl::Autopilot::Begin(seed, true, tl::Autopilot::Start::MENUS,
                                                        opt.autoplayMode, opt.matches);
            pilot->onFinished = [&](const tl::AutopilotReport& r) {
                reportJson = r.ToJson();
                reachedEnd = r.reachedEndScreen;
                stuckOn = r.stuckOn;
                failure = r.failure;
            };
        } else {
            tl::SceneManager::LoadScene(opt.scene);
        }

        // Without --frames this runs until a quit request or a signal. With --frames 3 it runs
        // frames 0, 1 and 2.
        for (long frame = 0; !opt.frames || frame < *opt.frames; ++frame) {
            // Headless time is counted, not measured: 600 frames are always 10 seconds of game
            // time, however fast the machine gets through them.
            const float dt = window ? window->MeasureFrameTime() : kHeadlessFrame;
            runtime.RunFrame(dt);
            if (runtime.quitRequested() || gStopSignal) break;
        }
        // The screenshot ends the run once it is written, demo match or not: that run did
        // what was asked even though the match is left unfinished.
        const bool shotWritten = screenshot && opt.screenshot && screenshot->requestWritten();
        // Tells a failed write from a run that stopped too early, as with a small --frames and a
        // long --after. Either way the exit code becomes 1, but the remaining outputs are still
        // attempted.
        if (screenshot && opt.screenshot && !shotWritten) {
            std::fprintf(stderr, "touchline: --screenshot: %s was not written%s\n",
                         opt.screenshot->c_str(),
                         screenshot->requestFailed() ? "" : " (the run ended first)");
            exitCode = 1;
        }
        // The picture ended the run before the autopilot finished, which counts as success. If the
        // report did arrive, the run is judged by the other branch as usual.
        if (opt.autoplay && shotWritten && !reportJson) {
            if (opt.report) {
                // Remains a valid, empty JSON object when neither pilot exists. The penalty pilot
                // is asked first, and the general one only in its absence.
                std::string soFar = "{}";
                if (tl::PenaltyAutopilot::share) {
                    soFar = tl::PenaltyAutopilot::share->reportSoFar().ToJson();
                } else if (tl::Autopilot::share) {
                    soFar = tl::Autopilot::share->reportSoFar().ToJson();
                }
                if (!WriteReport(soFar, opt.report)) exitCode = 1;
            }
        } else if (opt.autoplay) {
            if (!reportJson) {
                std::fprintf(stderr, "touchline: --autoplay: the run ended before the match\n");
                exitCode = 1;
            } else {
                // Written before the outcome is judged, so a run that failed or got stuck still
                // leaves its report behind.
                if (!WriteReport(*reportJson, opt.report)) exitCode = 1;
                // One cause is printed, the most specific first: a stated failure, then the screen
                // it was stuck on, then merely not reaching the end.
                if (!failure.empty()) {
                    std::fprintf(stderr, "touchline: --autoplay: %s\n", failure.c_str());
                    exitCode = 1;
                } else if (!stuckOn.empty()) {
                    std::fprintf(stderr, "touchline: --autoplay: stuck on the %s screen\n",
                                 stuckOn.c_str());
                    exitCode = 1;
                } else if (!reachedEnd) {
                    std::fprintf(stderr, "touchline: --autoplay: the match never reached its end screen\n");
                    exitCode = 1;
                }
            }
        }
        if (opt.frameStats) {
            if (std::string why; !tl::GameSetup::WriteFrameStats(*opt.frameStats, &why)) {
                std::fprintf(stderr, "touchline: --frame-stats: cannot write %s: %s\n",
                             opt.frameStats->c_str(), why.c_str());
                exitCode = 1;
            }
        }
        if (opt.audioOut) {
            if (std::string why; !tl::GameSetup::FinishAudioOut(&why)) {
                std::fprintf(stderr, "touchline: --audio-out: %s\n", why.c_str());
                exitCode = 1;
            }
        }
        // The services were handed plain pointers to the window and renderer, so they are stopped
        // while both still exist.
        tl::GameSetup::StopServices(runtime);
        // Built on a reference to the window, so it goes before the window does.
        screenshot.reset();
        renderer.reset();  // while the window's context is still current
    }
    // Done once the runtime is gone, so settings changed during shutdown are included, and before
    // Prefs lets go of the store.
    store.Flush();
    tl::Prefs::Install(nullptr);
    return exitCode;
}
