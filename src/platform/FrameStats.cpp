// FrameStats: frame timing, the summary, Auto's step-down and the F3 overlay.
#include "platform/FrameStats.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/DataDir.h"
#include "platform/Font.h"
#include "platform/FontLibrary.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/SettingsStore.h"
#include "platform/UiDrawList.h"
#include "platform/UiRendererGl.h"
#include "platform/Window.h"

namespace tl {

namespace {

using Clock = std::chrono::steady_clock;
// Taken from a steady clock, so a change of the system time during the run cannot bend any
// interval measured from it.
const Clock::time_point kProcessStart = Clock::now();  // static initialisation: before main

// Nearest-rank percentile of sorted values; 0 for none.
template <typename T>
T Percentile(const std::vector<T>& sorted, double q) {
    // With no samples the figure is 0, so a summary asked for before any frame was timed still has
    // values in it.
    if (sorted.empty()) return T{};
    // The rank is rounded down: four values at q = 0.5 give index 2, the upper of the two middle
    // ones, and ten values at q = 0.95 give 9.5, so index 9, the largest. The clamp on the next
    // line keeps a q of 1.0 inside the vector.
    const auto rank = static_cast<size_t>(q * static_cast<double>(sorted.size()));
    return sorted[std::min(sorted.size() - 1, rank)];
}

// Takes its vector by value and sorts that copy, so the recorded samples stay in frame order.
// DrawOverlay relies on this when it reads the latest frame from the back of frameMs_.
template <typename T>
std::vector<T> Sorted(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

double FrameStats::SinceProcessStartMs() {
    return std::chrono::duration<double, std::milli>(Clock::now() - kProcessStart).count();
}

FrameStats::FrameStats(Window* window, Renderer* renderer, GraphicsPreset preset)
    : window_(window), renderer_(renderer), preset_(preset) {
    // auto_ holds a value only while there is a renderer and the preset is AUTO; ChangePreset
    // keeps the same rule. Draw depends on it when it uses renderer_ unchecked after a step. The
    // level in force must be set before construction, since Auto starts from it.
    if (renderer_ && preset_ == GraphicsPreset::AUTO) {
        auto_.emplace(Graphics::Current().level);
    }
    overlay_ = Prefs::GetInt(kOverlayKey, 0) != 0;
    if (window_) {
        // The handler captures this, so it must be removed before the object goes; the destructor
        // does that. Ignoring key repeats makes a held F3 toggle once.
        keyHandler_ = window_->AddEventHandler([this](const SDL_Event& e) {
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
                overlay_ = !overlay_;
                Prefs::SetInt(kOverlayKey, overlay_ ? 1 : 0);  // stays up for the next run
            }
        });
    }
}

FrameStats::~FrameStats() {
    // Comparing the pointer with the current window comes first, so window_ is not dereferenced
    // once it has stopped being the current one.
    if (window_ && keyHandler_ && Window::Current() == window_) window_->RemoveEventHandler(keyHandler_);
}

void FrameStats::Draw() {
    const Clock::time_point now = Clock::now();
    // A negative value means no frame yet, so only the first call sets this.
    if (firstFrameMs_ < 0.0) firstFrameMs_ = SinceProcessStartMs();
    // The first call has no earlier one to measure from and only sets last_; n calls therefore
    // yield n - 1 intervals.
    if (last_) {
        const float ms = std::chrono::duration<float, std::milli>(now - *last_).count();
        // A loading interval skips the samples and auto_ alike, so one long scene build neither
        // shifts the percentiles nor causes a step down.
        if (loadingFrame_) {
            ++loadingFrames_;
            loadingMaxMs_ = std::max(loadingMaxMs_, static_cast<double>(ms));
        } else {
            // The number logged is the size before the push: a zero-based index that does not
            // count loading frames.
            if (ms > 100.0f) {
                Log::Debug("frames: frame " + std::to_string(frameMs_.size()) + " took " +
                           std::to_string(static_cast<int>(ms)) + " ms");
            }
            frameMs_.push_back(ms);
            if (renderer_) {
                const RenderStats& s = renderer_->stats();
                drawCalls_.push_back(s.drawCalls + s.shadowDrawCalls);
                triangles_.push_back(s.triangles);
            }
            if (auto_ && auto_->AddFrame(ms)) {
                // ForLevel fills in the level's own render scale, so Auto's scale has to be
                // written over it afterwards. After a step below Low this gives the Low table with
                // 0.75 in place of 1.0.
                GraphicsQuality q = Graphics::ForLevel(auto_->level());
                q.renderScale = auto_->renderScale();
                Graphics::SetCurrent(q);
                renderer_->ApplyQuality(q);
                Log::Debug(std::string("graphics: auto now ") + Graphics::Name(q.level) +
                           " at scale " + std::to_string(q.renderScale) +
                           (auto_->scaleTakenBack() ? " (a smaller scene did not help)" : ""));
            }
        }
    }
    // Cleared on every call, so one SceneLoaded marks one interval only. If it came before the
    // first Draw, there is no interval and nothing is counted.
    loadingFrame_ = false;
    // Uses the time read on entry, so the cost of drawing the overlay below falls into the next
    // interval instead of vanishing.
    last_ = now;
    if (overlay_ && window_) DrawOverlay();
}

// Dropping auto_ discards its half-filled window, its scale and its step count, so steps_down
// starts again from 0. The frame samples are kept, and the summary covers frames from before and
// after the change. Without a renderer only the preset's name is noted.
void FrameStats::ChangePreset(GraphicsPreset preset) {
    preset_ = preset;
    auto_.reset();
    if (!renderer_) return;
    // AUTO is turned into a concrete level here, because ForLevel would read it as HIGH even on a
    // software rasteriser.
    const GraphicsPreset level =
        preset == GraphicsPreset::AUTO ? Graphics::AutoLevel(renderer_->glRenderer()) : preset;
    Graphics::SetCurrent(Graphics::ForLevel(level));
    renderer_->ApplyQuality(Graphics::Current());
    if (preset == GraphicsPreset::AUTO) auto_.emplace(level);
    Log::Debug(std::string("graphics: ") + Graphics::Name(preset) + " chosen, drawing at " +
               Graphics::Name(level));
}

FrameSummary FrameStats::Summary() const {
    FrameSummary s;
    s.frames = static_cast<long>(frameMs_.size());
    const std::vector<float> ms = Sorted(frameMs_);
    s.medianMs = Percentile(ms, 0.5);
    s.p95Ms = Percentile(ms, 0.95);
    s.p99Ms = Percentile(ms, 0.99);
    s.maxMs = ms.empty() ? 0.0 : ms.back();
    s.drawCalls = Percentile(Sorted(drawCalls_), 0.5);
    s.triangles = Percentile(Sorted(triangles_), 0.5);
    s.loadingFrames = loadingFrames_;
    s.loadingMaxMs = loadingMaxMs_;
    // Turns the -1 that stands for no frame drawn into 0.
    s.firstFrameMs = std::max(firstFrameMs_, 0.0);
    // These two can differ: preset "auto" with level "low" after Auto has stepped down.
    s.preset = Graphics::Name(preset_);
    s.level = Graphics::Name(Graphics::Current().level);
    s.stepsDown = auto_ ? auto_->steps() : 0;
    return s;
}

std::string FrameStats::SummaryJson() const {
    const FrameSummary s = Summary();
    // Rounds to two decimals: 16.6667 becomes 1666.67, then 1667, then 16.67.
    const auto round2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    // The ordered variant writes keys in the order they are added; the plain json type would sort
    // them by name.
    nlohmann::ordered_json j;
    j["frames"] = s.frames;
    j["median_ms"] = round2(s.medianMs);
    j["p95_ms"] = round2(s.p95Ms);
    j["p99_ms"] = round2(s.p99Ms);
    j["max_ms"] = round2(s.maxMs);
    j["draw_calls"] = s.drawCalls;
    j["triangles"] = s.triangles;
    j["preset"] = s.preset;
    j["level"] = s.level;
    j["render_scale"] = round2(Graphics::Current().renderScale);
    j["steps_down"] = s.stepsDown;
    j["loading_frames"] = s.loadingFrames;
    j["loading_max_ms"] = round2(s.loadingMaxMs);
    j["first_frame_ms"] = round2(s.firstFrameMs);
    return j.dump();
}

bool FrameStats::WriteJson(const std::string& path, std::string* error) const {
    return WriteFileAtomic(path, SummaryJson() + "\n", error);
}

void FrameStats::DrawOverlay() {
    Font* font = FontLibrary::Get();
    if (!font) return;
    if (!overlayRenderer_) {
        overlayRenderer_ = std::make_unique<UiRendererGl>();
        overlayList_ = std::make_unique<UiDrawList>();
    }
    const glm::ivec2 size(window_->drawableWidth(), window_->drawableHeight());
    // With no drawable area there is nothing to lay text out in.
    if (size.x <= 0 || size.y <= 0) return;

    const FrameSummary s = Summary();
    // The last frame that was not a loading frame, or 0 before there is one.
    const float lastMs = frameMs_.empty() ? 0.0f : frameMs_.back();
    char lines[3][160];
    const RenderStats r = renderer_ ? renderer_->stats() : RenderStats{};
    std::snprintf(lines[0], sizeof lines[0], "frame %.1f ms   median %.1f  p99 %.1f  max %.1f",
                  lastMs, s.medianMs, s.p99Ms, s.maxMs);
    std::snprintf(lines[1], sizeof lines[1], "renderer CPU %.1f ms   draws %d + %d shadow   %ld triangles",
                  r.cpuMs, r.drawCalls, r.shadowDrawCalls, r.triangles);
    std::snprintf(lines[2], sizeof lines[2], "graphics %s: %s, scale %.2f", s.preset.c_str(),
                  s.level.c_str(), Graphics::Current().renderScale);

    UiDrawList& list = *overlayList_;
    list.Clear(glm::vec2(size));
    list.SetTransform(glm::mat3(1.0f), 1.0f);
    constexpr float kSize = 18.0f, kLine = 22.0f, kPad = 8.0f;
    // Scales glyph measures from the size they were baked at to the 18 units drawn here.
    const float k = kSize / Font::kBakeSize;
    // Outlined text reads over any picture without a panel behind it.
    UiTexture tex;
    tex.font = font;
    list.SetTexture(tex);
    const glm::vec4 ink(1.0f), edge(0.0f, 0.0f, 0.0f, 1.0f);
    for (int li = 0; li < 3; ++li) {
        float x = kPad;
        // y grows upwards, so the first line hangs from the top edge and each further one sits 22
        // lower.
        const float baseline = size.y - kPad - font->Ascent(kSize) - li * kLine;
        const std::string_view text(lines[li]);
        // No increment in the loop header: NextCodepoint moves i past the bytes it has read.
        for (size_t i = 0; i < text.size();) {
            const char32_t cp = Font::NextCodepoint(text, i);
            const Font::Glyph& g = font->GetGlyph(cp);
            // A glyph without a baked image draws nothing, yet the advance below still moves x,
            // which keeps the spacing.
            if (g.baked) {
                // y0 counts downwards from the baseline, so the lower corner uses y0 + height and
                // is paired with v1.
                list.Glyph({x + g.x0 * k, baseline - (g.y0 + g.height) * k},
                           {x + (g.x0 + g.width) * k, baseline - g.y0 * k}, {g.u0, g.v1},
                           {g.u1, g.v0}, ink, edge, Font::kSdfEdge - 2.0f * Font::kSdfPerPixel);
            }
            x += font->Advance(cp, kSize);
        }
    }
    overlayRenderer_->Render(list, size);
}

}  // namespace tl
