// UiEvent: a list of handlers that a widget calls when something happens to it (a button's
// press, release and click, a slider's new value). Handlers run in the order added. One
// added while the event runs waits for the next time; one removed while it runs is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tl {

template <typename... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for RemoveListener. An empty handler is not added (id 0).
    uint64_t AddListener(Handler handler) {
        if (!handler) return 0;
        handlers_.push_back({++nextId_, std::move(handler)});
        return nextId_;
    }
    void RemoveListener(uint64_t id) {
        for (size_t i = 0; i < handlers_.size(); ++i) {
            if (handlers_[i].id == id) {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    void RemoveAllListeners() { handlers_.clear(); }
    size_t listenerCount() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        // A handler may add or remove handlers (even destroy the widget at the end of the
        // frame); walk a copy of the ids and look each one up again before calling it.
        std::vector<uint64_t> ids;
        ids.reserve(handlers_.size());
        for (const Entry& e : handlers_) ids.push_back(e.id);
        for (uint64_t id : ids) {
            for (const Entry& e : handlers_) {
                if (e.id != id) continue;
                Handler h = e.fn;  // the handler may remove itself while it runs
                h(args...);
                break;
            }
        }
    }

private:
    struct Entry {
        uint64_t id;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    uint64_t nextId_ = 0;
};

}  // namespace tl
