// Input: the static queries, forwarded to the current input service.
#include "platform/Input.h"

#include <string>

#include "platform/InputService.h"
#include "platform/Log.h"

namespace tl {

namespace {

// Idle answers need something to point at.
const PointerState kIdlePointer{};

// Looks the service up afresh on each call, so queries follow whichever one is current now. The
// result may be null, and callers test it before use.
const InputService* Service() {
    const InputService* s = InputService::Current();
    if (!s) {
        Log::WarningOnce("input-no-service",
                         "input: no input service is running; the controls read as idle");
    }
    return s;
}

// An unknown name comes back as Count and is passed on as it is; the enum overloads then turn it
// into false. The name is part of the warning's key, so two different misspellings are told apart.
VirtualButton ButtonNamed(std::string_view name) {
    const VirtualButton b = VirtualButtonFromName(name);
    if (b == VirtualButton::Count) {
        Log::WarningOnce("input-button:" + std::string(name),
                         "input: no button named '" + std::string(name) +
                             "' (Pass, Shoot, Sprint, Power, Pause, Camera); it reads as released");
    }
    return b;
}

// Count is one past the last bit of the service's key set, where bitset::test would throw, so this
// check has to run before the service is asked.
bool ValidKey(Key key) {
    return key != Key::None && key < Key::Count;
}

}  // namespace

float Input::GetAxis(std::string_view name) {
    const InputAxis a = InputAxisFromName(name);
    if (a == InputAxis::Count) {
        Log::WarningOnce("input-axis:" + std::string(name),
                         "input: no axis named '" + std::string(name) +
                             "' (Horizontal, Vertical); it reads as 0");
        // Returns before the service is looked up, unlike an unknown button name, which still goes
        // on to the enum overload.
        return 0.0f;
    }
    return GetAxis(a);
}

float Input::GetAxis(InputAxis axis) {
    const InputService* s = Service();
    // The service indexes its axis array unchecked, so the range test must come first.
    return s && axis < InputAxis::Count ? s->axis(axis) : 0.0f;
}

bool Input::GetKey(Key key) {
    const InputService* s = Service();
    return s && ValidKey(key) && s->key(key);
}

bool Input::GetKeyDown(Key key) {
    const InputService* s = Service();
    return s && ValidKey(key) && s->keyDown(key);
}

bool Input::GetKeyUp(Key key) {
    const InputService* s = Service();
    return s && ValidKey(key) && s->keyUp(key);
}

bool Input::anyKeyDown() {
    const InputService* s = Service();
    return s && s->anyKeyDown();
}

bool Input::anyKeyUp() {
    const InputService* s = Service();
    return s && s->anyKeyUp();
}

bool Input::GetButton(std::string_view name) {
    // Names are case-sensitive: "shoot" maps to Count, fails the range test in the overload and
    // reads false.
    return GetButton(ButtonNamed(name));
}
bool Input::GetButtonDown(std::string_view name) {
    return GetButtonDown(ButtonNamed(name));
}
bool Input::GetButtonUp(std::string_view name) {
    return GetButtonUp(ButtonNamed(name));
}

bool Input::GetButton(VirtualButton button) {
    const InputService* s = Service();
    return s && button < VirtualButton::Count && s->button(button);
}

bool Input::GetButtonDown(VirtualButton button) {
    const InputService* s = Service();
    return s && button < VirtualButton::Count && s->buttonDown(button);
}

bool Input::GetButtonUp(VirtualButton button) {
    const InputService* s = Service();
    return s && button < VirtualButton::Count && s->buttonUp(button);
}

// Returns a reference into the service, so its contents change with the next frame; copy the state
// to keep it. The idle fallback is a namespace-scope constant because a local would dangle.
const PointerState& Input::pointer() {
    const InputService* s = Service();
    return s ? s->pointer() : kIdlePointer;
}

// The span views the service's own vector, so use it within the frame.
std::span<const PointerState> Input::touches() {
    const InputService* s = Service();
    return s ? s->touches() : std::span<const PointerState>();
}

Vec2 Input::windowSize() {
    const InputService* s = Service();
    // Same size as the default in InputDevices, and not zero, so callers can divide by it.
    return s ? s->windowSize() : Vec2(1280.0f, 720.0f);
}

VirtualJoystick* Input::joystick() {
    // Asks Current() directly because Service() yields a const pointer and would log a warning;
    // here null is an ordinary answer.
    InputService* s = InputService::Current();
    return s ? &s->joystick() : nullptr;
}

InputService* Input::service() {
    return InputService::Current();
}

InputDevice Input::lastDevice() {
    const InputService* s = InputService::Current();
    return s ? s->lastDevice() : InputDevice::Keyboard;
}

}  // namespace tl
