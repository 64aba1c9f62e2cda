// ScreenPointer: presses a screen's buttons with the pointer, down and up over the middle
// of the button, the way a player (or the autopilot) does, so a button hidden under
// another element or outside the screen fails the test.
#pragma once

#include <string_view>

#include "platform/UiButton.h"
#include "platform/UiService.h"
#include "support/TestRuntime.h"

namespace tl::test {

// The button named `name` on the open screen whose root is named `screen`, or nullptr.
UiButton* ButtonOn(std::string_view screen, std::string_view name);

// Down for one frame and up for one more at the middle of `button`, then `after` frames.
void PressWithPointer(TestRuntime& t, UiService& ui, UiButton& button, int after = 2);

}  // namespace tl::test
