// InputEvent: one SDL event built by hand, filled in the way SDL delivers it, for tests
// and tools that drive the input service through the very handler the window calls
// (InputService::eventHandler) without a window or a device. Game code has no use for it.
#pragma once

#include <cstdint>

#include "platform/InputTypes.h"

union SDL_Event;

namespace tl {

class InputEvent {
public:
    static InputEvent KeyDown(Key key, bool repeat = false);
    static InputEvent KeyUp(Key key);
    // Gamepad `pad` (an SDL joystick instance id; no device needs to exist). Sticks in
    // [-32768, 32767], y down; triggers in [0, 32767].
    static InputEvent PadAxis(int32_t pad, GamepadAxis axis, int16_t value);
    static InputEvent PadButton(int32_t pad, GamepadButton button, bool down);
    static InputEvent PadRemoved(int32_t pad);
    // The mouse, in window pixels; the left button.
    static InputEvent MouseMove(Vec2 position);
    static InputEvent MouseButton(Vec2 position, bool down);
    static InputEvent MouseWheel(int steps);
    // A finger, in normalised window coordinates.
    static InputEvent FingerDown(int64_t finger, Vec2 normalized);
    static InputEvent FingerMove(int64_t finger, Vec2 normalized);
    static InputEvent FingerUp(int64_t finger, Vec2 normalized);
    static InputEvent FocusLost();
    static InputEvent FocusGained();
    static InputEvent Resized(int width, int height);

    const SDL_Event& sdl() const { return *reinterpret_cast<const SDL_Event*>(storage_); }

private:
    InputEvent();
    SDL_Event& event() { return *reinterpret_cast<SDL_Event*>(storage_); }

    alignas(8) unsigned char storage_[64];
};

}  // namespace tl
