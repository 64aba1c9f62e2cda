// Log: one-line console messages. Log lines carry no behaviour; they tell a developer
// (or a player reading a terminal) what the game skipped or fell back on.
#pragma once

#include <string>
#include <string_view>

namespace tl {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    // Logs `message` only the first time `key` is seen in this run: for failures that
    // would otherwise repeat every frame (a missing tag looked up in Update, say).
    static void WarningOnce(std::string_view key, std::string_view message);

    // Messages below this level are dropped. Default Info; TOUCHLINE_LOG=debug|warning|error.
    static void SetLevel(LogLevel level);
    static LogLevel Level();

    // Tests capture the log to check that a failure says so exactly once.
    static void StartCapture();
    static std::string StopCapture();
    static int CountOf(std::string_view needle);  // occurrences in the current capture

    static void ForgetOnceKeys();  // lets WarningOnce speak again (new test, new run)
};

}  // namespace tl
