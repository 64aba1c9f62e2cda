// GPU-copy bookkeeping without a GPU: one copy per piece of data however many renderers
// share it, freed once the data dies, and never handed to new data at a reused address.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GpuCache.h"
#include "platform/MeshData.h"

namespace {

using tl::GpuCache;
using tl::MeshData;

struct FakeGpu {
    int id = 0;
    size_t vertices = 0;
};

struct Device {
    int next = 1;
    std::vector<int> freed;
    auto upload() {
        return [this](const MeshData& m) { return FakeGpu{next++, m.positions.size()}; };
    }
    auto release() {
        return [this](FakeGpu& g) { freed.push_back(g.id); };
    }
};

std::shared_ptr<const MeshData> Mesh(size_t vertices) {
    auto m = std::make_shared<MeshData>();
    m->positions.resize(vertices);
    return m;
}

TEST(GpuCache, SharedDataIsUploadedOnceAndFreedWhenItDies) {
    GpuCache<MeshData, FakeGpu> cache;
    Device gpu;
    auto a = Mesh(3);
    auto b = Mesh(6);
    const int idA = cache.Get(a, gpu.upload(), gpu.release()).id;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cache.Get(a, gpu.upload(), gpu.release()).id, idA);
    auto alsoA = a;  // a second owner, as a second renderer holds it
    EXPECT_EQ(cache.Get(alsoA, gpu.upload(), gpu.release()).id, idA);
    EXPECT_EQ(cache.Get(b, gpu.upload(), gpu.release()).vertices, 6u);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.uploads(), 2u);

    // Still held by alsoA: nothing goes.
    a.reset();
    EXPECT_EQ(cache.Sweep(gpu.release()), 0u);
    EXPECT_NE(cache.Find(alsoA), nullptr);
    alsoA.reset();
    EXPECT_EQ(cache.Sweep(gpu.release()), 1u);
    EXPECT_EQ(gpu.freed, std::vector<int>{idA});
    EXPECT_EQ(cache.size(), 1u);

    cache.Clear(gpu.release());
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(gpu.freed.size(), 2u);
    EXPECT_EQ(cache.freed(), 2u);
}

TEST(GpuCache, NewDataAtADeadAddressGetsItsOwnCopy) {
    // Aliasing pointers give two owners of one address, as the allocator gives new data the
    // memory of data that died before the cache was swept.
    MeshData storage;
    storage.positions.resize(4);
    GpuCache<MeshData, FakeGpu> cache;
    Device gpu;
    auto first = std::shared_ptr<const MeshData>(std::make_shared<int>(1), &storage);
    const int oldId = cache.Get(first, gpu.upload(), gpu.release()).id;
    first.reset();
    auto second = std::shared_ptr<const MeshData>(std::make_shared<int>(2), &storage);
    EXPECT_EQ(cache.Find(second), nullptr);
    const int newId = cache.Get(second, gpu.upload(), gpu.release()).id;
    EXPECT_NE(newId, oldId);
    EXPECT_EQ(gpu.freed, std::vector<int>{oldId});
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.Sweep(gpu.release()), 0u);  // the new owner is alive

    // Both alive at once at one address (a view into shared storage): still distinct.
    auto third = std::shared_ptr<const MeshData>(std::make_shared<int>(3), &storage);
    EXPECT_NE(cache.Get(third, gpu.upload(), gpu.release()).id, newId);
}

}  // namespace
