// InputEvent: hand-built SDL events.
#include "platform/InputEvent.h"

#include <SDL.h>

#include <new>

#include "platform/InputDevices.h"

namespace tl {

// Builds SDL events by hand inside InputEvent's own storage, so input can be simulated without a
// device. Each factory begins with a zeroed event, or with a related factory's result that it
// patches, and fills in the fields that InputDevices::HandleEvent reads. The storage must be large
// and aligned enough for the whole SDL union, which is checked here at compile time.
static_assert(sizeof(SDL_Event) <= 64 && alignof(SDL_Event) <= 8, "InputEvent storage too small");

// Placement new makes the raw storage a real SDL_Event. Zeroing gives unset fields a known value;
// a mouse event's source id of 0, for one, is not the touch id that HandleEvent filters out.
InputEvent::InputEvent() {
    SDL_Event* e = new (storage_) SDL_Event;
    SDL_zerop(e);
}

// Both codes are filled in, though the scancode wins when it is known. Key::None gives 0 for both,
// and HandleEvent ignores the event, as it does a repeat.
InputEvent InputEvent::KeyDown(Key key, bool repeat) {
    InputEvent ev;
    SDL_Event& e = ev.event();
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(InputDevices::ScancodeOf(key));
    e.key.keysym.sym = InputDevices::KeycodeOf(key);
    return ev;
}

// The type is shared by all members of the union, so changing it and the state is enough.
InputEvent InputEvent::KeyUp(Key key) {
    InputEvent ev = KeyDown(key);
    ev.event().type = SDL_KEYUP;
    ev.event().key.state = SDL_RELEASED;
    return ev;
}

// The value is raw: 32767 is full deflection, and up on a stick is negative.
InputEvent InputEvent::PadAxis(int32_t pad, GamepadAxis axis, int16_t value) {
    InputEvent ev;
    SDL_Event& e = ev.event();
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return ev;
}

// An id not seen before creates a pad when the event is handled.
InputEvent InputEvent::PadButton(int32_t pad, GamepadButton button, bool down) {
    InputEvent ev;
    SDL_Event& e = ev.event();
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return ev;
}

InputEvent InputEvent::PadRemoved(int32_t pad) {
    InputEvent ev;
    ev.event().type = SDL_CONTROLLERDEVICEREMOVED;
    ev.event().cdevice.which = pad;
    return ev;
}

// The cast drops the fraction, so 10.9 becomes pixel 10.
InputEvent InputEvent::MouseMove(Vec2 position) {
    InputEvent ev;
    SDL_Event& e = ev.event();
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(position.x);
    e.motion.y = static_cast<Sint32>(position.y);
    return ev;
}

InputEvent InputEvent::MouseButton(Vec2 position, bool down) {
    InputEvent ev;
    SDL_Event& e = ev.event();
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(position.x);
    e.button.y = static_cast<Sint32>(position.y);
    return ev;
}

InputEvent InputEvent::MouseWheel(int steps) {
    InputEvent ev;
    SDL_Event& e = ev.event();
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = steps;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return ev;
}

// Coordinates are fractions of the window: (0.25, 0.5) lands at (320, 360) in 1280 by 720.
InputEvent InputEvent::FingerDown(int64_t finger, Vec2 normalized) {
    InputEvent ev;
    SDL_Event& e = ev.event();
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = normalized.x;
    e.tfinger.y = normalized.y;
    e.tfinger.pressure = 1.0f;
    return ev;
}

InputEvent InputEvent::FingerMove(int64_t finger, Vec2 normalized) {
    InputEvent ev = FingerDown(finger, normalized);
    ev.event().type = SDL_FINGERMOTION;
    return ev;
}

// The position still counts, since HandleEvent moves the contact there before releasing it.
InputEvent InputEvent::FingerUp(int64_t finger, Vec2 normalized) {
    InputEvent ev = FingerDown(finger, normalized);
    ev.event().type = SDL_FINGERUP;
    ev.event().tfinger.pressure = 0.0f;
    return ev;
}

InputEvent InputEvent::FocusLost() {
    InputEvent ev;
    ev.event().type = SDL_WINDOWEVENT;
    ev.event().window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return ev;
}

InputEvent InputEvent::FocusGained() {
    InputEvent ev = FocusLost();
    ev.event().window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    return ev;
}

// Borrows only the window event type from FocusLost; the subtype is overwritten, so no focus
// change is seen. HandleEvent ignores sizes that are not positive.
InputEvent InputEvent::Resized(int width, int height) {
    InputEvent ev = FocusLost();
    ev.event().window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    ev.event().window.data1 = width;
    ev.event().window.data2 = height;
    return ev;
}

}  // namespace tl
