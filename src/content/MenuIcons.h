// MenuIcons: the pictures of the menus' own buttons, registered as "Sprites/" + name
// beside the common UI sprites (white on transparent, 96 x 96, for tinting):
//   icon_shirt, icon_stadium, icon_flag, icon_dumbbell, icon_whistle, icon_trash,
//   icon_power, icon_more, icon_minus, icon_goal, icon_globe, icon_table
// and the two sound-button pictures "SoundButton/Btn_ON" and "SoundButton/Btn_OFF"
// (128 x 128: a round button with the speaker on it, green when on, grey when off).
#pragma once

namespace tl {

class MenuIcons {
public:
    MenuIcons() = delete;

    static constexpr const char* kSoundOn = "SoundButton/Btn_ON";
    static constexpr const char* kSoundOff = "SoundButton/Btn_OFF";

    // Registers them all, each painted when first asked for.
    static void RegisterAll();
};

}  // namespace tl
