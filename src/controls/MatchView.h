// MatchView: what the user sees of play through the match camera: whether a point of the
// pitch is in the picture at the window's aspect, and whether it lies under one of the
// on-screen controls (the joystick, bottom left, and the action buttons, bottom right).
// ViewMeter counts it frame by frame for the autopilot's report and for the tests.
#pragma once

#include <array>

#include "match/InGameState.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace tl {

class Ball;
class Camera;
class CoreGame;
class UiRect;

namespace MatchView {

// The aspect the match is drawn at: the UI's screen (the window's drawable size, 1280 x 720
// headless).
float ScreenAspect();
// In front of the camera and inside its picture at `aspect`.
bool InView(const Camera& camera, const Vec3& world, float aspect);
// States in which the ball is in play or being put back into it: open play, the kick-off
// and every restart; not the goal and its celebration, the breaks or the end.
bool InPlay(InGameState state);

}  // namespace MatchView

class ViewMeter {
public:
    // One frame as the user sees it; frames outside InPlay states are not counted.
    void Sample(const CoreGame& core, const Ball& ball);

    int frames() const { return frames_; }
    int ballInView() const { return ballInView_; }
    int playerFrames() const { return playerFrames_; }  // counted frames with a footballer
    int playerInView() const { return playerInView_; }
    // Frames the ball or the user's footballer was drawn under an on-screen control.
    int underControls() const { return underControls_; }
    // Share of the counted frames with the ball in view; 1 with none counted.
    double ballInViewShare() const;
    double playerInViewShare() const;

private:
    bool UnderControls(const Camera& camera, const Vec3& world);
    void FindControls();

    static constexpr int kControls = 5;
    std::array<Ref<UiRect>, kControls> controls_{};
    Ref<const CoreGame> core_;  // the match the controls were found in
    int frames_ = 0;
    int ballInView_ = 0;
    int playerFrames_ = 0;
    int playerInView_ = 0;
    int underControls_ = 0;
};

}  // namespace tl
