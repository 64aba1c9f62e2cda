// GraphicsQuality: preset tables, the setting, and Auto's step-down.
#include "platform/GraphicsQuality.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/FrameStats.h"
#include "platform/Runtime.h"
#include "platform/SettingsStore.h"

namespace tl {

namespace {

std::optional<GraphicsPreset> gRequested;  // unset: read the setting
// HIGH stands until SetCurrent is first called, so Current() has a usable answer from start-up on.
GraphicsQuality gCurrent = Graphics::ForLevel(GraphicsPreset::HIGH);

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Only a whole word matches, whatever its case. Anything else yields nullopt, which leaves the
// fallback to the caller.
std::optional<GraphicsPreset> Graphics::Parse(std::string_view name) {
    const std::string n = Lower(name);
    if (n == "low") return GraphicsPreset::LOW;
    if (n == "medium") return GraphicsPreset::MEDIUM;
    if (n == "high") return GraphicsPreset::HIGH;
    if (n == "auto") return GraphicsPreset::AUTO;
    return std::nullopt;
}

const char* Graphics::Name(GraphicsPreset preset) {
    switch (preset) {
        case GraphicsPreset::LOW: return "low";
        case GraphicsPreset::MEDIUM: return "medium";
        case GraphicsPreset::HIGH: return "high";
        case GraphicsPreset::AUTO: return "auto";
    }
    return "auto";
}

// The braces fill the fields in their declared order, so reordering GraphicsQuality changes these
// tables. Trailing fields left out keep their defaults: MEDIUM and HIGH get coarseMeshes false.
// AUTO shares HIGH's row, so the returned level is never AUTO.
GraphicsQuality Graphics::ForLevel(GraphicsPreset level) {
    GraphicsQuality q;
    switch (level) {
        case GraphicsPreset::LOW:
            // The look kept, the per-pixel and per-vertex extras dropped: a software
            // rasteriser pays for every sample, and a shadow map draws every skinned
            // footballer a second time on its one vertex thread. Soft round shadows under
            // the footballers and the ball keep them on the grass; footballers far from
            // the camera are drawn with half the triangles.
            q = {GraphicsPreset::LOW, 0, 0, 1.0f, 0.7f, 1.0f, true, true, true};
            break;
        case GraphicsPreset::MEDIUM:
            q = {GraphicsPreset::MEDIUM, 2, 1024, 4.0f, 1.0f, 1.0f, true, false};
            break;
        case GraphicsPreset::HIGH:
        case GraphicsPreset::AUTO:
            q = {GraphicsPreset::HIGH, 4, 2048, 8.0f, 1.0f, 1.0f, false, false};
            break;
    }
    return q;
}

bool Graphics::IsSoftwareRenderer(std::string_view glRenderer) {
    const std::string r = Lower(glRenderer);
    // Matches anywhere in the lowercased string, since drivers add details such as versions around
    // the name.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software", "lavapipe"}) {
        if (r.find(name) != std::string::npos) return true;
    }
    return false;
}

GraphicsPreset Graphics::AutoLevel(std::string_view glRenderer) {
    return IsSoftwareRenderer(glRenderer) ? GraphicsPreset::LOW : GraphicsPreset::HIGH;
}

GraphicsPreset Graphics::Stored() {
    return Parse(Prefs::GetString(kSettingKey, "auto")).value_or(GraphicsPreset::AUTO);
}

void Graphics::Store(GraphicsPreset preset) {
    Prefs::SetString(kSettingKey, Name(preset));
}

// Storing and flushing come first, so the choice is kept even when no runtime or FrameStats
// service exists to apply it.
void Graphics::Choose(GraphicsPreset preset) {
    Store(preset);
    Prefs::Flush();
    SetRequested(preset);
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        if (auto* frames = runtime->GetService<FrameStats>()) frames->ChangePreset(preset);
    }
}

bool Graphics::VsyncStored() {
    return Prefs::GetInt(kVsyncKey, 1) != 0;
}

// Until SetRequested is called the setting is read afresh each time; after that the requested
// preset wins for the rest of the run.
GraphicsPreset Graphics::Requested() {
    return gRequested ? *gRequested : Stored();
}

void Graphics::SetRequested(GraphicsPreset preset) {
    gRequested = preset;
}

const GraphicsQuality& Graphics::Current() {
    return gCurrent;
}

void Graphics::SetCurrent(const GraphicsQuality& quality) {
    gCurrent = quality;
}

// ---- Auto ---------------------------------------------------------------------------------

AutoQuality::AutoQuality(GraphicsPreset start, float budgetMs, int windowFrames)
    : level_(start == GraphicsPreset::AUTO ? GraphicsPreset::HIGH : start),
      budgetMs_(budgetMs),
      windowFrames_(static_cast<size_t>(std::max(windowFrames, 1))) {
    window_.reserve(windowFrames_);
}

// With the default window, 89 calls return false and the 90th judges the median. From HIGH,
// windows that stay over budget give MEDIUM, LOW, scale 0.75, then 0.5, provided each scale step
// helps.
bool AutoQuality::AddFrame(float frameMs) {
    window_.push_back(frameMs);
    if (window_.size() < windowFrames_) return false;
    std::vector<float> sorted = window_;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2),
                     sorted.end());
    const float median = sorted[sorted.size() / 2];
    // Emptied before any decision, so every outcome starts a fresh window.
    window_.clear();
    // Judges the scale step made one window ago. From 50 ms the new median must be under 45: at 46
    // the old scale returns and is frozen, while 44 counts as help and falls through to the budget
    // check, where it can cause the next step at once.
    if (medianBeforeScale_ > 0.0f) {
        const bool helped = median < medianBeforeScale_ * 0.9f;
        medianBeforeScale_ = 0.0f;
        if (!helped) {
            // Goes back one step only: a failed 0.5 returns to 0.75, not to 1.0. steps_ is left
            // alone, as the step was counted when taken.
            renderScale_ = scaleBefore_;
            scaleFrozen_ = true;
            return true;
        }
    }
    if (median <= budgetMs_) return false;
    if (level_ == GraphicsPreset::HIGH) {
        level_ = GraphicsPreset::MEDIUM;
    } else if (level_ == GraphicsPreset::MEDIUM) {
        level_ = GraphicsPreset::LOW;
    } else if (renderScale_ > 0.5f && !scaleFrozen_) {
        scaleBefore_ = renderScale_;
        // Doubles as the marker that the next full window has a scale step to judge.
        medianBeforeScale_ = median;
        // 1.0 goes to 0.75 and 0.75 to 0.5, where the test above stops it.
        renderScale_ = renderScale_ > 0.8f ? 0.75f : 0.5f;
    } else {
        return false;  // nothing left to give up
    }
    ++steps_;
    return true;
}

}  // namespace tl
