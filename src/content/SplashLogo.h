// SplashLogo: the studio logo film of the splash screen, painted frame by frame in code.
// A ball rolls in out of the dark onto the centre spot; the centre circle rings out from
// it and the halfway line draws itself across; a light passes over and the picture holds
// on the finished mark. The word mark is the splash screen's own text over the film.
#pragma once

#include "platform/MeshData.h"

namespace tl {

class SplashLogo {
public:
    SplashLogo() = delete;

    static constexpr int kWidth = 480;   // small: the UI scales it to the screen
    static constexpr int kHeight = 270;
    static constexpr float kFrameRate = 30.0f;
    static constexpr int kFrames = 96;  // 3.2 s
    static constexpr float kBallLands = 0.9f;  // s: the intro sound's landing hit

    // Paints frame `frame` (clamped to the film) into `out`, which must be kWidth x kHeight.
    static void Paint(int frame, ImageData& out);
    // The finished mark (the last frame), for the logo shown before the film runs.
    static ImageData Still();
};

}  // namespace tl
