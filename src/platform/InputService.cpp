// InputService: building each frame's input from the devices, the script and the bindings.
#include "platform/InputService.h"

#include <algorithm>

#include "platform/Window.h"

namespace tl {

// Builds one steady snapshot of input per frame out of device state, a script and the bindings.
// Events reach devices_ through the handler between frames; BeginFrame then merges them with the
// script's raw level, updates pointers and joystick, maps the result and lays the script's virtual
// level on top. Edges come from comparing the new state with that of the previous call, and the
// latches, wheel and focus-loss flag are used up on the way. BeginFrame must therefore run exactly
// once per frame, before the queries are read.
InputService* InputService::current_ = nullptr;

InputService::InputService(Window* window) : self_(std::make_shared<InputService*>(this)) {
    current_ = this;
    pointers_.reserve(4);
    touches_.reserve(4);
    if (window) {
        window_ = window;
        windowHandler_ = window->AddEventHandler(eventHandler());
        devices_.QueryWindowSize();
        devices_.StartGamepads();
    }
}

InputService::~InputService() {
    *self_ = nullptr;  // a window that outlives us calls a handler that does nothing
    // window_ is used only while it is still the current window; otherwise the cleared self_ cell
    // alone silences the handler.
    if (window_ && Window::Current() == window_) window_->RemoveEventHandler(windowHandler_);
    // A newer service may have taken over current_, and destroying the older one must leave that
    // in place.
    if (current_ == this) current_ = nullptr;
}

InputService* InputService::Current() {
    return current_;
}

// The handler captures the shared cell rather than `this`. Its copy keeps the cell alive after the
// service is gone, so the null written by the destructor can still be read.
std::function<void(const SDL_Event&)> InputService::eventHandler() {
    std::shared_ptr<InputService*> self = self_;
    return [self](const SDL_Event& e) {
        if (*self) (*self)->HandleEvent(e);
    };
}

void InputService::HandleEvent(const SDL_Event& e) {
    devices_.HandleEvent(e);
}

void InputService::Play(InputScript script) {
    script_ = std::move(script);
    script_.Restart();
}

// Zero or negative sizes are ignored, because UpdatePointer divides by the window size.
void InputService::SetWindowSize(int width, int height) {
    if (width > 0 && height > 0) devices_.windowSize = Vec2(float(width), float(height));
}

// True only in the frame where the key goes from up to down. Key::Count is out of range, and
// bitset::test throws on it.
bool InputService::keyDown(Key k) const {
    const auto i = static_cast<size_t>(k);
    return keys_.test(i) && !keysPrev_.test(i);
}

bool InputService::keyUp(Key k) const {
    const auto i = static_cast<size_t>(k);
    return !keys_.test(i) && keysPrev_.test(i);
}

bool InputService::buttonDown(VirtualButton b) const {
    const auto i = static_cast<size_t>(b);
    return buttons_.test(i) && !buttonsPrev_.test(i);
}

bool InputService::buttonUp(VirtualButton b) const {
    const auto i = static_cast<size_t>(b);
    return !buttons_.test(i) && buttonsPrev_.test(i);
}

// Derives one contact's view for the frame from its previous view. `quiet` turns a release into a
// cancel, which also rules out a click.
void InputService::UpdatePointer(InputDevices::Contact& c, bool held, Vec2 position,
                                 Vec2 pressPosition, bool quiet) {
    PointerState& p = c.view;
    const bool was = p.pressed;
    // Must come before the position is overwritten, since it needs last frame's value.
    p.delta = position - p.position;
    p.position = position;
    p.normalized = position / devices_.windowSize;
    p.pressedThisFrame = held && !was;
    p.releasedThisFrame = !held && was && !quiet;
    p.cancelled = !held && was && quiet;
    if (p.pressedThisFrame) p.pressPosition = pressPosition;
    p.pressed = held;
    p.dragDelta = (held || p.releasedThisFrame) ? position - p.pressPosition : Vec2(0.0f);
    // Compares squared lengths: a drag of (6, 8) gives 100 against 144 and clicks, while (9, 9)
    // gives 162 and does not.
    p.clicked =
        p.releasedThisFrame && p.dragDelta.x * p.dragDelta.x + p.dragDelta.y * p.dragDelta.y <=
                                   PointerState::kClickSlop * PointerState::kClickSlop;
    p.capturedByJoystick = false;
    p.scroll = 0.0f;
}

void InputService::BeginFrame(float unscaledDt) {
    const InputScript::Sample s = script_.Play();
    script_.Advance(unscaledDt);
    // After focus loss nothing that was let go reports a release this frame.
    const bool quiet = devices_.releasedAll;
    devices_.releasedAll = false;

    // Keys: held now, or tapped since the last frame (so a tap is never lost).
    raw_ = RawInputFrame{};
    keysPrev_ = keys_;
    // A tap that began and ended since the last frame is present only in the latch. It counts as
    // held now, and with the latch reset it shows as up next frame.
    keys_ = devices_.keysDown | devices_.keysLatch | s.keys;
    devices_.keysLatch.reset();
    // Forgets the keys that were let go, so keyUp stays false for them. Keys the script still
    // holds keep their bit and do not report a new press.
    if (quiet) keysPrev_ &= keys_;
    raw_.keys = keys_;

    // Gamepads, the script's among them: each stick through its dead zone, then summed.
    auto addPad = [&](const std::array<float, kGamepadAxisCount>& axes) {
        constexpr auto kLX = static_cast<size_t>(GamepadAxis::LeftX);
        constexpr auto kLY = static_cast<size_t>(GamepadAxis::LeftY);
        constexpr auto kRX = static_cast<size_t>(GamepadAxis::RightX);
        constexpr auto kRY = static_cast<size_t>(GamepadAxis::RightY);
        const Vec2 left =
            InputBindings::ShapeStick(Vec2(axes[kLX], axes[kLY]), InputBindings::kStickDeadZone,
                                      InputBindings::kStickSaturation);
        const Vec2 right =
            InputBindings::ShapeStick(Vec2(axes[kRX], axes[kRY]), InputBindings::kStickDeadZone,
                                      InputBindings::kStickSaturation);
        raw_.axes[kLX] += left.x;
        raw_.axes[kLY] += left.y;
        raw_.axes[kRX] += right.x;
        raw_.axes[kRY] += right.y;
        for (GamepadAxis t : {GamepadAxis::TriggerLeft, GamepadAxis::TriggerRight}) {
            const auto i = static_cast<size_t>(t);
            // Triggers take the strongest pad instead of a sum: 0.6 and 0.5 give 0.6.
            raw_.axes[i] = std::max(raw_.axes[i], std::clamp(axes[i], 0.0f, 1.0f));
        }
    };
    for (InputDevices::Pad& pad : devices_.pads) {
        raw_.pad |= pad.down | pad.pressLatch;
        pad.pressLatch.reset();
        addPad(pad.axes);
    }
    raw_.pad |= s.padButtons;
    addPad(s.padAxes);

    // Pointers: the script stands in for the mouse while it drives it.
    InputDevices::Contact& mouse = devices_.mouse;
    if (s.pointerActive) {
        // Read before UpdatePointer changes it. While a press lasts, its original press position
        // is kept, so dragDelta grows from where the drag began.
        const bool wasHeld = mouse.view.pressed;
        UpdatePointer(mouse, s.pointerPressed, s.pointerPosition,
                      wasHeld ? mouse.view.pressPosition : s.pointerPosition, quiet);
        mouse.position = s.pointerPosition;  // it stays where the script left it
    } else {
        UpdatePointer(mouse, mouse.down || mouse.pressLatch, mouse.position, mouse.pressPosition,
                      quiet);
    }
    mouse.pressLatch = false;
    // Comes after UpdatePointer, which zeroes the scroll, and before the view is copied into
    // pointers_.
    mouse.view.scroll = devices_.wheel;
    devices_.wheel = 0.0f;

    // A finger lives until the frame after the one that showed its release.
    std::erase_if(devices_.fingers, [](const InputDevices::Contact& c) {
        // A finger lifted before frame 8 still has view.pressed from frame 7 and is kept; frame 8
        // shows the release and clears it, and frame 9 drops the finger.
        return !c.down && !c.pressLatch && !c.view.pressed;
    });
    pointers_.clear();
    touches_.clear();
    pointers_.push_back(mouse.view);
    for (InputDevices::Contact& c : devices_.fingers) {
        UpdatePointer(c, c.down || c.pressLatch, c.position, c.pressPosition, quiet);
        c.pressLatch = false;
        pointers_.push_back(c.view);
    }

    joystick_.Update(pointers_, devices_.windowSize);
    raw_.joystick = joystick_.value();
    if (joystick_.active()) {
        // Marks the copies in pointers_, so this has to precede the copying into primary_ and
        // touches_.
        for (PointerState& p : pointers_) p.capturedByJoystick = p.id == joystick_.pointerId();
    }
    primary_ = pointers_.front();
    for (size_t i = 1; i < pointers_.size(); ++i) {
        touches_.push_back(pointers_[i]);
        const PointerState& f = pointers_[i];
        // Once a finger is primary its id is no longer 0, so later fingers cannot replace it.
        if (primary_.id == 0 && (f.pressed || f.releasedThisFrame || f.cancelled)) primary_ = f;
    }

    // Bindings, then the script's virtual level on top.
    MappedInput m = InputBindings::Map(raw_);
    m.buttons |= s.buttons;
    if (s.axisSet.any()) {
        for (int i = 0; i < kInputAxisCount; ++i) {
            if (s.axisSet.test(i)) m.axes[i] = std::clamp(s.axes[i], -1.0f, 1.0f);
        }
        // A scripted axis can meet the devices' value of the other one, so the pair is limited
        // together as one vector.
        const Vec2 v = InputBindings::ClampLength(Vec2(m.axes[0], m.axes[1]));
        m.axes[0] = v.x;
        m.axes[1] = v.y;
    }
    axes_ = m.axes;
    buttonsPrev_ = buttons_;
    buttons_ = m.buttons;
    if (quiet) buttonsPrev_ &= buttons_;

    // The device in use: the last one that something was done with this frame.
    const bool keyPressed = (keys_ & ~keysPrev_).any();
    const bool padPressed = (raw_.pad & ~padPrev_).any() ||
                            glm::length(Vec2(raw_.axes[static_cast<size_t>(GamepadAxis::LeftX)],
                                             raw_.axes[static_cast<size_t>(GamepadAxis::LeftY)])) >
                                0.5f;
    // Stored only after the comparison above, which needs last frame's buttons.
    padPrev_ = raw_.pad;
    bool pointerPressed = false;
    for (const PointerState& p : pointers_) pointerPressed |= p.pressedThisFrame;
    // When several devices act in one frame, the last assignment wins: pointer over gamepad over
    // keyboard. With no action the earlier value stays.
    if (keyPressed) lastDevice_ = InputDevice::Keyboard;
    if (padPressed) lastDevice_ = InputDevice::Gamepad;
    if (pointerPressed) lastDevice_ = InputDevice::Pointer;
}

}  // namespace tl
