// PreviewPanel: the panel over the matchday preview shown until the start-up sequence and
// the main menu take over the first screen: the game's name, the two teams, a power bar
// and a button that starts a quick match when the match scene is in this build.
#pragma once

namespace tl {

class GameObject;

class PreviewPanel {
public:
    PreviewPanel() = delete;
    // Builds the panel on its own canvas; returns the canvas object.
    static GameObject* Build(const char* homeTeam, const char* awayTeam);
};

}  // namespace tl
