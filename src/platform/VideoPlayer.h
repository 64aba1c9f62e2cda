// VideoPlayer: plays a clip made of pictures (a list of frames, or a function that paints
// frame n) onto a UiImage at a frame rate, like a video texture: the splash screen's intro.
// It tells when the clip reaches its end (and, looping, each time it wraps).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/MeshData.h"
#include "platform/Object.h"
#include "platform/UiEvent.h"

namespace tl {

class UiImage;

class VideoPlayer : public Component {
public:
    // The clip: either pictures...
    std::vector<std::shared_ptr<const ImageData>> frames;
    // ...or a painter of frame n (0-based) into a picture of frameSize, frameCount long.
    std::function<void(int frame, ImageData& out)> generator;
    int frameCount = 0;
    glm::ivec2 frameSize{0};

    float frameRate = 30.0f;
    bool isLooping = false;
    bool playOnAwake = false;
    bool ignoreTimeScale = true;  // plays on while the game is paused
    Ref<UiImage> targetImage;     // shows the current frame (may be set later)

    UiEvent<VideoPlayer*> prepareCompleted;
    UiEvent<VideoPlayer*> loopPointReached;  // the last frame has been shown to its end

    // Checks the clip and shows its first frame. A clip with no frames is never prepared
    // (one log line); Play then does nothing.
    void Prepare();
    bool isPrepared() const { return prepared_; }
    void Play();  // prepares first if needed
    void Pause();
    void Stop();  // back to the first frame
    bool isPlaying() const { return playing_; }

    int frame() const { return frame_; }
    double time() const { return time_; }
    int length() const;       // frames
    double duration() const;  // seconds
    std::shared_ptr<const ImageData> texture() const { return shown_; }

    void Awake() override;
    void Update() override;

private:
    void Show(int index);
    void Push();

    bool prepared_ = false;
    bool playing_ = false;
    int frame_ = -1;
    double time_ = 0.0;
    std::shared_ptr<ImageData> painted_;  // the generator's canvas
    std::shared_ptr<const ImageData> shown_;
    uint32_t version_ = 0;
};

}  // namespace tl
