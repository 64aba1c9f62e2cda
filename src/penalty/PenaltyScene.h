// PenaltyScene: the shootout scene "PenaltyScene": the two goals 99 m apart (the user kicks
// at the -z goal, the opponents at the +z one), each end dressed as the match ground, the
// two kickers in their kits, both goalkeepers, the ball, the shootout camera, the score
// icons, the turn banners, the input panels with their aiming help, and the flow's
// listener.
#pragma once

namespace tl {

// Registers "PenaltyScene" with the scene manager.
void RegisterPenaltyScene();

class PenaltyScene {
public:
    PenaltyScene() = delete;

    static constexpr const char* kName = "PenaltyScene";

    // ---- layout --------------------------------------------------------------------------
    static constexpr float kGoalLineZ = 49.5f;    // the goals stand at -49.5 and +49.5
    static constexpr float kGoalCentreX = 0.4f;   // the middle of both goal mouths
    // The ball's spot, metres in front of the goal line. A kick is scored 0.85 s after it
    // leaves the foot, and the user's kick covers 11.8 m/s towards the goal (less a little
    // air drag): from 8 m it is wholly over the line after about 0.71 s, so even the
    // slowest kick that goes in is in before it is counted (from 11 m it never would be).
    static constexpr float kBallToGoalLine = 8.0f;
    static constexpr float kCameraFieldOfView = 32.0f;  // degrees, vertical

    // Builds every object of the scene into the current runtime.
    static void Build();
    // A scene loaded outside the penalty mode (straight from the command line) is set up as
    // the main menu would: the user's team against a drawn opponent.
    static void PrepareSetUp();
};

}  // namespace tl
