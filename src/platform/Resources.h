// Resources: assets registered by path ("Flags/" + name, "Uniforms/" + n, "SubMenus/...").
// Content code registers them at start-up; game code loads them by path. A missing path
// or a resource of another type yields nullptr and one log line per path, so the caller
// skips the step that needed it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace tl {

class Resources {
public:
    template <typename T>
    static void Register(std::string path, std::shared_ptr<T> resource) {
        RegisterErased(std::move(path), std::type_index(typeid(T)), std::move(resource));
    }

    // Made by `make` on the first Load or Find, then kept: procedural pictures that a run
    // may never show (headless runs show none) cost nothing until something asks.
    template <typename T>
    static void RegisterLazy(std::string path, std::function<std::shared_ptr<T>()> make) {
        RegisterLazyErased(std::move(path), std::type_index(typeid(T)),
                           [make = std::move(make)]() -> std::shared_ptr<void> { return make(); });
    }

    // As RegisterLazy, and also made ahead on a worker thread once MakeAheadInBackground
    // runs (a window run, while the window and GL come up), so the first screens find
    // their pictures made. A load before the worker got there makes it on the spot; one
    // while the worker is making it waits for that. `make` must be safe on another thread.
    template <typename T>
    static void RegisterAhead(std::string path, std::function<std::shared_ptr<T>()> make) {
        RegisterAheadErased(std::move(path), std::type_index(typeid(T)),
                            [make = std::move(make)]() -> std::shared_ptr<void> { return make(); });
    }
    // Work for the same worker, in the same queue, that leaves its results elsewhere (the
    // game thread finds them there, or does the work itself if they are not there yet).
    static void WorkAhead(std::function<void()> job);
    // Starts the one worker that makes every RegisterAhead resource not loaded yet, in the
    // order they were registered. At exit, or on Clear, it stops after the one in hand.
    // What a `make` reads must exist before its RegisterAhead (not built on first use).
    static void MakeAheadInBackground();

    // nullptr (and one log line for this path) when missing or of another type.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(path, std::type_index(typeid(T)), true));
    }

    // Same as Load, but silent: for optional assets that are often absent.
    template <typename T>
    static std::shared_ptr<T> Find(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(path, std::type_index(typeid(T)), false));
    }

    static bool Exists(std::string_view path);
    static void Unregister(std::string_view path);
    static void Clear();  // tests

private:
    static void RegisterErased(std::string path, std::type_index type, std::shared_ptr<void> r);
    static void RegisterLazyErased(std::string path, std::type_index type,
                                   std::function<std::shared_ptr<void>()> make);
    static void RegisterAheadErased(std::string path, std::type_index type,
                                    std::function<std::shared_ptr<void>()> make);
    static std::shared_ptr<void> LoadErased(std::string_view path, std::type_index type,
                                            bool logMissing);
};

}  // namespace tl
