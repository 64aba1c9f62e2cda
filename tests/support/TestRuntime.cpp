// TestRuntime: shared set-up of the scenario tests.
#include "support/TestRuntime.h"

#include <cstdlib>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace tl::test {

// Gives each test runtime its own settings store through the global Prefs and steps it in fixed
// frames; temporary folders are handled separately. Keep one TestRuntime alive at a time, because
// the destructor clears Prefs whichever store is installed.
TestRuntime::TestRuntime(uint64_t seed) : store_(std::make_unique<SettingsStore>()), runtime_(seed) {
    Prefs::Install(store_.get());
    Log::ForgetOnceKeys();
}

TestRuntime::~TestRuntime() { Prefs::Install(nullptr); }

void TestRuntime::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) runtime_.RunFrame(dt);
}

void TestRuntime::Seconds(float seconds, float dt) {
    // Adding 0.5 rounds to the nearest frame, so 0.5 s gives 30 even if the division lands at
    // 29.999.
    const int n = static_cast<int>(seconds / dt + 0.5f);
    Frames(n, dt);
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "touchline-XXXXXX").string();
    // mkdtemp fills in the X's in place; on failure path_ stays empty and the destructor does
    // nothing.
    if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    // Tests make folders read-only on purpose: give them back before removing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec)) {
            // Must come before the increment, which opens this folder to descend into it.
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
    }
    fs::remove_all(path_, ec);
}

}  // namespace tl::test
