// Window: the desktop window (SDL2 + OpenGL 3.3 core). As a runtime service it turns
// platform events into runtime notifications (quit, focus lost / regained) at the start of
// each frame and presents the frame at the end of Draw. Headless runs have no Window at all.
//
// Draw only presents: the renderer clears and draws the scene, the UI draws over it, and
// the Window, added after both, runs its present hooks (screenshots) and swaps. Events are
// polled again right after the swap, so services that read input at the start of the next
// frame see them whether they were added before or after the Window.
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
    int width = 1280;  // window size in screen units (the drawable may be larger on high-DPI)
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int msaaSamples = 4;  // multisampled back buffer; dropped when the system offers none
};

class Window : public RuntimeService {
public:
    // nullptr, with the reason in `error`, when no window or GL 3.3 context can be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window() override;

    // The open window (its GL context is current), or nullptr. One window at a time.
    static Window* Current();

    void BeginFrame(float unscaledDt) override;
    void Draw() override;  // present hooks, swap, poll events

    // Seconds since the previous call, measured on the wall clock; the first call is 0.
    // Clamped to kMaxFrameTime: a stall (a dragged window, a scene being built) costs the
    // game that one frame's excess and game time then runs on with the wall clock again,
    // while slow but steady frames (a software GL at 8 fps) still run at full speed.
    static constexpr float kMaxFrameTime = 0.25f;
    float MeasureFrameTime();

    // Size of the GL drawable in pixels (larger than the window size on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;
    int msaaSamples() const;  // samples of the back buffer actually obtained (0: none)
    void ToggleFullscreen();
    void SetSize(int width, int height);  // window size in screen units
    bool closeRequested() const { return closeRequested_; }

    // Platform services (input, UI) see every SDL event, in the order they were added,
    // after the window has handled quit, focus and F11 itself. Returns an id for removal.
    using EventHandler = std::function<void(const SDL_Event&)>;
    int AddEventHandler(EventHandler handler);
    void RemoveEventHandler(int id);

    // Runs in Draw after every service has drawn and before the swap: the finished frame
    // is in the back buffer (screenshots read it here). Returns an id for removal.
    int AddPresentHook(std::function<void()> hook);
    void RemovePresentHook(int id);

private:
    Window() = default;
    void PollEvents();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::pair<int, EventHandler>> eventHandlers_;
    std::vector<std::pair<int, std::function<void()>>> presentHooks_;
    int nextId_ = 1;
    bool closeRequested_ = false;
    bool focused_ = true;
};

}  // namespace tl
