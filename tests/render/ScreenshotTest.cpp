// The touchline executable's screenshots on a private Xvfb: --screenshot FILE --after SECONDS
// writes one PNG of the finished frame and exits 0; the picture is the stadium a player
// would see (sky above, pitch below, the block's shadow where the sun puts it); bad
// combinations of options exit 2; a system without OpenGL 3.3 is told so and exits 1.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "platform/Camera.h"
#include "platform/DataDir.h"
#include "platform/RendererCheckScene.h"
#include "support/RunProcess.h"
#include "support/TestRuntime.h"
#include "support/XvfbServer.h"

namespace {

using namespace tl;

using test::ProcessResult;
using test::RunShell;

// The command line of a windowed run on this test process's own Xvfb. What the test
// judges is the game's exit code: the server is not a wrapper around the run.
std::string Windowed(const std::string& env, const std::string& args) {
    return env + " DISPLAY=" + test::XvfbServer::Shared().display() + " " + TOUCHLINE_BINARY + " " +
           args;
}

#define SKIP_WITHOUT_XVFB()                    \
    if (!test::XvfbServer::Shared().running()) \
    GTEST_SKIP() << "needs a display: " << test::XvfbServer::Shared().error()

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    glm::vec3 At(const glm::vec3& viewport) const {
        const int x = std::clamp(static_cast<int>(viewport.x * width), 0, width - 1);
        const int y = std::clamp(static_cast<int>((1.0f - viewport.y) * height), 0, height - 1);
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // Mean over a small square, so a stray blade of grass does not decide.
    float Brightness(const glm::vec3& viewport) const {
        float sum = 0.0f;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const glm::vec3 c =
                    At(viewport + glm::vec3(dx / float(width), dy / float(height), 0));
                sum += (c.x + c.y + c.z) / 3.0f;
            }
        }
        return sum / 25.0f;
    }
};

bool Load(const std::filesystem::path& file, Png* png) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &png->width, &png->height, &channels, 3);
    if (!data) return false;
    png->rgb.assign(data, data + static_cast<size_t>(png->width) * png->height * 3);
    stbi_image_free(data);
    return true;
}

TEST(Screenshot, TheCommandLineShotShowsTheStadiumAndExitsCleanly) {
    SKIP_WITHOUT_XVFB();
    test::TempDir dir;
    const auto file = dir.path() / "shots" / "check.png";
    // High: the shadow map below is one (Auto gives a software GL the shadowless Low).
    const ProcessResult r = RunShell(Windowed("", "--scene RendererCheck --graphics high --screenshot '" +
                                                      file.string() + "' --after 0.4 --data-dir '" +
                                                      (dir.path() / "data").string() + "'"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Png png;
    ASSERT_TRUE(Load(file, &png)) << r.output;
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 720);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 2 < png.rgb.size(); i += 3 * 101) {
        colours.insert(png.rgb[i] | png.rgb[i + 1] << 8 | png.rgb[i + 2] << 16);
    }
    EXPECT_GT(colours.size(), 200u);

    // Where things should be, from the scene's own camera (built headless here).
    test::TestRuntime t;
    RendererCheckScene::Build();
    const Camera* cam = Camera::Current();
    ASSERT_NE(cam, nullptr);
    const float aspect = 1280.0f / 720.0f;
    const glm::vec3 sky = cam->WorldToViewportPoint({300.0f, 120.0f, -6.0f}, aspect);
    const glm::vec3 grass = cam->WorldToViewportPoint({-10.0f, 0.0f, 10.0f}, aspect);
    ASSERT_GT(sky.z, 0.0f);
    const glm::vec3 skyColour = png.At(sky);
    const glm::vec3 grassColour = png.At(grass);
    EXPECT_GT(skyColour.z, skyColour.x + 0.1f) << "sky";
    EXPECT_GT(grassColour.y, grassColour.x + 0.1f) << "grass";
    EXPECT_GT(grassColour.y, grassColour.z + 0.1f) << "grass";

    // The block's shadow: the ground down-sun of it is darker than the ground up-sun.
    const glm::vec3 c = RendererCheckScene::kBlockCentre;
    const glm::vec3 sun = RendererCheckScene::SunTravel();
    const glm::vec3 lowColumn(c.x, 4.5f, c.z);
    const glm::vec3 inShadow = lowColumn + sun * (lowColumn.y / -sun.y);
    const glm::vec3 inSun(c.x - 3.0f, 0.0f, c.z - 2.0f);
    const float dark = png.Brightness(cam->WorldToViewportPoint(inShadow, aspect));
    const float light = png.Brightness(cam->WorldToViewportPoint(inSun, aspect));
    EXPECT_LT(dark, 0.75f * light) << "shadow " << dark << " sunlit " << light;
}

// The demo match in the window: the screenshot ends the run, and a run that wrote it did
// what it was asked, so it exits 0; a report holds the match as far as it went.
TEST(Screenshot, AShotOfTheDemoMatchExitsCleanly) {
    SKIP_WITHOUT_XVFB();
    test::TempDir dir;
    const auto file = dir.path() / "match.png";
    const auto report = dir.path() / "report.json";
    const ProcessResult r = RunShell(Windowed(
        "", "--autoplay --seed 3 --screenshot '" + file.string() + "' --after 1.5 --data-dir '" +
                (dir.path() / "data").string() + "' --report '" + report.string() + "'"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Png png;
    EXPECT_TRUE(Load(file, &png)) << r.output;
    EXPECT_EQ(png.width, 1280);
    const std::optional<std::string> text = ReadWholeFile(report, 1 << 20);
    ASSERT_TRUE(text.has_value()) << r.output;
    const nlohmann::json j = nlohmann::json::parse(*text);
    EXPECT_EQ(j["seed"], 3);
    EXPECT_NE(j["clock"], "60:00");
    EXPECT_NEAR(j["sim_seconds"].get<double>(), 1.5, 0.2);
}

TEST(Screenshot, OptionsThatCannotWorkExitWith2) {
    struct Case {
        const char* args;
        const char* mentions;
    };
    const Case cases[] = {
        {"--headless --screenshot /tmp/x.png", "--screenshot"},
        {"--headless --after 3", "--after"},
        {"--headless --screenshot /tmp/x.png --after -1", "--after"},
        {"--headless --screenshot /tmp/x.png --after soon", "--after"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = RunShell(std::string(TOUCHLINE_BINARY) + " " + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(Screenshot, AnUnwritableFileOrARunThatEndsFirstExitsWith1) {
    SKIP_WITHOUT_XVFB();
    test::TempDir dir;
    const std::string data = " --data-dir '" + (dir.path() / "data").string() + "'";
    const ProcessResult early =
        RunShell(Windowed("", "--scene RendererCheck --frames 2 --screenshot '" +
                                  (dir.path() / "late.png").string() + "' --after 30" + data));
    EXPECT_EQ(early.exitCode, 1) << early.output;
    EXPECT_NE(early.output.find("late.png"), std::string::npos) << early.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "late.png"));

    // A file where the folder should be.
    std::FILE* f = std::fopen((dir.path() / "blocker").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const ProcessResult blocked =
        RunShell(Windowed("", "--scene RendererCheck --screenshot '" +
                                  (dir.path() / "blocker" / "x.png").string() + "'" + data));
    EXPECT_EQ(blocked.exitCode, 1) << blocked.output;
}

TEST(Screenshot, WithoutOpenGL33TheGameSaysSoAndExitsWith1) {
    SKIP_WITHOUT_XVFB();
    test::TempDir dir;
    // Mesa can pretend to be an older OpenGL. On that failure path the GL driver itself
    // leaks a few bytes from a module it has already unloaded (no frames of ours), which a
    // sanitizer build would turn into an abort: leak checking is off for this one run.
    const ProcessResult r =
        RunShell(Windowed("MESA_GL_VERSION_OVERRIDE=3.0 MESA_GLSL_VERSION_OVERRIDE=130 "
                          "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"",
                          "--frames 5 --data-dir '" + (dir.path() / "data").string() + "'"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("OpenGL 3.3"), std::string::npos) << r.output;
}

}  // namespace
