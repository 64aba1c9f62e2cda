// Input: what game code asks of the controls. Values are those of the current frame,
// fixed at its start by the input service (see InputService.h for the pipeline and
// InputBindings.h for the table of keys and buttons). With no input service running every
// query reads as idle, and that is logged once.
//
//   Input::GetAxis("Horizontal")    -1 .. 1, exactly 0 when released
//   Input::GetKey(Key::Z)           held this frame; GetKeyDown / GetKeyUp: this frame only
//   Input::GetButton("Shoot")       the named virtual buttons: Pass, Shoot, Sprint, Power,
//                                   Pause, Camera
//   Input::pointer()                the mouse, or the first finger on the screen
//   Input::joystick()               the on-screen stick, for the HUD to place and draw
#pragma once

#include <span>
#include <string_view>

#include "platform/InputTypes.h"

namespace tl {

class InputService;
class VirtualJoystick;

class Input {
public:
    // "Horizontal" (+1 right) or "Vertical" (+1 up); any other name reads 0 (logged once).
    static float GetAxis(std::string_view name);
    static float GetAxis(InputAxis axis);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKeyDown();
    static bool anyKeyUp();  // a key was let go this frame

    // Unknown names read false (logged once).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetButton(VirtualButton button);
    static bool GetButtonDown(VirtualButton button);
    static bool GetButtonUp(VirtualButton button);

    // The pointer the UI hit-tests with: the first finger touching the screen, otherwise
    // the mouse. touches() lists every finger (multi-touch), in the order they went down.
    static const PointerState& pointer();
    static std::span<const PointerState> touches();
    static Vec2 windowSize();

    // The kind of device the player used last, for prompts (keyboard with no service).
    static InputDevice lastDevice();

    static VirtualJoystick* joystick();  // nullptr with no input service
    static InputService* service();      // nullptr with no input service
};

}  // namespace tl
