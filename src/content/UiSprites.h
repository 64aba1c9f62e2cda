// UiSprites: the pictures the screens and the match interface are built from, registered as
// "Sprites/" + name:
//   button_green, button_blue, button_red, button_orange, button_grey, button_purple
//       rounded glossy buttons, 192 x 64; nine-slice with kButtonBorder
//   round_red, round_blue, round_green, round_yellow, round_grey   round buttons, 128 x 128
//   panel, panel_light, panel_header   rounded panels, 128 x 128; nine-slice with kPanelBorder
//   icon_pause, icon_play, icon_camera, icon_sound_on, icon_sound_off, icon_star, icon_lock,
//   icon_back, icon_home, icon_settings, icon_close, icon_check, icon_plus, icon_trophy,
//   icon_up, icon_down, icon_snow, icon_rain
//       white on transparent, 96 x 96, for tinting
//   coin, star, star_empty   in their own colours, 96 x 96
//   joystick_base (256 x 256), joystick_knob (128 x 128)
//   bar_back, bar_frame, bar_power, bar_sprint   256 x 32; the fills are meant for fill amount
//   white   a 4 x 4 white square for plain coloured rectangles
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MeshData.h"

namespace tl {

class UiSprites {
public:
    UiSprites() = delete;

    static constexpr int kButtonBorder = 28;  // pixels kept unscaled at each edge
    static constexpr int kPanelBorder = 36;
    static constexpr int kBarBorder = 14;

    // A picture of `width` x `height` painted by `paint` at twice that size and shrunk, as
    // every sprite here is made; `paint` gets the scale from sprite pixels to its canvas.
    static std::shared_ptr<ImageData> Paint(int width, int height,
                                            const std::function<void(ImageData&, float)>& paint);

    static std::vector<std::string> Names();
    // The sprite (built once); nullptr for an unknown name.
    static std::shared_ptr<ImageData> Sprite(std::string_view name);
    static void RegisterAll();
};

}  // namespace tl
