// Window on SDL2 with an OpenGL 3.3 core context (through libepoxy).
#include "platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"

namespace tl {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Uint64 lastCounter = 0;
    bool fullscreen = false;
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail(std::string("no display (") + SDL_GetError() + ")");
    }
    // With no display SDL may fall back to an off-screen driver: that is no window for a
    // player, unless someone asked for it by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driverName = driver ? driver : "";
    if ((driverName == "offscreen" || driverName == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("no display found (set DISPLAY, or use --headless)");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto win = std::unique_ptr<Window>(new Window());
    win->impl_ = std::make_unique<Impl>();
    Impl& impl = *win->impl_;
    impl.fullscreen = options.fullscreen;
    impl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!impl.window) return fail(std::string("cannot create a window (") + SDL_GetError() + ")");
    impl.context = SDL_GL_CreateContext(impl.window);
    if (!impl.context) {
        return fail(std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
    }
    SDL_GL_MakeCurrent(impl.window, impl.context);
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    Log::Info("window: " + driverName + ", OpenGL " +
              std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    return win;
}

Window::~Window() {
    if (!impl_) return;
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::BeginFrame(float /*unscaledDt*/) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closeRequested_ = true;
                Runtime::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
                    focused_ = false;
                    Runtime::Current().ApplicationPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
                    focused_ = true;
                    Runtime::Current().ApplicationPause(false);
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            default:
                break;
        }
        for (const EventHandler& handler : eventHandlers_) handler(e);
    }
}

void Window::Draw() {
    glViewport(0, 0, drawableWidth(), drawableHeight());
    glClearColor(0.10f, 0.32f, 0.16f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(impl_->window);
}

float Window::MeasureFrameTime() {
    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = 0.0f;
    if (impl_->lastCounter != 0) {
        dt = static_cast<float>(static_cast<double>(now - impl_->lastCounter) /
                                static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    impl_->lastCounter = now;
    return std::clamp(dt, 0.0f, 0.1f);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

void Window::ToggleFullscreen() {
    impl_->fullscreen = !impl_->fullscreen;
    SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace tl
