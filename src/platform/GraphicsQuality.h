// GraphicsQuality: the graphics presets (Low, Medium, High, and Auto, the default), what
// each sets, the one in force, and the adaptive step-down Auto does while the game runs.
//
// The preset is a setting ("graphics": "low" | "medium" | "high" | "auto"); `--graphics`
// overrides it for one run. Auto starts from the GL renderer (software rasterisers such
// as llvmpipe get Low, a GPU High) and then watches the frame times: when the median of
// a few seconds of frames exceeds the budget it steps down one level, and it never steps
// back up, so the picture does not flip between two looks.
//
// Presets change only what is drawn, never the simulation: a seed plays the same match
// under every preset.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

enum class GraphicsPreset { LOW, MEDIUM, HIGH, AUTO };

struct GraphicsQuality {
    GraphicsPreset level = GraphicsPreset::HIGH;  // never AUTO: the level in force
    int msaaSamples = 4;       // samples of the scene's colour buffer (0: none)
    int shadowMapSize = 2048;  // texels per side; 0: no shadow map
    float anisotropy = 8.0f;   // most texture anisotropy (1: none; software GL gets 1)
    float crowdDensity = 1.0f; // share of the stadium's spectators drawn (0..1)
    float renderScale = 1.0f;  // scene resolution relative to the window (UI stays sharp)
    bool fastShadows = false;  // one filtered shadow lookup instead of the soft kernel
    bool cheapShading = false; // lit at the vertices, no highlight, one-texel lookups
    bool coarseMeshes = false; // meshes small on screen drawn as their coarse stand-ins
};

class Graphics {
public:
    Graphics() = delete;

    static constexpr const char* kSettingKey = "graphics";  // "low" | "medium" | "high" | "auto"
    static constexpr const char* kVsyncKey = "vsync";       // 1 (default): wait for the display
    static constexpr float kFrameBudgetMs = 33.3f;          // what Auto keeps the median under

    static std::optional<GraphicsPreset> Parse(std::string_view name);  // case-insensitive
    static const char* Name(GraphicsPreset preset);                      // "low", ...
    static GraphicsQuality ForLevel(GraphicsPreset level);               // AUTO reads as HIGH
    // Software rasterisers: every fragment costs CPU time (llvmpipe, softpipe, swrast).
    static bool IsSoftwareRenderer(std::string_view glRenderer);
    // What Auto starts from on this renderer.
    static GraphicsPreset AutoLevel(std::string_view glRenderer);

    // The preset chosen in the settings (AUTO when unset or unreadable), and storing it.
    static GraphicsPreset Stored();
    static void Store(GraphicsPreset preset);
    // The player's choice in the settings: stored at once, this run's from now on (over
    // `--graphics`), and in force in the window from the next frame. Headless it is only
    // stored.
    static void Choose(GraphicsPreset preset);
    static bool VsyncStored();

    // The preset asked for this run (settings or `--graphics`), and the quality in force.
    // Content reads Current() when it builds (crowd density); the renderer applies the rest.
    static GraphicsPreset Requested();
    static void SetRequested(GraphicsPreset preset);
    static const GraphicsQuality& Current();
    static void SetCurrent(const GraphicsQuality& quality);
};

// Auto's step-down: fed one frame time at a time, it says when the level should change.
// A window of `windowFrames` frames is judged once full; after a step it waits for a full
// new window (the old frames were drawn at the old level). Levels only ever step down.
// Below Low the render scale steps down too, but a smaller scene only helps where the
// pixels are the cost: a scale step that does not make the median at least 10 % faster
// is taken back, once, and the scale is left alone from then on (a sharp picture that is
// as slow beats a blurred one).
class AutoQuality {
public:
    explicit AutoQuality(GraphicsPreset start, float budgetMs = Graphics::kFrameBudgetMs,
                         int windowFrames = 90);

    // True when this frame changed the level or the scale; level() and renderScale() are
    // then the new ones.
    bool AddFrame(float frameMs);
    GraphicsPreset level() const { return level_; }
    // Below Low there is still the render scale: 1 -> 0.75 -> 0.5.
    float renderScale() const { return renderScale_; }
    int steps() const { return steps_; }  // steps down taken (a step taken back included)
    bool scaleTakenBack() const { return scaleFrozen_; }

private:
    GraphicsPreset level_;
    float renderScale_ = 1.0f;
    float budgetMs_;
    size_t windowFrames_;
    std::vector<float> window_;
    int steps_ = 0;
    float medianBeforeScale_ = 0.0f;  // > 0: the last step was a scale step, judged next
    float scaleBefore_ = 1.0f;
    bool scaleFrozen_ = false;
};

}  // namespace tl
