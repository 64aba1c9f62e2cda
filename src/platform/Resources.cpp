// Resources: the registry of assets by path.
#include "platform/Resources.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/Log.h"

namespace tl {
namespace {

// Maps each path to one shared, type-erased asset, stored either ready-made or as a function that
// builds it on first load. Registering a path again replaces its entry, and loads hand out shared
// ownership, so an asset already handed out outlives its removal here.
struct Entry {
    std::type_index type;
    std::shared_ptr<void> resource;
    std::function<std::shared_ptr<void>()> make;  // lazy: run on first load, then dropped
};

struct Registry {
    std::unordered_map<std::string, Entry> entries;
    std::unordered_set<std::string> reported;  // one log line per missing path
};

// Built on the first call, so static initialisers elsewhere can already register.
Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

void Resources::RegisterErased(std::string path, std::type_index type, std::shared_ptr<void> r) {
    // Lets the path be logged again if it later fails; must precede the move of path below.
    R().reported.erase(path);
    R().entries.insert_or_assign(std::move(path), Entry{type, std::move(r), {}});
}

void Resources::RegisterLazyErased(std::string path, std::type_index type,
                                   std::function<std::shared_ptr<void>()> make) {
    R().reported.erase(path);
    R().entries.insert_or_assign(std::move(path), Entry{type, nullptr, std::move(make)});
}

std::shared_ptr<void> Resources::LoadErased(std::string_view path, std::type_index type,
                                            bool logMissing) {
    Registry& reg = R();
    auto it = reg.entries.find(std::string(path));
    const char* problem = nullptr;
    if (it == reg.entries.end()) {
        problem = "missing";
    } else if (it->second.type != type) {
        // The type must match exactly, as a base class does not count: shared_ptr<void> cannot
        // check a cast.
        problem = "of another kind";
    }
    if (!problem) {
        Entry& e = it->second;
        if (e.make) {
            // Emptied before the call, so a make that loads its own path gets null instead of
            // recursing. A null result is kept too: later loads return it without a retry or a log
            // line.
            auto make = std::move(e.make);
            e.make = nullptr;
            e.resource = make();
        }
        return e.resource;
    }
    if (logMissing && reg.reported.emplace(path).second) {
        Log::Warning(std::string("resource '") + std::string(path) + "' is " + problem +
                     "; skipping what needed it");
    }
    return nullptr;
}

bool Resources::Exists(std::string_view path) {
    return R().entries.count(std::string(path)) != 0;
}

void Resources::Unregister(std::string_view path) { R().entries.erase(std::string(path)); }

void Resources::Clear() {
    R().entries.clear();
    R().reported.clear();
}

}  // namespace tl
