// Window on SDL2 with an OpenGL 3.3 core context (through libepoxy).
#include "platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/Log.h"
#include "platform/Runtime.h"

namespace tl {

namespace {
// Opens the single SDL window with its GL context, then pumps events and swaps buffers for it.
// Once Open has created the Window object, a failure just drops it and the destructor undoes
// whatever was built so far. gCurrent is set after the last check has passed and cleared by the
// destructor. Each event gets the window's own handling first and then goes to the registered
// handlers.
Window* gCurrent = nullptr;

std::string GlString(GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "?";
}

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: the leak report at exit names the module of each allocation, but the
// GL driver is unloaded before it runs and its one-off allocations show as an unnamed
// module nobody can suppress. Keep drivers mapped so the suppressions below match.
void PinGlDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string_view::npos ||
                name.find("libgallium") != std::string_view::npos) {
                // RTLD_NOLOAD limits this to a library that is already mapped, and RTLD_NODELETE
                // keeps it mapped after its other handles are closed. The returned handle is not
                // needed for that.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            // Zero lets dl_iterate_phdr go on to the next module; any other value would end the
            // walk.
            return 0;
        },
        nullptr);
}
#else
void PinGlDrivers() {}
#endif
}  // namespace

// Holds the SDL types so that the header needs none of them. A null window or context means Open
// did not get that far, which the destructor relies on.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Uint64 lastCounter = 0;
    bool fullscreen = false;
    int msaaSamples = 0;
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
    // Tested before SDL is initialised, so a refused second call leaves the subsystem's reference
    // count as it was.
    if (gCurrent) return fail("a window is already open");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail(std::string("no display (") + SDL_GetError() + ")");
    }
    // With no display SDL may fall back to an off-screen driver: that is no window for a
    // player, unless someone asked for it by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driverName = driver ? driver : "";
    if ((driverName == "offscreen" || driverName == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        // No Window exists yet whose destructor would balance the init, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("no display found (set DISPLAY, or use --headless)");
    }

    auto win = std::unique_ptr<Window>(new Window());
    win->impl_ = std::make_unique<Impl>();
    Impl& impl = *win->impl_;
    impl.fullscreen = options.fullscreen;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // A multisampled back buffer first; a system without one still gets a window.
    std::string why;
    // A request for 4 samples tries 4 and then 0. A request for 0, or a negative one, makes the
    // first pass the plain one, and the test at the end of the loop prevents a repeat.
    for (int samples : {std::max(0, options.msaaSamples), 0}) {
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before both.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        impl.window =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
        if (!impl.window) {
            why = std::string("cannot create a window (") + SDL_GetError() + ")";
        } else {
            impl.context = SDL_GL_CreateContext(impl.window);
            if (impl.context) break;
            why = std::string("this system offers no OpenGL 3.3 core context (") + SDL_GetError() +
                  "); the game needs OpenGL 3.3 or newer";
            // The window was created for the multisampled format, so the next pass needs a new
            // one. Clearing the pointer keeps the destructor from destroying it a second time
            // after the last pass.
            SDL_DestroyWindow(impl.window);
            impl.window = nullptr;
        }
        if (samples == 0) break;
    }
    if (!impl.context) {
        win.reset();  // the destructor quits the SDL video subsystem
        return fail(why);
    }
    SDL_GL_MakeCurrent(impl.window, impl.context);
    // Some drivers hand out an older context than asked for instead of failing.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        // Read before the reset, because the strings can only be queried while the context exists.
        const std::string have = GlString(GL_VERSION) + " on " + GlString(GL_RENDERER);
        win.reset();
        return fail("the game needs OpenGL 3.3 or newer; this system offers OpenGL " + have);
    }
    // Asks what the context really got, which may differ from the request. msaaSamples stays 0
    // without a multisample buffer.
    int buffers = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    if (buffers > 0) SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &impl.msaaSamples);
    // An interval of -1 asks for adaptive vsync, where a late frame is swapped at once; where that
    // is refused, 1 gives ordinary vsync.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    PinGlDrivers();
    gCurrent = win.get();
    Log::Info("window: " + driverName + ", OpenGL " + GlString(GL_VERSION) + " (" +
              GlString(GL_RENDERER) + "), " + std::to_string(impl.msaaSamples) + "x MSAA");
    return win;
}

// Also runs for a half-built window from Open, so each part is tested first. The context goes
// before the window it was created for, and the quit balances the init in Open.
Window::~Window() {
    if (gCurrent == this) gCurrent = nullptr;
    if (!impl_) return;
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last SDL user shuts SDL down fully, so its session-bus connection goes too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Window* Window::Current() {
    return gCurrent;
}

void Window::BeginFrame(float /*unscaledDt*/) {
    PollEvents();
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closeRequested_ = true;
                Runtime::Quit();
                break;
            case SDL_WINDOWEVENT:
                // focused_ filters out repeated events, so pause and resume notifications always
                // alternate.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
                    focused_ = false;
                    Runtime::Current().ApplicationPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
                    focused_ = true;
                    Runtime::Current().ApplicationPause(false);
                }
                break;
            case SDL_KEYDOWN:
                // Key repeat is skipped, so holding F11 switches the mode once.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            default:
                break;
        }
        // A handler may add or remove handlers: walk a copy.
        const auto handlers = eventHandlers_;
        // A handler removed during this walk is still called for the current event, so what it
        // captures must live until the walk ends. One added now starts with the next event.
        for (const auto& [id, handler] : handlers) handler(e);
    }
}

void Window::Draw() {
    // Copied so that a hook can remove itself while running. The hooks precede the swap because
    // the back buffer's contents are undefined after it.
    const auto hooks = presentHooks_;
    for (const auto& [id, hook] : hooks) hook();
    SDL_GL_SwapWindow(impl_->window);
    PollEvents();
}

int Window::AddEventHandler(EventHandler handler) {
    // Handlers and hooks draw their ids from the same counter, so no id is shared between the two
    // lists.
    eventHandlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void Window::RemoveEventHandler(int id) {
    // An id that is not in the list removes nothing, so a second removal has no effect.
    std::erase_if(eventHandlers_, [id](const auto& h) { return h.first == id; });
}

int Window::AddPresentHook(std::function<void()> hook) {
    presentHooks_.emplace_back(nextId_, std::move(hook));
    return nextId_++;
}

void Window::RemovePresentHook(int id) {
    std::erase_if(presentHooks_, [id](const auto& h) { return h.first == id; });
}

float Window::MeasureFrameTime() {
    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = 0.0f;
    // Zero stands for no earlier reading; without this test the first result would span the
    // counter's whole value.
    if (impl_->lastCounter != 0) {
        dt = static_cast<float>(static_cast<double>(now - impl_->lastCounter) /
                                static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    impl_->lastCounter = now;
    // A 3 s stall returns 0.25. The new reading is already stored, so the other 2.75 s are dropped
    // and not made up later.
    return std::clamp(dt, 0.0f, kMaxFrameTime);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    // Queried on each call, so the size follows resizing and fullscreen changes with nothing
    // cached.
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

int Window::msaaSamples() const {
    return impl_->msaaSamples;
}

void Window::ToggleFullscreen() {
    impl_->fullscreen = !impl_->fullscreen;
    // The desktop variant keeps the monitor's current mode instead of switching resolution; 0 goes
    // back to a window.
    SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetSize(int width, int height) {
    if (width > 0 && height > 0) SDL_SetWindowSize(impl_->window, width, height);
}

}  // namespace tl

#if defined(__SANITIZE_ADDRESS__)
// What the session bus and the GL driver keep until the process ends is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its exact name, hence the C linkage outside the
    // namespace. Each line of the string is one suppression, matched here against module names.
    return "leak:libdbus-1.so\nleak:_dri.so\nleak:libgallium\n";
}
#endif
