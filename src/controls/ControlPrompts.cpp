// ControlPrompts: the prompt lines per device.
#include "controls/ControlPrompts.h"

#include "platform/InputBindings.h"

namespace tl {
namespace {

// The first key and pad button bound to `b`, as the help screen names them.
std::string KeyOf(VirtualButton b) {
    // The enum value is used directly as the index into InputBindings::kButtons, so the two must
    // keep the same order or prompts would name another control's key. Further keys bound to the
    // same button are not mentioned.
    return std::string(KeyName(InputBindings::kButtons[static_cast<size_t>(b)].keys[0]));
}
std::string PadOf(VirtualButton b) {
    return std::string(GamepadButtonName(InputBindings::kButtons[static_cast<size_t>(b)].pads[0]));
}

}  // namespace

std::string ControlPrompts::Hint(Action action, InputDevice device) {
    using B = VirtualButton;
    struct Row {
        Action action;
        std::string keyboard, gamepad, pointer;  // in InputDevice order
    };
    // Built once, on the first call, then kept: the key and pad names are read from the bindings
    // at that moment. The strings in a row are matched by position, so a new action needs its
    // three texts in the order of the fields above.
    static const Row kRows[] = {
        {Action::Pass, "Press " + KeyOf(B::Pass) + " to pass",
         "Press " + PadOf(B::Pass) + " to pass", "Tap the PASS button"},
        {Action::Move, "Move with the arrow keys or W A S D", "Move with the left stick",
         "Drag the on-screen stick"},
        {Action::Sprint, "Hold Shift while you run with the arrow keys",
         "Hold " + PadOf(B::Sprint) + " while you run with the left stick",
         "Tap the SPRINT button, then drag the stick"},
        {Action::Shoot, "Hold " + KeyOf(B::Shoot) + " to charge the shot, let go to shoot",
         "Hold " + PadOf(B::Shoot) + " to charge the shot, let go to shoot",
         "Hold the SHOOT button to charge the shot, let go to shoot"},
        {Action::KickOff, "Press " + KeyOf(B::Pass) + " to kick off",
         "Press " + PadOf(B::Pass) + " to kick off", "Tap the PASS button to kick off"},
        {Action::Corner, "Press " + KeyOf(B::Pass) + " to take the corner",
         "Press " + PadOf(B::Pass) + " to take the corner", "Tap the CORNER button"},
        {Action::ThrowIn, "Press " + KeyOf(B::Pass) + " to throw in",
         "Press " + PadOf(B::Pass) + " to throw in", "Tap the THROW button"},
    };
    for (const Row& row : kRows) {
        if (row.action != action) continue;
        switch (device) {
            case InputDevice::Keyboard:
                return row.keyboard;
            case InputDevice::Gamepad:
                return row.gamepad;
            case InputDevice::Pointer:
                return row.pointer;
        }
    }
    // Action::None has no row and ends here. HudButtonListener::UpdatePrompts relies on the empty
    // string to keep a hint label hidden.
    return {};
}

std::string ControlPrompts::Confirm(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard:
            return "OK  (Enter)";
        case InputDevice::Gamepad:
            // The pass button is named because it doubles as the OK:
            // HudButtonListener::CloseTutorialDialogByKeys accepts it while a dialog holds the
            // game.
            return "OK  (" + PadOf(VirtualButton::Pass) + ")";
        case InputDevice::Pointer:
            // A click or a tap on the button needs no key named, so the plain caption is used.
            break;
    }
    return "OK";
}

}  // namespace tl
