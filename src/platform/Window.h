// Window: the desktop window (SDL2 + OpenGL 3.3 core). As a runtime service it turns
// platform events into runtime notifications (quit, focus lost / regained) at the start of
// each frame and presents the frame at the end. Headless runs have no Window at all.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/RuntimeService.h"

union SDL_Event;

namespace tl {

struct WindowOptions {
    std::string title = "Touchline";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class Window : public RuntimeService {
public:
    // nullptr, with the reason in `error`, when no window or GL 3.3 context can be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window() override;

    void BeginFrame(float unscaledDt) override;
    void Draw() override;

    // Seconds since the previous call, measured on the wall clock; the first call is 0.
    // Clamped to 0.1 s so a stall (a dragged window) does not become a physics burst.
    float MeasureFrameTime();

    int drawableWidth() const;
    int drawableHeight() const;
    void ToggleFullscreen();
    bool closeRequested() const { return closeRequested_; }

    // Platform services (input, UI) see every SDL event, in the order they were added,
    // after the window has handled quit, focus and F11 itself.
    using EventHandler = std::function<void(const SDL_Event&)>;
    void AddEventHandler(EventHandler handler) { eventHandlers_.push_back(std::move(handler)); }

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<EventHandler> eventHandlers_;
    bool closeRequested_ = false;
    bool focused_ = true;
};

}  // namespace tl
