/*
 * Stores each event as one line of JSON at the end of a local file. Event checks the setting and
 * the path first, builds the whole line in memory, rotates a full file and only then opens it to
 * append. No stream stays open between calls.
 */
#include "platform/Analytics.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace tl {

namespace {

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void Rotate(const std::filesystem::path& file) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    // An error here usually means no file exists yet, so there is nothing to move. The size is
    // tested before the append: at 1,048,575 bytes one more line still goes in, at 1,048,576 the
    // file moves first.
    if (ec || size < Analytics::kMaxBytes) return;
    std::filesystem::rename(file, file.parent_path() / Analytics::kOldFileName, ec);
    if (ec) std::filesystem::remove(file, ec);  // never grow without bound
}

}  // namespace

std::filesystem::path Analytics::File() {
    if (DataDir::Path().empty()) return {};
    return DataDir::File(kFileName);
}

bool Analytics::Enabled() {
    return Prefs::GetInt(kEnabledKey, 1) != 0;
}

void Analytics::SetEnabled(bool on) {
    Prefs::SetInt(kEnabledKey, on ? 1 : 0);
    Prefs::Flush();
}

void Analytics::Event(std::string_view name, const Params& params) {
    Log::Debug("analytics: " + std::string(name));
    if (!Enabled()) return;
    const std::filesystem::path file = File();
    if (file.empty()) return;
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["event"] = std::string(name);
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // A key given twice keeps its first position but takes the last value.
    for (const auto& [key, value] : params) p[key] = value;
    line["params"] = std::move(p);
    // Names come from the game, values may hold team names from the store: whatever the
    // bytes, the line stays one valid JSON line.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // Must come before the open, or the stream would follow the renamed file.
    Rotate(file);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        Log::WarningOnce("analytics-write",
                         "analytics: cannot write " + file.string() + "; events are not kept");
    }
}

}  // namespace tl
