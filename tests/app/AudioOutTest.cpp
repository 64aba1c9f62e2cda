// What a run sounds like, measured in the 16-bit WAV that --audio-out writes: a start-up
// through the splash into the menus has music with no silent gap once it starts, and
// nothing at all with sound off; a match has its crowd the whole way and a whistle at the
// kick-off. --write-sounds writes every sound of the game for listening to.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Sounds.h"
#include "economy/GameConstants.h"
#include "platform/DataDir.h"
#include "platform/SettingsStore.h"
#include "support/RunProcess.h"
#include "support/TestRuntime.h"

namespace {

using tl::test::ProcessResult;

ProcessResult RunTouchline(const std::string& args) {
    return tl::test::RunShell(std::string(TOUCHLINE_BINARY) + " " + args);
}

struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;  // interleaved
    long frames() const { return channels ? static_cast<long>(samples.size()) / channels : 0; }
};

uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                                 static_cast<uint8_t>(b[at + 1]) << 8);
}

// The canonical 44-byte header and its samples; nullopt for anything else.
std::optional<Wav> ReadWav(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = tl::ReadWholeFile(file, 256u << 20);
    if (!bytes || bytes->size() < 44) return std::nullopt;
    const std::string& b = *bytes;
    if (b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0 ||
        b.compare(12, 4, "fmt ") != 0 || b.compare(36, 4, "data") != 0 || Le16(b, 20) != 1) {
        return std::nullopt;
    }
    Wav w;
    w.channels = Le16(b, 22);
    w.rate = static_cast<int>(Le32(b, 24));
    w.bits = Le16(b, 34);
    const uint32_t data = Le32(b, 40);
    if (Le32(b, 4) != 36 + data || 44 + static_cast<size_t>(data) != b.size()) return std::nullopt;
    w.samples.resize(data / 2);
    std::memcpy(w.samples.data(), b.data() + 44, w.samples.size() * 2);
    return w;
}

// RMS (full scale 1) of each stretch of `seconds`, over both channels.
std::vector<double> WindowRms(const Wav& w, double seconds) {
    const size_t n = static_cast<size_t>(seconds * w.rate) * static_cast<size_t>(w.channels);
    std::vector<double> out;
    for (size_t i = 0; i + n <= w.samples.size(); i += n) {
        double sum = 0.0;
        for (size_t k = i; k < i + n; ++k) sum += static_cast<double>(w.samples[k]) * w.samples[k];
        out.push_back(std::sqrt(sum / static_cast<double>(n)) / 32767.0);
    }
    return out;
}

void StoreSound(const std::filesystem::path& data, bool on) {
    std::filesystem::create_directories(data);
    tl::SettingsStore store(data / "settings.db");
    store.SetInt(tl::GameConstants::kSoundEnabledKey, on ? 1 : 0);
    store.Flush();
}

constexpr int kFrames = 600;                  // 10 s at the headless frame time
constexpr long kFramesOfSound = 600L * 800;  // 48 kHz for 10 s
constexpr double kGapWindow = 0.05;           // s: a gap this long would be heard
constexpr double kAudible = 0.01;             // RMS: well above silence, well below the music

TEST(AudioOut, AStartUpIntoTheMenusHasMusicWithoutAGapAndSoundOffIsSilence) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        tl::test::TempDir dir;
        StoreSound(dir.path() / "data", on);
        const auto file = dir.path() / "start.wav";
        const ProcessResult r =
            RunTouchline("--headless --seed 5 --frames " + std::to_string(kFrames) +
                         " --data-dir '" + (dir.path() / "data").string() + "' --audio-out '" +
                         file.string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::optional<Wav> wav = ReadWav(file);
        ASSERT_TRUE(wav.has_value());
        EXPECT_EQ(wav->channels, 2);
        EXPECT_EQ(wav->rate, 48000);
        EXPECT_EQ(wav->bits, 16);
        EXPECT_EQ(wav->frames(), kFramesOfSound);
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
        if (!on) {
            EXPECT_TRUE(std::all_of(wav->samples.begin(), wav->samples.end(),
                                    [](int16_t s) { return s == 0; }));
            continue;
        }
        // The music starts with the run, under the splash, and carries on through the
        // scene changes into the menus without a gap.
        const std::vector<double> rms = WindowRms(*wav, kGapWindow);
        const auto first = std::find_if(rms.begin(), rms.end(), [](double v) { return v > kAudible; });
        ASSERT_NE(first, rms.end());
        EXPECT_LT(first - rms.begin(), 4) << "the music starts late";
        for (auto it = first; it != rms.end(); ++it) {
            EXPECT_GT(*it, kAudible) << "silent at " << (it - rms.begin()) * kGapWindow << " s";
        }
        // Balanced: loud enough to hear, nowhere near clipping.
        EXPECT_LT(*std::max_element(rms.begin(), rms.end()), 0.4);
        const auto peak = std::max_element(wav->samples.begin(), wav->samples.end(),
                                           [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
        EXPECT_LT(std::abs(*peak), 32000);
    }
}

TEST(AudioOut, AMatchHasItsCrowdThroughoutAndAWhistleAtTheKickOff) {
    tl::test::TempDir dir;
    const auto file = dir.path() / "match.wav";
    const ProcessResult r = RunTouchline("--headless --seed 3 --scene Football_Match --frames 300 "
                                         "--data-dir '" + (dir.path() / "data").string() +
                                         "' --audio-out '" + file.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::optional<Wav> wav = ReadWav(file);
    ASSERT_TRUE(wav.has_value());
    const std::vector<double> rms = WindowRms(*wav, 0.1);
    ASSERT_GE(rms.size(), 40u);
    for (size_t i = 0; i < rms.size(); ++i) EXPECT_GT(rms[i], 2 * kAudible) << i * 0.1 << " s";
    // The whistle stands out of the crowd as the match kicks off.
    std::vector<double> sorted(rms.begin() + 5, rms.end());
    std::sort(sorted.begin(), sorted.end());
    const double crowd = sorted[sorted.size() / 2];
    const double kickOff = *std::max_element(rms.begin(), rms.begin() + 4);
    EXPECT_GT(kickOff, 1.3 * crowd) << "kick-off " << kickOff << ", crowd " << crowd;
}

// An output that cannot be made, or not finished, is a failed run, not a silent success.
TEST(AudioOut, AnOutputThatCannotBeWrittenFailsTheRun) {
    for (const char* blocked : {"out.wav.part", "out.wav"}) {
        SCOPED_TRACE(blocked);
        tl::test::TempDir dir;
        // A folder where the file (or its temporary) should go: nothing can be written there.
        std::filesystem::create_directories(dir.path() / blocked / "inside");
        const ProcessResult r = RunTouchline("--headless --frames 10 --data-dir '" +
                                             (dir.path() / "data").string() + "' --audio-out '" +
                                             (dir.path() / "out.wav").string() + "'");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("--audio-out"), std::string::npos) << r.output;
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / blocked / "inside"));
    }
}

TEST(AudioOut, WriteSoundsWritesEverySoundAsAWav) {
    tl::test::TempDir dir;
    const auto folder = dir.path() / "sounds";
    const ProcessResult r = RunTouchline("--write-sounds '" + folder.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (std::string_view path : tl::Sounds::All()) {
        const std::string name(path.substr(path.find('/') + 1));
        SCOPED_TRACE(name);
        const std::optional<Wav> wav = ReadWav(folder / (name + ".wav"));
        ASSERT_TRUE(wav.has_value());
        EXPECT_EQ(wav->channels, 1);
        EXPECT_GT(wav->frames(), 1000);
    }
    // A folder that cannot be made: said, and a failure.
    const auto blocker = dir.path() / "file";
    ASSERT_TRUE(tl::WriteFileAtomic(blocker, "x", nullptr));
    const ProcessResult bad = RunTouchline("--write-sounds '" + (blocker / "sounds").string() + "'");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("--write-sounds"), std::string::npos) << bad.output;
}

}  // namespace
