// GpuCache: GPU copies of CPU data (meshes, images), keyed by the data's address and
// watched through weak pointers, so a copy is freed once nothing holds the CPU data.
// The cache does the bookkeeping only; the caller says how to upload and how to free,
// which keeps it free of GL (and testable without a context).
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>

namespace tl {

template <typename Cpu, typename Gpu>
class GpuCache {
public:
    // The GPU copy of `data`, made with `upload(const Cpu&) -> Gpu` on first use. When the
    // address was last used by data that has since died (the allocator reuses memory), the
    // stale copy is freed with `free(Gpu&)` and a new one made.
    template <typename Upload, typename Free>
    Gpu& Get(const std::shared_ptr<const Cpu>& data, Upload&& upload, Free&& free) {
        auto it = entries_.find(data.get());
        if (it != entries_.end()) {
            Entry& e = it->second;
            // Same address, different owner: the old data died and this is new data.
            if (!e.owner.expired() && !OwnerBefore(e.owner, data) && !OwnerBefore(data, e.owner))
                return e.gpu;
            free(e.gpu);
            ++freed_;
            e.owner = data;
            e.gpu = upload(*data);
            ++uploads_;
            return e.gpu;
        }
        Entry& e = entries_.emplace(data.get(), Entry{data, upload(*data)}).first->second;
        ++uploads_;
        return e.gpu;
    }

    // The copy of `data` if one is cached and still belongs to it, else nullptr.
    const Gpu* Find(const std::shared_ptr<const Cpu>& data) const {
        auto it = entries_.find(data.get());
        if (it == entries_.end() || it->second.owner.expired()) return nullptr;
        if (OwnerBefore(it->second.owner, data) || OwnerBefore(data, it->second.owner))
            return nullptr;
        return &it->second.gpu;
    }

    // Frees the copies whose CPU data has died. Returns how many went.
    template <typename Free>
    size_t Sweep(Free&& free) {
        size_t n = 0;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.owner.expired()) {
                free(it->second.gpu);
                it = entries_.erase(it);
                ++n;
            } else {
                ++it;
            }
        }
        freed_ += n;
        return n;
    }

    // Frees everything (the renderer shutting down while its context is still current).
    template <typename Free>
    void Clear(Free&& free) {
        for (auto& [key, e] : entries_) free(e.gpu);
        freed_ += entries_.size();
        entries_.clear();
    }

    // Calls fn(Gpu&) on every copy held (a setting that applies to all of them changed).
    template <typename Fn>
    void ForEach(Fn&& fn) {
        for (auto& [key, e] : entries_) fn(e.gpu);
    }

    size_t size() const { return entries_.size(); }
    size_t uploads() const { return uploads_; }  // copies made so far
    size_t freed() const { return freed_; }      // copies freed so far

private:
    struct Entry {
        std::weak_ptr<const Cpu> owner;
        Gpu gpu;
    };
    template <typename A, typename B>
    static bool OwnerBefore(const A& a, const B& b) {
        return a.owner_before(b);
    }

    std::unordered_map<const Cpu*, Entry> entries_;
    size_t uploads_ = 0;
    size_t freed_ = 0;
};

}  // namespace tl
