// The graphics options of the executable: `--graphics` and `--frame-stats` are checked
// like every other option, a headless seeded match reports the same under every level, and
// a window run writes its frame figures with Auto resolved from the GL renderer.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/DataDir.h"
#include "support/RunProcess.h"
#include "support/TestRuntime.h"
#include "support/XvfbServer.h"

namespace {

using tl::test::ProcessResult;

// Builds one shell line, so a non-empty env such as LIBGL_ALWAYS_SOFTWARE=1 is set for this one
// process and not for the test itself. The shell also splits args, which is why callers put paths
// in single quotes.
ProcessResult RunTouchline(const std::string& env, const std::string& args) {
    return tl::test::RunShell(env + " " + TOUCHLINE_BINARY + " " + args);
}

// Failure has two forms: nullopt when the file can't be read, and a discarded JSON value when the
// text doesn't parse, since exceptions are turned off. Callers therefore test both the optional
// and is_object().
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
    const std::optional<std::string> text = tl::ReadWholeFile(file, 1 << 20);
    if (!text) return std::nullopt;
    return nlohmann::json::parse(*text, nullptr, false);
}

TEST(GraphicsOptions, BadValuesExitWithCode2AndSayWhy) {
    // In turn: an unknown level, a level left out, and frame statistics asked for in a headless
    // run.
    const std::pair<const char*, const char*> cases[] = {
        {"--headless --graphics ultra", "--graphics"},
        {"--headless --graphics", "--graphics"},
        {"--headless --frame-stats stats.json", "--frame-stats"},
    };
    for (const auto& [args, mentions] : cases) {
        const ProcessResult r = RunTouchline("", args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        // The exit code alone could come from another bad option, so the message must also name
        // the one at fault.
        EXPECT_NE(r.output.find(mentions), std::string::npos) << args << "\n" << r.output;
    }
}

TEST(GraphicsOptions, AHeadlessSeededMatchIsTheSameUnderEveryLevel) {
    tl::test::TempDir dir;
    std::optional<nlohmann::json> first;
    for (const char* level : {"high", "low", "auto"}) {
        // Report and data directory are both per level, so no run starts from what an earlier one
        // stored.
        const auto report = dir.path() / (std::string(level) + ".json");
        const ProcessResult r = RunTouchline(
            "", std::string("--headless --autoplay --seed 13 --graphics ") + level +
                    " --data-dir '" + (dir.path() / level).string() + "' --report '" +
                    report.string() + "'");
        ASSERT_EQ(r.exitCode, 0) << level << "\n" << r.output;
        std::optional<nlohmann::json> j = ReadJson(report);
        ASSERT_TRUE(j && j->is_object()) << level;
        // Elapsed real time differs between runs. It is erased before the report is kept or
        // compared, so neither side has it.
        j->erase("wall_seconds");
        if (!first) {
            first = j;
        } else {
            EXPECT_EQ(*j, *first) << level;
        }
    }
}

TEST(GraphicsOptions, AWindowRunWritesItsFrameFigures) {
    tl::test::XvfbServer& xvfb = tl::test::XvfbServer::Shared();
    if (!xvfb.running()) GTEST_SKIP() << xvfb.error();
    tl::test::TempDir dir;
    // Mesa reads this variable and renders on the CPU, which fixes what auto resolves to whatever
    // GPU the machine has.
    const std::string software = "LIBGL_ALWAYS_SOFTWARE=1";
    for (const char* level : {"low", "auto"}) {
        const auto stats = dir.path() / (std::string(level) + ".json");
        const ProcessResult r =
            RunTouchline(software, std::string("--scene Football_Match --frames 40 --seed 3 ") +
                                       "--graphics " + level + " --data-dir '" +
                                       (dir.path() / "data").string() + "' --frame-stats '" +
                                       stats.string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::optional<nlohmann::json> j = ReadJson(stats);
        ASSERT_TRUE(j && j->is_object()) << r.output;
        for (const char* key : {"frames", "median_ms", "p95_ms", "p99_ms", "max_ms", "draw_calls",
                                "triangles", "preset"}) {
            EXPECT_TRUE(j->contains(key)) << key;
        }
        // "preset" repeats what was asked for, "level" what it resolved to: the auto run reports
        // "auto" and "low".
        EXPECT_EQ((*j)["preset"], level);
        // Auto on a software rasteriser starts on Low (and can only go down from there).
        EXPECT_EQ((*j)["level"], "low");
        // 40 frames are requested, so up to ten may be missing from the count.
        EXPECT_GE((*j)["frames"].get<int>(), 30);
        EXPECT_GT((*j)["draw_calls"].get<int>(), 10);
        EXPECT_GT((*j)["triangles"].get<long>(), 10000);
        EXPECT_LE((*j)["median_ms"].get<double>(), (*j)["p95_ms"].get<double>());
        EXPECT_LE((*j)["p99_ms"].get<double>(), (*j)["max_ms"].get<double>());
    }
}

}  // namespace
