// TestRuntime: a runtime for tests, headless, with a fresh settings store in memory and
// the scene registry cleared; frames are stepped at the headless frame time.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Runtime.h"
#include "platform/SettingsStore.h"

namespace tl::test {

constexpr float kFrame = 1.0f / 60.0f;  // the headless frame time

class TestRuntime {
public:
    explicit TestRuntime(uint64_t seed = 1);
    ~TestRuntime();

    Runtime& runtime() { return runtime_; }
    SettingsStore& store() { return *store_; }

    void Frames(int n, float dt = kFrame);
    // Steps frames until `seconds` of real time have passed.
    void Seconds(float seconds, float dt = kFrame);

private:
    std::unique_ptr<SettingsStore> store_;
    Runtime runtime_;
};

// A fresh empty folder under the test temp dir, removed (whatever its modes) at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace tl::test
