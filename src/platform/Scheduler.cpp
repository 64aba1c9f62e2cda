// Scheduler: timed continuations in game time and real time.
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/Time.h"

namespace tl {

// Continuations wait in entries_ until RunDue moves the due ones into running_ and calls them in
// order. Cancelling only marks entries in both lists, and a later RunDue drops the marked ones.
// The two lists are separate because a continuation may itself schedule or cancel while the batch
// is being walked.
uint64_t Scheduler::Schedule(const Object* owner, double delaySeconds, TimeBase base,
                             std::function<void()> fn) {
    const double now = base == TimeBase::Game ? Time::clock().time : Time::clock().realtime;
    Entry e{nextId_++, now + std::max(0.0, delaySeconds), base, owner,
            owner ? owner->LifeToken() : std::weak_ptr<const char>(), std::move(fn)};
    entries_.push_back(std::move(e));
    return entries_.back().id;
}

void Scheduler::Cancel(uint64_t id) {
    for (Entry& e : entries_) {
        if (e.id == id) e.cancelled = true;
    }
    // A continuation can cancel another one later in its own batch. Erasing here would shift the
    // elements RunDue is walking.
    for (Entry& e : running_) {
        if (e.id == id) e.cancelled = true;
    }
}

void Scheduler::CancelOwnedBy(const Object* owner) {
    // Null would otherwise match every unowned entry.
    if (!owner) return;
    for (Entry& e : entries_) {
        if (e.owner == owner) e.cancelled = true;
    }
    for (Entry& e : running_) {
        if (e.owner == owner) e.cancelled = true;
    }
}

void Scheduler::RunDue(double gameTime, double realTime) {
    if (entries_.empty() || !running_.empty()) return;  // no re-entry from a continuation
    auto isDue = [&](const Entry& e) {
        // An unowned entry has an empty weak_ptr, which also reads as expired, so the owner is
        // tested first.
        if (e.cancelled || (e.owner && e.ownerLife.expired())) return true;  // swept out
        return e.due <= (e.base == TimeBase::Game ? gameTime : realTime);
    };
    // What continuations schedule lands in entries_ and waits for the next call.
    auto firstDue = std::stable_partition(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return !isDue(e); });
    if (firstDue == entries_.end()) return;
    running_.assign(std::make_move_iterator(firstDue), std::make_move_iterator(entries_.end()));
    entries_.erase(firstDue, entries_.end());
    std::stable_sort(running_.begin(), running_.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.id < b.id;
    });
    for (size_t i = 0; i < running_.size(); ++i) {
        Entry& e = running_[i];
        // Checked again because an earlier continuation in this batch may have cancelled this one
        // or destroyed its owner.
        if (e.cancelled || (e.owner && e.ownerLife.expired())) continue;
        // The local keeps the callable alive if it calls Clear, which empties running_ and so ends
        // the loop.
        auto fn = std::move(e.fn);
        fn();
    }
    running_.clear();
}

void Scheduler::Clear() {
    entries_.clear();
    running_.clear();
}

// Leaves out running_, so a continuation that asks does not count the rest of its batch.
size_t Scheduler::pendingCount() const {
    size_t n = 0;
    for (const Entry& e : entries_) {
        if (!e.cancelled && !(e.owner && e.ownerLife.expired())) ++n;
    }
    return n;
}

}  // namespace tl
