// ContentLibrary: registers every procedural asset under its resource path, once, at
// start-up: "Flags/" + team, "Uniforms/" + kit number and + team, "Balls/" + n and
// "BallTextures/" + n, "Sprites/" + name (the menus' icons too), "SoundButton/Btn_ON" and
// "SoundButton/Btn_OFF", "Grass/ground" + n, "Grass/stadium" + n, "Textures/" + n and
// "Textures/g" + n (menu scenery backgrounds and grounds), "Crowd/sheet" and "Crowd/" + n
// (painted crowd).
#pragma once

namespace tl {

class ContentLibrary {
public:
    ContentLibrary() = delete;

    // Safe to call again (after Resources::Clear in tests, say): it re-registers.
    static void RegisterAll();
};

}  // namespace tl
