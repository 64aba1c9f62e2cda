// Scheduler: timed continuations. A continuation runs once when its time is due, in game
// time (stops while the time scale is 0) or real time, and is dropped when its owner is
// destroyed. Due continuations run in order of due time, then of scheduling.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tl {

class Object;

enum class TimeBase { Game, Real };

class Scheduler {
public:
    // `owner` may be null: the continuation then lives until it runs (or Clear).
    uint64_t Schedule(const Object* owner, double delaySeconds, TimeBase base,
                      std::function<void()> fn);
    void Cancel(uint64_t id);
    void CancelOwnedBy(const Object* owner);
    // Runs what is due at these clocks; continuations scheduled while running wait for
    // the next call even when their delay is 0.
    void RunDue(double gameTime, double realTime);
    void Clear();
    size_t pendingCount() const;

private:
    struct Entry {
        uint64_t id;
        double due;
        TimeBase base;
        const Object* owner;
        std::weak_ptr<const char> ownerLife;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> running_;  // the batch RunDue is working through
    uint64_t nextId_ = 1;
};

}  // namespace tl
