// VideoPlayer: frames in order at the frame rate onto an image, the end notification,
// looping, painted clips, and playing through a paused game.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/VideoPlayer.h"

namespace tl::test {
namespace {

// Runs a VideoPlayer on a full-canvas image and checks which frame is showing after a given
// stretch of simulated time. The constructor builds five frames whose pixels hold their own index,
// so a test reads the current frame back from the image's first byte. Each test picks its source,
// either the prepared clip or a painting callback, then calls Play and advances time through the
// fixture. A listener counts end notifications for the tests to compare.
class VideoPlayerTest : public UiFixture {
protected:
    VideoPlayerTest() {
        UiRect* screen = Box(&Canvas()->transform(), "RawImage", {640, 360}, {1280, 720});
        image = screen->GetComponent<UiImage>();
        player = screen->gameObject()->AddComponent<VideoPlayer>();
        player->targetImage = image;
        // Ten frames a second gives each frame 0.1 s and the five-frame clip 0.5 s.
        player->frameRate = 10.0f;
        for (int i = 0; i < 5; ++i) {
            auto f = std::make_shared<ImageData>();
            f->width = f->height = 2;
            // 2 x 2 pixels at four bytes each make 16 bytes.
            f->pixels.assign(16, static_cast<uint8_t>(i));
            clip.push_back(f);
        }
        player->loopPointReached.AddListener([this](VideoPlayer*) { ++ends; });
    }
    // Gives -1 while no picture is set, which no frame index can match.
    int Shown() const { return image->sprite ? image->sprite->pixels[0] : -1; }
    UiImage* image = nullptr;
    VideoPlayer* player = nullptr;
    std::vector<std::shared_ptr<const ImageData>> clip;
    int ends = 0;
};

TEST_F(VideoPlayerTest, PlaysEachFrameInTurnAndSaysWhenItEnds) {
    player->frames = clip;
    player->Play();
    std::vector<int> seen;
    // The 40 steps must outlast the 0.5 s clip, or the end is not reached.
    for (int frame = 0; frame < 40; ++frame) {
        t.Frames(1);
        // Repeats collapse into one entry, so a skipped or out-of-order frame would change the
        // list.
        if (seen.empty() || seen.back() != Shown()) seen.push_back(Shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Shown(), 4);  // the last frame stays up
    EXPECT_NEAR(player->duration(), 0.5, 1e-9);
}

TEST_F(VideoPlayerTest, LoopsWrapAndKeepPlaying) {
    player->frames = clip;
    player->isLooping = true;
    player->Play();
    // 1.25 s is two full runs of 0.5 s plus 0.25 s.
    t.Seconds(1.25f);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(Shown(), 2);  // 0.25 s into the third run
}

TEST_F(VideoPlayerTest, PaintedClipsRefreshTheSamePicture) {
    player->generator = [](int frame, ImageData& out) { out.pixels[0] = uint8_t(100 + frame); };
    player->frameCount = 3;
    player->frameSize = {4, 4};
    player->Play();
    t.Frames(1);
    const auto picture = image->sprite;
    const uint32_t version = image->spriteVersion;
    EXPECT_EQ(Shown(), 100);
    // About 0.15 s in, at 0.1 s a frame, frame 1 is due and paints 101.
    t.Seconds(0.15f);
    EXPECT_EQ(Shown(), 101);
    EXPECT_EQ(image->sprite, picture);         // the same picture, repainted...
    EXPECT_GT(image->spriteVersion, version);  // ...so the renderer uploads it again
    // Passes the 0.3 s length of three frames; without looping the end is reported once.
    t.Seconds(0.3f);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, PlaysOnWhileTheGameIsPausedUnlessToldNotTo) {
    player->frames = clip;
    Time::setTimeScale(0.0f);
    player->Play();
    t.Seconds(0.25f);
    EXPECT_EQ(Shown(), 2);
    player->Stop();
    player->ignoreTimeScale = false;
    player->Play();
    t.Seconds(0.25f);
    EXPECT_EQ(Shown(), 0);
    // The time scale is static, so it is put back for whatever runs next.
    Time::setTimeScale(1.0f);
}

TEST_F(VideoPlayerTest, AnEmptyClipNeverPlays) {
    // Capture starts before Play so that a message logged by the call itself is counted.
    Log::StartCapture();
    player->Play();
    t.Frames(10);
    EXPECT_EQ(Log::CountOf("no frames to play"), 1);
    Log::StopCapture();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace tl::test
