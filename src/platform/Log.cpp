// Log: console output with an optional in-memory capture for tests.
#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

namespace tl {
namespace {

// The match is exact and case-sensitive; an unset or unrecognised value, "info" included, gives
// Info.
LogLevel InitialLevel() {
    const char* env = std::getenv("TOUCHLINE_LOG");
    if (!env) return LogLevel::Info;
    if (std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    if (std::strcmp(env, "warning") == 0) return LogLevel::Warning;
    if (std::strcmp(env, "error") == 0) return LogLevel::Error;
    return LogLevel::Info;
}

struct LogState {
    LogLevel level = InitialLevel();
    bool capturing = false;
    std::string capture;
    std::unordered_set<std::string> onceKeys;
};

// Built on the first call, so logging works even during static initialisation. The environment is
// read at that moment; later changes need SetLevel.
LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // Indexed by the enum's value, so the order must follow LogLevel.
    static const char* const kPrefix[] = {"debug", "info", "warning", "error"};
    const char* prefix = kPrefix[static_cast<int>(level)];
    // Capture comes before the level filter: at level Error a warning is still captured, though
    // not printed.
    if (s.capturing) {
        s.capture.append(prefix).append(": ").append(message).append("\n");
    }
    if (level < s.level) return;
    // A string_view need not end in a null, so the length is passed explicitly.
    std::fprintf(stderr, "touchline %s: %.*s\n", prefix, static_cast<int>(message.size()),
                 message.data());
}

}  // namespace

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::WarningOnce(std::string_view key, std::string_view message) {
    // The key is stored even when the level drops the message, so lowering the level later does
    // not bring it back.
    if (State().onceKeys.emplace(key).second) Write(LogLevel::Warning, message);
}

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::Level() { return State().level; }

void Log::StartCapture() {
    State().capturing = true;
    State().capture.clear();
}

std::string Log::StopCapture() {
    State().capturing = false;
    // Moves the text out, so call CountOf before this.
    return std::move(State().capture);
}

int Log::CountOf(std::string_view needle) {
    const std::string& text = State().capture;
    // An empty needle matches without advancing, which would keep the loop below from ending.
    if (needle.empty()) return 0;
    int count = 0;
    // Resumes after the whole match, so overlaps are not counted: "aa" in "aaa" gives 1.
    for (size_t pos = text.find(needle); pos != std::string::npos;
         pos = text.find(needle, pos + needle.size())) {
        ++count;
    }
    return count;
}

void Log::ForgetOnceKeys() { State().onceKeys.clear(); }

}  // namespace tl
