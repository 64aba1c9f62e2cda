// FrameStats: how the window's frames went. As a runtime service (window runs only, added
// after the UI and before the Window) it times every frame from one Draw to the next, keeps
// the renderer's draw calls and triangles, drives Auto's step-down, and draws the debug
// overlay (F3: frame times, draw calls, triangles, the graphics level; the setting
// "debug_overlay" keeps it up from one run to the next).
//
// Frames in which a scene was built are loading frames: they are counted apart and left
// out of the figures and out of Auto's judgement (building a stadium is not drawing one).
//
// The summary (WriteJson, `--frame-stats FILE`):
//   {"frames", "median_ms", "p95_ms", "p99_ms", "max_ms", "draw_calls", "triangles",
//    "preset", "level", "loading_frames", "loading_max_ms", "first_frame_ms", "steps_down"}
// draw_calls and triangles are medians per frame; preset is what was asked for ("auto"),
// level what was in force at the end; first_frame_ms is from the start of the process to
// the first frame on screen.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/GraphicsQuality.h"
#include "platform/RuntimeService.h"

namespace tl {

class Renderer;
class Window;
class UiRendererGl;
class UiDrawList;

struct FrameSummary {
    long frames = 0;
    double medianMs = 0.0, p95Ms = 0.0, p99Ms = 0.0, maxMs = 0.0;
    long drawCalls = 0;  // median per frame, shadow pass included
    long triangles = 0;  // median per frame
    long loadingFrames = 0;
    double loadingMaxMs = 0.0;
    double firstFrameMs = 0.0;  // process start to the first frame drawn
    std::string preset;         // asked for
    std::string level;          // in force at the end
    int stepsDown = 0;
};

class FrameStats : public RuntimeService {
public:
    static constexpr const char* kOverlayKey = "debug_overlay";  // 1: the F3 overlay is up

    // `renderer` may be null (nothing to count, nothing to adapt). `preset` is the one asked
    // for; with AUTO the renderer is stepped down while frames run over budget.
    FrameStats(Window* window, Renderer* renderer, GraphicsPreset preset);
    ~FrameStats() override;
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    void Draw() override;
    void SceneLoaded() override { loadingFrame_ = true; }

    FrameSummary Summary() const;
    std::string SummaryJson() const;
    // Written whole or not at all; false, with the reason, when it cannot be.
    bool WriteJson(const std::string& path, std::string* error) const;

    // The level the player chose in the settings, in force from the next frame: Auto starts
    // again from the GL renderer and adapts; a fixed level stays as chosen.
    void ChangePreset(GraphicsPreset preset);

    bool overlay() const { return overlay_; }
    void setOverlay(bool on) { overlay_ = on; }

    // Milliseconds since the process started (its first static initialiser).
    static double SinceProcessStartMs();

private:
    void DrawOverlay();

    Window* window_;
    Renderer* renderer_;
    GraphicsPreset preset_;
    std::optional<AutoQuality> auto_;
    std::optional<std::chrono::steady_clock::time_point> last_;
    std::vector<float> frameMs_;
    std::vector<int> drawCalls_;
    std::vector<long> triangles_;
    long loadingFrames_ = 0;
    double loadingMaxMs_ = 0.0;
    double firstFrameMs_ = -1.0;
    bool loadingFrame_ = false;
    bool overlay_ = false;
    int keyHandler_ = 0;
    std::unique_ptr<UiRendererGl> overlayRenderer_;
    std::unique_ptr<UiDrawList> overlayList_;
};

}  // namespace tl
