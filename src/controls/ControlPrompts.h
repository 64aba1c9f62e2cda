// ControlPrompts: what a prompt tells the player to press, named for the device they are
// using (Input::lastDevice): the keys on a keyboard, the buttons and stick of a gamepad,
// the on-screen stick and buttons for the mouse or a finger. The tutorial's own texts and
// the kick-off prompt add these lines, so a keyboard player is never told about a button
// they cannot see.
#pragma once

#include <string>

#include "platform/InputTypes.h"

namespace tl {

class ControlPrompts {
public:
    ControlPrompts() = delete;

    enum class Action { None, Pass, Move, Sprint, Shoot, KickOff, Corner, ThrowIn };

    // One line, e.g. "Press Z to pass" or "Drag the on-screen stick"; "" for None.
    static std::string Hint(Action action, InputDevice device);
    // The caption of a dialog's OK button: "OK  (Enter)", "OK  (A)" or "OK".
    static std::string Confirm(InputDevice device);
};

}  // namespace tl
