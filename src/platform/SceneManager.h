// SceneManager: scenes registered by name and build index, loaded at the start of the
// next frame. A load destroys every object of the old scene except persistent ones, sets
// the time scale back to 1 and builds the new scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

class SceneManager {
public:
    using Builder = std::function<void()>;  // creates the scene's objects

    // Registers (or replaces) a scene. Build indices are unique; -1 asks for the next free one
    // (a scene replaced with -1 keeps its own).
    static void Register(std::string name, Builder build, int buildIndex = -1);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredNames();  // in build-index order
    static void ClearRegistry();  // tests

    // Requests a load for the start of the next frame. An unknown scene logs one line and
    // leaves the current scene running. A later request in the same frame wins.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);

    static const std::string& GetActiveSceneName();
    static int GetActiveSceneBuildIndex();
    // The registered scene that comes next in build order after the active one, or -1.
    static int NextBuildIndex();
    static bool IsLoadPending();
    // Scenes loaded so far this run: tells whether the scene changed in between.
    static uint64_t LoadCount();

private:
    friend class Runtime;
    struct Pending {
        std::string name;
        int buildIndex = -1;
        Builder build;
    };
    static bool TakePending(Pending& out);
    static void SetActive(const std::string& name, int buildIndex);
    static void CancelPending();
};

}  // namespace tl
