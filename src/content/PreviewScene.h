// PreviewScene: a whole matchday picture without the match: stadium, pitch, both goals,
// the sun, a broadcast camera tagged "MainCamera", two teams of footballers in their
// kits, the keepers, the referee and the ball on the centre spot. A scene builder for
// the start screen and for checking the art.
#pragma once

namespace tl {

struct PreviewOptions {
    int stadium = 1;  // 0..Stadium::kCount-1
    int ground = 1;   // the "Ground" setting, 1..Pitch::kGroundCount
    int homeKit = 1;  // "Kit" numbers, 1..Kits::kCount
    int awayKit = 2;
    int ball = 0;  // "selectedBall"
};

// Builds the preview with the default options.
void BuildPreviewScene();
void BuildPreviewSceneWith(const PreviewOptions& options);

}  // namespace tl
