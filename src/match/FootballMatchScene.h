// FootballMatchScene: the match scene "Football_Match": pitch, goals and their triggers,
// spots and markers, both teams and keepers, the referee, the ball, the main camera with
// the match controller, and the score bar and goal banner of the HUD.
#pragma once

namespace tl {

class CoreGame;

// Registers "Football_Match" with the scene manager (and the templates it uses).
void RegisterFootballMatchScene();

class FootballMatchScene {
public:
    FootballMatchScene() = delete;

    static constexpr const char* kName = "Football_Match";

    // Builds every object of the scene into the current runtime.
    static void Build();
    // A scene loaded with nothing set up (started straight from the command line) plays a
    // quick match: the user's team from the settings against the current opponent.
    static void PrepareMatchSetUp();

private:
    // The score-and-clock bar, the goal banner and the controls' object under "HUD".
    static void BuildHud(CoreGame& core);
};

}  // namespace tl
