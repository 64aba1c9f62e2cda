// Analytics: the game's named events with their parameters, kept on this machine only.
// Each event is one JSON line {"time", "event", "params"} appended to "analytics.jsonl"
// in the data folder; past kMaxBytes the file moves to "analytics.1.jsonl" (the one
// before is dropped) and a new one starts. The "Analytics" setting (1, the default, or
// 0) turns it off. Nothing is ever sent anywhere. Without a data folder (tests, tools)
// events are dropped; a folder that cannot be written costs one log line and nothing else.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tl {

class Analytics {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kOldFileName = "analytics.1.jsonl";
    static constexpr const char* kEnabledKey = "Analytics";
    static constexpr uintmax_t kMaxBytes = 1u << 20;

    static void Event(std::string_view name, const Params& params = {});

    static bool Enabled();
    static void SetEnabled(bool on);  // stored at once

    // Where events go this run ("" when there is no data folder).
    static std::filesystem::path File();
};

}  // namespace tl
