// Resources: the registry of assets by path.
#include "platform/Resources.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Log.h"

namespace tl {
namespace {

// A resource the worker may make: whoever comes first (the worker or a load) runs `make`,
// and anyone else arriving meanwhile waits for it.
struct AheadJob {
    std::once_flag once;
    std::function<std::shared_ptr<void>()> make;
    std::shared_ptr<void> result;

    const std::shared_ptr<void>& Get() {
        std::call_once(once, [this] {
            result = make();
            make = nullptr;
        });
        return result;
    }
};

struct Entry {
    std::type_index type;
    std::shared_ptr<void> resource;
    std::function<std::shared_ptr<void>()> make;  // lazy: run on first load, then dropped
    std::shared_ptr<AheadJob> ahead;              // or made by whoever is first
};

struct Registry {
    std::unordered_map<std::string, Entry> entries;
    std::unordered_set<std::string> reported;           // one log line per missing path
    std::vector<std::shared_ptr<AheadJob>> aheadOrder;  // not handed to a worker yet
    std::thread worker;
    std::atomic<bool> stop{false};  // the worker leaves the rest to the loads
};

// Built on the first call, so static initialisers elsewhere can already register.
Registry& R() {
    static Registry r;
    return r;
}

// Stops the worker after the job in hand: what it has not made yet is made on first load.
void StopWorker() {
    Registry& reg = R();
    if (!reg.worker.joinable()) return;
    reg.stop = true;
    reg.worker.join();
    reg.stop = false;
}

}  // namespace

void Resources::RegisterErased(std::string path, std::type_index type, std::shared_ptr<void> r) {
    R().reported.erase(path);
    R().entries.insert_or_assign(std::move(path), Entry{type, std::move(r), {}, nullptr});
}

void Resources::RegisterLazyErased(std::string path, std::type_index type,
                                   std::function<std::shared_ptr<void>()> make) {
    R().reported.erase(path);
    R().entries.insert_or_assign(std::move(path), Entry{type, nullptr, std::move(make), nullptr});
}

void Resources::RegisterAheadErased(std::string path, std::type_index type,
                                    std::function<std::shared_ptr<void>()> make) {
    Registry& reg = R();
    reg.reported.erase(path);
    auto job = std::make_shared<AheadJob>();
    job->make = std::move(make);
    reg.aheadOrder.push_back(job);
    reg.entries.insert_or_assign(std::move(path), Entry{type, nullptr, {}, std::move(job)});
}

void Resources::WorkAhead(std::function<void()> job) {
    auto work = std::make_shared<AheadJob>();
    work->make = [job = std::move(job)]() -> std::shared_ptr<void> {
        job();
        return nullptr;
    };
    R().aheadOrder.push_back(std::move(work));
}

void Resources::MakeAheadInBackground() {
    Registry& reg = R();
    if (reg.aheadOrder.empty()) return;
    StopWorker();  // one from before, with its own list
    // At exit the worker stops before anything made so far is taken down (handlers run
    // before the statics built ahead of them): what its jobs read was built at their
    // registration, so before this.
    if (std::atexit(StopWorker) != 0) return;  // then every one is made on first load
    // The worker holds its jobs, so a registry cleared or registered again meanwhile
    // cannot take them away from under it.
    reg.worker = std::thread([&reg, jobs = std::move(reg.aheadOrder)] {
        for (const auto& job : jobs) {
            if (reg.stop) return;
            job->Get();
        }
    });
    reg.aheadOrder.clear();
}

std::shared_ptr<void> Resources::LoadErased(std::string_view path, std::type_index type,
                                            bool logMissing) {
    Registry& reg = R();
    auto it = reg.entries.find(std::string(path));
    const char* problem = nullptr;
    if (it == reg.entries.end()) {
        problem = "missing";
    } else if (it->second.type != type) {
        problem = "of another kind";
    }
    if (!problem) {
        Entry& e = it->second;
        if (e.make) {
            auto make = std::move(e.make);
            e.make = nullptr;
            e.resource = make();
        } else if (e.ahead) {
            e.resource = e.ahead->Get();
            e.ahead = nullptr;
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
    StopWorker();
    R().entries.clear();
    R().reported.clear();
    R().aheadOrder.clear();
}

}  // namespace tl
