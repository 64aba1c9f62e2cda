// Resources: lazy entries made once on first load; entries made ahead on the worker, where
// whoever comes first makes the entry and everyone else gets that one; the game's own
// pictures made ahead the same as made on the spot.
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentLibrary.h"
#include "content/UiSprites.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"

namespace tl {
namespace {

struct Made {
    int value;
    std::thread::id by;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::Clear(); }
    void TearDown() override { Resources::Clear(); }
};

TEST_F(ResourcesTest, LazyAndAheadEntriesAreMadeOnceByWhoeverComesFirst) {
    std::atomic<int> calls[4] = {0, 0, 0, 0};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> started;
    // Entry 0 holds the worker until the test lets it go, so the order is known.
    Resources::RegisterAhead<Made>("ahead/0", [&, released] {
        ++calls[0];
        started.set_value();
        released.wait();
        return std::make_shared<Made>(Made{0, std::this_thread::get_id()});
    });
    for (int i = 1; i < 3; ++i) {
        Resources::RegisterAhead<Made>("ahead/" + std::to_string(i), [&calls, i] {
            ++calls[i];
            return std::make_shared<Made>(Made{i, std::this_thread::get_id()});
        });
    }
    Resources::RegisterLazy<Made>("lazy", [&calls] {
        ++calls[3];
        return std::make_shared<Made>(Made{3, std::this_thread::get_id()});
    });
    // Nothing is made before it is asked for or the worker starts.
    for (const auto& c : calls) EXPECT_EQ(c.load(), 0);

    Resources::MakeAheadInBackground();
    started.get_future().wait();
    const auto here = std::this_thread::get_id();
    // Asked for while the worker is busy elsewhere: made here, and the worker skips it.
    const auto two = Resources::Find<Made>("ahead/2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->value, 2);
    EXPECT_EQ(two->by, here);
    const auto lazy = Resources::Find<Made>("lazy");
    EXPECT_EQ(lazy->by, here);
    release.set_value();
    // Asked for while the worker makes it: waits for the worker's one.
    const auto zero = Resources::Find<Made>("ahead/0");
    ASSERT_NE(zero, nullptr);
    EXPECT_NE(zero->by, here);
    const auto one = Resources::Find<Made>("ahead/1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->value, 1);
    // Kept: the same object every time, each made exactly once.
    EXPECT_EQ(Resources::Find<Made>("ahead/0"), zero);
    EXPECT_EQ(Resources::Find<Made>("ahead/2"), two);
    EXPECT_EQ(Resources::Find<Made>("lazy"), lazy);
    Resources::Clear();  // waits for the worker
    for (const auto& c : calls) EXPECT_EQ(c.load(), 1);

    // Registered after the worker left: made on its first load, as a lazy one.
    Resources::MakeAheadInBackground();
    Resources::RegisterAhead<Made>("late", [] {
        return std::make_shared<Made>(Made{9, std::this_thread::get_id()});
    });
    EXPECT_EQ(Resources::Find<Made>("late")->by, here);
    // Of another type or missing: nothing, however it was registered.
    EXPECT_EQ(Resources::Find<ImageData>("late"), nullptr);
    EXPECT_EQ(Resources::Find<Made>("ahead/7"), nullptr);
}

TEST_F(ResourcesTest, TheMenusPicturesMadeAheadAreTheSpritesThemselves) {
    ContentLibrary::RegisterAll();
    Resources::MakeAheadInBackground();
    // Loads race the worker through the whole list; each sprite is one picture whoever
    // painted it, and a sound one.
    for (const std::string& name : UiSprites::Names()) {
        SCOPED_TRACE(name);
        const auto loaded = Resources::Find<ImageData>("Sprites/" + name);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded, UiSprites::Sprite(name));
        ASSERT_GT(loaded->width, 0);
        EXPECT_EQ(loaded->pixels.size(),
                  static_cast<size_t>(loaded->width) * static_cast<size_t>(loaded->height) * 4);
    }
    for (const char* icon : {"Sprites/icon_shirt", "Sprites/icon_trash", "SoundButton/Btn_ON"}) {
        const auto loaded = Resources::Find<ImageData>(icon);
        ASSERT_NE(loaded, nullptr) << icon;
        EXPECT_EQ(Resources::Find<ImageData>(icon), loaded) << icon;
    }
}

}  // namespace
}  // namespace tl
