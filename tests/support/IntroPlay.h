// IntroPlay: presses the match's intro cut scene Play as a player does (Enter, let go), for
// the tests that are about the match after it. The match holds until then.
#pragma once

#include "platform/InputScript.h"
#include "platform/InputService.h"
#include "support/TestRuntime.h"

namespace tl::test {

inline void PressIntroPlay(TestRuntime& t) {
    if (InputService* input = InputService::Current()) {
        input->script().HoldKey(Key::Enter, input->script().FromNow(2));
    }
    t.Frames(4);
}

}  // namespace tl::test
