// SceneManager: the scene registry and the pending load request.
#include "platform/SceneManager.h"

#include <map>
#include <optional>

#include "platform/Log.h"

namespace tl {
namespace {

// Keeps one process-wide table of scene builders by name, at most one requested load, and a record
// of the active scene. LoadScene only stores a name; TakePending later resolves it to a copy of
// the entry, and SetActive separately records which scene is active. A request alone therefore
// changes neither the active scene nor the load count.
struct SceneEntry {
    int buildIndex;
    SceneManager::Builder build;
};

struct SceneState {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, SceneEntry, std::less<>> scenes;
    // Holds the name, not the entry, so a scene registered again before the load is built with its
    // newer builder.
    std::optional<std::string> pending;
    std::string activeName;
    int activeIndex = -1;
    uint64_t loads = 0;  // scenes made active so far
};

SceneState& S() {
    static SceneState s;
    return s;
}

}  // namespace

void SceneManager::Register(std::string name, Builder build, int buildIndex) {
    SceneState& s = S();
    // A scene registered again keeps its place in the build order unless told otherwise.
    if (auto it = s.scenes.find(name); buildIndex < 0 && it != s.scenes.end()) {
        buildIndex = it->second.buildIndex;
    }
    if (buildIndex < 0) {
        // One past the highest index in use, so gaps stay unfilled: 0, 1 and 5 give 6, and an
        // empty registry gives 0.
        buildIndex = 0;
        for (const auto& [n, e] : s.scenes) {
            if (n != name && e.buildIndex >= buildIndex) buildIndex = e.buildIndex + 1;
        }
    }
    // Checked before the insert, so a refused call leaves an earlier entry of the same name
    // untouched.
    for (const auto& [n, e] : s.scenes) {
        if (n != name && e.buildIndex == buildIndex) {
            Log::Warning("scene '" + name + "' asks for build index " +
                         std::to_string(buildIndex) + " which '" + n + "' holds; not registered");
            return;
        }
    }
    s.scenes.insert_or_assign(std::move(name), SceneEntry{buildIndex, std::move(build)});
}

bool SceneManager::IsRegistered(std::string_view name) {
    return S().scenes.find(name) != S().scenes.end();
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::map<int, std::string> byIndex;
    for (const auto& [n, e] : S().scenes) byIndex.emplace(e.buildIndex, n);
    std::vector<std::string> out;
    for (auto& [i, n] : byIndex) out.push_back(n);
    return out;
}

// The load count is kept, so comparisons of LoadCount across a clear still hold.
void SceneManager::ClearRegistry() {
    S().scenes.clear();
    S().pending.reset();
    S().activeName.clear();
    S().activeIndex = -1;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Warning("scene '" + std::string(name) + "' is not in this build; staying in '" +
                     S().activeName + "'");
        return;
    }
    S().pending = std::string(name);
}

void SceneManager::LoadScene(int buildIndex) {
    for (const auto& [n, e] : S().scenes) {
        if (e.buildIndex == buildIndex) {
            S().pending = n;
            return;
        }
    }
    Log::Warning("no scene has build index " + std::to_string(buildIndex));
}

const std::string& SceneManager::GetActiveSceneName() { return S().activeName; }
int SceneManager::GetActiveSceneBuildIndex() { return S().activeIndex; }
int SceneManager::NextBuildIndex() {
    // Smallest index above the active one: with 0, 2 and 5 registered, active 2 gives 5, and no
    // active scene (-1) gives 0.
    int next = -1;
    for (const auto& [n, e] : S().scenes) {
        if (e.buildIndex > S().activeIndex && (next < 0 || e.buildIndex < next)) next = e.buildIndex;
    }
    return next;
}

bool SceneManager::IsLoadPending() { return S().pending.has_value(); }

bool SceneManager::TakePending(Pending& out) {
    SceneState& s = S();
    if (!s.pending) return false;
    auto it = s.scenes.find(*s.pending);
    // Cleared before the result is checked, so a request that cannot be met is dropped, not
    // retried.
    s.pending.reset();
    if (it == s.scenes.end()) return false;  // unregistered since the request
    out.name = it->first;
    out.buildIndex = it->second.buildIndex;
    // A copy, so the builder stays valid even if the registry changes while it runs.
    out.build = it->second.build;
    return true;
}

void SceneManager::SetActive(const std::string& name, int buildIndex) {
    S().activeName = name;
    S().activeIndex = buildIndex;
    // Counts a reload of the same scene too, which the name and index alone would not show.
    ++S().loads;
}

uint64_t SceneManager::LoadCount() { return S().loads; }

void SceneManager::CancelPending() { S().pending.reset(); }

}  // namespace tl
