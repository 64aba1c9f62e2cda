// VideoPlayer: frame timing and handing frames to the image.
#include "platform/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UiImage.h"

namespace tl {

// Keeps a clock in seconds, turns it into a frame index and hands that picture to the target
// image. Prepare must succeed before Play takes effect; Update then advances the clock, Show picks
// or paints the frame, and Push copies it to the image. Painted frames share one canvas, so
// version_ is what marks new pixels.
int VideoPlayer::length() const {
    return generator ? std::max(frameCount, 0) : static_cast<int>(frames.size());
}

double VideoPlayer::duration() const {
    return frameRate > 0.0f ? length() / static_cast<double>(frameRate) : 0.0;
}

void VideoPlayer::Awake() {
    if (playOnAwake) Play();
}

void VideoPlayer::Prepare() {
    if (prepared_) return;
    const bool paintable = generator && frameCount > 0 && frameSize.x > 0 && frameSize.y > 0;
    if (length() <= 0 || (generator && !paintable) || frameRate <= 0.0f) {
        Log::Warning("video: '" + gameObject()->name() + "' has no frames to play");
        return;
    }
    if (generator) {
        painted_ = std::make_shared<ImageData>();
        painted_->width = frameSize.x;
        painted_->height = frameSize.y;
        // Four bytes per pixel, cleared to zero. The cast widens the first factor, so the product
        // is not computed in int.
        painted_->pixels.assign(static_cast<size_t>(frameSize.x) * frameSize.y * 4, 0);
    }
    prepared_ = true;
    time_ = 0.0;
    Show(0);
    prepareCompleted.Invoke(this);
}

void VideoPlayer::Play() {
    Prepare();
    if (prepared_) playing_ = true;
}

void VideoPlayer::Pause() {
    playing_ = false;
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0.0;
    if (prepared_) Show(0);
}

void VideoPlayer::Show(int index) {
    // An unchanged frame is pushed again but not repainted: a 30 fps clip updated 60 times a
    // second ends here about every other call.
    if (index == frame_ && shown_) {
        Push();
        return;
    }
    frame_ = index;
    if (generator) {
        generator(index, *painted_);
        shown_ = painted_;
        ++version_;  // same picture object, new pixels: the renderer uploads again
    } else {
        shown_ = frames[static_cast<size_t>(index)];
    }
    Push();
}

void VideoPlayer::Push() {
    UiImage* image = targetImage.get();
    if (!image) return;
    image->sprite = shown_;
    image->uvRect = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    image->spriteVersion = version_;
}

void VideoPlayer::Update() {
    if (!playing_) {
        Push();  // a target set later still shows the frame
        return;
    }
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    time_ += dt;
    const int n = length();
    const double clip = duration();
    if (time_ >= clip) {
        if (isLooping) {
            // The overshoot carries into the next loop: a 2 s clip at 2.25 s goes on from 0.25 s,
            // which is frame 7 at 30 fps. A step spanning several loops still notifies once.
            time_ = std::fmod(time_, clip);
            Show(static_cast<int>(time_ * frameRate) % n);
        } else {
            time_ = clip;
            playing_ = false;
            Show(n - 1);
        }
        loopPointReached.Invoke(this);
        return;
    }
    Show(std::min(n - 1, static_cast<int>(time_ * frameRate)));
}

}  // namespace tl
