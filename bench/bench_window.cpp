// bench_window: frame times of a match in the real window, for each graphics level and
// for Auto. Each run plays the same seeded quick match (the autopilot presses the menus
// and plays as the user) and measures 20 s of the match at a fixed 1/30 s of game time a
// frame, so every level draws the same camera path, on whatever OpenGL is present. Then
// start-up: process start to the first menu frame in a window, and a headless frame.
//   bench_window [--seconds S] [--only low|medium|high|auto|start] [--parts]
// (--only start: the start-up figures alone)
// Run it under Xvfb at 1280 x 720 (Xvfb :93 -screen 0 1280x720x24; DISPLAY=:93);
// without a display it says so and exits 0. LP_NUM_THREADS / taskset bound llvmpipe.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "controls/Autopilot.h"
#include "economy/GameConstants.h"
#include "platform/DataDir.h"
#include "platform/FontLibrary.h"
#include "platform/FrameStats.h"
#include "platform/GraphicsQuality.h"
#include "platform/MeshRenderer.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Window.h"
#include "support/XvfbServer.h"

namespace {

using namespace tl;

constexpr float kGameFrame = 1.0f / 30.0f;
constexpr const char* kMatchScene = "Football_Match";

struct Row {
    std::string name;
    FrameSummary s;
    std::string level;
    double cpuMs = 0.0;     // CPU time of every thread (llvmpipe's too) per frame
    double submitMs = 0.0;  // median time in the renderer's Draw: culling, sorting and GL calls
                            // (on a software GL, the vertex work and binning too)
};

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The biggest meshes on screen: where the triangles go.
void PrintParts() {
    std::vector<std::pair<long, std::string>> parts;
    for (MeshRenderer* r : MeshRenderer::Active()) {
        if (!r->visible || !r->mesh) continue;
        const long tris = static_cast<long>(r->mesh->indices.empty() ? r->mesh->positions.size() / 3
                                                                     : r->mesh->indices.size() / 3);
        parts.emplace_back(tris, r->gameObject()->name());
    }
    std::sort(parts.rbegin(), parts.rend());
    std::printf("  biggest meshes:");
    for (size_t i = 0; i < parts.size() && i < 8; ++i)
        std::printf(" %s %ld;", parts[i].second.c_str(), parts[i].first);
    std::printf("\n");
}

bool RunLevel(GraphicsPreset preset, float seconds, bool parts, const std::filesystem::path& data,
              Row* row) {
    std::filesystem::remove_all(data);
    DataDir::Use(data);
    SettingsStore store(DataDir::File("settings.db"));
    Prefs::Install(&store);
    Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);  // no tutorial on the way in
    Prefs::SetInt(Graphics::kVsyncKey, 0);               // measure the work, not the display
    Graphics::SetRequested(preset);
    bool ok = false;
    {
        Runtime runtime(7);
        std::string why;
        std::unique_ptr<Window> window = GameSetup::OpenWindow(&why);
        std::unique_ptr<Renderer> renderer = window ? GameSetup::CreateRenderer(&why) : nullptr;
        if (!renderer) {
            std::printf("bench_window: needs a display with OpenGL 3.3 (%s); run it under Xvfb\n",
                        why.c_str());
            Prefs::Install(nullptr);
            return false;
        }
        GameSetup::StartServices(runtime, window.get(), renderer.get());
        Autopilot::Begin(7, false, Autopilot::Start::MATCH);
        // Menus and the kick-off screens until the match is on.
        for (int i = 0; i < 3000 && SceneManager::GetActiveSceneName() != kMatchScene; ++i)
            runtime.RunFrame(kGameFrame);
        for (int i = 0; i < 30; ++i) runtime.RunFrame(kGameFrame);  // first uploads
        // Auto keeps judging from the frames it has seen; the figures start here.
        FrameStats stats(nullptr, renderer.get(), GraphicsPreset::HIGH);
        runtime.AddService(&stats);
        const int frames = static_cast<int>(seconds / kGameFrame);
        const double cpu0 = CpuSeconds();
        std::vector<float> submit;
        for (int i = 0; i < frames; ++i) {
            runtime.RunFrame(kGameFrame);
            submit.push_back(renderer->stats().cpuMs);
            if (parts && i == frames / 2) PrintParts();
        }
        if (!submit.empty()) {
            std::nth_element(submit.begin(), submit.begin() + static_cast<long>(submit.size() / 2),
                             submit.end());
            row->submitMs = submit[submit.size() / 2];
        }
        row->cpuMs = (CpuSeconds() - cpu0) * 1000.0 / std::max(frames, 1);
        runtime.RemoveService(&stats);
        row->name = Graphics::Name(preset);
        row->s = stats.Summary();
        row->level = Graphics::Name(Graphics::Current().level);
        if (Graphics::Current().renderScale < 1.0f) {
            char scale[32];
            std::snprintf(scale, sizeof scale, " x%.2f", Graphics::Current().renderScale);
            row->level += scale;
        }
        ok = true;
        GameSetup::StopServices(runtime);
        renderer.reset();
    }
    Prefs::Install(nullptr);
    return ok;
}

// Runs the game and returns its wall time in ms; `stats` gets the frame-stats JSON if asked.
double RunGame(const std::string& args, const std::filesystem::path& statsFile,
               nlohmann::json* stats) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::string cmd = std::string(TOUCHLINE_BINARY) + " " + args + " > /dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (rc != 0) return -1.0;
    if (stats) {
        std::ifstream in(statsFile);
        try {
            in >> *stats;
        } catch (const std::exception&) {
            return -1.0;
        }
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    float seconds = 20.0f;
    std::string only;
    bool parts = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) seconds = std::stof(argv[++i]);
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--parts") parts = true;
    }
    // Without a display it starts its own Xvfb, as bench_render does.
    std::optional<test::XvfbServer> xvfb;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) xvfb.emplace();
    std::string why;
    if (!FontLibrary::LoadDefault(&why)) {
        std::printf("bench_window: %s\n", why.c_str());
        return 0;
    }
    GameSetup::RegisterScenes();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_window";
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("bench_window: %.0f s of a match per level at 1/30 s a frame, 1280 x 720, "
                "LP_NUM_THREADS=%s\n",
                seconds, threads ? threads : "(all cores)");
    std::printf("%-8s %-10s %7s %8s %7s %7s %7s %7s %9s %9s %7s\n", "preset", "drawn at",
                "frames", "median", "p95", "p99", "max", "draws", "triangles", "CPU/frame",
                "submit");
    for (GraphicsPreset p : {GraphicsPreset::LOW, GraphicsPreset::MEDIUM, GraphicsPreset::HIGH,
                             GraphicsPreset::AUTO}) {
        if (!only.empty() && only != Graphics::Name(p)) continue;
        Row row;
        if (!RunLevel(p, seconds, parts, data, &row)) return 0;
        std::printf("%-8s %-10s %7ld %6.1fms %5.1fms %5.1fms %5.1fms %7ld %9ld %7.1fms %5.1fms\n",
                    row.name.c_str(), row.level.c_str(), row.s.frames, row.s.medianMs, row.s.p95Ms,
                    row.s.p99Ms, row.s.maxMs, row.s.drawCalls, row.s.triangles, row.cpuMs,
                    row.submitMs);
        std::fflush(stdout);
    }

    // Start-up, as a player starts the game.
    const std::filesystem::path statsFile = data / "start.json";
    const std::string dir = " --data-dir " + (data / "start").string();
    nlohmann::json start;
    std::vector<double> menu, headless;
    for (int i = 0; i < 5; ++i) {
        if (RunGame("--scene MainMenuScene --frames 1 --frame-stats " + statsFile.string() + dir,
                    statsFile, &start) >= 0.0)
            menu.push_back(start.value("first_frame_ms", -1.0));
        headless.push_back(RunGame("--headless --frames 1" + dir, statsFile, nullptr));
    }
    std::sort(menu.begin(), menu.end());
    std::sort(headless.begin(), headless.end());
    if (!menu.empty())
        std::printf("start to the first menu frame (window), median of %zu: %.0f ms\n", menu.size(),
                    menu[menu.size() / 2]);
    std::printf("--headless --frames 1, whole process, median of %zu: %.0f ms\n", headless.size(),
                headless[headless.size() / 2]);
    std::filesystem::remove_all(data);
    return 0;
}
