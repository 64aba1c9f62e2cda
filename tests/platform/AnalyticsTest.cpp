// Analytics: events kept as JSON lines in the data folder, turned off by the setting,
// rotated at the size limit, and never a failure for the game when the folder is broken.
#include "platform/Analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;

namespace tl {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own temporary
// folder; the preferences are static state shared between tests and are therefore cleared on both
// sides.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::DeleteAll();
        ASSERT_TRUE(DataDir::Use(dir_.path() / "data"));
    }
    void TearDown() override {
        // Runs before dir_ is destroyed, so the data folder setting is let go while the folder
        // still exists.
        DataDir::Use({});
        Prefs::DeleteAll();
    }
    // A missing file gives an empty list, while a line that isn't valid JSON makes parse throw,
    // which fails the test.
    std::vector<nlohmann::json> Lines(const char* name = Analytics::kFileName) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir_.path() / "data" / name);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    test::TempDir dir_;
};

TEST_F(AnalyticsTest, EventsAreJsonLinesWithTimeNameAndParameters) {
    Analytics::Event("Shirt", {{"ShirtNumber_", "12"}});
    // The quote and newline must be escaped on disk: a raw newline would split this event over two
    // lines and break Lines().
    Analytics::Event("My Team", {{"MyTeamName_", "Newzealand \"NZ\"\n"}});
    Analytics::Event("DailyBonus");
    // These two bytes are not valid UTF-8; the event must still leave one parseable line, whatever
    // its text becomes.
    Analytics::Event("Bad bytes", {{"name", std::string("\xff\xfe", 2)}});
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "Shirt");
    EXPECT_EQ(lines[0]["params"]["ShirtNumber_"], "12");
    EXPECT_EQ(lines[1]["params"]["MyTeamName_"], "Newzealand \"NZ\"\n");
    EXPECT_TRUE(lines[2]["params"].empty());
    const std::string time = lines[0]["time"];
    EXPECT_EQ(time.size(), 20u);  // 2027-01-04T08:47:50Z
    EXPECT_EQ(time.back(), 'Z');
}

TEST_F(AnalyticsTest, TheSettingTurnsItOffAtOnce) {
    EXPECT_TRUE(Analytics::Enabled());  // on unless turned off
    Analytics::SetEnabled(false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt(Analytics::kEnabledKey, -1), 0);
    Analytics::Event("QuickMatches", {{"event", "Started"}});
    EXPECT_FALSE(fs::exists(Analytics::File()));
    Analytics::SetEnabled(true);
    Analytics::Event("QuickMatches", {{"event", "Started"}});
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AnalyticsTest, PastTheLimitTheFileMovesAsideAndOnlyOneOldFileIsKept) {
    const std::string filler(4000, 'x');
    // The division rounds down, so the extra one makes the filler alone exceed the limit: 10000 /
    // 4000 would give 2 + 1 = 3 events, 12000 bytes.
    const int perFile = static_cast<int>(Analytics::kMaxBytes / filler.size()) + 1;
    for (int i = 0; i < 3 * perFile; ++i) Analytics::Event("Filler", {{"x", filler}});
    // Leaves room for one event past the limit, with 200 bytes for the JSON around its filler.
    EXPECT_LE(fs::file_size(Analytics::File()), Analytics::kMaxBytes + filler.size() + 200);
    EXPECT_FALSE(Lines(Analytics::kOldFileName).empty());
    int files = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_.path() / "data")) {
        // rfind from position 0 can only match at the start, so this is a prefix test.
        if (e.path().filename().string().rfind("analytics", 0) == 0) ++files;
    }
    EXPECT_EQ(files, 2);
}

TEST_F(AnalyticsTest, AFolderThatCannotBeWrittenCostsOneLogLine) {
    fs::create_directories(Analytics::File());  // a folder where the file should be
    // Otherwise a once-only message already logged by an earlier test could stay silent here.
    Log::ForgetOnceKeys();
    Log::StartCapture();
    for (int i = 0; i < 5; ++i) Analytics::Event("QuickMatches", {{"event", "Started"}});
    EXPECT_EQ(Log::CountOf("analytics: cannot write"), 1);
    Log::StopCapture();
}

TEST_F(AnalyticsTest, WithoutADataFolderNothingIsWritten) {
    DataDir::Use({});
    EXPECT_TRUE(Analytics::File().empty());
    Analytics::Event("QuickMatches", {{"event", "Started"}});  // dropped, no crash
    // Spells out the path from dir_, since File() is empty by now.
    EXPECT_FALSE(fs::exists(dir_.path() / "data" / Analytics::kFileName));
}

}  // namespace
}  // namespace tl
