// InputScript: the timeline of scripted steps and what it holds in each frame.
#include "platform/InputScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace tl {

namespace {

// Frame times are floats summed in double: 60 frames of 1/60 s land a hair past 1 s, and
// a step "at 1 s" must still start in that frame.
constexpr double kTimeSlack = 1e-6;

// Rounds to the nearest whole frame and never goes below 1, so a length of 0 or less still gives
// one frame and 2.5 gives 3.
long FrameCount(double length) {
    return std::max(1L, std::lround(length));
}

}  // namespace

// Appends the step with firstFrame and endFrame still at -1, which PhaseOf reads as not yet
// resolved. The order of adding matters: when two active steps set the same axis, the later one
// wins in Play.
InputScript& InputScript::Add(Kind kind, uint8_t index, float value, Vec2 from, Vec2 to,
                              Span when) {
    Step step{kind, index, value, from, to, when};
    steps_.push_back(step);
    return *this;
}

// The key's value becomes a bit position in Sample::keys, so Count has to be turned away here:
// bitset::set would throw on it. A rejected step leaves the chain usable.
InputScript& InputScript::HoldKey(Key key, Span when) {
    if (key == Key::None || key == Key::Count) return *this;
    return Add(Kind::Key, static_cast<uint8_t>(key), 1.0f, {}, {}, when);
}

// One comparison rejects both Count and None, since None is 0xff and lies above every real button.
InputScript& InputScript::HoldGamepadButton(GamepadButton button, Span when) {
    if (static_cast<int>(button) >= kGamepadButtonCount) return *this;
    return Add(Kind::PadButton, static_cast<uint8_t>(button), 1.0f, {}, {}, when);
}

InputScript& InputScript::SetGamepadAxis(GamepadAxis axis, float value, Span when) {
    if (static_cast<int>(axis) >= kGamepadAxisCount) return *this;
    return Add(Kind::PadAxis, static_cast<uint8_t>(axis), value, {}, {}, when);
}

InputScript& InputScript::DragPointer(Vec2 from, Vec2 to, Span when) {
    return Add(Kind::Pointer, 0, 0.0f, from, to, when);
}

InputScript& InputScript::HoldButton(VirtualButton button, Span when) {
    if (static_cast<int>(button) >= kVirtualButtonCount) return *this;
    return Add(Kind::Button, static_cast<uint8_t>(button), 1.0f, {}, {}, when);
}

// The lookup is case-sensitive: "shoot" finds nothing, and the call returns without adding a step.
InputScript& InputScript::HoldButton(std::string_view name, Span when) {
    const VirtualButton b = VirtualButtonFromName(name);
    if (b == VirtualButton::Count) {
        Log::WarningOnce("input-script-button:" + std::string(name),
                         "input script: no button named '" + std::string(name) +
                             "' (Pass, Shoot, Sprint, Power, Pause, Camera); step skipped");
        return *this;
    }
    return HoldButton(b, when);
}

InputScript& InputScript::SetAxis(InputAxis axis, float value, Span when) {
    if (static_cast<int>(axis) >= kInputAxisCount) return *this;
    return Add(Kind::Axis, static_cast<uint8_t>(axis), value, {}, {}, when);
}

InputScript& InputScript::SetAxis(std::string_view name, float value, Span when) {
    const InputAxis a = InputAxisFromName(name);
    if (a == InputAxis::Count) {
        Log::WarningOnce("input-script-axis:" + std::string(name),
                         "input script: no axis named '" + std::string(name) +
                             "' (Horizontal, Vertical); step skipped");
        return *this;
    }
    return SetAxis(a, value, when);
}

// Places the current frame relative to the step, and stores the step's first and end frames as it
// learns them. For Frames(3, 2), first is 3 and end is 5: frames 3 and 4 are Active, 5 is After,
// and later ones are Done.
InputScript::Phase InputScript::PhaseOf(Step& step) const {
    if (!step.when.seconds) {
        const long first = std::lround(step.when.start);
        const long end = first + FrameCount(step.when.length);
        step.firstFrame = first;
        step.endFrame = end;
        if (frame_ < first) return Phase::Before;
        if (frame_ < end) return Phase::Active;
        return frame_ == end ? Phase::After : Phase::Done;
    }
    // A step in seconds takes its first frame from the clock. It returns Active without looking at
    // the length, so even a zero-length step gets one full frame.
    if (step.firstFrame < 0) {
        if (time_ + kTimeSlack < step.when.start) return Phase::Before;
        step.firstFrame = frame_;
        return Phase::Active;
    }
    // The end is the first later frame that starts at or past start + length. With frames of 1/60
    // s, Seconds(1.0, 0.05) is Active in frames 60 to 62 and After in 63.
    if (step.endFrame < 0) {
        if (time_ + kTimeSlack < step.when.start + std::max(step.when.length, 0.0)) {
            return Phase::Active;
        }
        step.endFrame = frame_;
    }
    return frame_ == step.endFrame ? Phase::After : Phase::Done;
}

// Gives how far a drag has come, from 0 to 1. The frame branch needs the bounds PhaseOf has just
// stored. Over 10 frames from frame 0, frame 3 gives 3/9 and frame 9 gives 1; a single frame gives
// 1 at once, which also avoids dividing by zero.
float InputScript::Progress(const Step& step) const {
    if (!step.when.seconds) {
        const long last = step.endFrame - 1;
        if (last <= step.firstFrame) return 1.0f;
        return std::clamp(static_cast<float>(frame_ - step.firstFrame) /
                              static_cast<float>(last - step.firstFrame),
                          0.0f, 1.0f);
    }
    // Seconds measure from the requested start, not from the frame the step began in, so the first
    // sample may already be past 0. Play's release puts the pointer exactly on `to`.
    if (!(step.when.length > 0.0)) return 1.0f;
    return static_cast<float>(std::clamp((time_ - step.when.start) / step.when.length, 0.0, 1.0));
}

// Call once per frame, before Advance: ended steps are removed here, so a second call in the same
// frame would miss a drag's release.
InputScript::Sample InputScript::Play() {
    Sample s;
    // A drag that ended last frame releases first, so a drag starting now takes over.
    bool pointerBusy = false;
    for (Step& step : steps_) {
        const Phase phase = PhaseOf(step);
        if (step.kind == Kind::Pointer && phase == Phase::After && !pointerBusy) {
            s.pointerActive = true;
            s.pointerPressed = false;
            s.pointerPosition = step.to;
        }
        if (phase != Phase::Active) continue;
        switch (step.kind) {
            case Kind::Key:
                s.keys.set(step.index);
                break;
            case Kind::PadButton:
                s.padButtons.set(step.index);
                break;
            case Kind::PadAxis:
                s.padAxes[step.index] = step.value;
                break;
            case Kind::Pointer:
                pointerBusy = true;
                s.pointerActive = true;
                s.pointerPressed = true;
                s.pointerPosition = step.from + (step.to - step.from) * Progress(step);
                break;
            case Kind::Button:
                s.buttons.set(step.index);
                break;
            case Kind::Axis:
                s.axes[step.index] = step.value;
                s.axisSet.set(step.index);
                break;
        }
    }
    // Frame steps have an endFrame before they even start, hence the second test against frame_. A
    // drag in its After phase can go now because its release is already in the sample.
    steps_.erase(std::remove_if(steps_.begin(), steps_.end(),
                                [this](const Step& step) {
                                    return step.endFrame >= 0 && frame_ >= step.endFrame;
                                }),
                 steps_.end());
    return s;
}

// The frame count moves on even when the time does not; a negative frame time counts as zero so
// the clock cannot run backwards.
void InputScript::Advance(float unscaledDt) {
    ++frame_;
    time_ += static_cast<double>(std::max(unscaledDt, 0.0f));
}

}  // namespace tl
